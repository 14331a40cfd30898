#include "cmxmctablewidgetdelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

CMXMCTableWidgetDelegate::CMXMCTableWidgetDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void CMXMCTableWidgetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (index.data(Qt::DisplayRole).isValid()) {
        const bool ticked = index.data(Qt::CheckStateRole).toInt() != Qt::Unchecked;
        QStyleOptionButton box;
        box.rect = option.rect.adjusted(5, 2, 0, 0);
        box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter);
    }
    emit sigUpdateItems();
}

QSize CMXMCTableWidgetDelegate::sizeHint(const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (size.height() < 24)
        size.setHeight(24);
    return size;
}
