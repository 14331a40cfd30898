#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

// Slots in a row, each taken or free, where the k-th taken slot is found and
// freed in logarithmic time. Lets the shuffle and the daily limit of a run
// pull cards out of the middle of a long list without moving the rest, in
// exactly the order a list would give.
class CRankedSlots
{
public:
    // slotCount slots, all of them taken.
    explicit CRankedSlots(qsizetype slotCount);

    // Frees the taken slot of the given rank (0 is the first taken one) and
    // answers its position.
    qsizetype release(qsizetype rank);

    bool isTaken(qsizetype slot) const;

private:
    // A bit per slot, 64 slots to a word, and a Fenwick tree (1-based) of
    // the taken slots per word: a few kilobytes for the runs a profile can
    // hold, so a draw walks memory in the cache instead of missing it at
    // every level, as a tree node per slot did.
    std::vector<quint64> m_words;
    std::vector<int32_t> m_tree;
    qsizetype m_highestStep = 0;
};
