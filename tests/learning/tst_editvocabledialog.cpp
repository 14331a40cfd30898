// The card edit dialog of the quiz: loading, formatting, saving, cancelling.

#include "app/cmxdataholder.h"
#include "cmxeditvocabledialog.h"
#include "formattoolbarcases.h"
#include "records/cmxvocable.h"
#include "storage/cmxappsettings.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

namespace {

// Renders the HTML through QTextDocument, so tests compare stored rich text by its visible
// characters only.
QString plainOf(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Creates settings on first use and keeps them in the global holder for the rest of the test run.
CMXAppSettings &settings()
{
    CMXDataHolder *holder = CMXDataHolder::instance();
    if (!holder->appSettings)
        holder->appSettings = new CMXAppSettings;
    return *holder->appSettings;
}

// The dialog with its colour chooser in reach.
class ColourChooserDialog : public CMXEditVocableDialog
{
public:
    using CMXEditVocableDialog::chooseColor;
};

} // namespace

// Each slot builds its own card and dialog, points the dialog at the card and loads it before
// acting on the editors or toolbar.
class TestEditVocableDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void loadsTheCard();
    void save_data();
    void save();
    void multipleChoiceAnswerSavedWhole_data();
    void multipleChoiceAnswerSavedWhole();
    void cancelLeavesTheCard();
    void boldShortcutTogglesTheWord();
    void italicAndUnderlineShortcuts();
    void italicSelectionIsStored();
    void decimalList();
    void standardStyleLeavesTheList();
    void sizeThatIsNoNumber();
    void colour_data();
    void colour();
    void alignment();
    void activeEditor();
    void toolbarFollowsTheCursor_data();
    void toolbarFollowsTheCursor();
    void standardFontSizeZero();
};

// Runs before every test, so the size 0 set by standardFontSizeZero cannot carry over into later
// tests.
void TestEditVocableDialog::init()
{
    settings().StandardFontSize = 12;
    settings().setFontFamily("DejaVu Sans");
}

void TestEditVocableDialog::loadsTheCard()
{
    CMXVocable card;
    card.setQuestion("<b>Hund</b>");
    card.setAnswer("dog");
    card.setMnemonic("bellt");
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();

    // The question is loaded as rich text: the bold tags become formatting, leaving the plain text
    // Hund.
    QCOMPARE(dialog.ui.textEditLeft->toPlainText(), QString("Hund"));
    QCOMPARE(dialog.ui.textEditRight->toPlainText(), QString("dog"));
    QCOMPARE(dialog.ui.textEditVocableDescription->toPlainText(), QString("bellt"));
    QCOMPARE(dialog.ui.textEditLeft->textCursor().position(), 0);
    QCOMPARE(dialog.ui.Style_comboBox->currentIndex(), 0);
    // Seven style entries; index 4 is the decimal list used in decimalList, index 0 the standard
    // style.
    QCOMPARE(dialog.ui.Style_comboBox->count(), 7);
    QCOMPARE(dialog.ui.FontSize_comboBox->currentText(), QString("12"));
    QCOMPARE(dialog.ui.Font_ComboBox->currentText(), QString("DejaVu Sans"));
    // The answer editor takes its point size from the standard size 12 set in init.
    QCOMPARE(dialog.ui.textEditRight->fontPointSize(), 12.0);
    QVERIFY(dialog.ui.buttonSaveMisc->isEnabled());
}

void TestEditVocableDialog::save_data()
{
    // The same steps are run for an ordinary and for a multiple-choice card.
    QTest::addColumn<bool>("multipleChoice");

    QTest::newRow("ordinary card") << false;
    QTest::newRow("multiple-choice card") << true;
}

