#include "cmxcardsortfilterproxymodel.h"

#include "cmxvocable.h"
#include "cmxvocablemodel.h"

CMXCardSortFilterProxyModel::CMXCardSortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

bool CMXCardSortFilterProxyModel::filterAcceptsRow(int sourceRow,
                                                   const QModelIndex &sourceParent) const
{
    Q_UNUSED(sourceParent);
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
