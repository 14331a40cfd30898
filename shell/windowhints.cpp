/*
 * Two helpers for the dialogs: one sets their window flags, the other places a window in the
 * middle of the primary screen.
 */
#include "windowhints.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

void setDialogWindowHints(QWidget *window)
{
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void centreOnPrimaryScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // QRect's right() is left + width - 1, so a screen spanning 0 to 1919 gives a middle of 959,
    // and an 800-wide window lands at x 559.
    window->move((area.left() + area.right()) / 2 - window->width() / 2,
                 (area.top() + area.bottom()) / 2 - window->height() / 2);
}
