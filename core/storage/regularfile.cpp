#include "regularfile.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool openRegularFileForReading(QFile &file, const QString &path, QString *reason)
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
#ifdef Q_OS_UNIX
    // O_NONBLOCK keeps open() from waiting for a FIFO's writer; fstat on the
    // open descriptor then judges the very file that would be read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("not a regular file"));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return fail(QStringLiteral("the file could not be opened"));
    }
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
#else
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("not a regular file"));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    return true;
#endif
}

bool appendFromFile(QFile &file, qint64 count, std::vector<unsigned char> &bytes, QString *reason)
{
    const std::size_t start = bytes.size();
    bytes.resize(start + static_cast<std::size_t>(count));
    qint64 done = 0;
    while (done < count) {
        const qint64 got =
            file.read(reinterpret_cast<char *>(bytes.data() + start) + done, count - done);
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
