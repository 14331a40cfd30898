/*
 * Checks how CMXCtrlMain builds a learning run. createLearnModel takes the lessons of the named
 * category that carry the current method's selection bits, keeps the cards isCardDue accepts,
 * orders them by shuffle or by stored order, trims long-term runs with trimToDailyLimit and posts
 * a message when nothing is left. init fixes the day number at 20000 and swaps in a scripted
 * random source, so due dates and shuffles repeat exactly; tests that need other draws replace the
 * source before the run is built. RunFixture makes the logged-in user with its lessons and cards,
 * and RecordingMessenger keeps the messages for checks.
 */
#include "app/cmxctrlmain.h"
#include "app/cmxdataholder.h"
#include "learning/cmxlearnvocablemodel.h"
#include "learning/cmxprogramoptions.h"
#include "learning/dayclock.h"
#include "learning/randomsource.h"
#include "recordingmessenger.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "user/cmxuser.h"

#include "contexttranslator.h"
#include "filedlesson.h"

#include <QScopeGuard>
#include <QtTest>

#include <functional>
#include <memory>
#include <random>
#include <set>

namespace {

// The day number the day source returns from init on; due checks count back from it, e.g. a card
// learned on day 19997 is 3 days old.
constexpr int32_t today = 20000;
const std::string kategorieName = "Vokabeln";
// Shown whenever a long-term run ends up empty, whatever the cause.
const QString longTermText = QStringLiteral("F\u00fcr heute sind keine Karteikarten f\u00e4llig.\n");
// Shown for random and fixed-order runs when no lesson carries the method's bits.
const QString noLessonsText =
    QStringLiteral("Es befinden sich keine Karteikarten in der Auswahl.\n");
// Shown for random and fixed-order runs whose selected lessons hold no active card.
const QString noActiveCardsText =
    QStringLiteral("Es befindet sich keine aktive(n) Karteikarte(n) in der "
                   "ausgew\u00e4hlte(n) Lektion(en).\n");

// Selection bits as a lesson carries them.
constexpr uint8_t boxMethods = 5; // random and long-term
// The bit that selects a lesson for method 1; maskForMethod gives 2 for that id.
constexpr uint8_t fixedOrder = 2;

// A logged-in user whose current category "Vokabeln" holds the lessons made
// here; the user releases them.
class RunFixture
{
public:
    // Sets the method and the intervals 1 3 10 30 50 80 for box indices 0 to 5. It then makes this
    // user the current one, which createLearnModel and maskForMethod read.
    explicit RunFixture(int methodId)
        : user(new CMXUser)
    {
        user->options.setSelectedMethod(methodId);
        user->options.daysPerBox = {{1, 3, 10, 30, 50, 80}};
        user->options.workDaysPerBox = user->options.daysPerBox;
        CMXDataHolder::instance()->currentUser = user;
    }
    // The holder's pointer is cleared before the delete, so no later test sees a freed user.
    ~RunFixture()
    {
        CMXDataHolder::instance()->currentUser = nullptr;
        delete user;
    }
    // A copy would delete the same user a second time.
    RunFixture(const RunFixture &) = delete;
    RunFixture &operator=(const RunFixture &) = delete;

    // Files a new lesson under the given category and parent; the selection bits are set only if
    // filing returned a lesson.
    CMXLection *lesson(const QString &name, uint8_t mask, CMXLection *parent = nullptr,
                       const std::string &kategorie = kategorieName)
    {
        CMXLection *made = fileNewLesson(user, name, kategorie, parent);
        if (made)
            made->methodMask = mask;
        return made;
    }

    static CMXVocable *card(CMXLection *lesson, bool active = true, int box = 0,
                            int32_t lastLearnDay = 0, int32_t wrongDay = 0,
                            int32_t wrongCountToday = 0)
    {
        // Questions are numbered by the card count before appending, so the first card of a lesson
        // is "Karte 0".
        const QString question = QStringLiteral("Karte %1").arg(lesson->cards.size());
        CMXVocable *made = lesson->cards.append(std::make_unique<CMXVocable>());
        made->active = active;
        // The tests pass boxes from -1 to 6 only, which all fit the int8_t field.
        made->box = static_cast<int8_t>(box);
        made->lastLearnDay = lastLearnDay;
        made->wrongDay = wrongDay;
        made->wrongCountToday = wrongCountToday;
        made->setQuestion(question);
        return made;
    }

