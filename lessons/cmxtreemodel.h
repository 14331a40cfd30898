#pragma once

#include <QStandardItemModel>

#include <memory>

class CMXLection;
class CMXTreeItem;
class CMXUserMenu;
class QStandardItem;

// Model of the lesson tree and of the learn-selection tree (one class, two
// instances told apart by isLessonTree). Drops move lessons in the lesson
// tree, select lessons for learning in the learn-selection tree, and move
// cards into a lesson in either.
class CMXTreeModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit CMXTreeModel(QObject *parent = nullptr);

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Only copies are offered: after a move Qt 6 would remove the dragged rows
    // itself, and the lessons would vanish from the tree while staying in the
    // data.
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

    // Appends items for the sub-lessons of item's lesson, recursively.
    void buildChildItems(CMXTreeItem *item);
    // Moves the source item's lesson under target (a lesson item or the
    // view's root item).
    void moveLection(CMXTreeItem *source, QStandardItem *target);
    // Takes the source item's lesson out of its parent lesson or, at top
    // level, out of the user's category, removes the item and hands the
    // lesson over (null when neither held it).
    std::unique_ptr<CMXLection> detachLection(CMXTreeItem *source);
    // Removes the source item's row; its lesson stays where it is.
    void removeItem(CMXTreeItem *source);

    // The lesson item at index, null for the root or another kind of item.
    CMXTreeItem *treeItemAt(const QModelIndex &index) const;

    bool modified = false;
    bool isLessonTree = true;
    CMXUserMenu *owner = nullptr;

private:
    bool dropLections(const QModelIndexList &indexes, const QModelIndex &parent);
    bool selectForLearning(const QModelIndexList &indexes);
    bool dropCards(const QMimeData *data, const QModelIndex &parent);
    void warn(const QString &title, const QString &text) const;
    // The source item's lesson out of its parent lesson or out of the user.
    std::unique_ptr<CMXLection> takeLection(CMXTreeItem *source);
};
