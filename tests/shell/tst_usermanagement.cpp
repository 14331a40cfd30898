// New users through the new-user dialog, and deleting users from the login
// page.

#include "bytebuilder.h"
#include "shellsandbox.h"
#include "testfiles.h"

#include "app/cmxdataholder.h"
#include "cmxusercreatemainwindow.h"
#include "cmxuserlogin.h"
#include "mxdrv2.h"
#include "storage/folderlock.h"
#include "user/cmxuser.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMenu>
#include <QSettings>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// Runs the sandboxed application's login window to check two things: creating users through the
// modal new-user dialog, and deleting users from the login page. createThroughDialog hooks the
// dialog before showUserCreate opens it, fills and saves it inside the modal run, and reports its
// fields afterwards; the sandbox messenger records the messages shown. Deletion is a mode of the
// login page, entered by the delete action or RemoveSelectedUser and confirmed with the user's
// password. It is refused while another program's folder lock guards the profile. The key tests
// send press and release separately, since Return acts only on a release whose press came in the
// same field.
const QString kMismatch = "\nDie eingegebenen Passwörter stimmen nicht miteinander überein.\n";
const QString kEmptyName =
    "\nBitte geben Sie einen gültigen Benutzernamen an!<br><br>Dieser darf nicht leer sein.";
const QString kForbidden =
    "\nBitte geben Sie einen gültigen Benutzernamen an!<br><br>Dieser darf die Zeichen ', #, \", "
    "\\, /, ?, %, !, &#60;, &#62;, | und : nicht enthalten und er darf nicht leer sein.";
const QString kNotLatin1 =
    "\nBitte geben Sie einen gültigen Benutzernamen an!<br><br>Der Name enthält Zeichen, die "
    "Kognitra in Profilnamen nicht speichern kann (zum Beispiel kyrillische oder griechische "
    "Buchstaben).";
const QString kTooLong =
    "\nBitte geben Sie einen gültigen Benutzernamen an!<br><br>Der Name ist zu lang: Er darf "
    "höchstens 200 Zeichen haben, wobei Umlaute und andere Sonderzeichen doppelt zählen.";
const QString kTaken =
    "\nDiesen Benutzernamen gibt es bereits! Bitte wählen Sie einen anderen Namen.\n";
const QString kUnusablePassword =
    "\nDieses Passwort kann leider nicht verwendet werden.\nBitte wählen Sie ein anderes "
    "Passwort.\n";
const QString kWrongDeletePassword =
    "<br>Zum Löschen des Benutzerkontos, geben Sie bitte das korrekte Passwort an. Bitte "
    "überprüfen Sie Ihre Eingaben!<br>";

// The MD5 digest of "kennwort159" begins with a zero byte, so its digest
// form is empty.
const char *const kPasswordWithEmptyDigest = "kennwort159";

// A snapshot of the dialog taken right after Save and before a dialog left open is rejected.
struct DialogOutcome
{
    // The dialog is open after a refusal or a failed write, and closed once a user was made.
    bool open = false;
    QString name;
    QString password1;
    QString password2;
    // The field the typing goes to next.
    QString focus;
};

// Opens the new-user dialog, fills it, clicks "Speichern" and reports what
// the dialog shows afterwards; closes it when it stayed open.
DialogOutcome createThroughDialog(MXDRv2 &window, const QString &name, const QString &password1,
                                  const QString &password2)
{
    DialogOutcome outcome;
    // Registered before showUserCreate because the dialog runs modally: the filling has to happen
    // inside the modal run, and outcome is read only after showUserCreate has returned.
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<CMXUserCreateMainWindow *>(modal);
        QVERIFY(dialog);
        dialog->ui.lineEditUsername->setText(name);
        dialog->ui.lineEditUserPassword1->setText(password1);
        dialog->ui.lineEditUserPassword2->setText(password2);
        // Where a user who ends the entry with Return stands.
        dialog->ui.lineEditUserPassword2->setFocus();
        dialog->ui.buttonSave->click();
        outcome.open = dialog->isVisible();
        outcome.name = dialog->ui.lineEditUsername->text();
        outcome.password1 = dialog->ui.lineEditUserPassword1->text();
        outcome.password2 = dialog->ui.lineEditUserPassword2->text();
        // Empty when no widget in the dialog has focus.
        outcome.focus = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        // Rejecting a dialog that stayed open ends its modal run, so showUserCreate can return.
        if (dialog->isVisible())
            dialog->reject();
    });
    window.showUserCreate();
    return outcome;
}

