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
    const qsizetype size = static_cast<qsizetype>(m_tree.size()) - 1;
    qsizetype position = 0;
    qsizetype remaining = rank + 1;
    for (qsizetype step = m_highestStep; step > 0; step /= 2) {
        const qsizetype next = position + step;
        if (next <= size && m_tree[static_cast<size_t>(next)] < remaining) {
            position = next;
            remaining -= m_tree[static_cast<size_t>(next)];
        }
    }
    add(position, -1);
    return position;
}

void CRankedSlots::take(qsizetype slot)
{
    add(slot, 1);
}

void CRankedSlots::add(qsizetype slot, qsizetype delta)
{
    const qsizetype size = static_cast<qsizetype>(m_tree.size()) - 1;
    for (qsizetype i = slot + 1; i <= size; i += i & -i)
        m_tree[static_cast<size_t>(i)] += static_cast<int32_t>(delta);
}
