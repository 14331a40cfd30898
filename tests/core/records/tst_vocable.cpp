/*
 * Tests the CMXVocable card record and the free text helpers declared with it. Each reading test
 * presets readVersion to the lesson's version before calling deserialize(), since the layout read
 * depends on it: no card data before 103, bands of int32 fields up to 147, and from 148 a version
 * word of its own with byte flags. Expected records are built field by field with the Bytes
 * builder. Card contents are compared through CardState, whose one line per member makes a failed
 * comparison name the member. Further tests cover pictures kept or re-encoded as JPEG, truncated
 * or oversized input, attachment setters, copies, recordSize(), and the choice-marker, replaceAll
 * and wrapInHtml helpers.
 */
#include "encoding/cmxexception.h"
#include "records/cmxvocable.h"

#include "bytebuilder.h"

#include <QtTest>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <functional>

namespace {

// Uses the opaque RGB32 format filled with one color, so every pixel can be checked against that
// color after a round trip.
QImage filled(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Returns a null QByteArray when Qt cannot write the format, so callers test isEmpty() on the
// result; a quality of -1 leaves the encoder's default.
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        return QByteArray();
    return bytes;
}

// QImageReader judges the format from the bytes' content, not from a file name, and gives for
// example "jpeg" for what the card's writer produces.
QByteArray formatOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).format();
}

// A tolerance of 16 per channel absorbs the small shifts that lossy JPEG makes in a flat color.
bool closeTo(QColor actual, QColor expected)
{
    return qAbs(actual.red() - expected.red()) <= 16
           && qAbs(actual.green() - expected.green()) <= 16
           && qAbs(actual.blue() - expected.blue()) <= 16;
}

// A null image fails, so a picture that could not be decoded never passes as any color.
bool uniformlyCloseTo(const QImage &image, QColor expected)
{
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!closeTo(image.pixelColor(x, y), expected))
                return false;
    return true;
}

// The "null" and "WxH" strings match the CardState defaults, so an unset picture compares equal
// without a special case.
QString describeImage(const QImage &image)
{
    if (image.isNull())
        return QStringLiteral("null");
    return QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
}

// Only a null buffer reads "none"; an empty but allocated buffer gives an empty hex string, which
// keeps "no buffer" distinct from "zero bytes".
QString describeBuffer(const QByteArray &buffer)
{
    return buffer.isNull() ? QStringLiteral("none") : QString::fromLatin1(buffer.toHex());
}

// Everything a card holds, one line per member, so that a mismatch names the
// member that differs.
struct CardState
{
    // The defaults equal those of a new CMXVocable, as newCard checks: active true, pictures
    // "null" and buffers "none".
    QString question, answer, mnemonic;
    int reverseBox = 0, reverseTimesAnswered = 0, box = 0, timesAnswered = 0;
    bool multipleChoice = false, active = true;
    int lastLearnDay = 0, wrongDay = 0, wrongCountToday = 0;
    bool hasQuestionImage = false, hasAnswerImage = false;
    QString questionImageName, answerImageName;
    QString questionImage = QStringLiteral("null"), answerImage = QStringLiteral("null");
    bool hasQuestionAudio = false, hasAnswerAudio = false;
    QString questionAudio = QStringLiteral("none"), answerAudio = QStringLiteral("none");
    int questionAudioSize = 0, answerAudioSize = 0;
    QString questionAudioName, answerAudioName;
    bool hasQuestionMindMap = false, hasAnswerMindMap = false;
    QString questionMindMap = QStringLiteral("none"), answerMindMap = QStringLiteral("none");
    int questionMindMapSize = 0, answerMindMapSize = 0;
    QString questionMindMapName, answerMindMapName;
    int reservedFlag = 0;

    // Texts and names are read through the card's accessors, and pictures and buffers through the
    // describe helpers, so pixel data and raw bytes reduce to comparable strings.
    static CardState of(const CMXVocable &c)
    {
        CardState s;
        s.question = c.question();
        s.answer = c.answer();
        s.mnemonic = c.mnemonic();
        s.reverseBox = c.reverseBox;
        s.reverseTimesAnswered = c.reverseTimesAnswered;
        s.box = c.box;
        s.timesAnswered = c.timesAnswered;
        s.multipleChoice = c.multipleChoice;
        s.active = c.active;
        s.lastLearnDay = c.lastLearnDay;
        s.wrongDay = c.wrongDay;
        s.wrongCountToday = c.wrongCountToday;
        s.hasQuestionImage = c.hasQuestionImage;
        s.hasAnswerImage = c.hasAnswerImage;
        s.questionImageName = c.questionImageName();
        s.answerImageName = c.answerImageName();
        s.questionImage = describeImage(c.questionImage());
        s.answerImage = describeImage(c.answerImage());
        s.hasQuestionAudio = c.hasQuestionAudio;
        s.hasAnswerAudio = c.hasAnswerAudio;
        s.questionAudio = describeBuffer(c.questionAudio);
        s.answerAudio = describeBuffer(c.answerAudio);
        s.questionAudioSize = c.questionAudioSize;
        s.answerAudioSize = c.answerAudioSize;
        s.questionAudioName = c.questionAudioName();
        s.answerAudioName = c.answerAudioName();
        s.hasQuestionMindMap = c.hasQuestionMindMap;
        s.hasAnswerMindMap = c.hasAnswerMindMap;
        s.questionMindMap = describeBuffer(c.questionMindMap);
        s.answerMindMap = describeBuffer(c.answerMindMap);
        s.questionMindMapSize = c.questionMindMapSize;
        s.answerMindMapSize = c.answerMindMapSize;
        s.questionMindMapName = c.questionMindMapName();
        s.answerMindMapName = c.answerMindMapName();
        s.reservedFlag = c.reservedFlag;
        return s;
    }

    // Each member gets a labelled line, so QCOMPARE on two lists reports the first member that
    // differs.
    QStringList lines() const
    {
        auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
        auto n = [](int v) { return QString::number(v); };
        return {
            QStringLiteral("question: ") + question,
            QStringLiteral("answer: ") + answer,
            QStringLiteral("mnemonic: ") + mnemonic,
            QStringLiteral("reverseBox: ") + n(reverseBox),
            QStringLiteral("reverseTimesAnswered: ") + n(reverseTimesAnswered),
            QStringLiteral("box: ") + n(box),
            QStringLiteral("timesAnswered: ") + n(timesAnswered),
            QStringLiteral("multipleChoice: ") + b(multipleChoice),
            QStringLiteral("active: ") + b(active),
            QStringLiteral("lastLearnDay: ") + n(lastLearnDay),
            QStringLiteral("wrongDay: ") + n(wrongDay),
            QStringLiteral("wrongCountToday: ") + n(wrongCountToday),
            QStringLiteral("hasQuestionImage: ") + b(hasQuestionImage),
            QStringLiteral("questionImageName: ") + questionImageName,
            QStringLiteral("questionImage: ") + questionImage,
            QStringLiteral("hasAnswerImage: ") + b(hasAnswerImage),
            QStringLiteral("answerImageName: ") + answerImageName,
            QStringLiteral("answerImage: ") + answerImage,
            QStringLiteral("hasQuestionAudio: ") + b(hasQuestionAudio),
            QStringLiteral("questionAudio: ") + questionAudio,
            QStringLiteral("questionAudioSize: ") + n(questionAudioSize),
            QStringLiteral("questionAudioName: ") + questionAudioName,
            QStringLiteral("hasAnswerAudio: ") + b(hasAnswerAudio),
            QStringLiteral("answerAudio: ") + answerAudio,
            QStringLiteral("answerAudioSize: ") + n(answerAudioSize),
            QStringLiteral("answerAudioName: ") + answerAudioName,
            QStringLiteral("hasQuestionMindMap: ") + b(hasQuestionMindMap),
            QStringLiteral("questionMindMap: ") + questionMindMap,
            QStringLiteral("questionMindMapSize: ") + n(questionMindMapSize),
            QStringLiteral("questionMindMapName: ") + questionMindMapName,
            QStringLiteral("hasAnswerMindMap: ") + b(hasAnswerMindMap),
            QStringLiteral("answerMindMap: ") + answerMindMap,
            QStringLiteral("answerMindMapSize: ") + n(answerMindMapSize),
            QStringLiteral("answerMindMapName: ") + answerMindMapName,
            QStringLiteral("reservedFlag: ") + n(reservedFlag),
        };
    }
};

// The fields every version from 103 on starts with: the three texts, then
// reverse box, reverse answers, box and answers.
Bytes commonHead()
{
    // Each qstr is a 4-byte byte count followed by UTF-16 text, so one letter takes 6 bytes and
    // the head comes to 3 × 6 + 1 + 4 + 1 + 4 = 28 bytes.
    Bytes b;
    b.qstr("Q").qstr("A").qstr("M");
    b.u8(2).i32(5).u8(3).i32(9);
    return b;
}

CardState commonHeadState()
{
    // Mirrors commonHead() field for field; rows start from it and add what their band reads
    // beyond the head.
    CardState s;
    s.question = QStringLiteral("Q");
    s.answer = QStringLiteral("A");
    s.mnemonic = QStringLiteral("M");
    s.reverseBox = 2;
    s.reverseTimesAnswered = 5;
    s.box = 3;
    s.timesAnswered = 9;
    return s;
}

