/*
 * Cell editing and measuring for the card table. Column 2 gets a read-only label, and other
 * columns get a line edit whose text is stored as card HTML and announced by cellStored. Sizes
 * come from the plain delegate with a fixed height of 20. While a CColumnPass object lives, cells
 * showing only a string reuse the size of an earlier cell with the same text. A pass installs its
 * own hash in the delegate's mutable pointer and puts back the outer one when it ends, so passes
 * may nest.
 */
#include "cmxtableitemdelegate.h"

#include "app/cmxdataholder.h"
#include "cardtext/cardhtml.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// A cell that shows a text and nothing else that the size depends on.
bool showsOnlyText(const QModelIndex &index, const QVariant &display)
{
    // A size hint, icon, check box or font could make two cells with the same text measure
    // differently, so such cells are never shared.
    return display.userType() == QMetaType::QString && !index.data(Qt::SizeHintRole).isValid()
           && !index.data(Qt::DecorationRole).isValid()
           && !index.data(Qt::CheckStateRole).isValid() && !index.data(Qt::FontRole).isValid();
}

} // namespace

CMXTableItemDelegate::CMXTableItemDelegate(QObject *parent) : QItemDelegate(parent) {}

CMXTableItemDelegate::CColumnPass::CColumnPass(const CMXTableItemDelegate *delegate)
    : m_delegate(delegate)
{
    if (!m_delegate)
        return;
    m_outer = m_delegate->m_passSizes;
    m_delegate->m_passSizes = &m_sizes;
}

CMXTableItemDelegate::CColumnPass::~CColumnPass()
{
    if (m_delegate)
        m_delegate->m_passSizes = m_outer;
}

QSize CMXTableItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    if (!m_passSizes)
        return measure(option, index);
    const QVariant display = index.data(Qt::DisplayRole);
    if (!showsOnlyText(index, display))
        return measure(option, index);
    const QString text = display.toString();
    if (const auto known = m_passSizes->constFind(text); known != m_passSizes->cend())
        return *known;
    const QSize size = measure(option, index);
    m_passSizes->insert(text, size);
    return size;
}

QSize CMXTableItemDelegate::measure(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QSize size = QItemDelegate::sizeHint(option, index);
    // The height is fixed at 20 whatever the content, matching the table's 20-pixel rows.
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
    // Disconnecting first keeps an editor that is filled again from being connected twice, so each
    // text change is reported once.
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
        model->setData(index, cardHtmlFromPlainText(line->text(), standardCardFont()),
                       Qt::EditRole);
    } else {
        return;
    }
    // setModelData is const, so the cast is needed to emit the signal from it.
    emit const_cast<CMXTableItemDelegate *>(this)->cellStored(index);
}

void CMXTableItemDelegate::updateEditorGeometry(QWidget *editor,
                                                const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    Q_UNUSED(index);
    editor->setGeometry(option.rect);
}
