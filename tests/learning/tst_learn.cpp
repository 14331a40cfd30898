// The quiz window: progress, recording of answers per method, the end of a
// run, box counts, the lesson line, the mnemonic and the card edit.

#include "quizfixture.h"
#include "whenmodal.h"

#include "app/cmxdataholder.h"
#include "cardtextdocument.h"
#include "cmxeditvocabledialog.h"
#include "cmxlearn.h"
#include "learning/cmxlearnvocablemodel.h"
#include "learning/cmxprogramoptions.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/cmxappsettings.h"
#include "user/cmxuser.h"

#include <QScopeGuard>
#include <QtTest>

#include <array>

namespace {

// Closing text the tests expect when the run ends with no card counted as wrong; closingQuestion
// and closingTextOfALongTermRun compare it whole, so any change to a space or line break in the
// view's message fails them.
const QString kFinishedText = "\nSie haben alle Karten, die für heute dran waren, gelernt! \n\n"
                              "Möchten Sie zurück zum Hauptmenü?\n\n";
// Closing text the tests expect when a card answered wrong in this run is still counted at the end
// of a long-term run, as in the rows "last wrong" and "RRRRW".
const QString kWrongText =
    "\nDas Lernen der Lektion wurde abgeschlossen. Es waren jedoch einige Karten dabei,\n"
    "die falsch gelernt wurden. Versuchen Sie es doch einfach nochmal!\n\n"
    "Möchten Sie jetzt zum Hauptmenü zurückkehren?\n\n";
// Closing text the tests expect when a card that already had one wrong answer earlier today is
// answered wrong again in this run.
const QString kWrongAgainText =
    "\nLeider wurden eine oder mehrere Karten ein weiteres Mal falsch gelernt.\n"
    "Für heute stehen diese Karten nicht mehr zum lernen bereit.\n"
    "Versuchen Sie es morgen einfach nochmal!\n\n"
    "Möchten Sie jetzt zum Hauptmenü zurückkehren?\n\n";
// Closing text in HTML line breaks that the tests expect when cardsPerDay is 3 and the run holds
// more cards than that; the bold 3 is the day's limit as the view writes it.
const QString kLimitText3 =
    "<br>Sie haben alle Karten, die für heute dran waren, gelernt! <br><br>"
    "In den Einstellungen für die Lernmethode wurde angegeben,<br>"
    "Dass an einem Tag <b>3</b> Vokabeln gelernt werden sollen.<br>"
    "Es befinden sich noch einige weitere in den ausgewählten<br>"
    "Lektionen.<br><br>Trotzdem zum Hauptmenü zurückkehren?<br><br>";

// Reads the six box count labels in box order 1 to 6 and returns their texts, so a test can
// compare them in one step with a list built in the same order.
QStringList shownBoxCounts(const CMXLearn &view)
{
    QStringList shown;
    for (const QLabel *label : {view.ui.labelKasten0, view.ui.labelKasten1, view.ui.labelKasten2,
                                view.ui.labelKasten3, view.ui.labelKasten4, view.ui.labelKasten5})
        shown << label->text();
    return shown;
}

} // namespace

// Each private slot is a Qt Test function; a slot ending in _data fills the rows for the slot of
// the same name, and QtTest runs that slot once per row with the row's values fetched by QFETCH.
class TestLearn : public QObject
{
    Q_OBJECT

private slots:
    void progress_data();
    void progress();

    void recordsAnswer_data();
    void recordsAnswer();
    void lastCardEndsTheRun_data();
    void lastCardEndsTheRun();
    void longTermRunWithUnsetDueDaysEndsAtItsLastCard();
    void closingQuestion_data();
    void closingQuestion();
    void closingQuestionCountsWrongCards_data();
    void closingQuestionCountsWrongCards();
    void closingTextOfALongTermRun_data();
    void closingTextOfALongTermRun();
    void nothingRecordedWithoutACard();
    void ownAnswerNeverDecides();
    void inactiveCardIsNotShown();

    void revealShowsAnswerAndJudgeButtons();
    void boxCounts();
    void boxCountsFollowTheAnswers_data();
    void boxCountsFollowTheAnswers();
    void boxCountsReadableAtTheLeastSize_data();
    void boxCountsReadableAtTheLeastSize();
    void lessonLine_data();
    void lessonLine();
    void lessonLineNamesTheLessonHoldingTheCard();
    void mnemonicToggle();
    void answerFontOfSizeZeroBecomesTwelve();
    void ownAnswerEmptiedByKeys();

    void editDialog_data();
    void editDialog();
    void resetLearnViewEmptiesTheFields();
    void cardTextLoadsNoFiles();
};

// The value column is the progress bar value in whole percent of answers over cards: 1 of 4 gives
// 25, while 1 of 3 gives 33 and 2 of 3 gives 66, so the expected value is cut off, not rounded.
void TestLearn::progress_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("answers");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("value");

    QTest::newRow("4 cards, first shown") << 4 << 0 << "<b>Fortschritt</b>: (0 von 4)" << 0;
    QTest::newRow("4 cards, one answer") << 4 << 1 << "<b>Fortschritt</b>: (1 von 4)" << 25;
    QTest::newRow("4 cards, three answers") << 4 << 3 << "<b>Fortschritt</b>: (3 von 4)" << 75;
    QTest::newRow("3 cards, one answer") << 3 << 1 << "<b>Fortschritt</b>: (1 von 3)" << 33;
    QTest::newRow("3 cards, two answers") << 3 << 2 << "<b>Fortschritt</b>: (2 von 3)" << 66;
}

