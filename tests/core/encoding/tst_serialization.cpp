/*
 * Checks the byte-vector readers and writers of the serialization layer with Qt Test: scalar and
 * fixed-size readers, count-prefixed vectors and strings, the writers, the record base class, the
 * element-count guard and the nesting guard. Most checks are data-driven. Each `_data` slot lists
 * rows as hex text. The matching slot decodes a row with `fromHex`, calls the reader and compares
 * either the value and the bytes consumed, or the refusal text caught by `refusalOf` against the
 * text `refusalText` builds. Every row also checks what the target holds afterwards, so a refused
 * read must leave it as the row says. All multi-byte words are little-endian.
 */
#include "encoding/cmxexception.h"
#include "encoding/serialization.h"

#include "bytebuilder.h"

#include <QtTest>

#include <QThread>

#include <functional>
#include <limits>

namespace {

// Hex of a ByteVector, so vector contents compare as readable text in QCOMPARE.
QByteArray toHex(const ByteVector &bytes)
{
    return toArray(bytes).toHex();
}

// The text a reader's refusal carries, spelled out character by character.
QString refusalText(const QString &reader, quint64 offset, quint64 size)
{
    // The reader name and both numbers are the only varying parts. The offset is the one the
    // refusing reader was called with, which for nested readers differs from the caller's offset.
    return QStringLiteral("CMXDeserializationException caught at ") + reader
           + QStringLiteral("(). ") + QStringLiteral("\r\n\tOffset: ") + QString::number(offset)
           + QStringLiteral("\r\n\tVector: ") + QString::number(size) + QChar(u'\r')
           + QChar(8) + QChar(u'\t') + QStringLiteral("Dump:   ");
}

// Both markers begin with '<', which no refusal text does, so a missing or wrong kind of throw
// never matches an expected refusal.
const QString kNoThrow = QStringLiteral("<nothing thrown>");
const QString kPlainThrow = QStringLiteral("<plain CMXException>");

// Runs the call and tells what it threw: the text of a
// CMXDeserializationException, or a marker for anything else.
QString refusalOf(const std::function<void()> &call)
{
    // Only the two exception types are caught. Anything else propagates out of the slot.
    try {
        call();
    } catch (const CMXDeserializationException &e) {
        // A refusal that also fills narrowMessage is reported with its own marker, so it cannot
        // pass for one that carries only the wide message.
        if (!e.narrowMessage.empty())
            return QStringLiteral("<narrowMessage set>");
        // For a row to match, this text must equal `refusalText` character for character.
        return e.message;
    } catch (const CMXException &) {
        return kPlainThrow;
    }
    return kNoThrow;
}

// Targets of the scalar readers, preset to values no row reads.
struct ScalarTargets
{
    // Each preset is distinct from every value an accepting row expects for that reader, so an
    // unchanged target shows up on refusal and an unwritten target fails on acceptance.
    uint32_t u = 0xA5A5A5A5u;
    int32_t i = 0x5A5A5A5A;
    int32_t l = 0x3C3C3C3C;
    uint16_t s = 0xA5A5;
    bool b = true;
    int8_t c = 0x5A;

    // Widens the named target to qint64 so all six readers share the `expected` column. Bool maps
    // to 0 or 1, and the signed targets keep their sign.
    qint64 valueOf(const QString &reader) const
    {
        if (reader == QLatin1String("deSerializeUInt"))
            return u;
        if (reader == QLatin1String("deSerializeInt"))
            return i;
        if (reader == QLatin1String("deSerializeLInt"))
            return l;
        if (reader == QLatin1String("deSerializeUShort"))
            return s;
        if (reader == QLatin1String("deSerializeBool"))
            return b ? 1 : 0;
        // Any name not matched above falls through to the char target, as `read` does.
        return c;
    }

    // Dispatches on the same name that appears in the refusal text, so one column both picks the
    // reader and builds the expected message. Returns the reader's count of consumed bytes.
    unsigned read(const QString &reader, const ByteVector &in, unsigned offset)
    {
        if (reader == QLatin1String("deSerializeUInt"))
            return deSerializeUInt(in, offset, u);
        if (reader == QLatin1String("deSerializeInt"))
            return deSerializeInt(in, offset, i);
        if (reader == QLatin1String("deSerializeLInt"))
            return deSerializeLInt(in, offset, l);
        if (reader == QLatin1String("deSerializeUShort"))
            return deSerializeUShort(in, offset, s);
        if (reader == QLatin1String("deSerializeBool"))
            return deSerializeBool(in, offset, b);
        return deSerializeChar(in, offset, c);
    }
};

// A small record for the record-level paths: version word, a Qt string and
// an int32.
class NoteRecord : public CMySerializable
{
public:
    // The version 7 is the first word every NoteRecord writes, the `07000000` seen in the expected
    // hex below.
    NoteRecord() { version = 7; }
    void serialize(ByteVector &out) override
    {
        // Base first: the version word precedes the fields, and `deserialize` reads in the same
        // order.
        CMySerializable::serialize(out);
        serializeQString(text, out);
        serializeInt(number, out);
    }
    unsigned deserialize(const ByteVector &in, unsigned offset) override
    {
        // Each reader returns the bytes it consumed, so `pos` advances and the return value is the
        // record's total length, independent of where the record starts.
        unsigned pos = offset;
        pos += CMySerializable::deserialize(in, pos);
        pos += deSerializeQString(in, pos, text);
        pos += deSerializeInt(in, pos, number);
        return pos - offset;
    }
    QString text;
    int32_t number = 0;
};

// A record that holds records of its own kind, read the way containers read
// their lists: count guarded, depth guarded.
class TreeRecord : public CMySerializable
{
public:
    // Every node writes version 1, which `chainOfDepth` relies on.
    TreeRecord() { version = 1; }
    // The record owns its children. Copying is deleted so two records never delete the same child.
    ~TreeRecord() override { qDeleteAll(children); }
    TreeRecord(const TreeRecord &) = delete;
    TreeRecord &operator=(const TreeRecord &) = delete;

