/*
 * A table model over the cards of one lesson, which the lesson owns. Card rows are removed through
 * removeCard and removeCardRows, and new rows are added only at the end through insertRows. Rows
 * are reordered only by dropping cards onto a row. Each change calls markModified, which feeds two
 * marks: `modified` for the shown lesson and a sticky mark that survives lesson switches. A cache
 * of the cards' plain texts is trimmed whenever cards are deleted, and cleared only by resetModel.
 * The view and the filter reach the cards through cardAt and through the plain-text accessors.
 */
#include "cmxvocablemodel.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "cardtext/cardhtml.h"
#include "cmxmimedata.h"
#include "cmxtableview.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>
#include <QSet>

#include <iterator>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// Above this many blocks of rows, removing cards resets the model.
constexpr int kMaxRemovedBlocks = 16;

// The one MIME type used both for dragging cards out of this model and for accepting them back.
QString itemListType()
{
    return CMXMimeData::mimeType();
}

} // namespace

CMXVocableModel::CMXVocableModel(QObject *parent) : QAbstractTableModel(parent) {}

// Clears both marks, so hasUnsavedChanges turns false until the next markModified.
void CMXVocableModel::clearUnsavedChanges()
{
    modified = false;
    m_unsavedChanges = false;
}

void CMXVocableModel::markModified()
{
    modified = true;
    m_unsavedChanges = true;
}

// For example, if a card was edited (`modified` true) and then the lesson is switched, the sticky
// mark becomes true and `modified` starts false for the new lesson.
void CMXVocableModel::foldModified()
{
    m_unsavedChanges = m_unsavedChanges || modified;
    modified = false;
}

// The model never owns the lesson; it only points at it. The plain-text cache is kept here, unlike
// in resetModel.
void CMXVocableModel::setLection(CMXLection *lesson)
{
    beginResetModel();
    lection = lesson;
    endResetModel();
    foldModified();
    emit cardNumChanged();
}

void CMXVocableModel::resetModel()
{
    beginResetModel();
    lection = nullptr;
    endResetModel();
    // At log-out and discard the cards go away wholesale.
    m_plainTexts.clear();
    emit cardNumChanged();
}

int CMXVocableModel::cardCount() const
{
    return lection ? lection->cards.size() : 0;
}

CMXVocable *CMXVocableModel::cardAt(int row) const
{
    // Any row outside 0..cardCount()-1, or any row while no lesson is shown, gives null. The other
    // methods rely on this check to guard their row arguments.
    if (!lection || row < 0 || row >= lection->cards.size())
        return nullptr;
    return lection->cards.at(row);
}

void CMXVocableModel::removeCard(int row)
{
    CMXVocable *card = cardAt(row);
    if (!card)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    markModified();
    // `removed` keeps the card alive until the end of this method, so the pointer handed to forget
    // below still refers to a living card. The card is deleted only after the view has dropped the
    // row.
    const std::unique_ptr<CMXVocable> removed = lection->removeCardAt(row);
    endRemoveRows();
    m_plainTexts.forget(card);
    emit cardNumChanged();
}

void CMXVocableModel::removeCardRow(CMXVocable *card)
{
    removeCardRows({card});
}

