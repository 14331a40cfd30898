// The main window's new-user, user-deletion and help slots.

#include "mxdrv2.h"

#include "ui_mxdr.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "cmxusercreatemainwindow.h"
#include "cmxuserlogin.h"
#include "encoding/exceptiontext.h"
#include "user/cmxuser.h"
#include "windowhints.h"

// Made at the first use and kept. The window hints are set again before every exec(). After the
// modal dialog closes, focus goes back to the user combo on the login page.
void MXDRv2::showUserCreate()
{
    if (!userCreateWindow) {
        userCreateWindow = new CMXUserCreateMainWindow;
        userCreateWindow->setStyleSheet(styleSheet() + userCreateWindow->styleSheet());
        setDialogWindowHints(userCreateWindow);
        connect(userCreateWindow->ui.buttonSave, &QPushButton::clicked, this,
                &MXDRv2::UserCreateSaved);
    }
    setDialogWindowHints(userCreateWindow);
    userCreateWindow->exec();
    if (loginPage)
        loginPage->ui.comboBoxUser->setFocus();
}

void MXDRv2::hideUserCreate()
{
    // The main window is enabled again whether or not the dialog was showing.
    if (userCreateWindow && userCreateWindow->isVisible())
        userCreateWindow->hide();
    setEnabled(true);
}

int MXDRv2::checkNewUserName(const std::string &name) const
{
    // UserCreateSaved treats 0 as valid, 1 as an empty name and 3 as forbidden characters. Any
    // other nonzero code is handled as a name that already exists.
    return CMXDataHolder::validateUserName(name, dataHolder->users);
}

void MXDRv2::UserCreateSaved()
{
    if (!userCreateWindow)
        return;
    CMXMessenger *messenger = CMXMessenger::instance();
    auto tell = [&](const QString &text) {
        messenger->show(nullptr, tr("Neuer Benutzer"), text, CMXMessenger::Icon::Information,
                        {tr("Ok")});
    };

    // Such a password would be stored as "no password" and open the profile
    // for every other password of the same kind.
    if (userCreateWindow->passwordUnusable()) {
        tell(tr("\nDieses Passwort kann leider nicht verwendet werden.\nBitte wählen Sie ein "
                "anderes Passwort.\n"));
        // Both password fields are cleared, so both must be typed again.
        userCreateWindow->clearPasswords();
        return;
    }

    // Read before the build empties the field.
    const CMXUserCreateMainWindow::NameProblem nameProblem = userCreateWindow->nameProblem();
    // A null result is reported as passwords that do not match.
    CMXUser *user = userCreateWindow->createUserFromInput();
    if (!user) {
        tell(tr("\nDie eingegebenen Passwörter stimmen nicht miteinander überein.\n"));
        userCreateWindow->clearPasswords();
        return;
    }
    // The new profile takes the main window's current size.
    user->windowWidth = width();
    user->windowHeight = height();

    if (nameProblem != CMXUserCreateMainWindow::NameProblem::None) {
        if (nameProblem == CMXUserCreateMainWindow::NameProblem::NotLatin1)
            tell(tr("\nBitte geben Sie einen gültigen Benutzernamen an!<br><br>Der Name enthält "
                    "Zeichen, die Kognitra in Profilnamen nicht speichern kann (zum Beispiel "
                    "kyrillische oder griechische Buchstaben)."));
        else
            tell(tr("\nBitte geben Sie einen gültigen Benutzernamen an!<br><br>Der Name ist zu "
                    "lang: Er darf höchstens 200 Zeichen haben, wobei Umlaute und andere "
                    "Sonderzeichen doppelt zählen."));
        // Each rejection after the build deletes the record and leaves no user current.
        delete user;
        dataHolder->currentUser = nullptr;
        return;
    }
    const int code = checkNewUserName(user->name());
    if (code != 0) {
        if (code == 1) {
            tell(tr("\nBitte geben Sie einen gültigen Benutzernamen an!<br><br>Dieser darf nicht "
                    "leer sein."));
        } else if (code == 3) {
            tell(tr("\nBitte geben Sie einen gültigen Benutzernamen an!<br><br>Dieser darf die "
                    "Zeichen ', #, \", \\, /, ?, %, !, &#60;, &#62;, | und : nicht enthalten und "
                    "er darf nicht leer sein."));
        } else {
            tell(tr("\nDiesen Benutzernamen gibt es bereits! Bitte wählen Sie einen anderen "
                    "Namen.\n"));
            // Only the taken-name case clears the fields. Empty or bad names keep the input for
            // correction.
            userCreateWindow->clearFields();
        }
        delete user;
        dataHolder->currentUser = nullptr;
        return;
    }

    try {
        // The name-taken handler comes before the general CMXException handler. If it derives from
        // that class, reversing the order would send name clashes to the general message.
        dataHolder->addNewUser(user);
    } catch (const CMXNameTakenException &) {
        // Made by another program since this one read the profiles.
        delete user;
        dataHolder->currentUser = nullptr;
        tell(tr("\nDiesen Benutzernamen gibt es bereits! Bitte wählen Sie einen anderen "
                "Namen.\n"));
        userCreateWindow->clearFields();
        return;
    } catch (const CMXException &e) {
        // The profile was not written: the record goes, so a retry under the
        // same name starts clean and nobody is current.
        dataHolder->users.removeAll(user);
        delete user;
        dataHolder->currentUser = nullptr;
        // The error text is HTML-escaped because the message itself is HTML.
        tell(tr("<br />Der Benutzer konnte aufgrund folgenden Fehlers nicht gespeichert werden: "
                "<br /><br />%1<br /><br />Bitte konsultieren Sie den Kognitra Support")
                 .arg(exceptionText(e).toHtmlEscaped()));
        return;
    }
    // On success the dialog closes and the combo is filled again, so the new user appears in it.
    hideUserCreate();
    fillUserComboBox();
    if (loginPage)
        loginPage->ui.comboBoxUser->setFocus();
}

