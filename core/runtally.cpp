#include "runtally.h"

#include "cmxlection.h"
#include "cmxvocable.h"

namespace {

bool validBox(int box)
{
    return box >= 0 && box <= 5;
}

} // namespace

bool CRunTally::isFor(const QList<CMXVocable *> &cards, const QList<CMXLection *> &lessons) const
{
    return cards.constData() == m_cards.constData() && cards.size() == m_cards.size()
           && lessons.constData() == m_lessons.constData() && lessons.size() == m_lessons.size();
}

void CRunTally::rebuild(const QList<CMXVocable *> &cards, const QList<CMXLection *> &lessons)
{
    m_cards = cards;
    m_lessons = lessons;
    m_boxCounts.fill(0);
    m_entries.clear();
    m_entries.reserve(cards.size());
    // The boxes in a loop of their own: it does nothing but read the cards,
    // so the processor reads many of them at once instead of waiting for
    // each between hash insertions.
    for (const CMXVocable *card : cards) {
        if (card && validBox(card->box))
            ++m_boxCounts[static_cast<size_t>(card->box)];
    }
    for (const CMXVocable *card : cards) {
        if (card)
            ++m_entries[card].count;
    }
    for (qsizetype i = 0; i < lessons.size(); ++i) {
        const CMXLection *lesson = lessons.at(i);
        if (!lesson)
            continue;
        for (const CMXVocable *card : lesson->cards) {
            const auto entry = m_entries.find(card);
            if (entry != m_entries.end())
                entry->lesson = static_cast<int32_t>(i);
        }
    }
}

void CRunTally::moveCard(const CMXVocable *card, int fromBox, int toBox)
{
    const auto entry = m_entries.constFind(card);
    if (entry == m_entries.constEnd())
        return;
    if (validBox(fromBox))
        m_boxCounts[static_cast<size_t>(fromBox)] -= entry->count;
    if (validBox(toBox))
        m_boxCounts[static_cast<size_t>(toBox)] += entry->count;
}

const CMXLection *CRunTally::lessonOf(const CMXVocable *card, bool *found) const
{
    const auto entry = m_entries.constFind(card);
    *found = entry != m_entries.constEnd();
    return *found && entry->lesson >= 0 ? m_lessons.at(entry->lesson) : nullptr;
}