void TestLearn::progress()
{
    QFETCH(int, cards);
    QFETCH(int, answers);
    QFETCH(QString, line);
    QFETCH(int, value);

    // Method 1 is the fixed order, so the cards are asked in the order they are added and the
    // answered count maps straight to a card index.
    QuizFixture quiz(1);
    CMXLection *lesson = quiz.lesson("Tiere");
    for (int i = 0; i < cards; ++i)
        quiz.card(lesson);
    quiz.start();
    for (int i = 0; i < answers; ++i)
        quiz.answer(true);

    QCOMPARE(quiz.learn->ui.labelProgressBar->text(), line);
    QCOMPARE(quiz.learn->ui.progressBar->value(), value);
    // After n right answers the current card is the card at index n, and no closing message has
    // been shown, because even the row with three answers stops before the fourth card is
    // answered.
    QCOMPARE(quiz.learn->currentVocable, quiz.cards.at(answers));
    QVERIFY(quiz.messenger.messages.isEmpty());
}

void TestLearn::recordsAnswer_data()
{
    // Columns: the learning method (0 random, 1 fixed order, 2 long-term), the judgement, and the
    // box index, learn day and wrong day the first card should hold afterwards, plus its answer
    // count before this answer.
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("lastLearnDay");
    QTest::addColumn<int>("wrongDay");
    QTest::addColumn<int>("answeredBefore");

    // The first card starts in box 3 (index 2).
    QTest::newRow("random, right") << 0 << true << 3 << kToday << 0 << 2;
    // A wrong answer in random order drops the card from index 2 to 1 and stamps both the learn
    // day and the wrong day with today.
    QTest::newRow("random, wrong") << 0 << false << 1 << kToday << kToday << 2;
    // The method sees the answer already counted, so a card answered once
    // before is no first answer and does not jump to box 5.
    QTest::newRow("random, right, answered once before") << 0 << true << 3 << kToday << 0 << 1;
    // In fixed order a right answer leaves both the box and the learn day alone, and a wrong one
    // keeps the box while still stamping both days.
    QTest::newRow("fixed order, right") << 1 << true << 2 << 0 << 0 << 2;
    QTest::newRow("fixed order, wrong") << 1 << false << 2 << kToday << kToday << 2;
    // Long-term moves a right card one box up, from index 2 to 3, and sends a wrong card back to
    // index 0.
    QTest::newRow("long-term, right") << 2 << true << 3 << kToday << 0 << 2;
    QTest::newRow("long-term, wrong") << 2 << false << 0 << kToday << kToday << 2;
}

void TestLearn::recordsAnswer()
{
    QFETCH(int, method);
    QFETCH(bool, right);
    QFETCH(int, box);
    QFETCH(int, lastLearnDay);
    QFETCH(int, wrongDay);
    QFETCH(int, answeredBefore);

    QuizFixture quiz(method);
    CMXLection *lesson = quiz.lesson("Tiere");
    // The second argument puts the card into box index 2; timesAnswered is preset before start so
    // the method sees the prior count.
    CMXVocable *first = quiz.card(lesson, 2);
    first->timesAnswered = answeredBefore;
    CMXVocable *second = quiz.card(lesson);
    quiz.card(lesson);
    quiz.start();
    QCOMPARE(quiz.learn->currentVocable, first);

    quiz.answer(right);

    QCOMPARE(quiz.user->rightToday, right ? 1 : 0);
    QCOMPARE(quiz.user->wrongToday, right ? 0 : 1);
    QCOMPARE(first->timesAnswered, answeredBefore + 1);
    QCOMPARE(int(first->box), box);
    QCOMPARE(first->lastLearnDay, lastLearnDay);
    QCOMPARE(first->wrongDay, wrongDay);
    // One answer marks the card table once and nothing more: no "back" call, because two cards are
    // still left in the run.
    QCOMPARE(quiz.host.calls, QStringList{"modified"});
    QCOMPARE(quiz.learn->currentVocable, second);
    // The next card's question is shown at once; the fixture names questions "Frage" plus the
    // card's one-based position.
    QCOMPARE(quiz.learn->ui.textEditLeft_learning->toPlainText(), QString("Frage 2"));
    QVERIFY(quiz.messenger.messages.isEmpty());
}

void TestLearn::lastCardEndsTheRun_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("right");

    // Six rows, one per method and judgement, named through addRow's format such as "method 2,
    // wrong".
    for (int method : {0, 1, 2}) {
        QTest::addRow("method %d, right", method) << method << true;
        QTest::addRow("method %d, wrong", method) << method << false;
    }
}

void TestLearn::lastCardEndsTheRun()
{
    QFETCH(int, method);
    QFETCH(bool, right);

    QuizFixture quiz(method);
    CMXLection *lesson = quiz.lesson("Tiere");
    CMXVocable *only = quiz.card(lesson);
    quiz.start();

    quiz.answer(right);

    // With a single card the first answer is also the last, so the run ends with exactly one
    // closing message, which the fixture's messenger records instead of showing.
    QCOMPARE(quiz.messenger.messages.size(), 1);
    QCOMPARE(quiz.messenger.messages.first().title, QString("Abfrage beendet"));
    QCOMPARE(quiz.user->rightToday + quiz.user->wrongToday, 1);
    QCOMPARE(only->timesAnswered, 1);
    QCOMPARE(only->wrongCountToday, right ? 0 : 1);
    // Back to the user view, and the card table marked after the question.
    QCOMPARE(quiz.host.calls, (QStringList{"back", "modified"}));
    // The view keeps the answered card as current and the run's cursor stays at 0; the run does
    // not step past its end.
    QCOMPARE(quiz.learn->currentVocable, only);
    QCOMPARE(quiz.run->cursor, 0);
}

