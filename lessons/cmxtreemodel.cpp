#include "cmxtreemodel.h"

#include "cmxmimedata.h"
#include "cmxtreeitem.h"
#include "cmxusermenu.h"

#include <QMimeData>

CMXTreeModel::CMXTreeModel(QObject *parent)
    : QStandardItemModel(parent)
{
}

CMXTreeItem *CMXTreeModel::treeItemAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return CMXTreeItem::fromItem(itemFromIndex(index));
}

bool CMXTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    return QStandardItemModel::setData(index, value, role);
}

QVariant CMXTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return isLessonTree ? tr("Lektionen") : tr("Lernauswahl");
    return QVariant();
}

QStringList CMXTreeModel::mimeTypes() const
{
    return {CMXMimeData::mimeType()};
}

QMimeData *CMXTreeModel::mimeData(const QModelIndexList &indexes) const
{
    auto *data = new CMXMimeData(indexes, CMXMimeData::kMimeKindLections);
    data->setData(CMXMimeData::mimeType(), QByteArray());
    return data;
}

bool CMXTreeModel::dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &)
{
    return false;
}

Qt::ItemFlags CMXTreeModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags base = QStandardItemModel::flags(index);
    if (index.isValid())
        return base | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return base | Qt::ItemIsDropEnabled;
}

Qt::DropActions CMXTreeModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

Qt::DropActions CMXTreeModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

void CMXTreeModel::buildChildItems(CMXTreeItem *) {}

void CMXTreeModel::moveLection(CMXTreeItem *, QStandardItem *) {}

void CMXTreeModel::detachLection(CMXTreeItem *) {}
