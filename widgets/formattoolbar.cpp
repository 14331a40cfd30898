/*
 * Links optional formatting widgets to one QTextEdit in both directions. The show methods set the
 * widgets to the format at the cursor, and the apply methods merge the widgets' format into the
 * selection or the word under the cursor. Every widget is checked for null before use, buttons
 * through setChecked and isChecked. The listStyles table maps entries 1 to 6 of the list-style box
 * to Qt styles for both applyListStyle and listStyleIndex, so its order must match the names given
 * to fill.
 */
#include "formattoolbar.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include <cmath>

namespace {

// Entry i stands for list-style box index i + 1, and index 0 is the plain paragraph.
constexpr QTextListFormat::Style listStyles[] = {
    QTextListFormat::ListDisc,       QTextListFormat::ListCircle,
    QTextListFormat::ListSquare,     QTextListFormat::ListDecimal,
    QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha,
};

// A missing button is skipped.
void setChecked(QToolButton *button, bool checked)
{
    if (button)
        button->setChecked(checked);
}

// A missing button reads as unchecked, so applyBold without a bold button sets normal weight.
bool isChecked(const QToolButton *button)
{
    return button && button->isChecked();
}

} // namespace

CMXFormatToolbar::CMXFormatToolbar(const CMXFormatToolbarWidgets &widgets) : m_widgets(widgets) {}

void CMXFormatToolbar::fill(const QStringList &listStyleNames)
{
    if (m_widgets.size) {
        // Editable, so a typed size such as "10.5" can reach applySize.
        m_widgets.size->setEditable(true);
        m_widgets.size->clear();
        for (int size : QFontDatabase::standardSizes())
            m_widgets.size->addItem(QString::number(size));
    }
    if (m_widgets.listStyle) {
        m_widgets.listStyle->clear();
        m_widgets.listStyle->addItems(listStyleNames);
    }
}

void CMXFormatToolbar::setEnabled(bool enabled)
{
    const CMXFormatToolbarWidgets &w = m_widgets;
    // Only the tool bar's widgets are affected; editors keep their state.
    const QList<QWidget *> controls{w.family,    w.size,  w.bold,      w.italic,
                                    w.underline, w.color, w.listStyle, w.alignLeft,
                                    w.alignCenter, w.alignRight};
    for (QWidget *control : controls)
        if (control)
            control->setEnabled(enabled);
}

void CMXFormatToolbar::showFont(const QFont &font)
{
    if (m_widgets.family) {
        // When no entry matches exactly, the box keeps its current entry.
        const int index = m_widgets.family->findText(font.family(),
                                                     Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            m_widgets.family->setCurrentIndex(index);
    }
    // Rounds half away from zero, so 10.5 shows as 11. A size that is not positive leaves the box
    // unchanged.
    const long rounded = std::lround(font.pointSizeF());
    if (m_widgets.size && rounded > 0)
        m_widgets.size->setEditText(QString::number(rounded));
    // Any weight above Normal, Medium included, shows as bold.
    setChecked(m_widgets.bold, font.weight() > QFont::Normal);
    setChecked(m_widgets.italic, font.italic());
    setChecked(m_widgets.underline, font.underline());
}

void CMXFormatToolbar::showColor(const QColor &color)
{
    if (!m_widgets.color)
        return;
    m_widgets.color->setIcon(colorSwatch(color));
    m_widgets.color->setChecked(false);
}

void CMXFormatToolbar::showAlignment(Qt::Alignment alignment)
{
    // Alignments that set none of these bits, such as justified, leave all three buttons as they
    // are.
    if (alignment & Qt::AlignLeft) {
        setChecked(m_widgets.alignLeft, true);
        setChecked(m_widgets.alignCenter, false);
        setChecked(m_widgets.alignRight, false);
    } else if (alignment & Qt::AlignHCenter) {
        setChecked(m_widgets.alignLeft, false);
        setChecked(m_widgets.alignCenter, true);
        setChecked(m_widgets.alignRight, false);
    } else if (alignment & Qt::AlignRight) {
        setChecked(m_widgets.alignLeft, false);
        setChecked(m_widgets.alignCenter, false);
        setChecked(m_widgets.alignRight, true);
    }
}

void CMXFormatToolbar::showListStyle(const QTextCursor &cursor)
{
    if (m_widgets.listStyle)
        m_widgets.listStyle->setCurrentIndex(listStyleIndex(cursor));
}

void CMXFormatToolbar::showStandardFont(const QString &family, int pointSize,
                                        std::initializer_list<QTextEdit *> editors)
{
    if (m_widgets.family)
        m_widgets.family->setEditText(family);
    if (m_widgets.size)
        m_widgets.size->setEditText(QString::number(pointSize));
    // An editor with a selection is skipped so that its selected text is not reformatted.
    for (QTextEdit *editor : editors) {
        // The tool bar only shows: on a selection the editor would format the
        // selected text, a text change that can lead straight back here.
        if (!editor || editor->textCursor().hasSelection())
            continue;
        editor->setFontFamily(family);
        editor->setFontPointSize(pointSize);
    }
}

void CMXFormatToolbar::mergeFormatOnWordOrSelection(QTextEdit *editor,
                                                    const QTextCharFormat &format)
{
    if (!editor)
        return;
    QTextCursor cursor = editor->textCursor();
    // When the cursor is not on a word, this selection can stay empty and no existing text
    // changes.
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // Also sets the format for text typed next at the cursor.
    editor->mergeCurrentCharFormat(format);
}

void CMXFormatToolbar::applyBold(QTextEdit *editor) const
{
    QTextCharFormat format;
    // Reads the button as it stands after the user toggled it.
    format.setFontWeight(isChecked(m_widgets.bold) ? QFont::Bold : QFont::Normal);
    mergeFormatOnWordOrSelection(editor, format);
}

void CMXFormatToolbar::applyItalic(QTextEdit *editor) const
{
    QTextCharFormat format;
    format.setFontItalic(isChecked(m_widgets.italic));
    mergeFormatOnWordOrSelection(editor, format);
}

void CMXFormatToolbar::applyUnderline(QTextEdit *editor) const
{
    QTextCharFormat format;
    format.setFontUnderline(isChecked(m_widgets.underline));
    mergeFormatOnWordOrSelection(editor, format);
}

void CMXFormatToolbar::applyFamily(QTextEdit *editor, const QString &family)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    mergeFormatOnWordOrSelection(editor, format);
}

