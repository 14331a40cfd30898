/*
 * Drag data that stores the dragged indexes as persistent indexes, so rows removed during a drag
 * drop out when read. It also packs card rows as a marker followed by 32-bit numbers, which
 * decodeCardRows checks and reads back.
 */
#include "cmxmimedata.h"

#include <QDataStream>
#include <QIODevice>

CMXMimeData::CMXMimeData(const QModelIndexList &indexes, int kind)
    : m_payloadKind(kind)
{
    for (const QModelIndex &index : indexes)
        m_draggedIndexes.append(QPersistentModelIndex(index));
}

QModelIndexList CMXMimeData::indexes() const
{
    QModelIndexList result;
    for (const QPersistentModelIndex &index : m_draggedIndexes) {
        if (index.isValid())
            result.append(index);
    }
    return result;
}

QByteArray CMXMimeData::encodeCardRows(const QList<int> &rows)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << kCardDragMarker;
    for (int row : rows)
        stream << static_cast<qint32>(row);
    return bytes;
}

bool CMXMimeData::decodeCardRows(const QByteArray &bytes, QList<int> *rows)
{
    // Rows is emptied first, so it is empty on every false result.
    rows->clear();
    // Whole numbers only: a cut payload is refused, not half read.
    if (bytes.size() < 4 || bytes.size() % 4 != 0)
        return false;
    // Example: 12 bytes give the marker and two rows, while 10 bytes fail the size check before
    // anything is read.
    QDataStream stream(bytes);
    qint32 marker = 0;
    stream >> marker;
    if (stream.status() != QDataStream::Ok || marker != kCardDragMarker)
        return false;
    while (!stream.atEnd()) {
        qint32 row = 0;
        stream >> row;
        if (stream.status() != QDataStream::Ok) {
            rows->clear();
            return false;
        }
        rows->append(row);
    }
    return true;
}
