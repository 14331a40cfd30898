#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

class CMXUserMenu;

// A label showing a card picture; a click opens the full picture in a window
// of its own. Used by the card preview of the user's main view and the quiz.
class CMXImageLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CMXImageLabel(QWidget *parent = nullptr);
    ~CMXImageLabel() override;

    void setFullPixmap(const QPixmap &pixmap) { fullPixmap = pixmap; }

    // View whose preview labels are hidden when the mouse enters this label.
    CMXUserMenu *owner = nullptr;
    QPixmap fullPixmap;
    // The picture's name, the title of the full-view window.
    QString name;
    CMXImageLabel *fullViewWindow = nullptr;
};
