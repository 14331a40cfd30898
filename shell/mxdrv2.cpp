/*
 * Implements the main window's core: building the menus, enabling entries for the login and
 * logged-in states, and swapping the login page for the user view. A login passes through
 * selection, the profile lock, a re-read of a changed profile and the password check, in that
 * order; only then are currentUser set and the user view shown. Unsaved work comes from three
 * sources: the card flag, the user view's models and the options' savedFlag. settleUnsavedChanges
 * either stores the profile or discards everything by reloading all profiles, and logout and
 * window close both go through it. Profile loading and the settings file go through the shared
 * data holder.
 */
#include "mxdrv2.h"

#include "ui_mxdr.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "appidentity.h"
#include "cmxaboutbox.h"
#include "cmxdrsettingsmainwindow.h"
#include "cmximagelabel.h"
#include "cmxlearn.h"
#include "cmxusercreatemainwindow.h"
#include "cmxuserlogin.h"
#include "cmxusermenu.h"
#include "cmxusersettingsmainwindow.h"
#include "encoding/exceptiontext.h"
#include "encoding/latin1.h"
#include "menuentries.h"
#include "storage/cmxappsettings.h"
#include "storage/errorlog.h"
#include "user/cmxuser.h"
#include "windowhints.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QSignalBlocker>


