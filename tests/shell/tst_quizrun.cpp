// A learning run through the main window: starting it, answering, the way
// back, logging out and closing during a run, and what reaches the profile.

#include "fixedworld.h"
#include "shellsandbox.h"
#include "watchedrecords.h"

#include "app/cmxdataholder.h"
#include "cmxeventcombobox.h"
#include "cmxlearn.h"
#include "cmxtreemodel.h"
#include "cmxuserlogin.h"
#include "cmxusermenu.h"
#include "mxdrv2.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "user/cmxuser.h"

#include <QAction>
#include <QScopeGuard>
#include <QtTest>

namespace {

// Drives a learning run through the main window on the fixed day kToday. startRun adds the
// profile, logs in, files a three-card lesson and clicks the learn button. Each test then answers
// cards with answer(), which reveals a card before judging it. The tests check which view is
// showing, whether the settings action is enabled, the messages the sandbox messenger recorded,
// and the counters on the current user held by the CMXDataHolder singleton. Some tests reload the
// profiles from disk to see what saving, a "Nein" reply, a logout or closing left there. Replies
// to questions go into box.messenger.answers before the action that asks.
constexpr int32_t kToday = 20000;
// The logout question is framed by newlines and the close question below is not; the tests compare
// the exact text, so both forms are kept.
const QString kLogoutQuestion = "\nMöchten Sie die Änderungen speichern?\n";
const QString kCloseQuestion = "Möchten Sie die Änderungen speichern?";
// The order is the card order: card i asks kQuestions[i], and learnRightWrongRightAndSave matches
// its expected boxes to the same positions.
const QStringList kQuestions{"Hund", "Katze", "Maus"};

// The lesson "Tiere" with three new cards, selected for the user's method.
void addLesson(CMXUser *user)
{
    // Each lesson and card is built as Watched so that isAlive can later tell whether it was
    // destroyed.
    std::unique_ptr<CMXLection> filed = std::make_unique<Watched<CMXLection>>("Tiere");
    // The raw pointer is taken before `filed` goes to addLectionToKategorie, so the lesson can
    // still be set up and marked after that call.
    CMXLection *lesson = filed.get();
    lesson->setKategorie(CMXKategorie::unassigned());
    for (const QString &question : kQuestions) {
        // append returns the added card, so the question and answer are set on the object the
        // lesson holds.
        CMXVocable *card = lesson->cards.append(std::make_unique<Watched<CMXVocable>>());
        card->setQuestion(question);
        card->setAnswer(question + "-Antwort");
        card->active = true;
    }
    // QVERIFY in a void helper returns only from addLesson; the caller goes on, and its own later
    // checks report the failure.
    QVERIFY(user->addLectionToKategorie(filed));
    // The lesson is marked for the method the user has selected, and only after it has been filed
    // with the user.
    lesson->markForMethod(user->options.selectedMethodId);
}

void answer(CMXLearn *learn, bool right)
{
    // Reveals first and then judges, so one call answers exactly one card.
    learn->ui.buttonShowAnswer->click();
    (right ? learn->ui.buttonCorrect : learn->ui.buttonWrong)->click();
}

// Anna ("rose") logged in with the lesson, the run started.
std::unique_ptr<MXDRv2> startRun(ShellSandbox &box)
{
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    logIn(*window, 0, "rose");
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    // Without a logged-in user the window comes back with no lesson and no run; callers then fail
    // on their check of learnView.
    if (!user)
        return window;
    addLesson(user);
    // The lesson appeared after the login: the view takes it in, and its
    // learn button starts the run.
    window->userMenu->updateWidgetsForProfile();
    // The run starts from the user menu's learn button, so tests begin with the learn view showing
    // its first card.
    window->userMenu->ui.buttonLearn->click();
    return window;
}

} // namespace

class TestQuizRun : public QObject
{
    Q_OBJECT

private slots:
    void learnRightWrongRightAndSave();
    void neinStartsTheNextRun();
    void runWithoutCardsKeepsTheView();
    void backButtonLeavesTheQuiz();
    void lessonDeletedAfterARun();
    void learnWhileTheCategoryIsEdited_data();
    void learnWhileTheCategoryIsEdited();
    void closeDuringARun_data();
    void closeDuringARun();
    void exitDuringARunClosesWithoutLogout();
    void exitFromTheUserViewLogsOutFirst();
    void logoutDuringARun();
};