QStringList listedUsers(const MXDRv2 &window)
{
    QStringList names;
    // Reads the login page's user list in its shown order.
    const QComboBox *users = window.loginPage->ui.comboBoxUser;
    for (int i = 0; i < users->count(); ++i)
        names << users->itemText(i);
    return names;
}

} // namespace

class UserManagementTest : public QObject
{
    Q_OBJECT

private slots:
    void newUserChecks_data();
    void newUserChecks();
    void newUserIsWrittenAsPlainProfile();
    void unwritableProfileLeavesNoUserAndRetryWorks();
    void pathsInMessagesShowAsTyped();
    void nameFieldTakesAtMost200Characters();
    void keyReleasedInTheRepeatField_data();
    void keyReleasedInTheRepeatField();
    void userListHasTheFocusAfterTheDialog_data();
    void userListHasTheFocusAfterTheDialog();

    void deleteWithWrongThenRightPassword();
    void cancelLeavesDeleteMode();
    void userListMenuNeedsAUser_data();
    void userListMenuNeedsAUser();
    void profileOpenElsewhereIsNotDeleted();
    void profileOpenOnAnotherComputerIsNotDeleted();
    void nameMadeByAnotherProgramMeanwhileIsTaken_data();
    void nameMadeByAnotherProgramMeanwhileIsTaken();
    void deleteCaptionCutsLongNames();
    void deletingANewUserLeavesNoCurrentUser();
    void returnInDeleteModeNeverLogsIn();
    void closingTheRefusalWithReturnDoesNotRepeatIt();
    void returnInThePasswordField_data();
    void returnInThePasswordField();
};

void UserManagementTest::newUserChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password1");
    QTest::addColumn<QString>("password2");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("nameAfter");
    QTest::addColumn<QString>("focusAfter");

    const QString name = "lineEditUsername";
    const QString password = "lineEditUserPassword1";
    // A password failure keeps the name and moves focus to the first password field. A name
    // failure clears the name and focuses it. Both password fields are emptied every time.
    QTest::newRow("passwords differ") << "Clara" << "rose" << "rosa" << kMismatch << "Clara"
                                      << password;
    QTest::newRow("unusable password") << "Clara" << kPasswordWithEmptyDigest
                                       << kPasswordWithEmptyDigest << kUnusablePassword << "Clara"
                                       << password;
    QTest::newRow("empty name") << "" << "rose" << "rose" << kEmptyName << "" << name;
    // A leading blank counts as an empty name. The full stop is refused with the
    // forbidden-characters text even though that text does not list it.
    QTest::newRow("leading blank") << " Clara" << "rose" << "rose" << kEmptyName << "" << name;
    QTest::newRow("slash") << "Cla/ra" << "rose" << "rose" << kForbidden << "" << name;
    QTest::newRow("full stop") << "Cla.ra" << "rose" << "rose" << kForbidden << "" << name;
    QTest::newRow("vertical bar") << "Cla|ra" << "rose" << "rose" << kForbidden << "" << name;
    // Names are compared without regard to case, so "bert" is taken by the profile Bert.
    QTest::newRow("taken in other case") << "bert" << "rose" << "rose" << kTaken << "" << name;
    QTest::newRow("cyrillic letters") << QString::fromUtf8("Клара") << "rose" << "rose"
                                      << kNotLatin1 << "" << name;
    // 101 umlauts: within the field's 200 characters, but 202 bytes in a
    // file name.
    QTest::newRow("too long for a file name")
        << QString(101, QChar(0xe4)) << "rose" << "rose" << kTooLong << "" << name;
    // Checked in this order: the passwords before the name.
    QTest::newRow("empty name, passwords differ") << "" << "a" << "b" << kMismatch << ""
                                                  << password;
}