    // Raw pointer owned by the fixture and deleted in its destructor.
    CMXUser *user;
};


// Answers the given numbers in turn, from the start again after the last.
std::function<int()> scriptedRandom(const QList<int> &numbers)
{
    // The counter sits in a shared_ptr so every copy of the returned function advances the same
    // position.
    auto position = std::make_shared<int>(0);
    return [numbers, position]() {
        // The modulo starts the list over, e.g. with {2, 0, 1} the fourth call answers 2 again.
        const int value = numbers.at(*position % numbers.size());
        ++*position;
        return value;
    };
}

} // namespace

class TestLearnRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void randomRunShufflesActiveCards();
    void fixedOrderRunKeepsStoredOrder();
    void longTermRunTakesDueCardsOnly();
    void longTermRunCollectsSelectedSubLessons();
    void otherCategoryIsNotCollected();
    void longTermRunTrimsToCardsPerDay_data();
    void longTermRunTrimsToCardsPerDay();
    void randomTrimKeepsDistinctCards();
    void otherMethodsAreNotTrimmed_data();
    void otherMethodsAreNotTrimmed();
    void emptyRunShowsMessage_data();
    void emptyRunShowsMessage();
    void emptyRunMessagesAreTranslated_data();
    void emptyRunMessagesAreTranslated();
    void emptyRunEmptiesTheModel();
    void noUserGivesNoModel();

    void isCardDue_data();
    void isCardDue();
    void trimDropsInactiveCards();
    void trimRemovesEachDrawInTurn_data();
    void trimRemovesEachDrawInTurn();
    void maskForMethod_data();
    void maskForMethod();
    void unmarkClearsFixedOrderOnly_data();
    void unmarkClearsFixedOrderOnly();

    void modelWalksCards();

private:
    // Made fresh in init and destroyed in cleanup, so each test sees only its own messages.
    std::unique_ptr<RecordingMessenger> messenger;
};

void TestLearnRun::init()
{
    setDayNumberSource([] { return today; });
    // A constant 0 keeps stored order through the shuffle, which the long-term tests depend on.
    setRandomSource(scriptedRandom({0}));
    messenger = std::make_unique<RecordingMessenger>();
    CMXDataHolder::instance()->currentUser = nullptr;
}

void TestLearnRun::cleanup()
{
    messenger.reset();
    // Empty functions replace the sources installed by init and by the tests.
    setDayNumberSource({});
    setRandomSource({});
    CMXDataHolder::instance()->currentUser = nullptr;
}

void TestLearnRun::randomRunShufflesActiveCards()
{
    RunFixture fixture(0);
    CMXLection *lesson = fixture.lesson(QStringLiteral("L"), boxMethods);
    CMXVocable *a = RunFixture::card(lesson, true, 3, today); // learned today: still asked
    CMXVocable *b = RunFixture::card(lesson);
    // The inactive card is left out of the random run.
    RunFixture::card(lesson, false);
    CMXVocable *c = RunFixture::card(lesson, true, 5, today - 1);

    // [a b c]: 2 -> [a b c], 0 -> [b c a], 1 -> [b a c]
    setRandomSource(scriptedRandom({2, 0, 1}));
    CMXCtrlMain ctrl;
    CMXLearnVocableModel *model = ctrl.createLearnModel(kategorieName);

    QVERIFY(model);
    QCOMPARE(model->cards(), (QList<CMXVocable *>{b, a, c}));
    // The cursor stays at -1, before the first card, until next is called.
    QCOMPARE(model->cursor, -1);
    // A lesson with mask 5 counts as selected for method 0.
    QCOMPARE(ctrl.selectedLessons(), QList<CMXLection *>{lesson});
    QVERIFY(messenger->messages.isEmpty());
}

