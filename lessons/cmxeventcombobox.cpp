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
        break;
    default:
        break;
    }
}