void UserManagementTest::newUserChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, password1);
    QFETCH(QString, password2);
    QFETCH(QString, message);
    QFETCH(QString, nameAfter);
    QFETCH(QString, focusAfter);

    ShellSandbox box;
    box.addProfile("Bert", "sesam");
    auto window = box.startMainWindow();

    const DialogOutcome outcome = createThroughDialog(*window, name, password1, password2);

    // Each refusal is one information box titled Neuer Benutzer, with only an Ok button.
    QCOMPARE(box.messenger.messages.size(), 1);
    const RecordedMessage &shown = box.messenger.messages.first();
    QCOMPARE(shown.title, QString("Neuer Benutzer"));
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.icon, CMXMessenger::Icon::Information);
    QCOMPARE(shown.buttons, QStringList{"Ok"});

    QVERIFY(outcome.open);
    QCOMPARE(outcome.name, nameAfter);
    QCOMPARE(outcome.password1, QString());
    QCOMPARE(outcome.password2, QString());
    QCOMPARE(outcome.focus, focusAfter);

    // Nothing was created: the holder has still one user and no current user, and there is a
    // single profile folder.
    CMXDataHolder *holder = CMXDataHolder::instance();
    QCOMPARE(holder->users.size(), 1);
    QVERIFY(!holder->currentUser);
    QCOMPARE(listedUsers(*window), QStringList{"Bert"});
    QCOMPARE(QDir(box.profilesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{"Bert"});
}

void UserManagementTest::newUserIsWrittenAsPlainProfile()
{
    ShellSandbox box;
    box.addProfile("Bert", "sesam");
    // With Bert as the last user, the list keeps Bert selected after the new user is added.
    box.setLastUser("Bert");
    auto window = box.startMainWindow();

    const DialogOutcome outcome = createThroughDialog(*window, "Clara", "rose", "rose");

    QVERIFY(box.messenger.messages.isEmpty());
    QVERIFY(!outcome.open);
    QCOMPARE(outcome.name, QString());
    // The next new user starts with the name.
    QCOMPARE(outcome.focus, QString("lineEditUsername"));
    QCOMPARE(listedUsers(*window), (QStringList{"Bert", "Clara"}));
    QCOMPARE(window->loginPage->ui.comboBoxUser->currentText(), QString("Bert"));

    // Plain form: the user record's version word 150, the name and the MD5
    // digest of "rose" as 8-bit strings.
    const QByteArray expected = Bytes()
                                    .u32(150)
                                    .u32(5)
                                    .raw("Clara")
                                    .u32(16)
                                    .hex("fcdc7b4207660a1372d0cd5491ad856e")
                                    .array();
    // Each string is written as a 32-bit length followed by its bytes, 5 for the name and 16 for
    // the digest. Only this prefix is compared; the rest of the file is not checked.
    const QByteArray written = readFile(box.profileFile("Clara"));
    QCOMPARE(written.left(expected.size()), expected);

    // The new user can log in.
    window->loginPage->ui.comboBoxUser->setCurrentIndex(1);
    window->loginPage->ui.lineEdit->setText("rose");
    window->loginPage->ui.ButtonLogin->click();
    QVERIFY(box.messenger.messages.isEmpty());
    QVERIFY(window->loginPage->isHidden());
    QCOMPARE(CMXDataHolder::instance()->currentUser->name(), std::string("Clara"));
}

void UserManagementTest::unwritableProfileLeavesNoUserAndRetryWorks()
{
    ShellSandbox box;
    box.addProfile("Bert", "sesam");
    auto window = box.startMainWindow();

    // A stray file where the new profile's folder would go: it must not be
    // overwritten.
    const QString stray = box.profilesFolder() + "/Dora";
    writeFile(stray, "not a profile");

    DialogOutcome outcome = createThroughDialog(*window, "Dora", "rose", "rose");

    // The save fails with one message that contains the profile file's path. The user is not
    // added, and the stray file keeps its content.
    QCOMPARE(box.messenger.messages.size(), 1);
    const QString text = box.messenger.messages.first().text;
    QVERIFY(text.startsWith("<br />Der Benutzer konnte aufgrund folgenden Fehlers nicht gespeichert "
                            "werden: <br /><br />"));
    QVERIFY(text.contains(box.profileFile("Dora")));
    QVERIFY(text.endsWith("<br /><br />Bitte konsultieren Sie den Kognitra Support"));
    QVERIFY(outcome.open);
    CMXDataHolder *holder = CMXDataHolder::instance();
    QCOMPARE(holder->users.size(), 1);
    QVERIFY(!holder->currentUser);
    QCOMPARE(listedUsers(*window), QStringList{"Bert"});
    QCOMPARE(readFile(stray), QByteArray("not a profile"));

    // Once the obstacle is gone, the same name saves, and the new file starts with the version
    // word 150.
    QVERIFY(QFile::remove(stray));
    box.messenger.messages.clear();
    outcome = createThroughDialog(*window, "Dora", "rose", "rose");
    QVERIFY(box.messenger.messages.isEmpty());
    QVERIFY(!outcome.open);
    QCOMPARE(listedUsers(*window), (QStringList{"Bert", "Dora"}));
    QCOMPARE(readFile(box.profileFile("Dora")).left(4), Bytes().u32(150).array());
}

