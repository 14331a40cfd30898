// Lesson commands: add, add below, rename, delete, move to another category.

#include "cmxusermenu.h"

void CMXUserMenu::insertLection(QStandardItem *, const QString &, CMXLection *, bool) {}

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
