/*
 * Unit tests for the three learning methods, looked up by id (0 random, 1 sequence, 2 timed),
 * checking how an answer moves a card between boxes, when a run counts as finished, which closing
 * text is returned, how due cards are counted and how cards are ordered for asking. init fixes the
 * day source at kToday and builds fresh program options before each test, and cleanup clears the
 * day and random sources again, so every test starts from the same calendar and intervals. CardSet
 * owns the card objects each test hands to the methods as raw pointers. Two helpers in an
 * anonymous namespace restate the ordering and end rules so that random inputs can be checked
 * against them.
 */
#include "learning/cmxlearnmethods.h"
#include "learning/cmxprogramoptions.h"
#include "learning/dayclock.h"
#include "learning/randomsource.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"

#include "contexttranslator.h"

#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

// Fixed day number returned by the day source; every learn day and wrong day in the tables is
// written relative to it, so T - 3 means three days ago.
constexpr int32_t kToday = 20000;

// Learning state of one card in a run.
struct CardState
{
    // Stored index 0 to 5, shown as boxes 1 to 6 in the row names; tests also use -1 and 6 to
    // probe values outside that range.
    int box;
    // Day number of the last answer; 0 stands for a card that was never learned, as the "never
    // learned" rows show.
    int lastLearnDay;
    // Day of the last wrong answer; a value before kToday is treated as stale by countDueCards.
    int wrongDay;
    // Wrong answers given on wrongDay; a count of 2 keeps the card out for the rest of the day.
    int wrongCountToday;
};

// Expected closing text when nothing went wrong and no daily limit was passed.
const QString kStandardText = QString::fromUtf8(
    "\nSie haben alle Karten, die für heute dran waren, gelernt! \n\n"
    "Möchten Sie zurück zum Hauptmenü?\n\n");
const QString kWrongText = QString::fromUtf8(
    "\nDas Lernen der Lektion wurde abgeschlossen. Es waren jedoch einige Karten dabei,\n"
    "die falsch gelernt wurden. Versuchen Sie es doch einfach nochmal!\n\n"
    "Möchten Sie jetzt zum Hauptmenü zurückkehren?\n\n");
const QString kWrongAgainText = QString::fromUtf8(
    "\nLeider wurden eine oder mehrere Karten ein weiteres Mal falsch gelernt.\n"
    "Für heute stehen diese Karten nicht mehr zum lernen bereit.\n"
    "Versuchen Sie es morgen einfach nochmal!\n\n"
    "Möchten Sie jetzt zum Hauptmenü zurückkehren?\n\n");
// Expected closing text of the timed method when more cards were available than the daily limit;
// the 10 written into it only matches rows that pass cardsPerDay 10.
const QString kLimitText10 = QString::fromUtf8(
    "<br>Sie haben alle Karten, die für heute dran waren, gelernt! <br><br>"
    "In den Einstellungen für die Lernmethode wurde angegeben,<br>"
    "Dass an einem Tag <b>10</b> Vokabeln gelernt werden sollen.<br>"
    "Es befinden sich noch einige weitere in den ausgewählten<br>"
    "Lektionen.<br><br>Trotzdem zum Hauptmenü zurückkehren?<br><br>");
// Returned by the random and sequence methods when the run is empty; the timed method returns
// kNothingDueText instead.
const QString kNoCardsText =
    QString::fromUtf8("Es befinden sich keine Karteikarten in der Auswahl.\n");
const QString kNothingDueText = QString::fromUtf8("Für heute sind keine Karteikarten fällig.\n");


// Cards made for one test and released with it.
class CardSet
{
public:
    // Copies the state into a new card owned by the set; the pointer stays valid until the CardSet
    // is destroyed, since the vector moves only the unique_ptrs, not the cards.
    CMXVocable *add(const CardState &s, bool active = true)
    {
        auto card = std::make_unique<CMXVocable>();
        card->active = active;
        card->box = static_cast<int8_t>(s.box);
        card->lastLearnDay = s.lastLearnDay;
        card->wrongDay = s.wrongDay;
        card->wrongCountToday = s.wrongCountToday;
        owned.push_back(std::move(card));
        return owned.back().get();
    }
    // Builds one card per state in the same order, so indexes into the returned list match indexes
    // into states.
    QList<CMXVocable *> addAll(const QList<CardState> &states)
    {
        QList<CMXVocable *> list;
        for (const CardState &s : states)
            list.append(add(s));
        return list;
    }

private:
    // Holds ownership only; the methods under test get raw pointers and never delete them.
    std::vector<std::unique_ptr<CMXVocable>> owned;
};

} // namespace

// Lets CardState be used as a QTest column type and read back with QFETCH.
Q_DECLARE_METATYPE(CardState)