void CMXVocableModel::removeCardRows(const QList<CMXVocable *> &cards)
{
    if (!lection)
        return;
    // The set drops duplicate and null entries. Cards that are not in the shown lesson find no row
    // below, so they change nothing.
    QSet<CMXVocable *> gone(cards.begin(), cards.end());
    gone.remove(nullptr);
    if (gone.isEmpty())
        return;
    // Blocks of neighbouring rows, from the back so that the rows still to
    // come keep their numbers.
    const QList<CMXVocable *> &list = lection->cards;
    QList<QPair<int, int>> blocks;
    // Example: with gone cards at rows 1, 2 and 4 of rows 0..5, the scan from the back yields the
    // blocks (4,4) and then (1,2). Removing row 4 first leaves rows 1 and 2 where they were.
    for (int last = int(list.size()) - 1; last >= 0; --last) {
        if (!gone.contains(list.at(last)))
            continue;
        int first = last;
        while (first > 0 && gone.contains(list.at(first - 1)))
            --first;
        blocks.append({first, last});
        // The loop's --last then continues just above the block, so each gone row is visited only
        // once.
        last = first;
    }
    // This happens when none of the given cards belongs to the lesson; in that case the change
    // marks stay as they were.
    if (blocks.isEmpty())
        return;
    markModified();
    // Deleted once the rows are gone.
    std::vector<std::unique_ptr<CMXVocable>> removed;
    // Each removal costs the filter and the header a pass over all rows, so
    // many scattered blocks go in one reset instead.
    if (blocks.size() > kMaxRemovedBlocks) {
        // Example: 20 blocks are more than kMaxRemovedBlocks (16), so they are taken out in one
        // reset. With 16 or fewer blocks, each block gets its own removal in the back-to-front
        // order built above.
        beginResetModel();
        removed = lection->cards.takeAll(gone);
        endResetModel();
    } else {
        for (const auto &[first, last] : std::as_const(blocks)) {
            beginRemoveRows(QModelIndex(), first, last);
            std::vector<std::unique_ptr<CMXVocable>> block =
                    lection->cards.takeRange(first, last - first + 1);
            endRemoveRows();
            std::move(block.begin(), block.end(), std::back_inserter(removed));
        }
    }
    // Runs while the cards are still alive; they are deleted when `removed` goes out of scope at
    // the end of the method.
    for (const std::unique_ptr<CMXVocable> &card : removed)
        m_plainTexts.forget(card.get());
}

void CMXVocableModel::refreshRow(int row)
{
    // Covers all three columns, because a change to a text or to an attachment can alter any of
    // them.
    if (cardAt(row))
        emit dataChanged(index(row, 0), index(row, 2));
}

int CMXVocableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : cardCount();
}

int CMXVocableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QString CMXVocableModel::firstLineOf(const QString &text, const QString &plain)
{
    // Only text that contains an <html> or </html> tag counts as a document; any other text is
    // shown as it is.
    if (!text.contains(QLatin1String("<html>")) && !text.contains(QLatin1String("</html>")))
        return text;
    // When the plain text has no newline, indexOf gives -1, and left(-1) returns the whole plain
    // text.
    return plain.left(plain.indexOf(QLatin1Char('\n')));
}

QString CMXVocableModel::attachmentCode(const CMXVocable &card)
{
    // Example: a card with a question image and multiple choice gives "B(l) MC ", which keeps its
    // trailing space.
    QString code;
    if (card.hasQuestionImage)
        code += QLatin1String("B(l) ");
    if (card.hasAnswerImage)
        code += QLatin1String("B(r) ");
    if (card.hasQuestionAudio)
        code += QLatin1String("A(l) ");
    if (card.hasAnswerAudio)
        code += QLatin1String("A(r) ");
    if (card.hasQuestionMindMap)
        code += QLatin1String("M(l) ");
    if (card.hasAnswerMindMap)
        code += QLatin1String("M(r) ");
    if (card.multipleChoice)
        code += QLatin1String("MC ");
    return code;
}

QString CMXVocableModel::emptyMnemonic()
{
    // %1 is filled with the family of the standard card font, so the empty mnemonic of a new card
    // uses the same font as its texts.
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                          "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                          "<html><head><meta name=\"qrichtext\" content=\"1\" />"
                          "<style type=\"text/css\">\n"
                          "p, li { white-space: pre-wrap; }\n"
                          "</style></head><body style=\" font-family:'%1'; font-size:12pt; "
                          "font-weight:400; font-style:normal;\">\n"
                          "<p style=\"-qt-paragraph-type:empty; margin-top:0px; "
                          "margin-bottom:0px; "
                          "margin-left:0px; margin-right:0px; -qt-block-indent:0; "
                          "text-indent:0px;\"></p>"
                          "</body></html>")
        .arg(standardCardFont().family);
}