void TestEditVocableDialog::save()
{
    QFETCH(bool, multipleChoice);

    CMXVocable card;
    // The card starts inactive to show that saving makes it active.
    card.active = false;
    card.multipleChoice = multipleChoice;
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();
    dialog.ui.textEditLeft->setPlainText("Hauptstadt?");
    // The answer is typed with the (*...*) and (#...#) markers as plain text; how it is stored
    // depends on the row.
    dialog.ui.textEditRight->setPlainText("(*Berlin*)\n(#Bonn#)");
    dialog.ui.textEditVocableDescription->setPlainText("an der Spree");

    dialog.ui.buttonSaveMisc->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(card.active);
    QCOMPARE(plainOf(card.question()), QString("Hauptstadt?"));
    QCOMPARE(plainOf(card.mnemonic()), QString("an der Spree"));
    // In both rows the question is stored as rich text.
    QVERIFY(Qt::mightBeRichText(card.question()));
    if (multipleChoice) {
        // Plain text, so the quiz reads the markers as typed.
        QCOMPARE(card.answer(), QString("(*Berlin*)\n(#Bonn#)"));
    } else {
        // An ordinary answer is stored as rich text whose visible text keeps the typed lines.
        QVERIFY(Qt::mightBeRichText(card.answer()));
        QCOMPARE(plainOf(card.answer()), QString("(*Berlin*)\n(#Bonn#)"));
    }
}

void TestEditVocableDialog::multipleChoiceAnswerSavedWhole_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("saved");

    // Tags and entities that are part of a plain-text answer must come back exactly, not be parsed
    // as HTML.
    const QString typed = "(*<b>fett</b>*) (#x &lt; y#)\n(#a & b#)";
    QTest::newRow("tags and entities as typed") << typed << typed;
    const QString markup = "(*x<y*) (#x>y#)";
    QTest::newRow("markup characters") << markup << markup;
    // An answer already held as HTML is saved as its plain text, one line per paragraph, with the
    // entities decoded.
    QTest::newRow("stored as rich text")
        << "<html><body><p>(*Tom &amp; Jerry*)</p><p>(#x&lt;y#)</p></body></html>"
        << "(*Tom & Jerry*)\n(#x<y#)";
}

// Loaded and saved unchanged, a multiple-choice answer keeps its text.
void TestEditVocableDialog::multipleChoiceAnswerSavedWhole()
{
    QFETCH(QString, answer);
    CMXVocable card;
    card.multipleChoice = true;
    card.setAnswer(answer);
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();
    dialog.ui.buttonSaveMisc->click();
    QTEST(card.answer(), "saved");
}

void TestEditVocableDialog::cancelLeavesTheCard()
{
    CMXVocable card;
    card.active = false;
    card.setQuestion("Frage");
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();
    // The edit is made and then cancelled; neither the question nor the inactive flag may change.
    dialog.ui.textEditLeft->setPlainText("geändert");

    dialog.ui.buttonCancel->click();

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(card.question(), QString("Frage"));
    QVERIFY(!card.active);
}