class TestLearnMethods : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and before each data row.
    void init();
    void cleanup();

    void processAnswer_data();
    void processAnswer();
    void processAnswerIgnoresNullCard();
    void isFinished_data();
    void isFinished();
    void finishMessage_data();
    void finishMessage();
    void noCardsMessage_data();
    void noCardsMessage();
    void translationContexts();
    void countDueCards_data();
    void countDueCards();
    void countDueOnlyInLongTermMethod();
    void countDueThroughSubLessons();
    void arrangeCards_data();
    void arrangeCards();
    void shuffleMovesEachDrawToTheEnd_data();
    void shuffleMovesEachDrawToTheEnd();
    void finishedAtEveryIndex_data();
    void finishedAtEveryIndex();

private:
    // The method objects belong to options, which init rebuilds, so a pointer from here must not
    // outlive the current test.
    CMXLearnMthBase *method(int id) const { return options->methodById(id); }

    // Recreated in init and released in cleanup, so settings changed by one test never reach the
    // next.
    std::unique_ptr<CMXProgramOptions> options;
};

void TestLearnMethods::init()
{
    // Pins "today" so the table rows built from kToday stay valid on any calendar date.
    setDayNumberSource([] { return kToday; });
    options = std::make_unique<CMXProgramOptions>();
    // Intervals in days per box, read by countDueCards; tests overwrite one of the two arrays with
    // 1000 to show which one a method reads.
    options->daysPerBox = {{1, 3, 10, 30, 50, 80}};
    // Intervals read by the run's end test; finishedAtEveryIndex refills this array with its own
    // value.
    options->workDaysPerBox = {{1, 3, 10, 30, 50, 80}};
}

void TestLearnMethods::cleanup()
{
    options.reset();
    // Both sources go back to an empty function so a lambda that captured test locals cannot be
    // called after the test returns.
    setDayNumberSource({});
    setRandomSource({});
}

void TestLearnMethods::processAnswer_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<bool>("right");
    QTest::addColumn<CardState>("before");
    QTest::addColumn<int>("timesAnswered");
    QTest::addColumn<CardState>("after");

    // T and Y are today and yesterday; old is far enough back that no same-day rule applies.
    const int T = kToday;
    const int Y = kToday - 1;
    const int old = kToday - 30;

    // Random run: a first right answer or one out of box 1 jumps to box 5.
    QTest::newRow("random right, first answer") << 0 << true << CardState{2, old, 0, 0} << 1
                                                << CardState{4, T, 0, 0};
    // timesAnswered 0 is treated like a first answer: box index 0 goes to 4 even though a plain
    // step up would give 1.
    QTest::newRow("random right, never answered") << 0 << true << CardState{0, 0, 0, 0} << 0
                                                  << CardState{4, T, 0, 0};
    QTest::newRow("random right, out of box 1") << 0 << true << CardState{0, old, 0, 0} << 3
                                                << CardState{4, T, 0, 0};
    QTest::newRow("random right, one box up") << 0 << true << CardState{2, old, 0, 0} << 3
                                              << CardState{3, T, 0, 0};
    QTest::newRow("random right, box 5 to 6") << 0 << true << CardState{4, old, 0, 0} << 3
                                              << CardState{5, T, 0, 0};
    QTest::newRow("random right, box 6 stays") << 0 << true << CardState{5, old, 0, 0} << 3
                                               << CardState{5, T, 0, 0};
    // The first-answer jump is a fixed target, so a card already in index 5 falls back to 4 rather
    // than staying.
    QTest::newRow("random right, first answer in box 6") << 0 << true << CardState{5, 0, 0, 0}
                                                         << 1 << CardState{4, T, 0, 0};
    // A right answer resets wrongDay and wrongCountToday to 0 even when they carry yesterday's
    // stamp.
    QTest::newRow("random right clears wrong stamps") << 0 << true << CardState{1, Y, Y, 2} << 3
                                                      << CardState{2, T, 0, 0};
    QTest::newRow("random wrong, one box down") << 0 << false << CardState{3, old, 0, 0} << 3
                                                << CardState{2, T, T, 1};
    QTest::newRow("random wrong, box 1 stays") << 0 << false << CardState{0, old, 0, 0} << 3
                                               << CardState{0, T, T, 1};
    QTest::newRow("random wrong, second today") << 0 << false << CardState{2, T, T, 1} << 3
                                                << CardState{1, T, T, 2};

    // The sequence method only clears the wrong stamps on a right answer; box and lastLearnDay
    // stay, including the old day.
    QTest::newRow("sequence right keeps box and day") << 1 << true << CardState{3, old, Y, 1}
                                                      << 5 << CardState{3, old, 0, 0};
    QTest::newRow("sequence wrong keeps box") << 1 << false << CardState{3, old, 0, 0} << 5
                                              << CardState{3, T, T, 1};
    // A wrong answer leaves a box alone except that -1 is lifted to 0.
    QTest::newRow("sequence wrong, negative box") << 1 << false << CardState{-1, old, 0, 0} << 5
                                                  << CardState{0, T, T, 1};
    QTest::newRow("sequence wrong, second today") << 1 << false << CardState{2, T, T, 1} << 5
                                                  << CardState{2, T, T, 2};

    // Timed right answers step up one box at a time with no first-answer jump, capped at index 5.
    QTest::newRow("timed right, one box up") << 2 << true << CardState{0, old, 0, 0} << 1
                                             << CardState{1, T, 0, 0};
    QTest::newRow("timed right, box 5 to 6") << 2 << true << CardState{4, old, 0, 0} << 1
                                             << CardState{5, T, 0, 0};
    QTest::newRow("timed right, box 6 stays") << 2 << true << CardState{5, old, 0, 0} << 1
                                              << CardState{5, T, 0, 0};
    QTest::newRow("timed right clears wrong stamps") << 2 << true << CardState{0, T, T, 1} << 1
                                                     << CardState{1, T, 0, 0};
    // Timed wrong answers drop any box straight to index 0; the count goes from 1 to 2 when the
    // card was already wrong today.
    QTest::newRow("timed wrong, back to box 1") << 2 << false << CardState{4, old, 0, 0} << 1
                                                << CardState{0, T, T, 1};
    QTest::newRow("timed wrong, second today") << 2 << false << CardState{0, T, T, 1} << 1
                                               << CardState{0, T, T, 2};
}

