/*
 * Builds a logged-in user with lessons and cards for tests and drives the quiz window over a run
 * of them. The constructor puts global state in place: settings and the current user in the data
 * holder, a fixed day of kToday, scripted random numbers and the recording messenger. The
 * destructor undoes each of these after destroying the quiz window. Tests make lessons, then cards
 * in them, then call start, then answer to reveal and judge the current card. RecordingHost logs
 * each host request as a string in calls, so tests can check what was asked and in what order.
 */
#include "quizfixture.h"

#include "app/cmxdataholder.h"
#include "cmxlearn.h"
#include "filedlesson.h"
#include "learning/cmxlearnmethods.h"
#include "learning/cmxlearnvocablemodel.h"
#include "learning/cmxprogramoptions.h"
#include "learning/dayclock.h"
#include "learning/randomsource.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/cmxappsettings.h"
#include "user/cmxuser.h"

void RecordingHost::LearnToUserMenu()
{
    calls << QStringLiteral("back");
}

void RecordingHost::showLearn()
{
    calls << QStringLiteral("next run");
    // The call is logged before the hook runs, so the hook already sees "next run" in calls.
    if (onShowLearn)
        onShowLearn();
}

void RecordingHost::markCardsModified()
{
    calls << QStringLiteral("modified");
}

void RecordingHost::HelperPlayAudio(int side, CMXVocable *card)
{
    // Only the side goes into the log; the card pointer is kept in openedCards so tests can check
    // which card was opened.
    calls << QStringLiteral("audio %1").arg(side);
    openedCards << card;
}

void RecordingHost::HelperDisplayMindMap(int side, CMXVocable *card)
{
    calls << QStringLiteral("mind map %1").arg(side);
    openedCards << card;
}

QuizFixture::QuizFixture(int methodId)
{
    CMXDataHolder *holder = CMXDataHolder::instance();
    // Settings are created only when none exist yet, so an earlier instance is reused, and the
    // destructor never frees it.
    if (!holder->appSettings)
        holder->appSettings = new CMXAppSettings;
    holder->appSettings->StandardFontSize = 12;
    // Every day number read during the test is kToday (20000), and the script {0} answers 0 to
    // every random request.
    setDayNumberSource([] { return kToday; });
    setRandomSource(scriptedRandom({0}));
    CMXMessenger::setInstance(&messenger);

    user = new CMXUser;
    user->addKategorie(CMXKategorie::unassigned());
    user->options.setSelectedMethod(methodId);
    user->options.daysPerBox = {{1, 3, 10, 30, 50, 80}};
    // The work-day schedule is a copy of the six box intervals, so both schedules agree.
    user->options.workDaysPerBox = user->options.daysPerBox;
    holder->currentUser = user;

    learn = std::make_unique<CMXLearn>();
    learn->resize(792, 560);
}

QuizFixture::~QuizFixture()
{
    // The window goes first, while the options it points into still live in user; only then are
    // the run lessons cleared, the user freed and both sources reset to empty functions.
    learn.reset();
    CMXDataHolder *holder = CMXDataHolder::instance();
    holder->ctrlMain.runLessons.clear();
    holder->currentUser = nullptr;
    delete user;
    CMXMessenger::setInstance(nullptr);
    setDayNumberSource({});
    setRandomSource({});
}

CMXLection *QuizFixture::lesson(const QString &name, CMXLection *parent)
{
    CMXLection *made = fileNewLesson(user, name, CMXKategorie::unassigned().name, parent);
    lessons.append(made);
    return made;
}

CMXVocable *QuizFixture::card(CMXLection *owner, int box)
{
    // The lesson owns the card; the returned raw pointer is what the fixture keeps in cards.
    CMXVocable *made = owner->cards.append(std::make_unique<CMXVocable>());
    made->active = true;
    made->box = static_cast<int8_t>(box);
    // n counts cards over all lessons, so the third card made is "Frage 3" / "Antwort 3" /
    // "Merksatz 3" whatever lesson holds it.
    const int n = static_cast<int>(cards.size()) + 1;
    made->setQuestion(QStringLiteral("Frage %1").arg(n));
    made->setAnswer(QStringLiteral("Antwort %1").arg(n));
    made->setMnemonic(QStringLiteral("Merksatz %1").arg(n));
    cards.append(made);
    return made;
}

void QuizFixture::start(const QList<CMXVocable *> &list)
{
    // The run's lessons are every lesson made so far, not only those holding the listed cards.
    CMXDataHolder::instance()->ctrlMain.runLessons = lessons;
    // A second start reuses the existing run model and only replaces its cards.
    if (!run)
        run = std::make_unique<CMXLearnVocableModel>();
    run->setCards(list);

    // Options, run and host are wired in before the progress and card calls below use the window.
    learn->options = &user->options;
    learn->runModel = run.get();
    learn->mainWindow = &host;
    learn->resetProgress();
    learn->updateProgress();
    user->options.currentMethod()->options = &user->options;
    run->cursor = -1;
    learn->currentVocable = run->next();
    learn->showCurrentVocable();
    learn->prepareForAnswer();
    learn->show();
}

void QuizFixture::start()
{
    start(cards);
}

void QuizFixture::answer(bool right)
{
    // The answer is revealed first, as a user would, before the judging button is clicked.
    learn->ui.buttonShowAnswer->click();
    (right ? learn->ui.buttonCorrect : learn->ui.buttonWrong)->click();
}

std::function<int()> scriptedRandom(const QList<int> &numbers, int *calls)
{
    // The position sits in a shared_ptr, so copies of the returned function advance one common
    // position.
    auto position = std::make_shared<int>(0);
    return [numbers, position, calls]() {
        // The position wraps around: with numbers {3, 5} the answers run 3, 5, 3, 5, and calls,
        // when given, counts every answer.
        const int value = numbers.at(*position % numbers.size());
        ++*position;
        if (calls)
            ++*calls;
        return value;
    };
}
