#pragma once

// Helpers for the profile-store, settings and controller tests: the error
// log's entries and a guard against running in the real home folder.

#include "storage/errorlog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

namespace profiletesting {

// Why these tests must not run here, or empty when HOME is a scratch folder.
inline QString realHomeProblem()
{
    const QString home = QDir::homePath();
    if (const passwd *pw = getpwuid(getuid())) {
        if (QDir(home) == QDir(QString::fromLocal8Bit(pw->pw_dir)))
            return QStringLiteral("HOME is the real home folder; run through ctest or set HOME "
                                  "and the XDG folders to a scratch folder");
    }
    return QString();
}

// The message of every error-log entry, oldest first. An entry is its
// header line "dd.MM.yyyy, HH:mm:ss [1517] ", CR LF, a tab, the message and
// CR LF; messages may span lines themselves.
inline QStringList errorLogMessages()
{
    QFile file(errorLogPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLocal8Bit(file.readAll());
    static const QRegularExpression header(
        QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}, \\d\\d:\\d\\d:\\d\\d \\[1517\\] \\r\\n\\t"));
    QStringList messages;
    qsizetype start = -1;
    auto it = header.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (start >= 0)
            messages << text.mid(start, m.capturedStart() - start).chopped(2);
        start = m.capturedEnd();
    }
    if (start >= 0)
        messages << text.mid(start).chopped(2);
    return messages;
}

inline QString errorLogText()
{
    QFile file(errorLogPath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readAll());
}

inline void clearErrorLog()
{
    QFile::remove(errorLogPath());
}

// True when expected appears in messages as one unbroken run.
inline bool containsRun(const QStringList &messages, const QStringList &expected)
{
    if (expected.isEmpty())
        return true;
    for (qsizetype i = 0; i + expected.size() <= messages.size(); ++i) {
        if (messages.mid(i, expected.size()) == expected)
            return true;
    }
    return false;
}

} // namespace profiletesting