// Pure primaries lie far apart in every channel, so closeTo() never takes one for another.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);

// PNG is lossless, so these bytes serve as a fixed reference for byte-for-byte checks.
QByteArray pngOf(int width, int height, QColor color)
{
    return encoded(filled(width, height, color), "PNG");
}

// A version 148 card (with its version word) whose question picture holds
// the given bytes and whose answer picture holds answerBytes.
Bytes card148WithPictures(const QByteArray &questionBytes, const QByteArray &answerBytes)
{
    // After the texts come reverse box 0 with 0 answers, then box 1 with 4 answers.
    Bytes b;
    b.u32(148).qstr("Q").qstr("A").qstr("").u8(0).i32(0).u8(1).i32(4);
    // Multiple choice is off and active on; the last learn day is 15000, and the wrong day and
    // wrong count are 0.
    b.u8(0).u8(1).i32(15000).i32(0).i32(0);
    // Each picture block holds the flag, then the name, then the counted bytes, which is the
    // reverse of the attachment blocks' order.
    b.u8(1).qstr("q.png").str(questionBytes);
    b.u8(1).qstr("a.png").str(answerBytes);
    // The four attachment flags, all off, followed by a reserved flag of 1.
    b.u8(0).u8(0).u8(0).u8(0);
    b.i32(1);
    return b;
}

// One kind of attachment, reached through member pointers, so that the rules
// run once for each of the four.
struct AttachmentKind
{
    // Each member pointer is applied as card.*k.has and so on, letting one test body drive any of
    // the four attachments.
    bool CMXVocable::*has;
    QByteArray CMXVocable::*buffer;
    int32_t CMXVocable::*size;
    QString CMXVocable::*name;
    // The copying setter, taking a pointer, a byte count and a name.
    void (CMXVocable::*set)(const char *, int32_t, const QString &);
    void (CMXVocable::*clear)();
    int flagIndex; // which of the four attachment flags in a record
    // Shares its name with set; the member-pointer type picks the overload that takes a
    // QByteArray.
    void (CMXVocable::*keep)(QByteArray, const QString &);
};

// The entries follow the order of the four attachment flags in a record, so each flagIndex equals
// its entry's position.
const AttachmentKind kAttachments[] = {
    {&CMXVocable::hasQuestionAudio, &CMXVocable::questionAudio, &CMXVocable::questionAudioSize,
     &CMXVocable::questionAudioNameText, &CMXVocable::setQuestionAudio,
     &CMXVocable::clearQuestionAudio, 0, &CMXVocable::setQuestionAudio},
    {&CMXVocable::hasAnswerAudio, &CMXVocable::answerAudio, &CMXVocable::answerAudioSize,
     &CMXVocable::answerAudioNameText, &CMXVocable::setAnswerAudio, &CMXVocable::clearAnswerAudio,
     1, &CMXVocable::setAnswerAudio},
    {&CMXVocable::hasQuestionMindMap, &CMXVocable::questionMindMap,
     &CMXVocable::questionMindMapSize, &CMXVocable::questionMindMapNameText,
     &CMXVocable::setQuestionMindMap, &CMXVocable::clearQuestionMindMap, 2,
     &CMXVocable::setQuestionMindMap},
    {&CMXVocable::hasAnswerMindMap, &CMXVocable::answerMindMap, &CMXVocable::answerMindMapSize,
     &CMXVocable::answerMindMapNameText, &CMXVocable::setAnswerMindMap,
     &CMXVocable::clearAnswerMindMap, 3, &CMXVocable::setAnswerMindMap},
};

// A version 148 card whose one attachment (flagIndex) is present with the
// given bytes and name.
Bytes card148WithAttachment(int flagIndex, const QByteArray &bytes, const char *name)
{
    // The texts are empty and both boxes and counts 0; multiple choice is off, active on, and all
    // three days 0.
    Bytes b;
    b.u32(148).qstr("").qstr("").qstr("").u8(0).i32(0).u8(0).i32(0);
    b.u8(0).u8(1).i32(0).i32(0).i32(0);
    // Both picture flags are off.
    b.u8(0).u8(0);
    for (int k = 0; k < 4; ++k) {
        b.u8(k == flagIndex ? 1 : 0);
        // Only the chosen attachment carries a block, with its bytes before its name; each of the
        // others is a lone 0 flag.
        if (k == flagIndex)
            b.str(bytes).qstr(name);
    }
    // Reserved flag 0.
    b.i32(0);
    return b;
}

QString thrownBy(const std::function<void()> &call)
{
    // The deserialization exception is caught first and reported by its message; any other
    // CMXException comes back prefixed "plain: ", so the expected texts tell the two apart.
    try {
        call();
    } catch (const CMXDeserializationException &e) {
        return e.message;
    } catch (const CMXException &e) {
        return QStringLiteral("plain: ") + QString::fromStdString(e.narrowMessage);
    }
    // Returned when the call completes, which versionBands expects for every row.
    return QStringLiteral("<nothing thrown>");
}

// The expected message names the reader that failed, the offset its read started at and the length
// of the whole vector, in that order.
QString refusalText(const char *reader, unsigned offset, std::size_t size)
{
    return QStringLiteral("CMXDeserializationException caught at %1(). \r\n\tOffset: %2\r\n\tVector: %3\r\b\tDump:   ")
        .arg(QLatin1String(reader))
        .arg(offset)
        .arg(size);
}

// A failing QString read surfaces as a plain CMXException, so this text carries the "plain: "
// prefix that thrownBy adds.
const QString kQStringRefusal = QStringLiteral(
    "plain: Exception occured during attempt to deserialize a QString: The check() failed.");

} // namespace

// Lets CardState serve as a QTest data column and travel through QFETCH.
Q_DECLARE_METATYPE(CardState)

class TestVocable : public QObject
{
    Q_OBJECT

private slots:
    void newCard();
    void defaultCardBytes();
    void fullCardBytesAndRoundTrip();
    void readAtAnInnerOffset();

    void versionBands_data();
    void versionBands();

    void newPictureIsWrittenAsJpeg();
    void pictureFormats_data();
    void pictureFormats();
    void pictureBytesKeptAcrossReadAndWrite();
    void replacedPictureIsEncodedAnew();
    void undecodablePicture_data();
    void undecodablePicture();
    void pictureWithoutFlagIsNotWritten();

    void truncatedRecord_data();
    void truncatedRecord();
    void everyTruncationIsRefused();
    void oversizedCounts();

    void attachmentRules_data();
    void attachmentRules();
    void attachmentReadWithoutBytesCanBeRemoved_data();
    void attachmentReadWithoutBytesCanBeRemoved();
    void attachmentBytesKeptWithoutACopy_data();
    void attachmentBytesKeptWithoutACopy();
    void encodedPictureIsWrittenAsGiven();
    void recordSizeIsWhatSerializeWrites_data();
    void recordSizeIsWhatSerializeWrites();

    void copiesOwnTheirBuffers();

    void choiceMarkers_data();
    void choiceMarkers();
    void replaceAllCases_data();
    void replaceAllCases();
    void wrapInHtmlKeepsText();
};

void TestVocable::newCard()
{
    const CMXVocable card;
    // A new card carries version 148.
    QCOMPARE(card.version, 148u);
    QCOMPARE(CardState::of(card).lines(), CardState().lines());
}

void TestVocable::defaultCardBytes()
{
    CMXVocable card;
    ByteVector out;
    card.serialize(out);
    // The record is 50 bytes in all. The 40 before the six flags are the head that
    // newPictureIsWrittenAsJpeg skips. Each empty text is just a zero count, and the active byte
    // is the only 1.
    const QByteArray expected = QByteArray::fromHex("94000000"         // version 148
                                                    "00000000"         // question
                                                    "00000000"         // answer
                                                    "00000000"         // mnemonic
                                                    "00" "00000000"    // reverse box, answers
                                                    "00" "00000000"    // box, answers
                                                    "00" "01"          // multiple choice, active
                                                    "00000000" "00000000" "00000000"
                                                    "000000000000"     // six flags
                                                    "00000000");       // reserved flag
    // Comparing hex strings makes a mismatch show the byte that differs.
    QCOMPARE(toArray(out).toHex(), expected.toHex());
}

