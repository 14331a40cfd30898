#pragma once

#include <QList>
#include <QMimeData>
#include <QModelIndexList>
#include <QPersistentModelIndex>

// Drag data of this program's lesson trees and card table. Drops are handled
// only for objects of this class, never for outside data of the same type.
class CMXMimeData : public QMimeData
{
    Q_OBJECT
public:
    CMXMimeData(const QModelIndexList &indexes, int kind);

    // The dragged indexes still valid now (rows removed since the drag began
    // drop out).
    QModelIndexList indexes() const;
    int kind() const { return m_payloadKind; }

    // Lessons dragged from a lesson tree; the MIME data stays empty.
    static constexpr int kMimeKindLections = 100;
    // Cards dragged from the card table; the MIME data holds the rows.
    static constexpr int kMimeKindCards = 199;
    // First number of a card payload.
    static constexpr qint32 kCardDragMarker = 88882222;

    static QString mimeType() { return QStringLiteral("application/x-qabstractitemmodeldatalist"); }

    // The card payload: a big-endian stream of 32-bit numbers, the marker
    // first, then the rows.
    static QByteArray encodeCardRows(const QList<int> &rows);
    // The rows of a card payload. False when the marker is missing or the
    // bytes end inside a number.
    static bool decodeCardRows(const QByteArray &bytes, QList<int> *rows);

private:
    QList<QPersistentModelIndex> m_draggedIndexes;
    int m_payloadKind;
};
