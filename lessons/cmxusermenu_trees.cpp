// Lesson tree and learn-selection items: building, clicking, card drops,
// expansion states.

#include "cmxusermenu.h"

#include "cmxtreeitem.h"
#include "cmxtreemodel.h"

void CMXUserMenu::buildLectionTree() {}

void CMXUserMenu::addSubLectionItems(CMXTreeItem *) {}

void CMXUserMenu::addLearnSelectionItems(CMXTreeItem *) {}

void CMXUserMenu::copyCardsIntoLection(const CMXVocable *, CMXLection *) {}

void CMXUserMenu::restoreLearnTreeExpansion() {}

void CMXUserMenu::restoreExpansionStates(QStandardItem *, int) {}

CMXTreeItem *CMXUserMenu::findLectionItem(const CMXLection *) const
{
    return nullptr;
}

void CMXUserMenu::slotTreeClicked(const QModelIndex &) {}

void CMXUserMenu::slotSaveExpansionStates(const QModelIndex &) {}

void CMXUserMenu::slotRemoveLectionFromContainer(CMXLection *) {}
