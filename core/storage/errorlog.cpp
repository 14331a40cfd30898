/*
 * Appends entries to the per-user error log, with writes serialised by one mutex held in a
 * singleton made on first use. Each entry first makes the private folder, then opens the log for
 * appending with private permissions. It writes the date, time and program version, then CR LF, a
 * tab and the message.
 */
#include "storage/errorlog.h"

#include "encoding/version.h"
#include "storage/savefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QStringConverter>
#include <QTextStream>

QMutex CSingleton::creationMutex;

CSingleton *CSingleton::instance()
{
    static CSingleton *theInstance = nullptr;
    // Taken before the null check, so two threads never both create an instance.
    QMutexLocker locker(&creationMutex);
    if (!theInstance)
        theInstance = new CSingleton;
    return theInstance;
}

QString errorLogPath()
{
    return QDir::homePath() + QStringLiteral("/.Kognitra/kognitra_errorlog.log");
}

void writeErrorLog(const QString &message)
{
    QMutexLocker locker(&CSingleton::instance()->logMutex());

    const QDateTime now = QDateTime::currentDateTime();
    const QString head = now.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(", ")
                         + now.toString(QStringLiteral("HH:mm:ss"));

    // The log names every user: private like the profiles. A log or folder
    // of an older version is narrowed at the next entry.
    makePrivateFolder(QDir::homePath() + QStringLiteral("/.Kognitra"));

    QFile file(errorLogPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, kPrivateFileMode))
        return;
    file.setPermissions(kPrivateFileMode);

    QTextStream out(&file);
    out.setEncoding(QStringConverter::System);
    out << head << " [" << kProgramVersion << "] " << "\r\n\t" << message << "\r\n";
    out.flush();
}
