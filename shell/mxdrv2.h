#pragma once

#include "cmxlearnhost.h"
#include "cmxusermenuhost.h"

#include <QMainWindow>
#include <QString>

#include <string>

class CMXAboutBox;
class CMXDataHolder;
class CMXDRSettingsMainWindow;
class CMXLearn;
class CMXUser;
class CMXUserCreateMainWindow;
class CMXUserSettingsMainWindow;
class CMXUserLogin;
class CMXUserMenu;
class QCloseEvent;
class QMenu;
class QResizeEvent;

namespace Ui {
class MXDRClass;
}

// The main window. Its central area shows one view at a time: the login page
// while nobody is logged in, the user's own views after a login and the quiz
// while a learning run lasts.
class MXDRv2 : public QMainWindow, public CMXUserMenuHost, public CMXLearnHost
{
    Q_OBJECT
public:
    explicit MXDRv2(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~MXDRv2() override;

    // Settings in "Kognitra.ini": read once at start-up, written when the
    // automatic-update entry changes, "LastUser" after each login.
    void readSettings();
    void writeSettings();
    void writeLastUser();

    // Loads every profile and refills the login page's user list.
    void loadProfiles();
    // Refills the login page's user list and preselects the last user.
    void fillUserComboBox();

    // The quiz opens a card's attachments through the user view.
    void HelperPlayAudio(int side, CMXVocable *card) override;
    void HelperDisplayMindMap(int side, CMXVocable *card) override;

    Ui::MXDRClass *ui = nullptr;
    CMXUserLogin *loginPage = nullptr;
    // The user's main view: made at the first login, kept until the window goes.
    CMXUserMenu *userMenu = nullptr;
    CMXUserCreateMainWindow *userCreateWindow = nullptr;
    CMXUserSettingsMainWindow *userSettingsWindow = nullptr;
    CMXDRSettingsMainWindow *optionsWindow = nullptr;
    // The quiz window: made at the first run and kept.
    CMXLearn *learnView = nullptr;
    QMenu *moveLectionMenu = nullptr;
    // The standard lesson folder.
    QString lectionSavePath;
    // "LastUser" as read at start-up; a login does not change it.
    QString lastUser;
    CMXDataHolder *dataHolder = nullptr;
    // Made on first use, kept.
    CMXAboutBox *aboutBox = nullptr;
    // The newest version an update check reported while updates were on.
    uint newestVersion = 0;
    // The new-version question is asked at most once per run.
    bool updateQuestionShown = false;

signals:
    // The answer to the new-version question (true for "Ja").
    void UserUpdAnswer(bool answer);
    void closeUpdateConnection();

public slots:
    void showUserLogin();
    void hideUserLogin();
    void showUserMenu();
    void hideUserMenu();
    void hideLearn();
    void showLearn() override;
    void LearnToUserMenu() override;
    void markCardsModified() override;
    void UserLoggedOut();
    void ExitMXDR();
    void SaveUserToProfile() override;
    void SaveUserToProfileAndShowMessage();
    void SetAutoUpdates(bool b);
    void slotAbout();
    // Where an update check reports the newest version number.
    bool processAfterUpdate(bool chkFlag, uint actVersion, uint caller);
    void showUpdateInfo();

    void showUserCreate();
    void hideUserCreate();
    void UserCreateSaved();
    void RemoveSelectedUser(bool verify);
    void RemoveSelectedUser();
    void CancelDeleteAction();
    void slotHelp();
    void slotContents();

    // The learning settings, the program options and the statistics.
    void ShowUserSettingsMainWindow();
    void SaveUserSettings();
    void CancelUserSettings();
    void HideUserSettingsMainWindow();
    void showMXDRSettingsMainWindow();
    void hideMXDRSettingsMainWindow();
    void SaveKognitraSettings();
    void openLearnStatistic();
    void resetStatistics();
    void showMXMobilePhone();

    // The user's main view calls these (mxdrv2_usermenu.cpp).
    void EnableDisableMenuItems() override;
    void ToggleMenuEntries() override;
    void UpdateFileMenu();
    void slotPrintData() override;

public:
    void updateLearningModeChecks() override;
    QMenu *moveToCategoryMenu() const override { return moveLectionMenu; }
    QString lessonFolder() const override { return lectionSavePath; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initLearningModeActions();
    void setupShortcuts();
    void connectMenuActions();
    // The menu bar's wiring and enabling (mxdrv2_menus.cpp).
    void connectMenuRefresh();
    void routeUserMenuKeys();
    void connectSettingsActions();
    void setLoginViewEntries();
    void setLoggedInEntries();

    bool isUserSelected() const;
    bool checkLoginPassword();
    bool isLoggedIn() const;
    bool hasUnsavedChanges() const;
    void clearModifiedFlags();
    // Saves the current user; false (after telling the user) when it failed.
    bool saveCurrentUser();
    // Logs a failed profile write and tells the user in the shared box.
    void reportProfileWriteFailure(const QString &logText);
    // Asks about unsaved changes and saves or discards them. False when the
    // save failed: the caller then stops, and the marks stay set.
    bool settleUnsavedChanges(const QString &question);
    void discardChanges();
    // Logs out; false when a failed save stopped the logout.
    bool logOut();
    int checkNewUserName(const std::string &name) const;

    // Cards changed by the quiz (answers, edits) and not yet saved or
    // discarded; a lesson switch in the card table does not clear it.
    bool m_unsavedCardChanges = false;

    // The user's main view (mxdrv2_usermenu.cpp).
    void createUserMenu();
    void connectUserMenuEntries();
    void showUserMenuView();
    void disableUserMenuEntries();
    void clearUserMenuAtLogout();
};