void UserManagementTest::nameFieldTakesAtMost200Characters()
{
    ShellSandbox box;
    box.addProfile("Bert", "sesam");
    auto window = box.startMainWindow();
    QString typed;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<CMXUserCreateMainWindow *>(modal);
        QVERIFY(dialog);
        dialog->ui.lineEditUsername->setFocus();
        // Typing 250 letters leaves 200 in the field.
        QTest::keyClicks(dialog->ui.lineEditUsername, QString(250, QLatin1Char('a')));
        typed = dialog->ui.lineEditUsername->text();
        dialog->ui.lineEditUserPassword1->setText("rose");
        dialog->ui.lineEditUserPassword2->setText("rose");
        dialog->ui.buttonSave->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    window->showUserCreate();
    QCOMPARE(typed.size(), 200);
    // A name of 200 plain letters fits and is created.
    QVERIFY(box.messenger.messages.isEmpty());
    // 200 plain letters are 200 bytes, which fits, while the too-long row's 101 umlauts make 202
    // bytes.
    QVERIFY(QFile::exists(box.profileFile(QString(200, QLatin1Char('a')))));
}

void UserManagementTest::pathsInMessagesShowAsTyped()
{
    // The boxes show rich text: a profiles path with "&" or "<" must not be
    // read as markup.
    ShellSandbox box;
    box.addProfile("Bert", "sesam");
    // The path holds & and <, which must appear escaped in the rich-text messages.
    const QString odd = box.home() + "/Profile & <Kurse>";
    {
        QSettings ini(box.settingsFile(), QSettings::IniFormat);
        ini.setValue("KognitraProfilesPath", odd);
    }
    auto window = box.startMainWindow();
    // The configured folder does not exist yet, so startup reports it once, with the path escaped.
    QCOMPARE(box.messenger.messages.size(), 1);
    QVERIFY2(box.messenger.messages.first().text.contains(
                 "(" + odd.toHtmlEscaped() + ") was not found"),
             qPrintable(box.messenger.messages.first().text));
    box.messenger.messages.clear();

    // A file where Dora's profile folder would go makes creation fail with a message that names
    // the path.
    writeFile(odd + "/Dora", "not a profile");
    createThroughDialog(*window, "Dora", "rose", "rose");
    QCOMPARE(box.messenger.messages.size(), 1);
    const QString text = box.messenger.messages.first().text;
    QVERIFY2(text.contains((odd + "/Dora/Dora.profile").toHtmlEscaped()), qPrintable(text));
    // The unescaped path must not appear anywhere in the text.
    QVERIFY(!text.contains(odd));
}

void UserManagementTest::keyReleasedInTheRepeatField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("pressedHere");
    QTest::addColumn<bool>("saves");
    // Return and keypad Enter, pressed and released in the repeat field, save once and close the
    // dialog. F5 does nothing, and neither does a Return release without its press.
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true
                                  << true;
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << true << false;
    // The release of a Return that closed a message box lands here too.
    QTest::newRow("Return released without its press")
        << int(Qt::Key_Return) << int(Qt::NoModifier) << false << false;
}

void UserManagementTest::keyReleasedInTheRepeatField()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, pressedHere);
    QFETCH(bool, saves);

    ShellSandbox box;
    box.addProfile("Bert", "sesam");
    auto window = box.startMainWindow();

    // Starts at -1, so a modal callback that never ran fails the count check.
    int clicks = -1;
    bool openAfter = false;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<CMXUserCreateMainWindow *>(modal);
        QVERIFY(dialog);
        // Whatever fails below, the modal run must end.
        const auto close = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        // Keys reach the focus only in the active window.
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        dialog->ui.lineEditUsername->setText("Clara");
        dialog->ui.lineEditUserPassword1->setText("rose");
        dialog->ui.lineEditUserPassword2->setText("rose");
        dialog->ui.lineEditUserPassword2->setFocus();
        QVERIFY(dialog->ui.lineEditUserPassword2->hasFocus());
        // Counts the Save clicks, so a save on both press and release would show as 2.
        QSignalSpy saved(dialog->ui.buttonSave, &QPushButton::clicked);
        // Pressed and released, as a user types it.
        if (pressedHere)
            QTest::keyPress(dialog->ui.lineEditUserPassword2, Qt::Key(key),
                            Qt::KeyboardModifiers(modifiers));
        QTest::keyRelease(dialog->ui.lineEditUserPassword2, Qt::Key(key),
                          Qt::KeyboardModifiers(modifiers));
        clicks = int(saved.count());
        openAfter = dialog->isVisible();
    });
    window->showUserCreate();

    // A second save would find the emptied fields and complain.
    QCOMPARE(clicks, saves ? 1 : 0);
    QVERIFY(box.messenger.messages.isEmpty());
    QCOMPARE(openAfter, !saves);
    const QStringList users = saves ? QStringList{"Bert", "Clara"} : QStringList{"Bert"};
    QCOMPARE(listedUsers(*window), users);
}