    unsigned deserialize(const ByteVector &in, unsigned offset) override
    {
        // The guard lives for the whole call, so the depth it counts spans this record and all
        // children read inside it. Leaving by return or by exception ends it.
        CNestingGuard guard(in, offset, "TreeRecord::deserialize");
        unsigned pos = offset;
        pos += CMySerializable::deserialize(in, pos);
        uint32_t count = 0;
        pos += deSerializeUInt(in, pos, count);
        // Each child takes at least its version word and its count.
        checkElementCount(in, pos, count, 8, "TreeRecord::deserialize");
        // Reached only after the count check, so a count the remaining bytes cannot hold allocates
        // no child.
        for (uint32_t k = 0; k < count; ++k) {
            auto *child = new TreeRecord;
            // Appended before it is read, so a child whose read throws is still owned and freed by
            // the root's destructor.
            children.append(child);
            pos += child->deserialize(in, pos);
        }
        return pos - offset;
    }
    QList<TreeRecord *> children;
};

// depth nodes, each the only child of the one before: version 1, count 1,
// and a count of 0 in the innermost.
ByteVector chainOfDepth(int depth)
{
    // Every node is 8 bytes, so node k starts at offset k * 8. A 65-node chain is 520 bytes and
    // its last node starts at 512.
    ByteVector out;
    for (int k = 0; k < depth; ++k) {
        // The last node gets count 0, which ends the recursion.
        const QByteArray node = k + 1 < depth ? "0100000001000000" : "0100000000000000";
        const ByteVector bytes = fromHex(node);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// Counts nodes by following the first child down, so a chain of n nodes gives n. A lone root gives
// 1.
int depthOf(const TreeRecord &root)
{
    int depth = 1;
    const TreeRecord *node = &root;
    while (!node->children.isEmpty()) {
        node = node->children.first();
        ++depth;
    }
    return depth;
}

// Used as an offset or count so that adding even a small length wraps in unsigned arithmetic.
constexpr unsigned kMaxOffset = std::numeric_limits<unsigned>::max();

} // namespace

// Each `_data` slot feeds the slot of the same name without the suffix. The others are single
// checks.
class TestSerialization : public QObject
{
    Q_OBJECT

private slots:
    void refusalTextLayout();

    void scalarReaders_data();
    void scalarReaders();

    void fixedSizeReaders_data();
    void fixedSizeReaders();

    void ucVector_data();
    void ucVector();

    void charVector_data();
    void charVector();

    void stdString_data();
    void stdString();

    void qString_data();
    void qString();
    void qStringRefusalIsPlainException();

    void qByteArray_data();
    void qByteArray();

    void writers_data();
    void writers();
    void writersAppendToExistingOutput();
    void qStringRoundTripKeepsEveryCodeUnit();

    void recordBaseVersionWord();
    void recordWrittenAndReadBack();
    void recordListAndNestedRecord();

    void elementCountGuard_data();
    void elementCountGuard();
    void hostileCountIsRefusedBeforeAllocating();
    void nestingLimit();
};

void TestSerialization::refusalTextLayout()
{
    // deSerializeUInt at offset 10 of a 12-byte vector: four lines, the last
    // one opened by CR, backspace and tab.
    const ByteVector in(12, 0);
    uint32_t value = 0;
    const QString text = refusalOf([&] { deSerializeUInt(in, 10, value); });
    const QByteArray expected = "CMXDeserializationException caught at deSerializeUInt(). "
                                "\r\n\tOffset: 10"
                                "\r\n\tVector: 12"
                                "\r\x08\tDump:   ";
    QCOMPARE(text.toLatin1(), expected);
    // The last line break is CR, backspace, tab rather than CR LF, so splitting on CR LF gives
    // three pieces, not four.
    QCOMPARE(text.split(QLatin1String("\r\n")).size(), 3);
}

void TestSerialization::scalarReaders_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<unsigned>("offset");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<unsigned>("consumed");

    const QString u = QStringLiteral("deSerializeUInt");
    const QString i = QStringLiteral("deSerializeInt");
    const QString l = QStringLiteral("deSerializeLInt");
    const QString s = QStringLiteral("deSerializeUShort");
    const QString b = QStringLiteral("deSerializeBool");
    const QString c = QStringLiteral("deSerializeChar");

    // Bytes 01 02 03 04 read low byte first give 0x04030201.
    QTest::newRow("uint exactly four bytes") << u << QByteArray("01020304") << 0u << true << qint64(0x04030201) << 4u;
    QTest::newRow("uint largest") << u << QByteArray("ffffffff") << 0u << true << qint64(4294967295LL) << 4u;
    QTest::newRow("uint at an inner offset") << u << QByteArray("aa78563412bb") << 1u << true << qint64(0x12345678) << 4u;
    // Offset 3 plus 4 ends exactly at the seventh and last byte, which is still accepted.
    QTest::newRow("uint ends at the last byte") << u << QByteArray("aaaa0100000000") << 3u << true << qint64(0) << 4u;
    QTest::newRow("uint offset 1 of 4") << u << QByteArray("01020304") << 1u << false << qint64(0) << 0u;
    QTest::newRow("uint offset 10 of 12") << u << QByteArray("000000000000000000000000") << 10u << false << qint64(0) << 0u;
    QTest::newRow("uint offset at end") << u << QByteArray("01020304") << 4u << false << qint64(0) << 0u;
    QTest::newRow("uint offset past end") << u << QByteArray("01020304") << 9u << false << qint64(0) << 0u;
    QTest::newRow("uint empty input") << u << QByteArray() << 0u << false << qint64(0) << 0u;
    // (2^32 - 2) + 4 wraps to 2, which would lie within the 8 bytes. Refusal here shows the reader
    // does not accept a wrapped end.
    QTest::newRow("uint offset wraps the sum") << u << QByteArray("0102030405060708") << kMaxOffset - 1 << false << qint64(0) << 0u;
    QTest::newRow("uint largest offset") << u << QByteArray("0102030405060708") << kMaxOffset << false << qint64(0) << 0u;

    QTest::newRow("int negative") << i << QByteArray("feffffff") << 0u << true << qint64(-2) << 4u;
    QTest::newRow("int smallest") << i << QByteArray("00000080") << 0u << true << qint64(-2147483647LL - 1) << 4u;
    QTest::newRow("int three bytes") << i << QByteArray("010203") << 0u << false << qint64(0) << 0u;
    // (2^32 - 3) + 4 wraps to 1 inside a 4-byte input and must still be refused.
    QTest::newRow("int offset wraps the sum") << i << QByteArray("01020304") << kMaxOffset - 2 << false << qint64(0) << 0u;

    QTest::newRow("long positive") << l << QByteArray("ff7f0000") << 0u << true << qint64(32767) << 4u;
    QTest::newRow("long negative") << l << QByteArray("ffffffff") << 0u << true << qint64(-1) << 4u;
    // Offset 5 plus 4 is 9, one past the 8 bytes.
    QTest::newRow("long one byte short") << l << QByteArray("0000000000000000") << 5u << false << qint64(0) << 0u;

    QTest::newRow("ushort exactly two bytes") << s << QByteArray("3412") << 0u << true << qint64(0x1234) << 2u;
    // Offset 1 skips the leading 00 and reads ff ff.
    QTest::newRow("ushort largest") << s << QByteArray("00ffff") << 1u << true << qint64(65535) << 2u;
    QTest::newRow("ushort offset 1 of 2") << s << QByteArray("3412") << 1u << false << qint64(0) << 0u;
    QTest::newRow("ushort offset past end") << s << QByteArray("3412") << 3u << false << qint64(0) << 0u;

    QTest::newRow("bool zero") << b << QByteArray("00") << 0u << true << qint64(0) << 1u;
    QTest::newRow("bool one") << b << QByteArray("0001") << 1u << true << qint64(1) << 1u;
    // 0x80 reads as true, so any non-zero byte counts, not only 01.
    QTest::newRow("bool any non-zero byte") << b << QByteArray("80") << 0u << true << qint64(1) << 1u;
    QTest::newRow("bool empty input") << b << QByteArray() << 0u << false << qint64(0) << 0u;
    QTest::newRow("bool offset at end") << b << QByteArray("01") << 1u << false << qint64(0) << 0u;

    QTest::newRow("char minus one") << c << QByteArray("ff") << 0u << true << qint64(-1) << 1u;
    QTest::newRow("char largest") << c << QByteArray("7f") << 0u << true << qint64(127) << 1u;
    // The second byte, 0x80, reads as the signed int8 -128.
    QTest::newRow("char smallest") << c << QByteArray("0080") << 1u << true << qint64(-128) << 1u;
    QTest::newRow("char offset at end") << c << QByteArray("0102") << 2u << false << qint64(0) << 0u;
    QTest::newRow("char largest offset") << c << QByteArray("0102") << kMaxOffset << false << qint64(0) << 0u;
}

void TestSerialization::scalarReaders()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, input);
    QFETCH(unsigned, offset);
    QFETCH(bool, accepted);
    QFETCH(qint64, expected);
    QFETCH(unsigned, consumed);

    const ByteVector in = fromHex(input);
    ScalarTargets targets;
    // Taken before the read, so a refusal can be checked against the untouched preset.
    const qint64 before = targets.valueOf(reader);

    if (accepted) {
        QCOMPARE(targets.read(reader, in, offset), consumed);
        QCOMPARE(targets.valueOf(reader), expected);
    } else {
        QCOMPARE(refusalOf([&] { targets.read(reader, in, offset); }),
                 refusalText(reader, offset, in.size()));
        QCOMPARE(targets.valueOf(reader), before);
    }
}