void TestVocable::fullCardBytesAndRoundTrip()
{
    CMXVocable card;
    card.setQuestion(QStringLiteral("Haus"));
    // The markers go through unchanged, since the record stores the answer text as given.
    card.setAnswer(QStringLiteral("(*house*)(#mouse#)"));
    card.setMnemonic(QStringLiteral("\u00e4"));
    card.reverseBox = 4;
    card.reverseTimesAnswered = 300;
    card.box = 5;
    // -1 checks that the answer count is written and read signed.
    card.timesAnswered = -1;
    card.multipleChoice = true;
    card.active = false;
    card.lastLearnDay = 15000;
    card.wrongDay = 14999;
    card.wrongCountToday = 2;
    card.setQuestionAudio("\x01\x02", 2, QStringLiteral("q.mp3"));
    card.setAnswerAudio("\xff", 1, QStringLiteral("a.wav"));
    card.setQuestionMindMap("<map/>", 6, QStringLiteral("q.mm"));
    card.setAnswerMindMap("m", 1, QStringLiteral("a.mm"));
    card.reservedFlag = 1;

    Bytes expected;
    // The mnemonic's hex is its byte count 2 followed by "ä" as UTF-16 little endian, E4 00.
    expected.u32(148).qstr("Haus").qstr("(*house*)(#mouse#)").hex("02000000e400");
    expected.u8(4).i32(300).u8(5).i32(-1);
    expected.u8(1).u8(0).i32(15000).i32(14999).i32(2);
    expected.u8(0).u8(0);                                   // no pictures
    expected.u8(1).str("\x01\x02").qstr("q.mp3");           // bytes first, then name
    expected.u8(1).str("\xff").qstr("a.wav");
    expected.u8(1).str("<map/>").qstr("q.mm");
    expected.u8(1).str("m").qstr("a.mm");
    expected.i32(1);

    ByteVector out;
    card.serialize(out);
    QCOMPARE(toArray(out).toHex(), expected.array().toHex());

    CMXVocable back;
    // Reading a 148 record needs readVersion preset to 148; the read leaves it as it was.
    back.readVersion = 148;
    // deserialize() returns the number of bytes consumed, here the whole record.
    QCOMPARE(back.deserialize(out, 0), unsigned(out.size()));
    QCOMPARE(CardState::of(back).lines(), CardState::of(card).lines());
    QCOMPARE(back.readVersion, 148u);

    ByteVector again;
    back.serialize(again);
    // Writing the card read back must give the same bytes again, so reading loses nothing that
    // writing needs.
    QCOMPARE(toArray(again).toHex(), toArray(out).toHex());
}

void TestVocable::readAtAnInnerOffset()
{
    CMXVocable card;
    card.setQuestion(QStringLiteral("x"));
    card.setAnswerMindMap("abc", 3, QStringLiteral("m"));
    ByteVector record;
    card.serialize(record);

    // Three bytes before the record and one after it check that reading starts at the given offset
    // and stops at the record's end.
    ByteVector larger = {0xde, 0xad, 0xbe};
    larger.insert(larger.end(), record.begin(), record.end());
    larger.push_back(0xef);

    CMXVocable back;
    back.readVersion = 148;
    // The return value is the record's length, not the offset at which reading stopped.
    QCOMPARE(back.deserialize(larger, 3), unsigned(record.size()));
    QCOMPARE(CardState::of(back).lines(), CardState::of(card).lines());
}