void TestLearnRun::fixedOrderRunKeepsStoredOrder()
{
    RunFixture fixture(1);
    CMXLection *first = fixture.lesson(QStringLiteral("L1"), fixedOrder);
    // Learned today still counts here: a fixed-order run filters out only inactive cards.
    CMXVocable *a = RunFixture::card(first, true, 2, today);
    RunFixture::card(first, false);
    CMXVocable *b = RunFixture::card(first);
    // Carries only the random and long-term bits, so method 1 skips it.
    CMXLection *boxOnly = fixture.lesson(QStringLiteral("L2"), boxMethods);
    RunFixture::card(boxOnly);
    // Any lesson with the fixed-order bit is taken, whatever other bits it has.
    CMXLection *second = fixture.lesson(QStringLiteral("L3"), fixedOrder | boxMethods);
    CMXVocable *c = RunFixture::card(second);
    CMXVocable *d = RunFixture::card(second, true, 5, today);

    int draws = 0;
    // The counter shows that a fixed-order run draws no random numbers at all.
    setRandomSource([&draws] {
        ++draws;
        return 1;
    });
    CMXCtrlMain ctrl;
    CMXLearnVocableModel *model = ctrl.createLearnModel(kategorieName);

    QVERIFY(model);
    // Cards follow lesson order first, then stored order within each lesson.
    QCOMPARE(model->cards(), (QList<CMXVocable *>{a, b, c, d}));
    QCOMPARE(ctrl.selectedLessons(), (QList<CMXLection *>{first, second}));
    QCOMPARE(draws, 0);
    QVERIFY(messenger->messages.isEmpty());
}

void TestLearnRun::longTermRunTakesDueCardsOnly()
{
    RunFixture fixture(2);
    CMXLection *lesson = fixture.lesson(QStringLiteral("L"), boxMethods);
    CMXVocable *never = RunFixture::card(lesson);
    RunFixture::card(lesson, true, 1, today - 2);                    // box 2 after 2 days
    CMXVocable *interval = RunFixture::card(lesson, true, 1, today - 3); // box 2 after 3 days
    RunFixture::card(lesson, true, 1, today);                        // right today
    CMXVocable *wrongOnce = RunFixture::card(lesson, true, 0, today, today, 1);
    RunFixture::card(lesson, true, 0, today, today, 2);              // wrong twice today
    RunFixture::card(lesson, false);                                 // inactive, never learned

    // Always 0 turns the shuffle full circle: stored order.
    CMXCtrlMain ctrl;
    CMXLearnVocableModel *model = ctrl.createLearnModel(kategorieName);

    QVERIFY(model);
    // never is due because day 0 lies 20000 days back; interval has reached the 3 days of box
    // index 1; wrongOnce was answered wrong only once today.
    QCOMPARE(model->cards(), (QList<CMXVocable *>{never, interval, wrongOnce}));
    QVERIFY(messenger->messages.isEmpty());
}

void TestLearnRun::longTermRunCollectsSelectedSubLessons()
{
    RunFixture fixture(2);
    CMXLection *parent = fixture.lesson(QStringLiteral("P"), boxMethods);
    RunFixture::card(parent, true, 0, today); // learned today
    CMXLection *selected = fixture.lesson(QStringLiteral("S"), boxMethods, parent);
    CMXVocable *due = RunFixture::card(selected);
    // N lacks the long-term bits and D has no due card, so neither appears among the selected
    // lessons.
    CMXLection *notSelected = fixture.lesson(QStringLiteral("N"), fixedOrder, parent);
    RunFixture::card(notSelected);
    CMXLection *nothingDue = fixture.lesson(QStringLiteral("D"), boxMethods, parent);
    RunFixture::card(nothingDue, true, 2, today - 1);

    CMXCtrlMain ctrl;
    CMXLearnVocableModel *model = ctrl.createLearnModel(kategorieName);

    QVERIFY(model);
    // The parent is collected for its sub-lesson's due card; its own card
    // was learned today.
    QCOMPARE(ctrl.selectedLessons(), (QList<CMXLection *>{parent, selected}));
    QCOMPARE(model->cards(), QList<CMXVocable *>{due});
}