void TestLearnMethods::processAnswer()
{
    QFETCH(int, methodId);
    QFETCH(bool, right);
    QFETCH(CardState, before);
    QFETCH(int, timesAnswered);
    QFETCH(CardState, after);

    CardSet cards;
    CMXVocable *card = cards.add(before);
    card->timesAnswered = timesAnswered;
    // processAnswer reads timesAnswered but, as the final check shows, must not change it.
    method(methodId)->processAnswer(card, right);

    QCOMPARE(int(card->box), after.box);
    QCOMPARE(card->lastLearnDay, after.lastLearnDay);
    QCOMPARE(card->wrongDay, after.wrongDay);
    QCOMPARE(card->wrongCountToday, after.wrongCountToday);
    // The quiz window counts the answer itself.
    QCOMPARE(card->timesAnswered, timesAnswered);
}

void TestLearnMethods::processAnswerIgnoresNullCard()
{
    // Passes if no call crashes; null must be ignored for right and wrong answers alike in every
    // method.
    for (int id = 0; id < 3; ++id) {
        method(id)->processAnswer(nullptr, true);
        method(id)->processAnswer(nullptr, false);
    }
}

void TestLearnMethods::isFinished_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<QList<CardState>>("run");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("finished");

    const int T = kToday;
    // Box index 1 answered today: interval 3 is not reached, so this card is never due and keeps a
    // run open only through its position.
    const CardState learned{1, T, 0, 0}; // just answered right out of box 1
    const QList<CardState> three{learned, learned, learned};

    QTest::newRow("random, first of three") << 0 << three << 0 << false;
    QTest::newRow("random, second of three") << 0 << three << 1 << false;
    QTest::newRow("random, last of three") << 0 << three << 2 << true;
    QTest::newRow("random, past the end") << 0 << three << 3 << true;
    // With one card, index 0 is already the last card, so the run is finished.
    QTest::newRow("sequence, only card") << 1 << QList<CardState>{learned} << 0 << true;
    QTest::newRow("sequence, first of three") << 1 << three << 0 << false;
    QTest::newRow("sequence, second of three") << 1 << three << 1 << false;
    QTest::newRow("sequence, last of three") << 1 << three << 2 << true;

    QTest::newRow("timed, another card still due")
        << 2 << QList<CardState>{learned, {0, T - 1, 0, 0}} << 0 << false;
    // Box index 1 has run interval 3; lastLearnDay T - 3 gives distance 3 ≥ 3, so the card is due
    // and the run goes on, while T - 2 in the next row gives 2 < 3 and ends it.
    QTest::newRow("timed, due on the interval day")
        << 2 << QList<CardState>{learned, {1, T - 3, 0, 0}, learned} << 0 << false;
    QTest::newRow("timed, one day before the interval")
        << 2 << QList<CardState>{learned, {1, T - 2, 0, 0}, learned} << 0 << true;
    QTest::newRow("timed, box 6 is never counted")
        << 2 << QList<CardState>{learned, {5, T - 500, 0, 0}} << 0 << true;
    // The distance is taken as an absolute value, so a learn day two days ahead counts like one
    // two days back and is due against interval 1.
    QTest::newRow("timed, learn day ahead counts by distance")
        << 2 << QList<CardState>{learned, {0, T + 2, 0, 0}} << 0 << false;
    // A card wrong once today comes back as long as two or more cards stand from the index on;
    // wrong twice keeps it out.
    QTest::newRow("timed, wrong once today comes back")
        << 2 << QList<CardState>{{0, T, T, 1}, {2, T, 0, 0}} << 0 << false;
    QTest::newRow("timed, wrong twice today stays out")
        << 2 << QList<CardState>{{0, T, T, 2}, {2, T, 0, 0}} << 0 << true;
    // Only cards from the index on are checked for wrong stamps, so the card at 0 is ignored when
    // index is 1.
    QTest::newRow("timed, wrong card before the index")
        << 2 << QList<CardState>{{0, T, T, 1}, learned, {2, T, 0, 0}} << 1 << true;
    QTest::newRow("timed, two due cards, second answered")
        << 2 << QList<CardState>{learned, learned} << 1 << true;
    // The quiz window cannot go past the last card, so the run must end there.
    QTest::newRow("timed, last card ends the run")
        << 2 << QList<CardState>{{0, T - 5, 0, 0}, learned} << 1 << true;
    // At the last index the run ends regardless of wrong stamps, since index ≥ n - 1 returns
    // before any counting.
    QTest::newRow("timed, last card wrong once today")
        << 2 << QList<CardState>{learned, {0, T, T, 1}} << 1 << true;
}