void TestVocable::versionBands_data()
{
    // preset is the lesson version put in readVersion, consumed is what deserialize() must return,
    // and expected is the card afterwards.
    QTest::addColumn<uint>("preset");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("consumed");
    QTest::addColumn<CardState>("expected");

    // Appended after most records, so that consumed shows the reader stopping at the record's end
    // and ignoring what follows.
    const QByteArray junk = QByteArray::fromHex("07000000ee");

    // --- no card data before 103 ---
    QTest::newRow("lesson 102 reads nothing")
        << 102u << commonHead().array() << 0 << CardState();
    // Version 0 reads nothing, so an empty vector is not refused.
    QTest::newRow("lesson 0 on an empty vector") << 0u << QByteArray() << 0 << CardState();
    {
        Bytes b;
        b.u32(102).raw(commonHead().array());
        // A 148 lesson reads the card's own version word first; a word of 102 then ends the read
        // after those 4 bytes and leaves the card at its defaults.
        QTest::newRow("version word 102") << 148u << b.array() << 4 << CardState();
    }

    // --- 103 to 126: thresholds ---
    {
        Bytes b = commonHead();
        const int used = b.size();
        b.raw(junk);
        // Versions 103 to 114 read only the 28-byte head.
        QTest::newRow("103 head only") << 103u << b.array() << used << commonHeadState();
        QTest::newRow("114 head only") << 114u << b.array() << used << commonHeadState();
    }
    {
        Bytes b = commonHead();
        b.str("old picture");
        const int used = b.size();
        b.raw(junk);
        // From 115 on, one counted byte string follows the head and is read and dropped: 28 + 4 +
        // 11 = 43 bytes.
        QTest::newRow("115 old picture dropped") << 115u << b.array() << used << commonHeadState();
    }
    {
        Bytes b = commonHead();
        b.str("pic").i32(1).qstr("name");
        const int used = b.size();
        b.raw(junk);
        // 116 adds an int32 and a name after the old picture, all dropped.
        QTest::newRow("116 old fields dropped") << 116u << b.array() << used << commonHeadState();
    }
    // 117 adds a choice word; only a word of exactly 1 sets multipleChoice, so 0 and 2 both leave
    // it off.
    for (const int word : {1, 0, 2}) {
        Bytes b = commonHead();
        b.str("pic").i32(1).qstr("name").i32(word);
        const int used = b.size();
        b.raw(junk);
        CardState s = commonHeadState();
        s.multipleChoice = word == 1;
        QTest::newRow(qPrintable(QStringLiteral("117 choice word %1").arg(word)))
            << 117u << b.array() << used << s;
    }
    {
        Bytes b = commonHead();
        // The fourth int32, 1, is the choice word; the 7 and the name after it are dropped, and
        // 15000 becomes the last learn day.
        b.str("").i32(0).qstr("").i32(1).i32(7).qstr("dropped").i32(15000);
        const int used = b.size();
        b.raw(junk);
        CardState s = commonHeadState();
        s.multipleChoice = true;
        s.lastLearnDay = 15000;
        QTest::newRow("118 last learn day") << 118u << b.array() << used << s;
    }
    {
        // 119 puts its own group before the old picture.
        Bytes b = commonHead();
        // The leading int32 of 1 and its name are read and dropped. The choice word is the first
        // int32 after the name "x", here 0, so multipleChoice stays off.
        b.i32(1).qstr("flag name").str("pic").i32(0).qstr("x").i32(0).i32(0).qstr("y").i32(15001);
        const int used = b.size();
        b.raw(junk);
        CardState s = commonHeadState();
        s.lastLearnDay = 15001;
        QTest::newRow("119 group first") << 119u << b.array() << used << s;
    }
    // Versions 120 to 125 add the wrong day and wrong count after the last learn day; with no
    // active word yet, the card stays active.
    for (const uint v : {120u, 125u}) {
        Bytes b = commonHead();
        // Same order as in 119, with the choice word 1 after the second empty name.
        b.i32(0).qstr("").str("").i32(0).qstr("").i32(1).i32(0).qstr("").i32(15002);
        b.i32(15003).i32(4);
        const int used = b.size();
        b.raw(junk);
        CardState s = commonHeadState();
        s.multipleChoice = true;
        s.lastLearnDay = 15002;
        s.wrongDay = 15003;
        s.wrongCountToday = 4;
        QTest::newRow(qPrintable(QStringLiteral("%1 wrong day, stays active").arg(v)))
            << v << b.array() << used << s;
    }
    // 126 adds an active word after the wrong count, read like the choice word: only 1 means
    // active.
    for (const int word : {1, 0, 2}) {
        Bytes b = commonHead();
        b.i32(0).qstr("").str("").i32(0).qstr("").i32(0).i32(0).qstr("").i32(1);
        b.i32(2).i32(3).i32(word);
        const int used = b.size();
        b.raw(junk);
        CardState s = commonHeadState();
        s.lastLearnDay = 1;
        s.wrongDay = 2;
        s.wrongCountToday = 3;
        s.active = word == 1;
        QTest::newRow(qPrintable(QStringLiteral("126 active word %1").arg(word)))
            << 126u << b.array() << used << s;
    }

    // --- 127 to 147: int32 flags ---
    const QByteArray redPng = pngOf(2, 2, kRed);
    // A 3x1 size, unlike the 2x2 red picture, lets the two sides be told apart by size.
    const QByteArray bluePng = pngOf(3, 1, kBlue);
    // The six blocks with the given flag words; data written where withData
    // says so.
    auto blocks = [&](Bytes &b, const QList<int> &flags, const QList<bool> &withData) {
        // Picture blocks put the name before the bytes; the attachment blocks below put the bytes
        // first.
        b.i32(flags[0]);
        if (withData[0])
            b.qstr("q.png").str(redPng);
        b.i32(flags[1]);
        if (withData[1])
            b.qstr("a.png").str(bluePng);
        b.i32(flags[2]);
        if (withData[2])
            b.str("qa").qstr("q.mp3");
        b.i32(flags[3]);
        // With zero bytes the side ends up with a name but no buffer, as withAllData records.
        if (withData[3])
            b.str("").qstr("a.mp3");
        b.i32(flags[4]);
        if (withData[4])
            b.str("mm").qstr("q.mm");
        b.i32(flags[5]);
        if (withData[5])
            b.str("n").qstr("a.mm");
    };
    // The state that reading all six data blocks gives. The has-members stay as the caller set
    // them, since they follow the flag words and not the data.
    auto withAllData = [](CardState s) {
        s.questionImageName = QStringLiteral("q.png");
        s.questionImage = QStringLiteral("2x2");
        s.answerImageName = QStringLiteral("a.png");
        s.answerImage = QStringLiteral("3x1");
        s.questionAudio = QByteArray("qa").toHex();
        s.questionAudioSize = 2;
        s.questionAudioName = QStringLiteral("q.mp3");
        s.answerAudioName = QStringLiteral("a.mp3"); // empty bytes: no buffer
        s.questionMindMap = QByteArray("mm").toHex();
        s.questionMindMapSize = 2;
        s.questionMindMapName = QStringLiteral("q.mm");
        s.answerMindMap = QByteArray("n").toHex();
        s.answerMindMapSize = 1;
        s.answerMindMapName = QStringLiteral("a.mm");
        return s;
    };
    auto head127 = [](Bytes &b, int choice, int activeWord) {
        // Choice word, active word, last learn day 15010, wrong day 15011 and wrong count 1, all
        // int32 in this band.
        b.i32(choice).i32(activeWord).i32(15010).i32(15011).i32(1);
    };
    auto state127 = [&](int choice, int activeWord) {
        CardState s = commonHeadState();
        s.multipleChoice = choice == 1;
        s.active = activeWord == 1;
        s.lastLearnDay = 15010;
        s.wrongDay = 15011;
        s.wrongCountToday = 1;
        return s;
    };
    const QList<int> noFlags{0, 0, 0, 0, 0, 0};
    const QList<int> allFlags{1, 1, 1, 1, 1, 1};
    const QList<bool> allData{true, true, true, true, true, true};
    const QList<bool> noData{false, false, false, false, false, false};

    // Up to 136 a data block follows each flag word whatever its value, and the flag words alone
    // decide the has-members.
    for (const uint v : {127u, 130u, 136u}) {
        // Older files always hold the data, whatever the flags say.
        Bytes b = commonHead();
        head127(b, 1, 0);
        blocks(b, noFlags, allData);
        const int used = b.size();
        b.raw(junk);
        CardState s = withAllData(state127(1, 0));
        // This band has no reserved word, and reading sets reservedFlag to 1.
        s.reservedFlag = 1;
        QTest::newRow(qPrintable(QStringLiteral("%1 flags 0, data present").arg(v)))
            << v << b.array() << used << s;
    }
    {
        Bytes b = commonHead();
        head127(b, 0, 1);
        blocks(b, allFlags, allData);
        const int used = b.size();
        b.raw(junk);
        CardState s = withAllData(state127(0, 1));
        s.hasQuestionImage = s.hasAnswerImage = s.hasQuestionAudio = s.hasAnswerAudio = true;
        s.hasQuestionMindMap = s.hasAnswerMindMap = true;
        s.reservedFlag = 1;
        QTest::newRow("136 flags 1") << 136u << b.array() << used << s;
    }
    {
        Bytes b = commonHead();
        head127(b, 2, 2);
        // From 137 on, data follows only a flag of 1, so flags of 0 carry none; choice and active
        // words of 2 both count as off.
        blocks(b, noFlags, noData);
        const int used = b.size();
        b.raw(junk);
        CardState s = state127(2, 2);
        s.reservedFlag = 1;
        QTest::newRow("137 flags 0, no data") << 137u << b.array() << used << s;
    }
    {
        // A flag other than 1 means neither the side nor its data.
        Bytes b = commonHead();
        head127(b, 1, 1);
        // Flags of 2, -1 and 0 count as off and carry no data, which leaves only the answer
        // picture and both mind maps.
        blocks(b, {2, 1, -1, 0, 1, 1}, {false, true, false, false, true, true});
        const int used = b.size();
        b.raw(junk);
        CardState s = state127(1, 1);
        s.hasAnswerImage = true;
        s.answerImageName = QStringLiteral("a.png");
        s.answerImage = QStringLiteral("3x1");
        s.hasQuestionMindMap = s.hasAnswerMindMap = true;
        s.questionMindMap = QByteArray("mm").toHex();
        s.questionMindMapSize = 2;
        s.questionMindMapName = QStringLiteral("q.mm");
        s.answerMindMap = QByteArray("n").toHex();
        s.answerMindMapSize = 1;
        s.answerMindMapName = QStringLiteral("a.mm");
        s.reservedFlag = 1;
        QTest::newRow("140 only flag 1 carries data") << 140u << b.array() << used << s;
    }
    // Versions 141 to 146 read an int32 reserved flag after the six blocks, here 7.
    for (const uint v : {141u, 143u, 146u}) {
        Bytes b = commonHead();
        head127(b, 0, 1);
        blocks(b, allFlags, allData);
        b.i32(7);
        const int used = b.size();
        b.raw(junk);
        CardState s = withAllData(state127(0, 1));
        s.hasQuestionImage = s.hasAnswerImage = s.hasQuestionAudio = s.hasAnswerAudio = true;
        s.hasQuestionMindMap = s.hasAnswerMindMap = true;
        s.reservedFlag = 7;
        QTest::newRow(qPrintable(QStringLiteral("%1 reads the reserved flag").arg(v)))
            << v << b.array() << used << s;
    }
    // In 140 and 147 the reserved word is not read: consumed stops before the trailing 7, and
    // reservedFlag is set to 1.
    for (const uint v : {140u, 147u}) {
        Bytes b = commonHead();
        head127(b, 0, 1);
        blocks(b, noFlags, noData);
        const int used = b.size();
        b.i32(7);
        CardState s = state127(0, 1);
        s.reservedFlag = 1;
        QTest::newRow(qPrintable(QStringLiteral("%1 sets the reserved flag").arg(v)))
            << v << b.array() << used << s;
    }

    // --- 148 and later: bool flags, version word of its own ---
    for (const uint word : {148u, 149u}) {
        // With a 148 lesson, the card's own version word is read first, and a word of 149 is read
        // with the same layout as 148.
        Bytes b;
        b.u32(word).raw(commonHead().array());
        // From 148 on, the choice and active flags are single bytes, followed by the three int32
        // days.
        b.u8(1).u8(0).i32(15020).i32(15021).i32(5);
        // The six flags are single bytes too, and each data block follows only a flag of 1.
        b.u8(0).u8(1).qstr("a.png").str(bluePng);
        b.u8(1).str("qa").qstr("q.mp3");
        b.u8(1).str("").qstr("a.mp3");
        b.u8(0).u8(1).str("n").qstr("a.mm");
        // The reserved flag is read as a signed int32, so -3 survives.
        b.i32(-3);
        const int used = b.size();
        b.raw(junk);
        CardState s = commonHeadState();
        s.multipleChoice = true;
        s.active = false;
        s.lastLearnDay = 15020;
        s.wrongDay = 15021;
        s.wrongCountToday = 5;
        s.hasAnswerImage = true;
        s.answerImageName = QStringLiteral("a.png");
        s.answerImage = QStringLiteral("3x1");
        s.hasQuestionAudio = s.hasAnswerAudio = true;
        s.questionAudio = QByteArray("qa").toHex();
        s.questionAudioSize = 2;
        s.questionAudioName = QStringLiteral("q.mp3");
        s.answerAudioName = QStringLiteral("a.mp3");
        s.hasAnswerMindMap = true;
        s.answerMindMap = QByteArray("n").toHex();
        s.answerMindMapSize = 1;
        s.answerMindMapName = QStringLiteral("a.mm");
        s.reservedFlag = -3;
        QTest::newRow(qPrintable(QStringLiteral("148 lesson, word %1").arg(word)))
            << 148u << b.array() << used << s;
    }
    {
        // A lesson newer than 148 still gives its cards a version word.
        Bytes b;
        // A 150 lesson reads a card whose own word is 148 in the same way.
        b.u32(148).raw(commonHead().array());
        // Every flag is 0 and the reserved flag 0, so the card matches the head state.
        b.u8(0).u8(1).i32(0).i32(0).i32(0).hex("000000000000").i32(0);
        const int used = b.size();
        b.raw(junk);
        QTest::newRow("150 lesson, word 148") << 150u << b.array() << used << commonHeadState();
    }
}

void TestVocable::versionBands()
{
    QFETCH(uint, preset);
    QFETCH(QByteArray, data);
    QFETCH(int, consumed);
    QFETCH(CardState, expected);

    CMXVocable card;
    // readVersion is the only input that chooses the layout; the checks below show that it is left
    // unchanged and that version stays 148.
    card.readVersion = preset;
    unsigned used = 0;
    // thrownBy turns an unexpected throw into its message, so a failing row shows the reason
    // instead of aborting the test.
    QCOMPARE(thrownBy([&] { used = card.deserialize(toVector(data), 0); }),
             QStringLiteral("<nothing thrown>"));
    QCOMPARE(used, unsigned(consumed));
    QCOMPARE(CardState::of(card).lines(), expected.lines());
    QCOMPARE(card.readVersion, preset);
    QCOMPARE(card.version, 148u);
}

