/*
 * Writes and reads a server message as its header alone, the type and then headerWord, in place of
 * the base class's version word; deserializeHeader answers the bytes it consumed from offset.
 */
#include "records/cbasemessage.h"

CBaseMessage::CBaseMessage(uint16_t type)
    : messageType(type)
{
    version = 100;
}

CBaseMessage::~CBaseMessage() = default;

void CBaseMessage::serialize(ByteVector &out)
{
    serializeHeader(out);
}

unsigned CBaseMessage::deserialize(const ByteVector &in, unsigned offset)
{
    return deserializeHeader(in, offset);
}

void CBaseMessage::serializeHeader(ByteVector &out) const
{
    serializeUShort(messageType, out);
    serializeUInt(headerWord, out);
}

unsigned CBaseMessage::deserializeHeader(const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    pos += deSerializeUShort(in, pos, messageType);
    pos += deSerializeUInt(in, pos, headerWord);
    return pos - offset;
}
