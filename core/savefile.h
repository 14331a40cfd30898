#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstddef>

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

// The temporary names of a safe write of path: path + kSaveMarker while the
// new file is complete but not yet renamed, and path + kSaveMarker + "." and
// six letters or digits while QSaveFile links it in. Nobody else makes such
// names, so leftovers of a killed write can be removed without touching a
// copy the user made beside the file.
inline constexpr char kSaveMarker[] = ".kognitra-save";

// True when fileName (a name in a folder, no path) is a temporary name of a
// safe write of targetName (in the same folder).
bool isSaveLeftover(const QString &fileName, const QString &targetName);

// Removes the leftovers of killed safe writes of path: regular files only,
// no links. Returns the paths removed.
QStringList removeSaveLeftovers(const QString &path);

// Makes the folder (and its missing parents) and leaves it to its owner
// alone; an existing folder of wider mode is narrowed.
bool makePrivateFolder(const QString &path);

// Replaces the file at path with the given bytes, or leaves it as it was: the
// bytes go to a temporary file that is renamed over the old one only when
// every byte reached the disk. The new file is readable by its owner only.
// On failure reason (when given) holds the file system's own words.
bool writeFileSafely(const QString &path, const void *data, std::size_t size,
                     QString *reason = nullptr);
bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

// The steps of writeFileSafely, for writers that stream their bytes:

// Opens for writing without Qt's buffer, so that a failing write fails at
// once and out.errorString() carries the file system's reason. The file is
// written under a marked temporary name (leftovers of an earlier killed
// write of the same path are removed first).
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
