#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Marks a folder as in use by one running program: a profile folder while
// its user is logged in, written or deleted, the folder of opened
// attachments while the program runs. The mark is a lock file in the
// folder. One left by a program that has ended is taken over; a damaged one,
// which no running program can hold (not a small regular file, or no process
// id in it), is removed once it is a minute old. A FIFO or device in its
// place is never opened.
class CFolderLock
{
public:
    enum class Result { Locked, OpenElsewhere, Failed };
    // Whether lock() makes a missing folder (private to the user). A folder
    // it made goes again with unlock() while it is empty, also when it could
    // not be locked.
    enum class Folder { Existing, Make };

    CFolderLock();
    ~CFolderLock();
    CFolderLock(const CFolderLock &) = delete;
    CFolderLock &operator=(const CFolderLock &) = delete;

    // Locks the folder, first giving up a lock held on another one. Failed:
    // the lock file could not be made (the folder is missing or not
    // writable); the caller says what that means.
    Result lock(const QString &folder, Folder making = Folder::Existing);
    void unlock();
    // True while this object holds the lock of that folder.
    bool holds(const QString &folder) const;
    // After OpenElsewhere: the computer named in the lock file when it is not
    // this one (a home folder shared by several computers), else empty.
    QString otherHost() const { return m_otherHost; }

    // The name of the lock file in a folder.
    static const char *fileName();

protected:
    // True while this object holds a lock, of whichever folder.
    bool isLocked() const;

private:
    Result tryLock(QLockFile &lock, const QString &path);

    std::unique_ptr<QLockFile> m_lock;
    QString m_folder;
    QString m_madeFolder;
    QString m_otherHost;
};
