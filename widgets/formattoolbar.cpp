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

constexpr QTextListFormat::Style listStyles[] = {
    QTextListFormat::ListDisc,       QTextListFormat::ListCircle,
    QTextListFormat::ListSquare,     QTextListFormat::ListDecimal,
    QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha,
};

void setChecked(QToolButton *button, bool checked)
{
    if (button)
        button->setChecked(checked);
}

bool isChecked(const QToolButton *button)
{
    return button && button->isChecked();
}

} // namespace

CMXFormatToolbar::CMXFormatToolbar(const CMXFormatToolbarWidgets &widgets) : w(widgets) {}

void CMXFormatToolbar::fill(const QStringList &listStyleNames)
{
    if (w.size) {
        w.size->setEditable(true);
        w.size->clear();
        for (int size : QFontDatabase::standardSizes())
            w.size->addItem(QString::number(size));
    }
    if (w.listStyle) {
        w.listStyle->clear();
        w.listStyle->addItems(listStyleNames);
    }
}

void CMXFormatToolbar::setEnabled(bool enabled)
{
    const QList<QWidget *> controls{w.family, w.size,      w.bold,      w.italic,
                                    w.underline, w.color,   w.listStyle, w.alignLeft,
                                    w.alignCenter, w.alignRight};
    for (QWidget *control : controls)
        if (control)
            control->setEnabled(enabled);
}

void CMXFormatToolbar::showFont(const QFont &font)
{
    if (w.family) {
        const int index = w.family->findText(font.family(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            w.family->setCurrentIndex(index);
    }
    const long rounded = std::lround(font.pointSizeF());
    if (w.size && rounded > 0)
        w.size->setEditText(QString::number(rounded));
    setChecked(w.bold, font.weight() > QFont::Normal);
    setChecked(w.italic, font.italic());
    setChecked(w.underline, font.underline());
}

void CMXFormatToolbar::showColor(const QColor &color)
{
    if (!w.color)
        return;
    w.color->setIcon(colorSwatch(color));
    w.color->setChecked(false);
}

void CMXFormatToolbar::showAlignment(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft) {
        setChecked(w.alignLeft, true);
        setChecked(w.alignCenter, false);
        setChecked(w.alignRight, false);
    } else if (alignment & Qt::AlignHCenter) {
        setChecked(w.alignLeft, false);
        setChecked(w.alignCenter, true);
        setChecked(w.alignRight, false);
    } else if (alignment & Qt::AlignRight) {
        setChecked(w.alignLeft, false);
        setChecked(w.alignCenter, false);
        setChecked(w.alignRight, true);
    }
}

void CMXFormatToolbar::showListStyle(const QTextCursor &cursor)
{
    if (w.listStyle)
        w.listStyle->setCurrentIndex(listStyleIndex(cursor));
}

void CMXFormatToolbar::showStandardFont(const QString &family, int pointSize,
                                        std::initializer_list<QTextEdit *> editors)
{
    if (w.family)
        w.family->setEditText(family);
    if (w.size)
        w.size->setEditText(QString::number(pointSize));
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
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    editor->mergeCurrentCharFormat(format);
}

void CMXFormatToolbar::applyBold(QTextEdit *editor) const
{
    QTextCharFormat format;
    format.setFontWeight(isChecked(w.bold) ? QFont::Bold : QFont::Normal);
    mergeFormatOnWordOrSelection(editor, format);
}

void CMXFormatToolbar::applyItalic(QTextEdit *editor) const
{
    QTextCharFormat format;
    format.setFontItalic(isChecked(w.italic));
    mergeFormatOnWordOrSelection(editor, format);
}

void CMXFormatToolbar::applyUnderline(QTextEdit *editor) const
{
    QTextCharFormat format;
    format.setFontUnderline(isChecked(w.underline));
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
    setChecked(w.alignLeft, alignment & Qt::AlignLeft);
    setChecked(w.alignCenter, alignment & Qt::AlignHCenter);
    setChecked(w.alignRight, alignment & Qt::AlignRight);
}

void CMXFormatToolbar::applyListStyle(QTextEdit *editor, int index)
{
    if (!editor)
        return;
    QTextCursor cursor = editor->textCursor();
    const QTextListFormat::Style style =
        index >= 1 && index <= 6 ? listStyles[index - 1] : QTextListFormat::ListDisc;

    cursor.beginEditBlock();
    QTextBlockFormat blockFormat = cursor.blockFormat();
    QTextListFormat listFormat;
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