void TestVocable::newPictureIsWrittenAsJpeg()
{
    CMXVocable card;
    // A picture set from an image has no bytes yet; serialize() encodes it.
    card.setQuestionImage(filled(8, 8, kRed), QStringLiteral("r.png"));
    QVERIFY(card.hasQuestionImage);
    QCOMPARE(card.questionImageName(), QStringLiteral("r.png"));

    ByteVector out;
    card.serialize(out);
    // Default card head (40 bytes), the flag, the name "r.png", then the bytes.
    const QByteArray all = toArray(out);
    // Offset 40 holds the flag byte 01, then the name "r.png" as a count of 10 and its UTF-16
    // bytes, ending at 54.
    QCOMPARE(all.mid(40, 15).toHex(), QByteArray("01" "0a000000" "72002e0070006e006700"));
    // Bytes 55 to 58 hold the picture's byte count, low byte first.
    const uint32_t count = uchar(all[55]) | uchar(all[56]) << 8 | uchar(all[57]) << 16
                           | uchar(all[58]) << 24;
    // The picture bytes start at 59; a short record would make mid() return fewer than count.
    const QByteArray picture = all.mid(59, count);
    QCOMPARE(picture.size(), qsizetype(count));
    // Whatever the name says, a freshly set picture is encoded as JPEG.
    QCOMPARE(formatOf(picture), QByteArray("jpeg"));
    QVERIFY(uniformlyCloseTo(QImage::fromData(picture), kRed));
    // Then the remaining five flags and the reserved flag close the record.
    QCOMPARE(all.mid(59 + count).toHex(), QByteArray("0000000000" "00000000"));

    CMXVocable back;
    back.readVersion = 148;
    QCOMPARE(back.deserialize(out, 0), unsigned(out.size()));
    QVERIFY(back.hasQuestionImage);
    // Decoding restores the 8x8 size and, within closeTo()'s tolerance, the color.
    QCOMPARE(back.questionImage().size(), QSize(8, 8));
    QVERIFY(uniformlyCloseTo(back.questionImage(), kRed));
    QVERIFY(back.answerImage().isNull());
}

void TestVocable::pictureFormats_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<uint>("version");
    // Each format is read in both the int32-flag band (130) and the byte-flag band (148), eight
    // rows in all.
    for (const char *format : {"PNG", "BMP", "JPG", "PPM"}) {
        for (const uint v : {130u, 148u})
            QTest::newRow(qPrintable(QStringLiteral("%1 in %2").arg(QLatin1String(format)).arg(v)))
                << QByteArray(format) << v;
    }
}

void TestVocable::pictureFormats()
{
    QFETCH(QByteArray, format);
    QFETCH(uint, version);

    // A format Qt cannot write gives an empty array and fails here rather than later.
    const QByteArray picture = encoded(filled(5, 4, kGreen), format.constData());
    QVERIFY(!picture.isEmpty());

    Bytes b;
    if (version >= 148) {
        // Question picture flag 0 with no data, then answer picture flag 1 named "p", then four
        // attachment flags of 0 and a reserved flag of 0.
        b.u32(148).raw(commonHead().array()).u8(0).u8(1).i32(0).i32(0).i32(0);
        b.u8(0).u8(1).qstr("p").str(picture).hex("00000000").i32(0);
    } else {
        // Choice 0, active 1 and three days of 0. In 130 a data block follows every flag, so the
        // question picture's empty name and bytes are present despite its flag of 0.
        b.raw(commonHead().array()).i32(0).i32(1).i32(0).i32(0).i32(0);
        b.i32(0).qstr("").str("");
        b.i32(1).qstr("p").str(picture);
        // The four attachment blocks, each with flag 0, empty bytes and an empty name; 130 has no
        // reserved word.
        b.i32(0).str("").qstr("").i32(0).str("").qstr("");
        b.i32(0).str("").qstr("").i32(0).str("").qstr("");
    }
    CMXVocable card;
    card.readVersion = version;
    QCOMPARE(card.deserialize(b.bytes, 0), unsigned(b.size()));
    QVERIFY(card.hasAnswerImage);
    QCOMPARE(card.answerImage().size(), QSize(5, 4));
    QVERIFY(uniformlyCloseTo(card.answerImage(), kGreen));
    // The empty question picture leaves the side null.
    QVERIFY(card.questionImage().isNull());
}

void TestVocable::pictureBytesKeptAcrossReadAndWrite()
{
    // A PNG and a JPEG of a quality the writer would not choose: both must come
    // back byte for byte, save after save.
    const QByteArray png = pngOf(6, 6, kBlue);
    // Quality 100 gives bytes the card's own encoder would not produce, so equal output proves
    // that the read bytes were kept.
    const QByteArray jpeg = encoded(filled(6, 6, kRed), "JPG", 100);
    QVERIFY(!png.isEmpty() && !jpeg.isEmpty());
    // The question side gets the PNG and the answer side the JPEG.
    const Bytes record = card148WithPictures(png, jpeg);

    CMXVocable card;
    card.readVersion = 148;
    QCOMPARE(card.deserialize(record.bytes, 0), unsigned(record.size()));
    QVERIFY(uniformlyCloseTo(card.questionImage(), kBlue));
    QVERIFY(uniformlyCloseTo(card.answerImage(), kRed));

    ByteVector first;
    card.serialize(first);
    QCOMPARE(toArray(first).toHex(), record.array().toHex());

    CMXVocable again;
    again.readVersion = 148;
    // A second read and write from the first output must give the same bytes, so keeping them does
    // not depend on the first reading.
    again.deserialize(first, 0);
    ByteVector second;
    again.serialize(second);
    QCOMPARE(toArray(second).toHex(), record.array().toHex());

    // A copy, and a card the copy was assigned to, keep them as well.
    CMXVocable copy(card);
    ByteVector fromCopy;
    copy.serialize(fromCopy);
    QCOMPARE(toArray(fromCopy).toHex(), record.array().toHex());
    CMXVocable assigned;
    assigned = card;
    ByteVector fromAssigned;
    assigned.serialize(fromAssigned);
    QCOMPARE(toArray(fromAssigned).toHex(), record.array().toHex());

    // Pictures from an older band are kept too.
    Bytes old = commonHead();
    // Band 140: choice 0, active 1 and three days of 0.
    old.i32(0).i32(1).i32(0).i32(0).i32(0);
    old.i32(1).qstr("q.png").str(png);
    // Answer picture flag 0 with no data, since 140 is past 137, then four attachment flags of 0
    // and no reserved word.
    old.i32(0);
    for (int k = 0; k < 4; ++k)
        old.i32(0);
    CMXVocable older;
    older.readVersion = 140;
    QCOMPARE(older.deserialize(old.bytes, 0), unsigned(old.size()));
    ByteVector upgraded;
    older.serialize(upgraded);
    const QByteArray upgradedArray = toArray(upgraded);
    // The upgraded 148 record must still carry the PNG's exact bytes.
    QVERIFY(upgradedArray.contains(png));
}

void TestVocable::replacedPictureIsEncodedAnew()
{
    const QByteArray png = pngOf(6, 6, kBlue);
    // The same PNG on both sides lets each block check that only the changed side is re-encoded.
    const Bytes record = card148WithPictures(png, png);

    // Replaced through the setter.
    {
        CMXVocable card;
        card.readVersion = 148;
        card.deserialize(record.bytes, 0);
        // The setter drops the kept bytes for that side, so the new picture is encoded as JPEG on
        // writing.
        card.setQuestionImage(filled(4, 4, kGreen), QStringLiteral("g.jpg"));
        ByteVector out;
        card.serialize(out);

        CMXVocable back;
        back.readVersion = 148;
        QCOMPARE(back.deserialize(out, 0), unsigned(out.size()));
        QCOMPARE(back.questionImageName(), QStringLiteral("g.jpg"));
        QVERIFY(uniformlyCloseTo(back.questionImage(), kGreen));
        QCOMPARE(formatOf(back.questionImageEncoded), QByteArray("jpeg"));
        // The other side was not touched: still the PNG as read.
        QCOMPARE(back.answerImageEncoded.toHex(), png.toHex());
        // The untouched answer side still writes the original PNG bytes.
        QVERIFY(toArray(out).contains(png));
    }
    // Changed in place through the public member.
    {
        CMXVocable card;
        card.readVersion = 148;
        card.deserialize(record.bytes, 0);
        // answerImageData is changed without a setter; writing notices the change and encodes the
        // picture anew.
        card.answerImageData.fill(kRed);
        ByteVector out;
        card.serialize(out);

        CMXVocable back;
        back.readVersion = 148;
        back.deserialize(out, 0);
        QVERIFY(uniformlyCloseTo(back.answerImage(), kRed));
        QCOMPARE(formatOf(back.answerImageEncoded), QByteArray("jpeg"));
        QVERIFY(uniformlyCloseTo(back.questionImage(), kBlue));
        QCOMPARE(back.questionImageEncoded.toHex(), png.toHex());
    }
    // A change to a copy leaves the original's bytes alone.
    {
        CMXVocable card;
        card.readVersion = 148;
        card.deserialize(record.bytes, 0);
        CMXVocable copy(card);
        // Filling the copy's picture leaves the original writing its record exactly as read.
        copy.questionImageData.fill(kRed);
        ByteVector out;
        card.serialize(out);
        QCOMPARE(toArray(out).toHex(), record.array().toHex());
    }
}

void TestVocable::undecodablePicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The rows cover bytes that are no picture, zero bytes, and a PNG cut to 20 bytes.
    QTest::newRow("garbage") << QByteArray("not a picture at all");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut-off png") << pngOf(4, 4, kRed).left(20);
}

void TestVocable::undecodablePicture()
{
    QFETCH(QByteArray, bytes);
    // Only the question side is undecodable; the answer side holds a valid 2x2 red PNG.
    const Bytes record = card148WithPictures(bytes, pngOf(2, 2, kRed));

    CMXVocable card;
    card.readVersion = 148;
    QCOMPARE(card.deserialize(record.bytes, 0), unsigned(record.size()));
    QVERIFY(card.hasQuestionImage);
    QCOMPARE(card.questionImageName(), QStringLiteral("q.png"));
    // The flag and the name survive, but the picture is null.
    QVERIFY(card.questionImage().isNull());
    QVERIFY(uniformlyCloseTo(card.answerImage(), kRed));

    // Nothing is lost by writing the card again.
    ByteVector out;
    card.serialize(out);
    // The undecodable bytes are written back unchanged rather than dropped.
    QCOMPARE(toArray(out).toHex(), record.array().toHex());
}

