#include "runtally.h"

#include "cmxlection.h"
#include "cmxvocable.h"

#include <chrono>
#include <system_error>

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

void CRunTally::rebuild(const QList<CMXVocable *> &cards, const QList<CMXLection *> &lessons,
                        std::launch table)
{
    // A table still being built for the previous run is finished first: it
    // reads only its own copies.
    m_pending = {};
    m_cards = cards;
    m_lessons = lessons;
    m_boxCounts.fill(0);
    m_entries.clear();
    for (const CMXVocable *card : cards) {
        if (card && validBox(card->box))
            ++m_boxCounts[static_cast<size_t>(card->box)];
    }
    // Copies share the lists' data: whatever changes a list later detaches
    // it, so the table's thread reads lists nobody writes.
    m_lessonCards.clear();
    m_lessonCards.reserve(static_cast<size_t>(lessons.size()));
    for (const CMXLection *lesson : lessons)
        m_lessonCards.push_back(lesson ? lesson->cards : QList<CMXVocable *>());
    try {
        m_pending = std::async(table, &CRunTally::tabulate, cards, m_lessonCards);
    } catch (const std::system_error &) {
        // No thread to be had: built at the first answer instead.
        m_pending = std::async(std::launch::deferred, &CRunTally::tabulate, cards, m_lessonCards);
    }
}

CRunTally::Table CRunTally::tabulate(const QList<CMXVocable *> &cards,
                                     const std::vector<QList<CMXVocable *>> &lessonCards)
{
    Table entries;
    entries.reserve(cards.size());
    for (const CMXVocable *card : cards) {
        if (card)
            ++entries[card].count;
    }
    for (size_t i = 0; i < lessonCards.size(); ++i) {
        for (const CMXVocable *card : lessonCards[i]) {
            const auto entry = entries.find(card);
            if (entry != entries.end())
                entry->lesson = static_cast<int32_t>(i);
        }
    }
    return entries;
}

void CRunTally::adopt()
{
    m_entries = m_pending.get();
    m_lessonCards.clear();
}

const CRunTally::Table &CRunTally::table()
{
    if (m_pending.valid())
        adopt();
    return m_entries;
}

const CRunTally::Table *CRunTally::readyTable()
{
    if (m_pending.valid()) {
        if (m_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return nullptr;
        adopt();
    }
    return &m_entries;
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

const CMXLection *CRunTally::lessonOf(const CMXVocable *card, bool *found)
{
    if (const Table *entries = readyTable()) {
        const auto entry = entries->constFind(card);
        *found = entry != entries->constEnd();
        return *found && entry->lesson >= 0 ? m_lessons.at(entry->lesson) : nullptr;
    }
    // One card, while the table is being built: a walk over the lists is a
    // fraction of a millisecond even for the largest run.
    *found = card && m_cards.contains(card);
    if (!*found)
        return nullptr;
    for (size_t i = m_lessonCards.size(); i-- > 0;) {
        if (m_lessonCards[i].contains(card))
            return m_lessons.at(static_cast<qsizetype>(i));
    }
    return nullptr;
}
