#pragma once

#include <QString>
#include <QStringList>

class QProcess;

// Starts external programs (help, mind maps, audio) from an argument list,
// never through a shell. The program uses the real one; tests install a
// recorder.
class CMXProcessLauncher
{
public:
    virtual ~CMXProcessLauncher();

    // Starts program on the given process object, opened for reading and
    // writing, without waiting. Does nothing while that object still runs a
    // program. Returns whether a start was requested.
    virtual bool start(QProcess &process, const QString &program, const QStringList &arguments);

    // Starts program as a process of its own, without waiting for it.
    // Returns whether it started.
    virtual bool startDetached(const QString &program, const QStringList &arguments);

    static CMXProcessLauncher *instance();
    // Installs the launcher (not owned); null restores the real one.
    static void setInstance(CMXProcessLauncher *launcher);
};
