#pragma once

// What every fuzz target sets up once: an application object and a scratch
// HOME, so that the error log and settings never reach the real home folder.

#include "encoding/serialization.h"
#include "storage/errorlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdio>
#include <cstdint>

namespace fuzzsupport {

inline QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// App: QGuiApplication for targets that need text documents.
template <typename App = QCoreApplication>
inline void setUp(int *argc, char ***argv)
{
    const QByteArray home = QFile::encodeName(scratch().path() + QStringLiteral("/home"));
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(QString::fromLocal8Bit(home));
    static App app(*argc, *argv);
    // The message factory explains every refusal on the debug channel.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

// Readers log what they skip; a long run must not fill the disk.
inline void trimErrorLog()
{
    if (QFileInfo(errorLogPath()).size() > (1 << 20))
        QFile::remove(errorLogPath());
}

// The file readers are given this size limit instead of their own, so that
// small seeds reach the size guard from both sides.
constexpr qint64 kFileSizeLimit = 4096;

// The input as a file the user picked; empty when it cannot be written.
inline QString asFile(const uint8_t *data, size_t size, const QString &name)
{
    const QString path = scratch().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        return QString();
    return path;
}

inline ByteVector bytesOf(const uint8_t *data, size_t size)
{
    return ByteVector(data, data + size);
}

} // namespace fuzzsupport
