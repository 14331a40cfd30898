#include "rankedslots.h"

#include <algorithm>

CRankedSlots::CRankedSlots(qsizetype slotCount, qsizetype takenCount)
{
    // Node i covers the i & -i slots up to slot i - 1 (counted from 0) and
    // holds how many of them are taken, the taken ones being the first
    // takenCount: one pass of writes, without clearing the tree first.
    m_tree.reserve(static_cast<size_t>(slotCount) + 1);
    m_tree.push_back(0);
    for (qsizetype i = 1; i <= slotCount; ++i) {
        const qsizetype width = i & -i;
        const qsizetype takenHere = std::clamp<qsizetype>(takenCount - (i - width), 0, width);
        m_tree.push_back(static_cast<int32_t>(takenHere));
    }
    m_highestStep = 1;
    while (m_highestStep * 2 <= slotCount)
        m_highestStep *= 2;
}

qsizetype CRankedSlots::release(qsizetype rank)
{
    // Down from the widest node: a node the walk does not step over holds
    // the slot looked for, so it loses the slot on the way.
    const qsizetype size = static_cast<qsizetype>(m_tree.size()) - 1;
    qsizetype position = 0;
    qsizetype remaining = rank + 1;
    for (qsizetype step = m_highestStep; step > 0; step /= 2) {
        const qsizetype next = position + step;
        if (next > size)
            continue;
        int32_t &taken = m_tree[static_cast<size_t>(next)];
        if (taken < remaining) {
            position = next;
            remaining -= taken;
        } else {
            --taken;
        }
    }
    return position;
}
