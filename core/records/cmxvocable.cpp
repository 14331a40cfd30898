/*
 * Holds one flash card, reads it in every card layout from version 103 up and writes only the
 * version 148 layout. Each card carries two pictures and four attachments (question and answer
 * audio and mind maps). Shared helpers keep each block's present flag, buffer, size and name
 * consistent. A picture keeps the encoded bytes it was read or set with, tied to the image's cache
 * key, so writing and recordSize encode to JPEG only after the image changes. Reading takes a
 * version preset by the enclosing lesson or read from the card, then goes to one of three band
 * readers.
 */
#include "records/cmxvocable.h"

#include <QBuffer>

namespace {

// Cards of this version and later start with their own version word.
constexpr uint32_t kCardVersion = 148;

// A buffer of our own: copies share nothing with the source.
QByteArray ownCopy(const QByteArray &bytes)
{
    // A null array stays null; anything else is copied out rather than shared implicitly with the
    // source.
    if (bytes.isNull())
        return QByteArray();
    return QByteArray(bytes.constData(), bytes.size());
}

// The bytes to store for a picture: the ones it was read from while the image
// is unchanged, otherwise a fresh JPEG, which is then kept for later saves.
QByteArray pictureBytes(const QImage &image, QByteArray &encoded, qint64 &encodedKey)
{
    // A QImage's cache key changes when the image is modified, so a differing key means the kept
    // bytes no longer match. The key 0 that setPicture stores forces an encoding on the next save
    // for any image whose key is not 0.
    if (image.cacheKey() != encodedKey) {
        // A failed encoding gives an empty array, and that is then what gets written.
        encoded = encodePicture(image);
        encodedKey = image.cacheKey();
    }
    return encoded;
}

// The bytes of an attachment as stored: the first size bytes of the buffer.
QByteArray attachmentBytes(const QByteArray &buffer, int32_t size)
{
    if (size <= 0)
        return QByteArray();
    // left() gives the whole buffer when it is shorter than size, so reading never goes past its
    // end.
    return buffer.left(size);
}

// A copy of the bytes: a buffer of the card's own.
QByteArray copiedBytes(const char *bytes, int32_t size)
{
    // A null pointer, or a size of 0 or less, yields an empty array.
    return (bytes && size > 0) ? QByteArray(bytes, size) : QByteArray();
}

// Goes by the flag as well as the buffer: an attachment read with no bytes
// has no buffer and must still be removable.
void clearAttachment(bool &present, QByteArray &buffer, int32_t &bufferSize, QString &name)
{
    if (!present && buffer.isNull())
        return;
    present = false;
    buffer = QByteArray();
    bufferSize = 0;
    name = QString();
}

// An attachment already there is cleared first, then replaced.
void setAttachment(QByteArray bytes, const QString &newName, bool &present, QByteArray &buffer,
                   int32_t &bufferSize, QString &name)
{
    // Clearing first drops the old buffer and name, even when the new bytes are empty.
    if (present)
        clearAttachment(present, buffer, bufferSize, name);
    name = newName;
    // The size is taken before the move empties bytes. Empty input leaves a null buffer, yet the
    // attachment still counts as present, with size 0.
    bufferSize = static_cast<int32_t>(bytes.size());
    buffer = bytes.isEmpty() ? QByteArray() : std::move(bytes);
    present = true;
}

void setPicture(const QImage &image, const QString &newName, const QByteArray &encodedBytes,
                bool &present, QImage &picture, QString &name, QByteArray &encoded,
                qint64 &encodedKey)
{
    picture = image;
    encoded = encodedBytes;
    // Without encoded bytes the key is 0, so the next save encodes anew; bytes that are given are
    // tied to this image's key and reused until it changes.
    encodedKey = encodedBytes.isEmpty() ? 0 : picture.cacheKey();
    present = true;
    name = newName;
}

// The blocks as serialize() writes them: a picture encoded (and kept) as
// it would be, an attachment's counted bytes as far as the buffer holds them.
qint64 pictureRecordSize(bool has, const QString &name, const QImage &image, QByteArray &encoded,
                         qint64 &encodedKey)
{
    // Computing the size may encode the picture and keep the result, so the serialize that follows
    // reuses it.
    const qint64 bytes = has ? pictureBytes(image, encoded, encodedKey).size() : 0;
    return CMXVocable::blockRecordSize(has, bytes, name.size());
}

qint64 attachmentRecordSize(bool has, const QByteArray &buffer, int32_t size, const QString &name)
{
    // This counts what attachmentBytes returns: a size of 100 over a 60-byte buffer counts 60
    // bytes.
    const qint64 bytes = size <= 0 ? 0 : qMin<qint64>(size, buffer.size());
    return CMXVocable::blockRecordSize(has, bytes, name.size());
}

// Name, then the encoded picture. Bytes that do not decode leave the image as
// it was; they are still kept, so that writing the card loses nothing.
unsigned readPicture(const ByteVector &in, unsigned pos, QString &name, QImage &image,
                     QByteArray &encoded, qint64 &encodedKey)
{
    // Pictures store the name before the bytes, the reverse of attachments.
    unsigned used = deSerializeQString(in, pos, name);
    QByteArray bytes;
    used += deSerializeQByteArray(in, pos + used, bytes);
    QImage decoded;
    if (!bytes.isEmpty() && decoded.loadFromData(bytes))
        image = decoded;
    encoded = bytes;
    // The key is the image's even when decoding failed, so the undecoded bytes are written back
    // unchanged until the image is replaced.
    encodedKey = image.cacheKey();
    return used;
}

// Bytes first, then the name; an empty array leaves no buffer.
unsigned readAttachment(const ByteVector &in, unsigned pos, QByteArray &buffer, int32_t &size,
                        QString &name)
{
    QByteArray bytes;
    unsigned used = deSerializeQByteArray(in, pos, bytes);
    // The size follows what was read, so a later write gives out exactly these bytes.
    size = static_cast<int32_t>(bytes.size());
    buffer = bytes.isEmpty() ? QByteArray() : bytes;
    used += deSerializeQString(in, pos + used, name);
    return used;
}

void writePicture(bool has, const QString &name, const QImage &image, QByteArray &encoded,
                  qint64 &encodedKey, ByteVector &out)
{
    // A cleared flag writes nothing more: in the version 148 layout the reader expects no name or
    // bytes behind it.
    serializeBool(has, out);
    if (!has)
        return;
    serializeQString(name, out);
    serializeQByteArray(pictureBytes(image, encoded, encodedKey), out);
}

void writeAttachment(bool has, const QByteArray &buffer, int32_t size, const QString &name,
                     ByteVector &out)
{
    serializeBool(has, out);
    if (!has)
        return;
    serializeQByteArray(attachmentBytes(buffer, size), out);
    serializeQString(name, out);
}

// Versions 103 to 126: groups that appeared one after another; the old
// picture fields among them are read and dropped.
unsigned readBand103(CMXVocable &card, const ByteVector &in, unsigned offset, uint32_t v)
{
    unsigned pos = offset;
    int32_t dropInt = 0;
    QString dropText;
    QByteArray dropBytes;
    // Groups are read in this fixed order, and groups newer than the card's version are absent.
    // Version 117, for example, reads the byte array, then an int and a string, then the choice
    // word.
    if (v >= 119) {
        // The int and string pairs and the byte array are read only to move past them.
        pos += deSerializeInt(in, pos, dropInt);
        pos += deSerializeQString(in, pos, dropText);
    }
    if (v >= 115)
        pos += deSerializeQByteArray(in, pos, dropBytes);
    if (v >= 116) {
        pos += deSerializeInt(in, pos, dropInt);
        pos += deSerializeQString(in, pos, dropText);
    }
    if (v >= 117) {
        int32_t choice = 0;
        pos += deSerializeInt(in, pos, choice);
        card.multipleChoice = choice == 1;
    }
    if (v >= 118) {
        pos += deSerializeInt(in, pos, dropInt);
        pos += deSerializeQString(in, pos, dropText);
        pos += deSerializeInt(in, pos, card.lastLearnDay);
    }
    if (v >= 120) {
        pos += deSerializeInt(in, pos, card.wrongDay);
        pos += deSerializeInt(in, pos, card.wrongCountToday);
    }
    // Below 126, active keeps the value it had before reading, as do wrongDay and wrongCountToday
    // below 120.
    if (v >= 126) {
        int32_t activeWord = 0;
        pos += deSerializeInt(in, pos, activeWord);
        card.active = activeWord == 1;
    }
    return pos - offset;
}

// Versions 127 to 147: int32 flags; before 137 every block carries its data
// whatever its flag says.
unsigned readBand127(CMXVocable &card, const ByteVector &in, unsigned offset, uint32_t v)
{
    unsigned pos = offset;
    int32_t word = 0;
    pos += deSerializeInt(in, pos, word);
    card.multipleChoice = word == 1;
    pos += deSerializeInt(in, pos, word);
    card.active = word == 1;
    pos += deSerializeInt(in, pos, card.lastLearnDay);
    pos += deSerializeInt(in, pos, card.wrongDay);
    pos += deSerializeInt(in, pos, card.wrongCountToday);

    // readFlag reports whether the block's data follows. Below 137 it always does, so a version
    // 130 card with a flag of 0 still reads a whole picture while hasQuestionImage stays false.
    const bool dataAlways = v < 137;
    auto readFlag = [&](bool &flag) {
        int32_t value = 0;
        pos += deSerializeInt(in, pos, value);
        flag = value == 1;
        return flag || dataAlways;
    };

    if (readFlag(card.hasQuestionImage))
        pos += readPicture(in, pos, card.questionImageNameText, card.questionImageData,
                           card.questionImageEncoded, card.questionImageEncodedKey);
    if (readFlag(card.hasAnswerImage))
        pos += readPicture(in, pos, card.answerImageNameText, card.answerImageData,
                           card.answerImageEncoded, card.answerImageEncodedKey);
    if (readFlag(card.hasQuestionAudio))
        pos += readAttachment(in, pos, card.questionAudio, card.questionAudioSize,
                              card.questionAudioNameText);
    if (readFlag(card.hasAnswerAudio))
        pos += readAttachment(in, pos, card.answerAudio, card.answerAudioSize,
                              card.answerAudioNameText);
    if (readFlag(card.hasQuestionMindMap))
        pos += readAttachment(in, pos, card.questionMindMap, card.questionMindMapSize,
                              card.questionMindMapNameText);
    if (readFlag(card.hasAnswerMindMap))
        pos += readAttachment(in, pos, card.answerMindMap, card.answerMindMapSize,
                              card.answerMindMapNameText);

    // Only versions 141 to 146 store this word; every other version in the band sets it to 1.
    if (v >= 141 && v <= 146)
        pos += deSerializeInt(in, pos, card.reservedFlag);
    else
        card.reservedFlag = 1;
    return pos - offset;
}

// Version 148 and later: bool flags, data only behind a set flag.
unsigned readBand148(CMXVocable &card, const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    pos += deSerializeBool(in, pos, card.multipleChoice);
    pos += deSerializeBool(in, pos, card.active);
    pos += deSerializeInt(in, pos, card.lastLearnDay);
    pos += deSerializeInt(in, pos, card.wrongDay);
    pos += deSerializeInt(in, pos, card.wrongCountToday);

    // Each block's data follows only a set flag, as writePicture and writeAttachment lay it out.
    pos += deSerializeBool(in, pos, card.hasQuestionImage);
    if (card.hasQuestionImage)
        pos += readPicture(in, pos, card.questionImageNameText, card.questionImageData,
                           card.questionImageEncoded, card.questionImageEncodedKey);
    pos += deSerializeBool(in, pos, card.hasAnswerImage);
    if (card.hasAnswerImage)
        pos += readPicture(in, pos, card.answerImageNameText, card.answerImageData,
                           card.answerImageEncoded, card.answerImageEncodedKey);
    pos += deSerializeBool(in, pos, card.hasQuestionAudio);
    if (card.hasQuestionAudio)
        pos += readAttachment(in, pos, card.questionAudio, card.questionAudioSize,
                              card.questionAudioNameText);
    pos += deSerializeBool(in, pos, card.hasAnswerAudio);
    if (card.hasAnswerAudio)
        pos += readAttachment(in, pos, card.answerAudio, card.answerAudioSize,
                              card.answerAudioNameText);
    pos += deSerializeBool(in, pos, card.hasQuestionMindMap);
    if (card.hasQuestionMindMap)
        pos += readAttachment(in, pos, card.questionMindMap, card.questionMindMapSize,
                              card.questionMindMapNameText);
    pos += deSerializeBool(in, pos, card.hasAnswerMindMap);
    if (card.hasAnswerMindMap)
        pos += readAttachment(in, pos, card.answerMindMap, card.answerMindMapSize,
                              card.answerMindMapNameText);

    // Always read, as the last field serialize writes.
    pos += deSerializeInt(in, pos, card.reservedFlag);
    return pos - offset;
}

} // namespace

