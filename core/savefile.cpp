#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

namespace {

constexpr QFileDevice::Permissions kNotOwner =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

QString markerText()
{
    return QString::fromLatin1(kSaveMarker);
}

} // namespace

bool isSaveLeftover(const QString &fileName, const QString &targetName)
{
    const QString marked = targetName + markerText();
    if (fileName == marked)
        return true;
    // What QSaveFile appends while it links its file in: a dot and six
    // letters or digits.
    static const QRegularExpression random(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    return fileName.size() == marked.size() + 7 && fileName.startsWith(marked)
           && random.match(fileName.mid(marked.size())).hasMatch();
}

QStringList removeSaveLeftovers(const QString &path)
{
    const QFileInfo target(path);
    const QDir dir = target.absoluteDir();
    const QString targetName = target.fileName();
    // No name filter: a wildcard filter built from the name would read "["
    // in a user's name as a pattern.
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    QStringList removed;
    for (const QString &entry : entries) {
        if (!isSaveLeftover(entry, targetName))
            continue;
        const QString leftover = dir.filePath(entry);
        if (QFileInfo(leftover).isFile() && QFile::remove(leftover))
            removed << leftover;
    }
    return removed;
}

bool makePrivateFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return false;
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        return QDir().mkdir(path, kPrivateFolderMode) || QFileInfo(path).isDir();
    }
    if (!info.isDir())
        return false;
    if (info.permissions() & kNotOwner)
        return QFile::setPermissions(path, kPrivateFolderMode);
    return true;
}

bool openForReplacing(QSaveFile &out)
{
    QString target = out.fileName();
    if (!target.endsWith(markerText())) {
        const QFileInfo named(target);
        // QSaveFile writes through a link to the file it points at.
        if (named.isSymLink())
            target = named.symLinkTarget();
        const QFileInfo existing(target);
        // A folder or a file we may not write is refused by QSaveFile in its
        // own words.
        if (existing.exists() && (existing.isDir() || !existing.isWritable())) {
            out.setFileName(target);
            return out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        }
        removeSaveLeftovers(target);
        out.setFileName(target + markerText());
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        // As QSaveFile does for the file it replaces.
        if (existing.exists())
            out.setPermissions(existing.permissions());
        return true;
    }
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
    const QString temporary = out.fileName();
    if (!out.commit())
        return false;
    if (!temporary.endsWith(markerText()))
        return true;
    // The complete file under its marked name takes the place of the old
    // one in one step.
    const QString target = temporary.chopped(markerText().size());
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (error) {
        QFile::remove(temporary);
        return false;
    }
    return true;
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