void TestSerialization::fixedSizeReaders_data()
{
    QTest::addColumn<bool>("charBlock");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<unsigned>("offset");
    QTest::addColumn<unsigned>("count");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("expected");

    // The same eight rows run for both fixed-size readers, so the two must agree on every edge
    // case.
    for (const bool charBlock : {false, true}) {
        const QByteArray kind = charBlock ? "block: " : "uc vector: ";
        QTest::newRow(kind + "whole input") << charBlock << QByteArray("0a0b0c") << 0u << 3u << true << QByteArray("0a0b0c");
        QTest::newRow(kind + "tail") << charBlock << QByteArray("0a0b0c") << 1u << 2u << true << QByteArray("0b0c");
        // Count 0 accepted: the two-byte preset is emptied, not kept.
        QTest::newRow(kind + "count 0 empties") << charBlock << QByteArray("0a0b0c") << 1u << 0u << true << QByteArray();
        QTest::newRow(kind + "count 0 at end") << charBlock << QByteArray("0a0b0c") << 3u << 0u << true << QByteArray();
        // Unlike count 0 at offset 3, offset 4 lies past the end of 3 bytes and is refused even
        // though nothing is read.
        QTest::newRow(kind + "count 0 past end") << charBlock << QByteArray("0a0b0c") << 4u << 0u << false << QByteArray();
        QTest::newRow(kind + "one byte short") << charBlock << QByteArray("0a0b0c") << 1u << 3u << false << QByteArray();
        // 2 + (2^32 - 1) wraps to 1 and must still be refused.
        QTest::newRow(kind + "count wraps the sum") << charBlock << QByteArray("0a0b0c") << 2u << kMaxOffset << false << QByteArray();
        QTest::newRow(kind + "offset wraps the sum") << charBlock << QByteArray("0a0b0c") << kMaxOffset << 2u << false << QByteArray();
    }
}

void TestSerialization::fixedSizeReaders()
{
    QFETCH(bool, charBlock);
    QFETCH(QByteArray, input);
    QFETCH(unsigned, offset);
    QFETCH(unsigned, count);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, expected);

    const ByteVector in = fromHex(input);
    const QString reader = charBlock ? QStringLiteral("deSerializeFixedBlock")
                                     : QStringLiteral("deSerializeUCVectorFixSize");
    // Presets are non-empty so that emptying (count 0) and keeping (refusal) can be told apart.
    ByteVector ucTarget{0x99, 0x98};
    CharVector charTarget{'x', 'y'};
    auto read = [&] {
        return charBlock ? deSerializeFixedBlock(in, offset, charTarget, count)
                         : deSerializeUCVectorFixSize(in, offset, ucTarget, count);
    };
    auto held = [&] {
        return charBlock ? QByteArray(charTarget.data(), qsizetype(charTarget.size())).toHex()
                         : toHex(ucTarget);
    };
    const QByteArray before = held();

    if (accepted) {
        // On success a fixed-size reader returns exactly `count`.
        QCOMPARE(read(), count);
        QCOMPARE(held(), expected);
    } else {
        QCOMPARE(refusalOf([&] { read(); }), refusalText(reader, offset, in.size()));
        QCOMPARE(held(), before);
    }
}

