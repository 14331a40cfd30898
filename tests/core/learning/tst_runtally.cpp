/*
 * Checks CRunTally against counts worked out by hand over small runs of five cards with fixed
 * boxes. The tally is rebuilt from a run's card list and lesson list. After that it must report
 * the per-box counts and each card's lesson as they stood at the rebuild, even once those lists
 * change. moveCard must shift a count once for each time the card stands in the run, and must
 * leave a card outside the run uncounted.
 */
#include "learning/runtally.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"

#include <QtTest>

#include <array>
#include <memory>
#include <vector>

namespace {

using Boxes = std::array<int, 6>;

} // namespace

// Registered so the six box counts can serve as a data column and be compared with QCOMPARE.
Q_DECLARE_METATYPE(Boxes)

// The run's tally against a plain count over the same lists.
class TestRunTally : public QObject
{
    Q_OBJECT

private slots:
    void tallyOfARun_data();
    void tallyOfARun();
    void movedCardCountsAsOftenAsItStands();
};

void TestRunTally::tallyOfARun_data()
{
    // Cards 0..4 in boxes 0, 2, 5, 9 (no box) and 2. Lessons: "A" holds
    // cards 0, 1, 3; "B" holds 2; card 4 stands in no lesson.
    QTest::addColumn<QList<int>>("run");
    QTest::addColumn<QList<int>>("lessonsInRun");
    QTest::addColumn<Boxes>("boxes");
    // The lesson each card is found in: -1 none, -2 not in the run.
    QTest::addColumn<QList<int>>("lessonOfCard");

    QTest::newRow("each card once") << QList<int>{0, 1, 2, 3} << QList<int>{0, 1}
                                    << Boxes{1, 0, 1, 0, 0, 1} << QList<int>{0, 0, 1, 0, -2};
    // Only card 1, from A, is in the run, so only A's order matters and lessonOf still finds A.
    QTest::newRow("lessons in another order")
        << QList<int>{1} << QList<int>{1, 0} << Boxes{0, 0, 1, 0, 0, 0}
        << QList<int>{-2, 0, -2, -2, -2};
    // Card 2 (box 5) stands twice, so box 5 counts 2; card 3 is in box 9, outside the six boxes,
    // and counts nowhere.
    QTest::newRow("a card twice counts twice")
        << QList<int>{2, 0, 2, 3} << QList<int>{0, 1} << Boxes{1, 0, 0, 0, 0, 2}
        << QList<int>{0, -2, 1, 0, -2};
    // With only A in the run's lessons, cards 2 and 4 are found in the run but map to no lesson
    // (-1); card 4 (box 2) twice gives box 2 a count of 2.
    QTest::newRow("cards outside the run's lessons still count")
        << QList<int>{4, 0, 2, 4} << QList<int>{0} << Boxes{1, 0, 2, 0, 0, 1}
        << QList<int>{0, -2, -1, -2, -1};
    QTest::newRow("no lessons") << QList<int>{0, 1, 4} << QList<int>{} << Boxes{1, 0, 2, 0, 0, 0}
                                << QList<int>{-1, -1, -2, -2, -1};
    // An empty run counts nothing and finds no card, whatever lessons are given.
    QTest::newRow("empty run") << QList<int>{} << QList<int>{0, 1} << Boxes{}
                               << QList<int>{-2, -2, -2, -2, -2};
}

void TestRunTally::tallyOfARun()
{
    QFETCH(QList<int>, run);
    QFETCH(QList<int>, lessonsInRun);
    QFETCH(Boxes, boxes);
    QFETCH(QList<int>, lessonOfCard);

    CMXLection a(QStringLiteral("A"));
    CMXLection b(QStringLiteral("B"));
    CMXLection *const lessons[2] = {&a, &b};
    // Lesson index for each of the five cards in build order; -1 sends card 4 to inNoLesson
    // instead of a lesson's card list.
    const int holder[5] = {0, 0, 1, 0, -1};
    std::unique_ptr<CMXVocable> inNoLesson;
    std::vector<CMXVocable *> cards;
    for (int box : {0, 2, 5, 9, 2}) {
        auto card = std::make_unique<CMXVocable>();
        card->box = static_cast<int8_t>(box);
        const int at = holder[cards.size()];
        if (at >= 0) {
            // The lesson's list takes ownership and hands back the raw pointer, which cards keeps.
            cards.push_back(lessons[at]->cards.append(std::move(card)));
        } else {
            inNoLesson = std::move(card);
            cards.push_back(inNoLesson.get());
        }
    }

    QList<CMXVocable *> runCards;
    for (int i : run)
        runCards.append(cards[size_t(i)]);
    QList<CMXLection *> runLessons;
    for (int i : lessonsInRun)
        runLessons.append(lessons[i]);

    CRunTally tally;
    tally.rebuild(runCards, runLessons);
    // Right after the rebuild the tally matches the very lists it was built from.
    QVERIFY(tally.isFor(runCards, runLessons));
    // The lists change after the start; the tally is of the run as it began.
    const auto takenFromA = a.cards.takeRange(0, a.cards.size());
    // The taken cards are held in locals until the end of the test, so the pointers in cards still
    // name live cards.
    const auto takenFromB = b.cards.takeAt(b.cards.size() - 1);
    runCards.clear();
    QCOMPARE(tally.boxCounts(), boxes);
    const auto checkLessons = [&] {
        bool found = true;
        // A null card is never found and maps to no lesson.
        QCOMPARE(tally.lessonOf(nullptr, &found), nullptr);
        QVERIFY(!found);
        for (size_t i = 0; i < cards.size(); ++i) {
            const CMXLection *lesson = tally.lessonOf(cards[i], &found);
            const int expected = lessonOfCard.at(qsizetype(i));
            // Found only for -2's opposite, that is for cards in the run; the lesson is null both
            // for -1 and -2.
            QCOMPARE(found, expected != -2);
            QCOMPARE(lesson, expected >= 0 ? lessons[expected] : nullptr);
        }
    };
    checkLessons();
    // Stops before the second pass so a failing row reports its first mismatch only.
    if (QTest::currentTestFailed())
        return;
    // The lists answer until the first answer builds the table; from then
    // on the table answers.
    CMXVocable stranger;
    // A card never in the run moves no count; the lessons are checked again afterwards.
    tally.moveCard(&stranger, 0, 1);
    QCOMPARE(tally.boxCounts(), boxes);
    checkLessons();
}

void TestRunTally::movedCardCountsAsOftenAsItStands()
{
    CMXVocable twice;
    twice.box = 1;
    CMXVocable once;
    once.box = 1;
    CMXVocable stranger;
    const QList<CMXVocable *> run{&twice, &once, &twice};
    CRunTally tally;
    tally.rebuild(run, {});

    // twice stands two times, so box 1 goes from 3 to 1 and box 3 from 0 to 2; the stranger then
    // changes nothing.
    tally.moveCard(&twice, 1, 3);
    tally.moveCard(&stranger, 1, 3);
    QCOMPARE(tally.boxCounts(), (Boxes{0, 1, 0, 2, 0, 0}));
    // Box 9 lies outside the six boxes, so once leaves box 1 and is counted nowhere.
    tally.moveCard(&once, 1, 9);
    QCOMPARE(tally.boxCounts(), (Boxes{0, 0, 0, 2, 0, 0}));
}

// The tally needs no GUI; a core application object is enough.
QTEST_GUILESS_MAIN(TestRunTally)
#include "tst_runtally.moc"
