#include "cmxmctablewidgetdelegate.h"

CMXMCTableWidgetDelegate::CMXMCTableWidgetDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void CMXMCTableWidgetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    // The option items are checkable, so the base draws the box that a click
    // ticks; a box of our own would stand beside it.
    QStyledItemDelegate::paint(painter, option, index);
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
