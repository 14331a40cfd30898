#pragma once

#include <QAction>

// A checkable menu entry "Kasten Nr. n" that puts the selected cards into
// box n (boxIndex 0 to 5 stands for boxes 1 to 6).
class CMXMoveToBoxAction : public QAction
{
    Q_OBJECT
public:
    CMXMoveToBoxAction(unsigned int boxIndex, QObject *parent);

    unsigned int boxIndex = 0;

signals:
    void sigActivated_2(uint boxIndex);

public slots:
    void slotActivated();
};
