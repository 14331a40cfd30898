/*
 * Sorts attachment files by suffix, derives the names they are stored under, and hands attachment
 * bytes to an outside program. openWith() writes the bytes through writeTemporary() into one
 * private folder shared by every call, under a name cut down by safeFileName(), and then starts
 * the program detached on that path. readWhole() loads a regular file no larger than kMaxFileSize.
 * Failures are written to the error log and come back as false or an empty string.
 */
#include "attachments.h"

#include "errorlog.h"
#include "processlauncher.h"
#include "regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace Attachments {

Kind kindOfFile(const QString &path)
{
    // Case is ignored, so "Song.MP3" gives Audio; suffix() takes the text after the last dot, so
    // "a.tar.mm" is a MindMap and a name with no dot is None.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wav") || suffix == QLatin1String("mp3")
        || suffix == QLatin1String("mid"))
        return Kind::Audio;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
        || suffix == QLatin1String("png") || suffix == QLatin1String("gif")
        || suffix == QLatin1String("bmp"))
        return Kind::Picture;
    if (suffix == QLatin1String("mm"))
        return Kind::MindMap;
    return Kind::None;
}

QString audioStoredName(const QString &path)
{
    QString name = path;
    // A "/" at the very start stops the loop and stays.
    for (int p = name.indexOf(QLatin1Char('/')); p > 0; p = name.indexOf(QLatin1Char('/')))
        name.remove(0, p + 1);
    return name;
}

QString mindMapStoredName(const QString &applicationDir, const QString &path)
{
    return applicationDir + QLatin1Char('/') + QFileInfo(path).fileName();
}

QString safeFileName(const QString &storedName)
{
    QString name = storedName;
    // Either separator counts, whichever comes last, so "a\b/c.png" and "a/b\c.png" both give
    // "c.png"; max is -1 only when neither occurs.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')),
                                   name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        name.remove(0, cut + 1);
    // A name ending in a separator, ".", or ".." would point at the folder or its parent, so a
    // fixed name replaces it.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("attachment");
    return name;
}

QString privateFolder()
{
    // QTemporaryDir makes the folder with mode 0700 under a fresh name.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kognitra-XXXXXX"));
    // The static initializer runs setAutoRemove(false) once, on the first call, so the folder is
    // not removed when the static is destroyed.
    static const bool kept = (folder.setAutoRemove(false), true);
    Q_UNUSED(kept);
    return folder.isValid() ? folder.path() : QString();
}

QString writeTemporary(const QString &storedName, const QByteArray &bytes)
{
    const QString folder = privateFolder();
    if (folder.isEmpty()) {
        writeErrorLog(QStringLiteral("The folder for opened attachments could not be made."));
        return QString();
    }
    const QString path = folder + QLatin1Char('/') + safeFileName(storedName);
    QFile file(path);
    // Truncate replaces an earlier attachment that has the same safe name. A short write or a
    // failed flush counts as failure, and the partial file is then removed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != bytes.size() || !file.flush()) {
        writeErrorLog(QStringLiteral("The attachment %1 could not be written: %2")
                              .arg(path, file.errorString()));
        file.close();
        file.remove();
        return QString();
    }
    return path;
}

bool readWhole(const QString &path, QByteArray &bytes)
{
    QFile file;
    QString reason;
    if (!openRegularFileForReading(file, path, &reason)) {
        writeErrorLog(QStringLiteral("The attachment %1 could not be opened: %2")
                              .arg(path, reason));
        return false;
    }
    const qint64 size = file.size();
    // The size is checked before reading, so an oversized file is never loaded.
    if (size > kMaxFileSize) {
        writeErrorLog(QStringLiteral("The attachment %1 is too large (%2 bytes).")
                              .arg(path).arg(size));
        return false;
    }
    QByteArray data = file.read(size);
    // A short read also fails, for example when the file shrinks after size(); bytes is assigned
    // only on success.
    if (data.size() != size || file.error() != QFileDevice::NoError) {
        writeErrorLog(QStringLiteral("The attachment %1 could not be read completely.").arg(path));
        return false;
    }
    bytes = std::move(data);
    return true;
}

bool openWith(const QString &program, const QString &storedName, const QByteArray &bytes)
{
    const QString path = writeTemporary(storedName, bytes);
    if (path.isEmpty())
        return false;
    // The temporary path is the program's only argument, and the file is not removed here.
    return CMXProcessLauncher::instance()->startDetached(program, {path});
}

} // namespace Attachments