void TestLearnRun::otherCategoryIsNotCollected()
{
    RunFixture fixture(0);
    CMXLection *lesson = fixture.lesson(QStringLiteral("L"), boxMethods);
    CMXVocable *own = RunFixture::card(lesson);
    // Filed under another category inside a lesson of this one.
    CMXLection *foreign =
        fixture.lesson(QStringLiteral("F"), boxMethods, lesson, std::string("Andere"));
    CMXVocable *foreignCard = RunFixture::card(foreign);

    CMXCtrlMain ctrl;
    CMXLearnVocableModel *model = ctrl.createLearnModel(kategorieName);
    // The foreign card stays out even though its lesson sits inside L.
    QCOMPARE(model->cards(), QList<CMXVocable *>{own});
    QCOMPARE(ctrl.selectedLessons(), QList<CMXLection *>{lesson});

    // The lessons of the current category are searched for the given one.
    model = ctrl.createLearnModel("Andere");
    QCOMPARE(model->cards(), QList<CMXVocable *>{foreignCard});
    QCOMPARE(ctrl.selectedLessons(), QList<CMXLection *>{foreign});
    QVERIFY(messenger->messages.isEmpty());

    // A category with no lessons still yields a model, left empty, plus the no-lessons message.
    model = ctrl.createLearnModel("Leer");
    QVERIFY(model);
    QVERIFY(model->cards().isEmpty());
    QCOMPARE(messenger->messages.size(), 1);
    QCOMPARE(messenger->messages.first().text, noLessonsText);
}

void TestLearnRun::longTermRunTrimsToCardsPerDay_data()
{
    QTest::addColumn<int>("cardsPerDay");
    QTest::addColumn<int>("firstKept");

    // Draws of 0 keep the stored order through the shuffle and then remove
    // from the front: the last cardsPerDay cards remain.
    QTest::newRow("10 of 25") << 10 << 15;
    QTest::newRow("24 of 25") << 24 << 1;
    QTest::newRow("25 of 25") << 25 << 0;
    QTest::newRow("more than there are") << 40 << 0;
    // A limit of 0 or below means no trimming.
    QTest::newRow("no limit") << 0 << 0;
    QTest::newRow("negative is no limit") << -1 << 0;
}

void TestLearnRun::longTermRunTrimsToCardsPerDay()
{
    QFETCH(int, cardsPerDay);
    QFETCH(int, firstKept);

    RunFixture fixture(2);
    fixture.user->options.cardsPerDay = cardsPerDay;
    CMXLection *lesson = fixture.lesson(QStringLiteral("L"), boxMethods);
    for (int i = 0; i < 25; ++i)
        RunFixture::card(lesson);

    CMXCtrlMain ctrl;
    CMXLearnVocableModel *model = ctrl.createLearnModel(kategorieName);
    QVERIFY(model);
    QCOMPARE(model->cards(), lesson->cards.list().mid(firstKept));
}

void TestLearnRun::randomTrimKeepsDistinctCards()
{
    RunFixture fixture(2);
    fixture.user->options.cardsPerDay = 10;
    CMXLection *first = fixture.lesson(QStringLiteral("L1"), boxMethods);
    CMXLection *second = fixture.lesson(QStringLiteral("L2"), boxMethods);
    for (int i = 0; i < 25; ++i)
        RunFixture::card(i < 12 ? first : second, true, 0, i % 2 ? 0 : today - 1);
    RunFixture::card(second, true, 0, today); // not due

    std::set<CMXVocable *> dueCards(first->cards.begin(), first->cards.end());
    // end() - 1 skips the last card of second, the one learned today.
    dueCards.insert(second->cards.begin(), second->cards.end() - 1);
    QCOMPARE(dueCards.size(), size_t(25));

    for (unsigned seed : {1u, 2u, 3u, 77u}) {
        auto generator = std::make_shared<std::mt19937>(seed);
        // Shifting right by one keeps each 32-bit draw within the non-negative int range.
        setRandomSource([generator] { return static_cast<int>((*generator)() >> 1); });
        CMXCtrlMain ctrl;
        const QList<CMXVocable *> run = ctrl.createLearnModel(kategorieName)->cards();
        QCOMPARE(run.size(), 10);
        const std::set<CMXVocable *> distinct(run.begin(), run.end());
        // Ten distinct pointers show that no card enters the run twice.
        QCOMPARE(distinct.size(), size_t(10));
        for (CMXVocable *card : run)
            QVERIFY(dueCards.count(card) == 1);
    }
}

void TestLearnRun::otherMethodsAreNotTrimmed_data()
{
    QTest::addColumn<int>("methodId");
    QTest::newRow("random") << 0;
    QTest::newRow("fixed order") << 1;
}

