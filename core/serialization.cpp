/*
 * Writes values into a growing byte vector and reads them back from an offset, all integers
 * little-endian and texts and blocks behind a 4-byte length. Each reader takes the input and an
 * offset, stores the value in an out-parameter and returns the bytes it used, so a caller moves
 * its offset on by the return value. Readers check the bounds before touching the data and throw
 * when the bytes run short. CMySerializable writes its version as four bytes and reads it back
 * into readVersion. NestingGuard counts nested reads per thread and throws past kMaxDepth.
 */
#include "serialization.h"

#include "cmxexception.h"

CMySerializable::~CMySerializable() = default;

void CMySerializable::serialize(ByteVector &out)
{
    // The version takes the record's first four bytes, so a subclass writes its own fields after
    // calling this.
    serializeUInt(version, out);
}

unsigned CMySerializable::deserialize(const ByteVector &in, unsigned offset)
{
    // The stored version goes to readVersion and version stays as it is; the return of 4 is where
    // a subclass's fields begin.
    return deSerializeUInt(in, offset, readVersion);
}

namespace {

// Lowest byte first: 0x01020304 with width 4 appends 04 03 02 01.
void appendLittleEndian(uint64_t value, int width, ByteVector &out)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

// No bounds check of its own, so every caller runs require over the same range first.
uint64_t readLittleEndian(const ByteVector &in, unsigned offset, int width)
{
    uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= static_cast<uint64_t>(in[offset + i]) << (8 * i);
    return value;
}

// True when count bytes starting at offset lie inside the vector. 64-bit sums
// cannot wrap for 32-bit offsets and counts.
bool fits(const ByteVector &in, uint64_t offset, uint64_t count)
{
    return offset <= in.size() && offset + count <= in.size();
}

void require(const ByteVector &in, unsigned offset, uint64_t count, const char *readerName)
{
    if (!fits(in, offset, count))
        throwDeserializationError(readerName, offset, in);
}

// Shared by all NestingGuards of one thread; each thread counts its own depth.
thread_local int nestingDepth = 0;

} // namespace

void serializeUInt(uint32_t value, ByteVector &out) { appendLittleEndian(value, 4, out); }

void serializeInt(int32_t value, ByteVector &out)
{
    // Negative values go out as two's complement: -1 becomes FF FF FF FF.
    appendLittleEndian(static_cast<uint32_t>(value), 4, out);
}

void serializeUShort(uint16_t value, ByteVector &out) { appendLittleEndian(value, 2, out); }

void serializeBool(bool value, ByteVector &out) { out.push_back(value ? 1 : 0); }

void serializeChar(int8_t value, ByteVector &out)
{
    out.push_back(static_cast<unsigned char>(value));
}

void serializeString(const std::string &text, ByteVector &out)
{
    serializeUInt(static_cast<uint32_t>(text.size()), out);
    // The prefix counts bytes, and the bytes are copied unchanged with no terminator.
    out.insert(out.end(), text.begin(), text.end());
}

void serializeQString(const QString &text, ByteVector &out)
{
    // The prefix is the byte count, twice the UTF-16 units: "ab" writes 4, then 61 00 62 00.
    serializeUInt(static_cast<uint32_t>(text.size() * 2), out);
    std::size_t at = out.size();
    // Resized once, then filled in place through at, so the loop never grows the vector.
    out.resize(at + static_cast<std::size_t>(text.size()) * 2);
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        out[at++] = static_cast<unsigned char>(unit & 0xFF);
        out[at++] = static_cast<unsigned char>(unit >> 8);
    }
}

