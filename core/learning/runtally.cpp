/*
 * Keeps a run's card counts per box and finds the lesson each card comes from. rebuild copies the
 * run's lists, counts the boxes at once and sets the lessons' card lists aside. The first call of
 * table, through moveCard, turns those lists into a hash of each card's count and last lesson
 * index, then drops them. lessonOf answers from the hash once it exists and from a walk over the
 * kept lists before that. isFor compares data pointers and sizes.
 */
#include "learning/runtally.h"

#include "records/cmxlection.h"
#include "records/cmxvocable.h"

bool CRunTally::isFor(const QList<CMXVocable *> &cards, const QList<CMXLection *> &lessons) const
{
    // This compares identity of the shared data, not the elements, so a separately built list with
    // equal content does not match.
    return cards.constData() == m_cards.constData() && cards.size() == m_cards.size()
           && lessons.constData() == m_lessons.constData() && lessons.size() == m_lessons.size();
}

void CRunTally::rebuild(const QList<CMXVocable *> &cards, const QList<CMXLection *> &lessons)
{
    m_cards = cards;
    m_lessons = lessons;
    m_boxCounts.fill(0);
    m_entries.clear();
    m_tabulated = false;
    for (const CMXVocable *card : cards) {
        // Null cards and boxes that validBox rejects are left out of the counts.
        if (card && validBox(card->box))
            ++m_boxCounts[static_cast<size_t>(card->box)];
    }
    // Copies share the lists' data: whatever changes a list later detaches
    // it, so the table is built from the lists as the run began.
    m_lessonCards.clear();
    m_lessonCards.reserve(static_cast<size_t>(lessons.size()));
    for (const CMXLection *lesson : lessons)
        m_lessonCards.push_back(lesson ? lesson->cards : QList<CMXVocable *>());
}

CRunTally::Table CRunTally::tabulate(const QList<CMXVocable *> &cards,
                                     const std::vector<QList<CMXVocable *>> &lessonCards)
{
    Table entries;
    entries.reserve(cards.size());
    for (const CMXVocable *card : cards) {
        // A card that stands twice in the run counts 2, so moveCard shifts both.
        if (card)
            ++entries[card].count;
    }
    for (size_t i = 0; i < lessonCards.size(); ++i) {
        for (const CMXVocable *card : lessonCards[i]) {
            const auto entry = entries.find(card);
            // Later lessons overwrite earlier ones, so the last lesson holding the card wins;
            // lesson cards that are not in the run are skipped.
            if (entry != entries.end())
                entry->lesson = static_cast<int32_t>(i);
        }
    }
    return entries;
}

const CRunTally::Table &CRunTally::table()
{
    if (!m_tabulated) {
        m_entries = tabulate(m_cards, m_lessonCards);
        m_tabulated = true;
        // The kept lists are dropped once the table exists, and lessonOf then takes the table
        // path.
        m_lessonCards.clear();
    }
    return m_entries;
}

void CRunTally::moveCard(const CMXVocable *card, int fromBox, int toBox)
{
    const Table &entries = table();
    const auto entry = entries.constFind(card);
    if (entry == entries.constEnd())
        return;
    if (validBox(fromBox))
        m_boxCounts[static_cast<size_t>(fromBox)] -= entry->count;
    if (validBox(toBox))
        m_boxCounts[static_cast<size_t>(toBox)] += entry->count;
}

const CMXLection *CRunTally::lessonOf(const CMXVocable *card, bool *found) const
{
    if (m_tabulated) {
        const auto entry = m_entries.constFind(card);
        *found = entry != m_entries.constEnd();
        return *found && entry->lesson >= 0 ? m_lessons.at(entry->lesson) : nullptr;
    }
    // One card, before the first answer: a walk over the lists is a
    // fraction of a millisecond even for the largest run.
    *found = card && m_cards.contains(card);
    if (!*found)
        return nullptr;
    // The walk runs backwards, so the first hit is the last lesson, the same answer tabulate
    // gives.
    for (size_t i = m_lessonCards.size(); i-- > 0;) {
        if (m_lessonCards[i].contains(card))
            return m_lessons.at(static_cast<qsizetype>(i));
    }
    return nullptr;
}
