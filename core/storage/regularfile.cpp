/*
 * Two helpers for reading outside files: one opens a path only once the descriptor it opened is
 * known to be a regular file, and the other reads an exact byte count into a vector. On Unix,
 * POSIX open and fstat check the file before the descriptor is handed to QFile; elsewhere
 * QFileInfo checks the path and QFile opens it by name.
 */
#include "storage/regularfile.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

FileOpening openRegularFileForReading(QFile &file, const QString &path, QString *reason)
{
    // Sets reason only when one was given, and passes the status through.
    auto refuse = [reason](FileOpening opening, const QString &why) {
        if (reason)
            *reason = why;
        return opening;
    };
    const QString notRegular = QStringLiteral("not a regular file");
#ifdef Q_OS_UNIX
    // O_NONBLOCK keeps open() from waiting for a FIFO's writer; fstat on the
    // open descriptor then judges the very file that would be read.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refuse(FileOpening::Failed, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // A failed fstat answers Failed, a folder Folder, and any other kind that is not regular
        // NotRegular.
        const FileOpening refused = !known                    ? FileOpening::Failed
                                    : S_ISDIR(info.st_mode) ? FileOpening::Folder
                                                            : FileOpening::NotRegular;
        return refuse(refused, notRegular);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Returns to blocking reads once the file is known to be regular.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return refuse(FileOpening::Failed, QStringLiteral("the file could not be opened"));
    }
    file.setFileName(path);
    // AutoCloseHandle gives fd to QFile to close; if opening fails, fd is still closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(FileOpening::Failed, file.errorString());
    }
    return FileOpening::Opened;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(FileOpening::Failed, notRegular);
    if (info.isDir())
        return refuse(FileOpening::Folder, notRegular);
    if (!info.isFile())
        return refuse(FileOpening::NotRegular, notRegular);
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(FileOpening::Failed, file.errorString());
    return FileOpening::Opened;
#endif
}

bool appendFromFile(QFile &file, qint64 count, std::vector<unsigned char> &bytes, QString *reason)
{
    const std::size_t start = bytes.size();
    // Grown first so that read() writes straight into the vector; a failed allocation throws here.
    bytes.resize(start + static_cast<std::size_t>(count));
    qint64 done = 0;
    while (done < count) {
        const qint64 got =
            file.read(reinterpret_cast<char *>(bytes.data() + start) + done, count - done);
        // Zero means the file ended before count bytes; cutting back to start leaves no partial
        // read appended.
        if (got <= 0) {
            bytes.resize(start);
            if (reason)
                *reason = got < 0 ? file.errorString()
                                  : QStringLiteral("the file became shorter while it was read "
                                                   "(%1 of %2 bytes)")
                                        .arg(done)
                                        .arg(count);
            return false;
        }
        done += got;
    }
    return true;
}
