#include "savefile.h"

bool openForReplacing(QSaveFile &out)
{
    return out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool writeAll(QIODevice &out, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 written = out.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool commitSaveFile(QSaveFile &out, QFileDevice::Permissions mode)
{
    // No cancelWriting() on failure: it would replace the error text; the
    // destructor removes the temporary file all the same.
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return false;
    if (mode && !out.setPermissions(mode))
        return false;
    return out.commit();
}

bool writeFileSafely(const QString &path, const void *data, std::size_t size, QString *reason)
{
    QSaveFile out(path);
    const bool ok = openForReplacing(out)
                    && writeAll(out, static_cast<const char *>(data), static_cast<qint64>(size))
                    && commitSaveFile(out, kPrivateFileMode);
    if (!ok && reason)
        *reason = out.errorString();
    return ok;
}

bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *reason)
{
    return writeFileSafely(path, bytes.constData(), static_cast<std::size_t>(bytes.size()), reason);
}
