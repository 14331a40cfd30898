#pragma once

#include <QObject>
#include <QStandardItem>

class CMXLection;

// One lesson in a lesson tree or in the learn-selection tree. The item only
// refers to its lesson; lessons belong to the current user.
class CMXTreeItem : public QObject, public QStandardItem
{
    Q_OBJECT
public:
    enum { Type = QStandardItem::UserType + 101 };

    CMXTreeItem();

    int type() const override { return Type; }

    // Stores the lesson and shows its name.
    void setLection(CMXLection *lesson);

    // The tree item behind a standard item, or null (the invisible root item
    // of a model is a plain QStandardItem, never a CMXTreeItem).
    static CMXTreeItem *fromItem(QStandardItem *item);
    static const CMXTreeItem *fromItem(const QStandardItem *item);
    // The item under which this one was placed when that is a lesson item,
    // null when it is the root.
    CMXTreeItem *parentTreeItem() const { return fromItem(parentItem); }

    CMXLection *lection = nullptr;
    // The item under which this item was placed: a lesson item, or the
    // invisible root item of the model for a top-level lesson.
    QStandardItem *parentItem = nullptr;
};