void TestLearn::longTermRunWithUnsetDueDaysEndsAtItsLastCard()
{
    // Method 2 is the long-term method, whose run can end at an index before the list's end when
    // no later card is due.
    QuizFixture quiz(2);
    // Days of -1: every card is due at every index, so only the end of the
    // list can end the run.
    quiz.user->options.daysPerBox = {{-1, -1, -1, -1, -1, -1}};
    // The work-day table is set to the same -1 values, so the test holds whichever of the two
    // tables the run reads for today.
    quiz.user->options.workDaysPerBox = quiz.user->options.daysPerBox;
    CMXLection *lesson = quiz.lesson("Tiere");
    for (int i = 0; i < 3; ++i)
        quiz.card(lesson);
    quiz.start();

    quiz.answer(true);
    quiz.answer(false);
    // Two of three cards answered, one of them wrong, and still no closing message: the wrong
    // answer does not end the run early.
    QVERIFY(quiz.messenger.messages.isEmpty());
    quiz.answer(true);

    QCOMPARE(quiz.messenger.messages.size(), 1);
    QCOMPARE(quiz.user->rightToday, 2);
    QCOMPARE(quiz.user->wrongToday, 1);
    for (const CMXVocable *card : std::as_const(quiz.cards))
        QCOMPARE(card->timesAnswered, 1);
    QCOMPARE(quiz.learn->currentVocable, quiz.cards.last());
}

// choice is the button text the messenger answers with; calls holds the host calls expected from
// the third on, after the two marks left by the first two answers.
void TestLearn::closingQuestion_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("Ja") << "Ja" << QStringList{"back", "modified"};
    QTest::newRow("Nein") << "Nein" << QStringList{"back", "next run", "modified"};
}

void TestLearn::closingQuestion()
{
    QFETCH(QString, choice);
    QFETCH(QStringList, calls);

    QuizFixture quiz(1);
    CMXLection *lesson = quiz.lesson("Tiere");
    for (int i = 0; i < 3; ++i)
        quiz.card(lesson);
    // The next run asks the cards in the other order.
    quiz.host.onShowLearn = [&quiz] {
        QList<CMXVocable *> reversed(quiz.cards.rbegin(), quiz.cards.rend());
        quiz.start(reversed);
    };
    quiz.start();
    // Queued before the answers, so the closing question that follows the third answer is answered
    // with this button.
    quiz.messenger.answers = QStringList{choice};

    for (int i = 0; i < 3; ++i)
        quiz.answer(true);

    QCOMPARE(quiz.messenger.messages.size(), 1);
    const RecordedMessage &shown = quiz.messenger.messages.first();
    QCOMPARE(shown.title, QString("Abfrage beendet"));
    QCOMPARE(shown.text, kFinishedText);
    QCOMPARE(shown.icon, CMXMessenger::Icon::NoIcon);
    QCOMPARE(shown.buttons, (QStringList{"Ja", "Nein"}));
    // Each answer marks the cards; the last one after the question.
    QCOMPARE(quiz.host.calls.mid(2), calls);
    // Both choices leave the progress line at 0 of 3 right after the closing question.
    QCOMPARE(quiz.learn->ui.labelProgressBar->text(), QString("<b>Fortschritt</b>: (0 von 3)"));
    if (choice == "Nein") {
        // The reversed run starts with the last card added, whose question is "Frage 3"; one right
        // answer then moves to the middle card and to 1 of 3.
        QCOMPARE(quiz.learn->currentVocable, quiz.cards.last());
        QCOMPARE(quiz.learn->ui.textEditLeft_learning->toPlainText(), QString("Frage 3"));
        // The next run goes on from its first card.
        quiz.answer(true);
        QCOMPARE(quiz.learn->currentVocable, quiz.cards.at(1));
        QCOMPARE(quiz.learn->ui.labelProgressBar->text(), QString("<b>Fortschritt</b>: (1 von 3)"));
    }
}

// opening is the start of the closing text each row expects; only the start is compared, so the
// rest of the text can change without breaking this test.
void TestLearn::closingQuestionCountsWrongCards_data()
{
    QTest::addColumn<bool>("lastRight");
    QTest::addColumn<QString>("opening");

    // A card answered right carries no wrong day (0) and counts as no wrong
    // card.
    QTest::newRow("all right") << true << "\nSie haben alle Karten, die für heute dran waren";
    QTest::newRow("last wrong") << false << "\nDas Lernen der Lektion wurde abgeschlossen.";
}

void TestLearn::closingQuestionCountsWrongCards()
{
    QFETCH(bool, lastRight);
    QFETCH(QString, opening);

    QuizFixture quiz(2);
    CMXLection *lesson = quiz.lesson("Tiere");
    // Two long-term cards, both in box 0 and both asked in this run.
    quiz.card(lesson);
    CMXVocable *last = quiz.card(lesson);
    quiz.start();

    quiz.answer(true);
    quiz.answer(lastRight);

    // Only the last index ends the run here.
    QCOMPARE(last->wrongDay, lastRight ? 0 : kToday);
    QCOMPARE(quiz.messenger.messages.size(), 1);
    // On a mismatch the whole recorded text is printed, since startsWith alone would not tell what
    // was shown.
    QVERIFY2(quiz.messenger.messages.first().text.startsWith(opening),
             qPrintable(quiz.messenger.messages.first().text));
}