CMXVocable::CMXVocable()
{
    version = kCardVersion;
}

// Copying goes through operator=, so both paths share one list of fields and the same byte-by-byte
// buffer copies.
CMXVocable::CMXVocable(const CMXVocable &other)
    : CMySerializable(other)
{
    *this = other;
}

CMXVocable &CMXVocable::operator=(const CMXVocable &other)
{
    if (this == &other)
        return *this;
    CMySerializable::operator=(other);

    box = other.box;
    reverseBox = other.reverseBox;
    reverseTimesAnswered = other.reverseTimesAnswered;
    timesAnswered = other.timesAnswered;
    lastLearnDay = other.lastLearnDay;
    wrongDay = other.wrongDay;
    wrongCountToday = other.wrongCountToday;

    questionText = other.questionText;
    answerText = other.answerText;
    mnemonicText = other.mnemonicText;
    active = other.active;
    multipleChoice = other.multipleChoice;

    hasQuestionImage = other.hasQuestionImage;
    hasAnswerImage = other.hasAnswerImage;
    questionImageData = other.questionImageData;
    answerImageData = other.answerImageData;
    questionImageNameText = other.questionImageNameText;
    answerImageNameText = other.answerImageNameText;
    // Encoded pictures and attachment buffers are copied byte by byte, while the images are
    // assigned as QImage values. The keys come along, so a copy whose image is unchanged keeps
    // reusing the encoded bytes.
    questionImageEncoded = ownCopy(other.questionImageEncoded);
    answerImageEncoded = ownCopy(other.answerImageEncoded);
    questionImageEncodedKey = other.questionImageEncodedKey;
    answerImageEncodedKey = other.answerImageEncodedKey;

    hasQuestionAudio = other.hasQuestionAudio;
    hasAnswerAudio = other.hasAnswerAudio;
    questionAudio = ownCopy(other.questionAudio);
    answerAudio = ownCopy(other.answerAudio);
    questionAudioSize = other.questionAudioSize;
    answerAudioSize = other.answerAudioSize;
    questionAudioNameText = other.questionAudioNameText;
    answerAudioNameText = other.answerAudioNameText;

    hasQuestionMindMap = other.hasQuestionMindMap;
    hasAnswerMindMap = other.hasAnswerMindMap;
    questionMindMap = ownCopy(other.questionMindMap);
    answerMindMap = ownCopy(other.answerMindMap);
    questionMindMapSize = other.questionMindMapSize;
    answerMindMapSize = other.answerMindMapSize;
    questionMindMapNameText = other.questionMindMapNameText;
    answerMindMapNameText = other.answerMindMapNameText;

    reservedFlag = other.reservedFlag;
    return *this;
}

