// Lesson commands: add, add below, rename, delete, move to another category.

#include "cmxusermenu.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "cmxeventcombobox.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "lessontree.h"
#include "learning/cmxprogramoptions.h"
#include "records/cmxkategorie.h"
#include "user/cmxuser.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QTimer>

namespace {

// The item under which item was placed; null for the root or a plain item.
QStandardItem *placedUnder(QStandardItem *item)
{
    const CMXTreeItem *lessonItem = CMXTreeItem::fromItem(item);
    return lessonItem ? lessonItem->parentItem : nullptr;
}

// The selected lesson items of the lesson tree, in selection order, without
// those whose ancestor is selected too: a lesson goes with its ancestor, and
// nothing may be handled twice. Persistent, since handling one item may
// remove rows of another.
QList<QPersistentModelIndex> selectedTopmostLessons(const QTreeView *tree)
{
    QList<QPersistentModelIndex> result;
    const QItemSelectionModel *selection = tree->selectionModel();
    if (!selection)
        return result;
    const QModelIndexList selected = selection->selectedIndexes();
    for (const QModelIndex &index : selected) {
        if (index.column() != 0)
            continue;
        bool underSelected = false;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
            if (selected.contains(up)) {
                underSelected = true;
                break;
            }
        }
        if (!underSelected)
            result.append(QPersistentModelIndex(index));
    }
    return result;
}

} // namespace

bool CMXUserMenu::insertLection(QStandardItem *parentItem, const QString &,
                                std::unique_ptr<CMXLection> &lesson, bool createItem)
{
    if (!parentItem)
        return false;
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    const bool atTop = parentItem == lectionTreeRoot;
    CMXTreeItem *parentLessonItem = CMXTreeItem::fromItem(parentItem);
    if (!user || (!atTop && (!parentLessonItem || !parentLessonItem->lection)))
        return false;

    if (!lesson) {
        lesson = std::make_unique<CMXLection>(QString());
        lesson->setName(
                LessonTree::newLessonName(CMXDataHolder::instance()->ctrlLection, parentItem));
        lesson->setKategorie(CMXKategorie::forName(shownKategorieName.toLatin1().toStdString()));
        // New lessons start selected for the box methods, whatever is current.
        lesson->methodMask |= maskForMethod(2);
    }

    CMXLection *const filed = lesson.get();
    if (atTop) {
        filed->parentLection = nullptr;
        const qsizetype categoryCount = user->kategorien().size();
        if (!user->addLectionToKategorie(lesson)) {
            CMXMessenger::instance()->show(
                nullptr, tr("Lektion ist bereits vorhanden"),
                tr("Die Lektion ist in der Kategorie schon vorhanden!\n\nBitte fügen Sie eine "
                   "Lektion mit anderem Namen hinzu.\n\n"),
                CMXMessenger::Icon::Warning, {tr("Ok")});
            // A refused lesson gets no item and no editor.
            ui.treeLections->doItemsLayout();
            return false;
        }
        // Filing created the lesson's category: the combo lists every category.
        if (user->kategorien().size() > categoryCount) {
            const QSignalBlocker blocker(kategorieCombo);
            kategorieCombo->addItem(QString::fromLatin1(user->kategorien().last().name.c_str()));
        }
    } else {
        filed->parentLection = parentLessonItem->lection;
        parentLessonItem->lection->subLections.append(std::move(lesson));
    }

    if (filed->cards.isEmpty())
        filed->newCard(standardCardFont());

    if (createItem) {
        auto *item = new CMXTreeItem;
        item->setLection(filed);
        item->parentItem = parentItem;
        parentItem->appendRow(item);
        if (atTop)
            topLectionItems.append(item);
        else
            ui.treeLections->expand(parentItem->index());
        const QModelIndex index = item->index();
        slotTreeClicked(index);
        ui.treeLections->setCurrentIndex(index);
        ui.treeLections->edit(index);
    }
    ui.treeLections->doItemsLayout();
    return true;
}