void TestLearn::closingTextOfALongTermRun_data()
{
    // answers holds R or W per card in asking order; wrongBefore lists the indexes of cards
    // already answered wrong once today; rows with a cardsPerDay of 0 expect no limit text.
    QTest::addColumn<QString>("answers");
    QTest::addColumn<QList<int>>("wrongBefore");
    QTest::addColumn<int>("cardsPerDay");
    QTest::addColumn<QString>("text");

    // Only the indexes at which the run counts as finished are looked at: a
    // card answered wrong once today keeps the indexes up to its own open.
    QTest::newRow("all right") << "RRRRR" << QList<int>{} << 0 << kFinishedText;
    QTest::newRow("last wrong") << "RRRRW" << QList<int>{} << 0 << kWrongText;
    // A wrong answer on the first card alone still ends with the finished text, while the same
    // wrong answer on the last card in "RRRRW" gives the wrong text.
    QTest::newRow("first wrong only") << "WRRRR" << QList<int>{} << 0 << kFinishedText;
    QTest::newRow("middle wrong only") << "RRWRR" << QList<int>{} << 0 << kFinishedText;
    // Card 4 was wrong earlier today and is wrong again now, so the run ends with the wrong-again
    // text instead of the plain wrong text.
    QTest::newRow("wrong again last") << "RRRRW" << QList<int>{4} << 0 << kWrongAgainText;
    QTest::newRow("wrong again in the middle") << "RRWRR" << QList<int>{2} << 0
                                                << kWrongAgainText;
    QTest::newRow("wrong again behind a wrong card") << "RWRWR" << QList<int>{3} << 0
                                                      << kWrongAgainText;
    // Same answers as the row above, but now the card wrong again is card 1, ahead of card 3 that
    // is wrong for the first time, and the expected text is the finished one.
    QTest::newRow("wrong again before a wrong card") << "RWRWR" << QList<int>{1} << 0
                                                      << kFinishedText;
    // Cards wrong earlier today but right this time do not count as wrong again.
    QTest::newRow("wrong earlier today, right now") << "RRRRR" << QList<int>{0, 4} << 0
                                                 << kFinishedText;
    // A limit of 3 with five cards expects the limit text, while a limit of 5 with five cards
    // expects the finished text, so the limit text needs more cards than the day's number.
    QTest::newRow("more cards than a day's") << "RRRRR" << QList<int>{} << 3 << kLimitText3;
    QTest::newRow("as many cards as a day's") << "RRRRR" << QList<int>{} << 5 << kFinishedText;
}

void TestLearn::closingTextOfALongTermRun()
{
    QFETCH(QString, answers);
    QFETCH(QList<int>, wrongBefore);
    QFETCH(int, cardsPerDay);
    QFETCH(QString, text);

    QuizFixture quiz(2);
    quiz.user->options.cardsPerDay = cardsPerDay;
    CMXLection *lesson = quiz.lesson("Tiere");
    for (int i = 0; i < answers.size(); ++i) {
        CMXVocable *card = quiz.card(lesson);
        // These fields are set to look as if the card had been answered wrong once today in an
        // earlier run, before the run starts and reads them.
        if (wrongBefore.contains(i)) {
            // Answered wrong once today, in an earlier run.
            card->lastLearnDay = kToday;
            card->wrongDay = kToday;
            card->wrongCountToday = 1;
        }
    }
    quiz.start();

    for (int i = 0; i < answers.size(); ++i) {
        // Checked before every answer, so a closing message after any answer but the last fails
        // the row.
        QVERIFY(quiz.messenger.messages.isEmpty());
        quiz.answer(answers.at(i) == 'R');
    }

    QCOMPARE(quiz.messenger.messages.size(), 1);
    QCOMPARE(quiz.messenger.messages.first().text, text);
    // QString::count returns qsizetype, cast to int to match the user's counters.
    QCOMPARE(quiz.user->rightToday, int(answers.count('R')));
    QCOMPARE(quiz.user->wrongToday, int(answers.count('W')));
}

void TestLearn::nothingRecordedWithoutACard()
{
    QuizFixture quiz(2);
    CMXLection *lesson = quiz.lesson("Tiere");
    quiz.card(lesson);
    quiz.start();
    // With the current card taken away, both judge buttons must leave every counter, the host and
    // the messenger untouched.
    quiz.learn->currentVocable = nullptr;

    quiz.learn->on_buttonCorrect_clicked();
    quiz.learn->on_buttonWrong_clicked();

    QCOMPARE(quiz.user->rightToday, 0);
    QCOMPARE(quiz.user->wrongToday, 0);
    QVERIFY(quiz.host.calls.isEmpty());
    QVERIFY(quiz.messenger.messages.isEmpty());
}

void TestLearn::ownAnswerNeverDecides()
{
    QuizFixture quiz(1);
    CMXLection *lesson = quiz.lesson("Tiere");
    CMXVocable *first = quiz.card(lesson);
    quiz.card(lesson);
    quiz.start();

    // Text typed into the own-answer box has no effect on the judgement; the right button alone
    // counts, and the box is emptied for the next card.
    quiz.learn->ui.textEditRight->setPlainText("völlig daneben");
    quiz.answer(true);

    QCOMPARE(quiz.user->rightToday, 1);
    QCOMPARE(first->wrongDay, 0);
    QCOMPARE(quiz.learn->ui.textEditRight->toPlainText(), QString());
}

void TestLearn::inactiveCardIsNotShown()
{
    QuizFixture quiz(1);
    CMXLection *lesson = quiz.lesson("Tiere");
    CMXVocable *card = quiz.card(lesson);
    quiz.start();
    // The card is switched off after the run started and the question box is emptied, so any text
    // seen afterwards can only come from showCurrentVocable.
    card->active = false;
    quiz.learn->ui.textEditLeft_learning->clear();

    quiz.learn->showCurrentVocable();

    QCOMPARE(quiz.learn->ui.textEditLeft_learning->toPlainText(), QString());
}

