// The card editors and card commands, driven through the real user view.

#include "app/cmxdataholder.h"
#include "cardtablesupport.h"
#include "cmxcardsortfilterproxymodel.h"
#include "cmxmovetoboxaction.h"
#include "cmxtableitemdelegate.h"
#include "cmxtableview.h"
#include "cmxtreeitem.h"
#include "cmxusermenu.h"
#include "cmxvocablemodel.h"
#include "formattoolbarcases.h"
#include "learning/dayclock.h"
#include "storage/cmxappsettings.h"
#include "storage/csvfile.h"
#include "usermenutesthost.h"

#include <QAbstractItemModelTester>
#include <QAbstractTextDocumentLayout>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextList>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// These are compared exactly, including the two trailing line breaks in the question and the <br>
// markup in the refusal.
const QString kCommitQuestion =
    "Die von Ihnen vorgenommen Änderungen an den Karten gehen verloren, wenn sie nicht "
    "gespeichert werden. Möchten Sie die Änderungen sichern?\n\n";
const QString kNotEmpty = "Eine Lektion darf nicht leer sein. Es muss mindestens<br> <i>eine</i> "
                          "Karte in ihr enthalten sein.<br>";

// Translates only the placeholder word, and only in the context of classes
// that are no QObjects.
class PlaceholderTranslator : public QTranslator
{
public:
    // Every other lookup returns an empty string, which QTranslator treats as "not translated".
    explicit PlaceholderTranslator(const QString &word) : word(word) {}
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override
    {
        if (qstrcmp(context, "QObject") == 0 && qstrcmp(sourceText, "Neuer Eintrag") == 0)
            return word;
        return QString();
    }
    // A QTranslator loaded from no file reports itself empty by default; this one reports false.
    bool isEmpty() const override { return false; }

private:
    QString word;
};

// The view's private slots, as its menus reach them.
void invoke(CMXUserMenu *view, const char *slot)
{
    // The slot name doubles as the failure message; on failure QVERIFY2 returns from this helper
    // only.
    QVERIFY2(QMetaObject::invokeMethod(view, slot), slot);
}

bool newVocable(CMXUserMenu *view)
{
    bool added = false;
    // added stays false if the invocation fails, so a slot that cannot be reached reads as a
    // refused new card.
    QMetaObject::invokeMethod(view, "NewVocable", Q_RETURN_ARG(bool, added));
    return added;
}

QString plain(const QString &html)
{
    return CMXCardTextDocument::plainTextOf(html);
}

// Card rows as "0-9" for runs of three or more, else one by one.
QString rowList(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    QStringList parts;
    for (int i = 0; i < rows.size();) {
        int j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        if (j - i >= 2) {
            parts << QStringLiteral("%1-%2").arg(rows[i]).arg(rows[j]);
        } else {
            for (int k = i; k <= j; ++k)
                parts << QString::number(rows[k]);
        }
        i = j + 1;
    }
    return parts.isEmpty() ? QString() : QLatin1Char(' ') + parts.join(QLatin1Char(' '));
}

// The card table as card rows: "shown 1 3; selected 3; current 3/0" (the
// current cell as card row and column, or "none").
QString tableState(CMXUserMenu *view)
{
    // Each shown row is mapped through cardIndex, so the string names card rows in the lesson
    // rather than rows of the filtered table.
    const CMXTableView *table = view->ui.tableViewSelectedLection;
    const QAbstractItemModel *shown = table->model();
    QList<int> rows;
    for (int row = 0; row < shown->rowCount(); ++row)
        rows << view->cardIndex(shown->index(row, 0)).row();
    QList<int> selected;
    const QModelIndexList cells = table->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : cells)
        if (index.column() == 0)
            selected << view->cardIndex(index).row();
    // Whole rows only.
    if (cells.size() != 3 * selected.size())
        return QStringLiteral("%1 cells selected in %2 rows").arg(cells.size()).arg(selected.size());
    // The current cell is mapped the same way; an invalid index prints as "none".
    const QModelIndex current = view->cardIndex(table->currentIndex());
    const QString at = current.isValid()
                           ? QStringLiteral("%1/%2").arg(current.row()).arg(current.column())
                           : QStringLiteral("none");
    return QStringLiteral("shown%1; selected%2; current %3")
        .arg(rowList(rows), rowList(selected), at);
}

// The font of the fragment of rich text that holds the text: family and
// point size, as "family/size".
QString fontOfText(const QString &html, const QString &text)
{
    QTextDocument document;
    document.setHtml(html);
    // Returns the format of the first fragment whose text contains the search text, for example
    // "Kartenschrift/17".
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text)) {
                const QTextCharFormat format = it.fragment().charFormat();
                return QStringLiteral("%1/%2").arg(format.fontFamilies().toStringList().join(','),
                                                   QString::number(format.fontPointSize()));
            }
    return QStringLiteral("no fragment holds ") + text;
}

} // namespace

class TestCardEditors : public QObject
{
    Q_OBJECT

private:
    // The view in a window, with two lessons to switch between.
    struct View
    {
        // The second lesson gives showLesson somewhere to switch to when a test needs a lesson
        // change.
        explicit View(int firstCards = 3, int secondCards = 2)
            : first(firstCards), second(secondCards)
        {
            host.resize(1000, 800);
            view = new CMXUserMenu(&host);
            // Two top-level lessons in the view's lesson tree, named before
            // they go in (a name change in the tree is a rename).
            for (CMXTreeItem **item : {&firstItem, &secondItem}) {
                *item = new CMXTreeItem;
                (*item)->parentItem = view->lectionTreeRoot;
            }
            firstItem->setLection(&first.lesson);
            secondItem->setLection(&second.lesson);
            view->lectionTreeRoot->appendRow(firstItem);
            view->lectionTreeRoot->appendRow(secondItem);
            view->resize(1000, 800);
            // The window is shown and activated because the focus, Tab and key tests need an
            // active window.
            host.show();
            host.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&host));
        }

        // A click on a lesson in the lesson tree.
        void showLesson(CMXTreeItem *item)
        {
            QVERIFY(QMetaObject::invokeMethod(view, "slotTreeClicked",
                                              Q_ARG(QModelIndex, item->index())));
            QCOMPARE(view->shownLection(), item->lection);
        }

        // A press on a cell of the table.
        void pressCard(int row, int column = 0)
        {
            const QModelIndex index = view->tableIndexOfCard(row, column);
            view->ui.tableViewSelectedLection->setCurrentIndex(index);
            view->TableValueChangedTo(index);
        }

        // Selects whole rows through the Rows flag after clearing what was selected; the current
        // cell is left as it was, and an empty list leaves nothing selected.
        void selectCards(const QList<int> &rows)
        {
            CMXTableView *table = view->ui.tableViewSelectedLection;
            table->clearSelection();
            for (int row : rows)
                table->selectionModel()->select(view->tableIndexOfCard(row),
                                                QItemSelectionModel::Select
                                                    | QItemSelectionModel::Rows);
        }

        void typeInto(QTextEdit *editor, const QString &text)
        {
            editor->setFocus();
            QTest::keyClicks(editor, text);
        }

        // Only a key release is sent, to the view; the tests call it after putting the focus on
        // the save button or the last editor.
        void tab() { QTest::keyRelease(view, Qt::Key_Tab); }

        // Declaration order gives the teardown order: the host and its child view go before the
        // lessons they show, and the messenger, built first, stays registered until the very end.
        RecordingMessenger messenger;
        CardLesson first;
        CardLesson second;
        CMXTreeItem *firstItem = nullptr;
        CMXTreeItem *secondItem = nullptr;
        UserMenuTestHost host;
        CMXUserMenu *view = nullptr;
    };

