/*
 * A standard item model for the lesson tree or the learn-selection tree. It accepts only this
 * program's own drag data, changes the lesson data first and then mirrors the change in the items.
 * Lesson drops move the first dragged lesson under a target lesson or to the top, or, in the
 * learn-selection tree, mark the dragged lessons for the current method. Card drops copy the cards
 * into the target lesson and remove them from the table. Nothing is dropped while owner is unset.
 */
#include "cmxtreemodel.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "cmxmimedata.h"
#include "cmxtreeitem.h"
#include "cmxusermenu.h"
#include "lessontree.h"
#include "learning/cmxlearnmethods.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

#include <QMimeData>
#include <QSet>

CMXTreeModel::CMXTreeModel(QObject *parent)
    : QStandardItemModel(parent)
{
}

CMXTreeItem *CMXTreeModel::treeItemAt(const QModelIndex &index) const
{
    // Indexes of another model are refused, so an index from the other tree never reaches this
    // model's items.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return CMXTreeItem::fromItem(itemFromIndex(index));
}

bool CMXTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole)
        return false;
    QStandardItem *item = itemFromIndex(index);
    if (!item)
        return false;
    const QString text = value.toString();
    const bool unchanged = item->text() == text;
    item->setText(text);
    // An unchanged text emits nothing by itself; the rename check must still run.
    if (unchanged)
        emit dataChanged(index, index);
    modified = true;
    return true;
}

QVariant CMXTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return isLessonTree ? tr("Lektionen") : tr("Lernauswahl");
    return QVariant();
}

QStringList CMXTreeModel::mimeTypes() const
{
    return {CMXMimeData::mimeType()};
}

QMimeData *CMXTreeModel::mimeData(const QModelIndexList &indexes) const
{
    auto *data = new CMXMimeData(indexes, CMXMimeData::kMimeKindLections);
    // Qt starts a drag only when the data carries one of the model's types.
    data->setData(CMXMimeData::mimeType(), QByteArray());
    return data;
}

bool CMXTreeModel::dropMimeData(const QMimeData *data, Qt::DropAction, int, int,
                                const QModelIndex &parent)
{
    // Only this program's own drag data; outside data of the same type is refused.
    const auto *ours = qobject_cast<const CMXMimeData *>(data);
    if (!ours || !owner)
        return false;
    // Lessons dropped on the lesson tree move, and on the learn-selection tree they are marked for
    // learning; cards are handled the same way in both.
    switch (ours->kind()) {
    case CMXMimeData::kMimeKindLections:
        return isLessonTree ? dropLections(ours->indexes(), parent)
                            : selectForLearning(ours->indexes());
    case CMXMimeData::kMimeKindCards:
        return dropCards(data, parent);
    default:
        return false;
    }
}

Qt::ItemFlags CMXTreeModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QStandardItemModel::flags(index);
    // Only real items can be dragged, but the root accepts drops too, so a lesson dropped on empty
    // space moves to the top.
    if (index.isValid())
        return base | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return base | Qt::ItemIsDropEnabled;
}

Qt::DropActions CMXTreeModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

Qt::DropActions CMXTreeModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

void CMXTreeModel::warn(const QString &title, const QString &text) const
{
    CMXMessenger::instance()->show(nullptr, title, text, CMXMessenger::Icon::Warning, {tr("Ok")});
}

