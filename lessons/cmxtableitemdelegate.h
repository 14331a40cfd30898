#pragma once

#include <QHash>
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

    // While a view measures one column for its width it hands every cell the
    // same style option, so cells that show only the same text measure the
    // same: within such a pass each text is measured once. A pass lasts as
    // long as this object; passes do not share what they measured.
    class CColumnPass
    {
    public:
        explicit CColumnPass(const CMXTableItemDelegate *delegate);
        ~CColumnPass();
        Q_DISABLE_COPY_MOVE(CColumnPass)

    private:
        const CMXTableItemDelegate *m_delegate;
        QHash<QString, QSize> *m_outer = nullptr;
        QHash<QString, QSize> m_sizes;
    };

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

private:
    QSize measure(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // The sizes of the pass under way, if any.
    mutable QHash<QString, QSize> *m_passSizes = nullptr;
};