void TestQuizRun::learnRightWrongRightAndSave()
{
    FixedWorld world(kToday);
    ShellSandbox box;
    auto window = startRun(box);
    CMXLearn *learn = window->learnView;
    QVERIFY(learn);
    QVERIFY(learn->isVisible());
    QVERIFY(window->loginPage->isHidden());
    QVERIFY(!window->userMenu->isVisible());
    QVERIFY(!action(*window, "actionEinstellungen")->isEnabled());
    // The first card is "Hund", and the progress starts at 0 of the 3 cards.
    QCOMPARE(learn->ui.textEditLeft_learning->toPlainText(), QString("Hund"));
    QCOMPARE(learn->ui.labelProgressBar->text(), QString("<b>Fortschritt</b>: (0 von 3)"));

    answer(learn, true);
    answer(learn, false);
    answer(learn, true);

    // The third answer ends the run: one "Abfrage beendet" message, then the user menu is back and
    // settings is enabled again.
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().title, QString("Abfrage beendet"));
    QVERIFY(!learn->isVisible());
    QVERIFY(window->userMenu->isVisible());
    QVERIFY(action(*window, "actionEinstellungen")->isEnabled());
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    // Hund and Maus were answered right and Katze wrong, so the counts are 2 and 1.
    QCOMPARE(user->rightToday, 2);
    QCOMPARE(user->wrongToday, 1);

    action(*window, "actionSpeichern")->trigger();
    QCOMPARE(box.messenger.messages.last().text, QString("\nBenutzerdaten sind gespeichert\n"));
    // The window is destroyed before reloading, so the fresh holder sees only what is on disk.
    window.reset();

    // A fresh program reads what was saved.
    CMXDataHolder *holder = reloadedDataHolder();
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(holder->users.size(), 1);
    const QList<CMXLection *> lessons = holder->users.first()->currentKategorieLections();
    QCOMPARE(lessons.size(), 1);
    const QList<CMXVocable *> cards = lessons.first()->cards;
    QCOMPARE(cards.size(), 3);
    // Per card in kQuestions order: the right answers moved Hund and Maus to box 1, and Katze,
    // answered wrong, stays in box 0.
    const int boxes[3] = {1, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const CMXVocable *card = cards.at(i);
        QCOMPARE(card->question(), kQuestions.at(i));
        QCOMPARE(int(card->box), boxes[i]);
        QCOMPARE(card->timesAnswered, 1);
        QCOMPARE(card->lastLearnDay, kToday);
        // Only Katze (i == 1) carries today as its wrong day and a wrong count of 1.
        QCOMPARE(card->wrongDay, i == 1 ? kToday : 0);
        QCOMPARE(card->wrongCountToday, i == 1 ? 1 : 0);
    }
}

void TestQuizRun::neinStartsTheNextRun()
{
    FixedWorld world(kToday);
    ShellSandbox box;
    auto window = startRun(box);
    CMXLearn *learn = window->learnView;
    // "Nein" is the reply to the end-of-run message; instead of returning to the user menu, a new
    // run starts at once.
    box.messenger.answers = QStringList{"Nein"};

    answer(learn, true);
    answer(learn, false);
    answer(learn, true);

    // Only the card answered wrong once today is due again.
    QCOMPARE(box.messenger.messages.size(), 1);
    QVERIFY(learn->isVisible());
    QVERIFY(!window->userMenu->isVisible());
    QCOMPARE(learn->ui.textEditLeft_learning->toPlainText(), QString("Katze"));
    // The new run holds only Katze, so the progress reads 0 of 1.
    QCOMPARE(learn->ui.labelProgressBar->text(), QString("<b>Fortschritt</b>: (0 von 1)"));

    answer(learn, true);
    // With the single reply used up, the second end message leads back to the user menu.
    QCOMPARE(box.messenger.messages.size(), 2);
    QVERIFY(!learn->isVisible());
    QVERIFY(window->userMenu->isVisible());
    // Two right answers from the first run plus Katze from the second make 3.
    QCOMPARE(CMXDataHolder::instance()->currentUser->rightToday, 3);
}

void TestQuizRun::runWithoutCardsKeepsTheView()
{
    FixedWorld world(kToday);
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    logIn(*window, 0, "rose");

    // Starting a run with no lesson filed at all.
    window->showLearn();

    // The learn view may never have been created, so either a null pointer or a hidden view
    // passes.
    QVERIFY(!window->learnView || !window->learnView->isVisible());
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().text,
             QString("Für heute sind keine Karteikarten fällig.\n"));
    QVERIFY(action(*window, "actionEinstellungen")->isEnabled());
}