void CMXUserMenu::AddLection()
{
    std::unique_ptr<CMXLection> lesson;
    insertLection(lectionTreeRoot, QString(), lesson, true);
    reattachLearnSelectionModel();
    ui.treeViewLearnTodos->repaint();
    lectionTreeModel->modified = true;
    learnSelectionTreeModel->modified = true;
    updateWidgetsForProfile();
    updateLearnButton();
}

void CMXUserMenu::AddSubLection()
{
    if (!clickedLectionItem)
        return;
    // Below a top-level lesson three levels of sub-lessons are allowed.
    QStandardItem *p1 = clickedLectionItem->parentItem;
    QStandardItem *p2 = placedUnder(p1);
    QStandardItem *p3 = placedUnder(p2);
    const QStandardItem *root = lectionTreeRoot;
    if (root && (p1 == root || p2 == root || p3 == root)) {
        // The new lesson must not be lost at close without the save question.
        std::unique_ptr<CMXLection> lesson;
        if (insertLection(clickedLectionItem, QString(), lesson, true))
            lectionTreeModel->modified = true;
        return;
    }
    CMXMessenger::instance()->show(
        nullptr, tr("Information"),
        tr("Die maximale Tiefe von 3 Unterknoten darf nicht überschritten werden.<br>"),
        CMXMessenger::Icon::Information, {tr("Ok")});
}

void CMXUserMenu::slotRenameItem()
{
    const QItemSelectionModel *selection = ui.treeLections->selectionModel();
    if (!selection)
        return;
    const QModelIndex index = selection->currentIndex();
    if (index.isValid())
        ui.treeLections->edit(index);
}

bool CMXUserMenu::isDuplicateLectionName(const QModelIndex &index)
{
    renameRefused = false;
    const CMXTreeItem *item = lectionTreeModel->treeItemAt(index);
    if (!item)
        return false;
    QList<CMXLection *> siblings;
    if (item->parentItem == lectionTreeRoot) {
        if (const CMXUser *user = CMXDataHolder::instance()->currentUser)
            siblings = user->currentKategorieLections();
    } else if (const CMXTreeItem *parent = item->parentTreeItem()) {
        if (parent->lection)
            siblings = parent->lection->subLections;
    }
    const QString text = item->text();
    for (const CMXLection *sibling : siblings) {
        if (sibling && sibling != item->lection && sibling->name == text) {
            renameRefused = true;
            return true;
        }
    }
    return false;
}

void CMXUserMenu::slotTreeDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    CMXTreeItem *item = lectionTreeModel->treeItemAt(topLeft);
    if (!item || !item->lection)
        return;
    QTreeView *tree = ui.treeLections;

    if (isDuplicateLectionName(topLeft)) {
        CMXMessenger::instance()->show(
            nullptr, tr("Eintrag bereits vorhanden"),
            tr("Eine Lektion mit diesem Namen ist bereits vorhanden.<br><br>Geben Sie bitte "
               "einen anderen Namen ein.<br><br>"),
            CMXMessenger::Icon::Warning, {tr("OK")});
        disconnect(lectionTreeModel, &QAbstractItemModel::dataChanged, this,
                   &CMXUserMenu::slotTreeDataChanged);
        item->setText(item->lection->name);
        connect(lectionTreeModel, &QAbstractItemModel::dataChanged, this,
                &CMXUserMenu::slotTreeDataChanged);
        // The refused editor is still being closed here; the tree is reset
        // and the editor reopened once that is over.
        const QPersistentModelIndex index(item->index());
        QTimer::singleShot(0, tree, [tree, index] {
            if (!index.isValid())
                return;
            tree->reset();
            if (tree->selectionModel())
                tree->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
            tree->expand(index);
            tree->scrollTo(index);
            tree->setCurrentIndex(index);
            tree->edit(index);
        });
        slotTreeClicked(bottomRight);
        return;
    }

    item->lection->setName(item->text());
    rebuildLearnSelectionTree();
    if (tree->selectionModel())
        tree->selectionModel()->select(bottomRight, QItemSelectionModel::ClearAndSelect);
    slotTreeClicked(bottomRight);
    const QAbstractItemModel *cards = ui.tableViewSelectedLection->model();
    if (cards && cards->rowCount() > 0 && cards->columnCount() > 0)
        TableValueChangedTo(cards->index(0, 0));
}

