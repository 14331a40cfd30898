#include "cmxcardsortfilterproxymodel.h"

#include "cmxvocable.h"
#include "cmxvocablemodel.h"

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
// cards made a key quadratic. Here the change is one layout change instead,
// after which the current cell is moved where those removals would have
// moved it.
void CMXCardSortFilterProxyModel::refilter(const std::function<void()> &change,
                                           QItemSelectionModel *selection)
{
    const int sourceRows = sourceModel() ? sourceModel()->rowCount() : 0;
    std::vector<bool> before(sourceRows, false);
    for (int row = 0; row < rowCount(); ++row)
        before[mapToSource(index(row, 0)).row()] = true;

    // Qt's own pass over the rows finds every row as it is.
    heldRows = &before;
    change();
    heldRows = nullptr;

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
    // A whole table selected in one piece is restored by its size after a
    // layout change, which would select rows that come back; merged first it
    // is kept cell by cell, like a removal keeps it.
    if (selection)
        selection->select(QItemSelection(), QItemSelectionModel::Select);

    heldRows = &after;
    invalidate();
    heldRows = nullptr;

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

bool CMXCardSortFilterProxyModel::filterAcceptsRow(int sourceRow,
                                                   const QModelIndex &sourceParent) const
{
    Q_UNUSED(sourceParent);
    if (heldRows)
        return sourceRow >= 0 && sourceRow < int(heldRows->size()) && (*heldRows)[sourceRow];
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
