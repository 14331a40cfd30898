#pragma once

#include "filechooser.h"

#include <QList>
#include <QString>
#include <QStringList>

// Stands in for the file and folder choosers while it lives: keeps every
// request and answers with the scripted paths in turn, then with "" (as if
// cancelled).
class RecordingFileChooser : public CMXFileChooser
{
public:
    struct Request
    {
        QString kind; // "open", "save" or "folder"
        QString caption;
        QString dir;
        QString filter;
    };

    RecordingFileChooser() { setInstance(this); }
    ~RecordingFileChooser() override { setInstance(nullptr); }
    RecordingFileChooser(const RecordingFileChooser &) = delete;
    RecordingFileChooser &operator=(const RecordingFileChooser &) = delete;

    QString openFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return answer({QStringLiteral("open"), caption, dir, filter});
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return answer({QStringLiteral("save"), caption, dir, filter});
    }
    QString existingDirectory(QWidget *, const QString &caption, const QString &dir) override
    {
        return answer({QStringLiteral("folder"), caption, dir, QString()});
    }

    QList<Request> requests;
    QStringList answers;

private:
    QString answer(const Request &request)
    {
        requests.append(request);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};