void TestLearnMethods::isFinished()
{
    QFETCH(int, methodId);
    QFETCH(QList<CardState>, run);
    QFETCH(int, index);
    QFETCH(bool, finished);

    // The end test works with the run's intervals, not the stored ones.
    options->daysPerBox = {{1000, 1000, 1000, 1000, 1000, 1000}};
    CardSet cards;
    // Same test for random and sequence as for timed: the last index ends the run, while any
    // earlier index keeps it going.
    QCOMPARE(method(methodId)->isFinished(cards.addAll(run), index), finished);
}

void TestLearnMethods::finishMessage_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<int>("wrongCards");
    QTest::addColumn<int>("wrongAgainCards");
    QTest::addColumn<int>("cardCount");
    QTest::addColumn<int>("cardsPerDay");
    QTest::addColumn<QString>("text");

    // With 12 cards against a limit of 10 and no wrong answers, the limit text is chosen; 10 cards
    // exactly against 10 gives the standard text.
    QTest::newRow("timed, more cards than the daily limit") << 2 << 0 << 0 << 12 << 10
                                                            << kLimitText10;
    QTest::newRow("timed, exactly the daily limit") << 2 << 0 << 0 << 10 << 10 << kStandardText;
    // options->cardsPerDay is 10, yet passing 0 here gives the standard text, so the decision
    // follows the argument, not the stored setting.
    QTest::newRow("timed, no daily limit") << 2 << 0 << 0 << 12 << 0 << kStandardText;
    QTest::newRow("timed, wrong answers") << 2 << 3 << 0 << 10 << 10 << kWrongText;
    QTest::newRow("timed, wrong answers before the limit") << 2 << 3 << 0 << 12 << 10
                                                           << kWrongText;
    // Wrong-again takes precedence over wrong, and wrong takes precedence over the limit text.
    QTest::newRow("timed, wrong again") << 2 << 3 << 1 << 10 << 10 << kWrongAgainText;
    QTest::newRow("random, always standard") << 0 << 3 << 1 << 12 << 10 << kStandardText;
    QTest::newRow("sequence, always standard") << 1 << 3 << 0 << 12 << 10 << kStandardText;
}

void TestLearnMethods::finishMessage()
{
    QFETCH(int, methodId);
    QFETCH(int, wrongCards);
    QFETCH(int, wrongAgainCards);
    QFETCH(int, cardCount);
    QFETCH(int, cardsPerDay);
    QFETCH(QString, text);

    // Set to 10 to show that the stored value does not override the cardsPerDay argument.
    options->cardsPerDay = 10;
    QCOMPARE(method(methodId)->finishMessage(wrongCards, wrongAgainCards, cardCount, cardsPerDay),
             text);
}

void TestLearnMethods::noCardsMessage_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<QString>("text");

    QTest::newRow("random") << 0 << kNoCardsText;
    QTest::newRow("sequence") << 1 << kNoCardsText;
    // Only the timed method has its own empty-run text.
    QTest::newRow("timed") << 2 << kNothingDueText;
}

void TestLearnMethods::noCardsMessage()
{
    QFETCH(int, methodId);
    QFETCH(QString, text);
    QCOMPARE(method(methodId)->noCardsMessage(), text);
}

