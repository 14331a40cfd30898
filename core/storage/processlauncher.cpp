/*
 * Routes external program starts through a replaceable object: instance() answers the launcher
 * installed with setInstance when there is one, else a function-local real one whose methods hand
 * the work to QProcess.
 */
#include "storage/processlauncher.h"

#include <QProcess>

namespace {

// Not owned: the installer keeps it alive while it is installed.
CMXProcessLauncher *installedLauncher = nullptr;

} // namespace

CMXProcessLauncher::~CMXProcessLauncher() = default;

bool CMXProcessLauncher::start(QProcess &process, const QString &program,
                               const QStringList &arguments)
{
    if (process.state() != QProcess::NotRunning)
        return false;
    process.start(program, arguments, QIODevice::ReadWrite);
    return true;
}

bool CMXProcessLauncher::startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

CMXProcessLauncher *CMXProcessLauncher::instance()
{
    static CMXProcessLauncher realLauncher;
    return installedLauncher ? installedLauncher : &realLauncher;
}

void CMXProcessLauncher::setInstance(CMXProcessLauncher *launcher)
{
    installedLauncher = launcher;
}
