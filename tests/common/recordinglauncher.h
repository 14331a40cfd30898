/*
 * Takes over program starting for as long as one object lives: the constructor installs it, and
 * the destructor clears the instance without checking what it is. Both start and startDetached
 * append the program and arguments to calls and report success, and the QProcess passed to start
 * is left untouched.
 */
#pragma once

#include "storage/processlauncher.h"

#include <QList>
#include <QString>
#include <QStringList>

// Stands in for starting programs while it lives: keeps every request and
// starts nothing.
class RecordingLauncher : public CMXProcessLauncher
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
    };

    RecordingLauncher() { setInstance(this); }
    ~RecordingLauncher() override { setInstance(nullptr); }
    RecordingLauncher(const RecordingLauncher &) = delete;
    RecordingLauncher &operator=(const RecordingLauncher &) = delete;

    bool start(QProcess &, const QString &program, const QStringList &arguments) override
    {
        calls.append({program, arguments});
        return true;
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        calls.append({program, arguments});
        return true;
    }

    QList<Call> calls;
};