void TestLearnMethods::translationContexts()
{
    ContextTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Removes the translator on every way out of the function, including an early return from a
    // failed QCOMPARE.
    const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    options->cardsPerDay = 10;

    // The expected strings assume the installed translator puts the context name and a '|' before
    // each source text, so each comparison also checks which context the text was translated in.
    QCOMPARE(method(0)->finishMessage(0, 0, 1, 0), "CMXLearnMthRandom|" + kStandardText);
    QCOMPARE(method(1)->finishMessage(0, 0, 1, 0), "CMXLearnMthSequence|" + kStandardText);
    QCOMPARE(method(2)->finishMessage(0, 0, 1, 0), "CMXLearnMthTimed|" + kStandardText);
    QCOMPARE(method(2)->finishMessage(1, 0, 1, 0), "CMXLearnMthTimed|" + kWrongText);
    QCOMPARE(method(2)->finishMessage(1, 1, 1, 0), "CMXLearnMthTimed|" + kWrongAgainText);
    QCOMPARE(method(2)->finishMessage(0, 0, 12, 10), "CMXLearnMthTimed|" + kLimitText10);
    QCOMPARE(method(2)->noCardsMessage(), "CMXLearnMthTimed|" + kNothingDueText);
    // The shared no-cards text never goes through the translator.
    QCOMPARE(method(0)->noCardsMessage(), kNoCardsText);
    QCOMPARE(method(1)->noCardsMessage(), kNoCardsText);
}

void TestLearnMethods::countDueCards_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<CardState>("before");
    QTest::addColumn<int>("due");
    QTest::addColumn<int>("wrongDayAfter");
    QTest::addColumn<int>("wrongCountAfter");

    const int T = kToday;
    // Must match options->daysPerBox from init, since countDueCards reads those intervals.
    const int intervals[6] = {1, 3, 10, 30, 50, 80};
    for (int box = 0; box < 6; ++box) {
        const int d = intervals[box];
        // For each box: one day short is not due, the exact interval and one day more are; box 1
        // at T - 1 + 1 = T, for example, gives distance 0 < 1.
        QTest::addRow("box %d, a day before its interval", box + 1)
            << true << CardState{box, T - d + 1, 0, 0} << 0 << 0 << 0;
        QTest::addRow("box %d, on its interval", box + 1)
            << true << CardState{box, T - d, 0, 0} << 1 << 0 << 0;
        QTest::addRow("box %d, a day after its interval", box + 1)
            << true << CardState{box, T - d - 1, 0, 0} << 1 << 0 << 0;
    }
    // lastLearnDay 0 makes a card due without any interval lookup, which is why box 6 still counts
    // here.
    QTest::newRow("never learned") << true << CardState{3, 0, 0, 0} << 1 << 0 << 0;
    QTest::newRow("never learned, box out of range") << true << CardState{6, 0, 0, 0} << 1 << 0
                                                     << 0;
    // With a real learn day, a box outside 0 to 5 never counts as due.
    QTest::newRow("box out of range") << true << CardState{6, T - 1000, 0, 0} << 0 << 0 << 0;
    // Unlike the run's end test, a learn day after today is not due here.
    QTest::newRow("learn day ahead of today") << true << CardState{0, T + 3, 0, 0} << 0 << 0
                                              << 0;
    QTest::newRow("wrong once today") << true << CardState{0, T, T, 1} << 1 << T << 1;
    QTest::newRow("wrong twice today") << true << CardState{0, T, T, 2} << 0 << T << 2;
    // A never-learned card that is also wrong once today is counted twice, giving 2 for one card.
    QTest::newRow("never learned and wrong today") << true << CardState{0, 0, T, 1} << 2 << T
                                                   << 1;
    // A wrongDay before today resets wrongDay and wrongCountToday to 0 whether or not the card is
    // due.
    QTest::newRow("stale wrong stamp is cleared") << true << CardState{2, T - 1, T - 1, 2} << 0
                                                  << 0 << 0;
    QTest::newRow("stale wrong stamp on a due card") << true << CardState{0, T - 1, T - 1, 1}
                                                     << 1 << 0 << 0;
    // A wrongDay after today is neither cleared nor counted.
    QTest::newRow("wrong day ahead of today is kept") << true << CardState{1, T, T + 1, 3} << 0
                                                      << T + 1 << 3;
    // Inactive cards are skipped completely: not counted and their stale stamps left as they are.
    QTest::newRow("inactive, stale stamp untouched") << false << CardState{0, T - 5, T - 1, 2}
                                                     << 0 << T - 1 << 2;
    QTest::newRow("inactive, never learned") << false << CardState{0, 0, 0, 0} << 0 << 0 << 0;
}

void TestLearnMethods::countDueCards()
{
    QFETCH(bool, active);
    QFETCH(CardState, before);
    QFETCH(int, due);
    QFETCH(int, wrongDayAfter);
    QFETCH(int, wrongCountAfter);

    // Due counting works with the stored intervals, not the run's.
    options->workDaysPerBox = {{1000, 1000, 1000, 1000, 1000, 1000}};
    CardSet cards;
    CMXVocable *card = cards.add(before, active);
    // The empty list means no lessons; the single card is passed as a loose card.
    QCOMPARE(method(2)->countDueCards(options.get(), {}, {card}), due);
    QCOMPARE(card->wrongDay, wrongDayAfter);
    QCOMPARE(card->wrongCountToday, wrongCountAfter);
    QCOMPARE(int(card->box), before.box);
    QCOMPARE(card->lastLearnDay, before.lastLearnDay);
    QCOMPARE(card->active, active);
}

