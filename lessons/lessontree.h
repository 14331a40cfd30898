#pragma once

#include <QList>
#include <QString>

class CMXCtrlLection;
class CMXLection;
class QStandardItem;

// The lesson controller's naming and search applied to the items of the
// lesson tree: an item is a lesson item, or the invisible root item of the
// controller's lesson tree model for the top-level lessons of the current
// user's current category.
namespace LessonTree {

// The lessons below the item; none without the controller's model, for a
// null item or for an item without a lesson.
QList<CMXLection *> childLessons(const CMXCtrlLection &controller, const QStandardItem *item);

// The first name of "Neue Lektion", "Neue Lektion (1)", ... that no lesson
// directly below the item has; "?Fehler?" for a null item.
QString newLessonName(const CMXCtrlLection &controller, const QStandardItem *item);

// Whether a lesson below the item is the lesson (byIdentity) or has its
// name; directOnly searches the lessons directly below the item only.
bool containsLesson(const CMXCtrlLection &controller, const QStandardItem *item,
                    const CMXLection *lesson, bool directOnly, bool byIdentity);

} // namespace LessonTree
