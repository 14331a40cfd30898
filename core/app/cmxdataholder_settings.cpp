// The settings operations of CMXDataHolder on "Kognitra.ini".

#include "app/cmxdataholder.h"

#include "storage/cmxappsettings.h"
#include "storage/errorlog.h"
#include "storage/savefile.h"
#include "storage/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <functional>

#include <memory>

namespace {

QString kognitraFolder()
{
    return CMXCtrlMain::appDataFolder() + QStringLiteral("/Kognitra/");
}

// Text of a key; an unquoted comma in a hand-edited file makes the ini reader
// return a list, which is joined back.
QString textValue(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// "Kognitra.ini" may hold the profile cipher key: private like the profiles.
// A new file is written private, and a rewritten one keeps its mode, so a
// private file keeps the keys from other users at every moment; a file of
// an older version is narrowed here, when the settings are read at start or
// written.
void prepareSettingsFile(const QString &file)
{
    makePrivateFolder(QFileInfo(file).absolutePath());
    if (QFileInfo::exists(file))
        QFile::setPermissions(file, kPrivateFileMode);
}

// A write that fails leaves the old file (or none, at a first start, which
// is then made again at the next start) and goes to the log.
void changeSettings(const QString &file, const std::function<void(QSettings &)> &change)
{
    prepareSettingsFile(file);
    QString reason;
    if (!changeIniFile(file, change, &reason))
        writeErrorLog(
                QStringLiteral("The settings file %1 could not be written: %2").arg(file, reason));
}

} // namespace

CMXAppSettings &CMXDataHolder::settingsRecord()
{
    if (!appSettings)
        appSettings = new CMXAppSettings;
    return *appSettings;
}

QString CMXDataHolder::settingsFilePath() const
{
    return kognitraFolder() + QStringLiteral("Kognitra.ini");
}

QSettings *CMXDataHolder::openSettings()
{
    settingsRecord();
    const QString folder = kognitraFolder();
    const QString file = settingsFilePath();
    if (!QFileInfo::exists(file)) {
        makePrivateFolder(folder);
        QDir().mkdir(folder + QStringLiteral("profiles"), kPrivateFolderMode);
        // Starter profiles shipped beside the program; a profile that is
        // already there is never replaced.
        const QString programFolder = ctrlMain.applicationDir();
        if (!programFolder.isEmpty())
            copyFolder(programFolder + QStringLiteral("/profiles"),
                       folder + QStringLiteral("profiles"), false);
        writeDefaultSettings();
    } else {
        // At every start, not only at the next write.
        prepareSettingsFile(file);
    }
    return new QSettings(file, QSettings::IniFormat);
}

void CMXDataHolder::writeDefaultSettings()
{
    changeSettings(settingsFilePath(), [](QSettings &settings) {
        settings.setValue(QStringLiteral("UseFreeMind"), 0);
        settings.setValue(QStringLiteral("FreeMindPath"), QString());
        settings.setValue(QStringLiteral("UseAudioPlayer"), 0);
        settings.setValue(QStringLiteral("Use_iTunes"), 0);
        settings.setValue(QStringLiteral("AudioPlayerPath"), QString());
        settings.setValue(QStringLiteral("LastUser"), QStringLiteral("0"));
        settings.setValue(QStringLiteral("KognitraProfilesPath"),
                          CMXCtrlMain::appDataFolder() + QStringLiteral("/Kognitra/profiles"));
        settings.setValue(QStringLiteral("GlobUpdFlag"), 1);
    });
}

CMXWindowSettings CMXDataHolder::readSettings()
{
    const std::unique_ptr<QSettings> settings(openSettings());
    CMXAppSettings &record = settingsRecord();
    CMXWindowSettings window;

    record.UseFreeMind = settings->value(QStringLiteral("UseFreeMind")).toBool();
    record.setFreeMindPath(textValue(*settings, QStringLiteral("FreeMindPath")));
    record.UseAudioPlayer = settings->value(QStringLiteral("UseAudioPlayer")).toBool();
    record.setAudioPlayerPath(textValue(*settings, QStringLiteral("AudioPlayerPath")));
    record.Use_iTunes = settings->value(QStringLiteral("Use_iTunes")).toBool();
    record.setProfilesPath(textValue(*settings, QStringLiteral("KognitraProfilesPath")));
    record.setStdLectionSavePath(textValue(*settings, QStringLiteral("KognitraStdLectionSavePath")));
    window.lectionSavePath = record.stdLectionSavePath();
    window.lastUser = textValue(*settings, QStringLiteral("LastUser"));
    autoUpdateEnabled = settings->value(QStringLiteral("GlobUpdFlag")).toBool();
    record.setFontFamily(textValue(*settings, QStringLiteral("StandardFontFamily")));
    record.StandardFontSize = settings->value(QStringLiteral("StandardFontSize")).toInt();
    return window;
}

QString CMXDataHolder::writeSettings(const QString &rememberedUser)
{
    CMXAppSettings &record = settingsRecord();
    const QString lectionFolder = record.stdLectionSavePath();
    // Sets the record's family when it has none, whether the write succeeds
    // or not.
    const QString fontFamily = record.defaultFontFamily();
    changeSettings(settingsFilePath(), [&](QSettings &settings) {
        settings.setValue(QStringLiteral("UseFreeMind"), record.UseFreeMind ? 1 : 0);
        settings.setValue(QStringLiteral("FreeMindPath"), record.freeMindPath());
        settings.setValue(QStringLiteral("UseAudioPlayer"), record.UseAudioPlayer ? 1 : 0);
        settings.setValue(QStringLiteral("Use_iTunes"), record.Use_iTunes ? 1 : 0);
        settings.setValue(QStringLiteral("AudioPlayerPath"), record.audioPlayerPath());
        settings.setValue(QStringLiteral("KognitraProfilesPath"), record.profilesPath());
        settings.setValue(QStringLiteral("KognitraStdLectionSavePath"), lectionFolder);
        settings.setValue(QStringLiteral("LastUser"), rememberedUser);
        settings.setValue(QStringLiteral("StandardFontFamily"), fontFamily);
        settings.setValue(QStringLiteral("StandardFontSize"), record.StandardFontSize);
        settings.setValue(QStringLiteral("GlobUpdFlag"), autoUpdateEnabled ? 1 : 0);
    });
    return lectionFolder;
}

void CMXDataHolder::writeLastUser(const QString &rememberedUser)
{
    changeSettings(settingsFilePath(), [&](QSettings &settings) {
        settings.setValue(QStringLiteral("LastUser"), rememberedUser);
    });
}
