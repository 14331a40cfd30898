#pragma once

#include "records/cmxlection.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include <cstdint>

// Lesson files (".lec"): nothing but the encoded lesson record, with its
// cards and sub-lessons. A lesson file is outside input: every failure is a
// status, never an exception.
namespace LessonFile {

// A file is decoded only when its first word is a record version from 1 to
// the program's version number.
constexpr uint32_t kMaxRecordVersion = 1517;
// Record offsets are 32-bit; anything this large is no lesson of ours and is
// refused before anything is read.
constexpr qint64 kMaxFileSize = qint64(1) << 31;

enum class Status { Ok, CannotOpen, NotALesson, Malformed };

struct ReadResult
{
    Status status = Status::CannotOpen;
    // The decoded lesson; null unless the status is Ok.
    std::unique_ptr<CMXLection> lesson;
    // Why reading failed, in English, for the error log.
    QString reason;
};

// Reads only regular files of fewer than maxSize bytes; running out of
// memory while reading or decoding fails like a malformed file.
ReadResult read(const QString &path, qint64 maxSize = kMaxFileSize);
// Decodes the buffer where it lies.
ReadResult decode(const ByteVector &bytes);
ReadResult decode(const QByteArray &bytes);

// A lesson stored as "Imported" (the name of very old lesson records) takes
// the file's path as its name; the lesson and its sub-lessons are filed under
// the named category, whatever the file says.
void adoptLoadedLesson(CMXLection &lesson, const QString &path, const QString &categoryName);

// Writes the lesson through a safe save: on failure the old file stays as it
// was and reason says why.
bool write(CMXLection &lesson, const QString &path, QString *reason = nullptr);

} // namespace LessonFile
