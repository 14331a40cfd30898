#pragma once

#include <QStyledItemDelegate>

// Paints the multiple-choice option rows, each with the check box of a
// checkable item; rows are at least 24 pixels high.
class CMXMCTableWidgetDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CMXMCTableWidgetDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    // After every painted cell: the table fits its rows to their texts.
    void sigUpdateItems() const;
};
