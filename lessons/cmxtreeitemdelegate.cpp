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

QSize CMXTreeItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The plain delegate leaves no room above the text, where the dots of a
    // capital umlaut go; the style sheet's padding (2 px) and frame (1 px)
    // above and below reach only the other trees' rows.
    constexpr int kRoom = 2 * (2 + 1);
    QSize size = QItemDelegate::sizeHint(option, index);
    size.rheight() += kRoom;
    return size;
}
