#pragma once

#include "encoding/serialization.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Collects the reply of one exchange chunk by chunk, up to a size cap.
class CReplyAssembler
{
public:
    explicit CReplyAssembler(uint32_t maxBytes);

    // Appends a chunk. False, with everything collected dropped, when the
    // reply would pass the cap; later chunks are then refused as well.
    bool append(const unsigned char *data, std::size_t size);
    // The whole reply (null after an overflow); the assembler is empty then.
    std::shared_ptr<ByteVector> take();

private:
    uint32_t m_maxBytes;
    bool m_overflowed = false;
    std::shared_ptr<ByteVector> m_reply = std::make_shared<ByteVector>();
};