void TestLearnRun::otherMethodsAreNotTrimmed()
{
    QFETCH(int, methodId);
    RunFixture fixture(methodId);
    // The limit is set, but only the long-term method applies it.
    fixture.user->options.cardsPerDay = 10;
    // Both selection bits are set, so either method takes the lesson.
    CMXLection *lesson = fixture.lesson(QStringLiteral("L"), boxMethods | fixedOrder);
    for (int i = 0; i < 25; ++i)
        RunFixture::card(lesson);

    CMXCtrlMain ctrl;
    QCOMPARE(ctrl.createLearnModel(kategorieName)->cards().size(), 25);
}

void TestLearnRun::emptyRunShowsMessage_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("expectedText");

    // Long-term gives one message for every cause; the other two methods tell "no lessons" apart
    // from "no active cards".
    QTest::newRow("long-term, all learned today") << 2 << "learned today" << longTermText;
    QTest::newRow("long-term, only inactive cards") << 2 << "inactive only" << longTermText;
    QTest::newRow("long-term, nothing selected") << 2 << "none selected" << longTermText;
    QTest::newRow("random, nothing selected") << 0 << "none selected" << noLessonsText;
    QTest::newRow("fixed order, box selection only") << 1 << "box selection" << noLessonsText;
    QTest::newRow("random, only inactive cards") << 0 << "inactive only" << noActiveCardsText;
    QTest::newRow("fixed order, only inactive cards")
        << 1 << "inactive only" << noActiveCardsText;
    QTest::newRow("random, no cards at all") << 0 << "no cards" << noActiveCardsText;
}

void TestLearnRun::emptyRunShowsMessage()
{
    QFETCH(int, methodId);
    QFETCH(QString, situation);
    QFETCH(QString, expectedText);

    RunFixture fixture(methodId);
    // The bits are chosen so the method takes the lesson, leaving the cards alone to decide the
    // outcome.
    const uint8_t selection = methodId == 1 ? fixedOrder : boxMethods;
    if (situation == QLatin1String("learned today")) {
        CMXLection *lesson = fixture.lesson(QStringLiteral("L"), selection);
        RunFixture::card(lesson, true, 0, today);
        RunFixture::card(lesson, true, 3, today);
    } else if (situation == QLatin1String("inactive only")) {
        CMXLection *lesson = fixture.lesson(QStringLiteral("L"), selection);
        RunFixture::card(lesson, false);
        RunFixture::card(lesson, false);
    } else if (situation == QLatin1String("none selected")) {
        // Mask 0: no method selects this lesson.
        RunFixture::card(fixture.lesson(QStringLiteral("L"), 0));
    } else if (situation == QLatin1String("box selection")) {
        RunFixture::card(fixture.lesson(QStringLiteral("L"), boxMethods));
    } else if (situation == QLatin1String("no cards")) {
        // A selected lesson with no cards gives the no-active-cards text for method 0.
        fixture.lesson(QStringLiteral("L"), selection);
    }

    CMXCtrlMain ctrl;
    CMXLearnVocableModel *model = ctrl.createLearnModel(kategorieName);

    QVERIFY(model);
    QVERIFY(model->cards().isEmpty());
    QCOMPARE(messenger->messages.size(), 1);
    const RecordedMessage &message = messenger->messages.first();
    // The message must be an information box with a single Ok button.
    QCOMPARE(message.title, QStringLiteral("Information"));
    QCOMPARE(message.text, expectedText);
    QCOMPARE(message.icon, CMXMessenger::Icon::Information);
    QCOMPARE(message.buttons, QStringList{QStringLiteral("Ok")});
}

void TestLearnRun::emptyRunMessagesAreTranslated_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<bool>("withLesson");
    QTest::addColumn<QString>("expectedText");

    // The method's own text comes translated in its class and goes through
    // the translator once more in the controller's context.
    QTest::newRow("long-term, nothing due")
        << 2 << false << QStringLiteral("CMXCtrlMain|CMXLearnMthTimed|") + longTermText;
    QTest::newRow("random, nothing selected")
        << 0 << false << QStringLiteral("CMXCtrlMain|") + noLessonsText;
    QTest::newRow("random, only inactive cards")
        << 0 << true << QStringLiteral("CMXCtrlMain|") + noActiveCardsText;
}

