#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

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

// The temporary names of a safe write of path: each write has one of its
// own, path + kSaveMarker + "." + six letters or digits, under which the new
// file is complete but not yet renamed; while QSaveFile links it in, a
// further "." and six letters or digits may follow. Older versions used path
// + kSaveMarker alone. Nobody else makes such names, so leftovers of a killed
// write can be removed without touching a copy the user made beside the file.
inline constexpr char kSaveMarker[] = ".kognitra-save";

// A marked leftover younger than this may belong to a write that another
// program is doing right now.
inline constexpr int kSaveLeftoverAgeSeconds = 60;

// A fresh temporary name of a write of path, in the same folder, that no file
// has yet. Files written under it are removed as leftovers once they are old.
QString markedTemporaryName(const QString &path);

// True when fileName (a name in a folder, no path) is a temporary name of a
// safe write of targetName (in the same folder).
bool isSaveLeftover(const QString &fileName, const QString &targetName);

// Removes the leftovers of killed safe writes of path that are older than
// kSaveLeftoverAgeSeconds: regular files only, no links. Returns the paths
// removed.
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

// Where a safe write of path lands: the file a link at path points at, else
// path itself.
QString saveTarget(const QString &path);

// True when a safe write of target is refused before anything is written: a
// folder, or a file we may not write, stands there.
bool isRefusedSaveTarget(const QString &target);

// Puts the complete file at temporary in the place of target in one step.
// False leaves both as they were; reason (when given) holds the file
// system's own words.
bool renameOver(const QString &temporary, const QString &target, QString *reason = nullptr);

// The steps of writeFileSafely, for writers that stream their bytes:

// Opens for writing without Qt's buffer, so that a failing write fails at
// once and out.errorString() carries the file system's reason. The file is
// written under a marked temporary name of its own (old leftovers of killed
// writes of the same path are removed first).
bool openForReplacing(QSaveFile &out);

// Writes all bytes or returns false.
bool writeAll(QIODevice &out, const char *data, qint64 size);
inline bool writeAll(QIODevice &out, const QByteArray &bytes)
{
    return writeAll(out, bytes.constData(), bytes.size());
}
// A record's bytes (ByteVector).
inline bool writeAll(QIODevice &out, const std::vector<unsigned char> &bytes)
{
    return writeAll(out, reinterpret_cast<const char *>(bytes.data()),
                    static_cast<qint64>(bytes.size()));
}

// Flushes, checks for any write error, optionally sets the new file's mode
// (before it becomes visible under its name; else it keeps the mode of the
// file it replaces), then renames it over the old one. False leaves the old
// file as it was and no temporary file behind; reason (when given) says why
// in the file system's words, also when the last rename failed, which
// out.errorString() does not know of.
bool commitSaveFile(QSaveFile &out, QFileDevice::Permissions mode = {}, QString *reason = nullptr);
