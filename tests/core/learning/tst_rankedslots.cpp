#include "learning/rankedslots.h"

#include <QtTest>

#include <random>

// The slots against a plain list of the taken positions, from which the one
// of the drawn rank is removed, at sizes around the 64-slot words.
class TestRankedSlots : public QObject
{
    Q_OBJECT

private slots:
    void releasesAsAListWould_data();
    void releasesAsAListWould();
};

void TestRankedSlots::releasesAsAListWould_data()
{
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<int>("draws");
    QTest::addColumn<unsigned>("seed");

    QTest::newRow("one slot") << 1 << 1 << 1u;
    QTest::newRow("one word but one") << 63 << 63 << 2u;
    QTest::newRow("one word") << 64 << 64 << 3u;
    QTest::newRow("one word and one") << 65 << 65 << 4u;
    QTest::newRow("three words, a few drawn") << 130 << 7 << 5u;
    QTest::newRow("many words, half drawn") << 4097 << 2048 << 6u;
    QTest::newRow("many words, all drawn") << 1000 << 1000 << 7u;
}

void TestRankedSlots::releasesAsAListWould()
{
    QFETCH(int, slotCount);
    QFETCH(int, draws);
    QFETCH(unsigned, seed);

    CRankedSlots ranked(slotCount);
    QList<qsizetype> taken;
    for (qsizetype slot = 0; slot < slotCount; ++slot)
        taken.append(slot);
    std::mt19937 generator(seed);
    for (int draw = 0; draw < draws; ++draw) {
        // The first, the last and any rank between.
        const qsizetype rank = draw % 5 == 0   ? 0
                               : draw % 5 == 1 ? taken.size() - 1
                                               : qsizetype(generator() % taken.size());
        QCOMPARE(ranked.release(rank), taken.takeAt(rank));
    }
    for (qsizetype slot = 0; slot < slotCount; ++slot)
        QCOMPARE(ranked.isTaken(slot), taken.contains(slot));
}

QTEST_APPLESS_MAIN(TestRankedSlots)
#include "tst_rankedslots.moc"
