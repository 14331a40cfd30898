/*
 * A checkable action labelled with the one-based box number that re-emits its trigger as the
 * zero-based box index.
 */
#include "cmxmovetoboxaction.h"

CMXMoveToBoxAction::CMXMoveToBoxAction(unsigned int box, QObject *parent)
    : QAction(parent), boxIndex(box)
{
    setText(tr("Kasten Nr. %1").arg(boxIndex + 1));
    setCheckable(true);
    connect(this, &QAction::triggered, this, &CMXMoveToBoxAction::slotActivated);
}

void CMXMoveToBoxAction::slotActivated()
{
    emit sigActivated_2(boxIndex);
}
