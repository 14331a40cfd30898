#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Byte encoding shared by profiles, lesson files and server messages: values
// back to back, little-endian, strings and vectors prefixed with a uint32
// count. Every reader takes the input, the offset of its value and the
// target, returns the bytes consumed and throws on short data.

using ByteVector = std::vector<unsigned char>;
using CharVector = std::vector<char>;

class CMySerializable
{
public:
    CMySerializable() = default;
    CMySerializable(const CMySerializable &) = default;
    CMySerializable &operator=(const CMySerializable &) = default;
    virtual ~CMySerializable();

    // Appends the record to out; the base appends the version word.
    virtual void serialize(ByteVector &out);
    // Reads the record at offset; the base reads the version word into
    // readVersion. Returns the number of bytes consumed.
    virtual unsigned deserialize(const ByteVector &in, unsigned offset);

    uint32_t version = 0;
    uint32_t readVersion = 0;
};

// --- writers of single values (appended in place) ---
void serializeUInt(uint32_t value, ByteVector &out);
void serializeInt(int32_t value, ByteVector &out);
void serializeUShort(uint16_t value, ByteVector &out);
void serializeBool(bool value, ByteVector &out);
void serializeChar(int8_t value, ByteVector &out);

// --- writers of counted values ---
void serializeString(const std::string &text, ByteVector &out);
void serializeQString(const QString &text, ByteVector &out);
void serializeQByteArray(const QByteArray &bytes, ByteVector &out);
void serializeUCVector(const ByteVector &bytes, ByteVector &out);
void serializeCharVector(const CharVector &bytes, ByteVector &out);
void serializeSerializable(CMySerializable &record, ByteVector &out);
void appendBytes(const ByteVector &bytes, ByteVector &out);

// Reserves room for count bytes in an empty vector. Large buffers (whole
// profiles) ask the system for huge pages where it offers them on request:
// each fresh 4 KiB page costs a page fault, which on virtual machines
// outweighs everything else done with the bytes.
void reserveLargeBuffer(ByteVector &bytes, std::size_t count);

// A uint32 count, then each record's serialize output in list order.
// Records only ever append, so each writes straight into out.
template <typename List>
void serializeRecordList(const List &records, ByteVector &out)
{
    serializeUInt(static_cast<uint32_t>(records.size()), out);
    for (auto *record : records)
        record->serialize(out);
}

// --- readers ---
unsigned deSerializeUInt(const ByteVector &in, unsigned offset, uint32_t &value);
unsigned deSerializeInt(const ByteVector &in, unsigned offset, int32_t &value);
unsigned deSerializeLInt(const ByteVector &in, unsigned offset, int32_t &value);
unsigned deSerializeUShort(const ByteVector &in, unsigned offset, uint16_t &value);
unsigned deSerializeBool(const ByteVector &in, unsigned offset, bool &value);
unsigned deSerializeChar(const ByteVector &in, unsigned offset, int8_t &value);
unsigned deSerializeUCVectorFixSize(const ByteVector &in, unsigned offset, ByteVector &target,
                                    unsigned count);
unsigned deSerializeFixedBlock(const ByteVector &in, unsigned offset, CharVector &target,
                               unsigned count);
unsigned deSerializeUCVector(const ByteVector &in, unsigned offset, ByteVector &target);
unsigned deSerializeCharVector(const ByteVector &in, unsigned offset, CharVector &target);
unsigned deSerializeString(const ByteVector &in, unsigned offset, std::string &target);
unsigned deSerializeQString(const ByteVector &in, unsigned offset, QString &target);
unsigned deSerializeQByteArray(const ByteVector &in, unsigned offset, QByteArray &target);

// --- guards against hostile data ---

// The text of a CMXDeserializationException raised by the named reader.
QString deserializationErrorText(const char *readerName, uint64_t offset, uint64_t size);

// Throws CMXDeserializationException naming readerName.
[[noreturn]] void throwDeserializationError(const char *readerName, uint64_t offset,
                                            const ByteVector &in);

// Refuses a count of elements that cannot all fit into the bytes left after
// offset when each element takes at least minBytesEach bytes, before anything
// is allocated for them.
void checkElementCount(const ByteVector &in, unsigned offset, uint64_t count,
                       unsigned minBytesEach, const char *readerName);

// Limits how deeply records read from data may nest. Construct one on the
// stack at the start of a recursive reader.
class CNestingGuard
{
public:
    static constexpr int kMaxDepth = 64;

    CNestingGuard(const ByteVector &in, unsigned offset, const char *readerName);
    ~CNestingGuard();
    CNestingGuard(const CNestingGuard &) = delete;
    CNestingGuard &operator=(const CNestingGuard &) = delete;
};