void UserManagementTest::userListHasTheFocusAfterTheDialog_data()
{
    QTest::addColumn<bool>("saved");

    QTest::newRow("user made") << true;
    QTest::newRow("dialog closed") << false;
}

// However the new-user dialog ends, the typing goes to the user list, not to
// the password field where it stood before.
void UserManagementTest::userListHasTheFocusAfterTheDialog()
{
    QFETCH(bool, saved);

    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    // Activated so that setFocus really moves the focus into the password field before the dialog
    // opens.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    CMXUserLogin *page = window->loginPage;
    page->ui.lineEdit->setFocus();
    QVERIFY(page->ui.lineEdit->hasFocus());

    if (saved) {
        QVERIFY(!createThroughDialog(*window, "Emil", "rose", "rose").open);
    } else {
        // Closes the dialog without saving; the focus must still end on the user list.
        whenModal([](QWidget *modal) { modal->close(); });
        page->ui.CreateNewUserButton->click();
    }

    QCOMPARE(listedUsers(*window), saved ? QStringList({"Anna", "Emil"}) : QStringList{"Anna"});
    QCOMPARE(window->focusWidget(), page->ui.comboBoxUser);
}

void UserManagementTest::deleteWithWrongThenRightPassword()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    box.addProfile("Bert", "sesam");
    auto window = box.startMainWindow();
    CMXUserLogin *page = window->loginPage;
    QMenuBar *menuBar = window->menuBar();

    // Index 1 is Bert, the user to delete; Anna's password is tried first.
    page->ui.comboBoxUser->setCurrentIndex(1);
    window->findChild<QAction *>("actionBenutzer_l_schen")->trigger();

    QVERIFY(!menuBar->isEnabled());
    QVERIFY(page->ui.comboBoxUser->isHidden());
    QVERIFY(page->ui.ButtonLogin->isHidden());
    QVERIFY(page->ui.CreateNewUserButton->isHidden());
    QVERIFY(page->ui.buttonEnde->isHidden());
    QVERIFY(!page->ui.buttonDelete->isHidden());
    QVERIFY(page->ui.buttonDelete->isEnabled());
    QVERIFY(!page->ui.buttonCancel->isHidden());
    QVERIFY(!page->ui.label_pwrequest->isHidden());
    // In delete mode the caption names the selected user.
    QCOMPARE(page->ui.captionlabel->text(), QString("  Bert Löschen "));

    // Anna's password, which is wrong for Bert.
    page->ui.lineEdit->setText("rose");
    page->ui.buttonDelete->click();

    QCOMPARE(box.messenger.messages.size(), 1);
    const RecordedMessage &refused = box.messenger.messages.first();
    QCOMPARE(refused.title, QString("Falsches Passwort"));
    QCOMPARE(refused.text, kWrongDeletePassword);
    QCOMPARE(refused.icon, CMXMessenger::Icon::Warning);
    QCOMPARE(refused.buttons, QStringList{"Ok"});
    QVERIFY(!menuBar->isEnabled());
    QVERIFY(!page->ui.buttonDelete->isHidden());
    // The refused password is cleared and the page stays in delete mode.
    QCOMPARE(page->ui.lineEdit->text(), QString());
    QCOMPARE(listedUsers(*window), (QStringList{"Anna", "Bert"}));
    QVERIFY(QFile::exists(box.profileFile("Bert")));

    page->ui.lineEdit->setText("sesam");
    page->ui.buttonDelete->click();

    // Still one message: the right password deletes without any further box.
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(listedUsers(*window), QStringList{"Anna"});
    QCOMPARE(CMXDataHolder::instance()->users.size(), 1);
    // The whole profile folder is gone, not just the profile file.
    QVERIFY(!QFileInfo::exists(box.profilesFolder() + "/Bert"));
    QVERIFY(QFile::exists(box.profileFile("Anna")));
    QVERIFY(menuBar->isEnabled());
    QVERIFY(!page->ui.comboBoxUser->isHidden());
    QVERIFY(!page->ui.ButtonLogin->isHidden());
    QVERIFY(page->ui.buttonDelete->isHidden());
    QVERIFY(!page->ui.buttonDelete->isEnabled());
    QVERIFY(page->ui.label_pwrequest->isHidden());
    QVERIFY(page->ui.captionlabel->text().contains("Login"));
}

