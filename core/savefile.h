#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>

// Every file that replaces another goes through QSaveFile and these helpers.
// QSaveFile keeps writes under 16 KiB in its buffer, and commit() renames the
// file even when writing that buffer out fails: without the flush and error
// check of commitSaveFile a full disk turns a small file into a cut one.

// Owner may read and write, nobody else: files holding a user's data.
inline constexpr QFileDevice::Permissions kPrivateFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A folder only its owner may enter.
inline constexpr QFileDevice::Permissions kPrivateFolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Opens for writing without Qt's buffer, so that a failing write fails at
// once and out.errorString() carries the file system's reason.
bool openForReplacing(QSaveFile &out);

// Writes all bytes or returns false.
bool writeAll(QIODevice &out, const char *data, qint64 size);
inline bool writeAll(QIODevice &out, const QByteArray &bytes)
{
    return writeAll(out, bytes.constData(), bytes.size());
}

// Flushes, checks for any write error, optionally sets the new file's mode
// (before it becomes visible under its name), then renames it over the old
// one. False leaves the old file as it was; out.errorString() says why.
bool commitSaveFile(QSaveFile &out, QFileDevice::Permissions mode = {});