QVariant CMXVocableModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and rows without a card give an empty variant for every role.
    const CMXVocable *card = index.isValid() ? cardAt(index.row()) : nullptr;
    if (!card)
        return QVariant();
    // All three columns share this vertical alignment. Every role other than alignment and display
    // gives an empty variant.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case 0:
        return firstLineOf(card->question(), plainQuestion(*card));
    case 1:
        return firstLineOf(card->answer(), plainAnswer(*card));
    case 2:
        return attachmentCode(*card);
    default:
        return QVariant();
    }
}

QVariant CMXVocableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Vertical sections are numbered from zero, and numbers below ten get a leading zero: section
    // 7 shows "07" and section 12 shows "12".
    if (orientation == Qt::Vertical)
        return section < 10 ? QStringLiteral("0%1").arg(section) : QString::number(section);
    switch (section) {
    case 0:
        return tr("Frage");
    case 1:
        return tr("Antwort");
    case 2:
        return QString();
    default:
        return QVariant();
    }
}

Qt::ItemFlags CMXVocableModel::flags(const QModelIndex &index) const
{
    // Only indexes of this model itself get the item flags. An index of a proxy falls through to
    // the root's flags here.
    if (index.isValid() && index.model() == this)
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
               | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    // Item views expect the root to be at most a drop target.
    return Qt::ItemIsDropEnabled;
}

bool CMXVocableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.model() != this || role != Qt::EditRole)
        return false;
    CMXVocable *card = cardAt(index.row());
    if (!card)
        return false;
    if (index.column() == 0)
        card->setQuestion(value.toString());
    else if (index.column() == 1)
        card->setAnswer(value.toString());
    // The card counts as active once it has been edited. insertRows relies on this mark to
    // recognise an untouched placeholder row.
    card->active = true;
    markModified();
    emit dataChanged(index, index);

    // An answer typed into the last row opens the next new row.
    if (index.column() == 1 && tableView && tableView->selectionModel()) {
        // The selected rows are asked for in column 1, and the last of them decides whether a new
        // row follows.
        const QModelIndexList selected = tableView->selectionModel()->selectedRows(1);
        if (!selected.isEmpty()) {
            QModelIndex last = selected.last();
            // The table may show this model through a proxy, so the index is mapped back before
            // its row is compared with cardCount.
            if (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(last.model()))
                last = proxy->mapToSource(last);
            // A new row opens only when the edited row is the last card. If insertRows refuses,
            // setData returns false even though the edit has already been stored.
            if (last.model() == this && last.row() == cardCount() - 1
                && !insertRows(cardCount(), 1))
                return false;
        }
    }
    emit cardsEdited();
    return true;
}

bool CMXVocableModel::insertRows(int row, int count, const QModelIndex &parent)
{
    Q_UNUSED(row);
    // The requested row is ignored, because cards are always appended at the end.
    if (!lection || count < 1 || parent.isValid())
        return false;
    // An untouched card at the end blocks any new row. The refusal warns the user, folds
    // `modified` into the sticky mark and clears newRowAdded.
    if (!lection->cards.isEmpty() && lection->cards.last() && !lection->cards.last()->active) {
        CMXMessenger::instance()->show(
            tableView, tr("Neuer Eintrag"),
            tr("Eine neue leere Zeile mit \"Neuer Eintrag\" ist schon "
               "vorhanden!\n\n"
               "Bitte benutzen Sie diese Zeile um neue Daten hinzufügen.\n\n"),
            CMXMessenger::Icon::Warning, {tr("Ok")});
        foldModified();
        newRowAdded = false;
        return false;
    }
    // New cards always go to the end of the lesson, so that is where they are
    // announced.
    const int first = cardCount();
    // Example: with 5 cards and count 2, rows 5..6 are announced, and each newCard appends one
    // card to the lesson.
    beginInsertRows(QModelIndex(), first, first + count - 1);
    for (int i = 0; i < count; ++i) {
        lection->newCard(standardCardFont());
        // Only the card that newCard has just appended gets the empty mnemonic.
        lection->cards.last()->setMnemonic(emptyMnemonic());
        markModified();
        newRowAdded = true;
    }
    endInsertRows();
    emit cardNumChanged();
    return true;
}