void TestLearn::revealShowsAnswerAndJudgeButtons()
{
    QuizFixture quiz(1);
    CMXLection *lesson = quiz.lesson("Tiere");
    quiz.card(lesson);
    quiz.card(lesson);
    quiz.start();
    CMXLearn &view = *quiz.learn;

    // Before the reveal only the show-answer button is visible; the judge buttons, the multiple
    // choice table and the check button stay hidden.
    QVERIFY(view.ui.buttonShowAnswer->isVisible());
    QVERIFY(!view.ui.buttonCorrect->isVisible());
    QVERIFY(!view.ui.buttonWrong->isVisible());
    QVERIFY(!view.ui.tableWidgetMC->isVisible());
    QVERIFY(!view.ui.buttonCheck->isVisible());
    QCOMPARE(view.ui.textEditShowAnswer->toPlainText(), QString());

    view.ui.buttonShowAnswer->click();

    QCOMPARE(view.ui.textEditShowAnswer->toPlainText(), QString("Antwort 1"));
    QVERIFY(!view.ui.buttonShowAnswer->isVisible());
    QVERIFY(view.ui.buttonCorrect->isVisible());
    QVERIFY(view.ui.buttonWrong->isVisible());
    // After the reveal the own answer can no longer be edited.
    QVERIFY(view.ui.textEditRight->isReadOnly());
    // Tab no longer leaves the judge buttons for the boxes and the side
    // controls.
    const QList<QWidget *> clickOnly{view.ui.textEditLeft_learning, view.ui.textEditRight,
                                     view.ui.textEditShowAnswer,    view.ui.tableWidgetMC,
                                     view.ui.buttonBack,            view.ui.btnHelp,
                                     view.ui.btn_showLeftEselsbruecke, view.ui.checkBoxShowBilder,
                                     view.ui.btn_playLeftAudio,     view.ui.btn_showRightMindmap};
    // Each listed widget must take focus only by a click, so the Tab order stays on the judge
    // buttons.
    for (const QWidget *widget : clickOnly)
        QCOMPARE(widget->focusPolicy(), Qt::ClickFocus);

    // The next card is asked with the focus back in the own-answer box and
    // without the answer of the one before.
    view.ui.buttonCorrect->click();
    QCOMPARE(view.ui.textEditLeft_learning->toPlainText(), QString("Frage 2"));
    QCOMPARE(view.ui.textEditShowAnswer->toPlainText(), QString());
    // The own-answer box gets the focus back, its focus policy returns to StrongFocus and it can
    // be edited again.
    QCOMPARE(view.focusWidget(), view.ui.textEditRight);
    QCOMPARE(view.ui.textEditRight->focusPolicy(), Qt::StrongFocus);
    QVERIFY(!view.ui.textEditRight->isReadOnly());
}

void TestLearn::boxCounts()
{
    QuizFixture quiz(1);
    CMXLection *lesson = quiz.lesson("Tiere");
    // Five cards in box indexes 5, 0, 0, 3 and 9; the card at index 9 lies outside the six labels
    // and shows up in none of them.
    quiz.card(lesson, 5);
    quiz.card(lesson, 0);
    quiz.card(lesson, 0);
    quiz.card(lesson, 3);
    quiz.card(lesson, 9);
    quiz.start();
    CMXLearn &view = *quiz.learn;

    // The current card is in box index 5 and the label shows "6", so the box is shown one-based.
    QCOMPARE(view.ui.labelVocInCase->text(), QString("6"));
    const QList<QLabel *> counts{view.ui.labelKasten0, view.ui.labelKasten1, view.ui.labelKasten2,
                                 view.ui.labelKasten3, view.ui.labelKasten4, view.ui.labelKasten5};
    QStringList shown;
    for (const QLabel *label : counts)
        shown << label->text();
    // Index 0 holds two cards, 3 and 5 one each, and the card at index 9 is counted nowhere: "2",
    // "0", "0", "1", "0", "1".
    QCOMPARE(shown, (QStringList{"2", "0", "0", "1", "0", "1"}));

    quiz.answer(true);
    // Fixed order moves on to the second card, in box index 0, so the label now reads "1".
    QCOMPARE(view.ui.labelVocInCase->text(), QString("1"));
}

void TestLearn::boxCountsFollowTheAnswers_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("answers");

    for (int method : {0, 1, 2}) {
        // Six answers for a run of seven entries, so the run never ends and the labels are read
        // after each answer.
        QTest::addRow("method %d, right", method) << method << "RRRRRR";
        QTest::addRow("method %d, mixed", method) << method << "RWWRRW";
    }
}

void TestLearn::boxCountsFollowTheAnswers()
{
    QFETCH(int, method);
    QFETCH(QString, answers);

    QuizFixture quiz(method);
    CMXLection *lesson = quiz.lesson("Tiere");
    CMXVocable *twice = quiz.card(lesson, 2);
    quiz.card(lesson, 0);
    quiz.card(lesson, 5);
    quiz.card(lesson, 1);
    quiz.card(lesson, 3);
    // A card asked twice in one run counts twice.
    quiz.start({quiz.cards.at(0), twice, quiz.cards.at(1), quiz.cards.at(2), twice,
                quiz.cards.at(3), quiz.cards.at(4)});

    for (const QChar answer : answers) {
        quiz.answer(answer == 'R');
        // The expected counts are rebuilt after each answer from the run's card list, one per
        // entry, so the labels must follow each box change, with a repeated card counted at each
        // place it holds.
        QStringList counted(6, "0");
        std::array<int, 6> counts{};
        for (const CMXVocable *card : quiz.run->cards())
            ++counts[size_t(card->box)];
        for (int box = 0; box < 6; ++box)
            counted[box] = QString::number(counts[size_t(box)]);
        QCOMPARE(shownBoxCounts(*quiz.learn), counted);
    }
}