void TestLearnMethods::countDueOnlyInLongTermMethod()
{
    CardSet cards;
    // The stale wrong stamp would be cleared by the timed method; here it must survive.
    CMXVocable *card = cards.add({0, 0, kToday - 1, 2});
    for (int id : {0, 1}) {
        // -1 tells the caller that this method does not count due cards.
        QCOMPARE(method(id)->countDueCards(options.get(), {}, {card}), -1);
        QCOMPARE(card->wrongDay, kToday - 1);
        QCOMPARE(card->wrongCountToday, 2);
    }
}

void TestLearnMethods::countDueThroughSubLessons()
{
    const CardState due{0, kToday - 1, 0, 0};
    const CardState notDue{0, kToday, 0, 0};
    CardSet topCards;

    CMXLection longTermLesson(QStringLiteral("long-term"));
    CMXLection randomOnlyLesson(QStringLiteral("random only"));
    CMXLection fixedOrderLesson(QStringLiteral("fixed order"));
    CMXLection *longTerm = &longTermLesson;
    CMXLection *randomOnly = &randomOnlyLesson;
    CMXLection *fixedOrder = &fixedOrderLesson;
    // The nested lesson is owned by longTerm's subLections; the pointer returned by append is used
    // to fill it.
    CMXLection *nested =
            longTerm->subLections.append(std::make_unique<CMXLection>(QStringLiteral("nested")));
    const auto addCards = [](CMXLection *lesson, int count) {
        for (int i = 0; i < count; ++i)
            lesson->cards.append(std::make_unique<CMXVocable>());
    };

    // Masks 5 and 4 carry the bit with value 4 that masks 1 and 2 lack; only lessons with it are
    // counted, including the nested one reached through longTerm.
    longTerm->methodMask = 5;
    addCards(longTerm, 2);
    nested->methodMask = 4;
    addCards(nested, 1);
    // The parent link is set by hand; append alone does not set it in this test.
    nested->parentLection = longTerm;
    randomOnly->methodMask = 1;
    addCards(randomOnly, 1);
    fixedOrder->methodMask = 2;
    addCards(fixedOrder, 1);

    const auto setState = [](CMXVocable *card, const CardState &s) {
        card->active = true;
        card->box = static_cast<int8_t>(s.box);
        card->lastLearnDay = s.lastLearnDay;
        card->wrongDay = s.wrongDay;
        card->wrongCountToday = s.wrongCountToday;
    };
    // Cards are set after the lesson masks; only the due ones should reach the expected total of
    // 3.
    setState(longTerm->cards.at(0), due);
    setState(longTerm->cards.at(1), notDue);
    setState(nested->cards.at(0), due);
    setState(randomOnly->cards.at(0), due);
    setState(fixedOrder->cards.at(0), due);

    // Own due card, one of the long-term sub-lesson and one of its nested
    // lesson; sub-lessons without the long-term bit do not count.
    QCOMPARE(method(2)->countDueCards(options.get(), {longTerm, randomOnly, fixedOrder},
                                      {topCards.add(due), topCards.add(notDue)}),
             3);
}

void TestLearnMethods::arrangeCards_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<int>("cardCount");
    QTest::addColumn<QList<int>>("order");

    // Each step takes the card at r modulo n and moves it to the end.
    QTest::newRow("random, four cards") << 0 << QList<int>{5, 0, 7, 2} << 4
                                        << QList<int>{2, 3, 0, 1};
    QTest::newRow("timed, four cards") << 2 << QList<int>{5, 0, 7, 2} << 4
                                       << QList<int>{2, 3, 0, 1};
    // 2147483647 % 3 = 1, so the first step moves card 1 to the end giving 0,2,1, then 3 % 3 = 0
    // gives 2,1,0, then 4 % 3 = 1 gives 2,0,1.
    QTest::newRow("random, large numbers") << 0 << QList<int>{2147483647, 3, 4} << 3
                                           << QList<int>{2, 0, 1};
    // Draw 0 always takes the first card and moves it to the end, so n such steps restore the
    // starting order.
    QTest::newRow("timed, all zero keeps the order") << 2 << QList<int>{0, 0, 0} << 3
                                                     << QList<int>{0, 1, 2};
    QTest::newRow("random, one card") << 0 << QList<int>{9} << 1 << QList<int>{0};
    QTest::newRow("timed, no cards") << 2 << QList<int>{} << 0 << QList<int>{};
    // An empty script with three cards checks that the sequence method never draws a number.
    QTest::newRow("sequence keeps the order") << 1 << QList<int>{} << 3 << QList<int>{0, 1, 2};
}