void TestVocable::pictureWithoutFlagIsNotWritten()
{
    // Version 130: question picture flag 0 with its data; the picture is read
    // but, its flag being false, not written again.
    Bytes b = commonHead();
    // Choice 0, active 1 and three days of 0, as int32 in band 130.
    b.i32(0).i32(1).i32(0).i32(0).i32(0);
    b.i32(0).qstr("q.png").str(pngOf(2, 2, kRed));
    // Answer picture flag 0 with its empty name and bytes, since 130 carries data after every
    // flag.
    b.i32(0).qstr("").str("");
    for (int k = 0; k < 4; ++k)
        b.i32(0).str("").qstr("");
    CMXVocable card;
    card.readVersion = 130;
    QCOMPARE(card.deserialize(b.bytes, 0), unsigned(b.size()));
    QVERIFY(!card.hasQuestionImage);
    // The name and the picture are read although the flag is 0.
    QCOMPARE(card.questionImageName(), QStringLiteral("q.png"));
    QVERIFY(!card.questionImage().isNull());

    ByteVector out;
    card.serialize(out);
    Bytes expected;
    expected.u32(148).raw(commonHead().array());
    // The written record has all six flags at 0 and no picture data, and the reservedFlag of 1 set
    // by the read is written.
    expected.u8(0).u8(1).i32(0).i32(0).i32(0).hex("000000000000").i32(1);
    QCOMPARE(toArray(out).toHex(), expected.array().toHex());

    // Removing a picture goes by the flag alone.
    CMXVocable shown;
    shown.setAnswerImage(filled(2, 2, kRed), QStringLiteral("x"));
    // Clearing only the flag is enough: the picture and its name stay in the card but are not
    // written.
    shown.hasAnswerImage = false;
    ByteVector none;
    shown.serialize(none);
    CMXVocable plain;
    ByteVector plainBytes;
    plain.serialize(plainBytes);
    QCOMPARE(toArray(none).toHex(), toArray(plainBytes).toHex());
}

void TestVocable::truncatedRecord_data()
{
    // 148 record: word(0) question(4) answer(12) mnemonic(16) rbox(20)
    // rcount(21) box(25) count(26) mc(30) active(31) days(32..43)
    // qimage flag(44) aimage flag(45) qaudio flag(46) qaudio bytes(47..52)
    // qaudio name(53..66) then three flags(67..69) reserved(70..73).
    QTest::addColumn<int>("cutAt");
    // thrown is the exact text thrownBy must return, and the last two columns give the members
    // expected to have been read before the throw.
    QTest::addColumn<QString>("thrown");
    QTest::addColumn<int>("timesAnsweredAfter");
    QTest::addColumn<QString>("audioNameAfter");

    const int full = 74;
    // Builds the deSerializeUInt refusal for a read that starts at the given offset in a vector of
    // the given size.
    auto uintAt = [](int at, int size) { return refusalText("deSerializeUInt", at, size); };
    // An empty vector fails on the version word at offset 0.
    QTest::newRow("empty") << 0 << uintAt(0, 0) << 0 << QString();
    QTest::newRow("inside the version word") << 3 << uintAt(0, 3) << 0 << QString();
    // A cut at 6 falls inside the question's count, which starts at 4.
    QTest::newRow("inside the question count") << 6 << uintAt(4, 6) << 0 << QString();
    // The count of 4 is read, but only 2 of its 4 text bytes remain, and a QString failure gives
    // the plain refusal text.
    QTest::newRow("inside the question text") << 10 << kQStringRefusal << 0 << QString();
    // The reverse box at 20 is read by deSerializeChar and fails on a vector of exactly 20 bytes.
    QTest::newRow("before the reverse box") << 20 << refusalText("deSerializeChar", 20, 20) << 0 << QString();
    // The answer count starts at 26; with a cut at 30 or beyond, its 9 is in the card.
    QTest::newRow("inside the answer count") << 28 << refusalText("deSerializeInt", 26, 28) << 0 << QString();
    // The active flag at 31 is read by deSerializeBool, and timesAnswered of 9 is already set.
    QTest::newRow("before the active flag") << 31 << refusalText("deSerializeBool", 31, 31) << 9 << QString();
    QTest::newRow("inside the audio count") << 50 << uintAt(47, 50) << 9 << QString();
    // Byte 51 holds the 'a', so the read of byte 52 fails.
    QTest::newRow("inside the audio bytes") << 52 << refusalText("deSerializeChar", 52, 52) << 9 << QString();
    QTest::newRow("inside the audio name") << 60 << kQStringRefusal << 9 << QString();
    // The name was read from 53 to 66, so x.mp3 stays in the card when the flag at 69 is missing.
    QTest::newRow("before the last flag") << 69 << refusalText("deSerializeBool", 69, 69) << 9 << QStringLiteral("x.mp3");
    // No cut reaches the reserved flag, so it stays 0 in every row.
    QTest::newRow("inside the reserved flag") << full - 1 << refusalText("deSerializeInt", 70, 73) << 9 << QStringLiteral("x.mp3");
}

void TestVocable::truncatedRecord()
{
    QFETCH(int, cutAt);
    QFETCH(QString, thrown);
    QFETCH(int, timesAnsweredAfter);
    QFETCH(QString, audioNameAfter);

    Bytes b;
    // "QQ" makes the question 8 bytes, which puts the reverse box at 20, as the offset table above
    // says.
    b.u32(148).qstr("QQ").qstr("").qstr("").u8(1).i32(2).u8(3).i32(9);
    b.u8(1).u8(0).i32(1).i32(2).i32(3);
    // Only the question audio flag is 1, with 2 bytes and the name x.mp3; the reserved flag is 5.
    b.u8(0).u8(0).u8(1).str("ab").qstr("x.mp3").u8(0).u8(0).u8(0).i32(5);
    // 74 is the length the offset table assumes.
    QCOMPARE(b.size(), 74);
    const ByteVector cut(b.bytes.begin(), b.bytes.begin() + cutAt);

    CMXVocable card;
    card.readVersion = 148;
    // Partial reads are not rolled back, so members read before the cut keep their values.
    QCOMPARE(thrownBy([&] { card.deserialize(cut, 0); }), thrown);
    // What was read before the end stays in the card.
    QCOMPARE(card.timesAnswered, timesAnsweredAfter);
    QCOMPARE(card.questionAudioName(), audioNameAfter);
    QCOMPARE(card.reservedFlag, 0);
}

void TestVocable::everyTruncationIsRefused()
{
    CMXVocable card;
    card.setQuestion(QStringLiteral("q"));
    card.setAnswerImage(filled(3, 3, kRed), QStringLiteral("a"));
    card.setQuestionAudio("abc", 3, QStringLiteral("q.mp3"));
    card.setAnswerMindMap("m", 1, QStringLiteral("a.mm"));
    ByteVector full;
    card.serialize(full);

    // Covers every prefix from 0 up to one byte short of the full record, including cuts inside
    // the picture bytes.
    for (std::size_t length = 0; length < full.size(); ++length) {
        const ByteVector cut(full.begin(), full.begin() + length);
        CMXVocable back;
        back.readVersion = 148;
        const QString result = thrownBy([&] { back.deserialize(cut, 0); });
        // The message names the length that was read without a throw.
        QVERIFY2(result != QLatin1String("<nothing thrown>"), qPrintable(QString::number(length)));
    }
}

void TestVocable::oversizedCounts()
{
    // An audio array that announces four billion bytes: refused at the end
    // of the data, without reserving memory for the count.
    Bytes audio;
    audio.u32(148).qstr("").qstr("").qstr("").u8(0).i32(0).u8(0).i32(0);
    // Question audio flag 1, with a count of 0xFFFFFFFF and 2 bytes behind it.
    audio.u8(0).u8(1).i32(0).i32(0).i32(0).u8(0).u8(0).u8(1).u32(0xffffffffu).raw("ab");
    CMXVocable card;
    card.readVersion = 148;
    // The refusal comes at an offset equal to the data size, that is at the end, and the buffer
    // stays null.
    QCOMPARE(thrownBy([&] { card.deserialize(audio.bytes, 0); }),
             refusalText("deSerializeChar", unsigned(audio.size()), audio.size()));
    QVERIFY(card.questionAudio.isNull());

    // A question text that announces more than the data holds.
    Bytes text;
    // A question count of 0xFFFFFFFE against 4 remaining bytes.
    text.u32(148).u32(0xfffffffeu).raw("abcd");
    CMXVocable other;
    other.readVersion = 148;
    QCOMPARE(thrownBy([&] { other.deserialize(text.bytes, 0); }), kQStringRefusal);
    // The question stays empty after the refused read.
    QVERIFY(other.question().isEmpty());

    // An old-band picture with a count that wraps a 32-bit sum.
    Bytes old = commonHead();
    // Band 117 reads an empty old picture and an int32, then the name's count at 36; its text
    // would start at 40, and 40 + 0xFFFFFFF0 wraps to 24 in 32 bits.
    old.str("").i32(0).u32(0xfffffff0u).raw("ab");
    CMXVocable band;
    band.readVersion = 117;
    QCOMPARE(thrownBy([&] { band.deserialize(old.bytes, 0); }), kQStringRefusal);
}

