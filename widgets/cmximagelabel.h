#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

#include <functional>

class QEnterEvent;
class QMouseEvent;

// A label showing a card picture; a press opens the full picture in a window
// of its own. Used by the card preview of the user's main view and the quiz.
class CMXImageLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CMXImageLabel(QWidget *parent = nullptr);
    ~CMXImageLabel() override;

    void setFullPixmap(const QPixmap &pixmap) { fullPixmap = pixmap; }

    // Hides the preview that this label belongs to; called when the mouse
    // enters the label. Empty when the label is no preview.
    std::function<void()> owner;
    QPixmap fullPixmap;
    // The picture's name, the title of the full-view window.
    QString name;
    // Made on the first press, reused afterwards.
    CMXImageLabel *fullViewWindow = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
};
