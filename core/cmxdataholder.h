#pragma once

#include "cmxappsettings.h"
#include "cmxctrllection.h"
#include "cmxctrlmain.h"
#include "cmxkategorie.h"

#include <QList>
#include <QProcess>
#include <QString>

#include <string>

class CMXUser;
class QSettings;

// The one program-wide data object: users, current user, settings record,
// controllers, and the profile store.
class CMXDataHolder
{
public:
    static CMXDataHolder *instance();

    // --- profile store ---
    bool readProfiles();
    bool storeProfile(CMXUser *user);
    void storeAllProfiles();
    void addNewUser(CMXUser *user);
    void deleteAllUsers();
    bool checkLogin(int index, const QString &name, const QString &password);
    bool deleteUser(int index, const QString &password);
    static int validateUserName(const std::string &name, const QList<CMXUser *> &list);
    bool makeBackup(const std::string &path);
    bool profilesDirExists() const;
    std::string retrieveKey(int mode) const;
    std::string retrieveIV(int mode) const;
    static bool copyFolder(const QString &source, const QString &destination, bool overwrite);

    // --- settings ---
    // A new settings object on "Kognitra.ini" (caller deletes it); sets up a
    // first start when the file is missing.
    QSettings *openSettings();
    void writeDefaultSettings();
    QString settingsFilePath() const;

    // --- help program ---
    void showHelp(int page);

    QList<CMXUser *> users;
    CMXUser *currentUser = nullptr;
    QString baseFolder;
    CMXAppSettings *appSettings = nullptr;
    CMXCtrlMain ctrlMain;
    CMXKategorieListe kategorieListe;
    CMXCtrlLection ctrlLection;
    QProcess helpProcess;

private:
    CMXDataHolder();
    ~CMXDataHolder();
    CMXDataHolder(const CMXDataHolder &) = delete;
    CMXDataHolder &operator=(const CMXDataHolder &) = delete;
};
