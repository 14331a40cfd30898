#pragma once

#include <QItemDelegate>

// Edits lesson names in a plain line edit; rows are as high as the style
// sheet makes the learn selection's.
class CMXTreeItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit CMXTreeItemDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
