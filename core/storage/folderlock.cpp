#include "storage/folderlock.h"

#include "storage/errorlog.h"
#include "storage/regularfile.h"
#include "storage/savefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// More than any lock file Qt writes holds (process id, program name, host
// name, machine and boot ids), far less than anything worth reading.
constexpr qint64 kMaxLockFileSize = 4096;

// A damaged lock file younger than this may be one that a program is
// writing right now.
constexpr qint64 kDamagedLockAgeSeconds = 60;

// What stands where a lock file belongs.
struct LockFileLook
{
    enum class State { Missing, Lock, OtherHost, Damaged };
    State state = State::Missing;
    // OtherHost: the computer the lock file names.
    QString host;
    // Damaged: what is wrong with it, for the log.
    QString damage;
    bool isFolder = false;
    qint64 ageSeconds = 0;
};

QString kindOfNonRegular(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("a device");
}

// Looks at the lock file's place without following a link and without
// waiting: only a small regular file is read. Qt's lock would open anything
// it finds there to read the process id.
LockFileLook look(const QString &path)
{
    LockFileLook seen;
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return seen;
    seen.state = LockFileLook::State::Damaged;
    seen.isFolder = S_ISDIR(status.st_mode);
    seen.ageSeconds = QDateTime::currentSecsSinceEpoch() - static_cast<qint64>(status.st_mtime);
    if (!S_ISREG(status.st_mode)) {
        seen.damage = kindOfNonRegular(status.st_mode);
        return seen;
    }
    if (status.st_size > kMaxLockFileSize) {
        seen.damage = QStringLiteral("larger than a lock file");
        return seen;
    }
    QFile file;
    QString reason;
    if (openRegularFileForReading(file, path, &reason) != FileOpening::Opened) {
        seen.damage = reason;
        return seen;
    }
    // Qt writes the process id, the program's name, the host name and the
    // machine's id, one a line.
    const QList<QByteArray> lines = file.read(kMaxLockFileSize).split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    if (!isNumber || pid <= 0) {
        seen.damage = status.st_size == 0 ? QStringLiteral("empty")
                                          : QStringLiteral("no process id in it");
        return seen;
    }
    // Qt's lock counts one of another computer as held for good: that
    // program may be running there, on a home folder both computers share.
    const QString host = QString::fromUtf8(lines.value(2));
    const QByteArray machine = lines.value(3);
    if ((!host.isEmpty() && host != QSysInfo::machineHostName())
        || (!machine.isEmpty() && machine != QSysInfo::machineUniqueId())) {
        seen.state = LockFileLook::State::OtherHost;
        seen.host = host;
        return seen;
    }
    seen.state = LockFileLook::State::Lock;
    return seen;
}

bool isRemovable(const LockFileLook &seen)
{
    return seen.state == LockFileLook::State::Damaged
           && seen.ageSeconds >= kDamagedLockAgeSeconds;
}

// Removes an old damaged lock file. Qt removes a stale lock under a second
// lock beside it; taking the same one here means that two programs never
// both remove a lock file and then each take the lock.
bool removeDamaged(const QString &path)
{
    const QString guardPath = path + QStringLiteral(".rmlock");
    const LockFileLook guardSeen = look(guardPath);
    if (guardSeen.state != LockFileLook::State::Missing
        && guardSeen.state != LockFileLook::State::Lock)
        return false;
    QLockFile guard(guardPath);
    if (!guard.tryLock(0))
        return false;
    const LockFileLook seen = look(path);
    if (seen.state == LockFileLook::State::Missing)
        return true;
    if (!isRemovable(seen))
        return false;
    const QByteArray native = QFile::encodeName(path);
    if ((seen.isFolder ? ::rmdir(native.constData()) : ::unlink(native.constData())) != 0) {
        writeErrorLog(QStringLiteral("The damaged lock file %1 (%2) could not be removed: %3")
                          .arg(path, seen.damage, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    writeErrorLog(
        QStringLiteral("The damaged lock file %1 (%2) was removed.").arg(path, seen.damage));
    return true;
}

} // namespace

CFolderLock::CFolderLock() = default;

CFolderLock::~CFolderLock()
{
    unlock();
}

const char *CFolderLock::fileName()
{
    return ".kognitra-lock";
}

CFolderLock::Result CFolderLock::lock(const QString &folder, Folder making)
{
    const QString cleanFolder = QDir::cleanPath(folder);
    if (holds(cleanFolder))
        return Result::Locked;
    unlock();
    m_otherHost.clear();
    QString made;
    if (making == Folder::Make && !QFileInfo(cleanFolder).isDir()
        && QDir().mkdir(cleanFolder, kPrivateFolderMode))
        made = cleanFolder;
    const QString path = cleanFolder + QLatin1Char('/') + QString::fromLatin1(fileName());
    auto lock = std::make_unique<QLockFile>(path);
    // Only the lock of a program that is no longer running counts as stale,
    // however long it has been held.
    lock->setStaleLockTime(0);
    const Result result = tryLock(*lock, path);
    // Without the lock too, the caller may still write into the folder.
    m_madeFolder = made;
    if (result == Result::Locked) {
        m_lock = std::move(lock);
        m_folder = cleanFolder;
    }
    return result;
}

CFolderLock::Result CFolderLock::tryLock(QLockFile &lock, const QString &path)
{
    const LockFileLook seen = look(path);
    if (seen.state == LockFileLook::State::OtherHost) {
        m_otherHost = seen.host;
        return Result::OpenElsewhere;
    }
    // Once removed, the lock is tried once more.
    if (seen.state == LockFileLook::State::Damaged && !(isRemovable(seen) && removeDamaged(path)))
        return Result::OpenElsewhere;
    if (lock.tryLock(0))
        return Result::Locked;
    return lock.error() == QLockFile::LockFailedError ? Result::OpenElsewhere : Result::Failed;
}

void CFolderLock::unlock()
{
    m_lock.reset();
    // A folder made for the lock goes with it unless something was put in.
    if (!m_madeFolder.isEmpty())
        QDir().rmdir(m_madeFolder);
    m_folder.clear();
    m_madeFolder.clear();
}

bool CFolderLock::isLocked() const
{
    return m_lock && m_lock->isLocked();
}

bool CFolderLock::holds(const QString &folder) const
{
    return isLocked() && QDir::cleanPath(folder) == m_folder;
}