// Deletion takes two calls. With verify true it only switches the login page into delete mode and
// disables the menu bar. With false it deletes the selected profile using the password entered in
// the meantime.
void MXDRv2::RemoveSelectedUser(bool verify)
{
    if (!loginPage)
        return;
    const QString password = loginPage->enteredPassword();
    if (verify) {
        loginPage->enterDeleteMode();
        ui->menuBar->setEnabled(false);
        return;
    }

    const int index = loginPage->ui.comboBoxUser->currentIndex();
    // With no user selected in the combo nothing is done.
    if (index < 0)
        return;
    // A profile that another program has open stays: that program would
    // write it again at its next save. Locked here, it stays so until its
    // folder is gone.
    if (dataHolder->lockProfile(dataHolder->users.value(index))
        == CFolderLock::Result::OpenElsewhere) {
        // An empty host name selects the message that names no computer.
        const QString host = dataHolder->profileLockHost();
        CMXMessenger::instance()->show(
            nullptr, tr("Benutzer löschen"),
            host.isEmpty()
                ? tr("\nDieses Profil ist in einem anderen Kognitra-Programm geöffnet und "
                     "kann deshalb nicht gelöscht werden.\n")
                : tr("\nDieses Profil ist in einem Kognitra-Programm auf dem Rechner „%1“ "
                     "geöffnet und kann deshalb nicht gelöscht werden.\n")
                      .arg(host),
            CMXMessenger::Icon::Warning, {tr("Ok")});
        loginPage->enterDeleteMode();
        return;
    }
    // The combo index is used both for the users list and for the combo item, so both must list
    // the users in the same order. On success the page leaves delete mode and the menu bar is
    // enabled again.
    if (dataHolder->deleteUser(index, password)) {
        loginPage->ui.comboBoxUser->removeItem(index);
        loginPage->on_buttonCancel_clicked();
        ui->menuBar->setEnabled(true);
        return;
    }
    // A wrong password releases the lock taken above. The page goes back to delete mode with the
    // menu bar still disabled.
    dataHolder->unlockProfile();
    CMXMessenger::instance()->show(
        nullptr, tr("Falsches Passwort"),
        tr("<br>Zum Löschen des Benutzerkontos, geben Sie bitte das korrekte Passwort an. Bitte "
           "überprüfen Sie Ihre Eingaben!<br>"),
        CMXMessenger::Icon::Warning, {tr("Ok")});
    loginPage->enterDeleteMode();
}

void MXDRv2::RemoveSelectedUser()
{
    // The argument-free overload starts only the first step.
    RemoveSelectedUser(true);
}

void MXDRv2::CancelDeleteAction()
{
    // Only re-enables the menu bar that the first deletion step disabled.
    ui->menuBar->setEnabled(true);
}

void MXDRv2::slotHelp()
{
    dataHolder->showHelp(1);
}

void MXDRv2::slotContents()
{
    dataHolder->showHelp(0);
}
