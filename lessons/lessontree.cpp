// The lesson controller's operations on lesson-tree items.

#include "app/cmxctrllection.h"

#include "app/cmxdataholder.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

QList<CMXLection *> CMXCtrlLection::childLessons(const QStandardItem *item) const
{
    if (!lessonTreeModel || !item)
        return {};
    if (item == lessonTreeModel->invisibleRootItem()) {
        const CMXUser *user = CMXDataHolder::instance()->currentUser;
        return user ? user->currentKategorieLections() : QList<CMXLection *>();
    }
    const CMXTreeItem *lessonItem = CMXTreeItem::fromItem(item);
    if (!lessonItem || !lessonItem->lection)
        return {};
    return lessonItem->lection->subLections;
}

QString CMXCtrlLection::newLessonName(const QStandardItem *item) const
{
    if (!item)
        return QStringLiteral("?Fehler?");
    return uniqueName(childLessons(item), 0);
}

bool CMXCtrlLection::containsLesson(const QStandardItem *item, const CMXLection *lesson,
                                    bool directOnly, bool byIdentity) const
{
    return containsLessonIn(lesson, directOnly, byIdentity, childLessons(item));
}