void TestVocable::attachmentRules_data()
{
    // kind is an index into kAttachments.
    QTest::addColumn<int>("kind");
    QTest::newRow("question audio") << 0;
    QTest::newRow("answer audio") << 1;
    QTest::newRow("question mind map") << 2;
    QTest::newRow("answer mind map") << 3;
}

void TestVocable::attachmentRules()
{
    QFETCH(int, kind);
    const AttachmentKind &k = kAttachments[kind];
    CMXVocable card;

    // Set: the bytes are copied, not referenced.
    char source[] = "abc";
    (card.*k.set)(source, 3, QStringLiteral("one"));
    // Changing the source after the call leaves the card's copy alone.
    source[0] = 'z';
    QVERIFY(card.*k.has);
    QCOMPARE(card.*k.size, 3);
    QCOMPARE(card.*k.buffer, QByteArray("abc"));
    QCOMPARE(card.*k.name, QStringLiteral("one"));

    // Set again: the old attachment is replaced whole.
    (card.*k.set)("de", 2, QStringLiteral("two"));
    QCOMPARE(card.*k.size, 2);
    QCOMPARE(card.*k.buffer, QByteArray("de"));
    QCOMPARE(card.*k.name, QStringLiteral("two"));

    // Written bytes first, then the name, behind the side's flag.
    {
        ByteVector out;
        card.serialize(out);
        // Flag 1, then the counted bytes, then the name.
        const QByteArray block = Bytes().u8(1).str("de").qstr("two").array();
        QVERIFY(toArray(out).contains(block));
        CMXVocable back;
        back.readVersion = 148;
        QCOMPARE(back.deserialize(out, 0), unsigned(out.size()));
        // Reading the written record gives back the same attachment.
        QCOMPARE(CardState::of(back).lines(), CardState::of(card).lines());
    }

    // Clear: flag, buffer, size and name go.
    (card.*k.clear)();
    QVERIFY(!(card.*k.has));
    QVERIFY((card.*k.buffer).isNull());
    QCOMPARE(card.*k.size, 0);
    QVERIFY((card.*k.name).isEmpty());

    // Clear on a side without an attachment changes nothing.
    card.*k.name = QStringLiteral("keep");
    (card.*k.clear)();
    // Clear on a side whose flag is off does nothing, not even to the name.
    QCOMPARE(card.*k.name, QStringLiteral("keep"));
    QVERIFY(!(card.*k.has));

    // An empty attachment: flag set, no buffer, written as a count of 0.
    (card.*k.set)("ignored", 0, QStringLiteral("empty"));
    QVERIFY(card.*k.has);
    // With a size of 0 the flag is set but no buffer is made, and the bytes passed are ignored.
    QVERIFY((card.*k.buffer).isNull());
    QCOMPARE(card.*k.size, 0);
    ByteVector out;
    card.serialize(out);
    // The attachment is written as a 4-byte count of 0 with no bytes before the name.
    QVERIFY(toArray(out).contains(Bytes().u8(1).u32(0).qstr("empty").array()));

    // A negative size counts as no bytes.
    (card.*k.set)("abc", -5, QStringLiteral("neg"));
    // -5 is treated like the size of 0 above.
    QCOMPARE(card.*k.size, 0);
    QVERIFY((card.*k.buffer).isNull());
}

void TestVocable::attachmentBytesKeptWithoutACopy_data()
{
    // Uses the same four rows, one per attachment kind.
    attachmentRules_data();
}

// Bytes read from a file are held once: the card keeps the very buffer it
// is given, replacing what the side held, and writes it as the copying
// setter's bytes are written.
void TestVocable::attachmentBytesKeptWithoutACopy()
{
    QFETCH(int, kind);
    const AttachmentKind &k = kAttachments[kind];
    CMXVocable card;
    (card.*k.set)("old", 3, QStringLiteral("old"));

    const QByteArray bytes("RIFF-bytes");
    (card.*k.keep)(bytes, QStringLiteral("new"));
    QVERIFY(card.*k.has);
    // Equal data pointers show that the card holds the very QByteArray given, sharing its storage.
    QCOMPARE((card.*k.buffer).constData(), bytes.constData());
    QCOMPARE(card.*k.size, int32_t(bytes.size()));
    QCOMPARE(card.*k.name, QStringLiteral("new"));
    CMXVocable copied;
    (copied.*k.set)(bytes.constData(), int32_t(bytes.size()), QStringLiteral("new"));
    ByteVector kept;
    card.serialize(kept);
    ByteVector written;
    copied.serialize(written);
    // Keeping and copying must lead to identical records.
    QCOMPARE(kept, written);

    // No bytes: the flag without a buffer, as the copying setter leaves it.
    (card.*k.keep)(QByteArray(""), QStringLiteral("empty"));
    QVERIFY(card.*k.has);
    QVERIFY((card.*k.buffer).isNull());
    QCOMPARE(card.*k.size, 0);
}

// Bytes encoded from the very picture are written as they are; the picture
// changed afterwards is encoded anew.
void TestVocable::encodedPictureIsWrittenAsGiven()
{
    const QImage image = filled(4, 4, kGreen);
    // encodePicture() gives the JPEG bytes the card writes for an image set without bytes.
    const QByteArray encoded = encodePicture(image);
    QCOMPARE(formatOf(encoded), QByteArray("jpeg"));
    // The suffix makes bytes no encoder would produce, so finding them in the output proves they
    // were written unchanged.
    const QByteArray given = encoded + QByteArray("-as-given");
    CMXVocable card;
    card.setQuestionImage(image, QStringLiteral("q.jpg"), given);
    card.setAnswerImage(image, QStringLiteral("a.jpg"));
    ByteVector out;
    card.serialize(out);
    // recordSize() counts the given bytes too.
    QCOMPARE(qint64(out.size()), card.recordSize());
    QVERIFY(toArray(out).contains(Bytes().qstr("q.jpg").str(given).array()));
    // The answer side, set without bytes, is written with exactly what encodePicture() gives for
    // the same image.
    QVERIFY(toArray(out).contains(Bytes().qstr("a.jpg").str(encoded).array()));

    card.questionImageData.fill(kRed);
    out.clear();
    card.serialize(out);
    // Once the picture has changed, the given bytes are no longer written.
    QVERIFY(!toArray(out).contains(given));
}

// The one formula of a record's size against what serialize() writes.
void TestVocable::recordSizeIsWhatSerializeWrites_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("attachment"); // index into kAttachments, -1 none
    // bufferShortBy bytes are chopped from the buffer after setting, which leaves the stored size
    // larger than the buffer.
    QTest::addColumn<int>("bufferShortBy");
    QTest::addColumn<bool>("pictures");
    QTest::newRow("new card") << QString() << -1 << 0 << false;
    // Non-ASCII letters and the euro sign check the size formula against text beyond ASCII.
    QTest::newRow("texts") << QStringLiteral("<p>Mühle \u20ac</p>") << -1 << 0 << false;
    for (int kind = 0; kind < 4; ++kind)
        QTest::addRow("attachment %d", kind) << QString() << kind << 0 << false;
    // The answer audio reports 6 bytes but holds 4, and recordSize() must still match what is
    // written.
    QTest::newRow("size beyond the buffer") << QString() << 1 << 2 << false;
    QTest::newRow("pictures") << QStringLiteral("Bild") << -1 << 0 << true;
}

void TestVocable::recordSizeIsWhatSerializeWrites()
{
    QFETCH(QString, question);
    QFETCH(int, attachment);
    QFETCH(int, bufferShortBy);
    QFETCH(bool, pictures);
    CMXVocable card;
    card.setQuestion(question);
    card.setAnswer(QStringLiteral("Antwort"));
    card.setMnemonic(QStringLiteral("Eselsbrücke"));
    if (attachment >= 0) {
        const AttachmentKind &k = kAttachments[attachment];
        (card.*k.set)("abcdef", 6, QStringLiteral("datei.bin"));
        (card.*k.buffer).chop(bufferShortBy);
    }
    if (pictures) {
        card.setQuestionImage(filled(3, 2, kRed), QStringLiteral("q.png"));
        card.setAnswerImage(filled(2, 3, kGreen), QStringLiteral("a.png"));
    }
    ByteVector out;
    card.serialize(out);
    // recordSize() must equal the serialized length in every row.
    QCOMPARE(card.recordSize(), qint64(out.size()));
    // plainRecordSize(), taking the sizes of the three text members, is checked only on cards
    // without attachments or pictures.
    if (attachment < 0 && !pictures)
        QCOMPARE(CMXVocable::plainRecordSize(card.questionText.size(), card.answerText.size(),
                                             card.mnemonicText.size()),
                 qint64(out.size()));
}

void TestVocable::attachmentReadWithoutBytesCanBeRemoved_data()
{
    attachmentRules_data();
}

