#include "cmxeventcombobox.h"

#include <QKeyEvent>

CMXEventComboBox::CMXEventComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void CMXEventComboBox::keyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        setEditable(false);
        setStyleSheet(QString());
        releaseSize();
        break;
    default:
        break;
    }
}

void CMXEventComboBox::holdSize()
{
    if (sizeHeld)
        return;
    heldMinimum = minimumSize();
    heldMaximum = maximumSize();
    setFixedSize(size());
    sizeHeld = true;
}

void CMXEventComboBox::releaseSize()
{
    if (!sizeHeld)
        return;
    setMinimumSize(heldMinimum);
    setMaximumSize(heldMaximum);
    sizeHeld = false;
}
