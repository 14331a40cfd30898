/*
 * An action that re-emits each trigger as myActivation, carrying the text it was made with.
 */
#include "cmxmyaction.h"

CMXMyAction::CMXMyAction(const QString &actionText, QObject *parent)
    : QAction(actionText, parent), text(actionText)
{
    connect(this, &QAction::triggered, this, &CMXMyAction::activated_2);
}

void CMXMyAction::activated_2()
{
    emit myActivation(text);
}