void TestLearnRun::emptyRunMessagesAreTranslated()
{
    QFETCH(int, methodId);
    QFETCH(bool, withLesson);
    QFETCH(QString, expectedText);

    ContextTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The scope guard removes the translator even when a failed check returns early, so later
    // tests see untranslated text.
    const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    RunFixture fixture(methodId);
    if (withLesson)
        RunFixture::card(fixture.lesson(QStringLiteral("L"), boxMethods), false);

    CMXCtrlMain ctrl;
    QVERIFY(ctrl.createLearnModel(kategorieName));

    QCOMPARE(messenger->messages.size(), 1);
    const RecordedMessage &message = messenger->messages.first();
    QCOMPARE(message.title, QStringLiteral("CMXCtrlMain|Information"));
    QCOMPARE(message.text, expectedText);
    QCOMPARE(message.buttons, QStringList{QStringLiteral("CMXCtrlMain|Ok")});
}

void TestLearnRun::emptyRunEmptiesTheModel()
{
    RunFixture fixture(0);
    CMXLection *lesson = fixture.lesson(QStringLiteral("L"), boxMethods);
    CMXVocable *card = RunFixture::card(lesson);

    CMXCtrlMain ctrl;
    CMXLearnVocableModel *model = ctrl.createLearnModel(kategorieName);
    QCOMPARE(model->cards(), QList<CMXVocable *>{card});
    // Moves the cursor off -1 so the reset below can be seen.
    model->next();

    card->active = false;
    CMXLearnVocableModel *again = ctrl.createLearnModel(kategorieName);
    // The controller reuses its model: the second run returns the same object, emptied, with the
    // cursor back at -1.
    QCOMPARE(again, model);
    QVERIFY(again->cards().isEmpty());
    QCOMPARE(again->cursor, -1);
    QCOMPARE(messenger->messages.size(), 1);
    QCOMPARE(messenger->messages.first().text, noActiveCardsText);
}

void TestLearnRun::noUserGivesNoModel()
{
    CMXCtrlMain ctrl;
    // With no current user there is no model, no message and no selected lesson.
    QCOMPARE(ctrl.createLearnModel(kategorieName), nullptr);
    QVERIFY(messenger->messages.isEmpty());
    QVERIFY(ctrl.selectedLessons().isEmpty());
}

void TestLearnRun::isCardDue_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("lastLearnDay");
    QTest::addColumn<int>("wrongDay");
    QTest::addColumn<int>("wrongCountToday");
    QTest::addColumn<bool>("due");

    // Inactive cards are not due under either method 2 or method 0.
    QTest::newRow("inactive, never learned") << 2 << false << 0 << 0 << 0 << 0 << false;
    QTest::newRow("inactive, random method") << 0 << false << 0 << 0 << 0 << 0 << false;
    // Random and fixed order accept every active card, even one learned today.
    QTest::newRow("random, learned today") << 0 << true << 3 << today << 0 << 0 << true;
    QTest::newRow("fixed order, learned today") << 1 << true << 3 << today << 0 << 0 << true;
    QTest::newRow("never learned") << 2 << true << 4 << 0 << 0 << 0 << true;
    // Long-term: a card is due once today minus lastLearnDay reaches its box's interval, e.g. box
    // index 2 has 10 days, so 9 days is not due and 10 is.
    QTest::newRow("box 1, learned today") << 2 << true << 0 << today << 0 << 0 << false;
    QTest::newRow("box 1, learned yesterday") << 2 << true << 0 << today - 1 << 0 << 0 << true;
    QTest::newRow("box 2, 2 days") << 2 << true << 1 << today - 2 << 0 << 0 << false;
    QTest::newRow("box 2, 3 days") << 2 << true << 1 << today - 3 << 0 << 0 << true;
    QTest::newRow("box 3, 9 days") << 2 << true << 2 << today - 9 << 0 << 0 << false;
    QTest::newRow("box 3, 10 days") << 2 << true << 2 << today - 10 << 0 << 0 << true;
    QTest::newRow("box 6, 79 days") << 2 << true << 5 << today - 79 << 0 << 0 << false;
    QTest::newRow("box 6, 80 days") << 2 << true << 5 << today - 80 << 0 << 0 << true;
    // A lastLearnDay in the future counts as due.
    QTest::newRow("box 2, 3 days ahead") << 2 << true << 1 << today + 3 << 0 << 0 << true;
    // A card answered wrong once today comes back the same day; a second wrong answer keeps it
    // out.
    QTest::newRow("wrong once today") << 2 << true << 0 << today << today << 1 << true;
    QTest::newRow("wrong twice today") << 2 << true << 0 << today << today << 2 << false;
    // A wrong answer on another day does not count, so a card learned today at box index 0 is not
    // due.
    QTest::newRow("wrong yesterday") << 2 << true << 0 << today << today - 1 << 1 << false;
    // Box index 6 has no interval and is not due even after 500 days; box -1 is still due through
    // the wrong-once rule.
    QTest::newRow("box out of range") << 2 << true << 6 << today - 500 << 0 << 0 << false;
    QTest::newRow("negative box, wrong once today")
        << 2 << true << -1 << today - 500 << today << 1 << true;
}