void serializeQByteArray(const QByteArray &bytes, ByteVector &out)
{
    serializeUInt(static_cast<uint32_t>(bytes.size()), out);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void serializeUCVector(const ByteVector &bytes, ByteVector &out)
{
    serializeUInt(static_cast<uint32_t>(bytes.size()), out);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void serializeCharVector(const CharVector &bytes, ByteVector &out)
{
    serializeUInt(static_cast<uint32_t>(bytes.size()), out);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void serializeSerializable(CMySerializable &record, ByteVector &out)
{
    record.serialize(out);
}

void appendBytes(const ByteVector &bytes, ByteVector &out)
{
    out.insert(out.end(), bytes.begin(), bytes.end());
}

unsigned deSerializeUInt(const ByteVector &in, unsigned offset, uint32_t &value)
{
    require(in, offset, 4, "deSerializeUInt");
    value = static_cast<uint32_t>(readLittleEndian(in, offset, 4));
    return 4;
}

unsigned deSerializeInt(const ByteVector &in, unsigned offset, int32_t &value)
{
    require(in, offset, 4, "deSerializeInt");
    // Casting through uint32_t keeps the bit pattern: FF FF FF FF reads back as -1.
    value = static_cast<int32_t>(static_cast<uint32_t>(readLittleEndian(in, offset, 4)));
    return 4;
}

unsigned deSerializeLInt(const ByteVector &in, unsigned offset, int32_t &value)
{
    require(in, offset, 4, "deSerializeLInt");
    value = static_cast<int32_t>(static_cast<uint32_t>(readLittleEndian(in, offset, 4)));
    return 4;
}

unsigned deSerializeUShort(const ByteVector &in, unsigned offset, uint16_t &value)
{
    require(in, offset, 2, "deSerializeUShort");
    value = static_cast<uint16_t>(readLittleEndian(in, offset, 2));
    return 2;
}

unsigned deSerializeBool(const ByteVector &in, unsigned offset, bool &value)
{
    require(in, offset, 1, "deSerializeBool");
    value = in[offset] != 0;
    return 1;
}

unsigned deSerializeChar(const ByteVector &in, unsigned offset, int8_t &value)
{
    require(in, offset, 1, "deSerializeChar");
    value = static_cast<int8_t>(in[offset]);
    return 1;
}

unsigned deSerializeUCVectorFixSize(const ByteVector &in, unsigned offset, ByteVector &target,
                                    unsigned count)
{
    require(in, offset, count, "deSerializeUCVectorFixSize");
    target.assign(in.begin() + offset, in.begin() + offset + count);
    return count;
}

unsigned deSerializeFixedBlock(const ByteVector &in, unsigned offset, CharVector &target,
                               unsigned count)
{
    require(in, offset, count, "deSerializeFixedBlock");
    target.assign(in.begin() + offset, in.begin() + offset + count);
    return count;
}

unsigned deSerializeUCVector(const ByteVector &in, unsigned offset, ByteVector &target)
{
    uint32_t count = 0;
    deSerializeUInt(in, offset, count);
    require(in, offset, count, "deSerializeUCVector");
    // The total is the prefix plus the block: a count of 3 returns 7.
    return 4 + deSerializeUCVectorFixSize(in, offset + 4, target, count);
}

unsigned deSerializeCharVector(const ByteVector &in, unsigned offset, CharVector &target)
{
    // Cleared first, so a count of 0 leaves an empty target.
    target.clear();
    uint32_t count = 0;
    deSerializeUInt(in, offset, count);
    if (count > 0) {
        require(in, offset, uint64_t(4) + count, "deSerializeCharVector");
        target.assign(in.begin() + offset + 4, in.begin() + offset + 4 + count);
    }
    return 4 + count;
}

unsigned deSerializeString(const ByteVector &in, unsigned offset, std::string &target)
{
    uint32_t count = 0;
    deSerializeUInt(in, offset, count);
    // With a count of 0 the target keeps what it held before.
    if (count > 0) {
        require(in, offset, uint64_t(4) + count, "deSerializeString");
        target.assign(in.begin() + offset + 4, in.begin() + offset + 4 + count);
    }
    return 4 + count;
}

unsigned deSerializeQString(const ByteVector &in, unsigned offset, QString &target)
{
    uint32_t count = 0;
    deSerializeUInt(in, offset, count);
    if (!fits(in, offset, uint64_t(4) + count))
        throw CMXException(std::string(
            "Exception occured during attempt to deserialize a QString: The check() failed."));
    if (count > 0) {
        // An odd count drops its last byte from the text yet is still consumed: a count of 5 gives
        // 2 characters and returns 9.
        const unsigned units = count / 2;
        QString text(static_cast<qsizetype>(units), Qt::Uninitialized);
        for (unsigned i = 0; i < units; ++i)
            text[i] = QChar(static_cast<char16_t>(readLittleEndian(in, offset + 4 + 2 * i, 2)));
        target = text;
    }
    return 4 + count;
}

unsigned deSerializeQByteArray(const ByteVector &in, unsigned offset, QByteArray &target)
{
    uint32_t count = 0;
    deSerializeUInt(in, offset, count);
    if (count > 0) {
        // Byte by byte, so a count larger than the data never allocates more
        // than the data holds.
        target.clear();
        // The target is cleared only when bytes follow; a count of 0 leaves it unchanged.
        for (uint64_t i = 0; i < count; ++i) {
            int8_t byte = 0;
            const uint64_t at = uint64_t(offset) + 4 + i;
            if (at > in.size())
                throwDeserializationError("deSerializeChar", at, in);
            deSerializeChar(in, static_cast<unsigned>(at), byte);
            target.append(static_cast<char>(byte));
        }
    }
    return 4 + count;
}

QString deserializationErrorText(const char *readerName, uint64_t offset, uint64_t size)
{
    // The message names the reader, the failing offset and the vector's size.
    std::string text = "CMXDeserializationException caught at ";
    text += readerName;
    text += "(). ";
    text += "\r\n\tOffset: " + std::to_string(offset);
    text += "\r\n\tVector: " + std::to_string(size);
    text += "\r\b\tDump:   ";
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void throwDeserializationError(const char *readerName, uint64_t offset, const ByteVector &in)
{
    throw CMXDeserializationException(deserializationErrorText(readerName, offset, in.size()));
}

void checkElementCount(const ByteVector &in, unsigned offset, uint64_t count,
                       unsigned minBytesEach, const char *readerName)
{
    // Bytes after offset, 0 when offset lies past the end; 10 bytes left with 4 bytes each allow
    // at most 2 elements, and a minBytesEach of 0 skips the check.
    const uint64_t left = offset <= in.size() ? in.size() - offset : 0;
    if (minBytesEach > 0 && count > left / minBytesEach)
        throwDeserializationError(readerName, offset, in);
}

NestingGuard::NestingGuard(const ByteVector &in, unsigned offset, const char *readerName)
{
    // Throws before counting, so a refused guard never runs its destructor and the depth stays
    // balanced.
    if (nestingDepth >= kMaxDepth)
        throwDeserializationError(readerName, offset, in);
    ++nestingDepth;
}

NestingGuard::~NestingGuard()
{
    // Runs when the guard leaves scope, also when a nested read throws, so the depth falls back as
    // the stack unwinds.
    --nestingDepth;
}
