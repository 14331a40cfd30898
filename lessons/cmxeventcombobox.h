#pragma once

#include <QComboBox>

class QKeyEvent;
class QPaintEvent;

// The category combo. While a category name is typed into it, Tab, Return or
// Enter end the editing look; other key releases are swallowed.
//
// Its width does not follow the names: it asks for room for a fixed number
// of letters, shows a longer name elided and the whole name as its tool tip.
class CMXEventComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CMXEventComboBox(QWidget *parent = nullptr);

    // Letters the combo asks room for: "Nicht zugewiesen" and ordinary
    // names fit whole.
    static constexpr int kShownLetters = 14;

    // While a name is typed, the frame and the adding mark would need more
    // room than the combo has; a layout would widen the view, and the window,
    // for good. The combo keeps its size until released.
    void holdSize();
    void releaseSize();

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_sizeHeld = false;
    QSize m_heldMinimum;
    QSize m_heldMaximum;
};