void TestQuizRun::backButtonLeavesTheQuiz()
{
    FixedWorld world(kToday);
    ShellSandbox box;
    auto window = startRun(box);
    CMXLearn *learn = window->learnView;
    QVERIFY(learn && learn->isVisible());
    // A typed answer and a revealed answer, both of which the back button must clear.
    learn->ui.textEditRight->setPlainText("meine Antwort");
    learn->ui.buttonShowAnswer->click();

    learn->ui.buttonBack->click();

    QVERIFY(!learn->isVisible());
    QVERIFY(window->userMenu->isVisible());
    // Going back empties both text fields and makes the answer field editable again.
    QCOMPARE(learn->ui.textEditRight->toPlainText(), QString());
    QCOMPARE(learn->ui.textEditShowAnswer->toPlainText(), QString());
    QVERIFY(!learn->ui.textEditRight->isReadOnly());
    QVERIFY(action(*window, "actionEinstellungen")->isEnabled());
    QVERIFY(CMXDataHolder::instance()->currentUser);
    // No messages were recorded: going back does not end the run the way the last answer does.
    QVERIFY(box.messenger.messages.isEmpty());

    // The next run starts from its first card again.
    window->userMenu->ui.buttonLearn->click();
    QVERIFY(learn->isVisible());
    QCOMPARE(learn->ui.textEditLeft_learning->toPlainText(), QString("Hund"));
}

// The run keeps the lessons and cards it asked; a lesson deleted after it
// is destroyed, and the next run is made without it.
void TestQuizRun::lessonDeletedAfterARun()
{
    FixedWorld world(kToday);
    ShellSandbox box;
    auto window = startRun(box);
    CMXLearn *learn = window->learnView;
    QVERIFY(learn && learn->isVisible());
    // Hund is answered wrong before leaving, so the run has already asked cards from this lesson.
    answer(learn, false);
    learn->ui.buttonBack->click();
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    CMXLection *lesson = user->currentKategorieLections().first();
    // The card pointers are copied now, so each one can be checked after the lesson is gone.
    const QList<CMXVocable *> cards = lesson->cards;
    CMXUserMenu *view = window->userMenu;
    // The lesson came after the login: the tree takes it in.
    view->buildLectionTree();
    // Focus can only be given once the window is active; the later focus check depends on this.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTreeView *tree = view->ui.treeLections;
    const QModelIndex index = view->lectionTreeModel->index(0, 0);
    // slotTreeClicked is a slot and is called by name, with the index of the lesson's row, as a
    // click on the tree would.
    QVERIFY(QMetaObject::invokeMethod(view, "slotTreeClicked", Q_ARG(QModelIndex, index)));
    tree->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    tree->setEnabled(true);
    // This test gives the tree focus and checks it before calling removeSelected.
    tree->setFocus();
    QVERIFY(tree->hasFocus());
    // "Ja" confirms the deletion question, which is the one message expected.
    box.messenger.answers = QStringList{"Ja"};

    view->removeSelected();

    QCOMPARE(box.messenger.messages.size(), 1);
    // isAlive sees the Watched objects destroyed: the lesson and every card it held.
    QVERIFY(!isAlive(lesson));
    for (const CMXVocable *card : cards)
        QVERIFY(!isAlive(card));
    QVERIFY(!view->ui.buttonLearn->isEnabled());
    window->showLearn();
    QVERIFY(!learn->isVisible());
    QCOMPARE(box.messenger.messages.size(), 2);
    QCOMPARE(box.messenger.messages.last().text,
             QString("Für heute sind keine Karteikarten fällig.\n"));
    // The run's lists of cards and lessons are empty, so they hold no pointers to the deleted
    // objects.
    QVERIFY(CMXDataHolder::instance()->ctrlMain.runCards.isEmpty());
    QVERIFY(CMXDataHolder::instance()->ctrlMain.runLessons.isEmpty());

    // A fresh lesson after the deletion gives a full new run of three cards, starting at Hund.
    addLesson(user);
    view->updateWidgetsForProfile();
    view->ui.buttonLearn->click();
    QVERIFY(learn->isVisible());
    QCOMPARE(learn->ui.textEditLeft_learning->toPlainText(), QString("Hund"));
    QCOMPARE(learn->ui.labelProgressBar->text(), QString("<b>Fortschritt</b>: (0 von 3)"));
    answer(learn, true);
}

void TestQuizRun::learnWhileTheCategoryIsEdited_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("adding") << "WidgetAddCategory";
    QTest::newRow("renaming") << "RenameCategory";
}

// Text typed into the category box names no category: the run is that of
// the box's current entry.
void TestQuizRun::learnWhileTheCategoryIsEdited()
{
    QFETCH(QString, command);
    FixedWorld world(kToday);
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    logIn(*window, 0, "rose");
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    QVERIFY(user);
    addLesson(user);
    CMXUserMenu *view = window->userMenu;
    view->updateWidgetsForProfile();
    // invokeMethod returns false if no invokable method of that name exists, so a wrong row name
    // fails here.
    QVERIFY(QMetaObject::invokeMethod(view, qPrintable(command)));
    // The text typed into the box names no category; the run must ignore it and use the box's
    // current entry.
    view->kategorieCombo->setEditText("Getippt");

    view->ui.buttonLearn->click();

    CMXLearn *learn = window->learnView;
    QVERIFY(learn && learn->isVisible());
    QCOMPARE(learn->ui.textEditLeft_learning->toPlainText(), QString("Hund"));
    // No message was shown: the run started even though the typed text matches no category.
    QVERIFY(box.messenger.messages.isEmpty());
}