void UserManagementTest::profileOpenElsewhereIsNotDeleted()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    box.addProfile("Bert", "sesam");
    auto window = box.startMainWindow();
    CMXUserLogin *page = window->loginPage;
    // Holds the folder lock the way another program would.
    CFolderLock otherProgram;
    QCOMPARE(otherProgram.lock(box.profilesFolder() + "/Bert"), CFolderLock::Result::Locked);

    page->ui.comboBoxUser->setCurrentIndex(1);
    window->RemoveSelectedUser();
    page->ui.lineEdit->setText("sesam");
    page->ui.buttonDelete->click();

    // The lock blocks the deletion even with the right password.
    QCOMPARE(box.messenger.messages.size(), 1);
    const RecordedMessage &refused = box.messenger.messages.first();
    QCOMPARE(refused.title, QString("Benutzer löschen"));
    QCOMPARE(refused.text, QString("\nDieses Profil ist in einem anderen Kognitra-Programm "
                                   "geöffnet und kann deshalb nicht gelöscht werden.\n"));
    QCOMPARE(refused.icon, CMXMessenger::Icon::Warning);
    QCOMPARE(refused.buttons, QStringList{"Ok"});
    QCOMPARE(listedUsers(*window), (QStringList{"Anna", "Bert"}));
    QVERIFY(QFile::exists(box.profileFile("Bert")));
    QVERIFY(!page->ui.buttonDelete->isHidden());

    // Deleted once the other program has let go.
    otherProgram.unlock();
    page->ui.lineEdit->setText("sesam");
    page->ui.buttonDelete->click();
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(listedUsers(*window), QStringList{"Anna"});
    QVERIFY(!QFileInfo::exists(box.profilesFolder() + "/Bert"));
}

void UserManagementTest::profileOpenOnAnotherComputerIsNotDeleted()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    box.addProfile("Bert", "sesam");
    auto window = box.startMainWindow();
    // A lock file left by a program on another machine; the refusal quotes that machine's name
    // from it.
    writeFile(box.profilesFolder() + "/Bert/" + CFolderLock::fileName(),
              "4242\nkognitra\nlaptop-im-buero\n");

    window->loginPage->ui.comboBoxUser->setCurrentIndex(1);
    window->RemoveSelectedUser();
    window->loginPage->ui.lineEdit->setText("sesam");
    window->loginPage->ui.buttonDelete->click();

    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().text,
             QString("\nDieses Profil ist in einem Kognitra-Programm auf dem Rechner "
                     "„laptop-im-buero“ geöffnet und kann deshalb nicht gelöscht werden.\n"));
    QCOMPARE(listedUsers(*window), (QStringList{"Anna", "Bert"}));
    QVERIFY(QFile::exists(box.profileFile("Bert")));
}

void UserManagementTest::nameMadeByAnotherProgramMeanwhileIsTaken_data()
{
    QTest::addColumn<bool>("stillMaking");
    QTest::newRow("made") << false;
    QTest::newRow("being made") << true;
}

void UserManagementTest::nameMadeByAnotherProgramMeanwhileIsTaken()
{
    QFETCH(bool, stillMaking);
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    // Since this program started, another one made Carl, or is making him.
    CFolderLock otherProgram;
    QByteArray carl;
    if (stillMaking) {
        // Folder::Make stands for a profile folder that the other program is still creating.
        QCOMPARE(otherProgram.lock(box.profilesFolder() + "/Carl", CFolderLock::Folder::Make),
                 CFolderLock::Result::Locked);
    } else {
        // Written after startup, so this window's user list does not know Carl yet.
        carl = profileRecord("Carl", "fremd");
        writeFile(box.profileFile("Carl"), carl);
    }

    const DialogOutcome outcome = createThroughDialog(*window, "Carl", "rose", "rose");

    // The name is checked against the disk again when Save is clicked, so both cases count as
    // taken.
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().title, QString("Neuer Benutzer"));
    QCOMPARE(box.messenger.messages.first().text, kTaken);
    QVERIFY(outcome.open);
    QCOMPARE(outcome.name, QString());
    QCOMPARE(listedUsers(*window), QStringList{"Anna"});
    QVERIFY(!CMXDataHolder::instance()->currentUser);
    // The half-made profile gets no file from this window, and an existing profile is left byte
    // for byte.
    if (stillMaking)
        QVERIFY(!QFileInfo::exists(box.profileFile("Carl")));
    else
        QCOMPARE(readFile(box.profileFile("Carl")), carl);
}

