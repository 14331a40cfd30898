#pragma once

#include <QString>

class MXDRv2;

// Steps of the program start that main runs in order; the tests run the
// same steps.

// Installs the translation that "Language/KognitraLanguage" of the file
// "init" in the application directory names ("stdlanguage.lng" when missing).
// folder: the application directory (tests hand in their own).
void loadTranslation(const QString &folder = QString());

// Installs Qt's German translation ("qtbase_de") from the folder (Qt's
// translations folder when empty), so that Qt's own dialogs and buttons
// speak German like the rest of the program. Returns whether it loaded; a
// missing file leaves Qt's English texts.
bool loadQtTranslation(const QString &folder = QString());

// The application style sheet compiled into the program.
QString applicationStyleSheet();

// Hands the application directory to the main controller, reads the program
// settings and loads every profile into the main window's login page.
void loadSettingsAndProfiles(MXDRv2 &window);

// Opens the new-user dialog over the shown main window when no profile was
// loaded.
void openNewUserOnFirstStart(MXDRv2 &window);
