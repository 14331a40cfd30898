#pragma once

#include <QSortFilterProxyModel>

#include <functional>
#include <vector>

class QItemSelectionModel;

// Sits between the card model and the card table and hides the cards whose
// question or answer (as plain text) does not hold the filter text. The
// filter text is set as a fixed string; key column -1 means both texts.
// A filter change is one layout change; the selection and current cell are
// then set by hand where Qt's own row removals would leave them, so revisit
// that on a Qt upgrade: Qt may move them differently (a card table test
// compares the two on the Qt at hand).
class CMXCardSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit CMXCardSortFilterProxyModel(QObject *parent = nullptr);

    // The filter row of the user view: key column and text (a fixed string,
    // any case), or the key column alone. The table's selection and current
    // cell come out as row removals and insertions would leave them.
    void setCardFilter(int keyColumn, const QString &text, QItemSelectionModel *selection);
    void setCardFilterColumn(int keyColumn, QItemSelectionModel *selection);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool matches(int sourceRow) const;
    void refilter(const std::function<void()> &change, QItemSelectionModel *selection);
    void reselect(QItemSelectionModel *selection, const std::vector<quint32> &selectedColumns,
                  const std::vector<bool> &after);

    // While set, the rows' answers come from here instead of the texts.
    const std::vector<bool> *m_heldRows = nullptr;
};