void TestLearnRun::isCardDue()
{
    QFETCH(int, methodId);
    QFETCH(bool, active);
    QFETCH(int, box);
    QFETCH(int, lastLearnDay);
    QFETCH(int, wrongDay);
    QFETCH(int, wrongCountToday);
    QFETCH(bool, due);

    RunFixture fixture(methodId);
    CMXVocable card;
    card.active = active;
    card.box = static_cast<int8_t>(box);
    card.lastLearnDay = lastLearnDay;
    card.wrongDay = wrongDay;
    card.wrongCountToday = wrongCountToday;

    CMXCtrlMain ctrl;
    // isCardDue gets the fixture's options directly, so the intervals are 1 3 10 30 50 80.
    QCOMPARE(ctrl.isCardDue(&card, &fixture.user->options), due);
}

void TestLearnRun::trimDropsInactiveCards()
{
    CMXVocable a, b, c, d;
    b.active = false;
    d.active = false;
    // The controller outlives the fixture, so the last call runs with no user logged in.
    CMXCtrlMain ctrl;
    {
        RunFixture fixture(2);
        fixture.user->options.cardsPerDay = 1;
        setRandomSource(scriptedRandom({1}));
        // Active cards a and c remain; draw 1 modulo 2 removes c, leaving a.
        QCOMPARE(ctrl.trimToDailyLimit({&a, &b, &c, &d}, &fixture.user->options),
                 QList<CMXVocable *>{&a});
        fixture.user->options.cardsPerDay = 0;
        // A limit of 0 keeps every active card, in the order given.
        QCOMPARE(ctrl.trimToDailyLimit({&d, &c, &b, &a}, &fixture.user->options),
                 (QList<CMXVocable *>{&c, &a}));
    }
    // Without a logged-in user there is no daily limit.
    CMXProgramOptions options;
    options.cardsPerDay = 1;
    QCOMPARE(ctrl.trimToDailyLimit({&a, &b, &c}, &options), (QList<CMXVocable *>{&a, &c}));
}

void TestLearnRun::trimRemovesEachDrawInTurn_data()
{
    QTest::addColumn<int>("cardCount");
    QTest::addColumn<int>("cardsPerDay");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<bool>("negative");

    QTest::newRow("one of two") << 2 << 1 << 1u << false;
    QTest::newRow("10 of 1000") << 1000 << 10 << 2u << false;
    QTest::newRow("3000 of 5000") << 5000 << 3000 << 3u << false;
    QTest::newRow("negative numbers") << 400 << 150 << 4u << true;
}

void TestLearnRun::trimRemovesEachDrawInTurn()
{
    QFETCH(int, cardCount);
    QFETCH(int, cardsPerDay);
    QFETCH(unsigned, seed);
    QFETCH(bool, negative);

    std::vector<std::unique_ptr<CMXVocable>> owned;
    QList<CMXVocable *> list;
    for (int i = 0; i < cardCount; ++i) {
        owned.push_back(std::make_unique<CMXVocable>());
        // Every seventh card, starting at index 3, is inactive, so trimming starts from fewer
        // cards than cardCount.
        owned.back()->active = i % 7 != 3;
        list.append(owned.back().get());
    }
    std::mt19937 generator(seed);
    QList<int> draws;
    for (int i = 0; i < cardCount; ++i) {
        const int r = static_cast<int>(generator() >> 1);
        // In the "negative numbers" row every odd draw is negated, to check how a negative
        // remainder wraps.
        draws.append(negative && i % 2 ? -r : r);
    }

    // The rule: inactive cards go, then the card at r modulo the current
    // size, one draw after the other, down to the limit.
    QList<CMXVocable *> expected = list;
    expected.removeIf([](const CMXVocable *card) { return !card->active; });
    for (qsizetype step = 0; expected.size() > cardsPerDay; ++step) {
        qsizetype position = draws.at(step) % expected.size();
        // C++ remainders take the sign of the dividend, e.g. -7 % 5 is -2, which becomes 3 here.
        if (position < 0)
            position += expected.size();
        expected.removeAt(position);
    }

    RunFixture fixture(2);
    fixture.user->options.cardsPerDay = cardsPerDay;
    int calls = 0;
    // Hands out the same draws, in the same order, that built the expected list.
    setRandomSource([&] { return draws.at(calls++); });
    CMXCtrlMain ctrl;
    QCOMPARE(ctrl.trimToDailyLimit(list, &fixture.user->options), expected);
}