void TestSerialization::ucVector_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<unsigned>("offset");
    // refusedAt can differ from the call's offset because the count word and the bytes behind it
    // are read by inner readers at their own offsets.
    QTest::addColumn<QString>("refusedBy"); // empty when accepted
    QTest::addColumn<unsigned>("refusedAt");
    QTest::addColumn<QByteArray>("expected");

    // Count 3, then 3 bytes. The reader returns 4 + 3 = 7.
    QTest::newRow("three bytes") << QByteArray("030000000a0b0c") << 0u << QString() << 0u << QByteArray("0a0b0c");
    QTest::newRow("at an inner offset") << QByteArray("ee01000000ffee") << 1u << QString() << 0u << QByteArray("ff");
    QTest::newRow("count 0") << QByteArray("00000000") << 0u << QString() << 0u << QByteArray();
    QTest::newRow("truncated count word") << QByteArray("030000") << 0u << QStringLiteral("deSerializeUInt") << 0u << QByteArray();
    QTest::newRow("count word past end") << QByteArray("03000000") << 2u << QStringLiteral("deSerializeUInt") << 2u << QByteArray();
    // offset + n still fits, offset + 4 + n does not: the fixed-size read
    // behind the count refuses, at the offset of the first byte.
    QTest::newRow("one byte short") << QByteArray("030000000a0b") << 0u << QStringLiteral("deSerializeUCVectorFixSize") << 4u << QByteArray();
    // Count 4 with no bytes behind it: 0 + 4 fits in 4, so the outer check passes and the
    // fixed-size read at offset 4 refuses.
    QTest::newRow("four bytes short") << QByteArray("04000000") << 0u << QStringLiteral("deSerializeUCVectorFixSize") << 4u << QByteArray();
    // Count 5 in a 4-byte input: 0 + 5 already exceeds 4, so deSerializeUCVector refuses at its
    // own offset.
    QTest::newRow("five bytes short") << QByteArray("05000000") << 0u << QStringLiteral("deSerializeUCVector") << 0u << QByteArray();
    QTest::newRow("oversized count") << QByteArray("ffffffff0a0b") << 0u << QStringLiteral("deSerializeUCVector") << 0u << QByteArray();
    // At offset 2 the count word ff ff ff f0 reads as 0xf0ffffff, far past the 6 bytes.
    QTest::newRow("oversized count inside") << QByteArray("0000fffffff0") << 2u << QStringLiteral("deSerializeUCVector") << 2u << QByteArray();
}

void TestSerialization::ucVector()
{
    QFETCH(QByteArray, input);
    QFETCH(unsigned, offset);
    QFETCH(QString, refusedBy);
    QFETCH(unsigned, refusedAt);
    QFETCH(QByteArray, expected);

    const ByteVector in = fromHex(input);
    ByteVector target{0x77};
    if (refusedBy.isEmpty()) {
        // The expected hex has two characters per byte, so its byte count is `expected.size() /
        // 2`, plus 4 for the count word.
        QCOMPARE(deSerializeUCVector(in, offset, target), unsigned(4 + expected.size() / 2));
        QCOMPARE(toHex(target), expected);
    } else {
        QCOMPARE(refusalOf([&] { deSerializeUCVector(in, offset, target); }),
                 refusalText(refusedBy, refusedAt, in.size()));
        // Even when the inner fixed-size read refuses, the preset 77 survives.
        QCOMPARE(toHex(target), QByteArray("77"));
    }
}

void TestSerialization::charVector_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<unsigned>("offset");
    QTest::addColumn<QString>("refusedBy");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("two bytes") << QByteArray("020000006162") << 0u << QString() << QByteArray("6162");
    QTest::newRow("count 0 leaves it empty") << QByteArray("00000000") << 0u << QString() << QByteArray();
    QTest::newRow("count 0 at an inner offset") << QByteArray("ff00000000") << 1u << QString() << QByteArray();
    QTest::newRow("truncated count word") << QByteArray("0200") << 0u << QStringLiteral("deSerializeUInt") << QByteArray();
    // Count 2 with one byte left: unlike the uc vector, this reader refuses itself at the call's
    // offset, since the full 4 + n does not fit.
    QTest::newRow("one byte short") << QByteArray("0200000061") << 0u << QStringLiteral("deSerializeCharVector") << QByteArray();
    QTest::newRow("four bytes short") << QByteArray("0500000061") << 0u << QStringLiteral("deSerializeCharVector") << QByteArray();
    // Offset 1 skips aa. The count 0xffffffff is refused at offset 1.
    QTest::newRow("oversized count") << QByteArray("aaffffffff61") << 1u << QStringLiteral("deSerializeCharVector") << QByteArray();
}

void TestSerialization::charVector()
{
    QFETCH(QByteArray, input);
    QFETCH(unsigned, offset);
    QFETCH(QString, refusedBy);
    QFETCH(QByteArray, expected);

    const ByteVector in = fromHex(input);
    CharVector target{'o', 'l', 'd'};
    auto held = [&] { return QByteArray(target.data(), qsizetype(target.size())).toHex(); };
    if (refusedBy.isEmpty()) {
        QCOMPARE(deSerializeCharVector(in, offset, target), unsigned(4 + expected.size() / 2));
        QCOMPARE(held(), expected);
    } else {
        QCOMPARE(refusalOf([&] { deSerializeCharVector(in, offset, target); }),
                 refusalText(refusedBy, offset, in.size()));
        // The target is emptied before anything is checked.
        QVERIFY(target.empty());
    }
}