// At the quiz's least size every box count stands whole beside its caption,
// boxes 1 to 3 in the first column and 4 to 6 in the second, inside the box
// and clear of each other and of the box's heading.
void TestLearn::boxCountsReadableAtTheLeastSize_data()
{
    // Number of times the first card, in box index 0, stands in the run; 12345 makes the first
    // count five digits wide.
    QTest::addColumn<int>("inFirstBox");
    // 0: the view's own font; else the box counts in a font of these pixels.
    QTest::addColumn<int>("fontPixels");
    // The three rows check a short count, a wide count and a taller font, each at the smallest
    // size the view allows.
    QTest::newRow("a few cards") << 3 << 0;
    QTest::newRow("a five-digit count") << 12345 << 0;
    QTest::newRow("a font with taller lines") << 3 << 14;
}

void TestLearn::boxCountsReadableAtTheLeastSize()
{
    QFETCH(int, inFirstBox);
    QFETCH(int, fontPixels);
    // A style sheet sets the fonts' sizes, as the program's does.
    const QString sheet = qApp->styleSheet();
    const auto restoreSheet = qScopeGuard([&sheet] { qApp->setStyleSheet(sheet); });
    if (fontPixels > 0)
        qApp->setStyleSheet(QString("QWidget{font-size: %1px;}").arg(fontPixels));
    QuizFixture quiz(1);
    CMXLection *lesson = quiz.lesson("Tiere");
    CMXVocable *first = quiz.card(lesson, 0);
    CMXVocable *last = quiz.card(lesson, 5);
    // A card asked again counts again.
    QList<CMXVocable *> run(inFirstBox, first);
    run << last;
    quiz.start(run);
    CMXLearn &view = *quiz.learn;
    // The window must be shown before its geometry means anything; the resize to minimumSizeHint
    // and the following event processing let the layout settle at the least size.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.resize(view.minimumSizeHint());
    QCoreApplication::processEvents();
    QCOMPARE(shownBoxCounts(view),
             (QStringList{QString::number(inFirstBox), "0", "0", "0", "0", "1"}));

    const QGroupBox *box = view.ui.groupBox;
    const std::array<const QLabel *, 6> captions{view.ui.label_10, view.ui.label_5,
                                                 view.ui.label_6,  view.ui.label_9,
                                                 view.ui.label_7,  view.ui.label_8};
    const std::array<const QLabel *, 6> counts{view.ui.labelKasten0, view.ui.labelKasten1,
                                               view.ui.labelKasten2, view.ui.labelKasten3,
                                               view.ui.labelKasten4, view.ui.labelKasten5};
    QList<const QLabel *> labels{view.ui.labelLernStandBox};
    for (size_t i = 0; i < captions.size(); ++i) {
        const QLabel *caption = captions[i];
        const QLabel *count = counts[i];
        // The captions array follows box order; i + 1 gives the one-based caption text, so an
        // array in the wrong order fails here first.
        QCOMPARE(caption->text(), QString("Kasten %1:").arg(i + 1));
        // Beside its caption, in the same row.
        QVERIFY(count->x() > caption->geometry().right());
        QVERIFY(count->y() <= caption->geometry().bottom()
                && caption->y() <= count->geometry().bottom());
        // Three rows per column: i 4 is column 1, row 1, so its caption must lie below caption 3
        // and right of count 1.
        const size_t column = i / 3;
        const size_t row = i % 3;
        if (row > 0)
            QVERIFY(caption->y() > captions[i - 1]->geometry().bottom());
        if (column > 0)
            QVERIFY(caption->x() > counts[i - 3]->geometry().right());
        labels << caption << count;
    }
    // Faults are gathered instead of failing at the first one, so a single run lists every label
    // that is cut, hidden, outside the box or overlapping.
    QStringList faults;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QLabel *label = labels.at(i);
        const QString name = label->objectName();
        if (!label->isVisible())
            faults << name + " hidden";
        // The heading sits on the box's top edge.
        QRect inside = box->rect();
        // The heading sits on the box's top edge, so only its own top is let past the box's top.
        if (label == view.ui.labelLernStandBox)
            inside.setTop(label->y());
        if (!inside.contains(label->geometry()))
            faults << name + " outside the box";
        // A label narrower or lower than its size hint shows its text cut off; the message gives
        // both sizes.
        if (label->width() < label->sizeHint().width()
            || label->height() < label->sizeHint().height())
            faults << QString("%1 %2x%3, needs %4x%5")
                          .arg(name)
                          .arg(label->width())
                          .arg(label->height())
                          .arg(label->sizeHint().width())
                          .arg(label->sizeHint().height());
        // Each pair is checked once, since j starts after i.
        for (qsizetype j = i + 1; j < labels.size(); ++j) {
            if (label->geometry().intersects(labels.at(j)->geometry()))
                faults << name + " overlaps " + labels.at(j)->objectName();
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

// path is what lessonPath gives: a top lesson alone, a parent and child joined by " / ", and at
// depth 2 only the last two names after "..", with markup characters kept as typed.
void TestLearn::lessonLine_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QString>("path");

    QTest::newRow("top-level lesson") << 0 << "Tiere";
    QTest::newRow("sub-lesson") << 1 << "Tiere / Vögel";
    QTest::newRow("sub-lesson of a sub-lesson") << 2 << "..Vögel / Meisen <b>&</b>";
}

void TestLearn::lessonLine()
{
    QFETCH(int, depth);
    QFETCH(QString, path);

    QuizFixture quiz(1);
    CMXLection *top = quiz.lesson("Tiere");
    CMXLection *asked = top;
    if (depth >= 1)
        asked = quiz.lesson("Vögel", top);
    if (depth >= 2)
        asked = quiz.lesson("Meisen <b>&</b>", asked);
    quiz.card(asked);
    quiz.start();

    QCOMPARE(CMXLearn::lessonPath(quiz.cards.first()), path);
    QLabel *line = quiz.learn->ui.labelLectionname;
    // The label's text is parsed as HTML to get what the user reads; the view pads the path with
    // two spaces in front and 26 behind.
    QTextDocument shown;
    shown.setHtml(line->text());
    // Names are shown as typed, never as markup.
    QCOMPARE(shown.toPlainText(), "  " + path + QString(26, ' '));
    // The lesson line sets its size inline, so it does not follow the application's font size.
    QVERIFY(line->text().contains("font-size:14pt"));
}

void TestLearn::lessonLineNamesTheLessonHoldingTheCard()
{
    QuizFixture quiz(1);
    CMXLection *first = quiz.lesson("Tiere");
    CMXLection *second = quiz.lesson("Vögel");
    quiz.card(first);
    CMXVocable *inSecond = quiz.card(second);
    quiz.card(first);
    quiz.start();

    QCOMPARE(CMXLearn::lessonPath(inSecond), QString("Vögel"));
    // A card outside every lesson gives an empty path.
    CMXVocable stranger;
    QCOMPARE(CMXLearn::lessonPath(&stranger), QString());
    // The line of each card as the run asks it.
    for (const QString path : {"Tiere", "Vögel", "Tiere"}) {
        QTextDocument shown;
        shown.setHtml(quiz.learn->ui.labelLectionname->text());
        QCOMPARE(shown.toPlainText(), "  " + path + QString(26, ' '));
        quiz.answer(true);
    }
}

void TestLearn::mnemonicToggle()
{
    QuizFixture quiz(1);
    CMXLection *lesson = quiz.lesson("Tiere");
    quiz.card(lesson);
    quiz.card(lesson);
    quiz.start();
    CMXLearn &view = *quiz.learn;
    QPushButton *toggle = view.ui.btn_showLeftEselsbruecke;

    // The toggle starts with the mnemonic hidden and names the action to show it.
    QCOMPARE(toggle->text(), QString("Eselsbrücke einblenden"));
    QVERIFY(!view.ui.textEditVocableEselsbruecke->isVisible());

    toggle->click();
    QCOMPARE(toggle->text(), QString("Eselsbrücke ausblenden"));
    QVERIFY(view.ui.textEditVocableEselsbruecke->isVisible());
    QCOMPARE(view.ui.textEditVocableEselsbruecke->toPlainText(), QString("Merksatz 1"));

    // The state carries over to the next card.
    quiz.answer(true);
    QVERIFY(view.ui.textEditVocableEselsbruecke->isVisible());
    QCOMPARE(view.ui.textEditVocableEselsbruecke->toPlainText(), QString("Merksatz 2"));

    toggle->click();
    QCOMPARE(toggle->text(), QString("Eselsbrücke anzeigen"));
    QVERIFY(!view.ui.textEditVocableEselsbruecke->isVisible());
}

void TestLearn::answerFontOfSizeZeroBecomesTwelve()
{
    // The settings live in a shared instance; it is created here if no other test made it, and the
    // changes made here stay set for the tests that follow.
    CMXDataHolder *holder = CMXDataHolder::instance();
    if (!holder->appSettings)
        holder->appSettings = new CMXAppSettings;
    holder->appSettings->StandardFontSize = 0;
    holder->appSettings->setFontFamily("DejaVu Sans");

    CMXLearn view;

    // Building the view turns a standard size of 0 into 12 in the settings themselves, and the
    // own-answer box takes that size and the family set just above.
    QCOMPARE(holder->appSettings->StandardFontSize, 12);
    QCOMPARE(view.ui.textEditRight->fontPointSize(), 12.0);
    QCOMPARE(view.ui.textEditRight->fontFamily(), QString("DejaVu Sans"));

    // Typing, then emptying the box, starts again in the standard font.
    view.ui.textEditRight->setFontPointSize(30);
    view.ui.textEditRight->insertPlainText("x");
    view.ui.textEditRight->clear();
    QCOMPARE(view.ui.textEditRight->fontPointSize(), 12.0);
}

// Emptying the own answer refreshes its font from the box's own text
// change; that refresh must not change the text again.
void TestLearn::ownAnswerEmptiedByKeys()
{
    CMXDataHolder *holder = CMXDataHolder::instance();
    if (!holder->appSettings)
        holder->appSettings = new CMXAppSettings;
    holder->appSettings->StandardFontSize = 12;
    holder->appSettings->setFontFamily("DejaVu Sans");
    CMXLearn view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTextEdit *answer = view.ui.textEditRight;
    // Real key events through a shown window, so the text change comes from the box itself, as it
    // would for the user.
    answer->setFocus();
    answer->setFontPointSize(30);
    QTest::keyClicks(answer, "dog");
    QTest::keyClick(answer, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(answer->textCursor().hasSelection());
    // Backspace over the selection must give exactly one textChanged; a second one would mean the
    // font refresh changed the text again.
    QSignalSpy changed(answer, &QTextEdit::textChanged);
    QTest::keyClick(answer, Qt::Key_Backspace);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(answer->toPlainText(), QString());
    QCOMPARE(answer->fontPointSize(), 12.0);
    QTest::keyClicks(answer, "cat");
    QCOMPARE(answer->toPlainText(), QString("cat"));
    // The text typed after emptying carries the standard size in its own character format, not
    // just in the box's current setting.
    QCOMPARE(answer->textCursor().charFormat().fontPointSize(), 12.0);
}

void TestLearn::editDialog_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("revealed");

    // Rows cover a save while the question is asked, a save with the answer shown, and a cancel
    // with the answer shown.
    QTest::newRow("saved while asking") << true << false;
    QTest::newRow("saved with the answer shown") << true << true;
    QTest::newRow("cancelled") << false << true;
}

void TestLearn::editDialog()
{
    QFETCH(bool, save);
    QFETCH(bool, revealed);

    QuizFixture quiz(1);
    CMXLection *lesson = quiz.lesson("Tiere");
    CMXVocable *card = quiz.card(lesson);
    quiz.card(lesson);
    quiz.start();
    CMXLearn &view = *quiz.learn;
    if (revealed)
        view.ui.buttonShowAnswer->click();

    // The callback is set up before the click that opens the dialog and drives it from inside: it
    // checks the loaded question, types new texts and closes with save or cancel.
    whenModal([save](QWidget *modal) {
        auto *dialog = qobject_cast<CMXEditVocableDialog *>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->ui.textEditLeft->toPlainText(), QString("Frage 1"));
        dialog->ui.textEditLeft->setPlainText("Neue Frage");
        dialog->ui.textEditRight->setPlainText("Neue Antwort");
        dialog->ui.textEditVocableDescription->setPlainText("Neuer Merksatz");
        (save ? dialog->ui.buttonSaveMisc : dialog->ui.buttonCancel)->click();
    });
    view.ui.EditButton->click();

    const QString question = save ? "Neue Frage" : "Frage 1";
    QTextDocument stored;
    // The card keeps its question as HTML, so it is parsed to compare the plain text.
    stored.setHtml(card->question());
    QCOMPARE(stored.toPlainText(), question);
    QCOMPARE(view.ui.textEditLeft_learning->toPlainText(), question);
    QCOMPARE(view.ui.textEditVocableEselsbruecke->toPlainText(),
             save ? QString("Neuer Merksatz") : QString("Merksatz 1"));
    // The answer box is refilled only when the answer was on display.
    QCOMPARE(view.ui.textEditShowAnswer->toPlainText(),
             revealed ? (save ? QString("Neue Antwort") : QString("Antwort 1")) : QString());
    // Only a save marks the card table; a cancel leaves the host without calls.
    QCOMPARE(quiz.host.calls, save ? QStringList{"modified"} : QStringList{});
}

