#pragma once

#include <QSortFilterProxyModel>

// Sits between the card model and the card table and hides the cards whose
// question or answer (as plain text) does not hold the filter text. The
// filter text is set as a fixed string; key column -1 means both texts.
class CMXCardSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit CMXCardSortFilterProxyModel(QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