void CMXUserMenu::slotEditorClosed(QWidget *editor)
{
    if (!renameRefused)
        return;
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
        lineEdit->clear();
    renameRefused = false;
}

void CMXUserMenu::removeSelected()
{
    // Destroyed when the command is over: only then does nothing of the view
    // point at them any more.
    std::vector<std::unique_ptr<CMXLection>> deleted;
    if (ui.treeLections->hasFocus() && clickedLectionItem) {
        const QString answer = CMXMessenger::instance()->show(
            nullptr, tr("Lektion löschen"),
            tr("Möchten Sie die ausgewählte(n) Lektion(en) mitsamt Sublektionen wirklich "
               "löschen?\n\n"),
            CMXMessenger::Icon::Question, {tr("Ja"), tr("Nein")});
        if (answer != tr("Ja"))
            return;
        for (const QPersistentModelIndex &index : selectedTopmostLessons(ui.treeLections)) {
            // Gone with an item handled before.
            if (!index.isValid())
                continue;
            if (CMXTreeItem *item = lectionTreeModel->treeItemAt(index))
                deleted.push_back(lectionTreeModel->detachLection(item));
        }
    } else if (ui.treeViewLearnTodos->hasFocus()) {
        DeleteLectionInLowerTree();
    }
    rebuildLearnSelectionTree();
    resetCardModel();
    updateWidgetsForProfile();
    updateLearnButton();
}

void CMXUserMenu::removeSelectedIndices(const QModelIndexList &) {}

void CMXUserMenu::MoveLecToNewCat(const QString &kategorieName)
{
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (!user || !clickedLectionItem)
        return;
    const QList<QPersistentModelIndex> selected = selectedTopmostLessons(ui.treeLections);
    if (selected.isEmpty())
        return;

    const CMXKategorie target = CMXKategorie::forName(kategorieName.toLatin1().toStdString());
    // The built-in category is created by the move when missing; the combo
    // must list it too, or its entries and the user's categories drift apart.
    const bool targetMissing = !user->hasKategorie(target);
    bool movedAny = false;
    for (const QPersistentModelIndex &index : selected) {
        if (!index.isValid())
            continue;
        CMXTreeItem *item = lectionTreeModel->treeItemAt(index);
        if (!item || !item->lection)
            continue;
        const bool top = item->parentItem == lectionTreeRoot;
        previousKategorieIndex = kategorieCombo->currentIndex();
        shownKategorieName = kategorieCombo->currentText();
        if (!user->moveLectionToKategorie(target, item->lection, top)) {
            CMXMessenger::instance()->show(
                nullptr, tr("Lektion verschieben"),
                tr("\nEine Lektion war schon vorhanden. \nVerschieben von Lektionen wurde "
                   "abgebrochen.\n"),
                CMXMessenger::Icon::Warning, {tr("Ok")});
            // The lessons moved so far stay moved and must leave the tree.
            if (movedAny)
                CategoryChanged(shownKategorieName);
            return;
        }
        if (!movedAny && targetMissing && user->hasKategorie(target)) {
            const QSignalBlocker blocker(kategorieCombo);
            kategorieCombo->addItem(QString::fromLatin1(target.name.c_str()));
        }
        movedAny = true;
        // Now a top-level lesson of the target category, which the user took
        // out of its parent lesson: only its row is left to go.
        if (!top)
            lectionTreeModel->removeItem(item);
        setCardsModified(true);
    }
    CategoryChanged(shownKategorieName);
}