private slots:
    // Every test runs on day 20000, so the day numbers 19999 used in moveToBox read as the day
    // before; cleanup clears the source again.
    void init() { setDayNumberSource([] { return 20000; }); }
    void cleanup() { setDayNumberSource({}); }

    void pressLoadsCardIntoEditors()
    {
        View v;
        v.first.lesson.cards[1]->multipleChoice = true;
        v.first.lesson.cards[1]->box = 3;
        v.first.lesson.cards[1]->reverseBox = 5;
        // Before any card is pressed, the question editor is disabled.
        QVERIFY(!v.view->ui.textEditLeft->isEnabled());
        v.showLesson(v.firstItem);
        v.pressCard(1);
        QCOMPARE(v.view->currentCardRow, 1);
        QVERIFY(v.view->editorHasCard);
        QVERIFY(v.view->ui.textEditLeft->isEnabled());
        QVERIFY(v.view->ui.Font_ComboBox->isEnabled());
        QCOMPARE(v.view->ui.textEditLeft->toPlainText(), QStringLiteral("q1"));
        QCOMPARE(v.view->ui.textEditRight->toPlainText(), QStringLiteral("a1"));
        QVERIFY(v.view->ui.checkBoxMultipleChoice->isChecked());
        QVERIFY(v.view->boxActions[3]->isChecked());
        // Loading a card is not an edit: the modified flag stays off and the save button stays
        // disabled.
        QVERIFY(!v.view->editorsModified);
        QVERIFY(!v.view->ui.buttonSaveMisc->isEnabled());
        // Pressing the answer column switches the box actions to reverseBox, so box 5 is checked
        // and box 3 is not.
        v.pressCard(1, 1);
        QVERIFY(v.view->boxActions[5]->isChecked());
        QVERIFY(!v.view->boxActions[3]->isChecked());
        // The next card is no multiple-choice card: the box follows it.
        v.pressCard(2);
        QVERIFY(!v.view->ui.checkBoxMultipleChoice->isChecked());
        QVERIFY(v.messenger.messages.isEmpty());
    }

    void editThenLessonSwitch_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Ja") << "Ja";
        QTest::newRow("Nein") << "Nein";
    }

    void editThenLessonSwitch()
    {
        QFETCH(QString, answer);
        View v;
        v.showLesson(v.firstItem);
        v.pressCard(0);
        v.typeInto(v.view->ui.textEditLeft, "Haus ");
        QVERIFY(v.view->editorsModified);
        QVERIFY(v.view->ui.buttonSaveMisc->isEnabled());

        // The scripted answer is consumed by the commit question that the lesson switch raises.
        v.messenger.answers << answer;
        v.showLesson(v.secondItem);
        QCOMPARE(v.messenger.messages.size(), 1);
        const RecordedMessage &question = v.messenger.messages[0];
        QCOMPARE(question.title, QStringLiteral("Änderungen übernehmen"));
        QCOMPARE(question.text, kCommitQuestion);
        QCOMPARE(question.icon, CMXMessenger::Icon::Warning);
        QCOMPARE(question.buttons, (QStringList{"Ja", "Nein"}));
        // The modified flag is cleared whichever answer was given.
        QVERIFY(!v.view->editorsModified);

        CMXVocable *card = v.first.lesson.cards[0];
        if (answer == "Ja") {
            // The typed text lands in front of "q0", so the cursor stood at the start of the
            // question editor.
            QCOMPARE(plain(card->question()), QStringLiteral("Haus q0"));
            QVERIFY(v.view->changesAccepted);
            QCOMPARE(v.host.saves, 1);
            // Accepting the question saves once through the host and leaves the cards marked as
            // changed.
            QVERIFY(v.view->cardsModified());
        } else {
            QCOMPARE(plain(card->question()), QStringLiteral("q0"));
            QCOMPARE(v.host.saves, 0);
            QVERIFY(!v.view->cardsModified());
        }
        // No second question.
        v.showLesson(v.firstItem);
        QCOMPARE(v.messenger.messages.size(), 1);
    }

    // Changes that reach the cards stay marked across lesson switches until saved.
    void unsavedMarkSurvivesLessonSwitch_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("quiz answer") << 0;
        QTest::newRow("tab store") << 1;
        QTest::newRow("cell edit") << 2;
        QTest::newRow("save button") << 3;
        QTest::newRow("card command") << 4;
    }

    void unsavedMarkSurvivesLessonSwitch()
    {
        QFETCH(int, change);
        View v;
        v.showLesson(v.firstItem);
        v.pressCard(0);
        QVERIFY(!v.view->cardsModified());
        switch (change) {
        case 0:
            // The quiz marks the card model after recording an answer.
            v.view->vocableModel->modified = true;
            break;
        case 1:
            v.typeInto(v.view->ui.textEditLeft, "x");
            v.view->ui.buttonSaveMisc->setFocus();
            v.tab();
            // Typing at the start and then tabbing stores "x" in front of "q0".
            QCOMPARE(plain(v.first.lesson.cards[0]->question()), QStringLiteral("xq0"));
            break;
        case 2: {
            auto *line = new QLineEdit(v.view);
            line->setText("Baum");
            // The delegate writes through the filter model at card 0's cell, as a finished cell
            // edit does.
            v.view->tableDelegate->setModelData(line, v.view->cardFilterModel,
                                                v.view->tableIndexOfCard(0));
            QCOMPARE(plain(v.first.lesson.cards[0]->question()), QStringLiteral("Baum"));
            break;
        }
        case 3:
            v.typeInto(v.view->ui.textEditLeft, "x");
            v.view->ui.buttonSaveMisc->click();
            QCOMPARE(v.host.saves, 1); // the fake host saves nothing
            break;
        case 4:
            v.selectCards({1});
            // Moves the card selected above into box 4 through the view's own slot.
            QMetaObject::invokeMethod(v.view, "slotMoveSelectedCardToNewCase", Q_ARG(uint, 4));
            break;
        }
        v.showLesson(v.secondItem);
        // After the switch the card model's own flag is clear, yet cardsModified still reports the
        // earlier change until clearModifiedModels resets it.
        QVERIFY(!v.view->vocableModel->modified);
        QVERIFY(v.view->cardsModified());
        QVERIFY(v.view->hasModifiedModels());
        v.view->clearModifiedModels();
        QVERIFY(!v.view->cardsModified());
    }

    void tabStoresAndMovesOn()
    {
        View v(2);
        v.showLesson(v.firstItem);
        v.pressCard(0);
        v.typeInto(v.view->ui.textEditRight, "!");
        v.view->ui.buttonSaveMisc->setFocus();
        v.tab();
        QCOMPARE(v.view->currentCardRow, 1);
        QCOMPARE(v.view->ui.textEditLeft->toPlainText(), QStringLiteral("q1"));
        QVERIFY(v.view->ui.textEditLeft->hasFocus());
        // The stored first card is active.
        QVERIFY(v.first.lesson.cards[0]->active);

        // From the last card Tab opens a new row.
        v.typeInto(v.view->ui.textEditRight, "?");
        v.view->ui.buttonSaveMisc->setFocus();
        v.tab();
        QCOMPARE(v.first.lesson.cards.size(), 3);
        // The new row appended after the last card is not active until something is stored in it.
        QVERIFY(!v.first.lesson.cards[2]->active);
        QCOMPARE(v.view->currentCardRow, 2);
        QVERIFY(v.messenger.messages.isEmpty());

        // On the placeholder Tab stores nothing and goes back to the question.
        v.view->ui.buttonSaveMisc->setFocus();
        // A third Tab on the untouched new row neither adds a card nor activates it.
        v.tab();
        QCOMPARE(v.first.lesson.cards.size(), 3);
        QVERIFY(!v.first.lesson.cards[2]->active);
        QVERIFY(v.view->ui.textEditLeft->hasFocus());
    }

    // Typing a card with the keyboard alone: question, Tab, answer, Tab.
    void tabWalksThroughTheCard()
    {
        View v(1);
        v.showLesson(v.firstItem);
        v.pressCard(0);
        const auto tabFromFocus = [] {
            // Press and release both go to whichever widget has the focus at that moment, as a
            // real key would.
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
        };
        v.view->ui.textEditLeft->setFocus();
        QTest::keyClicks(v.view->ui.textEditLeft, "Hund");
        tabFromFocus();
        QVERIFY(v.view->ui.textEditRight->hasFocus());
        QTest::keyClicks(v.view->ui.textEditRight, "dog");
        tabFromFocus();
        // "Hund" lands in front of "q0" and "dog" after "a0", so the question cursor stood at the
        // start and the answer cursor at the end.
        QCOMPARE(plain(v.first.lesson.cards[0]->question()), QStringLiteral("Hundq0"));
        QCOMPARE(plain(v.first.lesson.cards[0]->answer()), QStringLiteral("a0dog"));
        // Tab from the answer of the last card stores it and opens a new row, which takes the
        // focus in the question editor.
        QCOMPARE(v.first.lesson.cards.size(), 2);
        QVERIFY(v.view->ui.textEditLeft->hasFocus());
        QCOMPARE(v.view->currentCardRow, 1);
    }

    void placeholderClearing_data()
    {
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("untranslated") << QString();
        // The card is made in one file and recognised in another: both must
        // look the word up in the same context, or a translated placeholder
        // would never give way.
        QTest::newRow("translated") << QStringLiteral("New entry");
    }

    void placeholderClearing()
    {
        QFETCH(QString, placeholder);
        PlaceholderTranslator translator(placeholder);
        // The translator is installed only for the translated row; the scope guard removes it
        // either way, and removing one that was never installed does nothing.
        if (!placeholder.isEmpty())
            QCoreApplication::installTranslator(&translator);
        const auto removeTranslator =
            qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
        // The untranslated row compares against the source word itself.
        if (placeholder.isEmpty())
            placeholder = QStringLiteral("Neuer Eintrag");

        View v(1);
        v.showLesson(v.firstItem);
        QVERIFY(newVocable(v.view));
        QCOMPARE(v.view->currentCardRow, 1);
        // The new card's answer holds the placeholder word while the question editor shows
        // nothing.
        QCOMPARE(plain(v.first.lesson.cards[1]->answer()), placeholder);
        // The question editor got the focus and its cursor: the placeholder gave way.
        QCOMPARE(v.view->ui.textEditLeft->toPlainText(), QString());
        QCOMPARE(v.view->ui.textEditRight->toPlainText(), placeholder);
        QVERIFY(!v.view->editorsModified);

        // Into the answer: it empties, and the empty question shows the placeholder.
        v.view->ui.textEditRight->setFocus();
        QTextCursor cursor = v.view->ui.textEditRight->textCursor();
        cursor.movePosition(QTextCursor::End);
        v.view->ui.textEditRight->setTextCursor(cursor);
        QCOMPARE(v.view->ui.textEditRight->toPlainText(), QString());
        QCOMPARE(v.view->ui.textEditLeft->toPlainText(), placeholder);
        // The first change after that is not counted.
        QVERIFY(v.view->skipNextModification);
        v.view->ui.textEditVocableDescription->setPlainText("m");
        QVERIFY(!v.view->editorsModified);
        QVERIFY(!v.view->ui.buttonSaveMisc->isEnabled());
        v.view->ui.textEditVocableDescription->setPlainText("mm");
        QVERIFY(v.view->editorsModified);
    }

    void typingIntoAnEmptiedPlaceholder_data()
    {
        QTest::addColumn<bool>("answerSide");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("cursorKeys");
        // After "Speichern" the question shows the placeholder and the
        // answer is empty.
        QTest::newRow("question, clicked") << false << "click" << false;
        QTest::newRow("question, clicked, cursor keys") << false << "click" << true;
        QTest::newRow("question, Tab from the save button") << false << "tab" << false;
        QTest::newRow("question, End key") << false << "keys" << true;
        QTest::newRow("answer, clicked") << true << "click" << false;
        QTest::newRow("answer, clicked, cursor keys") << true << "click" << true;
        QTest::newRow("answer, Tab from the question") << true << "tab" << false;
        QTest::newRow("answer, End key") << true << "keys" << true;
    }

    // Typing in a row, card after card: whatever moves the cursor into an
    // emptied editor, the typed text is stored in the card font, not in the
    // editor's own font.
    void typingIntoAnEmptiedPlaceholder()
    {
        QFETCH(bool, answerSide);
        QFETCH(QString, way);
        QFETCH(bool, cursorKeys);
        // Card font and size come from the settings in the data holder; the scope guard puts the
        // previous settings back even if a check fails.
        CMXAppSettings settings;
        settings.setFontFamily(QStringLiteral("Kartenschrift"));
        settings.StandardFontSize = 17;
        CMXAppSettings *const saved = CMXDataHolder::instance()->appSettings;
        CMXDataHolder::instance()->appSettings = &settings;
        const auto restore = qScopeGuard([saved] { CMXDataHolder::instance()->appSettings = saved; });

        View v(1);
        v.showLesson(v.firstItem);
        v.pressCard(0);
        v.typeInto(v.view->ui.textEditRight, "!");
        // Saving the first card moves on to a new row, whose question shows the placeholder and
        // whose answer is empty.
        v.view->ui.buttonSaveMisc->click();
        QCOMPARE(v.view->currentCardRow, 1);
        QCOMPARE(v.view->ui.textEditLeft->toPlainText(), QStringLiteral("Neuer Eintrag"));
        QCOMPARE(v.view->ui.textEditRight->toPlainText(), QString());

        QTextEdit *editor = answerSide ? v.view->ui.textEditRight : v.view->ui.textEditLeft;
        if (way == "click") {
            QTest::mouseClick(editor->viewport(), Qt::LeftButton);
        } else if (way == "tab") {
            // The key goes down in the editor before and comes up in the next.
            if (answerSide) {
                v.view->ui.textEditLeft->setFocus();
                QTest::keyPress(v.view->ui.textEditLeft, Qt::Key_Tab);
            } else {
                v.view->ui.buttonSaveMisc->setFocus();
            }
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
        } else {
            editor->setFocus();
            QTest::keyClick(editor, Qt::Key_End);
        }
        QVERIFY(editor->hasFocus());
        QCOMPARE(editor->toPlainText(), QString());
        // The emptied document is captured so the cursor keys can be shown to change nothing
        // before any text is typed.
        const QString emptied = editor->toHtml();
        if (cursorKeys) {
            QTest::keyClick(editor, Qt::Key_Home);
            QTest::keyClick(editor, Qt::Key_End);
        }
        // Only what is typed carries the font.
        QCOMPARE(editor->toHtml(), emptied);
        QTest::keyClicks(editor, "Hund");
        v.view->ui.buttonSaveMisc->click();

        const CMXVocable *stored = v.first.lesson.cards[1];
        // Example: "Hund" typed into either editor is stored in family "Kartenschrift" at 17
        // points.
        QCOMPARE(fontOfText(answerSide ? stored->answer() : stored->question(), "Hund"),
                 QStringLiteral("Kartenschrift/17"));
    }

    void tableCellTextIsPending()
    {
        View v;
        v.showLesson(v.firstItem);
        v.pressCard(1, 1);
        // A cell text equal to the card's current answer does not count as pending.
        emit v.view->tableDelegate->cellTextChanged("a1");
        QVERIFY(!v.view->pendingAnswerText);
        emit v.view->tableDelegate->cellTextChanged("Antwort & Frage");
        // A changed text in the answer column marks only the answer as pending.
        QVERIFY(v.view->pendingAnswerText);
        QVERIFY(!v.view->pendingQuestionText);
        QCOMPARE(plain(v.view->pendingTableText), QStringLiteral("Antwort & Frage"));
        // Pressing another card stores the pending text into card 1 and clears the pending flag.
        v.pressCard(2);
        QCOMPARE(plain(v.first.lesson.cards[1]->answer()), QStringLiteral("Antwort & Frage"));
        QVERIFY(!v.view->pendingAnswerText);
    }

    void multipleChoiceAnswerIsPlainText()
    {
        View v;
        v.showLesson(v.firstItem);
        v.pressCard(0);
        v.view->ui.checkBoxMultipleChoice->click();
        // The markers and the line break are set as plain text and must be stored exactly like
        // that.
        v.view->ui.textEditRight->setPlainText("(*ja*)\n(#nein#)");
        invoke(v.view, "on_buttonSaveMisc_clicked");
        const CMXVocable *card = v.first.lesson.cards[0];
        QVERIFY(card->multipleChoice);
        QCOMPARE(card->answer(), QStringLiteral("(*ja*)\n(#nein#)"));
        QCOMPARE(v.host.saves, 1);
    }

    // A multiple-choice answer is plain text: loaded into the view, stored by
    // tabbing past the last editor (no edit made) and exported, nothing of it
    // is lost. One stored as rich text before shows its text and is stored
    // as that text.
    void multipleChoiceAnswerLoadsAndStoresWhole_data()
    {
        // In each exported line the two numbers after the empty field are the counts of right and
        // wrong options, here 1 and 2 or 1 and 1, and a line break inside an option is written as
        // "</->".
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown"); // and stored
        QTest::addColumn<QByteArray>("exported");

        const QString markup = "(*x<y*) (#x>y#)\n(#Tom & Jerry#)";
        QTest::newRow("markup characters")
                << markup << markup << QByteArray("q0;;1;2;x<y;x>y;Tom & Jerry;0;0;0;0\r\n");
        const QString typed = "(*<b>fett</b>*)\n\n(#&lt;#) (#zwei\nZeilen#)";
        QTest::newRow("tags, entities and line breaks as typed")
                << typed << typed
                << QByteArray("q0;;1;2;<b>fett</b>;&lt;;zwei</->Zeilen;0;0;0;0\r\n");
        // An answer stored as HTML paragraphs is shown, and then stored, as plain lines with "&"
        // and "<" decoded.
        QTest::newRow("stored as rich text")
                << paragraphs({"(*Tom & Jerry*)", "(#x<y#)"})
                << "(*Tom & Jerry*)\n(#x<y#)"
                << QByteArray("q0;;1;1;Tom & Jerry;x<y;0;0;0;0\r\n");
    }

    void multipleChoiceAnswerLoadsAndStoresWhole()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        View v(2);
        CMXVocable *card = v.first.lesson.cards[0];
        card->multipleChoice = true;
        card->setAnswer(answer);
        v.showLesson(v.firstItem);
        v.pressCard(0);
        QCOMPARE(v.view->ui.textEditRight->toPlainText(), shown);
        QVERIFY(v.view->ui.checkBoxMultipleChoice->isChecked());

        v.view->ui.checkBoxShowImage->setFocus();
        QVERIFY(v.view->ui.checkBoxShowImage->hasFocus());
        // The disabled save button shows that nothing was edited before the Tab.
        QVERIFY(!v.view->ui.buttonSaveMisc->isEnabled());
        v.tab();
        QCOMPARE(v.view->currentCardRow, 1);
        QVERIFY(card->multipleChoice);
        QCOMPARE(card->answer(), shown);
        // Only the first exported line is compared; split removed its '\n', so it is put back.
        QTEST(CsvFile::exportBytes(v.first.lesson).split('\n').value(0) + '\n', "exported");
    }

    void newCardTwice()
    {
        View v(2);
        v.showLesson(v.firstItem);
        QVERIFY(newVocable(v.view));
        // A second new card is refused while the unused new row exists, with one message titled
        // "Neuer Eintrag".
        QVERIFY(!newVocable(v.view));
        QCOMPARE(v.first.lesson.cards.size(), 3);
        QCOMPARE(v.messenger.messages.size(), 1);
        QCOMPARE(v.messenger.messages[0].title, QStringLiteral("Neuer Eintrag"));
        QCOMPARE(v.view->currentCardRow, 2);
        QCOMPARE(v.view->ui.tableViewSelectedLection->selectionModel()->selectedRows().size(), 1);

        // Leaving the table with the mouse takes the unused row away again.
        QMetaObject::invokeMethod(v.view, "slotDeleteLastNewVocable", Q_ARG(bool, true));
        QCOMPARE(v.first.lesson.cards.size(), 3);
        QMetaObject::invokeMethod(v.view, "slotDeleteLastNewVocable", Q_ARG(bool, false));
        QCOMPARE(v.first.lesson.cards.size(), 2);
        QCOMPARE(v.view->currentCardRow, -1);

        // Without a clicked lesson no card can be added.
        v.view->clickedLectionItem = nullptr;
        QVERIFY(!newVocable(v.view));
    }

    void storeWithFormattedSelection_data()
    {
        QTest::addColumn<bool>("answerSide");
        QTest::newRow("question") << false;
        QTest::newRow("answer") << true;
    }

    // Select all, Ctrl+I, store the card before the "Neuer Eintrag" row: the
    // placeholder comes in while the editors are connected, and the tool bar
    // goes back to the standard font. Showing that font must not format the
    // still selected text, or the text change calls the tool bar again.
    void storeWithFormattedSelection()
    {
        QFETCH(bool, answerSide);
        View v(2);
        v.showLesson(v.firstItem);
        QVERIFY(newVocable(v.view));
        v.pressCard(1);
        QTextEdit *editor = answerSide ? v.view->ui.textEditRight : v.view->ui.textEditLeft;
        editor->setFocus();
        QVERIFY(editor->hasFocus());
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(editor->textCursor().hasSelection());
        QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier);
        QVERIFY(v.view->editorsModified);

        v.view->ui.buttonSaveMisc->click();

        CMXVocable *stored = v.first.lesson.cards[1];
        QCOMPARE(plain(answerSide ? stored->answer() : stored->question()),
                 answerSide ? QStringLiteral("a1") : QStringLiteral("q1"));
        QVERIFY((answerSide ? stored->answer() : stored->question()).contains("font-style:italic"));
        // Saving card 1 goes on to the existing "Neuer Eintrag" row, which becomes the current row
        // 2 without a new card being added.
        QCOMPARE(v.first.lesson.cards.size(), 3);
        QCOMPARE(v.view->currentCardRow, 2);
        QVERIFY(v.messenger.messages.isEmpty());
    }

    void leavingTheTableDropsOnlyAnUnusedLastRow_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("inUse"); // leading cards that are active
        QTest::addColumn<bool>("within");
        QTest::addColumn<int>("left");

        QTest::newRow("unused last row") << 3 << 2 << false << 2;
        QTest::newRow("mouse still within") << 3 << 2 << true << 3;
        QTest::newRow("last card in use") << 3 << 3 << false << 3;
        // The lesson's only card is kept even though it is unused.
        QTest::newRow("the lesson's only card, unused") << 1 << 0 << false << 1;
    }

    void leavingTheTableDropsOnlyAnUnusedLastRow()
    {
        QFETCH(int, cards);
        QFETCH(int, inUse);
        QFETCH(bool, within);
        QFETCH(int, left);

        View v(cards);
        for (int i = 0; i < cards; ++i)
            v.first.lesson.cards[i]->active = i < inUse;
        v.showLesson(v.firstItem);
        const QList<CMXVocable *> before = v.first.lesson.cards;

        emit v.view->ui.tableViewSelectedLection->MouseWithin(within);

        // Pointers are compared, so the kept cards must be the very same objects, in the same
        // order.
        QCOMPARE(v.first.lesson.cards, before.mid(0, left));
        QVERIFY(v.messenger.messages.isEmpty());
    }

    void removeCards_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("selected"); // card rows
        QTest::addColumn<QList<int>>("left");     // card numbers after
        QTest::addColumn<bool>("refused");
        QTest::newRow("only card") << 1 << "" << QList<int>{0} << QList<int>{0} << true;
        // The filter shows only q1, and removing every shown row is refused even though the lesson
        // holds other cards.
        QTest::newRow("every shown row") << 3 << "q1" << QList<int>{1} << QList<int>{0, 1, 2} << true;
        QTest::newRow("rows 1 and 3") << 5 << "" << QList<int>{1, 3} << QList<int>{0, 2, 4} << false;
        // The filter "q1" shows q1, q10 and q11; the selected card 10 is removed.
        QTest::newRow("filtered, second shown row") << 12 << "q1" << QList<int>{10}
                                                    << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}
                                                    << false;
        // With nothing selected, the current card, row 1, is removed.
        QTest::newRow("current card only") << 3 << "" << QList<int>{} << QList<int>{0, 2} << false;
    }

    void removeCards()
    {
        QFETCH(int, cards);
        QFETCH(QString, filter);
        QFETCH(QList<int>, selected);
        QFETCH(QList<int>, left);
        QFETCH(bool, refused);
        View v(cards);
        v.showLesson(v.firstItem);
        v.view->ui.lineEditFilterFor->setText(filter);
        // 1 % cards keeps the pressed row inside the lesson when it has a single card.
        v.pressCard(1 % cards);
        v.selectCards(selected);
        invoke(v.view, "RemoveSelectedVocableInTable");
        QCOMPARE(v.first.order(), left);
        if (refused) {
            QCOMPARE(v.messenger.messages.size(), 1);
            QCOMPARE(v.messenger.messages[0].title, QStringLiteral("Karten löschen"));
            QCOMPARE(v.messenger.messages[0].text, kNotEmpty);
            QCOMPARE(v.messenger.messages[0].icon, CMXMessenger::Icon::Information);
            QCOMPARE(v.messenger.messages[0].buttons, QStringList{"OK"});
        } else {
            QVERIFY(v.messenger.messages.isEmpty());
            QCOMPARE(v.view->currentCardRow, -1);
            QVERIFY(!v.view->ui.textEditLeft->isEnabled());
            QVERIFY(v.view->cardsModified());
        }
    }

    void swapQuestionAndAnswer()
    {
        View v(3);
        v.showLesson(v.firstItem);
        CMXVocable *card = v.first.lesson.cards[0];
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        card->setQuestionImage(picture, "bild.png");
        const QByteArray audio("RIFF....");
        card->setAnswerAudio(audio.constData(), int32_t(audio.size()), "ton.wav");
        card->setAnswerMindMap("<map/>", 6, "karte.mm");
        card->box = 4;
        card->setMnemonic("Eselsbrücke");
        // The multiple-choice card is selected too, but its question must come through the swap
        // unchanged.
        CMXVocable *choice = v.first.lesson.cards[2];
        choice->multipleChoice = true;
        const QString choiceQuestion = choice->question();

        v.selectCards({0, 2});
        invoke(v.view, "SwapVoc");
        QCOMPARE(plain(card->question()), QStringLiteral("a0"));
        QCOMPARE(plain(card->answer()), QStringLiteral("q0"));
        QVERIFY(!card->hasQuestionImage);
        QVERIFY(card->hasAnswerImage);
        QCOMPARE(card->answerImageName(), QStringLiteral("bild.png"));
        QCOMPARE(card->answerImage().pixelColor(0, 0), QColor(Qt::blue));
        QVERIFY(card->hasQuestionAudio);
        QVERIFY(!card->hasAnswerAudio);
        QCOMPARE(card->questionAudio, audio);
        QCOMPARE(card->questionAudioSize, int32_t(audio.size()));
        QCOMPARE(card->questionAudioName(), QStringLiteral("ton.wav"));
        QVERIFY(card->hasQuestionMindMap);
        QVERIFY(!card->hasAnswerMindMap);
        QCOMPARE(card->questionMindMapName(), QStringLiteral("karte.mm"));
        // The box stays at 4 while the texts, pictures, sounds and mind maps change sides.
        QCOMPARE(card->box, int8_t(4));
        QCOMPARE(card->mnemonic(), QStringLiteral("Eselsbrücke"));
        QCOMPARE(choice->question(), choiceQuestion);
        QCOMPARE(v.view->ui.textEditLeft->toPlainText(), QStringLiteral("a0"));
        // Column 2 of the card model lists the card's media in its new places after the swap.
        QCOMPARE(v.view->vocableModel->index(0, 2).data().toString(), QStringLiteral("B(r) A(l) M(l) "));
        QVERIFY(v.view->cardsModified());
    }

    void moveToBox_data()
    {
        QTest::addColumn<QList<int>>("selected");

        QTest::newRow("one card") << QList<int>{1};
        QTest::newRow("every card of the lesson") << QList<int>{0, 1, 2};
    }

    void moveToBox()
    {
        QFETCH(QList<int>, selected);

        View v(3);
        v.showLesson(v.firstItem);
        for (CMXVocable *card : std::as_const(v.first.lesson.cards)) {
            card->wrongDay = 19999;
            card->wrongCountToday = 3;
            card->lastLearnDay = 19999;
        }
        v.selectCards(selected);
        QSignalSpy chosen(v.view->boxActions[2], &CMXMoveToBoxAction::sigActivated_2);
        // Six box actions exist; the third one, index 2, is used.
        QCOMPARE(v.view->boxActions.size(), 6);
        v.view->boxActions[2]->trigger();
        QCOMPARE(chosen.count(), 1);
        for (int row = 0; row < 3; ++row) {
            const CMXVocable *card = v.first.lesson.cards[row];
            const bool moved = selected.contains(row);
            // Selected cards get box and reverseBox 2 and lose their wrong-answer day and count,
            // while lastLearnDay stays; unselected cards keep every value.
            QCOMPARE(card->box, int8_t(moved ? 2 : 0));
            QCOMPARE(card->reverseBox, int8_t(moved ? 2 : 0));
            QCOMPARE(card->lastLearnDay, 19999);
            QCOMPARE(card->wrongDay, moved ? 0 : 19999);
            QCOMPARE(card->wrongCountToday, moved ? 0 : 3);
        }
    }

    void optionTemplates_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("answerSide");
        QTest::addColumn<QString>("added");
        const QString right = "\n\n(*Hier richtige Multiple Choice Antwort einfügen*)";
        const QString wrong = "\n\n(#Hier falsche Multiple Choice Antwort einfügen#)";
        QTest::newRow("true left") << 0 << false << right;
        QTest::newRow("true right") << 1 << true << right;
        QTest::newRow("fake left") << 2 << false << wrong;
        QTest::newRow("fake right") << 3 << true << wrong;
    }

    void optionTemplates()
    {
        QFETCH(int, slot);
        QFETCH(bool, answerSide);
        QFETCH(QString, added);
        View v;
        v.showLesson(v.firstItem);
        v.pressCard(0);
        QTextEdit *editor = answerSide ? v.view->ui.textEditRight : v.view->ui.textEditLeft;
        editor->setHtml("<p><b>Wort</b></p>");
        // Indexed by the data column slot: 0 and 1 add a right option on the left or right side, 2
        // and 3 a wrong one.
        const char *names[] = {"AddTrueMCLeft", "AddTrueMCRight", "AddFakeMCLeft", "AddFakeMCRight"};
        invoke(v.view, names[slot]);
        // The template is appended after two line breaks, following the editor's existing text.
        QCOMPARE(editor->toPlainText(), "Wort" + added);
        // The bold of "Wort" does not spread into the appended template.
        QVERIFY(!editor->toHtml().contains("font-weight:700"));
        QVERIFY(v.view->editorsModified);
        // The card itself changes only when the editors are stored.
        QCOMPARE(plain(v.first.lesson.cards[0]->answer()), QStringLiteral("a0"));
    }

    void optionTemplateDropsTheFormat_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<bool>("answerSide");
        QTest::addColumn<QString>("html");
        const QList<std::pair<const char *, bool>> templates{
            {"AddTrueMCRight", true}, {"AddTrueMCLeft", false}, {"AddFakeMCLeft", false}};
        const QList<std::pair<const char *, const char *>> formats{
            {"bold", "<b>Wort</b>"},
            {"italic", "<i>Wort</i>"},
            {"underline", "<u>Wort</u>"},
            {"colour", "<span style=\"color:#ff0000;\">Wort</span>"}};
        // Three templates times four formats give twelve rows, named for example "AddTrueMCRight
        // bold".
        for (const auto &[slot, answerSide] : templates)
            for (const auto &[name, html] : formats)
                QTest::addRow("%s %s", slot, name) << slot << answerSide << html;
    }

    // The cursor stands inside the formatted word, where the editor would
    // take its format for the whole new text.
    void optionTemplateDropsTheFormat()
    {
        QFETCH(QString, slot);
        QFETCH(bool, answerSide);
        QFETCH(QString, html);
        View v;
        v.showLesson(v.firstItem);
        v.pressCard(0);
        QTextEdit *editor = answerSide ? v.view->ui.textEditRight : v.view->ui.textEditLeft;
        editor->setHtml("<p>" + html + "</p>");
        QTextCursor inside = editor->textCursor();
        // Position 2 lies inside "Wort", so the cursor picks up the word's format; the check below
        // makes sure it really did.
        inside.setPosition(2);
        editor->setTextCursor(inside);
        QVERIFY(editor->textCursor().charFormat() != QTextCharFormat());

        invoke(v.view, qPrintable(slot));

        QVERIFY(editor->toPlainText().startsWith("Wort\n\n("));
        for (QTextBlock block = editor->document()->begin(); block.isValid();
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                QVERIFY2(format.fontWeight() <= QFont::Normal, qPrintable(it.fragment().text()));
                QVERIFY(!format.fontItalic());
                QVERIFY(!format.fontUnderline());
                QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
            }
        }
        // Typing on goes on without the old format too.
        QVERIFY(editor->currentCharFormat().fontWeight() <= QFont::Normal);
        QVERIFY(!editor->currentCharFormat().fontItalic());
        QVERIFY(!editor->currentCharFormat().fontUnderline());
        QVERIFY(!editor->currentCharFormat().hasProperty(QTextFormat::ForegroundBrush));
    }

    void optionTemplateNeedsCard()
    {
        View v;
        v.showLesson(v.firstItem);
        v.view->ui.textEditRight->setPlainText("x");
        QVERIFY(QMetaObject::invokeMethod(v.view, "AddTrueMCRight"));
        // With no card loaded, the slot leaves the editor's text unchanged.
        QCOMPARE(v.view->ui.textEditRight->toPlainText(), QStringLiteral("x"));
    }

    void colourButton_data()
    {
        QTest::addColumn<QColor>("chosen");
        QTest::addColumn<bool>("applied");
        QTest::newRow("a colour") << QColor(Qt::blue) << true;
        QTest::newRow("cancelled") << QColor() << false;
    }

    // The colour button offers the editor's colour and colours the
    // selection with the one chosen.
    void colourButton()
    {
        QFETCH(QColor, chosen);
        QFETCH(bool, applied);
        View v;
        v.showLesson(v.firstItem);
        v.pressCard(0);
        QTextEdit *left = v.view->ui.textEditLeft;
        left->setFocus();
        left->selectAll();
        QList<QColor> offered;
        QWidget *owner = nullptr;
        // The dialog is replaced by a lambda that records the colour offered and the parent, and
        // returns the data row's colour; an invalid QColor stands for a cancelled dialog.
        v.view->chooseColor = [&](const QColor &initial, QWidget *parent) {
            offered.append(initial);
            owner = parent;
            return chosen;
        };

        v.view->ui.Color_Button->click();

        // The colour offered is the editor's black, and the dialog's parent is the view.
        QCOMPARE(offered, QList<QColor>{QColor(Qt::black)});
        QCOMPARE(owner, v.view);
        QTextCursor at(left->document());
        // A cursor at position 1 reads the format of the first character, which lies inside the
        // selection.
        at.setPosition(1);
        QCOMPARE(at.charFormat().hasProperty(QTextFormat::ForegroundBrush), applied);
        if (applied)
            QCOMPARE(at.charFormat().foreground().color(), chosen);
    }

    void formattingFollowsFocusOrSelection()
    {
        View v;
        v.showLesson(v.firstItem);
        v.pressCard(0);
        QTextEdit *left = v.view->ui.textEditLeft;
        left->clearFocus();
        v.view->ui.tableViewSelectedLection->setFocus();
        // With the focus in the table and no selection, no editor is current, so the list style
        // below must leave the question editor alone.
        QCOMPARE(v.view->currentEditor(), nullptr);
        QVERIFY(QMetaObject::invokeMethod(v.view, "TextStyle", Q_ARG(int, 9)));
        QVERIFY(!left->textCursor().currentList());

        QTextCursor all = left->textCursor();
        all.select(QTextCursor::Document);
        left->setTextCursor(all);
        // A whole-document selection makes the question editor current again even without the
        // focus.
        QCOMPARE(v.view->currentEditor(), left);
        QVERIFY(QMetaObject::invokeMethod(v.view, "TextStyle", Q_ARG(int, 9)));
        // Style 9 gives a disc list and style 0 removes it again.
        QVERIFY(left->textCursor().currentList());
        QCOMPARE(left->textCursor().currentList()->format().style(), QTextListFormat::ListDisc);
        QVERIFY(QMetaObject::invokeMethod(v.view, "TextStyle", Q_ARG(int, 0)));
        QVERIFY(!left->textCursor().currentList());

        v.view->ui.FontBold_Button->setChecked(true);
        QVERIFY(QMetaObject::invokeMethod(v.view, "TextBold"));
        QCOMPARE(left->textCursor().charFormat().fontWeight(), int(QFont::Bold));
        QVERIFY(QMetaObject::invokeMethod(v.view, "TextSize", Q_ARG(QString, "20")));
        QCOMPARE(left->textCursor().charFormat().fontPointSize(), 20.0);
        QVERIFY(QMetaObject::invokeMethod(v.view, "TextAlignCenter"));
        QCOMPARE(left->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QVERIFY(v.view->ui.TextCenter_Button->isChecked());
        QVERIFY(!v.view->ui.TextLeft_Button->isChecked());
    }

    void toolbarFollowsTheCursor_data() { formattoolbar::addCursorMoves(); }

    void toolbarFollowsTheCursor()
    {
        View v;
        CMXVocable *card = v.first.lesson.cards[0];
        // Question, answer and mnemonic carry the same formatted text, so the shared checks can
        // move the cursor in any of the three.
        card->setQuestion(formattoolbar::kFormattedText);
        card->setAnswer(formattoolbar::kFormattedText);
        card->setMnemonic(formattoolbar::kFormattedText);
        v.showLesson(v.firstItem);
        v.pressCard(0);

        formattoolbar::expectToolbarFollowsTheCursor(v.view->ui);
    }

    void arrowKeysLoadTheLessonOrCard_data()
    {
        QTest::addColumn<bool>("inTable");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");

        QTest::newRow("lesson tree, Down") << false << int(Qt::Key_Down) << 0 << 1;
        QTest::newRow("lesson tree, Up") << false << int(Qt::Key_Up) << 1 << 0;
        QTest::newRow("card table, Down") << true << int(Qt::Key_Down) << 0 << 1;
        QTest::newRow("card table, Up") << true << int(Qt::Key_Up) << 2 << 1;
    }

    void arrowKeysLoadTheLessonOrCard()
    {
        QFETCH(bool, inTable);
        QFETCH(int, key);
        QFETCH(int, from);
        QFETCH(int, to);

        View v;
        const QList<CMXTreeItem *> items{v.firstItem, v.secondItem};
        QTreeView *tree = v.view->ui.treeLections;
        CMXTableView *table = v.view->ui.tableViewSelectedLection;
        if (inTable) {
            v.showLesson(v.firstItem);
            v.pressCard(from);
            // The table is enabled and focused explicitly, and QTRY_VERIFY below waits for the
            // focus to arrive before any key is sent.
            table->setEnabled(true);
            table->setFocus();
        } else {
            tree->setCurrentIndex(items[from]->index());
            v.showLesson(items[from]);
            tree->setFocus();
        }
        QWidget *focused = inTable ? static_cast<QWidget *>(table) : tree;
        QTRY_VERIFY(focused->hasFocus());

        QTest::keyClick(focused, Qt::Key(key));

        if (inTable) {
            QCOMPARE(v.view->currentCardRow, to);
            QCOMPARE(v.view->ui.textEditLeft->toPlainText(), QStringLiteral("q%1").arg(to));
        } else {
            QCOMPARE(v.view->shownLection(), items[to]->lection);
            // A lesson picked with the arrow keys is loaded into the card model, starting with its
            // first card.
            QCOMPARE(v.view->vocableModel->cardAt(0), items[to]->lection->cards.at(0));
        }
    }

    void clearAndDisable()
    {
        View v;
        v.showLesson(v.firstItem);
        v.pressCard(0);
        v.view->ui.checkBoxVocDesc->setChecked(true);
        // clearEditor empties and disables the editors, unchecks the description box and sets the
        // current row to -1.
        v.view->clearEditor();
        QCOMPARE(v.view->ui.textEditLeft->toPlainText(), QString());
        QVERIFY(!v.view->ui.textEditLeft->isEnabled());
        QVERIFY(!v.view->ui.checkBoxMultipleChoice->isEnabled());
        QVERIFY(!v.view->ui.checkBoxVocDesc->isChecked());
        QVERIFY(!v.view->ui.Style_comboBox->isEnabled());
        QVERIFY(!v.view->editorHasCard);
        QCOMPARE(v.view->currentCardRow, -1);

        v.pressCard(1);
        // disableEditor only disables: the loaded text stays.
        v.view->disableEditor();
        QCOMPARE(v.view->ui.textEditLeft->toPlainText(), QStringLiteral("q1"));
        QVERIFY(!v.view->ui.textEditLeft->isEnabled());
        QVERIFY(!v.view->ui.FontBold_Button->isEnabled());
    }

    void filterFromTheView()
    {
        View v(12);
        v.showLesson(v.firstItem);
        QCOMPARE(v.view->ui.filterComboBox->count(), 3);
        QCOMPARE(v.view->ui.filterComboBox->itemText(2), QStringLiteral("Antwort"));
        v.view->ui.lineEditFilterFor->setText("Q1");
        // The match ignores case, so "Q1" finds q1, q10 and q11 among 12 cards.
        QCOMPARE(v.view->cardFilterModel->rowCount(), 3); // q1, q10, q11
        v.view->ui.filterComboBox->setCurrentIndex(2);
        // Filter entry 2 searches the answers, which read "a0" to "a11", so nothing contains "Q1".
        QCOMPARE(v.view->cardFilterModel->rowCount(), 0);
        v.view->ui.filterComboBox->setCurrentIndex(0);
        QCOMPARE(v.view->cardFilterModel->rowCount(), 3);
        v.view->ui.lineEditFilterFor->setText("a1*");
        // No question starts with "a", so nothing is shown.
        QCOMPARE(v.view->cardFilterModel->rowCount(), 0);
    }

    // What a filter change does to the table beyond the rows it shows: the
    // selection keeps the rows still shown (hidden rows are not selected again
    // when they come back), a hidden current cell moves to the nearest row
    // shown before and after the change (above first, then below, else none),
    // and the row headers keep the card numbers. Steps: "text WORD" types into
    // the filter, "column N" picks filter entry N, "selectall" selects every
    // row, "extend A B" selects the rows of cards A to B as Shift+click does
    // (replacing what the last such step selected, not the rest). Cards listed in `hund` ask "Hund N", those in `katze` answer
    // "Hundekatze N"; the others ask "qN" and answer "aN".
    void filterKeepsSelectionAndCurrent_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QList<int>>("hund");
        QTest::addColumn<QList<int>>("katze");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QPoint>("current"); // (column, card row)
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected"); // after each step
        const QList<int> none;
        const QList<int> odd{1, 3, 5, 7, 9};
        QTest::newRow("current hidden, to the row above")
            << 10 << odd << none << none << QPoint(0, 4) << QStringList{"text hund", "text "}
            << QStringList{"shown 1 3 5 7 9; selected; current 3/0",
                           "shown 0-9; selected; current 3/0"};
        // Card 0 has no shown row above it, so the current cell, in column 1, goes down to card 6.
        QTest::newRow("current hidden at the top, to the row below")
            << 10 << QList<int>{6, 8} << none << none << QPoint(1, 0) << QStringList{"text HUND"}
            << QStringList{"shown 6 8; selected; current 6/1"};
        QTest::newRow("current hidden, nothing left")
            << 10 << odd << none << none << QPoint(0, 4) << QStringList{"text pferd", "text "}
            << QStringList{"shown; selected; current none", "shown 0-9; selected; current none"};
        QTest::newRow("current shown stays")
            << 10 << odd << none << none << QPoint(2, 7) << QStringList{"text hund", "text "}
            << QStringList{"shown 1 3 5 7 9; selected; current 7/2",
                           "shown 0-9; selected; current 7/2"};
        // Trace: "h" keeps 1, 2 and 5 with current 5; "hund 2" hides 5, and 2 is the nearest row
        // above that was shown both before and after; "hund" keeps 2; "5" hides 2, and 5 is the
        // only row shown on both sides, so the current cell goes down to it.
        QTest::newRow("several keys, current moves each time")
            << 10 << QList<int>{1, 2, 5} << none << none << QPoint(0, 5)
            << QStringList{"text h", "text hund 2", "text hund", "text 5", "text "}
            << QStringList{"shown 1 2 5; selected; current 5/0",
                           "shown 2; selected; current 2/0",
                           "shown 1 2 5; selected; current 2/0",
                           "shown 5; selected; current 5/0", "shown 0-9; selected; current 5/0"};
        QTest::newRow("selection keeps the rows still shown")
            << 10 << odd << none << QList<int>{1, 2, 3, 8, 9} << QPoint(0, 2)
            << QStringList{"text hund", "text "}
            << QStringList{"shown 1 3 5 7 9; selected 1 3 9; current 1/0",
                           "shown 0-9; selected 1 3 9; current 1/0"};
        QTest::newRow("selection extended after filter changes")
            << 10 << odd << none << QList<int>{1, 3, 9} << QPoint(0, 1)
            << QStringList{"text hund", "extend 5 7", "text ", "extend 2 4"}
            << QStringList{"shown 1 3 5 7 9; selected 1 3 9; current 1/0",
                           "shown 1 3 5 7 9; selected 1 3 5 7 9; current 1/0",
                           "shown 0-9; selected 1 3 5 7 9; current 1/0",
                           "shown 0-9; selected 1-5 7 9; current 1/0"};
        QTest::newRow("selection of hidden rows only")
            << 10 << odd << none << QList<int>{0, 2} << QPoint(0, 2)
            << QStringList{"text hund", "text "}
            << QStringList{"shown 1 3 5 7 9; selected; current 1/0",
                           "shown 0-9; selected; current 1/0"};
        // Past 1,000 cells a whole selected table is kept in another way; still
        // only the rows left shown stay selected.
        QTest::newRow("whole table selected, many rows")
            << 400 << QList<int>{3, 4, 5, 200, 399} << none << none << QPoint(0, 100)
            << QStringList{"selectall", "text hund", "text ", "text hund"}
            << QStringList{"shown 0-399; selected 0-399; current 100/0",
                           "shown 3-5 200 399; selected 3-5 200 399; current 5/0",
                           "shown 0-399; selected 3-5 200 399; current 5/0",
                           "shown 3-5 200 399; selected 3-5 200 399; current 5/0"};
        QList<int> from50;
        for (int row = 50; row < 400; ++row)
            from50.append(row);
        QList<int> below350;
        for (int row = 0; row < 350; ++row)
            below350.append(row);
        // Cards 50 to 399 ask "Hund …" and cards 0 to 349 answer "Hundekatze …". Switching to
        // entry 2 brings in cards 0 to 49, which were hidden when everything was selected, so they
        // come back unselected.
        QTest::newRow("whole table selected, as many rows shown after")
            << 400 << from50 << below350 << none << QPoint(0, 100)
            << QStringList{"column 1", "text hund", "selectall", "column 2", "column 0"}
            << QStringList{"shown 0-399; selected; current 100/0",
                           "shown 50-399; selected; current 100/0",
                           "shown 50-399; selected 50-399; current 100/0",
                           "shown 0-349; selected 50-349; current 100/0",
                           "shown 0-399; selected 50-349; current 100/0"};
        // A column switch hides and shows rows at once: the current cell moves
        // among the rows shown both before and after.
        QTest::newRow("column switch, nothing shown on both sides")
            << 10 << QList<int>{2, 4} << QList<int>{5, 6} << QList<int>{4, 5} << QPoint(0, 4)
            << QStringList{"text hund", "column 1", "column 2", "column 0", "text tz"}
            << QStringList{"shown 2 4-6; selected 4 5; current 4/0",
                           "shown 2 4; selected 4; current 4/0",
                           "shown 5 6; selected; current none",
                           "shown 2 4-6; selected; current none",
                           "shown 5 6; selected; current none"};
        // Switching to entry 2 leaves 5 and 6 on both sides and none above card 4, so the cell
        // goes down to 5; switching back to entry 1 shares no row with 5 and 6, so it becomes
        // none.
        QTest::newRow("column switch, current to the row below")
            << 10 << QList<int>{2, 4} << QList<int>{5, 6} << none << QPoint(1, 4)
            << QStringList{"text hund", "column 2", "column 1"}
            << QStringList{"shown 2 4-6; selected; current 4/1",
                           "shown 5 6; selected; current 5/1", "shown 2 4; selected; current none"};
        QTest::newRow("column switch, current to the row above")
            << 10 << QList<int>{2, 4} << QList<int>{5, 6} << none << QPoint(0, 6)
            << QStringList{"text hund", "column 1", "column 0"}
            << QStringList{"shown 2 4-6; selected; current 6/0",
                           "shown 2 4; selected; current 4/0",
                           "shown 2 4-6; selected; current 4/0"};
    }

    void filterKeepsSelectionAndCurrent()
    {
        QFETCH(int, cards);
        QFETCH(QList<int>, hund);
        QFETCH(QList<int>, katze);
        QFETCH(QList<int>, selected);
        QFETCH(QPoint, current);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        View v(cards);
        for (int row : hund)
            v.first.lesson.cards[row]->setQuestion(paragraphs({QStringLiteral("Hund %1").arg(row)}));
        for (int row : katze)
            v.first.lesson.cards[row]->setAnswer(
                paragraphs({QStringLiteral("Hundekatze %1").arg(row)}));
        v.showLesson(v.firstItem);
        CMXTableView *table = v.view->ui.tableViewSelectedLection;
        // The tester checks the filter model's consistency on every change while the steps run and
        // reports any breach as a QtTest failure.
        QAbstractItemModelTester tester(v.view->cardFilterModel,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The QPoint holds x as the column and y as the card row.
        table->setCurrentIndex(v.view->tableIndexOfCard(current.y(), current.x()));
        v.selectCards(selected);
        QCOMPARE(steps.size(), expected.size());
        for (int step = 0; step < steps.size(); ++step) {
            // "extend 5 7" splits into the action "extend" and the value "5 7", whose two numbers
            // are the first and last card of the range.
            const QString action = steps[step].section(' ', 0, 0);
            const QString value = steps[step].section(' ', 1);
            if (action == QLatin1String("text"))
                v.view->ui.lineEditFilterFor->setText(value);
            else if (action == QLatin1String("column"))
                v.view->ui.filterComboBox->setCurrentIndex(value.toInt());
            else if (action == QLatin1String("extend"))
                table->selectionModel()->select(
                    QItemSelection(v.view->tableIndexOfCard(value.section(' ', 0, 0).toInt()),
                                   v.view->tableIndexOfCard(value.section(' ', 1, 1).toInt())),
                    QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows);
            else
                table->selectAll();
            QCOMPARE(tableState(v.view), expected[step]);
            // The row headers name the cards' rows in the lesson.
            const QAbstractItemModel *shown = table->model();
            QCOMPARE(table->verticalHeader()->count(), shown->rowCount());
            for (int row = 0; row < shown->rowCount(); ++row) {
                const int card = v.view->cardIndex(shown->index(row, 0)).row();
                // Headers show the card's row in the lesson, padded to two digits below 10: card 3
                // reads "03" and card 12 reads "12".
                QCOMPARE(shown->headerData(row, Qt::Vertical).toString(),
                         card < 10 ? QStringLiteral("0%1").arg(card) : QString::number(card));
            }
            QCOMPARE(shown->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Antwort"));
        }
    }

    // Card text that names a local picture: the editors do not read the file.
    void editorsLoadNoLocalFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.png");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
        const QUrl url = QUrl::fromLocalFile(path);
        View v;
        v.first.lesson.cards[0]->setQuestion(
            QStringLiteral("<html><body><p>Bild<img src=\"%1\"/></p></body></html>").arg(url.toString()));
        v.first.lesson.cards[0]->setAnswer(v.first.lesson.cards[0]->question());
        v.showLesson(v.firstItem);
        v.pressCard(0);
        for (QTextEdit *editor : {v.view->ui.textEditLeft, v.view->ui.textEditRight}) {
            // Asking for the document size forces a full layout, so any picture the editor would
            // load has been requested before the resource is checked.
            editor->document()->documentLayout()->documentSize();
            QVERIFY(!editor->document()->resource(QTextDocument::ImageResource, url).isValid());
        }
        // The table cell still shows the text of the card, starting with "Bild".
        QCOMPARE(v.view->vocableModel->index(0, 0).data().toString().left(4), QStringLiteral("Bild"));
    }
};

QTEST_MAIN(TestCardEditors)
#include "tst_cardeditors.moc"
