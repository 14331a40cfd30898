#include "folderlock.h"

#include "errorlog.h"

#include <QDir>
#include <QLockFile>

CFolderLock::CFolderLock() = default;

CFolderLock::~CFolderLock() = default;

const char *CFolderLock::fileName()
{
    return ".kognitra-lock";
}

CFolderLock::Result CFolderLock::lock(const QString &profileFolder)
{
    const QString folder = QDir::cleanPath(profileFolder);
    if (holds(folder))
        return Result::Locked;
    unlock();
    auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/')
                                            + QString::fromLatin1(fileName()));
    // Only the lock of a program that is no longer running counts as stale,
    // however long a user stays logged in.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        m_folder = folder;
        return Result::Locked;
    }
    if (lock->error() == QLockFile::LockFailedError)
        return Result::OpenElsewhere;
    writeErrorLog(QStringLiteral("The profile folder %1 could not be locked; the profile is "
                                 "opened without a lock.")
                      .arg(folder));
    return Result::Failed;
}

void CFolderLock::unlock()
{
    m_lock.reset();
    m_folder.clear();
}

bool CFolderLock::isLocked() const
{
    return m_lock && m_lock->isLocked();
}

bool CFolderLock::holds(const QString &profileFolder) const
{
    return isLocked() && QDir::cleanPath(profileFolder) == m_folder;
}
