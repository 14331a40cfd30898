/*
 * Reads, decodes and writes lesson files. read opens the file through openRegularFileForReading,
 * refuses it at or above maxSize, and loads it into one buffer for decode. decode checks the
 * leading little-endian version word, deserializes a CMXLection and frees any lessons its category
 * records carry. A failure comes back as a ReadResult status and reason, with the partial lesson
 * tree released, and running out of memory becomes a Malformed result. write serializes into a
 * buffer reserved from estimatedRecordSize and hands it to writeFileSafely.
 */
#include "lessonfile.h"

#include "cmxexception.h"
#include "cmxkategorie.h"
#include "cmxlection.h"
#include "cmxvocable.h"
#include "errorlog.h"
#include "exceptiontext.h"
#include "regularfile.h"
#include "savefile.h"
#include "serialization.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <new>

namespace LessonFile {

namespace {

// At least the bytes of the lesson's record, so that it is written into one
// buffer without regrowing: untouched room costs address space only.
std::size_t estimatedRecordSize(const CMXLection &lesson)
{
    constexpr std::size_t kPerLesson = 4096;
    constexpr std::size_t kPerCard = 256;
    // Texts count two bytes per UTF-16 code unit, so a 10-character name adds 20.
    auto text = [](const QString &s) { return std::size_t(s.size()) * 2; };
    auto picture = [](bool has, const QImage &image, const QByteArray &encoded) {
        if (!has)
            return std::size_t(0);
        // JPEG bytes seldom exceed the image's own; small images get room.
        return std::max<std::size_t>(std::size_t(encoded.size()),
                                     std::size_t(image.sizeInBytes()))
               + 1024;
    };
    // The estimate is 4096 plus the names. Each card adds 256 plus its texts and media, and
    // sub-lessons add their own estimates recursively. A lesson with one card that has empty texts
    // and no media comes to 4096 + names + 256.
    std::size_t size = kPerLesson + text(lesson.name) + lesson.kategorie.name.size();
    for (const CMXVocable *card : lesson.cards) {
        // A null card adds nothing to the estimate.
        if (!card)
            continue;
        size += kPerCard + text(card->questionText) + text(card->answerText)
                + text(card->mnemonicText) + text(card->questionImageNameText)
                + text(card->answerImageNameText) + text(card->questionAudioNameText)
                + text(card->answerAudioNameText) + text(card->questionMindMapNameText)
                + text(card->answerMindMapNameText)
                + picture(card->hasQuestionImage, card->questionImageData,
                          card->questionImageEncoded)
                + picture(card->hasAnswerImage, card->answerImageData, card->answerImageEncoded)
                + std::size_t(card->questionAudio.size()) + std::size_t(card->answerAudio.size())
                + std::size_t(card->questionMindMap.size())
                + std::size_t(card->answerMindMap.size());
    }
    for (const CMXLection *sub : lesson.subLections)
        if (sub)
            size += estimatedRecordSize(*sub);
    return size;
}

} // namespace

ReadResult decode(const ByteVector &bytes)
{
    ReadResult result;
    // Fewer than four bytes cannot hold the version word that is read next.
    if (bytes.size() < 4) {
        result.status = Status::NotALesson;
        result.reason = QStringLiteral("the file is shorter than a record version");
        return result;
    }
    // The first four bytes are read as little-endian whatever the host's byte order.
    const uint32_t version = qFromLittleEndian<uint32_t>(bytes.data());
    // Version 0 and anything above kMaxRecordVersion are turned away before any lesson is
    // allocated.
    if (version < 1 || version > kMaxRecordVersion) {
        result.status = Status::NotALesson;
        result.reason = QStringLiteral("record version %1 is not a lesson's").arg(version);
        return result;
    }

    CMXLection *lesson = nullptr;
    try {
        lesson = new CMXLection;
        // Trailing bytes are only logged, and the lesson stands as decoded.
        if (const std::size_t consumed = lesson->deserialize(bytes, 0); consumed < bytes.size())
            writeErrorLog(QStringLiteral("%1 bytes after the record ignored").arg(bytes.size() - consumed));
        // The file's category is replaced when the lesson is filed; lessons
        // its category records carry would only take memory.
        if (const int carried = releaseCarriedLessons({lesson}); carried > 0)
            writeErrorLog(QStringLiteral("info: %1 lessons carried in the lesson's category "
                                         "records ignored")
                              .arg(carried));
    } catch (const CMXException &e) {
        // Whatever the partial deserialize built is freed before the error is reported.
        releaseLessonTrees({lesson});
        result.status = Status::Malformed;
        result.reason = exceptionText(e);
        return result;
    } catch (const std::bad_alloc &) {
        // A file that claims more than memory holds must not end the
        // program and lose the session's unsaved work.
        releaseLessonTrees({lesson});
        result.status = Status::Malformed;
        result.reason = QStringLiteral("out of memory while decoding the lesson");
        return result;
    }
    result.status = Status::Ok;
    result.lesson = lesson;
    return result;
}

ReadResult decode(const QByteArray &bytes)
{
    return decode(ByteVector(bytes.cbegin(), bytes.cend()));
}

ReadResult read(const QString &path, qint64 maxSize)
{
    ReadResult result;
    QFile file;
    if (!openRegularFileForReading(file, path, &result.reason))
        return result;
    const qint64 size = file.size();
    // Equality already counts as too large, so a file of exactly maxSize bytes is refused.
    if (size >= maxSize) {
        result.status = Status::NotALesson;
        result.reason = QStringLiteral("the file is too large for a lesson (%1 bytes)").arg(size);
        return result;
    }
    ByteVector bytes;
    try {
        // Read straight into the buffer the decoder reads. A file that shrank
        // while it was read is decoded as far as it goes.
        reserveLargeBuffer(bytes, static_cast<std::size_t>(size));
        // On a read failure the file's error text is returned with the result's default status.
        if (!appendFromFile(file, size, bytes)) {
            result.reason = file.errorString();
            return result;
        }
    } catch (const std::bad_alloc &) {
        result.status = Status::Malformed;
        result.reason = QStringLiteral("out of memory while reading the file (%1 bytes)").arg(size);
        return result;
    }
    file.close();
    return decode(bytes);
}

void adoptLoadedLesson(CMXLection &lesson, const QString &path, const QString &categoryName)
{
    // Only a lesson named exactly Imported takes the path as its name.
    if (lesson.name == QLatin1String("Imported"))
        lesson.setName(path);
    // The category is looked up by the Latin-1 form of the name and set recursively on the lesson.
    lesson.setKategorieRecursive(CMXKategorie::forName(categoryName.toLatin1().toStdString()));
}

bool write(CMXLection &lesson, const QString &path, QString *reason)
{
    ByteVector bytes;
    // Reserving the estimate first lets serialize append without regrowing the buffer.
    reserveLargeBuffer(bytes, estimatedRecordSize(lesson));
    lesson.serialize(bytes);
    return writeFileSafely(path, bytes.data(), bytes.size(), reason);
}

} // namespace LessonFile