void TestSerialization::stdString_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<unsigned>("offset");
    QTest::addColumn<QString>("refusedBy");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("text") << QByteArray("03000000616263") << 0u << QString() << QByteArray("abc");
    QTest::newRow("latin-1 bytes kept as they are") << QByteArray("02000000e4ff") << 0u << QString() << QByteArray("\xe4\xff");
    // Count 0 leaves the string as it was, unlike the char vector, which empties.
    QTest::newRow("count 0 keeps the old text") << QByteArray("00000000") << 0u << QString() << QByteArray("old");
    QTest::newRow("at an inner offset") << QByteArray("99990100000078") << 2u << QString() << QByteArray("x");
    QTest::newRow("truncated count word") << QByteArray("030000") << 0u << QStringLiteral("deSerializeUInt") << QByteArray();
    for (int shortBy = 1; shortBy <= 4; ++shortBy) {
        // A count of 5 with only 5 - shortBy text bytes behind it.
        QByteArray input = "05000000";
        input += QByteArray(5 - shortBy, 'a').toHex();
        // Builds rows for 1 to 4 missing bytes. Each is refused by deSerializeString at offset 0,
        // not by an inner reader.
        QTest::newRow(qPrintable(QStringLiteral("%1 bytes short").arg(shortBy)))
            << input << 0u << QStringLiteral("deSerializeString") << QByteArray();
    }
    QTest::newRow("oversized count") << QByteArray("ffffffff616263") << 0u << QStringLiteral("deSerializeString") << QByteArray();
    // At offset 1 the count is 0xfffffffd. 1 + 4 + 0xfffffffd wraps to 2, yet it is refused.
    QTest::newRow("count wraps with the offset") << QByteArray("00fdffffff61") << 1u << QStringLiteral("deSerializeString") << QByteArray();
}

void TestSerialization::stdString()
{
    QFETCH(QByteArray, input);
    QFETCH(unsigned, offset);
    QFETCH(QString, refusedBy);
    QFETCH(QByteArray, expected);

    const ByteVector in = fromHex(input);
    std::string target = "old";
    if (refusedBy.isEmpty()) {
        // Only the low two bytes of the count word are combined. That is enough here because every
        // accepted row's count is below 65536.
        const unsigned count = in[offset] | in[offset + 1] << 8;
        // Result is the count word plus the bytes of text.
        QCOMPARE(deSerializeString(in, offset, target), 4 + count);
        QCOMPARE(QByteArray::fromStdString(target), expected);
    } else {
        QCOMPARE(refusalOf([&] { deSerializeString(in, offset, target); }),
                 refusalText(refusedBy, offset, in.size()));
        QCOMPARE(target, std::string("old"));
    }
}

void TestSerialization::qString_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<unsigned>("offset");
    QTest::addColumn<QString>("refusedBy"); // "plain" for the plain CMXException
    QTest::addColumn<QString>("expected");
    QTest::addColumn<unsigned>("consumed");

    const QString plain = QStringLiteral("plain");
    // The count is in bytes: 6 bytes hold three UTF-16 code units.
    QTest::newRow("abc") << QByteArray("06000000610062006300") << 0u << QString() << QStringLiteral("abc") << 10u;
    QTest::newRow("code units above latin-1") << QByteArray("06000000e400ac203dd8") << 0u << QString()
                                              << (QString(QChar(0xe4)) + QChar(0x20ac) + QChar(0xd83d)) << 10u;
    // Count 7 gives three whole code units. The seventh byte (41) is consumed, so 4 + 7 = 11, but
    // adds no character.
    QTest::newRow("odd last byte skipped but counted") << QByteArray("07000000" "61006200630041") << 0u << QString() << QStringLiteral("abc") << 11u;
    // Count 1 holds no whole code unit, so the target becomes empty rather than keeping "old".
    QTest::newRow("count 1 skips its byte") << QByteArray("0100000061") << 0u << QString() << QString() << 5u;
    QTest::newRow("count 0 keeps the old text") << QByteArray("00000000") << 0u << QString() << QStringLiteral("old") << 4u;
    QTest::newRow("at an inner offset") << QByteArray("ffff020000007a00") << 2u << QString() << QStringLiteral("z") << 6u;
    QTest::newRow("truncated count word") << QByteArray("060000") << 0u << QStringLiteral("deSerializeUInt") << QString() << 0u;
    // Offset 5 lies past the 4 bytes, so the count word itself is refused at 5.
    QTest::newRow("count word past end") << QByteArray("06000000") << 5u << QStringLiteral("deSerializeUInt") << QString() << 0u;
    for (int shortBy = 1; shortBy <= 4; ++shortBy) {
        QByteArray input = "06000000";
        // Count 6 with 5 down to 2 bytes behind it. These shortfalls throw the plain CMXException.
        input += QByteArray(6 - shortBy, 'a').toHex();
        QTest::newRow(qPrintable(QStringLiteral("%1 bytes short").arg(shortBy)))
            << input << 0u << plain << QString() << 0u;
    }
    QTest::newRow("oversized count") << QByteArray("ffffffff6100") << 0u << plain << QString() << 0u;
    // At offset 1 the count 0xfffffffd wraps with the offset, as in the std::string row, and is
    // refused with a plain CMXException.
    QTest::newRow("count wraps with the offset") << QByteArray("00fdffffff6100") << 1u << plain << QString() << 0u;
}

void TestSerialization::qString()
{
    QFETCH(QByteArray, input);
    QFETCH(unsigned, offset);
    QFETCH(QString, refusedBy);
    QFETCH(QString, expected);
    QFETCH(unsigned, consumed);

    const ByteVector in = fromHex(input);
    QString target = QStringLiteral("old");
    if (refusedBy.isEmpty()) {
        QCOMPARE(deSerializeQString(in, offset, target), consumed);
        QCOMPARE(target, expected);
    } else if (refusedBy == QLatin1String("plain")) {
        // A plain throw has no refusal text to compare, only the marker.
        QCOMPARE(refusalOf([&] { deSerializeQString(in, offset, target); }), kPlainThrow);
        QCOMPARE(target, QStringLiteral("old"));
    } else {
        QCOMPARE(refusalOf([&] { deSerializeQString(in, offset, target); }),
                 refusalText(refusedBy, offset, in.size()));
        QCOMPARE(target, QStringLiteral("old"));
    }
}

