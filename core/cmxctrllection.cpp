/*
 * Gives the lesson controller its new-lesson name and number brackets.
 */
#include "cmxctrllection.h"

CMXCtrlLection::CMXCtrlLection()
    : newLessonText(QObject::tr("Neue Lektion"))
    , numberOpen(QStringLiteral(" ("))
    , numberClose(QStringLiteral(")"))
{
}
