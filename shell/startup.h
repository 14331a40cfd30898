#pragma once

#include <QLocale>
#include <QString>

class MXDRv2;
class QApplication;

// Steps of the program start that main runs in order; the tests run the
// same steps.

// Where the start-up steps look: main hands in the program's own places,
// tests their scratch folders.
struct CStartupFolders
{
    QString application;    // "init" and the program's translation
    QString qtTranslations; // Qt's own translations
    QString temp;           // attachment folders left by earlier runs

    static CStartupFolders ofProgram();
};

// What main does between making the application and building the main
// window: the translations, the application's names, the widget style and
// style sheet, the random seed, and the removal of attachment folders that
// earlier runs left behind.
void prepareApplication(QApplication &app, const CStartupFolders &folders);

// Installs the translation that "Language/KognitraLanguage" of the file
// "init" in the application folder names ("stdlanguage.lng" when missing),
// and before it Qt's own translation in the same language from qtFolder.
// That language also becomes the default locale, so dates read as the texts
// do.
void loadTranslation(const QString &applicationFolder, const QString &qtFolder);

// Installs Qt's translation for the language ("qtbase_<language>") from the
// folder. Returns whether one loaded; without one Qt's texts stay English.
bool loadQtTranslation(const QLocale &language, const QString &folder);

// The application style sheet compiled into the program.
QString applicationStyleSheet();

// Hands the application directory to the main controller, reads the program
// settings and loads every profile into the main window's login page.
void loadSettingsAndProfiles(MXDRv2 &window);

// Opens the new-user dialog over the shown main window when no profile was
// loaded.
void openNewUserOnFirstStart(MXDRv2 &window);