void TestVocable::attachmentReadWithoutBytesCanBeRemoved()
{
    QFETCH(int, kind);
    const AttachmentKind &k = kAttachments[kind];
    // A record whose chosen attachment is flagged, with a count of 0.
    const Bytes record = card148WithAttachment(k.flagIndex, QByteArray(), "empty.bin");

    CMXVocable card;
    card.readVersion = 148;
    QCOMPARE(card.deserialize(record.bytes, 0), unsigned(record.size()));
    // Read with a zero count, the side is flagged but has no buffer.
    QVERIFY(card.*k.has);
    QVERIFY((card.*k.buffer).isNull());
    QCOMPARE(card.*k.name, QStringLiteral("empty.bin"));

    (card.*k.clear)();
    // Clear works on a flagged side that has no buffer, and it removes the name too.
    QVERIFY(!(card.*k.has));
    QVERIFY((card.*k.name).isEmpty());

    ByteVector out;
    card.serialize(out);
    CMXVocable plain;
    ByteVector plainBytes;
    plain.serialize(plainBytes);
    // With the side cleared, the record equals that of a new card.
    QCOMPARE(toArray(out).toHex(), toArray(plainBytes).toHex());
}

void TestVocable::copiesOwnTheirBuffers()
{
    CMXVocable card;
    card.setQuestion(QStringLiteral("q"));
    card.setAnswer(QStringLiteral("a"));
    card.setMnemonic(QStringLiteral("m"));
    card.box = 2;
    card.reverseBox = 1;
    card.timesAnswered = 3;
    card.reverseTimesAnswered = 4;
    card.lastLearnDay = 5;
    card.wrongDay = 6;
    card.wrongCountToday = 7;
    card.active = false;
    card.multipleChoice = true;
    card.reservedFlag = 1;
    card.setQuestionImage(filled(2, 2, kRed), QStringLiteral("qi"));
    card.setAnswerImage(filled(3, 3, kBlue), QStringLiteral("ai"));
    card.setQuestionAudio("qa", 2, QStringLiteral("qa.mp3"));
    card.setAnswerAudio("aa", 2, QStringLiteral("aa.mp3"));
    card.setQuestionMindMap("qm", 2, QStringLiteral("qm.mm"));
    card.setAnswerMindMap("am", 2, QStringLiteral("am.mm"));

    CMXVocable constructed(card);
    CMXVocable assigned;
    // The target holds an attachment of its own beforehand, so assignment must replace it.
    assigned.setQuestionAudio("old", 3, QStringLiteral("old"));
    assigned = card;

    for (CMXVocable *copy : {&constructed, &assigned}) {
        QCOMPARE(CardState::of(*copy).lines(), CardState::of(card).lines());
        QCOMPARE(copy->version, 148u);
        // Different data pointers show that copies hold their own attachment buffers instead of
        // sharing the original's.
        QVERIFY(copy->questionAudio.constData() != card.questionAudio.constData());
        QVERIFY(copy->answerAudio.constData() != card.answerAudio.constData());
        QVERIFY(copy->questionMindMap.constData() != card.questionMindMap.constData());
        QVERIFY(copy->answerMindMap.constData() != card.answerMindMap.constData());
    }

    // Releasing the copy's attachments leaves the original's.
    constructed.clearQuestionAudio();
    assigned.clearAnswerMindMap();
    // The original's buffers and flags survive the clearing done on the copies.
    QCOMPARE(card.questionAudio, QByteArray("qa"));
    QCOMPARE(card.answerMindMap, QByteArray("am"));
    QVERIFY(card.hasQuestionAudio);

    // Self-assignment keeps everything.
    const QStringList before = CardState::of(card).lines();
    CMXVocable &self = card;
    // Going through a reference makes this an assignment of the card to itself.
    card = self;
    QCOMPARE(CardState::of(card).lines(), before);
}

void TestVocable::choiceMarkers_data()
{
    QTest::addColumn<QString>("text");
    // Each pair gives the position of the opening marker and of the closing one, and 0 and 0 mean
    // none was found.
    QTest::addColumn<int>("rightStart");
    QTest::addColumn<int>("rightEnd");
    QTest::addColumn<int>("wrongStart");
    QTest::addColumn<int>("wrongEnd");

    QTest::newRow("empty") << QString() << 0 << 0 << 0 << 0;
    QTest::newRow("no markers") << QStringLiteral("plain answer") << 0 << 0 << 0 << 0;
    // "(*" is at 0 and "*)" at 5 in "(*yes*)".
    QTest::newRow("right at the start") << QStringLiteral("(*yes*)") << 0 << 5 << 0 << 0;
    // "(*" is at 2, "*)" at 5, "(#" at 8 and "#)" at 11.
    QTest::newRow("both kinds") << QStringLiteral("a (*r*) (#w#)") << 2 << 5 << 8 << 11;
    QTest::newRow("wrong before right") << QStringLiteral("(#w#)(*r*)") << 5 << 8 << 0 << 3;
    // Only the first opening and the first closing of each kind count.
    QTest::newRow("first pair of several") << QStringLiteral("(*a*)(*b*)(#c#)(#d#)") << 0 << 3 << 10 << 13;
    // Without "*)" the right pair is 0 and 0 even though "(*" is at 0, while the wrong pair is
    // still found.
    QTest::newRow("missing close") << QStringLiteral("(*a (#b#)") << 0 << 0 << 4 << 7;
    // Closings without openings give nothing.
    QTest::newRow("missing open") << QStringLiteral("a*) b#)") << 0 << 0 << 0 << 0;
    // Each marker is searched for separately, so a closing at 1 before an opening at 4 gives 4 and
    // 1 as found.
    QTest::newRow("close before open") << QStringLiteral("x*) (*y") << 4 << 1 << 0 << 0;
    // The spaced "( *" does not match; "(*" is at 4, and the first "*)" is at 5, sharing the same
    // '*'.
    QTest::newRow("case and lookalikes") << QStringLiteral("( * (*) *)") << 4 << 5 << 0 << 0;
    // Positions count UTF-16 units: the emoji takes two.
    QTest::newRow("utf-16 units") << QString::fromUtf8("\xc3\xa4\xf0\x9f\x98\x80(*x*)") << 3 << 6 << 0 << 0;
}

void TestVocable::choiceMarkers()
{
    QFETCH(QString, text);
    QFETCH(int, rightStart);
    QFETCH(int, rightEnd);
    QFETCH(int, wrongStart);
    QFETCH(int, wrongEnd);

    // Both finders take the same text and run independently of each other.
    const std::pair<int, int> right = findRightChoiceMarkers(text);
    const std::pair<int, int> wrong = findWrongChoiceMarkers(text);
    QCOMPARE(right.first, rightStart);
    QCOMPARE(right.second, rightEnd);
    QCOMPARE(wrong.first, wrongStart);
    QCOMPARE(wrong.second, wrongEnd);
}

void TestVocable::replaceAllCases_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("expected");

    // Each "\n" becomes "</->", and the empty line gives two in a row.
    QTest::newRow("line feeds out") << QByteArray("a\nb\n\nc") << QByteArray("\n") << QByteArray("</->") << QByteArray("a</->b</-></->c");
    QTest::newRow("line feeds back") << QByteArray("a</->b</-></->c") << QByteArray("</->") << QByteArray("\n") << QByteArray("a\nb\n\nc");
    QTest::newRow("nothing to replace") << QByteArray("abc") << QByteArray("\n") << QByteArray("</->") << QByteArray("abc");
    QTest::newRow("empty text") << QByteArray() << QByteArray("\n") << QByteArray("</->") << QByteArray();
    QTest::newRow("whole text") << QByteArray("\n") << QByteArray("\n") << QByteArray("</->") << QByteArray("</->");
    // The search starts again at the beginning of the changed text, so a
    // replacement can make a new occurrence that is replaced in turn.
    QTest::newRow("new occurrence across the seam") << QByteArray("aabb") << QByteArray("ab") << QByteArray() << QByteArray();
    // In "xaab", replacing "ab" with "b" gives "xab", which holds "ab" again and becomes "xb".
    QTest::newRow("shrinking chain") << QByteArray("xaab") << QByteArray("ab") << QByteArray("b") << QByteArray("xb");
    // Replacing "</->" with "/-" in "<</->>" gives "</->" again, starting one character left of
    // the first match, and that becomes "/-".
    QTest::newRow("new occurrence starts left of the last") << QByteArray("<</->>") << QByteArray("</->") << QByteArray("/-") << QByteArray("/-");
    // An empty pattern leaves the text unchanged.
    QTest::newRow("empty pattern") << QByteArray("abc") << QByteArray() << QByteArray("x") << QByteArray("abc");
    // A replacement holding the pattern would never end: each occurrence is
    // replaced once.
    QTest::newRow("replacement holds the pattern") << QByteArray("a-a") << QByteArray("a") << QByteArray("aa") << QByteArray("aa-aa");
}

void TestVocable::replaceAllCases()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(
                 replaceAll(text.toStdString(), from.toStdString(), to.toStdString())),
             expected);
}

void TestVocable::wrapInHtmlKeepsText()
{
    // The text goes inside the tags untouched.
    QCOMPARE(wrapInHtml(QStringLiteral("<b>x</b>")), QStringLiteral("<html><b>x</b></html>"));
    QCOMPARE(wrapInHtml(QString()), QStringLiteral("<html></html>"));
    // "%1 %2" survives, so no argument substitution is applied to the text.
    QCOMPARE(wrapInHtml(QStringLiteral("%1 %2")), QStringLiteral("<html>%1 %2</html>"));
}

QTEST_GUILESS_MAIN(TestVocable)
#include "tst_vocable.moc"
