#pragma once

// The formatting toolbar that the user view and the card edit dialog share
// shows the format at the cursor of each of the three card editors. Both
// tests run these rows through their own window.

#include <QList>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

namespace formattoolbar {

// A centred bold word, then a plain and an italic one in a left-aligned
// paragraph.
inline const QString kFormattedText =
    "<p align=\"center\"><b>fett</b></p><p>schlicht <i>kursiv</i></p>";

// Puts the editor's cursor inside the word, without a selection.
inline void moveCursorInto(QTextEdit *editor, const QString &word)
{
    QTextCursor cursor = editor->document()->find(word);
    QVERIFY2(!cursor.isNull(), qPrintable(word));
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::Left);
    editor->setTextCursor(cursor);
}

// The cursor's moves, in each editor, and what the toolbar shows after.
inline void addCursorMoves()
{
    QTest::addColumn<int>("editor"); // 0 question, 1 answer, 2 mnemonic
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("centred");

    const char *names[] = {"question", "answer", "mnemonic"};
    for (int editor = 0; editor < 3; ++editor) {
        QTest::addRow("%s: into the bold word", names[editor])
            << editor << "schlicht" << "fett" << true << false << true;
        QTest::addRow("%s: into the italic word", names[editor])
            << editor << "fett" << "kursiv" << false << true << false;
        QTest::addRow("%s: into the plain word", names[editor])
            << editor << "kursiv" << "schlicht" << false << false << false;
    }
}

// Runs the current row on the window's form, whose three editors hold
// kFormattedText.
template <typename Form>
void expectToolbarFollowsTheCursor(const Form &ui)
{
    QFETCH(int, editor);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, centred);

    QTextEdit *edit = QList<QTextEdit *>{ui.textEditLeft, ui.textEditRight,
                                         ui.textEditVocableDescription}[editor];
    moveCursorInto(edit, from);

    moveCursorInto(edit, to);

    QCOMPARE(ui.FontBold_Button->isChecked(), bold);
    QCOMPARE(ui.FontItalic_Button->isChecked(), italic);
    QCOMPARE(ui.TextCenter_Button->isChecked(), centred);
    QCOMPARE(ui.TextLeft_Button->isChecked(), !centred);
    // Showing the format changes no text.
    QCOMPARE(edit->toPlainText(), QStringLiteral("fett\nschlicht kursiv"));
}

} // namespace formattoolbar
