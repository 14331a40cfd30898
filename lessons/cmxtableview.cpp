#include "cmxtableview.h"

#include "cmxtableitemdelegate.h"

#include <QCursor>
#include <QDrag>
#include <QEnterEvent>
#include <QHeaderView>
#include <QItemDelegate>
#include <QMimeData>
#include <QPainter>

CMXTableView::CMXTableView(QWidget *parent) : QTableView(parent)
{
    setIconSize(QSize(25, 13));
    setAcceptDrops(true);
    // Every row is 20 pixels high.
    verticalHeader()->setMinimumSectionSize(20);
    verticalHeader()->setDefaultSectionSize(20);
}

// A column sized to its contents is measured over up to a thousand rows at
// every filter key and lesson shown; the attachment codes repeat a handful of
// texts, which the delegate then measures once each.
int CMXTableView::sizeHintForColumn(int column) const
{
    QAbstractItemDelegate *delegate = itemDelegateForColumn(column);
    const CMXTableItemDelegate::CColumnPass pass(
        qobject_cast<const CMXTableItemDelegate *>(delegate ? delegate : itemDelegate()));
    return QTableView::sizeHintForColumn(column);
}

void CMXTableView::enterEvent(QEnterEvent *event)
{
    const QPoint position = mapFromGlobal(QCursor::pos());
    cursorX = position.x();
    cursorY = position.y();
    QTableView::enterEvent(event);
}

QPixmap CMXTableView::renderDragPixmap(const QModelIndexList &indexes) const
{
    QRect area;
    for (const QModelIndex &index : indexes)
        area = area.united(visualRect(index));
    area = area.intersected(viewport()->rect());
    if (area.isEmpty())
        return QPixmap();

    QPixmap pixmap(area.size());
    pixmap.fill(QColor(200, 200, 200, 25));
    QPainter painter(&pixmap);
    QItemDelegate plain;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (const QModelIndex &index : indexes) {
        option.rect = visualRect(index).translated(-area.topLeft());
        plain.paint(&painter, option, index);
    }
    return pixmap;
}

void CMXTableView::startDrag(Qt::DropActions supportedActions)
{
    const QModelIndexList indexes = selectedIndexes();
    if (indexes.isEmpty() || !model())
        return;
    QMimeData *data = model()->mimeData(indexes);
    if (!data)
        return;
    auto *drag = new QDrag(this);
    drag->setPixmap(renderDragPixmap(indexes));
    drag->setMimeData(data);
    // The receiver moves the cards itself: whatever the drag reports, no row
    // is removed here.
    drag->exec(supportedActions);
}
