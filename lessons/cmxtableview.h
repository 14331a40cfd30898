#pragma once

#include <QModelIndexList>
#include <QPixmap>
#include <QTableView>

// The card table: whole rows are dragged, with a picture of the dragged
// cells; where a drag ends decides what happens to the cards.
class CMXTableView : public QTableView
{
    Q_OBJECT
public:
    explicit CMXTableView(QWidget *parent = nullptr);

    QModelIndexList selectedIndexesPublic() const { return selectedIndexes(); }
    // The dragged cells on a faint grey ground, cut to the visible area.
    QPixmap renderDragPixmap(const QModelIndexList &indexes) const;

    // Cursor position in the table at the last mouse entry.
    int cursorX = 0;
    int cursorY = 0;

signals:
    void MouseWithin(bool within);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void enterEvent(QEnterEvent *event) override;
    int sizeHintForColumn(int column) const override;
};
