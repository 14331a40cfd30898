#pragma once

#include <QItemDelegate>

class CMXUserMenu;

// Cell editors of the card table: a line edit for question and answer (the
// first line of the text), a label for the attachment code.
class CMXTableItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit CMXTableItemDelegate(QObject *parent = nullptr);

    CMXUserMenu *userMenu = nullptr;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    // Each change of the text in a cell editor.
    void cellTextChanged(const QString &text);
    // A cell's text was stored into its card (index of the table's model).
    void cellStored(const QModelIndex &index);
};
