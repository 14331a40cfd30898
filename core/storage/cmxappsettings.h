#pragma once

#include <QString>

// The program settings record loaded from "Kognitra.ini".
class CMXAppSettings
{
public:
    QString freeMindPath() const { return m_freeMindPath; }
    QString audioPlayerPath() const { return m_audioPlayerPath; }
    QString profilesPath() const { return m_profilesPath; }
    QString stdLectionSavePath() const { return m_stdLectionSavePath; }
    void setFreeMindPath(const QString &path) { m_freeMindPath = path; }
    void setAudioPlayerPath(const QString &path) { m_audioPlayerPath = path; }
    void setProfilesPath(const QString &path) { m_profilesPath = path; }
    void setStdLectionSavePath(const QString &path) { m_stdLectionSavePath = path; }
    void setFontFamily(const QString &family) { StandardFontFamily = family; }
    // "Times New Roman" while no family is set (and kept from then on).
    QString defaultFontFamily();

    bool UseFreeMind = false;
    bool UseAudioPlayer = false;
    bool Use_iTunes = false;
    QString StandardFontFamily;
    int StandardFontSize = 0;

private:
    QString m_freeMindPath;
    QString m_audioPlayerPath;
    QString m_profilesPath;
    QString m_stdLectionSavePath;
};

// The main window's own copies of settings values, as CMXDataHolder::readSettings
// hands them over.
struct CMXWindowSettings
{
    QString lastUser;        // "LastUser": the login page preselects this user
    QString lectionSavePath; // "KognitraStdLectionSavePath": the lesson folder
};

// The program-wide automatic-update flag ("GlobUpdFlag").
extern bool autoUpdateEnabled;
