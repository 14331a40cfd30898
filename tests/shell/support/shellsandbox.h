#pragma once

#include "recordingmessenger.h"
#include "whenmodal.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class MXDRv2;
class QAction;

// One test's world: HOME and the XDG folders in a fresh temporary folder, a
// recording messenger in place of the message boxes, and a new data holder.
// Everything is put back when the sandbox goes.
class ShellSandbox
{
public:
    ShellSandbox();
    ~ShellSandbox();

    QString home() const { return m_dir.path(); }
    QString settingsFile() const;
    QString profilesFolder() const;
    QString profileFile(const QString &name) const;
    QString errorLog() const;

    // Writes a plain profile for the user before the program starts (sets up
    // the settings file as a first start would). size -1 stores no size.
    void addProfile(const QString &name, const QString &password, int width = -1,
                    int height = -1);
    // Sets "LastUser" in the settings file.
    void setLastUser(const QString &name);

    // A main window started as main starts it (settings, profiles, shown),
    // without opening the new-user dialog.
    std::unique_ptr<MXDRv2> startMainWindow();

    RecordingMessenger messenger;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[5];
};

// The bytes of a plain profile of the user, as another program writes it,
// with a lesson of that name when one is given. The data holder's current
// user stays as it was.
QByteArray profileRecord(const QString &name, const QString &password,
                         const QString &lesson = QString());

// Logs in on the window's login page: picks the user of that index, types
// the password and presses the login button.
void logIn(MXDRv2 &window, int index, const QString &password);

// The window's menu entry (QAction) of that object name, or null.
QAction *action(MXDRv2 &window, const char *name);

// A fresh data holder, as at the next start, that has read the settings and
// the profiles folder. Fails the running test when the profiles do not load.
class CMXDataHolder;
CMXDataHolder *reloadedDataHolder();