void TestQuizRun::closeDuringARun_data()
{
    QTest::addColumn<bool>("answered");
    QTest::newRow("after an answer") << true;
    QTest::newRow("before any answer") << false;
}

void TestQuizRun::closeDuringARun()
{
    QFETCH(bool, answered);

    FixedWorld world(kToday);
    ShellSandbox box;
    auto window = startRun(box);
    QVERIFY(window->learnView && window->learnView->isVisible());
    // Each data row either answers the first card or answers nothing before closing.
    if (answered)
        answer(window->learnView, true);

    window->close();

    if (answered) {
        // Only a run with an answer asks whether to save; a run with no answers closes without
        // asking.
        QCOMPARE(box.messenger.messages.size(), 1);
        QCOMPARE(box.messenger.messages.first().text, kCloseQuestion);
    } else {
        QVERIFY(box.messenger.messages.isEmpty());
    }
    QVERIFY(!window->isVisible());
    // Closing is no logout.
    QVERIFY(CMXDataHolder::instance()->currentUser);
}

void TestQuizRun::exitDuringARunClosesWithoutLogout()
{
    FixedWorld world(kToday);
    ShellSandbox box;
    auto window = startRun(box);
    answer(window->learnView, false);
    // "Ja" replies to the save question asked on exit.
    box.messenger.answers = QStringList{"Ja"};

    action(*window, "actionBeenden")->trigger();

    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().title, QString("Beenden"));
    QCOMPARE(box.messenger.messages.first().text, kCloseQuestion);
    QVERIFY(!window->isVisible());
    // The login page stays hidden: exiting during a run does not log out.
    QVERIFY(window->loginPage->isHidden());

    // "Ja" saved the answer.
    window.reset();
    // Destroying the singleton makes instance() build a new holder, which reads settings and
    // profiles from disk.
    CMXDataHolder::destroy();
    CMXDataHolder *holder = CMXDataHolder::instance();
    holder->readSettings();
    QVERIFY(holder->readProfiles());
    // The first card, Hund, was answered wrong, so the saved profile shows today as its wrong day.
    QCOMPARE(holder->users.first()->currentKategorieLections().first()->cards.first()->wrongDay, kToday);
}

void TestQuizRun::exitFromTheUserViewLogsOutFirst()
{
    FixedWorld world(kToday);
    ShellSandbox box;
    auto window = startRun(box);
    // After one answer the user goes back to the user menu, so exiting starts from there.
    answer(window->learnView, true);
    window->learnView->ui.buttonBack->click();
    QVERIFY(window->userMenu->isVisible());

    action(*window, "actionBeenden")->trigger();

    // The logout asks and saves; the close that follows finds nothing left.
    QCOMPARE(box.messenger.messages.size(), 1);
    // The question asked is the logout one, not the close one, and afterwards no user is logged
    // in.
    QCOMPARE(box.messenger.messages.first().text, kLogoutQuestion);
    QVERIFY(!CMXDataHolder::instance()->currentUser);
    QVERIFY(!window->isVisible());
}

void TestQuizRun::logoutDuringARun()
{
    FixedWorld world(kToday);
    ShellSandbox box;
    auto window = startRun(box);
    CMXLearn *learn = window->learnView;
    answer(learn, true);
    // Half-typed text, which the logout must clear.
    learn->ui.textEditRight->setPlainText("halb getippt");
    // "Nein" declines saving at logout.
    box.messenger.answers = QStringList{"Nein"};

    action(*window, "actionLogout")->trigger();

    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().text, kLogoutQuestion);
    QVERIFY(!learn->isVisible());
    // The learn view is hidden and its answer field emptied.
    QCOMPARE(learn->ui.textEditRight->toPlainText(), QString());
    // The login page is shown again and no user is logged in.
    QVERIFY(!window->loginPage->isHidden());
    QVERIFY(!CMXDataHolder::instance()->currentUser);

    // "Nein" discarded the answer: the profile on disk has no lesson yet.
    logIn(*window, 0, "rose");
    QVERIFY(CMXDataHolder::instance()->currentUser);
    // The lesson existed only in memory and was never saved, so the reloaded profile has none.
    QVERIFY(CMXDataHolder::instance()->currentUser->currentKategorieLections().isEmpty());
}

QTEST_MAIN(TestQuizRun)
#include "tst_quizrun.moc"