void TestLearnRun::maskForMethod_data()
{
    QTest::addColumn<bool>("withUser");
    QTest::addColumn<int>("methodId");
    QTest::addColumn<int>("mask");

    QTest::newRow("random") << true << 0 << 5;
    QTest::newRow("fixed order") << true << 1 << 2;
    QTest::newRow("long-term") << true << 2 << 5;
    QTest::newRow("unknown") << true << 3 << 0;
    QTest::newRow("negative") << true << -1 << 0;
    QTest::newRow("no user, random") << false << 0 << 0;
    QTest::newRow("no user, fixed order") << false << 1 << 0;
    QTest::newRow("no user, long-term") << false << 2 << 0;
}

void TestLearnRun::maskForMethod()
{
    QFETCH(bool, withUser);
    QFETCH(int, methodId);
    QFETCH(int, mask);

    // Without a user the pointer stays empty, so currentUser keeps the null set by init.
    std::unique_ptr<RunFixture> fixture;
    if (withUser)
        fixture = std::make_unique<RunFixture>(1);
    QCOMPARE(int(::maskForMethod(methodId)), mask);
}

void TestLearnRun::unmarkClearsFixedOrderOnly_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<int>("parentMask");
    QTest::addColumn<int>("childMask");

    // The current method's bits are cleared from the given lesson and its sub-lessons: fixed order
    // clears 2 (7 to 5, 2 to 0), the others clear 5 (7 to 2, 2 stays 2).
    QTest::newRow("fixed order") << 1 << 5 << 0;
    QTest::newRow("random") << 0 << 7 << 2;
    QTest::newRow("long-term") << 2 << 7 << 2;
}

void TestLearnRun::unmarkClearsFixedOrderOnly()
{
    QFETCH(int, methodId);
    QFETCH(int, parentMask);
    QFETCH(int, childMask);

    RunFixture fixture(methodId);
    CMXLection *parent = fixture.lesson(QStringLiteral("P"), 7);
    CMXLection *child = fixture.lesson(QStringLiteral("C"), fixedOrder, parent);
    // Not passed in, so it keeps all three bits.
    CMXLection *untouched = fixture.lesson(QStringLiteral("U"), 7);

    CMXCtrlMain ctrl;
    ctrl.unmarkLessonsForCurrentMethod({parent});
    QCOMPARE(int(parent->methodMask), parentMask);
    QCOMPARE(int(child->methodMask), childMask);
    QCOMPARE(int(untouched->methodMask), 7);
}

void TestLearnRun::modelWalksCards()
{
    CMXVocable a, b;
    CMXLearnVocableModel model;
    QCOMPARE(model.cursor, -1);
    QVERIFY(model.cards().isEmpty());
    // An empty model yields nullptr.
    QCOMPARE(model.next(), nullptr);

    model.setCards({&a, &b});
    QCOMPARE(model.cursor, -1);
    QCOMPARE(model.next(), &a);
    QCOMPARE(model.currentCard, &a);
    QCOMPARE(model.next(), &b);
    // Past the last card, next returns nullptr and clears currentCard.
    QCOMPARE(model.next(), nullptr);
    QCOMPARE(model.currentCard, nullptr);
    QCOMPARE(model.cursor, 2);
    QCOMPARE(model.next(), nullptr);
    // The cursor keeps counting up with each call past the end.
    QCOMPARE(model.cursor, 3);
}

QTEST_MAIN(TestLearnRun)
#include "tst_learnrun.moc"