bool CMXTreeModel::dropLections(const QModelIndexList &indexes, const QModelIndex &parent)
{
    // Only the first dragged lesson moves.
    CMXTreeItem *source = indexes.isEmpty() ? nullptr : treeItemAt(indexes.first());
    if (!source || !source->lection) {
        warn(tr("Lektion ist ungültig"),
             tr("Die ausgewählte Lektion ist ungültig!\n\nBitte wählen Sie eine andere Lektion "
                "aus.\n\n"));
        return false;
    }
    const CMXCtrlLection &controller = CMXDataHolder::instance()->ctrlLection;
    const QString duplicateTitle = tr("Lektion ist bereits vorhanden");
    const QString duplicateText = tr("Die Lektion ist in der Kategorie schon vorhanden!\n\nBitte "
                                     "fügen Sie eine Lektion mit anderem Namen hinzu.\n\n");

    if (CMXTreeItem *target = treeItemAt(parent)) {
        // As the warning says, a target lying below the source is refused, since the lesson would
        // end up under its own descendant.
        if (target->lection
            && LessonTree::containsLesson(controller, source, target->lection, false, true)) {
            warn(tr("Lektion kann nicht verschoben werden"),
                 tr("Die Ziel-Lektion ist der Quell-Lektion untergeordnet!\n\nBitte wählen Sie "
                    "eine andere Lektion als Ziel aus.\n\n"));
            return false;
        }
        if (target == source || !target->lection)
            return false;
        // The duplicate check runs only after the subtree check, so a drop onto a descendant
        // reports that cause first.
        if (LessonTree::containsLesson(controller, target, source->lection, true, false)) {
            warn(duplicateTitle, duplicateText);
            return false;
        }
        moveLection(source, target);
        modified = true;
        return true;
    }

    // The owner's tree root, when set, stands for the top level; otherwise the model's invisible
    // root does.
    QStandardItem *root = owner->lectionTreeRoot ? owner->lectionTreeRoot : invisibleRootItem();
    // A lesson already at the top, or an item with no parent recorded, is not moved.
    if (!source->parentItem || source->parentItem == root)
        return false;
    if (LessonTree::containsLesson(controller, root, source->lection, true, false)) {
        warn(duplicateTitle, duplicateText);
        return false;
    }
    // This path sets no flag itself; modified is set here only when moveLection reaches
    // removeItem.
    moveLection(source, root);
    return true;
}

bool CMXTreeModel::selectForLearning(const QModelIndexList &indexes)
{
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    // Without a user or method the loop marks nothing, yet the selection tree is still rebuilt and
    // the drop is reported as done.
    const CMXLearnMthBase *method = user ? user->options.currentMethod() : nullptr;
    for (const QModelIndex &index : indexes) {
        // The dragged indexes are resolved in the owner's lesson-tree model, and treeItemAt gives
        // null for an index of any other model.
        const CMXTreeItem *item =
            owner->lectionTreeModel ? owner->lectionTreeModel->treeItemAt(index) : nullptr;
        if (item && item->lection && method)
            item->lection->markForMethod(method->methodId());
    }
    owner->rebuildLearnSelectionTree();
    modified = true;
    return true;
}

bool CMXTreeModel::dropCards(const QMimeData *data, const QModelIndex &parent)
{
    QList<int> rows;
    if (!CMXMimeData::decodeCardRows(data->data(CMXMimeData::mimeType()), &rows))
        return false;
    CMXLection *lesson = owner->shownLection();
    const CMXTreeItem *target = treeItemAt(parent);
    if (!lesson || !target || !target->lection)
        return false;
    // Onto their own lesson the cards would be copied and then deleted.
    if (target->lection == lesson)
        return false;

    // Rows without a card and repeated rows are skipped.
    QList<CMXVocable *> cards;
    QSet<const CMXVocable *> taken;
    for (int row : rows) {
        // Example: rows 4, 4 and 9, where row 9 has no card, leave one card to move.
        CMXVocable *card = owner->cardAtRow(row);
        if (card && !taken.contains(card)) {
            taken.insert(card);
            cards.append(card);
        }
    }
    // Example: for a lesson of 5 cards that has sub-lessons, dragging all 5 is refused below,
    // while dragging 4 goes ahead.
    if (cards.isEmpty())
        return false;
    // A lesson with sub-lessons keeps at least one card.
    if (cards.size() >= lesson->cards.size() && !lesson->subLections.isEmpty())
        return false;

    // Every card is copied into the target before the rows leave the table, so no card is dropped
    // from the shown lesson before the target has it.
    for (const CMXVocable *card : cards)
        owner->copyCardsIntoLection(card, target->lection);
    owner->removeCardsFromTable(cards);
    owner->currentCardRow = 0;
    // The editors may hold one of the moved cards.
    owner->clearEditor();
    modified = true;
    owner->rebuildLearnSelectionTree();
    // The cards are gone already; the table must not remove rows itself.
    return false;
}

