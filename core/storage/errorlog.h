#pragma once

#include <QMutex>
#include <QString>

// Holder of the mutex that serialises writes to the error log. Created on
// first use, never destroyed.
class CSingleton
{
public:
    static CSingleton *instance();
    virtual ~CSingleton() = default;

    QMutex &logMutex() { return m_logMutex; }

    static QMutex creationMutex;

private:
    CSingleton() = default;
    QMutex m_logMutex;
};

// Path of the error log: <home>/.Kognitra/kognitra_errorlog.log
QString errorLogPath();

// Appends one entry to the error log; safe from any thread. Failures to open
// the log drop the entry silently.
void writeErrorLog(const QString &message);