void TestSerialization::qStringRefusalIsPlainException()
{
    // Count 8 with only 4 bytes behind it.
    const ByteVector in = fromHex("0800000061006200");
    QString target;
    bool caughtAsDerived = false;
    bool caughtAsBase = false;
    try {
        // The inner handler would catch the derived type. Only the outer one may fire, which shows
        // the refusal is not a CMXDeserializationException.
        try {
            deSerializeQString(in, 0, target);
        } catch (const CMXDeserializationException &) {
            caughtAsDerived = true;
        }
    } catch (const CMXException &e) {
        caughtAsBase = true;
        QCOMPARE(e.narrowMessage,
                 std::string("Exception occured during attempt to deserialize a QString: "
                             "The check() failed."));
        // The text is carried only in narrowMessage, not in the wide message.
        QVERIFY(e.message.isEmpty());
    }
    QVERIFY(!caughtAsDerived);
    QVERIFY(caughtAsBase);
}

void TestSerialization::qByteArray_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<unsigned>("offset");
    QTest::addColumn<QString>("refusedBy");
    QTest::addColumn<unsigned>("refusedAt");
    QTest::addColumn<QByteArray>("held"); // the target afterwards, in hex

    QTest::newRow("three bytes") << QByteArray("03000000010203") << 0u << QString() << 0u << QByteArray("010203");
    QTest::newRow("at an inner offset") << QByteArray("ee0100000009") << 1u << QString() << 0u << QByteArray("09");
    QTest::newRow("count 0 keeps the old bytes") << QByteArray("00000000") << 0u << QString() << 0u << QByteArray("6f6c64");
    QTest::newRow("truncated count word") << QByteArray("0300") << 0u << QStringLiteral("deSerializeUInt") << 0u << QByteArray("6f6c64");
    // Emptied, then filled byte by byte up to the missing one.
    QTest::newRow("count 3 with 2 bytes left") << QByteArray("030000000102") << 0u << QStringLiteral("deSerializeChar") << 6u << QByteArray("0102");
    // Offset 1, count word at bytes 1–4. The first byte would be at 5, the end, so nothing is
    // appended.
    QTest::newRow("no byte left") << QByteArray("aa02000000") << 1u << QStringLiteral("deSerializeChar") << 5u << QByteArray();
    // Count 0xffffffff is not checked up front. One byte 0a is appended before the read at 5 is
    // refused.
    QTest::newRow("oversized count") << QByteArray("ffffffff0a") << 0u << QStringLiteral("deSerializeChar") << 5u << QByteArray("0a");
}

void TestSerialization::qByteArray()
{
    QFETCH(QByteArray, input);
    QFETCH(unsigned, offset);
    QFETCH(QString, refusedBy);
    QFETCH(unsigned, refusedAt);
    QFETCH(QByteArray, held);

    const ByteVector in = fromHex(input);
    QByteArray target("old");
    if (refusedBy.isEmpty()) {
        // Only the low byte of the count word is used. Every accepted row has a count below 256.
        const unsigned count = in[offset];
        QCOMPARE(deSerializeQByteArray(in, offset, target), 4 + count);
    } else {
        QCOMPARE(refusalOf([&] { deSerializeQByteArray(in, offset, target); }),
                 refusalText(refusedBy, refusedAt, in.size()));
    }
    // Checked on both paths: for refusals this shows what was appended before the throw.
    QCOMPARE(target.toHex(), held);
}

void TestSerialization::writers_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");

    // Each writer runs on a fresh empty vector, so the expected hex is its whole output.
    auto run = [](const std::function<void(ByteVector &)> &write) {
        ByteVector out;
        write(out);
        return toHex(out);
    };

    QTest::newRow("uint") << run([](ByteVector &o) { serializeUInt(0x04030201u, o); }) << QByteArray("01020304");
    QTest::newRow("uint largest") << run([](ByteVector &o) { serializeUInt(0xffffffffu, o); }) << QByteArray("ffffffff");
    QTest::newRow("int -2") << run([](ByteVector &o) { serializeInt(-2, o); }) << QByteArray("feffffff");
    QTest::newRow("int smallest") << run([](ByteVector &o) { serializeInt(std::numeric_limits<int32_t>::min(), o); }) << QByteArray("00000080");
    QTest::newRow("ushort") << run([](ByteVector &o) { serializeUShort(0x1234, o); }) << QByteArray("3412");
    QTest::newRow("bool true, false") << run([](ByteVector &o) { serializeBool(true, o); serializeBool(false, o); }) << QByteArray("0100");
    QTest::newRow("char -1, 5") << run([](ByteVector &o) { serializeChar(-1, o); serializeChar(5, o); }) << QByteArray("ff05");
    // The std::string bytes are written raw, so e4 stays e4, preceded by the byte count 3.
    QTest::newRow("string") << run([](ByteVector &o) { serializeString("ab\xe4", o); }) << QByteArray("030000006162e4");
    QTest::newRow("empty string") << run([](ByteVector &o) { serializeString(std::string(), o); }) << QByteArray("00000000");
    QTest::newRow("qstring abc") << run([](ByteVector &o) { serializeQString(QStringLiteral("abc"), o); }) << QByteArray("06000000610062006300");
    // The euro sign and U+1F600 make three UTF-16 code units (20ac, d83d, de00), so the count word
    // is 6 bytes, not 2 characters.
    QTest::newRow("qstring euro and surrogates") << run([](ByteVector &o) { serializeQString(QString::fromUtf8("\xe2\x82\xac\xf0\x9f\x98\x80"), o); })
                                                 << QByteArray("06000000ac203dd800de");
    // A null and an empty QString write the same bytes: a count of 0 and nothing more.
    QTest::newRow("null qstring") << run([](ByteVector &o) { serializeQString(QString(), o); }) << QByteArray("00000000");
    QTest::newRow("empty qstring") << run([](ByteVector &o) { serializeQString(QStringLiteral(""), o); }) << QByteArray("00000000");
    QTest::newRow("byte array") << run([](ByteVector &o) { serializeQByteArray(QByteArray::fromHex("00ff80"), o); }) << QByteArray("0300000000ff80");
    QTest::newRow("null byte array") << run([](ByteVector &o) { serializeQByteArray(QByteArray(), o); }) << QByteArray("00000000");
    QTest::newRow("uc vector") << run([](ByteVector &o) { serializeUCVector(ByteVector{1, 2}, o); }) << QByteArray("020000000102");
    QTest::newRow("empty uc vector") << run([](ByteVector &o) { serializeUCVector(ByteVector(), o); }) << QByteArray("00000000");
    QTest::newRow("char vector") << run([](ByteVector &o) { serializeCharVector(CharVector{'x', '\xfe'}, o); }) << QByteArray("0200000078fe");
    QTest::newRow("appended bytes") << run([](ByteVector &o) { appendBytes(ByteVector{0xca, 0xfe}, o); }) << QByteArray("cafe");
    QTest::newRow("nested record") << run([](ByteVector &o) {
        NoteRecord note;
        note.text = QStringLiteral("h");
        note.number = 3;
        serializeSerializable(note, o);
    }) << QByteArray("07000000" "020000006800" "03000000");
}

