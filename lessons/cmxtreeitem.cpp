/*
 * A standard item of its own type that keeps a lesson pointer and shows the lesson's name.
 * fromItem checks the type before casting, so plain items, such as a model's root, give null.
 */
#include "cmxtreeitem.h"

#include "records/cmxlection.h"

CMXTreeItem::CMXTreeItem() = default;

void CMXTreeItem::setLection(CMXLection *lesson)
{
    lection = lesson;
    setText(lesson ? lesson->name : QString());
}

CMXTreeItem *CMXTreeItem::fromItem(QStandardItem *item)
{
    return item && item->type() == Type ? static_cast<CMXTreeItem *>(item) : nullptr;
}

const CMXTreeItem *CMXTreeItem::fromItem(const QStandardItem *item)
{
    return item && item->type() == Type ? static_cast<const CMXTreeItem *>(item) : nullptr;
}
