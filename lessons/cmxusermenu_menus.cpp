// The view's context menus, the enabling rules of their entries, the
// move-to-category menu and the lesson tooltip.

#include "cmxusermenu.h"

#include "cmxdataholder.h"
#include "cmxuser.h"

void CMXUserMenu::createMenus() {}

void CMXUserMenu::updateWidgetsForProfile()
{
    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    const bool hasLessons = user && !user->currentKategorieLections().isEmpty();
    ui.tableViewSelectedLection->setEnabled(hasLessons);
    ui.treeViewLearnTodos->setEnabled(hasLessons);
    ui.buttonLearn->setEnabled(hasLessons);
    ui.buttonAddToLearnTodos->setEnabled(hasLessons);
    if (hasLessons)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{ui.textEditLeft, ui.textEditRight,
                                                       ui.textEditVocableDescription,
                                                       ui.checkBoxVocDesc})
        w->setEnabled(false);
}

void CMXUserMenu::updateMindMapMenuEnabled() {}

void CMXUserMenu::updateAudioMenuEnabled() {}

QModelIndexList CMXUserMenu::selectedLectionIndexes() const
{
    return ui.treeLections->selectionModel() ? ui.treeLections->selectionModel()->selectedIndexes()
                                             : QModelIndexList();
}

void CMXUserMenu::showContextMenuTodos(const QPoint &) {}
void CMXUserMenu::slotTreeContextMenu(const QPoint &) {}
void CMXUserMenu::showContextMenuTable(const QPoint &) {}
void CMXUserMenu::showContextMenuCategories(const QPoint &) {}
void CMXUserMenu::showContextMenuEditRight(const QPoint &) {}
void CMXUserMenu::slotTreeLectionsEntered(const QModelIndex &) {}
void CMXUserMenu::EnableDisableMenuItems() {}
void CMXUserMenu::fillMove2CatContextMenu() {}
void CMXUserMenu::showTreeItemTooltip() {}