void TestSerialization::writers()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    QCOMPARE(written, expected);
}

void TestSerialization::writersAppendToExistingOutput()
{
    // The leading aabb must survive at the front, which shows every writer appends instead of
    // replacing.
    ByteVector out = fromHex("aabb");
    serializeString("x", out);
    serializeQString(QStringLiteral("y"), out);
    serializeQByteArray(QByteArray("z"), out);
    serializeUCVector(ByteVector{0x01}, out);
    serializeCharVector(CharVector{'c'}, out);
    NoteRecord note;
    serializeSerializable(note, out);
    appendBytes(ByteVector{0xee}, out);
    QCOMPARE(toHex(out), QByteArray("aabb"
                                    "0100000078"
                                    "020000007900"
                                    "010000007a"
                                    "0100000001"
                                    "0100000063"
                                    "07000000" "00000000" "00000000"
                                    "ee"));
}

void TestSerialization::qStringRoundTripKeepsEveryCodeUnit()
{
    // Unpaired surrogates and a zero code unit survive as they are.
    QString text;
    for (const char16_t unit : {u'a', u'\0', char16_t(0xd800), char16_t(0xdfff), char16_t(0xfffe),
                                char16_t(0x00e9)})
        text.append(QChar(unit));
    ByteVector out;
    serializeQString(text, out);
    // Six code units give a count word of 12 and 16 bytes in all, with no unit dropped or merged.
    QCOMPARE(out.size(), std::size_t(4 + 2 * text.size()));
    QString back;
    // The read consumes all 16 bytes, so no trailing data is left unread.
    QCOMPARE(deSerializeQString(out, 0, back), unsigned(out.size()));
    QCOMPARE(back, text);
}

void TestSerialization::recordBaseVersionWord()
{
    CMySerializable base;
    base.version = 0x01020304;
    ByteVector out;
    base.serialize(out);
    // The version word is written low byte first.
    QCOMPARE(toHex(out), QByteArray("04030201"));

    CMySerializable reader;
    // Offset 1 skips ff. 96 00 00 00 gives 150, which lands in readVersion, not in version.
    QCOMPARE(reader.deserialize(fromHex("ff96000000"), 1), 4u);
    QCOMPARE(reader.readVersion, 150u);
    // Three bytes cannot hold the version word, so the inner UInt reader refuses at 0.
    QCOMPARE(refusalOf([&] { reader.deserialize(fromHex("960000"), 0); }),
             refusalText(QStringLiteral("deSerializeUInt"), 0, 3));
}

void TestSerialization::recordWrittenAndReadBack()
{
    NoteRecord note;
    note.text = QStringLiteral("Haus");
    note.number = -7;
    ByteVector out;
    note.serialize(out);
    // "Haus" is 4 code units, so the count word is 8. -7 is f9ffffff. The record totals 4 + 4 + 8
    // + 4 = 20 bytes.
    QCOMPARE(toHex(out), QByteArray("07000000" "080000004800610075007300" "f9ffffff"));

    NoteRecord back;
    QCOMPARE(back.deserialize(out, 0), unsigned(out.size()));
    QCOMPARE(back.readVersion, 7u);
    QCOMPARE(back.text, note.text);
    QCOMPARE(back.number, note.number);

    // Inside a larger vector at offset k: the same count.
    ByteVector larger = fromHex("0102030405");
    larger.insert(larger.end(), out.begin(), out.end());
    larger.push_back(0xff);
    NoteRecord inner;
    // Five prefix bytes and a trailing ff do not change the count, since the record reads only its
    // own fields.
    QCOMPARE(inner.deserialize(larger, 5), unsigned(out.size()));
    QCOMPARE(inner.text, note.text);

    // Cut short before the last field: what was read before the end stays.
    ByteVector cut(out.begin(), out.end() - 1);
    NoteRecord partial;
    QCOMPARE(refusalOf([&] { partial.deserialize(cut, 0); }),
             refusalText(QStringLiteral("deSerializeInt"), 16, cut.size()));
    QCOMPARE(partial.text, note.text);
    // The number was never assigned and keeps its default of 0.
    QCOMPARE(partial.number, 0);
}

void TestSerialization::recordListAndNestedRecord()
{
    NoteRecord a;
    a.text = QStringLiteral("a");
    a.number = 1;
    NoteRecord b;
    b.number = 2;
    QList<NoteRecord *> list{&a, &b};
    ByteVector out = fromHex("ee");
    // A count word of 2, then each record's own bytes back to back. b's empty text writes as count
    // 0.
    serializeRecordList(list, out);
    QCOMPARE(toHex(out), QByteArray("ee"
                                    "02000000"
                                    "07000000" "020000006100" "01000000"
                                    "07000000" "00000000" "02000000"));

    ByteVector empty;
    serializeRecordList(QList<NoteRecord *>(), empty);
    QCOMPARE(toHex(empty), QByteArray("00000000"));
}