CMXVocable::~CMXVocable() = default;

// No encoded bytes are given, so the picture is encoded to JPEG on the next save.
void CMXVocable::setQuestionImage(const QImage &image, const QString &name)
{
    setQuestionImage(image, name, QByteArray());
}

void CMXVocable::setAnswerImage(const QImage &image, const QString &name)
{
    setAnswerImage(image, name, QByteArray());
}

void CMXVocable::setQuestionImage(const QImage &image, const QString &name,
                                  const QByteArray &encoded)
{
    setPicture(image, name, encoded, hasQuestionImage, questionImageData, questionImageNameText,
               questionImageEncoded, questionImageEncodedKey);
}

void CMXVocable::setAnswerImage(const QImage &image, const QString &name,
                                const QByteArray &encoded)
{
    setPicture(image, name, encoded, hasAnswerImage, answerImageData, answerImageNameText,
               answerImageEncoded, answerImageEncodedKey);
}

// The raw bytes are copied into a buffer the card owns; a null pointer or a non-positive size sets
// an attachment that is present but empty.
void CMXVocable::setQuestionAudio(const char *bytes, int32_t size, const QString &name)
{
    setQuestionAudio(copiedBytes(bytes, size), name);
}

// Taking the array by value lets a caller move a buffer in without copying it.
void CMXVocable::setQuestionAudio(QByteArray bytes, const QString &name)
{
    setAttachment(std::move(bytes), name, hasQuestionAudio, questionAudio, questionAudioSize,
                  questionAudioNameText);
}