qreal CMXFormatToolbar::pointSizeOf(const QString &text)
{
    bool ok = false;
    // QString::toFloat reads the C locale, so "10,5" or "" gives 0.
    const float size = text.toFloat(&ok);
    return ok ? size : 0;
}

void CMXFormatToolbar::applySize(QTextEdit *editor, const QString &text)
{
    QTextCharFormat format;
    format.setFontPointSize(pointSizeOf(text));
    mergeFormatOnWordOrSelection(editor, format);
}

void CMXFormatToolbar::applyColor(QTextEdit *editor, const QColor &color)
{
    // An invalid colour changes neither the editor nor the swatch.
    if (!editor || !color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormatOnWordOrSelection(editor, format);
    showColor(color);
}

void CMXFormatToolbar::applyAlignment(QTextEdit *editor, Qt::Alignment alignment)
{
    if (editor)
        editor->setAlignment(alignment);
    // Each button follows its own bit, so an alignment without any of the three bits leaves all of
    // them unchecked.
    setChecked(m_widgets.alignLeft, alignment & Qt::AlignLeft);
    setChecked(m_widgets.alignCenter, alignment & Qt::AlignHCenter);
    setChecked(m_widgets.alignRight, alignment & Qt::AlignRight);
}

void CMXFormatToolbar::applyListStyle(QTextEdit *editor, int index)
{
    if (!editor)
        return;
    QTextCursor cursor = editor->textCursor();
    // Index 3 gives listStyles[2], the square style; 0, 7 and negative indexes give disc.
    const QTextListFormat::Style style =
        index >= 1 && index <= 6 ? listStyles[index - 1] : QTextListFormat::ListDisc;

    // The edit block makes the block-format change and the list creation a single undo step.
    cursor.beginEditBlock();
    QTextBlockFormat blockFormat = cursor.blockFormat();
    QTextListFormat listFormat;
    // An existing list keeps its indent and other properties and only changes style. A new list
    // takes the paragraph's indent plus one and resets the paragraph's indent to 0, so an indent
    // of 1 becomes a list indent of 2.
    if (cursor.currentList()) {
        listFormat = cursor.currentList()->format();
    } else {
        listFormat.setIndent(blockFormat.indent() + 1);
        blockFormat.setIndent(0);
        cursor.setBlockFormat(blockFormat);
    }
    listFormat.setStyle(style);
    cursor.createList(listFormat);
    cursor.endEditBlock();
}

int CMXFormatToolbar::listStyleIndex(const QTextCursor &cursor)
{
    const QTextList *list = cursor.currentList();
    if (!list)
        return 0;
    const QTextListFormat::Style style = list->format().style();
    // Styles outside the six table entries give 0, like text outside a list.
    for (int i = 0; i < 6; ++i)
        if (listStyles[i] == style)
            return i + 1;
    return 0;
}

QIcon CMXFormatToolbar::colorSwatch(const QColor &color)
{
    QPixmap swatch(16, 16);
    swatch.fill(color);
    return QIcon(swatch);
}
