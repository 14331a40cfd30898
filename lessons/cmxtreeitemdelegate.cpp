#include "cmxtreeitemdelegate.h"

#include <QLineEdit>

CMXTreeItemDelegate::CMXTreeItemDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

QWidget *CMXTreeItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &) const
{
    return new QLineEdit(parent);
}
