// The view's context menus, the enabling rules of their entries, the
// move-to-category menu and the lesson tooltip.

#include "cmxusermenu.h"

#include "cmxdataholder.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxuser.h"

#include <QCursor>
#include <QTimer>
#include <QToolTip>

void CMXUserMenu::createMenus() {}

void CMXUserMenu::updateWidgetsForProfile()
{
    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    const bool hasLessons = user && !user->currentKategorieLections().isEmpty();
    ui.tableViewSelectedLection->setEnabled(hasLessons);
    ui.treeViewLearnTodos->setEnabled(hasLessons);
    ui.buttonAddToLearnTodos->setEnabled(hasLessons);
    if (hasLessons) {
        // The learn button follows the learn selection, not merely the lessons.
        updateLearnButton();
        return;
    }
    ui.buttonLearn->setEnabled(false);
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
void CMXUserMenu::slotTreeLectionsEntered(const QModelIndex &index)
{
    const CMXTreeItem *item = lectionTreeModel->treeItemAt(index);
    if (!item)
        item = learnSelectionTreeModel->treeItemAt(index);
    if (!item || !item->lection)
        return;
    // The name is shown as rich text: escaped, and filled in one pass so that
    // a "%2" in it stays text.
    treeTooltipText = tr("<b>%1</b><br />Anzahl Karten: <b>%2</b>")
                          .arg(item->lection->name.toHtmlEscaped(),
                               QString::number(item->lection->cards.size()));
    QTimer::singleShot(200, this, &CMXUserMenu::showTreeItemTooltip);
}
void CMXUserMenu::EnableDisableMenuItems() {}
void CMXUserMenu::fillMove2CatContextMenu() {}
void CMXUserMenu::showTreeItemTooltip()
{
    QToolTip::showText(QCursor::pos(), treeTooltipText);
}
