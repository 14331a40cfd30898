#pragma once

#include "encoding/serialization.h"

#include <cstdint>

// Base of the server message records: a message header in place of the
// version word.
class CBaseMessage : public CMySerializable
{
public:
    explicit CBaseMessage(uint16_t type = 0);
    CBaseMessage(const CBaseMessage &) = default;
    CBaseMessage &operator=(const CBaseMessage &) = default;
    ~CBaseMessage() override;

    // A bare message is its header alone; no message writes a version word.
    void serialize(ByteVector &out) override;
    unsigned deserialize(const ByteVector &in, unsigned offset) override;

    void serializeHeader(ByteVector &out) const;
    unsigned deserializeHeader(const ByteVector &in, unsigned offset);
    virtual CBaseMessage *self() { return this; }

    uint16_t messageType = 0;
    uint32_t headerWord = 1;
};