void TestLearnMethods::arrangeCards()
{
    QFETCH(int, methodId);
    QFETCH(QList<int>, script);
    QFETCH(int, cardCount);
    QFETCH(QList<int>, order);

    int calls = 0;
    // Past the end of the script the source still counts the call and returns 0, so extra draws
    // show up in the final call count.
    setRandomSource([&] { return calls < script.size() ? script.at(calls++) : (++calls, 0); });

    CardSet cards;
    QList<CMXVocable *> run;
    for (int i = 0; i < cardCount; ++i)
        run.append(cards.add({0, 0, 0, 0}));

    const QList<CMXVocable *> arranged = method(methodId)->arrangeCards(run);
    QList<int> positions;
    for (CMXVocable *card : arranged)
        positions.append(int(run.indexOf(card)));
    QCOMPARE(positions, order);
    // Exactly one draw per card, checked against the script length: four cards, four calls.
    QCOMPARE(calls, script.size());
}

namespace {

// The asking order by its rule: n times the card at r modulo n moves to the
// end.
QList<CMXVocable *> movedToTheEnd(QList<CMXVocable *> cards, const QList<int> &draws)
{
    // One step per card; with n = 0 the loop never runs and no draw is read.
    const qsizetype n = cards.size();
    for (qsizetype step = 0; step < n; ++step) {
        // C++ keeps the sign of the dividend, so -5 % 4 is -1 and needs the correction below to
        // become index 3.
        qsizetype k = draws.at(step) % n;
        if (k < 0)
            k += n;
        // takeAt shifts later cards forward before the append, so the same k names a different
        // card at the next step.
        cards.append(cards.takeAt(k));
    }
    return cards;
}

// The long-term end test by its rule: cards wrong once today from the index
// on (when two or more stand there) plus the due cards of the whole run.
bool longTermFinished(const QList<CMXVocable *> &cards, int index,
                      const CMXProgramOptions &options)
{
    const qsizetype n = cards.size();
    // Index n - 1 and beyond, including every index when n is 0, ends the run before any card is
    // looked at.
    if (index >= n - 1)
        return true;
    // Index -1 is treated as 0 for the wrong-card scan.
    const qsizetype first = std::max(index, 0);
    int count = 0;
    // The wrong-card scan runs only when at least two cards stand from first on; with n = 5 and
    // index 3 it runs, with index 4 it never gets here.
    for (qsizetype i = first; n - first >= 2 && i < n; ++i) {
        const CMXVocable *card = cards.at(i);
        // Null cards are skipped; a card with wrongCountToday 0 but wrongDay today also counts, as
        // the wrongOnce pool relies on.
        if (card && card->wrongDay == kToday && card->wrongCountToday <= 1)
            ++count;
    }
    // Due cards are looked for in the whole run, not just from the index on.
    for (const CMXVocable *card : cards) {
        if (card && card->box >= 0 && card->box <= 4
            && std::abs(kToday - card->lastLearnDay) >= options.workDaysPerBox[card->box])
            ++count;
    }
    // Finished only when nothing wrong once today and nothing due is left.
    return count == 0;
}

} // namespace

void TestLearnMethods::shuffleMovesEachDrawToTheEnd_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<int>("cardCount");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<bool>("negative");

    QTest::newRow("timed, two cards") << 2 << 2 << 1u << false;
    QTest::newRow("timed, 7 cards") << 2 << 7 << 2u << false;
    QTest::newRow("random, 1000 cards") << 0 << 1000 << 3u << false;
    QTest::newRow("timed, 4096 cards") << 2 << 4096 << 4u << false;
    QTest::newRow("timed, negative numbers") << 2 << 500 << 5u << true;
}

void TestLearnMethods::shuffleMovesEachDrawToTheEnd()
{
    QFETCH(int, methodId);
    QFETCH(int, cardCount);
    QFETCH(unsigned, seed);
    QFETCH(bool, negative);

    std::mt19937 generator(seed);
    QList<int> draws;
    for (int i = 0; i < cardCount; ++i) {
        // The shift keeps the value within 0 to 2147483647, so the cast cannot give a negative
        // int.
        const int r = static_cast<int>(generator() >> 1);
        // Every third draw is negated to test how the method maps negative numbers to an index.
        draws.append(negative && i % 3 == 0 ? -r : r);
    }
    int calls = 0;
    // at() asserts if the method asks for more draws than cards, in addition to the count check
    // below.
    setRandomSource([&] { return draws.at(calls++); });

    CardSet cards;
    QList<CMXVocable *> run;
    for (int i = 0; i < cardCount; ++i)
        run.append(cards.add({0, 0, 0, 0}));

    // The arranged order must match the helper's rule applied to the same draws in the same order.
    QCOMPARE(method(methodId)->arrangeCards(run), movedToTheEnd(run, draws));
    // Together with the order check this rules out extra draws that happen to leave the result the
    // same.
    QCOMPARE(calls, cardCount);
}

