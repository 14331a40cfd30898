#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Marks a profile as open in this program while a user is logged in to it,
// so that a second program does not open the same profile and the two never
// overwrite each other's changes unnoticed. The mark is a lock file in the
// profile's folder; one left by a program that has ended is taken over.
class CFolderLock
{
public:
    enum class Result { Locked, OpenElsewhere, Failed };

    CFolderLock();
    ~CFolderLock();
    CFolderLock(const CFolderLock &) = delete;
    CFolderLock &operator=(const CFolderLock &) = delete;

    // Locks the profile folder, first giving up a lock held on another one.
    // Failed: the lock file could not be made (the folder is missing or not
    // writable), with a log line.
    Result lock(const QString &profileFolder);
    void unlock();
    // True while this object holds the lock of that folder.
    bool holds(const QString &profileFolder) const;

    // The name of the lock file in a profile folder.
    static const char *fileName();

protected:
    // True while this object holds a lock, of whichever folder.
    bool isLocked() const;

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_folder;
};
