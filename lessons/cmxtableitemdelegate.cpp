#include "cmxtableitemdelegate.h"

#include "cardhtml.h"

#include <QLabel>
#include <QLineEdit>

CMXTableItemDelegate::CMXTableItemDelegate(QObject *parent) : QItemDelegate(parent) {}

QSize CMXTableItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    size.setHeight(20);
    return size;
}

QWidget *CMXTableItemDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    Q_UNUSED(option);
    if (index.column() == 2)
        return new QLabel(parent);
    return new QLineEdit(parent);
}

void CMXTableItemDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (auto *label = qobject_cast<QLabel *>(editor)) {
        label->setText(text);
        label->setFocusPolicy(Qt::NoFocus);
        return;
    }
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    line->setText(text);
    disconnect(line, &QLineEdit::textChanged, this, &CMXTableItemDelegate::cellTextChanged);
    connect(line, &QLineEdit::textChanged, this, &CMXTableItemDelegate::cellTextChanged);
}

void CMXTableItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                        const QModelIndex &index) const
{
    if (qobject_cast<QLabel *>(editor)) {
        // Changes no text, but marks the card as edited.
        model->setData(index, QStringLiteral("_"), Qt::EditRole);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        model->setData(index, cardHtmlFromPlainText(line->text()), Qt::EditRole);
    } else {
        return;
    }
    emit const_cast<CMXTableItemDelegate *>(this)->cellStored(index);
}

void CMXTableItemDelegate::updateEditorGeometry(QWidget *editor,
                                                const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    Q_UNUSED(index);
    editor->setGeometry(option.rect);
}