void CMXVocable::setAnswerAudio(const char *bytes, int32_t size, const QString &name)
{
    setAnswerAudio(copiedBytes(bytes, size), name);
}

void CMXVocable::setAnswerAudio(QByteArray bytes, const QString &name)
{
    setAttachment(std::move(bytes), name, hasAnswerAudio, answerAudio, answerAudioSize,
                  answerAudioNameText);
}

void CMXVocable::clearQuestionAudio()
{
    clearAttachment(hasQuestionAudio, questionAudio, questionAudioSize, questionAudioNameText);
}

void CMXVocable::clearAnswerAudio()
{
    clearAttachment(hasAnswerAudio, answerAudio, answerAudioSize, answerAudioNameText);
}

void CMXVocable::setQuestionMindMap(const char *bytes, int32_t size, const QString &name)
{
    setQuestionMindMap(copiedBytes(bytes, size), name);
}

void CMXVocable::setQuestionMindMap(QByteArray bytes, const QString &name)
{
    setAttachment(std::move(bytes), name, hasQuestionMindMap, questionMindMap, questionMindMapSize,
                  questionMindMapNameText);
}

void CMXVocable::setAnswerMindMap(const char *bytes, int32_t size, const QString &name)
{
    setAnswerMindMap(copiedBytes(bytes, size), name);
}