void TestLearnMethods::finishedAtEveryIndex_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("cardCount");
    QTest::addColumn<int>("openPercent");
    QTest::addColumn<int>("interval");
    // Open cards only wrong once today, nothing due: the end then falls
    // after the last of them.
    QTest::addColumn<bool>("wrongOnceOnly");

    // Most cards answered today, some still due or wrong: the end can fall
    // on many indexes, not only the last.
    for (int methodId : {0, 1, 2}) {
        // Each method gets the same three mixes: no open cards, about 4 percent, and about 40
        // percent.
        QTest::addRow("method %d, all answered", methodId) << methodId << 1u << 40 << 0 << 1 << false;
        QTest::addRow("method %d, few open", methodId) << methodId << 2u << 60 << 4 << 1 << false;
        QTest::addRow("method %d, many open", methodId) << methodId << 3u << 30 << 40 << 1 << false;
    }
    // With interval 0 every card in boxes 0 to 4 is due, since any distance is ≥ 0; -1 acts the
    // same way.
    QTest::newRow("timed, interval 0") << 2 << 4u << 20 << 5 << 0 << false;
    QTest::newRow("timed, interval -1") << 2 << 5u << 20 << 5 << -1 << false;
    // A single card makes index 0 the last index, so every index from -1 upward is finished.
    QTest::newRow("timed, one card") << 2 << 6u << 1 << 50 << 1 << false;
    QTest::newRow("timed, wrong once, few") << 2 << 8u << 60 << 5 << 1 << true;
    QTest::newRow("timed, wrong once, many") << 2 << 9u << 60 << 40 << 1 << true;
    // No cards: the loop checks only indexes -1 and 0, and finishedAtEachIndex must return an
    // empty list.
    QTest::newRow("timed, no cards") << 2 << 7u << 0 << 0 << 1 << false;
}

void TestLearnMethods::finishedAtEveryIndex()
{
    QFETCH(int, methodId);
    QFETCH(unsigned, seed);
    QFETCH(int, cardCount);
    QFETCH(int, openPercent);
    QFETCH(int, interval);
    QFETCH(bool, wrongOnceOnly);

    // The second box gets three times the interval, as in the stored table where box 2 waits 3
    // days against 1.
    options->workDaysPerBox.fill(interval);
    options->workDaysPerBox[1] = interval * 3;
    const int T = kToday;
    // Each open state keeps the run going for some reason: due by distance, never learned, wrong
    // once today, or learn day ahead.
    const QList<CardState> open{{0, T - 1, 0, 0}, {0, 0, 0, 0},     {4, T - 60, 0, 0},
                                {0, T, T, 1},     {0, T, T - 1, 1}, {5, T - 500, T, 1},
                                {2, T + 20, 0, 0}};
    // Wrong once today but answered today, so with interval 1 only the wrong-card scan can keep
    // the run open.
    const QList<CardState> wrongOnce{{0, T, T, 1}, {3, T, T, 0}};
    // States that count neither as due nor as wrong once today with a positive interval, such as
    // wrong twice or box index 5.
    const QList<CardState> answered{{1, T, 0, 0}, {4, T, 0, 0}, {5, T, 0, 0},
                                    {0, T, T, 2}, {5, T - 500, 0, 0}};
    std::mt19937 generator(seed);
    CardSet cards;
    QList<CMXVocable *> run;
    for (int i = 0; i < cardCount; ++i) {
        // The draws come in a fixed order per card, so a seed always yields the same run.
        const bool isOpen = int(generator() % 100) < openPercent;
        const QList<CardState> &pool = isOpen ? (wrongOnceOnly ? wrongOnce : open) : answered;
        // About one card in 50 is null; the pool draw happens only for non-null cards.
        run.append(generator() % 50 == 0 ? nullptr : cards.add(pool.at(generator() % pool.size())));
    }

    CMXLearnMthBase *m = method(methodId);
    QList<bool> atEachIndex;
    // Indexes -1 and cardCount lie outside the run and are checked as well.
    for (int index = -1; index <= cardCount; ++index) {
        // Random and sequence ignore card state and end only at the last index.
        const bool expected = methodId == 2 ? longTermFinished(run, index, *options)
                                            : index >= cardCount - 1;
        QCOMPARE(m->isFinished(run, index), expected);
        if (index >= 0 && index < cardCount)
            atEachIndex.append(expected);
    }
    // The closing message asks for all indexes at once.
    QCOMPARE(m->finishedAtEachIndex(run), atEachIndex);
}

// Runs the tests without a GUI application object, and the .moc include provides the meta-object
// code for TestLearnMethods.
QTEST_GUILESS_MAIN(TestLearnMethods)
#include "tst_learnmethods.moc"
