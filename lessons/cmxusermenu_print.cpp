// Printing: the view hands the request to the main window, which collects
// the selected lessons.

#include "cmxusermenu.h"

#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxusermenuhost.h"

void CMXUserMenu::slotPrintLection()
{
    if (mainWindow)
        mainWindow->slotPrintData();
}

std::vector<CMXLection *> CMXUserMenu::lectionsOfIndexes(const QModelIndexList &indexes) const
{
    std::vector<CMXLection *> lessons;
    for (const QModelIndex &index : indexes) {
        const CMXTreeItem *item = lectionTreeModel->treeItemAt(index);
        if (item && item->lection)
            lessons.push_back(item->lection);
    }
    return lessons;
}