void UserManagementTest::cancelLeavesDeleteMode()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    CMXUserLogin *page = window->loginPage;

    // The context-menu action enters the same delete mode, and Cancel must restore the login page
    // completely.
    page->removeUserAction->trigger();
    QVERIFY(!window->menuBar()->isEnabled());
    page->ui.buttonCancel->click();

    QVERIFY(window->menuBar()->isEnabled());
    QVERIFY(!page->ui.comboBoxUser->isHidden());
    QVERIFY(page->ui.buttonDelete->isHidden());
    QVERIFY(page->ui.buttonCancel->isHidden());
    QVERIFY(!page->ui.buttonEnde->isHidden());
    QCOMPARE(listedUsers(*window), QStringList{"Anna"});
    QVERIFY(box.messenger.messages.isEmpty());
    // The caption reads "   Login" again, in 14 points.
    QTextDocument caption;
    caption.setHtml(page->ui.captionlabel->text());
    QCOMPARE(caption.toPlainText(), QString("   Login"));
    // A cursor at characterCount()-1 stands after the last character, so charFormat gives that
    // character's format.
    QTextCursor inCaption(&caption);
    inCaption.setPosition(caption.characterCount() - 1);
    QCOMPARE(inCaption.charFormat().fontPointSize(), 14.0);
}

void UserManagementTest::userListMenuNeedsAUser_data()
{
    QTest::addColumn<bool>("withUser");

    QTest::newRow("a user") << true;
    QTest::newRow("no user") << false;
}

void UserManagementTest::userListMenuNeedsAUser()
{
    QFETCH(bool, withUser);

    ShellSandbox box;
    if (withUser)
        box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    CMXUserLogin *page = window->loginPage;
    QComboBox *users = page->ui.comboBoxUser;

    const QPoint at = users->rect().center();
    // A synthetic right click in the middle of the user list.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, users->mapToGlobal(at));
    QApplication::sendEvent(users, &click);

    // The menu opens, and its delete action is enabled, only when a user is listed.
    QCOMPARE(page->userContextMenu->isVisible(), withUser);
    QCOMPARE(page->removeUserAction->isEnabled(), withUser);
    // Closed so the popup does not outlive the test.
    page->userContextMenu->close();
}

void UserManagementTest::deleteCaptionCutsLongNames()
{
    ShellSandbox box;
    box.addProfile("Abcdefghijklmnopqrstuvwxy", "rose");
    auto window = box.startMainWindow();
    window->RemoveSelectedUser();
    // The 25-letter name is cut to its first 20 letters followed by three dots.
    QCOMPARE(window->loginPage->ui.captionlabel->text(),
             QString("  Abcdefghijklmnopqrst... Löschen "));
}

void UserManagementTest::deletingANewUserLeavesNoCurrentUser()
{
    ShellSandbox box;
    auto window = box.startMainWindow();
    // The new user is the only one, so deleting that user empties the list.
    createThroughDialog(*window, "Emil", "rose", "rose");
    QCOMPARE(listedUsers(*window), QStringList{"Emil"});

    window->RemoveSelectedUser();
    window->loginPage->ui.lineEdit->setText("rose");
    window->loginPage->ui.buttonDelete->click();

    CMXDataHolder *holder = CMXDataHolder::instance();
    QVERIFY(holder->users.isEmpty());
    // The deleted user must not remain the current user.
    QVERIFY(!holder->currentUser);
    QCOMPARE(window->loginPage->ui.comboBoxUser->count(), 0);
    QVERIFY(box.messenger.messages.isEmpty());
}

