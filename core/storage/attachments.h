#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files attached to cards: the names they are stored under, reading them in,
// and writing them out for the external programs.
namespace Attachments {

enum class Kind { None, Audio, Picture, MindMap };

// The kind of a dropped file by its extension, in any case.
Kind kindOfFile(const QString &path);

// An audio file is stored under the part of its path after the last "/".
QString audioStoredName(const QString &path);
// A mind map under the application folder and its file name.
QString mindMapStoredName(const QString &applicationDir, const QString &path);

// The file name an attachment is written under: the last part of the stored
// name with "/" and "\" both as separators; a name that is empty, "." or ".."
// becomes "attachment". It never names another folder.
QString safeFileName(const QString &storedName);

// A folder only this user can read, made once per run in the temporary
// folder as "kognitra-opened-attachments-" and six letters or digits; empty
// when it cannot be made or locked (with a log line; a later call tries
// again). A lock file inside marks it as in use while the run lasts.
QString privateFolder();

// Removes this run's folder with what it holds (at the end of the program);
// the next privateFolder() makes a new one.
void removePrivateFolder();

// Removes the folders that earlier runs of this user left in tempFolder:
// folders of this user named as privateFolder() names them, not links,
// holding the lock file of a program that no longer runs, and unchanged for
// some minutes (a program makes its folder a moment before it locks it).
// Only the files a run puts there go; a folder that holds anything else
// stays (logged). Returns the paths removed.
QStringList removeFoldersOfEarlierRuns(const QString &tempFolder);

// Writes the bytes into the private folder under the stored name's safe file
// name, replacing an older file of that name. Returns the path, or an empty
// text when the file could not be written completely.
QString writeTemporary(const QString &storedName, const QByteArray &bytes);

// Attachments are held with 32-bit sizes.
constexpr qint64 kMaxFileSize = (qint64(1) << 31) - 1;

enum class ReadResult { Read, Unreadable, TooLarge };

// Reads the whole file into bytes, in one buffer that is kept as it is.
// TooLarge, with a log line and nothing read, for a file of more than
// maxSize bytes or of 2 GiB or more. Unreadable, with a log line, for a file
// that cannot be opened or is no regular file, that reads short, or that
// there is not enough memory for. bytes changes only when the file is read.
ReadResult readWhole(const QString &path, QByteArray &bytes, qint64 maxSize = kMaxFileSize);

// Writes the attachment out and starts the program on it, with the path as
// its only argument. Nothing starts when the file could not be written.
bool openWith(const QString &program, const QString &storedName, const QByteArray &bytes);

} // namespace Attachments