void CMXVocable::setAnswerMindMap(QByteArray bytes, const QString &name)
{
    setAttachment(std::move(bytes), name, hasAnswerMindMap, answerMindMap, answerMindMapSize,
                  answerMindMapNameText);
}

void CMXVocable::clearQuestionMindMap()
{
    clearAttachment(hasQuestionMindMap, questionMindMap, questionMindMapSize,
                    questionMindMapNameText);
}

void CMXVocable::clearAnswerMindMap()
{
    clearAttachment(hasAnswerMindMap, answerMindMap, answerMindMapSize, answerMindMapNameText);
}

void CMXVocable::serialize(ByteVector &out)
{
    // The version 148 layout: header with version, three texts, boxes and answer counters, flags
    // and day fields, the six blocks, then reservedFlag.
    CMySerializable::serialize(out);
    serializeQString(questionText, out);
    serializeQString(answerText, out);
    serializeQString(mnemonicText, out);
    serializeChar(reverseBox, out);
    serializeInt(reverseTimesAnswered, out);
    serializeChar(box, out);
    serializeInt(timesAnswered, out);
    serializeBool(multipleChoice, out);
    serializeBool(active, out);
    serializeInt(lastLearnDay, out);
    serializeInt(wrongDay, out);
    serializeInt(wrongCountToday, out);
    writePicture(hasQuestionImage, questionImageNameText, questionImageData,
                 questionImageEncoded, questionImageEncodedKey, out);
    writePicture(hasAnswerImage, answerImageNameText, answerImageData, answerImageEncoded,
                 answerImageEncodedKey, out);
    writeAttachment(hasQuestionAudio, questionAudio, questionAudioSize, questionAudioNameText,
                    out);
    writeAttachment(hasAnswerAudio, answerAudio, answerAudioSize, answerAudioNameText, out);
    writeAttachment(hasQuestionMindMap, questionMindMap, questionMindMapSize,
                    questionMindMapNameText, out);
    writeAttachment(hasAnswerMindMap, answerMindMap, answerMindMapSize, answerMindMapNameText,
                    out);
    serializeInt(reservedFlag, out);
}

qint64 CMXVocable::recordSize()
{
    // The blocks take the place of the absent ones a plain card has.
    qint64 size = plainRecordSize(questionText.size(), answerText.size(), mnemonicText.size())
                  - 6 * blockRecordSize(false, 0, 0);
    // Each block adds its real size in place of an absent block taken off above; a picture's size
    // may encode and cache it, which is why this method is not const.
    size += pictureRecordSize(hasQuestionImage, questionImageNameText, questionImageData,
                              questionImageEncoded, questionImageEncodedKey);
    size += pictureRecordSize(hasAnswerImage, answerImageNameText, answerImageData,
                              answerImageEncoded, answerImageEncodedKey);
    size += attachmentRecordSize(hasQuestionAudio, questionAudio, questionAudioSize,
                                 questionAudioNameText);
    size += attachmentRecordSize(hasAnswerAudio, answerAudio, answerAudioSize,
                                 answerAudioNameText);
    size += attachmentRecordSize(hasQuestionMindMap, questionMindMap, questionMindMapSize,
                                 questionMindMapNameText);
    size += attachmentRecordSize(hasAnswerMindMap, answerMindMap, answerMindMapSize,
                                 answerMindMapNameText);
    return size;
}

