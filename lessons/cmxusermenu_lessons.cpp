// Lesson commands: add, add below, rename, delete, move to another category.

#include "cmxusermenu.h"

#include "cmxdataholder.h"
#include "cmxkategorie.h"
#include "cmxprogramoptions.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxuser.h"
#include "messenger.h"

// Creates a lesson (when none is given) and files it under the parent item:
// at top level in its category, else as a sub-lesson of the parent's lesson.
// The name argument is not used.
void CMXUserMenu::insertLection(QStandardItem *parentItem, const QString &, CMXLection *lesson,
                                bool createItem)
{
    if (!parentItem)
        return;
    CMXTreeItem *item = createItem ? new CMXTreeItem : nullptr;
    CMXDataHolder *holder = CMXDataHolder::instance();
    if (!lesson) {
        lesson = new CMXLection(QString());
        lesson->setName(holder->ctrlLection.newLessonName(parentItem));
        lesson->setKategorie(CMXKategorie::forName(shownKategorieName.toLatin1().toStdString()));
        lesson->methodMask |= maskForMethod(2);
    }

    CMXTreeItem *parentLessonItem = CMXTreeItem::fromItem(parentItem);
    if (parentItem == lectionTreeRoot || !parentLessonItem || !parentLessonItem->lection) {
        lesson->parentLection = nullptr;
        CMXUser *user = holder->currentUser;
        if (!user || !user->addLectionToKategorie(lesson))
            CMXMessenger::instance()->show(
                nullptr, tr("Lektion ist bereits vorhanden"),
                tr("Die Lektion ist in der Kategorie schon vorhanden!\n\nBitte fügen Sie eine "
                   "Lektion mit anderem Namen hinzu.\n\n"),
                CMXMessenger::Icon::Warning, {tr("Ok")});
    } else {
        lesson->parentLection = parentLessonItem->lection;
        parentLessonItem->lection->subLections.append(lesson);
    }

    if (lesson->cards.isEmpty())
        lesson->newCard();

    if (item) {
        item->setLection(lesson);
        item->parentItem = parentItem;
        parentItem->appendRow(item);
        if (parentItem == lectionTreeRoot)
            topLectionItems.append(item);
        else
            ui.treeLections->expand(parentItem->index());
        slotTreeClicked(item->index());
        ui.treeLections->edit(item->index());
    }
    ui.treeLections->doItemsLayout();
}

bool CMXUserMenu::isDuplicateLectionName(const QModelIndex &) const
{
    return false;
}

void CMXUserMenu::slotEditorClosed(QWidget *) {}

void CMXUserMenu::AddLection() {}

void CMXUserMenu::on_AddSubLection_MenuItemClicked() {}

void CMXUserMenu::slotTreeDataChanged(const QModelIndex &, const QModelIndex &) {}

void CMXUserMenu::slotRenameItem() {}

void CMXUserMenu::MoveLecToNewCat(const QString &) {}

void CMXUserMenu::removeSelected() {}

void CMXUserMenu::removeSelectedIndices(const QModelIndexList &) {}