void CMXTreeModel::buildChildItems(CMXTreeItem *item)
{
    // The recursion walks the whole sub-lesson tree, and null entries get no item.
    if (!item || !item->lection)
        return;
    for (CMXLection *sub : item->lection->subLections) {
        if (!sub)
            continue;
        auto *child = new CMXTreeItem;
        child->setLection(sub);
        // parentItem is kept by hand, and takeLection and moveLection read it to find the lesson
        // that owns this one.
        child->parentItem = item;
        item->appendRow(child);
        buildChildItems(child);
    }
}

void CMXTreeModel::moveLection(CMXTreeItem *source, QStandardItem *target)
{
    if (!source || !source->lection || !target || !owner)
        return;
    CMXTreeItem *targetItem = CMXTreeItem::fromItem(target);
    const CMXTreeItem *parentItem = source->parentTreeItem();
    // This is null when the source sits at the top, where the user rather than a lesson holds it.
    CMXLection *const oldParent = parentItem ? parentItem->lection : nullptr;
    // A top-level lesson is at the top already; an item without a lesson
    // takes none.
    if ((!targetItem && !oldParent) || (targetItem && !targetItem->lection))
        return;
    // The old position is noted first, so a refused move to the top can put the lesson back at the
    // same index.
    const qsizetype oldIndex = oldParent ? oldParent->subLections.indexOf(source->lection) : -1;
    // Out of its old place before it is filed at the new one: it has one
    // owner at any time.
    std::unique_ptr<CMXLection> lesson = takeLection(source);
    if (!lesson)
        return;
    CMXLection *const moved = lesson.get();
    if (targetItem) {
        moved->parentLection = targetItem->lection;
        targetItem->lection->subLections.append(std::move(lesson));
    } else if (!owner->insertLection(target, QString(), lesson, false)) {
        // Refused at the top (a lesson of that name is there): it stays
        // where it was.
        moved->parentLection = oldParent;
        oldParent->subLections.insert(oldIndex, std::move(lesson));
        return;
    }

    // A fresh item and subtree are built for the moved lesson, and the old item's row is removed
    // afterwards.
    auto *item = new CMXTreeItem;
    item->setLection(moved);
    item->parentItem = target;
    buildChildItems(item);
    target->appendRow(item);
    if (!targetItem)
        owner->topLectionItems.append(item);

    // The old item goes last, after the lesson and its new item exist, and the selection tree is
    // then rebuilt from the changed data.
    removeItem(source);
    owner->rebuildLearnSelectionTree();
}

std::unique_ptr<CMXLection> CMXTreeModel::takeLection(CMXTreeItem *source)
{
    CMXLection *lesson = source->lection;
    if (!lesson)
        return nullptr;
    const CMXTreeItem *parentLesson = source->parentTreeItem();
    // A source with no lesson item above it is a top-level lesson, which the current user holds.
    if (!parentLesson) {
        CMXUser *user = CMXDataHolder::instance()->currentUser;
        return user ? user->detachLection(lesson) : nullptr;
    }
    return parentLesson->lection ? parentLesson->lection->subLections.take(lesson) : nullptr;
}

std::unique_ptr<CMXLection> CMXTreeModel::detachLection(CMXTreeItem *source)
{
    if (!source || !owner)
        return nullptr;
    std::unique_ptr<CMXLection> lesson = takeLection(source);
    removeItem(source);
    return lesson;
}

void CMXTreeModel::removeItem(CMXTreeItem *source)
{
    // The item is taken out of the owner's top-level list in case it is there; removeAll leaves
    // the list unchanged otherwise.
    owner->topLectionItems.removeAll(source);
    const QModelIndex index = indexFromItem(source);
    if (index.isValid())
        removeRow(index.row(), index.parent());
    modified = true;
}