void TestSerialization::elementCountGuard_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<unsigned>("offset");
    QTest::addColumn<quint64>("count");
    QTest::addColumn<unsigned>("minBytesEach");
    QTest::addColumn<bool>("accepted");

    // The guard accepts when offset + count * minBytesEach fits in the size: 4 + 2 * 4 = 12 here.
    QTest::newRow("fits exactly") << 12 << 4u << quint64(2) << 4u << true;
    QTest::newRow("fits with room") << 12 << 4u << quint64(1) << 4u << true;
    QTest::newRow("one element too many") << 12 << 4u << quint64(3) << 4u << false;
    // 11 - 4 leaves 7 bytes, less than 2 * 4.
    QTest::newRow("bytes left not a whole element") << 11 << 4u << quint64(2) << 4u << false;
    QTest::newRow("count 0 at end") << 12 << 12u << quint64(0) << 4u << true;
    // Count 0 passes even with the offset past the end, unlike the fixed-size readers, which
    // refuse offset 4 of 3.
    QTest::newRow("count 0 past end") << 12 << 20u << quint64(0) << 4u << true;
    QTest::newRow("count 1 at end") << 12 << 12u << quint64(1) << 1u << false;
    QTest::newRow("count 1 past end") << 12 << 20u << quint64(1) << 1u << false;
    QTest::newRow("largest uint32 count") << 64 << 0u << quint64(0xffffffffu) << 1u << false;
    QTest::newRow("count times size overflows") << 64 << 0u << quint64(1) << 0xffffffffu << false;
    // 0x8000000000000001 * 16 wraps in 64 bits to 16, which would fit 64 bytes. The row must still
    // be refused.
    QTest::newRow("huge 64-bit count") << 64 << 0u << quint64(0x8000000000000001ULL) << 16u << false;
    QTest::newRow("one byte elements") << 64 << 0u << quint64(64) << 1u << true;
}

void TestSerialization::elementCountGuard()
{
    QFETCH(int, size);
    QFETCH(unsigned, offset);
    QFETCH(quint64, count);
    QFETCH(unsigned, minBytesEach);
    QFETCH(bool, accepted);

    const ByteVector in(size, 0);
    const QString result =
        refusalOf([&] { checkElementCount(in, offset, count, minBytesEach, "CMXLection::deserialize"); });
    if (accepted)
        QCOMPARE(result, kNoThrow);
    else
        QCOMPARE(result, refusalText(QStringLiteral("CMXLection::deserialize"), offset, in.size()));
}

void TestSerialization::hostileCountIsRefusedBeforeAllocating()
{
    // A root announcing four billion children in a 16-byte vector.
    const ByteVector in = fromHex("01000000" "ffffffff" "0100000000000000");
    TreeRecord root;
    QCOMPARE(refusalOf([&] { root.deserialize(in, 0); }),
             refusalText(QStringLiteral("TreeRecord::deserialize"), 8, in.size()));
    // No child was made, because the count check comes before the loop.
    QVERIFY(root.children.isEmpty());

    // One child that fits exactly is read.
    const ByteVector one = fromHex("01000000" "01000000" "01000000" "00000000");
    TreeRecord ok;
    QCOMPARE(ok.deserialize(one, 0), 16u);
    QCOMPARE(ok.children.size(), 1);
}

void TestSerialization::nestingLimit()
{
    QCOMPARE(CNestingGuard::kMaxDepth, 64);

    // 64 levels are valid data.
    {
        // 64 nodes of 8 bytes each make 512 bytes.
        const ByteVector in = chainOfDepth(64);
        TreeRecord root;
        QCOMPARE(root.deserialize(in, 0), unsigned(in.size()));
        QCOMPARE(depthOf(root), 64);
    }
    // The 65th level is refused where it starts.
    {
        const ByteVector in = chainOfDepth(65);
        TreeRecord root;
        QCOMPARE(refusalOf([&] { root.deserialize(in, 0); }),
                 refusalText(QStringLiteral("TreeRecord::deserialize"), 64 * 8, in.size()));
    }
    // A refusal unwinds the depth: the same valid data reads again, twice.
    for (int round = 0; round < 2; ++round) {
        const ByteVector in = chainOfDepth(64);
        TreeRecord root;
        QCOMPARE(root.deserialize(in, 0), unsigned(in.size()));
    }
    // Siblings do not add up: many children on one level are fine.
    {
        // The count 0x64 is 100 leaves of 8 bytes each. The 800 bytes left fit exactly, so
        // checkElementCount accepts.
        ByteVector in = fromHex("01000000" "64000000");
        for (int k = 0; k < 100; ++k) {
            const ByteVector leaf = fromHex("0100000000000000");
            in.insert(in.end(), leaf.begin(), leaf.end());
        }
        TreeRecord root;
        // Each leaf's guard ends before the next starts, so depth stays at 2 however many siblings
        // there are.
        QCOMPARE(root.deserialize(in, 0), unsigned(in.size()));
        QCOMPARE(root.children.size(), 100);
    }
    // Each thread has its own depth.
    {
        QAtomicInt failures = 0;
        // Each thread reads 20 full-depth chains. A depth shared between threads could pass 64
        // while both are inside a chain, so any throw is counted.
        auto readDeep = [&failures] {
            for (int k = 0; k < 20; ++k) {
                const ByteVector in = chainOfDepth(64);
                TreeRecord root;
                try {
                    root.deserialize(in, 0);
                } catch (const CMXException &) {
                    // Counted atomically because both threads may increment at once.
                    failures.ref();
                }
            }
        };
        QThread *first = QThread::create(readDeep);
        QThread *second = QThread::create(readDeep);
        first->start();
        second->start();
        // Waits at most 30 seconds per thread. A timeout fails the check instead of hanging the
        // run.
        QVERIFY(first->wait(30000));
        QVERIFY(second->wait(30000));
        // Deleted only after both waits return. QThread::create does not free the thread itself.
        delete first;
        delete second;
        QCOMPARE(failures.loadRelaxed(), 0);
    }
}

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TestSerialization)
#include "tst_serialization.moc"
