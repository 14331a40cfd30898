#include "storage/attachments.h"

#include "storage/errorlog.h"
#include "storage/folderlock.h"
#include "storage/processlauncher.h"
#include "storage/regularfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <new>

#include <unistd.h>

namespace Attachments {

Kind kindOfFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wav") || suffix == QLatin1String("mp3")
        || suffix == QLatin1String("mid"))
        return Kind::Audio;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
        || suffix == QLatin1String("png") || suffix == QLatin1String("gif")
        || suffix == QLatin1String("bmp"))
        return Kind::Picture;
    if (suffix == QLatin1String("mm"))
        return Kind::MindMap;
    return Kind::None;
}

QString audioStoredName(const QString &path)
{
    QString name = path;
    // A "/" at the very start stops the loop and stays.
    for (int p = name.indexOf(QLatin1Char('/')); p > 0; p = name.indexOf(QLatin1Char('/')))
        name.remove(0, p + 1);
    return name;
}

QString mindMapStoredName(const QString &applicationDir, const QString &path)
{
    return applicationDir + QLatin1Char('/') + QFileInfo(path).fileName();
}

QString safeFileName(const QString &storedName)
{
    QString name = storedName;
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')),
                                   name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        name.remove(0, cut + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("attachment");
    return name;
}

namespace {

// The run folder's name is this and six letters or digits: a name nobody
// gives a folder of their own, so that the start-up cleanup finds no other.
const char kRunFolderPrefix[] = "kognitra-opened-attachments-";

// An unlocked folder younger than this may belong to a program that has
// just made it and is about to lock it.
constexpr qint64 kUnlockedFolderAgeSeconds = 5 * 60;

// The folder of this run and the lock that marks it as in use. Destroyed
// at the latest when the program ends, and the folder with it.
struct RunFolder
{
    QTemporaryDir folder{QDir::tempPath() + QLatin1Char('/') + QLatin1String(kRunFolderPrefix)
                         + QStringLiteral("XXXXXX")};
    // Declared after the folder, so that it is given back before the folder
    // goes: the lock would miss its file.
    CFolderLock lock;
};

// Removes the regular files that a run puts into its folder (the opened
// attachments), then the lock with the folder; anything else stays, and the
// folder with it. True when the folder is gone.
bool removeRunFolder(const QString &path, CFolderLock &lock)
{
    QDir folder(path);
    const QFileInfoList files =
        folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        if (!file.isSymLink() && file.fileName() != QLatin1String(CFolderLock::fileName()))
            folder.remove(file.fileName());
    }
    lock.unlock();
    return QDir().rmdir(path);
}

std::unique_ptr<RunFolder> &runFolder()
{
    static std::unique_ptr<RunFolder> current;
    return current;
}

} // namespace

QString privateFolder()
{
    std::unique_ptr<RunFolder> &current = runFolder();
    if (!current) {
        // QTemporaryDir makes the folder with mode 0700 under a fresh name.
        auto made = std::make_unique<RunFolder>();
        if (!made->folder.isValid())
            return QString();
        // Unlocked, the folder could go in another program's start-up
        // cleanup while it is in use: it is removed again and not used.
        if (made->lock.lock(made->folder.path()) != CFolderLock::Result::Locked) {
            writeErrorLog(QStringLiteral("The folder %1 for opened attachments could not be "
                                         "locked; it is not used.")
                              .arg(made->folder.path()));
            return QString();
        }
        current = std::move(made);
    }
    return current->folder.path();
}

void removePrivateFolder()
{
    runFolder().reset();
}

QStringList removeFoldersOfEarlierRuns(const QString &tempFolder)
{
    static const QRegularExpression pattern(
        QStringLiteral("^%1[A-Za-z0-9]{6}$")
            .arg(QRegularExpression::escape(QLatin1String(kRunFolderPrefix))));
    QStringList removed;
    const QDir dir(tempFolder);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot
                                              | QDir::NoSymLinks);
    for (const QString &entry : entries) {
        if (!pattern.match(entry).hasMatch())
            continue;
        const QString path = dir.filePath(entry);
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
            continue;
        // Another program makes its folder first and locks it a moment later.
        const QDateTime modified = info.fileTime(QFileDevice::FileModificationTime);
        if (!modified.isValid()
            || modified.secsTo(QDateTime::currentDateTimeUtc()) < kUnlockedFolderAgeSeconds)
            continue;
        // A run's folder holds its lock file; a lock held by a running
        // program keeps the folder, this run's included, and the lock of a
        // program that has ended is taken over.
        const QFileInfo lockFile(
            QDir(path).filePath(QString::fromLatin1(CFolderLock::fileName())));
        if (lockFile.isSymLink() || !lockFile.isFile())
            continue;
        CFolderLock lock;
        if (lock.lock(path) != CFolderLock::Result::Locked)
            continue;
        if (removeRunFolder(path, lock))
            removed << path;
        else
            writeErrorLog(QStringLiteral("The folder %1 of an earlier run was kept: it holds "
                                         "what Kognitra does not put there.")
                              .arg(path));
    }
    return removed;
}

QString writeTemporary(const QString &storedName, const QByteArray &bytes)
{
    const QString folder = privateFolder();
    if (folder.isEmpty()) {
        writeErrorLog(QStringLiteral("The folder for opened attachments could not be made."));
        return QString();
    }
    const QString path = folder + QLatin1Char('/') + safeFileName(storedName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != bytes.size() || !file.flush()) {
        writeErrorLog(QStringLiteral("The attachment %1 could not be written: %2")
                              .arg(path, file.errorString()));
        file.close();
        file.remove();
        return QString();
    }
    return path;
}

ReadResult readWhole(const QString &path, QByteArray &bytes, qint64 maxSize)
{
    QFile file;
    QString reason;
    if (openRegularFileForReading(file, path, &reason) != FileOpening::Opened) {
        writeErrorLog(QStringLiteral("The attachment %1 could not be opened: %2")
                              .arg(path, reason));
        return ReadResult::Unreadable;
    }
    const qint64 size = file.size();
    if (size > std::min(maxSize, kMaxFileSize)) {
        writeErrorLog(QStringLiteral("The attachment %1 is too large (%2 bytes).")
                              .arg(path).arg(size));
        return ReadResult::TooLarge;
    }
    // Read in place into the one buffer the card keeps: an attachment may
    // take much of the memory there is, and running out of it is no reason
    // to end the program.
    QByteArray data;
    try {
        data = QByteArray(size, Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        writeErrorLog(QStringLiteral("The attachment %1 could not be read: not enough memory for "
                                     "%2 bytes.")
                              .arg(path).arg(size));
        return ReadResult::Unreadable;
    }
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(data.data() + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    if (done != size || file.error() != QFileDevice::NoError) {
        writeErrorLog(QStringLiteral("The attachment %1 could not be read completely.").arg(path));
        return ReadResult::Unreadable;
    }
    bytes = std::move(data);
    return ReadResult::Read;
}

bool openWith(const QString &program, const QString &storedName, const QByteArray &bytes)
{
    const QString path = writeTemporary(storedName, bytes);
    if (path.isEmpty())
        return false;
    return CMXProcessLauncher::instance()->startDetached(program, {path});
}

} // namespace Attachments
