/*
 * Turns lesson files into CMXLection objects and back. read() opens only a regular file, refuses
 * one at or above the size limit, reads it into one buffer and hands it to decode(). decode()
 * checks the leading record version, then deserialises, turning decoder exceptions and memory
 * exhaustion into a Malformed status with a reason. adoptLoadedLesson() fits a loaded lesson into
 * a category. write() serialises a lesson into one buffer and passes it to the safe file writer.
 */
#include "storage/lessonfile.h"

#include "encoding/cmxexception.h"
#include "encoding/exceptiontext.h"
#include "encoding/serialization.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/errorlog.h"
#include "storage/regularfile.h"
#include "storage/savefile.h"

#include <QFile>
#include <QtEndian>

#include <memory>
#include <new>

namespace LessonFile {

ReadResult decode(const ByteVector &bytes)
{
    ReadResult result;
    // The first four bytes are the record version, read little-endian, so a 3-byte file is
    // NotALesson.
    if (bytes.size() < 4) {
        result.status = Status::NotALesson;
        result.reason = QStringLiteral("the file is shorter than a record version");
        return result;
    }
    const uint32_t version = qFromLittleEndian<uint32_t>(bytes.data());
    // Version 0 or anything above kMaxRecordVersion is refused before any decoding, as NotALesson
    // rather than Malformed.
    if (version < 1 || version > kMaxRecordVersion) {
        result.status = Status::NotALesson;
        result.reason = QStringLiteral("record version %1 is not a lesson's").arg(version);
        return result;
    }

    try {
        auto lesson = std::make_unique<CMXLection>();
        // deserialize returns how many bytes it used, and extra bytes are logged rather than
        // refused: a 1000-byte file whose record uses 990 logs 10 ignored bytes.
        if (const std::size_t consumed = lesson->deserialize(bytes, 0); consumed < bytes.size())
            writeErrorLog(QStringLiteral("%1 bytes after the record ignored").arg(bytes.size() - consumed));
        // The file's category is replaced when the lesson is filed; lessons
        // its category records carry would only take memory.
        if (const int carried = lesson->dropCarriedLessons(); carried > 0)
            writeErrorLog(QStringLiteral("info: %1 lessons carried in the lesson's category "
                                         "records ignored")
                              .arg(carried));
        // Moved into the result only once decoding succeeded; on a throw the unique_ptr frees the
        // half-built lesson.
        result.lesson = std::move(lesson);
    } catch (const CMXException &e) {
        result.status = Status::Malformed;
        result.reason = exceptionText(e);
        return result;
    } catch (const std::bad_alloc &) {
        // A file that claims more than memory holds must not end the
        // program and lose the session's unsaved work.
        result.status = Status::Malformed;
        result.reason = QStringLiteral("out of memory while decoding the lesson");
        return result;
    }
    result.status = Status::Ok;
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
    if (openRegularFileForReading(file, path, &result.reason) != FileOpening::Opened)
        return result;
    const qint64 size = file.size();
    // A file of exactly maxSize bytes is refused too, not only larger ones.
    if (size >= maxSize) {
        result.status = Status::NotALesson;
        result.reason = QStringLiteral("the file is too large for a lesson (%1 bytes)").arg(size);
        return result;
    }
    ByteVector bytes;
    try {
        // Read straight into the buffer the decoder reads. A file that shrank
        // while it was read is refused.
        reserveLargeBuffer(bytes, static_cast<std::size_t>(size));
        if (!appendFromFile(file, size, bytes, &result.reason))
            return result;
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
    // A lesson still named Imported takes the file's path as its name.
    if (lesson.name == QLatin1String("Imported"))
        lesson.setName(path);
    // The category name passes through Latin-1, so characters outside it are not kept.
    lesson.setKategorieRecursive(CMXKategorie::forName(categoryName.toLatin1().toStdString()));
}

bool write(CMXLection &lesson, const QString &path, QString *reason)
{
    // Written into one buffer of the record's size: no regrowing.
    ByteVector bytes;
    reserveLargeBuffer(bytes, static_cast<std::size_t>(lesson.recordSize()));
    lesson.serialize(bytes);
    return writeFileSafely(path, bytes.data(), bytes.size(), reason);
}

} // namespace LessonFile
