/*
 * Keeps a profile folder lock and, for each profile read or written, a stamp of its file and a
 * digest of its record, so that a later write can be classified before it happens. open and close
 * manage the single lock of the profile open here. lockForWriting reuses or moves that lock, or
 * has the caller's CFolderLock lock the folder instead. remember stores one Reading per user name,
 * and changedOnDisk and changeOf compare it with a fresh lstat stamp of the path.
 */
#include "storage/profilesession.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QHashFunctions>

#include <sys/stat.h>

namespace {

CProfileSession::FileStamp stampOf(const struct stat &status)
{
    CProfileSession::FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<quint64>(status.st_dev);
    stamp.inode = static_cast<quint64>(status.st_ino);
    stamp.size = static_cast<qint64>(status.st_size);
    stamp.modifiedSeconds = static_cast<qint64>(status.st_mtim.tv_sec);
    // Nanoseconds are kept, so two writes within one second still differ where the file system
    // records them.
    stamp.modifiedNanoseconds = static_cast<qint64>(status.st_mtim.tv_nsec);
    return stamp;
}

} // namespace

CProfileSession::FileStamp CProfileSession::FileStamp::of(const QFileDevice &open)
{
    struct stat status {};
    // A closed device or a failed fstat answers the default stamp, which reads as no file.
    if (open.handle() < 0 || ::fstat(open.handle(), &status) != 0)
        return {};
    return stampOf(status);
}

CProfileSession::FileStamp CProfileSession::FileStamp::at(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return stampOf(status);
}

bool CProfileSession::FileStamp::operator==(const FileStamp &other) const
{
    return exists == other.exists && device == other.device && inode == other.inode
           && size == other.size && modifiedSeconds == other.modifiedSeconds
           && modifiedNanoseconds == other.modifiedNanoseconds;
}

CProfileSession::RecordDigest CProfileSession::RecordDigest::of(const unsigned char *bytes,
                                                                std::size_t size)
{
    // Equal size and hash count as the same record; the hash alone may collide.
    return {size, qHashBits(bytes, size)};
}

bool CProfileSession::RecordDigest::operator==(const RecordDigest &other) const
{
    return size == other.size && hash == other.hash;
}

CProfileSession::CProfileSession() = default;

CProfileSession::~CProfileSession() = default;

CFolderLock::Result CProfileSession::open(const QString &name, const QString &folder)
{
    close();
    auto lock = std::make_unique<CFolderLock>();
    const CFolderLock::Result result = lock->lock(folder);
    // Taken before the OpenElsewhere check, so otherHost() can name the other computer afterwards.
    m_otherHost = lock->otherHost();
    if (result == CFolderLock::Result::OpenElsewhere)
        return result;
    // Any other result, Failed included, keeps the lock object and the name, so the profile counts
    // as open.
    m_lock = std::move(lock);
    m_openName = name;
    m_openFolder = QDir::cleanPath(folder);
    return result;
}

void CProfileSession::close()
{
    m_lock.reset();
    m_openName.clear();
    m_openFolder.clear();
}

bool CProfileSession::isOpen(const QString &name) const
{
    return !m_openName.isEmpty() && name == m_openName;
}

QString CProfileSession::otherHost() const
{
    return m_otherHost;
}

CFolderLock::Result CProfileSession::lockForWriting(const QString &name, const QString &folder,
                                                    CFolderLock &writing)
{
    if (!isOpen(name))
        return writing.lock(folder, CFolderLock::Folder::Make);
    // The held lock already covers this folder; nothing new is taken.
    if (m_lock && m_lock->holds(folder))
        return CFolderLock::Result::Locked;
    auto lock = std::make_unique<CFolderLock>();
    const CFolderLock::Result result = lock->lock(folder, CFolderLock::Folder::Make);
    // Only a new lock that succeeds replaces the held one; otherwise m_lock stays on its earlier
    // folder.
    if (result == CFolderLock::Result::Locked) {
        m_lock = std::move(lock);
        m_openFolder = QDir::cleanPath(folder);
    }
    return result;
}

void CProfileSession::closeRemovingFolder(const std::function<void()> &removeContent)
{
    // Copied before close() clears m_openFolder; rmdir then removes the folder only if it is
    // empty.
    const QString folder = m_openFolder;
    removeContent();
    close();
    if (!folder.isEmpty())
        QDir().rmdir(folder);
}

void CProfileSession::remember(const QString &name, const QString &file, const FileStamp &stamp,
                               const RecordDigest &record)
{
    // Cleaned paths, so a/b/../c and a/c compare equal below; a second call for the same name
    // replaces the first.
    m_readings.insert(name, {QDir::cleanPath(file), stamp, record});
}

void CProfileSession::forget(const QString &name)
{
    m_readings.remove(name);
}

void CProfileSession::forgetAll()
{
    m_readings.clear();
}

bool CProfileSession::changedOnDisk(const QString &name, const QString &file) const
{
    const auto read = m_readings.constFind(name);
    return read == m_readings.cend() || read->file != QDir::cleanPath(file)
           || FileStamp::at(file) != read->stamp;
}

CProfileSession::Change CProfileSession::changeOf(const QString &name, const QString &file,
                                                  const RecordDigest &record) const
{
    const QString target = QDir::cleanPath(file);
    const FileStamp there = FileStamp::at(target);
    const auto read = m_readings.constFind(name);
    // Nothing is remembered of the user, so any file already there belongs to someone else.
    if (read == m_readings.cend())
        return there.exists ? Change::Occupied : Change::Here;
    if (there.exists) {
        // The same file may be reached by another path (a linked folder).
        if (there != read->stamp)
            return target == read->file ? Change::OnDisk : Change::Occupied;
        // Same file as remembered: only the record decides between None and Here.
        return record == read->record ? Change::None : Change::Here;
    }
    // For example, read from p/u and now written to q/u with nothing there: Moved while p/u keeps
    // its stamp, else OnDisk.
    if (target == read->file)
        return Change::OnDisk;
    // Written to a new folder, the copy here must still be the file's.
    return FileStamp::at(read->file) == read->stamp ? Change::Moved : Change::OnDisk;
}
