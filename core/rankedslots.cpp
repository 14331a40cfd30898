#include "rankedslots.h"

CRankedSlots::CRankedSlots(qsizetype slotCount, qsizetype takenCount)
    : m_tree(static_cast<size_t>(slotCount) + 1, 0)
{
    for (qsizetype i = 1; i <= slotCount; ++i) {
        if (i <= takenCount)
            m_tree[static_cast<size_t>(i)] += 1;
        const qsizetype parent = i + (i & -i);
        if (parent <= slotCount)
            m_tree[static_cast<size_t>(parent)] += m_tree[static_cast<size_t>(i)];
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
