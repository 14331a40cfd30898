#include "storage/savefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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

// "." and six letters or digits: the random part of a write's own name, and
// what QSaveFile appends while it links a file in.
constexpr int kRandomPartSize = 7;

QString randomPart()
{
    static const char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part(QLatin1Char('.'));
    for (int i = 1; i < kRandomPartSize; ++i)
        part += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return part;
}

bool isRandomPart(QStringView text)
{
    if (text.size() != kRandomPartSize || text.front() != QLatin1Char('.'))
        return false;
    for (const QChar c : text.mid(1)) {
        if (!(c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    }
    return true;
}

// The path a marked temporary name of markedTemporaryName() stands for;
// empty for any other name.
QString targetOfTemporary(const QString &temporary)
{
    const qsizetype markerEnd = temporary.size() - kRandomPartSize;
    if (markerEnd <= 0 || !isRandomPart(QStringView(temporary).mid(markerEnd))
        || !QStringView(temporary).left(markerEnd).endsWith(markerText()))
        return QString();
    return temporary.left(markerEnd - markerText().size());
}

bool oldEnoughToRemove(const QFileInfo &leftover)
{
    const QDateTime modified = leftover.fileTime(QFileDevice::FileModificationTime);
    return modified.isValid()
           && modified.secsTo(QDateTime::currentDateTimeUtc()) > kSaveLeftoverAgeSeconds;
}

} // namespace

QString markedTemporaryName(const QString &path)
{
    const QString marked = path + markerText();
    QString name;
    do {
        name = marked + randomPart();
    } while (QFileInfo::exists(name) || QFileInfo(name).isSymLink());
    return name;
}

bool isSaveLeftover(const QString &fileName, const QString &targetName)
{
    const QString marked = targetName + markerText();
    if (!fileName.startsWith(marked))
        return false;
    // The name of older versions, a write's own name, that name while
    // QSaveFile links it in, and the lock Qt's settings take on it.
    QStringView rest = QStringView(fileName).mid(marked.size());
    for (int parts = 0; parts < 2 && !rest.isEmpty(); ++parts) {
        if (rest == QLatin1String(".lock") && parts == 1)
            return true;
        if (!isRandomPart(rest.left(kRandomPartSize)))
            return false;
        rest = rest.mid(kRandomPartSize);
    }
    return rest.isEmpty();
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
        const QFileInfo info(leftover);
        // A young one may be another program's write in progress.
        if (info.isFile() && oldEnoughToRemove(info) && QFile::remove(leftover))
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

QString saveTarget(const QString &path)
{
    // QSaveFile writes through a link to the file it points at.
    const QFileInfo named(path);
    return named.isSymLink() ? named.symLinkTarget() : path;
}

bool isRefusedSaveTarget(const QString &target)
{
    const QFileInfo existing(target);
    return existing.exists() && (existing.isDir() || !existing.isWritable());
}

bool renameOver(const QString &temporary, const QString &target, QString *reason)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (error && reason)
        *reason = QString::fromLocal8Bit(error.message());
    return !error;
}

bool openForReplacing(QSaveFile &out)
{
    const QString target = saveTarget(out.fileName());
    // A folder or a file we may not write is refused by QSaveFile in its own
    // words.
    if (isRefusedSaveTarget(target)) {
        out.setFileName(target);
        return out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    const QFileInfo existing(target);
    removeSaveLeftovers(target);
    out.setFileName(markedTemporaryName(target));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // As QSaveFile does for the file it replaces.
    if (existing.exists())
        out.setPermissions(existing.permissions());
    return true;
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

bool commitSaveFile(QSaveFile &out, QFileDevice::Permissions mode, QString *reason)
{
    auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    // No cancelWriting() on failure: it would replace the error text; the
    // destructor removes the temporary file all the same.
    if (!out.flush() || out.error() != QFileDevice::NoError)
        return fail(out.errorString());
    if (mode && !out.setPermissions(mode))
        return fail(out.errorString());
    const QString temporary = out.fileName();
    if (!out.commit())
        return fail(out.errorString());
    const QString target = targetOfTemporary(temporary);
    if (target.isEmpty())
        return true;
    // The complete file under its marked name takes the place of the old
    // one in one step.
    QString why;
    if (!renameOver(temporary, target, &why)) {
        QFile::remove(temporary);
        return fail(why);
    }
    return true;
}

bool writeFileSafely(const QString &path, const void *data, std::size_t size, QString *reason)
{
    QSaveFile out(path);
    QString why;
    const bool ok = openForReplacing(out)
                    && writeAll(out, static_cast<const char *>(data), static_cast<qint64>(size))
                    && commitSaveFile(out, kPrivateFileMode, &why);
    if (!ok && reason)
        *reason = why.isEmpty() ? out.errorString() : why;
    return ok;
}

bool writeFileSafely(const QString &path, const QByteArray &bytes, QString *reason)
{
    return writeFileSafely(path, bytes.constData(), static_cast<std::size_t>(bytes.size()), reason);
}
