#pragma once

#include <QStyledItemDelegate>

// Draws the check box of each multiple-choice option row; rows are at least
// 24 pixels high.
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
