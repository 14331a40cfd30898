#pragma once

// Reading and planting files in a test's scratch folders.

#include "storage/folderlock.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QSysInfo>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The whole file; a marker that no file holds when it cannot be read, so a
// missing file never passes for an empty one.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Writes bytes to path, making its folders first; fails the running test when
// that does not work. Returns nothing, as QVERIFY needs.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The owner's, group's and others' permission bits of a file or folder.
inline QFileDevice::Permissions modeOf(const QString &path)
{
    return QFileInfo(path).permissions()
           & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
              | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
              | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// Replaces the file at path as another program's safe save does: a complete
// new file renamed over the old one.
inline void replaceFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.commit());
}

// Writes at lockFile the lock file of a program on this computer that has
// ended without giving its lock back, as a killed program leaves it.
inline void plantLockOfEndedProgram(const QString &lockFile)
{
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    QVERIFY(ended > 0);
    QCOMPARE(::waitpid(ended, nullptr, 0), ended);
    writeFile(lockFile, QByteArray::number(ended) + "\nkognitra\n"
                            + QSysInfo::machineHostName().toUtf8() + '\n'
                            + QSysInfo::machineUniqueId() + '\n');
}

// What a second program finds when it tries the folder: open in another.
inline bool openElsewhere(const QString &folder)
{
    CFolderLock probe;
    return probe.lock(folder) == CFolderLock::Result::OpenElsewhere;
}

// Sets the modification time of a file or folder back by the given seconds:
// something left behind long ago. A link grows old itself, not what it
// points at.
inline void makeOld(const QString &path, int seconds = 600)
{
    timespec times[2] = {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = QDateTime::currentSecsSinceEpoch() - seconds;
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times,
                         AT_SYMLINK_NOFOLLOW),
             0);
}
