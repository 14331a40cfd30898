#pragma once

#include <QComboBox>

class QKeyEvent;

// The category combo. While a category name is typed into it, Tab, Return or
// Enter end the editing look; other key releases are swallowed.
class CMXEventComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CMXEventComboBox(QWidget *parent = nullptr);

    // While a name is typed, the frame and the adding mark would need more
    // room than the combo has; a layout would widen the view, and the window,
    // for good. The combo keeps its size until released.
    void holdSize();
    void releaseSize();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool sizeHeld = false;
    QSize heldMinimum;
    QSize heldMaximum;
};