// Cards inside lessons older than 148 carry no version word of their own: the
// lesson presets readVersion to its version before it reads them.
unsigned CMXVocable::deserialize(const ByteVector &in, unsigned offset)
{
    unsigned pos = offset;
    // The lesson presets readVersion, and from 148 on the card's own word replaces it in v. A card
    // in a version 130 lesson gets v = 130 with no word read.
    uint32_t v = readVersion;
    if (readVersion >= kCardVersion)
        pos += deSerializeUInt(in, pos, v);
    // Cards of version 102 and older take no bytes and keep their constructed values.
    if (v <= 102)
        return pos - offset;

    pos += deSerializeQString(in, pos, questionText);
    pos += deSerializeQString(in, pos, answerText);
    pos += deSerializeQString(in, pos, mnemonicText);
    pos += deSerializeChar(in, pos, reverseBox);
    pos += deSerializeInt(in, pos, reverseTimesAnswered);
    pos += deSerializeChar(in, pos, box);
    pos += deSerializeInt(in, pos, timesAnswered);

    // Bands: 103 to 126, 127 to 147, and 148 onward, each after the shared texts, boxes and
    // counters.
    if (v <= 126)
        pos += readBand103(*this, in, pos, v);
    else if (v <= 147)
        pos += readBand127(*this, in, pos, v);
    else
        pos += readBand148(*this, in, pos);
    return pos - offset;
}

QString wrapInHtml(const QString &text)
{
    return QStringLiteral("<html>") + text + QStringLiteral("</html>");
}

std::string replaceAll(const std::string &text, const std::string &from, const std::string &to)
{
    std::string result = text;
    // An empty pattern would match everywhere, so the text comes back unchanged.
    if (from.empty())
        return result;
    // A replacement that contains the pattern would be found again forever:
    // replace each occurrence once, left to right.
    if (to.find(from) != std::string::npos) {
        // For example, replacing "a" by "ba" in "aa" gives "baba": the search resumes after each
        // inserted "ba".
        std::string::size_type at = 0;
        while ((at = result.find(from, at)) != std::string::npos) {
            result.replace(at, from.size(), to);
            at += to.size();
        }
        return result;
    }
    // Searching again from the start finds nothing before the last
    // replacement that does not overlap it, so resume just ahead of it.
    std::string::size_type at = result.find(from);
    while (at != std::string::npos) {
        result.replace(at, from.size(), to);
        // Resuming from.size() - 1 characters back finds matches formed by the replacement and the
        // text before it: replacing "ab" by "b" in "aab" gives "ab", then "b".
        const std::string::size_type back = from.size() - 1;
        at = result.find(from, at > back ? at - back : 0);
    }
    return result;
}

namespace {

std::pair<int, int> findMarkers(const QString &text, const QString &open, const QString &close)
{
    const qsizetype start = text.indexOf(open);
    const qsizetype end = text.indexOf(close);
    // Either marker missing gives {0, 0}. Otherwise the first open and the first close are
    // returned as found, with no check of their order: "x (*y*)" gives {2, 5}.
    if (start < 0 || end < 0)
        return {0, 0};
    return {static_cast<int>(start), static_cast<int>(end)};
}

} // namespace

std::pair<int, int> findRightChoiceMarkers(const QString &text)
{
    return findMarkers(text, QStringLiteral("(*"), QStringLiteral("*)"));
}

std::pair<int, int> findWrongChoiceMarkers(const QString &text)
{
    return findMarkers(text, QStringLiteral("(#"), QStringLiteral("#)"));
}

QByteArray encodePicture(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The buffer writes into bytes, and a failed save clears anything partly written, so the
    // caller gets an empty array.
    if (!image.save(&buffer, "JPG"))
        bytes.clear();
    return bytes;
}
