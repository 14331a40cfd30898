#pragma once

#include <QHash>
#include <QList>

#include <array>
#include <cstdint>
#include <vector>

class CMXLection;
class CMXVocable;

// What the quiz shows of its run besides the card itself: the run's cards
// per box and the lesson each card is asked from. Built once per run and
// kept up to date per answer, so that an answer costs the same in a run of
// any size.
class CRunTally
{
public:
    // Whether the tally was built for exactly these lists (the same shared
    // data; the tally holds on to it, so it cannot be another list's).
    bool isFor(const QList<CMXVocable *> &cards, const QList<CMXLection *> &lessons) const;
    // Counts the boxes at once. The table of the cards' lessons is most of a
    // large run's start (fresh memory for every card), so it is built from
    // copies of the lists at its first need, the first answer, after the
    // first card is shown.
    void rebuild(const QList<CMXVocable *> &cards, const QList<CMXLection *> &lessons);

    // The card moved between boxes; it counts as often as it stands in the run.
    void moveCard(const CMXVocable *card, int fromBox, int toBox);
    const std::array<int, 6> &boxCounts() const { return m_boxCounts; }

    // The last lesson of the run's lessons that holds the card; null when
    // none does. found tells whether the card stands in the run at all.
    // Before the table is there, the lists answer the same.
    const CMXLection *lessonOf(const CMXVocable *card, bool *found) const;

private:
    // Small on purpose: a run may hold a hundred thousand cards, and every
    // byte here is memory the run waits for.
    struct Entry
    {
        int32_t count = 0;
        int32_t lesson = -1; // position in m_lessons; -1: in none of them
    };
    using Table = QHash<const CMXVocable *, Entry>;

    static Table tabulate(const QList<CMXVocable *> &cards,
                          const std::vector<QList<CMXVocable *>> &lessonCards);
    // The table, built on the first call after a rebuild.
    const Table &table();

    QList<CMXVocable *> m_cards;
    QList<CMXLection *> m_lessons;
    // The lessons' cards as the table reads them, until it is there.
    std::vector<QList<CMXVocable *>> m_lessonCards;
    Table m_entries;
    bool m_tabulated = false;
    std::array<int, 6> m_boxCounts{};
};