bool CMXVocableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // Cards leave the table only through removeCard and removeCardRow; a view
    // that removes rows after a move drop must not lose them.
    Q_UNUSED(row);
    Q_UNUSED(count);
    Q_UNUSED(parent);
    return false;
}

QStringList CMXVocableModel::mimeTypes() const
{
    return {itemListType()};
}

QMimeData *CMXVocableModel::mimeData(const QModelIndexList &indexes) const
{
    // Only cells of column 0 are collected, so a fully selected row, which has three cells, is
    // encoded once.
    QList<int> rows;
    for (const QModelIndex &index : indexes)
        if (index.isValid() && index.column() == 0)
            rows.append(index.row());
    auto *data = new CMXMimeData(indexes, CMXMimeData::kMimeKindCards);
    data->setData(itemListType(), CMXMimeData::encodeCardRows(rows));
    return data;
}

bool CMXVocableModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                   int column, const QModelIndex &parent)
{
    Q_UNUSED(row);
    // Only drops onto an existing row are taken. parent.row() is that row, and a drop between rows
    // or onto the root has no valid parent.
    if (!lection || parent.row() < 0 || action == Qt::IgnoreAction || column > 0)
        return false;
    const auto *cardData = qobject_cast<const CMXMimeData *>(data);
    if (!cardData || cardData->kind() != CMXMimeData::kMimeKindCards
        || !data->hasFormat(itemListType()))
        return false;
    QList<int> rows;
    // A payload that cannot be decoded refuses the whole drop before anything moves.
    if (!CMXMimeData::decodeCardRows(data->data(itemListType()), &rows))
        return false;
    const int count = cardCount();
    const int target = parent.row();
    if (target >= count)
        return false;

    // Work on positions: the new order as a list of old rows.
    QList<int> order(count);
    // Example: with 5 cards, payload rows [3,1] and target 0, order starts as [0,1,2,3,4], becomes
    // [0,-1,2,-1,4] after marking, [0,3,1,-1,2,-1,4] after inserting, and [0,3,1,2,4] once the -1
    // entries are removed.
    std::iota(order.begin(), order.end(), 0);
    QList<int> moved;
    QSet<int> seen;
    for (int r : rows) {
        // Rows out of range and repeated rows are skipped, so each row moves at most once.
        if (r < 0 || r >= count || seen.contains(r))
            continue;
        seen.insert(r);
        moved.append(r);
        order[r] = -1;
    }
    if (moved.isEmpty())
        return false;
    // The dragged cards go right after the target, in payload order.
    for (int i = 0; i < moved.size(); ++i)
        order.insert(target + 1 + i, moved.at(i));
    order.removeAll(-1);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // This inverts order, mapping each old row to its new row. In the example above, old row 3
    // goes to row 1 and old row 1 goes to row 2.
    QList<int> newRowOf(count);
    for (int newRow = 0; newRow < count; ++newRow)
        newRowOf[order.at(newRow)] = newRow;
    lection->cards.reorder(order);
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList updated;
    updated.reserve(persistent.size());
    // Persistent indexes, such as the selection and the current item, follow their cards to their
    // new rows.
    for (const QModelIndex &index : persistent)
        updated.append(this->index(newRowOf.at(index.row()), index.column()));
    changePersistentIndexList(persistent, updated);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    markModified();
    return true;
}

Qt::DropActions CMXVocableModel::supportedDropActions() const
{
    // The same actions are offered for drags and for drops. A move drop never deletes the source
    // rows, because removeRows always refuses.
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions CMXVocableModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}
