#pragma once

#include "records/cmxlection.h"

#include <QList>
#include <QString>
#include <QStringList>

// The names of the lessons in order, "<null>" for an empty place.
inline QStringList namesOf(const QList<CMXLection *> &lessons)
{
    QStringList names;
    for (const CMXLection *lesson : lessons)
        names.append(lesson ? lesson->name : QStringLiteral("<null>"));
    return names;
}
