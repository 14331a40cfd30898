// The category combo's commands: switch, add, rename, remove.

#include "cmxusermenu.h"

#include "cmxdataholder.h"
#include "cmxkategorie.h"
#include "cmxuser.h"

// Switching is in place; adding (mode 1) and renaming (mode 2) come with the
// category commands.
void CMXUserMenu::CategoryChanged(const QString &kategorieName)
{
    if (categoryEditMode != 2)
        shownKategorieName = kategorieName;
    if (clickedLectionItem) {
        clearEditor();
        resetCardModel();
        clickedLectionItem = nullptr;
    }
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (!user)
        return;
    user->selectKategorie(CMXKategorie::forName(shownKategorieName.toLatin1().toStdString()));
    buildLectionTree();
    rebuildLearnSelectionTree();
    updateWidgetsForProfile();
    categoryEditMode = 0;
}

void CMXUserMenu::AddCat() {}

void CMXUserMenu::WidgetAddCategory() {}

void CMXUserMenu::CloseAddCatWidget()
{
    addCatWidget->hide();
}

void CMXUserMenu::RemoveCategory() {}

void CMXUserMenu::RenameCategory() {}
