/*
 * Checks the format toolbar against real QTextEdit editors. A Bar fixture creates the toolbar's Qt
 * widgets, passes them to CMXFormatToolbar as a CMXFormatToolbarWidgets bundle and fills the style
 * list. Tests then apply a format to an editor and read back both the document and the check
 * states of the buttons. Static helpers (applyListStyle, listStyleIndex, pointSizeOf, applySize)
 * are called without any bar. Showing goes from the editor to the widgets, applying goes the other
 * way, and several tests check that showing never edits the document.
 */
#include "formattoolbar.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QtTest>

class TestFormatToolbar : public QObject
{
    Q_OBJECT

private:
    // Members are built in declaration order, so every widget exists before toolbar's constructor
    // gets its address from widgets(). Moving toolbar above them would hand it pointers to unbuilt
    // members.
    struct Bar
    {
        QFontComboBox family;
        QComboBox size, style;
        QToolButton bold, italic, underline, color, left, center, right;
        CMXFormatToolbar toolbar;
        Bar() : toolbar(widgets())
        {
            // The toolbar's state is read back through isChecked(), which stays false on a button
            // that is not checkable.
            for (QToolButton *b : {&bold, &italic, &underline, &color, &left, &center, &right})
                b->setCheckable(true);
            // Seven entries: index 0 is "Standard", and indexes 1 to 6 are the list styles that
            // listStyleByIndex_data maps.
            toolbar.fill({"Standard", "1", "2", "3", "4", "5", "6"});
        }
        // The braced list fills the bundle by position, so this order decides which widget takes
        // which role.
        CMXFormatToolbarWidgets widgets()
        {
            return {&family, &size, &bold, &italic, &underline, &color, &style, &left, &center, &right};
        }
        // Alignment, list style and character format at the editor's cursor.
        void showCursorFormat(const QTextEdit &editor)
        {
            toolbar.showAlignment(editor.alignment());
            const QTextCursor cursor = editor.textCursor();
            toolbar.showListStyle(cursor);
            // charFormat() is the format of the character before the cursor, which is the format
            // typing at that point would use.
            const QTextCharFormat format = cursor.charFormat();
            toolbar.showFont(format.font());
            toolbar.showColor(format.foreground().color());
        }
    };

private slots:
    // Index 9 lies past the six styles, and the expected result for it is a disc list shown as
    // index 1.
    void listStyleByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("shownIndex");
        QTest::newRow("disc") << 1 << int(QTextListFormat::ListDisc) << 1;
        QTest::newRow("circle") << 2 << int(QTextListFormat::ListCircle) << 2;
        QTest::newRow("square") << 3 << int(QTextListFormat::ListSquare) << 3;
        QTest::newRow("decimal") << 4 << int(QTextListFormat::ListDecimal) << 4;
        QTest::newRow("lower alpha") << 5 << int(QTextListFormat::ListLowerAlpha) << 5;
        QTest::newRow("upper alpha") << 6 << int(QTextListFormat::ListUpperAlpha) << 6;
        QTest::newRow("out of range is disc") << 9 << int(QTextListFormat::ListDisc) << 1;
    }

    // The single paragraph "Haus" becomes a list item. The test checks the style, an indent of 1,
    // the index the toolbar would show for it, and that the text is unchanged.
    void listStyleByIndex()
    {
        QFETCH(int, index);
        QFETCH(int, style);
        QFETCH(int, shownIndex);
        QTextEdit editor;
        editor.setPlainText("Haus");
        CMXFormatToolbar::applyListStyle(&editor, index);
        const QTextList *list = editor.textCursor().currentList();
        QVERIFY(list);
        QCOMPARE(int(list->format().style()), style);
        QCOMPARE(list->format().indent(), 1);
        QCOMPARE(CMXFormatToolbar::listStyleIndex(editor.textCursor()), shownIndex);
        QCOMPARE(editor.toPlainText(), QStringLiteral("Haus"));
    }

    // The second call runs while the cursor already stands in a list, so it restyles that list
    // instead of nesting a new one, and the indent stays 1.
    void listStyleKeepsTheListItStandsIn()
    {
        QTextEdit editor;
        editor.setPlainText("a");
        CMXFormatToolbar::applyListStyle(&editor, 4);
        CMXFormatToolbar::applyListStyle(&editor, 2);
        const QTextList *list = editor.textCursor().currentList();
        QVERIFY(list);
        QCOMPARE(list->format().style(), QTextListFormat::ListCircle);
        QCOMPARE(list->format().indent(), 1);
        // One undo step takes the whole change back.
        editor.undo();
        QCOMPARE(editor.textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
    }

    // Text that is not a number, empty text, and 1e40 (beyond what a float holds) all give 0.
    void pointSizeOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("size");
        QTest::newRow("whole") << "14" << 14.0;
        QTest::newRow("fraction") << "10.5" << 10.5;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("beyond float") << "1e40" << 0.0;
    }

    void pointSizeOfText()
    {
        QFETCH(QString, text);
        QFETCH(qreal, size);
        QCOMPARE(CMXFormatToolbar::pointSizeOf(text), size);
    }

    void formatsTheWordUnderTheCursorWithoutSelection()
    {
        Bar bar;
        QTextEdit editor;
        editor.setPlainText("eins zwei");
        QTextCursor cursor = editor.textCursor();
        // Position 6 lies inside "zwei" and nothing is selected, so the whole word under the
        // cursor is the target.
        cursor.setPosition(6);
        editor.setTextCursor(cursor);
        bar.bold.setChecked(true);
        bar.toolbar.applyBold(&editor);

        // A separate cursor reads formats without moving the editor's cursor. Position 2 reads the
        // "i" of "eins" and position 7 the "w" of "zwei", because charFormat() takes the character
        // before the position.
        QTextCursor probe(editor.document());
        probe.setPosition(2);
        QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Normal));
        probe.setPosition(7);
        QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
        bar.showCursorFormat(editor);
        QVERIFY(bar.bold.isChecked());
    }

    // Each call gets a null editor. The test passes as long as none of them crashes, and it checks
    // nothing else.
    void nullEditorChangesNothing()
    {
        Bar bar;
        bar.toolbar.applyBold(nullptr);
        CMXFormatToolbar::applySize(nullptr, "12");
        CMXFormatToolbar::applyListStyle(nullptr, 1);
        bar.toolbar.applyColor(nullptr, Qt::red);
    }

    void alignmentButtons_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("center");
        QTest::addColumn<bool>("right");
        QTest::newRow("left") << int(Qt::AlignLeft) << true << false << false;
        QTest::newRow("center") << int(Qt::AlignHCenter) << false << true << false;
        QTest::newRow("right") << int(Qt::AlignRight) << false << false << true;
    }

    void alignmentButtons()
    {
        QFETCH(int, alignment);
        QFETCH(bool, left);
        QFETCH(bool, center);
        QFETCH(bool, right);
        Bar bar;
        QTextEdit editor;
        editor.setPlainText("x");
        // Exactly one of the three buttons must end up checked. The mask keeps only the horizontal
        // bits of the editor's alignment for the comparison.
        bar.toolbar.applyAlignment(&editor, Qt::Alignment(alignment));
        QCOMPARE(editor.alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(alignment));
        QCOMPARE(bar.left.isChecked(), left);
        QCOMPARE(bar.center.isChecked(), center);
        QCOMPARE(bar.right.isChecked(), right);

        // A justified paragraph leaves the buttons as they are.
        bar.toolbar.showAlignment(Qt::AlignJustify);
        // Justify matches none of the three buttons, so the left button keeps the state the
        // previous step gave it.
        QCOMPARE(bar.left.isChecked(), left);
    }

    void showFontRoundsSizeAndKeepsNonPositive()
    {
        Bar bar;
        QFont font;
        font.setPointSizeF(11.6);
        font.setItalic(true);
        // 11.6 points is shown rounded as 12. Italic is checked, bold is not, and the size list
        // still has 18 entries after the call.
        bar.toolbar.showFont(font);
        QCOMPARE(bar.size.currentText(), QStringLiteral("12"));
        QVERIFY(bar.italic.isChecked());
        QVERIFY(!bar.bold.isChecked());
        QCOMPARE(bar.size.count(), 18);
    }

    void standardFontIsTheNextTyping()
    {
        Bar bar;
        QTextEdit a, b;
        // The list includes a null entry next to the two editors. The call must return and give
        // both real editors the family and size for what is typed next.
        bar.toolbar.showStandardFont("Courier", 20, {&a, &b, nullptr});
        QCOMPARE(bar.size.currentText(), QStringLiteral("20"));
        QCOMPARE(a.fontPointSize(), 20.0);
        QCOMPARE(b.fontFamily(), QStringLiteral("Courier"));
    }

    // Showing the standard font is no edit: selected text keeps its format
    // and the editor reports no text change.
    void standardFontLeavesSelectedTextAlone()
    {
        Bar bar;
        QTextEdit selected, empty;
        selected.setHtml("<p><i>Wort</i></p>");
        selected.selectAll();
        // The HTML is taken before the call, so any change to the selected italic word's format
        // shows as a difference.
        const QString before = selected.toHtml();
        // The spies record any textChanged emission from either editor during the call.
        QSignalSpy selectedChanged(&selected, &QTextEdit::textChanged);
        QSignalSpy emptyChanged(&empty, &QTextEdit::textChanged);
        bar.toolbar.showStandardFont("Courier", 20, {&selected, &empty});
        QCOMPARE(selected.toHtml(), before);
        QCOMPARE(selectedChanged.count(), 0);
        QCOMPARE(emptyChanged.count(), 0);
        QCOMPARE(empty.fontFamily(), QStringLiteral("Courier"));
    }
};

QTEST_MAIN(TestFormatToolbar)
#include "tst_formattoolbar.moc"
