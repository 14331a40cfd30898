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