void TestLearn::resetLearnViewEmptiesTheFields()
{
    QuizFixture quiz(1);
    CMXLection *lesson = quiz.lesson("Tiere");
    CMXVocable *card = quiz.card(lesson);
    card->multipleChoice = true;
    // A multiple choice answer with two options, so the choice table is filled with two rows when
    // the card is shown.
    card->setAnswer(" (*ja*) (#nein#)");
    quiz.start();
    CMXLearn &view = *quiz.learn;
    view.ui.textEditRight->setPlainText("meins");
    QCOMPARE(view.ui.tableWidgetMC->rowCount(), 2);

    view.resetLearnView();

    QCOMPARE(view.ui.textEditRight->toPlainText(), QString());
    QCOMPARE(view.ui.textEditShowAnswer->toPlainText(), QString());
    // The reset keeps the table's two rows but removes their items, and makes the own answer
    // editable again.
    QCOMPARE(view.ui.tableWidgetMC->rowCount(), 2);
    QVERIFY(!view.ui.tableWidgetMC->item(0, 0));
    QVERIFY(!view.ui.textEditRight->isReadOnly());
}

void TestLearn::cardTextLoadsNoFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.png");
    // A 400 pixel wide picture on disk; if it were loaded, the document's ideal width would reach
    // 400.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
    const QString picture = "<img src=\"" + QUrl::fromLocalFile(path).toString() + "\">";
    // The card text combines that picture with two references to a device file, one as a file URL
    // and one as a bare path.
    const QString html = "<p>Hund" + picture + "<img src=\"file:///dev/zero\"><img src=\"/dev/zero\"></p>";

    // An ordinary document loads the picture: it is 400 pixels wide.
    QTextDocument open;
    open.setHtml(picture);
    // A plain QTextDocument loads the picture, which proves the file is readable; the card
    // document given the same text stays under 400, so it loaded nothing.
    QVERIFY(open.idealWidth() >= 400);
    CMXCardTextDocument guarded;
    guarded.setHtml(html);
    QVERIFY(guarded.idealWidth() < 400);

    QuizFixture quiz(1);
    CMXLection *lesson = quiz.lesson("Tiere");
    CMXVocable *card = quiz.card(lesson);
    card->setQuestion(html);
    card->setAnswer(html);
    card->setMnemonic(html);
    quiz.start();
    quiz.learn->ui.buttonShowAnswer->click();

    // Each of the three card text boxes of the learn view, with the answer revealed, must use the
    // card document and load no picture.
    for (QTextEdit *edit : {quiz.learn->ui.textEditLeft_learning, quiz.learn->ui.textEditShowAnswer,
                            quiz.learn->ui.textEditVocableEselsbruecke}) {
        QVERIFY(qobject_cast<CMXCardTextDocument *>(edit->document()));
        QVERIFY(edit->document()->idealWidth() < 400);
    }

    // The edit dialog is loaded straight from the card, without a quiz; vocable must be set before
    // loadVocable reads it.
    CMXEditVocableDialog dialog;
    dialog.vocable = card;
    dialog.loadVocable();
    for (QTextEdit *edit : {dialog.ui.textEditLeft, dialog.ui.textEditRight,
                            dialog.ui.textEditVocableDescription})
        QVERIFY(edit->document()->idealWidth() < 400);

    for (QTextEdit *edit : {dialog.ui.textEditLeft, dialog.ui.textEditRight,
                            dialog.ui.textEditVocableDescription})
        QVERIFY(qobject_cast<CMXCardTextDocument *>(edit->document()));
}

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestLearn)
#include "tst_learn.moc"
