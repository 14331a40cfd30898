/*
 * Writes and reads the little-endian byte format. Writers append to a ByteVector through grow,
 * which extends the vector and returns the new tail. Readers check their span with require before
 * decoding, and throw CMXDeserializationException with the offset and vector size when the data
 * falls short. Counted values carry a uint32 length first, and readers return the length word plus
 * the payload so callers can add it to their offset. CMySerializable's base writes the version
 * word, and checkElementCount and CNestingGuard bound element counts and recursion depth taken
 * from data, with one depth counter per thread.
 */
#include "encoding/serialization.h"

#include "encoding/cmxexception.h"

#include <QtEndian>

#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

CMySerializable::~CMySerializable() = default;

void CMySerializable::serialize(ByteVector &out)
{
    serializeUInt(version, out);
}

// Reads into readVersion, not version, so the version a record writes stays apart from the one
// found in the data; always consumes four bytes.
unsigned CMySerializable::deserialize(const ByteVector &in, unsigned offset)
{
    return deSerializeUInt(in, offset, readVersion);
}

namespace {

// Grows out by count bytes and answers where they start; the caller fills them.
unsigned char *grow(ByteVector &out, std::size_t count)
{
    // The pointer returned is valid only until out is resized again, so every caller fills it at
    // once.
    const std::size_t at = out.size();
    out.resize(at + count);
    return out.data() + at;
}

template <typename T>
void appendLittleEndian(T value, ByteVector &out)
{
    qToLittleEndian(value, grow(out, sizeof(T)));
}

void appendBlock(const void *data, std::size_t count, ByteVector &out)
{
    // Skipping zero counts keeps a possibly null data() of an empty source away from memcpy.
    if (count > 0)
        std::memcpy(grow(out, count), data, count);
}

template <typename T>
T readLittleEndian(const ByteVector &in, unsigned offset)
{
    // No bounds check here; every caller runs require for sizeof(T) bytes first.
    return qFromLittleEndian<T>(in.data() + offset);
}

// True when count bytes starting at offset lie inside the vector. 64-bit sums
// cannot wrap for 32-bit offsets and counts.
bool fits(const ByteVector &in, uint64_t offset, uint64_t count)
{
    // For a 10-byte vector, offset 8 with count 4 gives 12 > 10 and fails; offset 10 with count 0
    // fits.
    return offset <= in.size() && offset + count <= in.size();
}

void require(const ByteVector &in, unsigned offset, uint64_t count, const char *readerName)
{
    if (!fits(in, offset, count))
        throwDeserializationError(readerName, offset, in);
}

// Number of CNestingGuard objects alive on this thread; each thread counts its own recursion.
thread_local int nestingDepth = 0;

} // namespace

void serializeUInt(uint32_t value, ByteVector &out) { appendLittleEndian(value, out); }

void serializeInt(int32_t value, ByteVector &out)
{
    // The cast keeps the two's-complement bits, so -1 is written as four 0xFF bytes.
    appendLittleEndian(static_cast<uint32_t>(value), out);
}

void serializeUShort(uint16_t value, ByteVector &out) { appendLittleEndian(value, out); }

// Exactly one byte, 0 or 1; the reader takes any nonzero byte as true.
void serializeBool(bool value, ByteVector &out) { out.push_back(value ? 1 : 0); }

void serializeChar(int8_t value, ByteVector &out)
{
    out.push_back(static_cast<unsigned char>(value));
}

void serializeString(const std::string &text, ByteVector &out)
{
    // Length in bytes, then the raw bytes with no terminator, so "abc" becomes 03 00 00 00
    // followed by its three bytes.
    serializeUInt(static_cast<uint32_t>(text.size()), out);
    appendBlock(text.data(), text.size(), out);
}

void serializeQString(const QString &text, ByteVector &out)
{
    const std::size_t units = static_cast<std::size_t>(text.size());
    // The prefix counts bytes, not UTF-16 units: "ab" writes 4, then four bytes.
    serializeUInt(static_cast<uint32_t>(units * 2), out);
    // An empty string writes just the zero count.
    if (units == 0)
        return;
    // One block copy where the machine is little-endian itself.
    qToLittleEndian<char16_t>(text.utf16(), static_cast<qsizetype>(units), grow(out, units * 2));
}

void serializeQByteArray(const QByteArray &bytes, ByteVector &out)
{
    serializeUInt(static_cast<uint32_t>(bytes.size()), out);
    appendBlock(bytes.constData(), static_cast<std::size_t>(bytes.size()), out);
}

void serializeUCVector(const ByteVector &bytes, ByteVector &out)
{
    serializeUInt(static_cast<uint32_t>(bytes.size()), out);
    appendBlock(bytes.data(), bytes.size(), out);
}

void serializeCharVector(const CharVector &bytes, ByteVector &out)
{
    serializeUInt(static_cast<uint32_t>(bytes.size()), out);
    appendBlock(bytes.data(), bytes.size(), out);
}

void serializeSerializable(CMySerializable &record, ByteVector &out)
{
    record.serialize(out);
}

void appendBytes(const ByteVector &bytes, ByteVector &out)
{
    appendBlock(bytes.data(), bytes.size(), out);
}

void reserveLargeBuffer(ByteVector &bytes, std::size_t count)
{
    bytes.reserve(count);
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    // Only untouched pages can change; the system may refuse at no cost.
    if (!bytes.empty())
        return;
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
    // from rounds the start up and to rounds the end down to 2 MiB borders, so only whole huge
    // pages inside the block are advised; start 0x201000 with capacity 0x500000 gives from
    // 0x400000 and to 0x600000, one 2 MiB page.
    const std::uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = (start + bytes.capacity()) & ~(kHugePage - 1);
    // A block too small to hold one aligned 2 MiB page leaves to <= from, and nothing is asked.
    if (to > from)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#endif
}