void TestEditVocableDialog::boldShortcutTogglesTheWord()
{
    CMXVocable card;
    card.setQuestion("Hund Katze");
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();
    // Key shortcuts reach the dialog only once it is shown and active.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTextEdit *edit = dialog.ui.textEditLeft;
    edit->setFocus();
    QTextCursor cursor = edit->textCursor();
    // The cursor sits inside Hund with no selection.
    cursor.setPosition(2);
    edit->setTextCursor(cursor);

    QTest::keyClick(&dialog, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(dialog.ui.FontBold_Button->isChecked());
    const QTextBlock block = edit->document()->firstBlock();
    // A cursor's charFormat is that of the character before it, so weightAt(4) reads the d of Hund
    // and weightAt(7) the a of Katze: bold covers the word Hund and stops there.
    auto weightAt = [&](int position) {
        QTextCursor at(edit->document());
        at.setPosition(position);
        return at.charFormat().fontWeight();
    };
    QCOMPARE(weightAt(2), int(QFont::Bold));
    QCOMPARE(weightAt(4), int(QFont::Bold));
    QVERIFY(weightAt(7) != int(QFont::Bold));

    // The cursor goes back to position 2 with no selection, so the second Ctrl+B toggles the same
    // word back to normal.
    edit->setTextCursor(cursor);
    QTest::keyClick(&dialog, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!dialog.ui.FontBold_Button->isChecked());
    QCOMPARE(weightAt(2), int(QFont::Normal));
    // Toggling changes formatting only, never the text.
    QCOMPARE(block.text(), QString("Hund Katze"));
}

void TestEditVocableDialog::italicAndUnderlineShortcuts()
{
    CMXVocable card;
    card.setQuestion("Hund");
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTextEdit *edit = dialog.ui.textEditLeft;
    edit->setFocus();
    // With everything selected, both shortcuts apply to the whole word; position 2 checks its
    // middle letter.
    edit->selectAll();

    QTest::keyClick(&dialog, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(&dialog, Qt::Key_U, Qt::ControlModifier);

    QTextCursor at(edit->document());
    at.setPosition(2);
    QVERIFY(at.charFormat().fontItalic());
    QVERIFY(at.charFormat().fontUnderline());
    QVERIFY(dialog.ui.FontItalic_Button->isChecked());
    QVERIFY(dialog.ui.FontUnderline_Button->isChecked());
}

// The sequence that once ran the user view's editors into an endless
// recursion (select all, Ctrl+I, store), in the dialog's focused answer
// editor: the text is formatted once and stored as it is shown.
void TestEditVocableDialog::italicSelectionIsStored()
{
    CMXVocable card;
    card.setQuestion("Hund");
    card.setAnswer("dog");
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTextEdit *edit = dialog.ui.textEditRight;
    edit->setFocus();
    // Ctrl+A is sent to the editor itself, as a user would type it, rather than calling selectAll.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(edit->textCursor().hasSelection());
    QTest::keyClick(edit, Qt::Key_I, Qt::ControlModifier);
    dialog.ui.buttonSaveMisc->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(plainOf(card.answer()), QString("dog"));
    // The saved HTML carries the italic style, so the stored answer matches what the editor
    // showed.
    QVERIFY(card.answer().contains("font-style:italic"));
}

void TestEditVocableDialog::decimalList()
{
    CMXVocable card;
    card.setAnswer("erstens");
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.ui.textEditRight->setFocus();
    dialog.ui.textEditRight->selectAll();
    // Choosing in the list box takes the focus there.
    dialog.ui.Style_comboBox->setFocus();
    QVERIFY(!dialog.ui.textEditRight->hasFocus());

    // setCurrentIndex alone does not emit activated, so the signal is raised by hand, as a user's
    // choice would raise it.
    dialog.ui.Style_comboBox->setCurrentIndex(4);
    emit dialog.ui.Style_comboBox->activated(4);

    const QTextList *list = dialog.ui.textEditRight->textCursor().currentList();
    QVERIFY(list);
    QCOMPARE(list->format().style(), QTextListFormat::ListDecimal);
    // The new list is indented one level.
    QCOMPARE(list->format().indent(), 1);
    QCOMPARE(dialog.ui.Style_comboBox->itemText(4), QString("Ordered List (Decimal)"));
    // Typing goes on in the editor.
    QVERIFY(dialog.ui.textEditRight->hasFocus());
}

void TestEditVocableDialog::standardStyleLeavesTheList()
{
    CMXVocable card;
    card.setAnswer("<ul><li>Punkt</li></ul>");
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();
    // The dialog stays hidden here; selecting all and confirming the bullet list sets up the style
    // change.
    dialog.ui.textEditRight->selectAll();
    QVERIFY(dialog.ui.textEditRight->textCursor().currentList());

    // Style 0, the standard one, takes the text out of the list and drops the indent, leaving the
    // text itself.
    emit dialog.ui.Style_comboBox->activated(0);

    const QTextCursor cursor = dialog.ui.textEditRight->textCursor();
    QVERIFY(!cursor.currentList());
    QCOMPARE(cursor.blockFormat().indent(), 0);
    QCOMPARE(dialog.ui.textEditRight->toPlainText(), QString("Punkt"));
}

void TestEditVocableDialog::sizeThatIsNoNumber()
{
    CMXVocable card;
    card.setQuestion("Hund");
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();
    dialog.ui.textEditLeft->selectAll();

    // A size that is not a number is still written, as point size 0, as the property check shows;
    // a valid size chosen afterwards replaces it.
    emit dialog.ui.FontSize_comboBox->textActivated("gross");

    QTextCursor at(dialog.ui.textEditLeft->document());
    at.setPosition(2);
    QVERIFY(at.charFormat().hasProperty(QTextFormat::FontPointSize));
    QCOMPARE(at.charFormat().fontPointSize(), 0.0);

    emit dialog.ui.FontSize_comboBox->textActivated("18");
    at.setPosition(2);
    QCOMPARE(at.charFormat().fontPointSize(), 18.0);
}

void TestEditVocableDialog::colour_data()
{
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<bool>("applied");

    QTest::newRow("a colour") << QColor(Qt::blue) << true;
    // An invalid QColor is what a cancelled colour chooser returns, and it must leave the text
    // uncoloured.
    QTest::newRow("cancelled") << QColor() << false;
}

void TestEditVocableDialog::colour()
{
    QFETCH(QColor, chosen);
    QFETCH(bool, applied);

    CMXVocable card;
    card.setQuestion("Hund");
    ColourChooserDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();
    dialog.ui.textEditLeft->selectAll();
    QColor offered;
    // The chooser is replaced, so no real colour dialog opens; it records the colour offered and
    // returns the row's choice.
    dialog.chooseColor = [&](const QColor &initial, QWidget *) {
        offered = initial;
        return chosen;
    };

    dialog.ui.Color_Button->click();

    // Text with no colour of its own offers black as the starting colour.
    QCOMPARE(offered, QColor(Qt::black));
    QTextCursor at(dialog.ui.textEditLeft->document());
    at.setPosition(2);
    QCOMPARE(at.charFormat().hasProperty(QTextFormat::ForegroundBrush), applied);
    if (applied) {
        QCOMPARE(at.charFormat().foreground().color(), chosen);
        // After a colour is applied, the colour button is not left checked.
        QVERIFY(!dialog.ui.Color_Button->isChecked());
    }
}

void TestEditVocableDialog::alignment()
{
    CMXVocable card;
    card.setQuestion("Hund");
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();
    dialog.ui.textEditLeft->selectAll();

    dialog.ui.TextCenter_Button->click();
    // The alignment buttons behave as one group: checking one unchecks the others.
    QVERIFY(dialog.ui.textEditLeft->alignment() & Qt::AlignHCenter);
    QVERIFY(dialog.ui.TextCenter_Button->isChecked());
    QVERIFY(!dialog.ui.TextLeft_Button->isChecked());
    QVERIFY(!dialog.ui.TextRight_Button->isChecked());

    dialog.ui.TextRight_Button->click();
    QVERIFY(dialog.ui.textEditLeft->alignment() & Qt::AlignRight);
    QVERIFY(dialog.ui.TextRight_Button->isChecked());
    QVERIFY(!dialog.ui.TextCenter_Button->isChecked());
}

void TestEditVocableDialog::toolbarFollowsTheCursor_data()
{
    // The cursor-move rows come from formattoolbar::addCursorMoves.
    formattoolbar::addCursorMoves();
}

void TestEditVocableDialog::toolbarFollowsTheCursor()
{
    CMXVocable card;
    // All three editors get the same formatted text before the shared toolbar check runs on them.
    card.setQuestion(formattoolbar::kFormattedText);
    card.setAnswer(formattoolbar::kFormattedText);
    card.setMnemonic(formattoolbar::kFormattedText);
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();

    formattoolbar::expectToolbarFollowsTheCursor(dialog.ui);
}

void TestEditVocableDialog::activeEditor()
{
    CMXVocable card;
    card.setQuestion("Frage");
    card.setAnswer("Antwort");
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();

    // Before any editor has a selection, no editor is active, and a bold click must leave the
    // question's text intact.
    QCOMPARE(dialog.activeTextEdit(), nullptr);
    dialog.ui.FontBold_Button->click();
    QCOMPARE(plainOf(dialog.ui.textEditLeft->toHtml()), QString("Frage"));

    // Selecting text makes that editor the active one, and the latest selection wins.
    dialog.ui.textEditRight->selectAll();
    QCOMPARE(dialog.activeTextEdit(), dialog.ui.textEditRight);
    dialog.ui.textEditLeft->selectAll();
    QCOMPARE(dialog.activeTextEdit(), dialog.ui.textEditLeft);
}

void TestEditVocableDialog::standardFontSizeZero()
{
    // A standard size of 0 is replaced by 12 when the dialog loads, both in the settings and in
    // the editors.
    settings().StandardFontSize = 0;
    CMXVocable card;
    CMXEditVocableDialog dialog;
    dialog.vocable = &card;
    dialog.loadVocable();

    QCOMPARE(settings().StandardFontSize, 12);
    QCOMPARE(dialog.ui.FontSize_comboBox->currentText(), QString("12"));
    QCOMPARE(dialog.ui.textEditLeft->fontPointSize(), 12.0);
}

QTEST_MAIN(TestEditVocableDialog)
#include "tst_editvocabledialog.moc"
