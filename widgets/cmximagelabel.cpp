#include "cmximagelabel.h"

#include <QEnterEvent>
#include <QMouseEvent>

CMXImageLabel::CMXImageLabel(QWidget *parent)
    : QLabel(parent)
{
}

CMXImageLabel::~CMXImageLabel()
{
    delete fullViewWindow;
}

void CMXImageLabel::enterEvent(QEnterEvent *event)
{
    // A preview gets out of the way as soon as the mouse reaches it.
    if (owner)
        owner();
    QLabel::enterEvent(event);
}

void CMXImageLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    // The full view is a label of this kind too; pressing it does nothing.
    if (!parentWidget())
        return;
    if (!fullViewWindow)
        fullViewWindow = new CMXImageLabel;
    fullViewWindow->setAlignment(Qt::AlignCenter);
    fullViewWindow->setPixmap(fullPixmap);
    fullViewWindow->resize(fullPixmap.width(), fullPixmap.height());
    fullViewWindow->setWindowTitle(QStringLiteral("Vollansicht: ") + name);
    fullViewWindow->setStyleSheet(QStringLiteral("QLabel{background-color:#f5f4f2;}"));
    fullViewWindow->show();
}
