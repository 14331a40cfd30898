/*
 * Applies the lesson controller's naming and its containment search to the lessons below a
 * lesson-tree item. The invisible root item stands for the current user's top-level lessons in the
 * current category, and any other item for the sub-lessons of its lesson.
 */
#include "lessontree.h"

#include "app/cmxctrllection.h"
#include "app/cmxdataholder.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

namespace LessonTree {

QList<CMXLection *> childLessons(const CMXCtrlLection &controller, const QStandardItem *item)
{
    if (!controller.lessonTreeModel || !item)
        return {};
    // The root item carries no lesson of its own, so its lessons come from the current user
    // instead. When no user is logged in, the list is empty.
    if (item == controller.lessonTreeModel->invisibleRootItem()) {
        const CMXUser *user = CMXDataHolder::instance()->currentUser;
        return user ? user->currentKategorieLections() : QList<CMXLection *>();
    }
    const CMXTreeItem *lessonItem = CMXTreeItem::fromItem(item);
    if (!lessonItem || !lessonItem->lection)
        return {};
    return lessonItem->lection->subLections;
}

QString newLessonName(const CMXCtrlLection &controller, const QStandardItem *item)
{
    if (!item)
        return QStringLiteral("?Fehler?");
    // The 0 is passed as is to the controller's uniqueName, together with the lessons below the
    // item.
    return controller.uniqueName(childLessons(controller, item), 0);
}

bool containsLesson(const CMXCtrlLection &controller, const QStandardItem *item,
                    const CMXLection *lesson, bool directOnly, bool byIdentity)
{
    return controller.containsLessonIn(lesson, directOnly, byIdentity,
                                       childLessons(controller, item));
}

} // namespace LessonTree