MXDRv2::MXDRv2(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , ui(new Ui::MXDRClass)
    , dataHolder(CMXDataHolder::instance())
{
    ui->setupUi(this);
    setWindowTitle(tr("Kognitra Langzeitgedächtnistrainer Version ") + versionText());
    setWindowIcon(QIcon(QStringLiteral(":/img/DesktopLogoSmall.png")));
    // With wide platform fonts the form's width would hide menus behind an
    // overflow button.
    resize(qMax(width(), menuBar()->sizeHint().width()), height());
    centreOnPrimaryScreen(this);

    moveLectionMenu = new QMenu(tr("Lektion verschieben"), this);
    ui->menuLektion->addMenu(moveLectionMenu);
    // The move-lesson submenu starts with its entry disabled; it sits under the lesson menu.
    setEntriesEnabled({moveLectionMenu->menuAction()}, false);

    ui->actionEselsbr_cke_editieren->setVisible(false);
    ui->actionEinstellungen->setEnabled(false);
    ui->actionLektion_Drucken->setEnabled(false);

    // showUserLogin must run before connectMenuActions, because the latter connects buttons of
    // loginPage, which showUserLogin creates.
    initLearningModeActions();
    setupShortcuts();
    showUserLogin();
    connectMenuActions();
    connectSettingsActions();

    ui->actionSenden_an_Mobiltelefon->setVisible(false);
}

MXDRv2::~MXDRv2()
{
    // The update connection is told to close first, while the rest of the window still exists.
    emit closeUpdateConnection();
    // The views outlive this part of the window: an editor they commit while
    // going must not call back into it.
    if (userMenu)
        userMenu->mainWindow = nullptr;
    if (learnView)
        learnView->mainWindow = nullptr;
    // Made without a parent, so the window releases it itself.
    delete userCreateWindow;
    delete userSettingsWindow;
    delete optionsWindow;
    delete aboutBox;
    // The generated form goes last, after every object that might still reach it.
    delete ui;
}

// ---------------------------------------------------------------------------
// Menus

void MXDRv2::initLearningModeActions()
{
    // All three learning-mode entries start disabled and unchecked, and hideUserMenu repeats this
    // on every return to the login page.
    for (QAction *action : {ui->actionZeitbasiert, ui->actionZufallsabfrage,
                            ui->actionSequenzielle_Abfrage}) {
        action->setEnabled(false);
        action->setChecked(false);
    }
}

void MXDRv2::setupShortcuts()
{
    ui->actionSpeichern->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    ui->actionLogout->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
    ui->actionBeenden->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
    ui->actionLektion_hinzuf_gen->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    ui->actionSublektion_hinzuf_gen->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    ui->actionLektion_laden->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    ui->actionLektion_speichern->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    // Del is set on both the lesson delete and the card delete entries; while both are enabled in
    // the same context, Qt treats the key as ambiguous and triggers neither.
    ui->actionLektion_l_schen->setShortcut(QKeySequence(QStringLiteral("Del")));
    ui->actionUmbenennen->setShortcut(QKeySequence(QStringLiteral("F2")));
    ui->actionLektion_Drucken->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    ui->actionVokabel_hinzuf_gen->setShortcut(QKeySequence(QStringLiteral("Shift+N")));
    ui->actionVokabel_l_schen->setShortcut(QKeySequence(QStringLiteral("Del")));
    ui->actionBilder_Anzeigen->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+I")));
    ui->actionMindMaps_anzeigen->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+M")));
    ui->actionEselsbr_cke_editieren->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+E")));
    ui->actionZeitbasiert->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+T")));
    ui->actionZufallsabfrage->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+R")));
    ui->actionSequenzielle_Abfrage->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+S")));
    ui->actionEinstellungen->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+O")));
    ui->actionKognitra_Einstellungen->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+B")));
}

void MXDRv2::connectMenuActions()
{
    connect(loginPage->ui.ButtonLogin, &QPushButton::clicked, this, &MXDRv2::showUserMenu);

    connect(ui->actionNew_User, &QAction::triggered, this, &MXDRv2::showUserCreate);
    connect(loginPage->ui.CreateNewUserButton, &QPushButton::clicked, this,
            &MXDRv2::showUserCreate);

    // qOverload<> picks the parameterless RemoveSelectedUser; the bool overload is used for the
    // login page's Delete signal.
    connect(ui->actionBenutzer_l_schen, &QAction::triggered, this,
            qOverload<>(&MXDRv2::RemoveSelectedUser));
    connect(ui->actionSpeichern, &QAction::triggered, this,
            &MXDRv2::SaveUserToProfileAndShowMessage);
    connect(ui->actionLogout, &QAction::triggered, this, &MXDRv2::UserLoggedOut);
    connect(ui->actionBeenden, &QAction::triggered, this, &MXDRv2::ExitMXDR);

    connect(ui->actionHelp, &QAction::triggered, this, &MXDRv2::slotHelp);
    connect(ui->actionContents, &QAction::triggered, this, &MXDRv2::slotContents);

    connect(ui->actionAutoUpdate, &QAction::toggled, this, &MXDRv2::SetAutoUpdates);
    connect(ui->actionAbout_Velm_Vocable_Trainer, &QAction::triggered, this, &MXDRv2::slotAbout);
    connectMenuRefresh();
}

void MXDRv2::setLoginViewEntries()
{
    // Disables every editing and view entry while nobody is logged in, but keeps user creation
    // available.
    setEntriesEnabled(
        {ui->actionLogout, ui->actionSpeichern, ui->actionLektion_hinzuf_gen,
         ui->actionLektion_l_schen, ui->actionLektion_laden, ui->actionLektion_speichern,
         ui->actionSublektion_hinzuf_gen, ui->actionKopieren, ui->actionEinf_gen,
         ui->menuCSV_Tool->menuAction(), ui->actionVokabel_hinzuf_gen,
         ui->actionVokabel_l_schen, ui->actionEinstellungen, ui->menuBild->menuAction(),
         ui->menuAudiodatei->menuAction(), ui->menuMindMap_FreeMind->menuAction(),
         ui->menuMultiple_Choice->menuAction(), ui->actionUmbenennen,
         ui->actionBilder_Anzeigen, ui->actionMindMaps_anzeigen,
         ui->actionEselsbr_cke_editieren},
        false);
    ui->actionNew_User->setEnabled(true);
}

void MXDRv2::setLoggedInEntries()
{
    // Creating and deleting users is turned off during a session; only the listed core entries are
    // switched back on here.
    ui->actionNew_User->setEnabled(false);
    ui->actionBenutzer_l_schen->setEnabled(false);
    for (QAction *action :
         {ui->actionLogout, ui->actionSpeichern, ui->actionLektion_hinzuf_gen,
          ui->actionLektion_l_schen, ui->actionLektion_laden, ui->actionLektion_speichern,
          ui->actionSublektion_hinzuf_gen, ui->actionVokabel_hinzuf_gen,
          ui->actionVokabel_l_schen, ui->actionEinstellungen})
        action->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Views

void MXDRv2::showUserLogin()
{
    // Clears the user view's entries first, so no session entry stays enabled behind the login
    // page.
    hideUserMenu();
    setLoginViewEntries();
    // The login page and its connections are made once, so returning to it never connects a slot
    // twice.
    if (!loginPage) {
        loginPage = new CMXUserLogin(this);
        connect(loginPage->ui.buttonEnde, &QPushButton::clicked, this, &MXDRv2::ExitMXDR);
        connect(loginPage->removeUserAction, &QAction::triggered, this,
                qOverload<>(&MXDRv2::RemoveSelectedUser));
        connect(loginPage, &CMXUserLogin::Delete, this, qOverload<bool>(&MXDRv2::RemoveSelectedUser));
        connect(loginPage, &CMXUserLogin::Cancel, this, &MXDRv2::CancelDeleteAction);
    }
    ui->actionBenutzer_l_schen->setEnabled(true);
    // indexOf guards against adding the page to the layout a second time on later logouts.
    if (ui->gridLayout->indexOf(loginPage) < 0)
        ui->gridLayout->addWidget(loginPage);
    loginPage->show();
    loginPage->ui.comboBoxUser->setFocus();
}

void MXDRv2::hideUserLogin()
{
    // Returns early if the page is already hidden, so setLoggedInEntries runs only on a real
    // switch away from the login page.
    if (!loginPage || !loginPage->isVisible())
        return;
    loginPage->hide();
    setLoggedInEntries();
}

void MXDRv2::hideUserMenu()
{
    disableUserMenuEntries();
    initLearningModeActions();
}

bool MXDRv2::isUserSelected() const
{
    return loginPage && !loginPage->selectedUserName().isEmpty();
}

bool MXDRv2::checkLoginPassword()
{
    if (!loginPage)
        return false;
    const int index = loginPage->ui.comboBoxUser->currentIndex();
    // -1 means an empty user list, so there is no one to check.
    if (index < 0)
        return false;
    if (dataHolder->checkLogin(index, loginPage->selectedUserName(), loginPage->enteredPassword()))
        return true;
    // A wrong password is cleared so the next attempt starts from an empty field.
    loginPage->clearPassword();
    return false;
}

bool MXDRv2::isLoggedIn() const
{
    // Needs both a current user and a hidden login page, so during a learning run the user also
    // counts as logged in.
    return dataHolder->currentUser && loginPage && loginPage->isHidden();
}

void MXDRv2::showUserMenu()
{
    CMXMessenger *messenger = CMXMessenger::instance();
    if (!isUserSelected()) {
        if (loginPage)
            loginPage->ui.comboBoxUser->setFocus();
        messenger->show(nullptr, QStringLiteral("Login"),
                        tr("\nBitte wählen Sie zuerst einen Benutzer aus!\n"),
                        CMXMessenger::Icon::Information, {tr("Ok")});
        return;
    }
    // Two programs on one profile would each save over the other's changes.
    // Under the lock, a profile that another program saved since this one
    // read it is read again: the password and the view are the file's.
    const int chosen = loginPage->ui.comboBoxUser->currentIndex();
    // QList::value yields a null user for an index outside the list instead of failing.
    if (dataHolder->lockProfile(dataHolder->users.value(chosen))
        == CFolderLock::Result::OpenElsewhere) {
        loginPage->ui.comboBoxUser->setFocus();
        // An empty host name gets the generic message; otherwise the message names the computer
        // holding the lock.
        const QString host = dataHolder->profileLockHost();
        messenger->show(nullptr, QStringLiteral("Login"),
                        host.isEmpty()
                            ? tr("\nDieses Profil ist bereits in einem anderen Kognitra-Programm "
                                 "geöffnet.\nBitte beenden Sie es dort, bevor Sie sich hier "
                                 "anmelden.\n")
                            : tr("\nDieses Profil ist bereits in einem Kognitra-Programm auf dem "
                                 "Rechner „%1“ geöffnet.\nBitte beenden Sie es dort, bevor Sie "
                                 "sich hier anmelden.\n")
                                  .arg(host),
                        CMXMessenger::Icon::Warning, {tr("Ok")});
        return;
    }
    // If the changed profile can no longer be read, the lock is released and the list refilled,
    // since the profile may be gone.
    if (!dataHolder->rereadChangedProfile(chosen)) {
        dataHolder->unlockProfile();
        fillUserComboBox();
        loginPage->clearPassword();
        loginPage->ui.comboBoxUser->setFocus();
        messenger->show(nullptr, QStringLiteral("Login"),
                        tr("\nDieses Profil wurde inzwischen von einem anderen Programm geändert "
                           "oder gelöscht und kann nicht mehr gelesen werden.\n"),
                        CMXMessenger::Icon::Warning, {tr("Ok")});
        return;
    }
    if (!checkLoginPassword()) {
        // Every failed step after the lock releases it again, so a rejected login leaves the
        // profile free.
        dataHolder->unlockProfile();
        loginPage->ui.comboBoxUser->setFocus();
        messenger->show(nullptr, QStringLiteral("Login"),
                        tr("\nDas eingegebene Passwort ist falsch! \nBitte versuchen Sie es nochmal.\n"),
                        CMXMessenger::Icon::Warning, {tr("Ok")});
        return;
    }

    hideLearn();
    // hideUserLogin switches the menu to the logged-in entries.
    hideUserLogin();
    if (!userMenu)
        createUserMenu();

    // The index is read again after the views were switched; a negative one sends the user back to
    // the login page.
    const int index = loginPage->ui.comboBoxUser->currentIndex();
    if (index < 0) {
        showUserLogin();
        return;
    }
    // An index beyond the user list leaves currentUser null instead of reading past the end.
    dataHolder->currentUser = index < dataHolder->users.size() ? dataHolder->users.at(index) : nullptr;

    // -1 means that the profile holds no size yet: keep the window as it is.
    const CMXUser *user = dataHolder->currentUser;
    // Only a stored size is applied: with windowWidth -1 the window keeps its current size.
    if (user && user->windowWidth > 0 && user->windowHeight > 0)
        resize(user->windowWidth, user->windowHeight);

    showUserMenuView();
    centreOnPrimaryScreen(this);
    UpdateFileMenu();
    // Runs last, once the login has fully succeeded, so a failed attempt never changes the
    // remembered user.
    writeLastUser();
}

// ---------------------------------------------------------------------------
// Logout, close and unsaved changes

bool MXDRv2::hasUnsavedChanges() const
{
    const CMXUser *user = dataHolder->currentUser;
    // Any one of the three sources counts, so a quiz answer alone is enough to prompt on logout.
    return m_unsavedCardChanges || (userMenu && userMenu->hasModifiedModels())
        || (user && user->options.savedFlag);
}

void MXDRv2::clearModifiedFlags()
{
    m_unsavedCardChanges = false;
    CMXUser *user = dataHolder->currentUser;
    // Without a user view or a user, only the card flag is cleared and the other two sources keep
    // their marks.
    if (!userMenu || !user)
        return;
    userMenu->clearModifiedModels();
    user->options.savedFlag = 0;
}

bool MXDRv2::saveCurrentUser()
{
    try {
        // storeProfile reports failure by throwing CMXException; the flags are cleared only after
        // a store that returned.
        dataHolder->storeProfile(dataHolder->currentUser);
        clearModifiedFlags();
        return true;
    } catch (const CMXException &e) {
        reportProfileWriteFailure(exceptionText(e));
        return false;
    }
}

void MXDRv2::reportProfileWriteFailure(const QString &logText)
{
    writeErrorLog(logText);
    CMXMessenger::instance()->show(
        nullptr, QString(),
        tr("\nBeim Schreiben des Profils trat ein Ausnahmefehler auf.\nBitte versuchen Sie es "
           "erneut. Sollte es dann nicht\nfunktionieren, kontaktieren Sie bitte den Support."),
        CMXMessenger::Icon::Information, {tr("Ok")});
}

// The result is ignored because a failure has already been reported inside saveCurrentUser.
void MXDRv2::SaveUserToProfile()
{
    saveCurrentUser();
}

void MXDRv2::SaveUserToProfileAndShowMessage()
{
    // A failed save has been reported; it is never confirmed as saved.
    if (!saveCurrentUser())
        return;
    CMXMessenger::instance()->show(nullptr, tr("Benutzerdaten speichern"),
                                   tr("\nBenutzerdaten sind gespeichert\n"),
                                   CMXMessenger::Icon::Information, {tr("Ok")});
}

void MXDRv2::discardChanges()
{
    // The view lets go of the lessons before they are deleted.
    clearUserMenuAtLogout();
    // Discarding means deleting every user object and reading all profiles again from disk, so
    // in-memory edits of the current user are lost.
    dataHolder->deleteAllUsers();
    dataHolder->currentUser = nullptr;
    m_unsavedCardChanges = false;
    loadProfiles();
    if (userMenu)
        userMenu->clearModifiedModels();
}

bool MXDRv2::settleUnsavedChanges(const QString &question)
{
    // Without a user view nothing can have been edited, so the question is skipped.
    if (!userMenu || !hasUnsavedChanges())
        return true;
    const QString yes = tr("Ja");
    const QString answer = CMXMessenger::instance()->show(
        nullptr, tr("Beenden"), question, CMXMessenger::Icon::Question, {yes, tr("Nein")});
    // Any answer other than Ja, including closing the box, discards the changes.
    if (answer == yes)
        return saveCurrentUser();
    discardChanges();
    return true;
}

bool MXDRv2::logOut()
{
    if (loginPage)
        loginPage->clearPassword();
    hideLearn();
    if (!settleUnsavedChanges(tr("\nMöchten Sie die Änderungen speichern?\n")))
        return false;
    // currentUser is cleared only after settling, because the save path needs it.
    dataHolder->currentUser = nullptr;
    // The profile lock is released at logout so another program can open the profile.
    dataHolder->unlockProfile();
    clearUserMenuAtLogout();
    showUserLogin();
    if (userMenu)
        userMenu->disableEditor();
    return true;
}

void MXDRv2::UserLoggedOut()
{
    logOut();
}

void MXDRv2::ExitMXDR()
{
    // Only the user view logs out first; during a run the window closes and
    // asks there.
    if (userMenu && userMenu->isVisible() && !logOut())
        return;
    close();
}

void MXDRv2::closeEvent(QCloseEvent *event)
{
    // If the save fails, the close is ignored and the window stays open with its changes marked.
    if (!settleUnsavedChanges(tr("Möchten Sie die Änderungen speichern?"))) {
        event->ignore();
        return;
    }
    event->accept();
}

void MXDRv2::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first; the view's columns are then realigned to the new
    // width.
    QMainWindow::resizeEvent(event);
    if (!userMenu)
        return;
    userMenu->RealignTableColumns();
    // The size is recorded into the profile only while logged in, so resizing on the login page
    // never touches a user.
    if (isLoggedIn()) {
        CMXUser *user = dataHolder->currentUser;
        user->windowWidth = width();
        user->windowHeight = height();
    }
    // Both preview labels are hidden on every resize of the window.
    if (userMenu->previewImageLabel)
        userMenu->previewImageLabel->hide();
    if (userMenu->previewCaptionLabel)
        userMenu->previewCaptionLabel->hide();
}

// ---------------------------------------------------------------------------
// Profiles and settings

void MXDRv2::loadProfiles()
{
    const QString title = tr("Laden von Profilen");
    CMXMessenger *messenger = CMXMessenger::instance();
    try {
        // false means some profiles were skipped as corrupt while the others loaded; an exception
        // means loading failed as a whole.
        if (!dataHolder->readProfiles())
            messenger->show(nullptr, title,
                            tr("<br />Einige Profile konnten nicht geladen werden, da die "
                               "Profildateien korrupt scheinen.<br /><br />Bitte kontaktieren Sie "
                               "den Support, um Hilfe zu erhalten."),
                            CMXMessenger::Icon::Information, {tr("Ok")});
    } catch (const CMXException &e) {
        messenger->show(nullptr, title,
                        tr("Beim laden der Profile trat folgendes Problem auf:")
                            + QStringLiteral("<br />")
                            + QStringLiteral("<br /><br />%1<br /><br />").arg(exceptionText(e).toHtmlEscaped())
                            + tr("Bitte kontaktieren Sie den Support, um Hilfe zu erhalten."),
                        CMXMessenger::Icon::Information, {tr("Ok")});
    }
    // The list is refilled even after a failure, so it shows whatever profiles did load.
    fillUserComboBox();
}

void MXDRv2::fillUserComboBox()
{
    if (!loginPage)
        return;
    QComboBox *list = loginPage->ui.comboBoxUser;
    list->clear();
    for (const CMXUser *user : dataHolder->users) {
        // Null entries in the user list are skipped.
        if (user)
            list->addItem(latin1ToQString(user->name()));
    }
    // Preselects the last entry whose name equals lastUser; if there is no match, the first entry
    // stays selected.
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i) == lastUser)
            list->setCurrentIndex(i);
    }
}

void MXDRv2::readSettings()
{
    // The lesson path and last user are copied out of the data holder's settings.
    const CMXWindowSettings window = dataHolder->readSettings();
    lectionSavePath = window.lectionSavePath;
    lastUser = window.lastUser;
    // Only the tick follows the file here; writing it back would rewrite the
    // settings at every start.
    const QSignalBlocker quiet(ui->actionAutoUpdate);
    ui->actionAutoUpdate->setChecked(autoUpdateEnabled);
}

void MXDRv2::writeSettings()
{
    // The data holder writes the settings and returns the lesson path, which replaces the window's
    // copy.
    lectionSavePath = dataHolder->writeSettings(loginPage ? loginPage->rememberedUser : QString());
}

void MXDRv2::writeLastUser()
{
    dataHolder->writeLastUser(loginPage ? loginPage->rememberedUser : QString());
}

void MXDRv2::SetAutoUpdates(bool b)
{
    // The toggle is written to the settings at once; readSettings blocks this path when it sets
    // the tick at start-up.
    autoUpdateEnabled = b;
    writeSettings();
}
