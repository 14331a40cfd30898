/*
 * Grows one shared vector per exchange; after an overflow the vector stays null.
 */
#include "replyassembler.h"

#include <algorithm>

CReplyAssembler::CReplyAssembler(uint32_t maxBytes)
    : m_maxBytes(maxBytes)
{
}

bool CReplyAssembler::append(const unsigned char *data, std::size_t size)
{
    if (m_overflowed)
        return false;
    // Compared as room left, so the sum cannot wrap; held bytes never pass the cap.
    if (size > m_maxBytes - m_reply->size()) {
        m_overflowed = true;
        m_reply.reset();
        return false;
    }
    // Growing by doubling would reserve up to twice the cap for a reply
    // just under it.
    const std::size_t needed = m_reply->size() + size;
    if (needed > m_reply->capacity())
        m_reply->reserve(std::min<std::size_t>(std::max(needed, 2 * m_reply->capacity()),
                                               m_maxBytes));
    m_reply->insert(m_reply->end(), data, data + size);
    return true;
}

std::shared_ptr<ByteVector> CReplyAssembler::take()
{
    std::shared_ptr<ByteVector> reply = std::move(m_reply);
    m_reply = m_overflowed ? nullptr : std::make_shared<ByteVector>();
    return reply;
}
