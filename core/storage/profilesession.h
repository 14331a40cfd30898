#pragma once

#include "encoding/serialization.h"
#include "storage/folderlock.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class QFileDevice;

// Who may write a profile, and whether this program's copy of it is still
// the file. Holds the lock of the profile open here (its user logged in, or
// being deleted), and remembers for every profile it read or wrote what the
// file was then and what record it held: another program may save a profile
// between this program's reading and its writing, and its work must not be
// written over.
class CProfileSession
{
public:
    // A file as it was: which file (device and inode, so that a file renamed
    // into its place is a different one), its size and last change.
    struct FileStamp
    {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedSeconds = 0;
        qint64 modifiedNanoseconds = 0;

        // The file open on that device, as it is now.
        static FileStamp of(const QFileDevice &open);
        // What path names now, not following a link.
        static FileStamp at(const QString &path);
        bool operator==(const FileStamp &other) const;
        bool operator!=(const FileStamp &other) const { return !(*this == other); }
    };

    // A user record, told apart from another by its size and a hash of its
    // bytes.
    struct RecordDigest
    {
        std::size_t size = 0;
        std::size_t hash = 0;

        static RecordDigest of(const unsigned char *bytes, std::size_t size);
        static RecordDigest of(const ByteVector &record)
        {
            return of(record.data(), record.size());
        }
        bool operator==(const RecordDigest &other) const;
    };

    // What writing a profile file would do to the file there.
    enum class Change {
        None,     // the file is what this program read or wrote, and so is the record
        Here,     // the file is unchanged, the record was changed in this program
        Moved,    // nothing at the file, and the file it was read from is unchanged
        OnDisk,   // the file it was read from was changed, replaced or removed since
        Occupied, // a file that this program never read stands where it would go
    };

    CProfileSession();
    ~CProfileSession();
    CProfileSession(const CProfileSession &) = delete;
    CProfileSession &operator=(const CProfileSession &) = delete;

    // --- the profile open here ---
    // Locks the profile folder of the named user, giving up the lock of the
    // profile open before. Failed still opens it, without a lock.
    CFolderLock::Result open(const QString &name, const QString &folder);
    void close();
    bool isOpen(const QString &name) const;
    // After open() answered OpenElsewhere: the other computer named in the
    // lock, else empty.
    QString otherHost() const;
    // Locks what writing the named user's profile in folder needs. The open
    // profile's lock goes along when its folder moved (the profiles folder
    // changed), the folder made first; anything but Locked keeps it where it
    // was. Any other profile is locked by writing for the time of the write,
    // its folder made first (and removed again while empty when writing
    // unlocks).
    CFolderLock::Result lockForWriting(const QString &name, const QString &folder,
                                       CFolderLock &writing);
    // Removes the open profile's folder: removeContent empties it, all but
    // the lock file, while the lock is held, so that no other program opens
    // the profile meanwhile; the lock file and the folder go last, and the
    // session is closed.
    void closeRemovingFolder(const std::function<void()> &removeContent);

    // --- what was read ---
    // The user's profile file, as it was read or written, and its record.
    void remember(const QString &name, const QString &file, const FileStamp &stamp,
                  const RecordDigest &record);
    void forget(const QString &name);
    void forgetAll();
    // True when file is no longer what was read or written last, or nothing
    // is remembered of the user.
    bool changedOnDisk(const QString &name, const QString &file) const;
    // What writing record to file would be (see Change).
    Change changeOf(const QString &name, const QString &file, const RecordDigest &record) const;

private:
    struct Reading
    {
        QString file;
        FileStamp stamp;
        RecordDigest record;
    };

    std::unique_ptr<CFolderLock> m_lock;
    QString m_otherHost;
    QString m_openName;
    QString m_openFolder;
    QHash<QString, Reading> m_readings;
};
