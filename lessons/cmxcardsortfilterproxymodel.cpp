#include "cmxcardsortfilterproxymodel.h"

#include "cmxvocablemodel.h"
#include "records/cmxvocable.h"

#include <QItemSelectionModel>

CMXCardSortFilterProxyModel::CMXCardSortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

void CMXCardSortFilterProxyModel::setCardFilter(int keyColumn, const QString &text,
                                                QItemSelectionModel *selection)
{
    refilter(
        [&] {
            if (filterKeyColumn() != keyColumn)
                setFilterKeyColumn(keyColumn);
            setFilterCaseSensitivity(Qt::CaseInsensitive);
            setFilterFixedString(text);
        },
        selection);
}

void CMXCardSortFilterProxyModel::setCardFilterColumn(int keyColumn,
                                                      QItemSelectionModel *selection)
{
    refilter([&] { setFilterKeyColumn(keyColumn); }, selection);
}

// Qt applies a filter change as one row removal or insertion per block of
// neighbouring rows, and each of them costs its own bookkeeping and the
// table's row header a pass over all rows: scattered matches among many
// cards made a key quadratic, and more so with many rows selected. Here the
// change is one layout change instead; the selection and the current cell
// are then set where those removals would have left them.
void CMXCardSortFilterProxyModel::refilter(const std::function<void()> &change,
                                           QItemSelectionModel *selection)
{
    const int sourceRows = sourceModel() ? sourceModel()->rowCount() : 0;
    std::vector<bool> before(sourceRows, false);
    for (int row = 0; row < rowCount(); ++row)
        before[mapToSource(index(row, 0)).row()] = true;

    // Qt's own pass over the rows finds every row as it is.
    m_heldRows = &before;
    change();
    m_heldRows = nullptr;

    std::vector<bool> after(sourceRows, false);
    for (int row = 0; row < sourceRows; ++row)
        after[row] = matches(row);
    if (after == before)
        return;

    if (selection && selection->model() != this)
        selection = nullptr;
    const QModelIndex current = selection ? selection->currentIndex() : QModelIndex();
    const int currentRow = current.isValid() ? mapToSource(current).row() : -1;
    const int currentColumn = current.column();
    // The selected cells as columns by card row (the card model has three).
    // Qt would carry them through the layout change as one persistent index
    // per cell, which costs far more than selecting them again.
    std::vector<quint32> selectedColumns;
    if (selection && selection->hasSelection() && columnCount() <= 32) {
        selectedColumns.assign(sourceRows, 0);
        const QItemSelection ranges = selection->selection();
        for (const QItemSelectionRange &range : ranges) {
            if (!range.isValid())
                continue;
            quint32 columns = 0;
            for (int column = range.left(); column <= range.right(); ++column)
                columns |= 1u << column;
            for (int row = range.top(); row <= range.bottom(); ++row)
                selectedColumns[mapToSource(index(row, 0)).row()] |= columns;
        }
        selection->clearSelection();
    }

    m_heldRows = &after;
    invalidate();
    m_heldRows = nullptr;

    if (!selectedColumns.empty())
        reselect(selection, selectedColumns, after);

    // A removal puts a hidden current cell on the nearest row that stays,
    // above it first, then below it.
    if (currentRow < 0 || selection->currentIndex().isValid())
        return;
    const auto stays = [&](int row) { return before[row] && after[row]; };
    int target = currentRow - 1;
    while (target >= 0 && !stays(target))
        --target;
    if (target < 0) {
        target = currentRow + 1;
        while (target < sourceRows && !stays(target))
            ++target;
    }
    if (target < sourceRows)
        selection->setCurrentIndex(
            mapFromSource(sourceModel()->index(target, currentColumn)),
            QItemSelectionModel::NoUpdate);
}

// Selects again the cells of the rows that stay, as row removals leave them:
// rows shown anew are not selected, and the selection ends up merged.
void CMXCardSortFilterProxyModel::reselect(QItemSelectionModel *selection,
                                           const std::vector<quint32> &selectedColumns,
                                           const std::vector<bool> &after)
{
    QItemSelection kept;
    // The open block of rows with the same columns: first and last row.
    int top = -1;
    int bottom = -1;
    quint32 blockColumns = 0;
    const auto close = [&] {
        if (top < 0)
            return;
        for (int column = 0; column < 32; ++column) {
            if (!(blockColumns & (1u << column)))
                continue;
            int last = column;
            while (last + 1 < 32 && (blockColumns & (1u << (last + 1))))
                ++last;
            kept.append(QItemSelectionRange(index(top, column), index(bottom, last)));
            column = last;
        }
        top = -1;
    };
    for (int row = 0; row < int(selectedColumns.size()); ++row) {
        const quint32 columns = selectedColumns[row];
        if (!columns || !after[row])
            continue;
        const int shownRow = mapFromSource(sourceModel()->index(row, 0)).row();
        if (top >= 0 && (shownRow != bottom + 1 || columns != blockColumns))
            close();
        if (top < 0) {
            top = shownRow;
            blockColumns = columns;
        }
        bottom = shownRow;
    }
    close();
    if (kept.isEmpty())
        return;
    selection->select(kept, QItemSelectionModel::Select);
    // Merged, as a removal leaves it: a later Shift+click replaces only what
    // it selects itself.
    selection->select(QItemSelection(), QItemSelectionModel::Select);
}

bool CMXCardSortFilterProxyModel::filterAcceptsRow(int sourceRow,
                                                   const QModelIndex &sourceParent) const
{
    Q_UNUSED(sourceParent);
    if (m_heldRows)
        return sourceRow >= 0 && sourceRow < int(m_heldRows->size()) && (*m_heldRows)[sourceRow];
    return matches(sourceRow);
}

bool CMXCardSortFilterProxyModel::matches(int sourceRow) const
{
    const auto *cards = qobject_cast<const CMXVocableModel *>(sourceModel());
    if (!cards)
        return false;
    const CMXVocable *card = cards->cardAt(sourceRow);
    if (!card)
        return false;
    const QRegularExpression pattern = filterRegularExpression();
    if (pattern.pattern().isEmpty())
        return true;
    const auto holds = [&pattern](const QString &plain) {
        return pattern.match(plain).hasMatch();
    };
    switch (filterKeyColumn()) {
    case -1:
        return holds(cards->plainQuestion(*card)) || holds(cards->plainAnswer(*card));
    case 0:
        return holds(cards->plainQuestion(*card));
    case 1:
        return holds(cards->plainAnswer(*card));
    default:
        return false;
    }
}
