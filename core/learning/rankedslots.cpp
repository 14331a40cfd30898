#include "learning/rankedslots.h"

#include <QtAlgorithms>

#include <algorithm>

namespace {

constexpr qsizetype kWordBits = 64;

// Position of the set bit of the given rank (0 is the lowest) in the word.
int setBitOfRank(quint64 word, qsizetype rank)
{
    for (; rank > 0; --rank)
        word &= word - 1;
    return int(qCountTrailingZeroBits(word));
}

} // namespace

CRankedSlots::CRankedSlots(qsizetype slotCount)
{
    const qsizetype wordCount = (slotCount + kWordBits - 1) / kWordBits;
    m_words.assign(static_cast<size_t>(wordCount), ~quint64(0));
    if (const qsizetype tail = slotCount % kWordBits)
        m_words.back() = (quint64(1) << tail) - 1;
    // Node i covers the i & -i words up to word i - 1 (counted from 0) and
    // holds how many of their slots are taken: all of them, but for the
    // last word's missing ones.
    m_tree.reserve(static_cast<size_t>(wordCount) + 1);
    m_tree.push_back(0);
    for (qsizetype i = 1; i <= wordCount; ++i) {
        const qsizetype width = i & -i;
        const qsizetype takenHere = std::min(width * kWordBits, slotCount - (i - width) * kWordBits);
        m_tree.push_back(static_cast<int32_t>(takenHere));
    }
    m_highestStep = 1;
    while (m_highestStep * 2 <= wordCount)
        m_highestStep *= 2;
}

qsizetype CRankedSlots::release(qsizetype rank)
{
    // Down from the widest node to the word that holds the slot: a node the
    // walk does not step over holds it, so it loses the slot on the way.
    // Whether the walk steps over a node is as good as random, so it is
    // reckoned rather than branched on: a mispredicted jump per level cost
    // more than the arithmetic.
    const qsizetype size = static_cast<qsizetype>(m_tree.size()) - 1;
    qsizetype word = 0;
    qsizetype remaining = rank + 1;
    for (qsizetype step = m_highestStep; step > 0; step /= 2) {
        const qsizetype next = word + step;
        if (next > size)
            continue;
        int32_t &taken = m_tree[static_cast<size_t>(next)];
        const qsizetype over = taken < remaining;
        word += over * step;
        remaining -= over * taken;
        taken -= int32_t(1 - over);
    }
    // Only a rank below the count of taken slots names one.
    Q_ASSERT(rank >= 0 && word < static_cast<qsizetype>(m_words.size()));
    quint64 &bits = m_words[static_cast<size_t>(word)];
    const int bit = setBitOfRank(bits, remaining - 1);
    bits &= ~(quint64(1) << bit);
    return word * kWordBits + bit;
}

bool CRankedSlots::isTaken(qsizetype slot) const
{
    return (m_words[static_cast<size_t>(slot / kWordBits)] >> (slot % kWordBits)) & 1;
}
