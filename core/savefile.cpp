#include "savefile.h"

#include <QByteArray>
#include <QSaveFile>

bool writeFileSafely(const QString &path, const void *data, std::size_t size, QString *reason)
{
    QSaveFile out(path);
    auto fail = [&] {
        if (reason)
            *reason = out.errorString();
        out.cancelWriting();
        return false;
    };
    if (!out.open(QIODevice::WriteOnly))
        return fail();
    const char *bytes = static_cast<const char *>(data);
    std::size_t written = 0;
    while (written < size) {
        const qint64 n = out.write(bytes + written, qint64(size - written));
        if (n <= 0)
            return fail();
        written += std::size_t(n);
    }
    // QSaveFile keeps small writes in its buffer and would rename the file
    // even when writing that buffer out fails: flush and check first.
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return fail();
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail();
    if (!out.commit()) {
        if (reason)
            *reason = out.errorString();
        return false;
    }
    return true;
}

bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *reason)
{
    return writeFileSafely(path, bytes.constData(), std::size_t(bytes.size()), reason);
}