unsigned deSerializeUInt(const ByteVector &in, unsigned offset, uint32_t &value)
{
    require(in, offset, 4, "deSerializeUInt");
    value = readLittleEndian<uint32_t>(in, offset);
    return 4;
}

unsigned deSerializeInt(const ByteVector &in, unsigned offset, int32_t &value)
{
    require(in, offset, 4, "deSerializeInt");
    value = static_cast<int32_t>(readLittleEndian<uint32_t>(in, offset));
    return 4;
}

// The same four-byte signed read as deSerializeInt; only the reader name in the error differs.
unsigned deSerializeLInt(const ByteVector &in, unsigned offset, int32_t &value)
{
    require(in, offset, 4, "deSerializeLInt");
    value = static_cast<int32_t>(readLittleEndian<uint32_t>(in, offset));
    return 4;
}

unsigned deSerializeUShort(const ByteVector &in, unsigned offset, uint16_t &value)
{
    require(in, offset, 2, "deSerializeUShort");
    value = readLittleEndian<uint16_t>(in, offset);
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
    // target is replaced, not appended to.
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
    // The fixed-size reader checks offset + 4 + count and copies; the result adds the four length
    // bytes.
    return 4 + deSerializeUCVectorFixSize(in, offset + 4, target, count);
}

unsigned deSerializeCharVector(const ByteVector &in, unsigned offset, CharVector &target)
{
    // Cleared first, so a zero count leaves it empty.
    target.clear();
    uint32_t count = 0;
    deSerializeUInt(in, offset, count);
    if (count > 0) {
        // uint64_t keeps 4 + count from wrapping for counts near 2^32.
        require(in, offset, uint64_t(4) + count, "deSerializeCharVector");
        target.assign(in.begin() + offset + 4, in.begin() + offset + 4 + count);
    }
    return 4 + count;
}

unsigned deSerializeString(const ByteVector &in, unsigned offset, std::string &target)
{
    uint32_t count = 0;
    deSerializeUInt(in, offset, count);
    // A zero count leaves target as it was, unlike deSerializeCharVector, which clears it.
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
    // Short data throws CMXException here, not CMXDeserializationException.
    if (!fits(in, offset, uint64_t(4) + count))
        throw CMXException(std::string(QT_TRANSLATE_NOOP(
            "QObject",
            "Exception occured during attempt to deserialize a QString: The check() failed.")));
    if (count > 0) {
        // count is in bytes: count 6 gives three UTF-16 units, each turned from little-endian into
        // the machine's order.
        const unsigned units = count / 2;
        QString text(static_cast<qsizetype>(units), Qt::Uninitialized);
        qFromLittleEndian<char16_t>(in.data() + offset + 4, units, text.data());
        // target changes only after the whole string is built.
        target = std::move(text);
    }
    return 4 + count;
}

unsigned deSerializeQByteArray(const ByteVector &in, unsigned offset, QByteArray &target)
{
    uint32_t count = 0;
    deSerializeUInt(in, offset, count);
    if (count > 0) {
        // The bytes that are there, in one step; a count larger than the data
        // is refused at the first missing byte, with what was there kept, and
        // never allocates more than the data holds.
        const uint64_t from = uint64_t(offset) + 4;
        // With size 10, offset 2 and count 20: from is 6, left is 4, present is 4, so target gets
        // four bytes and the throw names offset 10.
        const uint64_t left = from < in.size() ? in.size() - from : 0;
        const uint64_t present = qMin<uint64_t>(count, left);
        if (present == 0)
            target.clear();
        else
            target = QByteArray(reinterpret_cast<const char *>(in.data() + from),
                                static_cast<qsizetype>(present));
        if (present < count)
            throwDeserializationError("deSerializeChar", from + present, in);
    }
    return 4 + count;
}

QString deserializationErrorText(const char *readerName, uint64_t offset, uint64_t size)
{
    std::string text = "CMXDeserializationException caught at ";
    text += readerName;
    text += "(). ";
    text += "\r\n\tOffset: " + std::to_string(offset);
    text += "\r\n\tVector: " + std::to_string(size);
    text += "\r\b\tDump:   ";
    // The text is built as 8-bit and turned into a QString one character per byte; offset and size
    // appear in decimal.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void throwDeserializationError(const char *readerName, uint64_t offset, const ByteVector &in)
{
    throw CMXDeserializationException(deserializationErrorText(readerName, offset, in.size()));
}

void checkElementCount(const ByteVector &in, unsigned offset, uint64_t count,
                       unsigned minBytesEach, const char *readerName)
{
    // An offset past the end leaves zero bytes, so any positive count is refused when minBytesEach
    // is above zero.
    const uint64_t left = offset <= in.size() ? in.size() - offset : 0;
    // Dividing instead of multiplying count by minBytesEach cannot overflow: 100 bytes left at 8
    // bytes each allow 12 elements, so 13 throws; minBytesEach 0 refuses nothing.
    if (minBytesEach > 0 && count > left / minBytesEach)
        throwDeserializationError(readerName, offset, in);
}

CNestingGuard::CNestingGuard(const ByteVector &in, unsigned offset, const char *readerName)
{
    // With 64 guards alive, the next one throws before counting itself; a constructor that throws
    // runs no destructor, so the depth stays balanced.
    if (nestingDepth >= kMaxDepth)
        throwDeserializationError(readerName, offset, in);
    ++nestingDepth;
}

CNestingGuard::~CNestingGuard()
{
    --nestingDepth;
}
