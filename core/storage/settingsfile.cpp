#include "storage/settingsfile.h"

#include "storage/savefile.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QVariantMap>

namespace {

// A value as the file gives it back: a text, or a list of texts.
QVariant asStored(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value;
    return value.toString();
}

QVariantMap contentsOf(const QSettings &settings)
{
    QVariantMap contents;
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        contents.insert(key, asStored(settings.value(key)));
    return contents;
}

// Empty, or its last line ended: a file cut right after a value reads back
// with that value whole, but not with its line's end.
bool lastLineEnded(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    return size == 0 || (file.seek(size - 1) && file.read(1) == "\n");
}

// A copy of target (empty when there is none) under a marked temporary
// name, with target's mode or, for a new file, the owner's alone.
bool copyToWriteOn(const QString &target, const QString &copy, QString &reason)
{
    const QFileInfo existing(target);
    QByteArray bytes;
    if (existing.exists()) {
        QFile in(target);
        if (!in.open(QIODevice::ReadOnly)) {
            reason = in.errorString();
            return false;
        }
        bytes = in.readAll();
        if (in.error() != QFileDevice::NoError) {
            reason = in.errorString();
            return false;
        }
    }
    QFile out(copy);
    const QFileDevice::Permissions mode =
            existing.exists() ? existing.permissions() : kPrivateFileMode;
    if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, mode)
        && writeAll(out, bytes))
        return true;
    reason = out.errorString();
    out.remove();
    return false;
}

} // namespace

bool changeIniFile(const QString &path, const std::function<void(QSettings &)> &change,
                   QString *reason)
{
    QString why;
    auto fail = [reason, &why]() {
        if (reason)
            *reason = why;
        return false;
    };
    const QString target = saveTarget(path);
    if (isRefusedSaveTarget(target)) {
        // Refused in the file system's words.
        QFile refused(target);
        refused.open(QIODevice::WriteOnly | QIODevice::Append);
        why = refused.errorString();
        return fail();
    }
    // The lock QSettings takes for its own writes of the file.
    QLockFile lock(target + QStringLiteral(".lock"));
    if (!lock.lock()) {
        why = QStringLiteral("its lock file could not be made");
        return fail();
    }
    removeSaveLeftovers(target);
    const QString copy = markedTemporaryName(target);
    if (!copyToWriteOn(target, copy, why))
        return fail();
    QVariantMap written;
    {
        QSettings settings(copy, QSettings::IniFormat);
        change(settings);
        settings.sync();
        if (settings.status() == QSettings::AccessError) {
            QFile::remove(copy);
            why = QStringLiteral("the new keys could not be written");
            return fail();
        }
        written = contentsOf(settings);
    }
    // Read back under another name: QSettings remembers what it wrote to a
    // file and would answer from memory instead of from the file.
    const QString check = markedTemporaryName(target);
    if (!renameOver(copy, check, &why)) {
        QFile::remove(copy);
        return fail();
    }
    const bool whole =
            lastLineEnded(check) && contentsOf(QSettings(check, QSettings::IniFormat)) == written;
    if (!whole) {
        QFile::remove(check);
        why = QStringLiteral("the new file was not written whole (a full disk?)");
        return fail();
    }
    if (!renameOver(check, target, &why)) {
        QFile::remove(check);
        return fail();
    }
    return true;
}
