/*
 * Names new lessons so that no lesson at the top of a list shares the name, and looks for a lesson
 * in a lesson tree by name or by pointer.
 */
#include "app/cmxctrllection.h"

#include "records/cmxlection.h"

CMXCtrlLection::CMXCtrlLection()
    : newLessonText(QObject::tr("Neue Lektion"))
    , numberOpen(QStringLiteral(" ("))
    , numberClose(QStringLiteral(")"))
{
}

QString CMXCtrlLection::uniqueName(const QList<CMXLection *> &list, int counter) const
{
    // Counts up from counter until no lesson of the list itself, sub-lessons unchecked, has the
    // candidate name: with the plain text and its " (1)" form taken and counter 0, n runs 0, 1, 2.
    for (int n = counter;; ++n) {
        const QString candidate = n <= 0 ? newLessonText
                                         : newLessonText + numberOpen + QString::number(n)
                                               + numberClose;
        bool taken = false;
        for (const CMXLection *lesson : list) {
            if (lesson && lesson->name == candidate) {
                taken = true;
                break;
            }
        }
        if (!taken)
            return candidate;
        if (n < 0)
            n = 0; // negative counters all name the plain text
    }
}

bool CMXCtrlLection::containsLessonIn(const CMXLection *lesson, bool directOnly, bool byIdentity,
                                      const QList<CMXLection *> &list) const
{
    // A null lesson is never found, and null list entries are skipped.
    if (!lesson)
        return false;
    for (const CMXLection *element : list) {
        if (!element)
            continue;
        // A name match counts whether or not byIdentity is set, so byIdentity only adds the
        // pointer test.
        if (byIdentity && element == lesson)
            return true;
        if (element->name == lesson->name)
            return true;
        // Only the first level is limited by directOnly.
        if (!directOnly && containsLessonIn(lesson, false, byIdentity, element->subLections))
            return true;
    }
    return false;
}
