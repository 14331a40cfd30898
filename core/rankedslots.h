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
    // slotCount slots; the first takenCount of them taken.
    CRankedSlots(qsizetype slotCount, qsizetype takenCount);

    // Frees the taken slot of the given rank (0 is the first taken one) and
    // answers its position.
    qsizetype release(qsizetype rank);

private:
    // Fenwick tree over the slots, 1-based; 32-bit counts keep it small
    // enough to stay in the cache for the runs a profile can hold.
    std::vector<int32_t> m_tree;
    qsizetype m_highestStep = 0;
};