void UserManagementTest::returnInDeleteModeNeverLogsIn()
{
    ShellSandbox box;
    // An empty password: a login with the emptied field would succeed, which is what must not
    // happen.
    box.addProfile("Anna", "");
    auto window = box.startMainWindow();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    CMXUserLogin *page = window->loginPage;

    window->RemoveSelectedUser();
    page->ui.lineEdit->setFocus();
    QVERIFY(page->ui.lineEdit->hasFocus());
    page->ui.lineEdit->setText("falsch");
    // Return sends both press and release in the password field while the page is in delete mode.
    QTest::keyClick(page->ui.lineEdit, Qt::Key_Return);

    // One refusal, and the emptied field is not tried as a login of the
    // password-less user.
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().title, QString("Falsches Passwort"));
    // The login page stays shown, nobody is logged in and the menu bar stays disabled.
    QVERIFY(!page->isHidden());
    QVERIFY(!CMXDataHolder::instance()->currentUser);
    QVERIFY(!window->menuBar()->isEnabled());
}

void UserManagementTest::closingTheRefusalWithReturnDoesNotRepeatIt()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    CMXUserLogin *page = window->loginPage;

    window->RemoveSelectedUser();
    page->ui.lineEdit->setFocus();
    QTest::keyClicks(page->ui.lineEdit, "falsch");
    QTest::keyClick(page->ui.lineEdit, Qt::Key_Return);
    QCOMPARE(box.messenger.messages.size(), 1);

    // Return closes the refusal: the box takes the press, the release comes
    // back to the emptied password field. It must not delete again.
    QTest::keyRelease(page->ui.lineEdit, Qt::Key_Return);
    QCOMPARE(box.messenger.messages.size(), 1);

    // A Return typed after the right password deletes.
    QTest::keyClicks(page->ui.lineEdit, "rose");
    QTest::keyClick(page->ui.lineEdit, Qt::Key_Return);
    QCOMPARE(box.messenger.messages.size(), 1);
    // No users are left and delete mode has ended, with no new message.
    QVERIFY(CMXDataHolder::instance()->users.isEmpty());
    QVERIFY(window->menuBar()->isEnabled());
}

void UserManagementTest::returnInThePasswordField_data()
{
    QTest::addColumn<bool>("windowActive");
    QTest::addColumn<QString>("pressedIn");
    QTest::addColumn<bool>("loggedIn");

    // Three press places for each window state, six rows in all; an empty name means the press
    // happened outside the page.
    for (const bool active : {true, false}) {
        const char *const state = active ? "active" : "inactive";
        QTest::addRow("%s, pressed in the field", state) << active << "lineEdit" << true;
        QTest::addRow("%s, pressed in the user list", state) << active << "comboBoxUser" << false;
        // The press closed a message box or a dialog.
        QTest::addRow("%s, pressed elsewhere", state) << active << "" << false;
    }
}

void UserManagementTest::returnInThePasswordField()
{
    QFETCH(bool, windowActive);
    QFETCH(QString, pressedIn);
    QFETCH(bool, loggedIn);

    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    // Without a window manager a closed dialog leaves no window active, yet
    // the keys still reach the main window's focus widget.
    QWidget other;
    other.show();
    // In the inactive case another window takes the activation and is then hidden, so no window is
    // active.
    QApplication::setActiveWindow(windowActive ? static_cast<QWidget *>(window.get()) : &other);
    QVERIFY(QTest::qWaitForWindowActive(windowActive ? static_cast<QWidget *>(window.get()) : &other));
    if (!windowActive)
        other.hide();
    CMXUserLogin *page = window->loginPage;
    // Anna is selected as the only listed user.
    QCOMPARE(page->selectedUserName(), QString("Anna"));

    page->ui.lineEdit->setFocus();
    // hasFocus follows window activation, yet the keys below are sent straight to the field.
    QCOMPARE(page->ui.lineEdit->hasFocus(), windowActive);
    QTest::keyClicks(page->ui.lineEdit, "rose");
    if (!pressedIn.isEmpty())
        QTest::keyPress(page->findChild<QWidget *>(pressedIn), Qt::Key_Return);
    QTest::keyRelease(page->ui.lineEdit, Qt::Key_Return);

    QCOMPARE(page->isHidden(), loggedIn);
    QCOMPARE(CMXDataHolder::instance()->currentUser != nullptr, loggedIn);
    QVERIFY(box.messenger.messages.isEmpty());

    // Whatever came before, the next Return typed in the field logs in.
    if (!loggedIn) {
        // A full press and release in the field logs in, even after an unpaired release.
        QTest::keyClick(page->ui.lineEdit, Qt::Key_Return);
        QVERIFY(page->isHidden());
        QVERIFY(CMXDataHolder::instance()->currentUser);
    }
}

QTEST_MAIN(UserManagementTest)
#include "tst_usermanagement.moc"
