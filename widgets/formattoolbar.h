#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QTextCharFormat>

#include <initializer_list>

class QComboBox;
class QFontComboBox;
class QTextCursor;
class QTextEdit;
class QToolButton;

// The rich-text formatting tool bar shared by the card editors of the user
// view and the card edit dialog of the quiz: it formats the text of one
// editor and shows the format at that editor's cursor. The widgets belong to
// the caller's form; any of them may be null.
struct CMXFormatToolbarWidgets
{
    QFontComboBox *family = nullptr;
    QComboBox *size = nullptr;
    QToolButton *bold = nullptr;
    QToolButton *italic = nullptr;
    QToolButton *underline = nullptr;
    QToolButton *color = nullptr;
    QComboBox *listStyle = nullptr;
    QToolButton *alignLeft = nullptr;
    QToolButton *alignCenter = nullptr;
    QToolButton *alignRight = nullptr;
};

class CMXFormatToolbar
{
public:
    explicit CMXFormatToolbar(const CMXFormatToolbarWidgets &widgets = {});

    const CMXFormatToolbarWidgets &widgets() const { return m_widgets; }

    // Makes the size box editable and fills it with the standard point sizes
    // (6 to 72), and the list-style box with the given entries (index 0 is
    // the plain paragraph, 1 to 6 the list styles).
    void fill(const QStringList &listStyleNames);
    void setEnabled(bool enabled);

    // Display of a format: the family entry matching exactly, the rounded
    // point size when above 0, and the three style buttons.
    void showFont(const QFont &font);
    // A 16 x 16 swatch of the colour as the colour button's icon.
    void showColor(const QColor &color);
    // Checks the button of a left, centred or right alignment (tested in this
    // order) and unchecks the other two; other alignments change nothing.
    void showAlignment(Qt::Alignment alignment);
    // The list-style entry of the list at the cursor, 0 outside a list.
    void showListStyle(const QTextCursor &cursor);
    // Shows the standard card font and makes it the font of the next typing
    // in each editor. It never changes an editor's text: an editor with a
    // selection keeps the format of what is selected.
    void showStandardFont(const QString &family, int pointSize,
                          std::initializer_list<QTextEdit *> editors);

    // Formatting of the editor's selection, or of the word under its cursor
    // when nothing is selected. A null editor changes nothing.
    static void mergeFormatOnWordOrSelection(QTextEdit *editor, const QTextCharFormat &format);
    // Bold, italic and underline as their buttons are checked now.
    void applyBold(QTextEdit *editor) const;
    void applyItalic(QTextEdit *editor) const;
    void applyUnderline(QTextEdit *editor) const;
    static void applyFamily(QTextEdit *editor, const QString &family);
    static void applySize(QTextEdit *editor, const QString &text);
    void applyColor(QTextEdit *editor, const QColor &color);
    // The paragraph alignment; only the button of that alignment stays checked.
    void applyAlignment(QTextEdit *editor, Qt::Alignment alignment);
    // Makes the cursor's paragraph a list item of the style with that index
    // (1 disc, 2 circle, 3 square, 4 decimal, 5 lower alpha, 6 upper alpha,
    // any other index disc), in one undo step. The plain style (index 0)
    // differs between the two editors and is left to the caller.
    static void applyListStyle(QTextEdit *editor, int index);

    static QIcon colorSwatch(const QColor &color);

private:
    friend class TestFormatToolbar;

    // The point size a text denotes; 0 when it is no number.
    static qreal pointSizeOf(const QString &text);
    // 1 to 6 for the list at the cursor, 0 outside a list or for another style.
    static int listStyleIndex(const QTextCursor &cursor);

    CMXFormatToolbarWidgets m_widgets;
};
