// Login, logout and closing the main window with the save question.

#include "shellsandbox.h"
#include "testfiles.h"

#include "app/cmxdataholder.h"
#include "cmxuserlogin.h"
#include "mxdrv2.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "startup.h"
#include "storage/folderlock.h"
#include "storage/profilecipher.h"
#include "user/cmxuser.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// These texts are compared verbatim with what the messenger recorded, so every leading and
// trailing newline, and the space before the line break in the wrong-password text, must match the
// window's wording exactly.
const QString kSelectFirst = "\nBitte wählen Sie zuerst einen Benutzer aus!\n";
const QString kWrongPassword = "\nDas eingegebene Passwort ist falsch! \nBitte versuchen Sie es nochmal.\n";
const QString kOpenElsewhere = "\nDieses Profil ist bereits in einem anderen Kognitra-Programm "
                                "geöffnet.\nBitte beenden Sie es dort, bevor Sie sich hier "
                                "anmelden.\n";
const QString kLogoutQuestion = "\nMöchten Sie die Änderungen speichern?\n";
// Unlike the logout question, the close question has no surrounding newlines. logoutAndClose picks
// one of the two by path, and the exit action is expected to use the logout wording.
const QString kCloseQuestion = "Möchten Sie die Änderungen speichern?";
const QString kSaveFailed = "\nBeim Schreiben des Profils trat ein Ausnahmefehler auf.\nBitte versuchen "
                            "Sie es erneut. Sollte es dann nicht\nfunktionieren, kontaktieren Sie "
                            "bitte den Support.";

// A cipher that cannot encipher: every store fails.
class FailingCipher : public ProfileCipher
{
public:
    // Both overrides report failure: encrypt hands back a null result and returns false, and
    // encryptInPlace empties the buffer and returns false. Put into
    // holder->ctrlMain.cipherService, this makes storing a profile fail.
    bool encrypt(const ByteVector &, ByteVector **result, const char *, const char *, int) override
    {
        *result = nullptr;
        return false;
    }
    bool encryptInPlace(ByteVector &data, const char *, const char *) override
    {
        data.clear();
        return false;
    }
};

// Anna ("rose", the last user) and Bert ("sesam") on file, and the main
// window started over them.
std::unique_ptr<MXDRv2> startWithAnnaAndBert(ShellSandbox &box)
{
    // The tests rely on this order: Anna is user index 0 and Bert is index 1. Logging in with
    // index 1 and "sesam" is compared against users.at(1).
    box.addProfile("Anna", "rose");
    box.addProfile("Bert", "sesam");
    // LastUser "Anna" is what a failed or refused login must leave unchanged in the settings file.
    box.setLastUser("Anna");
    return box.startMainWindow();
}

} // namespace

// Each slot builds its own ShellSandbox and window. The tests reach the shared user state through
// the CMXDataHolder singleton and observe dialogs through the sandbox's recording messenger.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void login_data();
    void login();
    void loginWithoutUsersAsksToChooseOne();
    void loginOutsideTheUserListFails();
    void loginToAProfileOpenElsewhereIsRefused();
    void profileIsLockedWhileLoggedIn_data();
    void loginToAProfileOpenOnAnotherComputerNamesIt();
    void loginReadsWhatAnotherProgramSaved();
    void loginToAProfileRemovedMeanwhileIsRefused();
    void profileIsLockedWhileLoggedIn();
    void returnInThePasswordFieldLogsIn();
    void returnReleasedWithoutItsPressDoesNothing();
    void loginRestoresAStoredWindowSize();
    void loginKeepsTheSizeWhenNoneIsStored();
    void everyMenuIsVisibleAtStart_data();
    void everyMenuIsVisibleAtStart();

    void logoutAndClose_data();
    void logoutAndClose();
    void logoutPutsTheFocusOnTheUserList_data();
    void logoutPutsTheFocusOnTheUserList();
    void noQuestionWithoutChanges();
    void exitWhileLoggedInAsksOnce();
    void savingFromTheMenuIsConfirmed();
    void quitButtonOfTheLoginPageClosesTheWindow();
    void failedSaveKeepsTheMarks_data();
    void failedSaveKeepsTheMarks();

    void lessonMenuEndsWithTheDisabledMoveMenu();
};

void MainWindowTest::login_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("loggedIn");

    // Every row logs in as Bert. Only the exact "sesam" passes, so the check rejects another
    // user's password, an empty one, and one that differs only in case.
    QTest::newRow("right password") << 1 << "sesam" << true;
    QTest::newRow("password of another user") << 1 << "rose" << false;
    QTest::newRow("empty password") << 1 << "" << false;
    QTest::newRow("password in other case") << 1 << "Sesam" << false;
}

void MainWindowTest::login()
{
    QFETCH(int, index);
    QFETCH(QString, password);
    QFETCH(bool, loggedIn);

    ShellSandbox box;
    auto window = startWithAnnaAndBert(box);
    CMXDataHolder *holder = CMXDataHolder::instance();

    // The settings file is opened only after the login, so it shows what the login wrote. LastUser
    // becomes "Bert" only when the password was accepted.
    logIn(*window, index, password);

    QSettings ini(box.settingsFile(), QSettings::IniFormat);
    if (loggedIn) {
        QVERIFY(box.messenger.messages.isEmpty());
        QVERIFY(window->loginPage->isHidden());
        QCOMPARE(holder->currentUser, holder->users.at(index));
        QCOMPARE(ini.value("LastUser").toString(), QString("Bert"));
        QVERIFY(window->findChild<QAction *>("actionLogout")->isEnabled());
        // While someone is logged in, logout is offered and creating a new user is not.
        QVERIFY(!window->findChild<QAction *>("actionNew_User")->isEnabled());
    } else {
        QCOMPARE(box.messenger.messages.size(), 1);
        const RecordedMessage &shown = box.messenger.messages.first();
        QCOMPARE(shown.title, QString("Login"));
        QCOMPARE(shown.text, kWrongPassword);
        QCOMPARE(shown.icon, CMXMessenger::Icon::Warning);
        QCOMPARE(shown.buttons, QStringList{"Ok"});
        QVERIFY(!window->loginPage->isHidden());
        // A rejected password is cleared from the field, the login page stays, and no user becomes
        // current.
        QCOMPARE(window->loginPage->ui.lineEdit->text(), QString());
        QVERIFY(!holder->currentUser);
        QCOMPARE(ini.value("LastUser").toString(), QString("Anna"));
        QVERIFY(!window->findChild<QAction *>("actionLogout")->isEnabled());
    }
}

void MainWindowTest::loginWithoutUsersAsksToChooseOne()
{
    ShellSandbox box;
    // No profile was added, so the user list is empty. Clicking login then gives an Information
    // notice, not the Warning used for a wrong password.
    auto window = box.startMainWindow();
    window->loginPage->ui.ButtonLogin->click();

    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().title, QString("Login"));
    QCOMPARE(box.messenger.messages.first().text, kSelectFirst);
    QCOMPARE(box.messenger.messages.first().icon, CMXMessenger::Icon::Information);
    QVERIFY(!window->loginPage->isHidden());
}

void MainWindowTest::loginOutsideTheUserListFails()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    // The list shows a name whose user is gone.
    CMXDataHolder::instance()->deleteAllUsers();

    logIn(*window, 0, "rose");

    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().text, kWrongPassword);
    QVERIFY(!CMXDataHolder::instance()->currentUser);
    QVERIFY(!window->loginPage->isHidden());
}

void MainWindowTest::returnInThePasswordFieldLogsIn()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    // Key events only reach the line edit once the window is active and the field holds the focus,
    // so both are asserted before typing.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QLineEdit *password = window->loginPage->ui.lineEdit;
    password->setFocus();
    QVERIFY(password->hasFocus());

    QTest::keyClicks(password, "rose");
    // Return pressed and released in the password field triggers the login by itself, with no
    // button click.
    QTest::keyClick(password, Qt::Key_Return);

    QVERIFY(box.messenger.messages.isEmpty());
    QVERIFY(window->loginPage->isHidden());
    QVERIFY(CMXDataHolder::instance()->currentUser);
}

void MainWindowTest::returnReleasedWithoutItsPressDoesNothing()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    box.addProfile("Bert", "sesam");
    auto window = box.startMainWindow();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QLineEdit *password = window->loginPage->ui.lineEdit;

    // Picking a name in the user list's popup with Return: the popup takes
    // the press, the new selection moves the focus to the password field,
    // and only the release arrives there.
    window->loginPage->ui.comboBoxUser->setCurrentIndex(1);
    QVERIFY(password->hasFocus());
    // Only the release of Return is sent, as happens when the combo popup consumed the press. The
    // login page must stay and no message may appear.
    QTest::keyRelease(password, Qt::Key_Return);

    QVERIFY(box.messenger.messages.isEmpty());
    QVERIFY(!window->loginPage->isHidden());

    // The next Return typed there logs in as usual.
    QTest::keyClicks(password, "sesam");
    // A full press and release after that still logs in, here as Bert at index 1.
    QTest::keyClick(password, Qt::Key_Return);
    QVERIFY(box.messenger.messages.isEmpty());
    QVERIFY(window->loginPage->isHidden());
    QCOMPARE(CMXDataHolder::instance()->currentUser->name(), std::string("Bert"));
}

void MainWindowTest::loginRestoresAStoredWindowSize()
{
    ShellSandbox box;
    // Both sizes are above what the user's main view needs at least.
    box.addProfile("Anna", "rose", 1000, 760);
    auto window = box.startMainWindow();
    logIn(*window, 0, "rose");
    QCOMPARE(window->size(), QSize(1000, 760));

    // Resizing while logged in goes into the profile record.
    window->resize(1040, 780);
    QCOMPARE(CMXDataHolder::instance()->currentUser->windowWidth, 1040);
    QCOMPARE(CMXDataHolder::instance()->currentUser->windowHeight, 780);
}

void MainWindowTest::loginKeepsTheSizeWhenNoneIsStored()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    const QSize before = window->size();
    logIn(*window, 0, "rose");
    QVERIFY(window->loginPage->isHidden());
    // Grown only as far as the user's main view needs.
    QCOMPARE(window->size(), before.expandedTo(window->minimumSizeHint()));
}

void MainWindowTest::everyMenuIsVisibleAtStart_data()
{
    // Helvetica, which the style sheet names, falls back to a platform font
    // that may be much wider than the one this machine has (a fresh system
    // has only DejaVu Sans); a larger size stands for it.
    QTest::addColumn<int>("pixelSize");
    // A size of 0 adds no rule, so the menu bar keeps the style sheet's own font.
    QTest::newRow("the program's font") << 0;
    QTest::newRow("a wider menu font") << 16;
}

void MainWindowTest::everyMenuIsVisibleAtStart()
{
    QFETCH(int, pixelSize);
    // As main starts it: Fusion and the program's style sheet.
    const QString oldSheet = qApp->styleSheet();
    QStyle *oldStyle = QApplication::style();
    const QString oldStyleName = oldStyle ? oldStyle->name() : QString();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QString sheet = applicationStyleSheet();
    if (pixelSize > 0)
        sheet += QStringLiteral("\nQMenuBar { font-size: %1px; }").arg(pixelSize);
    qApp->setStyleSheet(sheet);

    {
        // The sandbox and window live in this inner block so they are destroyed before the old
        // style and sheet are restored.
        ShellSandbox box;
        box.addProfile("Anna", "rose");
        auto window = box.startMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QMenuBar *bar = window->menuBar();
        const QList<QAction *> menus = bar->actions();
        QVERIFY(!menus.isEmpty());
        for (QAction *menu : menus) {
            // Menu entries that are hidden need no place in the bar. Every visible one must have a
            // non-empty rectangle lying wholly inside the bar.
            if (!menu->isVisible())
                continue;
            const QRect place = bar->actionGeometry(menu);
            QVERIFY2(!place.isEmpty() && bar->rect().contains(place),
                     qPrintable(menu->text() + " lies outside the menu bar"));
        }
        // "qt_menubar_ext_button" is the extension button QMenuBar shows when its actions do not
        // fit. If it is visible, some menus are only reachable through it.
        auto *overflow = bar->findChild<QToolButton *>("qt_menubar_ext_button");
        QVERIFY2(!overflow || !overflow->isVisible(), "menus hide behind the overflow button");
        // The form's own size stays when it is wide enough.
        QVERIFY(window->width() >= 600);
        QCOMPARE(window->height(), 450);
    }

    qApp->setStyleSheet(oldSheet);
    // The old style is recreated from its saved name through the style factory.
    QApplication::setStyle(QStyleFactory::create(oldStyleName));
}

void MainWindowTest::loginToAProfileOpenElsewhereIsRefused()
{
    ShellSandbox box;
    auto window = startWithAnnaAndBert(box);
    CMXDataHolder *holder = CMXDataHolder::instance();
    // A CFolderLock held by this test process on Bert's folder stands in for another program that
    // has the profile open.
    CFolderLock otherProgram;
    QCOMPARE(otherProgram.lock(box.profilesFolder() + "/Bert"), CFolderLock::Result::Locked);

    logIn(*window, 1, "sesam");

    QCOMPARE(box.messenger.messages.size(), 1);
    const RecordedMessage &shown = box.messenger.messages.first();
    QCOMPARE(shown.title, QString("Login"));
    QCOMPARE(shown.text, kOpenElsewhere);
    QCOMPARE(shown.icon, CMXMessenger::Icon::Warning);
    QCOMPARE(shown.buttons, QStringList{"Ok"});
    QVERIFY(!window->loginPage->isHidden());
    QVERIFY(!holder->currentUser);
    QVERIFY(!window->findChild<QAction *>("actionLogout")->isEnabled());
    QCOMPARE(QSettings(box.settingsFile(), QSettings::IniFormat).value("LastUser").toString(),
             QString("Anna"));

    // Once the other program has let go, the login goes through.
    otherProgram.unlock();
    box.messenger.messages.clear();
    logIn(*window, 1, "sesam");
    QVERIFY(box.messenger.messages.isEmpty());
    QCOMPARE(holder->currentUser, holder->users.at(1));
    QVERIFY(openElsewhere(box.profilesFolder() + "/Bert"));
}

void MainWindowTest::loginToAProfileOpenOnAnotherComputerNamesIt()
{
    ShellSandbox box;
    auto window = startWithAnnaAndBert(box);
    // Written there by a program on a home folder that both computers share;
    // however old, it may still be running.
    const QString lockFile = box.profilesFolder() + "/Bert/" + CFolderLock::fileName();
    // The lock file is written by hand with a host name on its third line, and that name must
    // appear in the refusal. Making the file old must not count as stale: the login is still
    // refused and the file is left in place.
    writeFile(lockFile, "4242\nkognitra\nlaptop-im-buero\n");
    makeOld(lockFile, 24 * 60 * 60);

    logIn(*window, 1, "sesam");

    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().text,
             QString("\nDieses Profil ist bereits in einem Kognitra-Programm auf dem Rechner "
                     "„laptop-im-buero“ geöffnet.\nBitte beenden Sie es dort, bevor Sie sich "
                     "hier anmelden.\n"));
    QVERIFY(!CMXDataHolder::instance()->currentUser);
    QVERIFY(QFileInfo::exists(lockFile));
}

void MainWindowTest::loginReadsWhatAnotherProgramSaved()
{
    ShellSandbox box;
    auto window = startWithAnnaAndBert(box);
    CMXDataHolder *holder = CMXDataHolder::instance();
    // Since this program started, another one logged in as Bert, gave him a
    // new password and a lesson, saved and quit.
    replaceFile(box.profileFile("Bert"), profileRecord("Bert", "neu", "Von drüben"));

    logIn(*window, 1, "sesam");
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().text, kWrongPassword);
    QVERIFY(!holder->currentUser);
    // A rejected login must not leave Bert's folder locked.
    QVERIFY(!openElsewhere(box.profilesFolder() + "/Bert"));

    box.messenger.messages.clear();
    logIn(*window, 1, "neu");
    QVERIFY(box.messenger.messages.isEmpty());
    QVERIFY(holder->currentUser);
    QCOMPARE(holder->currentUser, holder->users.at(1));
    const QList<CMXLection *> lessons = holder->currentUser->currentKategorieLections();
    QCOMPARE(lessons.size(), 1);
    QCOMPARE(lessons.first()->name, QString("Von drüben"));

    // Saved here, it stays what the other program made of it.
    window->SaveUserToProfile();
    window.reset();
    CMXDataHolder *next = reloadedDataHolder();
    QCOMPARE(next->users.size(), 2);
    QVERIFY(next->checkLogin(1, "Bert", "neu"));
    QCOMPARE(next->users.at(1)->currentKategorieLections().size(), 1);
}

void MainWindowTest::loginToAProfileRemovedMeanwhileIsRefused()
{
    ShellSandbox box;
    auto window = startWithAnnaAndBert(box);
    // Deleted in another program since this one started.
    QVERIFY(QDir(box.profilesFolder() + "/Bert").removeRecursively());

    logIn(*window, 1, "sesam");

    QCOMPARE(box.messenger.messages.size(), 1);
    const RecordedMessage &shown = box.messenger.messages.first();
    QCOMPARE(shown.title, QString("Login"));
    QCOMPARE(shown.text, QString("\nDieses Profil wurde inzwischen von einem anderen Programm "
                                 "geändert oder gelöscht und kann nicht mehr gelesen werden.\n"));
    QCOMPARE(shown.icon, CMXMessenger::Icon::Warning);
    QVERIFY(!CMXDataHolder::instance()->currentUser);
    QVERIFY(!window->loginPage->isHidden());
    // The vanished user is removed from both the holder and the list, leaving Anna alone.
    QCOMPARE(CMXDataHolder::instance()->users.size(), 1);
    QCOMPARE(window->loginPage->ui.comboBoxUser->count(), 1);
    QCOMPARE(window->loginPage->ui.comboBoxUser->itemText(0), QString("Anna"));
    // Nothing of his is made again.
    QVERIFY(!QFileInfo::exists(box.profilesFolder() + "/Bert"));
}

void MainWindowTest::profileIsLockedWhileLoggedIn_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("stillLocked");

    // Only the row whose save fails keeps Anna's folder locked, because that logout is abandoned
    // and Anna stays logged in.
    QTest::newRow("logout") << "logout" << false;
    QTest::newRow("logout discarding changes") << "discard" << false;
    QTest::newRow("switch to another user") << "switch" << false;
    QTest::newRow("program end") << "end" << false;
    QTest::newRow("logout whose save failed") << "failed save" << true;
}

void MainWindowTest::profileIsLockedWhileLoggedIn()
{
    QFETCH(QString, end);
    QFETCH(bool, stillLocked);

    ShellSandbox box;
    auto window = startWithAnnaAndBert(box);
    CMXDataHolder *holder = CMXDataHolder::instance();
    const QString anna = box.profilesFolder() + "/Anna";
    const QString bert = box.profilesFolder() + "/Bert";
    logIn(*window, 0, "rose");
    QVERIFY(holder->currentUser);
    QVERIFY(openElsewhere(anna));
    QVERIFY(!openElsewhere(bert));

    if (end == "logout") {
        window->UserLoggedOut();
    } else if (end == "discard") {
        // Setting savedFlag to 1 marks unsaved changes, so the logout asks the save question. The
        // queued "Nein" answers it by discarding.
        holder->currentUser->options.savedFlag = 1;
        box.messenger.answers << "Nein";
        window->UserLoggedOut();
    } else if (end == "switch") {
        window->UserLoggedOut();
        // Switching users must release Anna's lock and take Bert's.
        logIn(*window, 1, "sesam");
        QVERIFY(holder->currentUser);
        QVERIFY(openElsewhere(bert));
    } else if (end == "end") {
        // Closing, destroying the window and then the singleton must leave Anna's folder unlocked.
        QVERIFY(window->close());
        window.reset();
        CMXDataHolder::destroy();
    } else {
        // Installing the failing cipher makes the "Ja" answer's save fail. The logout then does
        // not go through and Anna remains the current user.
        holder->ctrlMain.cipherService = std::make_unique<FailingCipher>();
        holder->currentUser->options.savedFlag = 1;
        box.messenger.answers << "Ja";
        window->UserLoggedOut();
        QVERIFY(holder->currentUser);
    }

    QCOMPARE(openElsewhere(anna), stillLocked);
}

void MainWindowTest::logoutAndClose_data()
{
    QTest::addColumn<bool>("closing");
    QTest::addColumn<QString>("answer");

    // Each row pairs the way out, logout action or window close, with the answer given to the save
    // question.
    QTest::newRow("logout, Ja") << false << "Ja";
    QTest::newRow("logout, Nein") << false << "Nein";
    QTest::newRow("close, Ja") << true << "Ja";
    QTest::newRow("close, Nein") << true << "Nein";
}

void MainWindowTest::logoutAndClose()
{
    QFETCH(bool, closing);
    QFETCH(QString, answer);

    ShellSandbox box;
    auto window = startWithAnnaAndBert(box);
    CMXDataHolder *holder = CMXDataHolder::instance();
    logIn(*window, 1, "sesam");
    CMXUser *bert = holder->currentUser;
    QVERIFY(bert);
    bert->options.savedFlag = 1;
    const QByteArray plain = readFile(box.profileFile("Bert"));
    // Before any save the test only records the profile's leading byte as the sandbox wrote it. A
    // save through the window replaces it with '3', which the "Ja" rows check.
    QCOMPARE(plain.left(1), QByteArray(1, '\x96'));

    // The answer is queued before the action, because the question is asked inside close() or
    // trigger().
    box.messenger.answers << answer;
    if (closing)
        QVERIFY(window->close());
    else
        window->findChild<QAction *>("actionLogout")->trigger();

    QCOMPARE(box.messenger.messages.size(), 1);
    const RecordedMessage &question = box.messenger.messages.first();
    QCOMPARE(question.title, QString("Beenden"));
    QCOMPARE(question.text, closing ? kCloseQuestion : kLogoutQuestion);
    QCOMPARE(question.icon, CMXMessenger::Icon::Question);
    QCOMPARE(question.buttons, (QStringList{"Ja", "Nein"}));

    const QByteArray stored = readFile(box.profileFile("Bert"));
    if (answer == "Ja") {
        // With "Ja" the file is rewritten, the same CMXUser object stays in the list, and its
        // savedFlag drops to 0.
        QCOMPARE(stored.left(1), QByteArray("3"));
        QVERIFY(holder->users.contains(bert));
        QCOMPARE(bert->options.savedFlag, quint8(0));
    } else {
        // With "Nein" the file is byte-identical, and both users are read again, so every flag is
        // 0 and no in-memory change survives. The list selection shows Anna although Bert was the
        // one logged in.
        QCOMPARE(stored, plain);
        // Every profile was read again from its file.
        QCOMPARE(holder->users.size(), 2);
        for (const CMXUser *user : holder->users)
            QCOMPARE(user->options.savedFlag, quint8(0));
        QCOMPARE(window->loginPage->ui.comboBoxUser->currentText(), QString("Anna"));
    }

    if (closing) {
        // Closing hides the window. A logout instead keeps it visible, returns to the login page
        // and leaves the password field empty.
        QVERIFY(!window->isVisible());
    } else {
        QVERIFY(!holder->currentUser);
        QVERIFY(!window->loginPage->isHidden());
        QCOMPARE(window->loginPage->ui.lineEdit->text(), QString());
        QVERIFY(window->isVisible());
    }
}

void MainWindowTest::logoutPutsTheFocusOnTheUserList_data()
{
    QTest::addColumn<QString>("answer"); // to the save question; empty: none asked

    // An empty answer leaves savedFlag untouched, so no question is expected; the message count
    // below is 0 instead of 1.
    QTest::newRow("nothing changed") << "";
    QTest::newRow("changes discarded") << "Nein";
}

void MainWindowTest::logoutPutsTheFocusOnTheUserList()
{
    QFETCH(QString, answer);

    ShellSandbox box;
    auto window = startWithAnnaAndBert(box);
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    logIn(*window, 1, "sesam");
    QVERIFY(window->loginPage->isHidden());
    if (!answer.isEmpty()) {
        CMXDataHolder::instance()->currentUser->options.savedFlag = 1;
        box.messenger.answers << answer;
    }

    window->findChild<QAction *>("actionLogout")->trigger();

    QCOMPARE(box.messenger.messages.size(), answer.isEmpty() ? 0 : 1);
    QVERIFY(!window->loginPage->isHidden());
    // Whether or not the question was asked, after logout the keyboard focus must be on the user
    // list.
    QCOMPARE(window->focusWidget(), window->loginPage->ui.comboBoxUser);
}

void MainWindowTest::noQuestionWithoutChanges()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    logIn(*window, 0, "rose");
    const QByteArray plain = readFile(box.profileFile("Anna"));

    // With no unsaved mark, neither logout nor close asks anything, and the profile file stays
    // byte-identical.
    window->UserLoggedOut();
    QVERIFY(box.messenger.messages.isEmpty());
    QVERIFY(!window->loginPage->isHidden());
    QVERIFY(window->close());
    QVERIFY(box.messenger.messages.isEmpty());
    QCOMPARE(readFile(box.profileFile("Anna")), plain);
}

void MainWindowTest::exitWhileLoggedInAsksOnce()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    logIn(*window, 0, "rose");
    CMXDataHolder::instance()->currentUser->options.savedFlag = 1;

    box.messenger.answers << "Ja";
    // The exit action while logged in with changes asks only once, using the logout wording. It
    // then saves, which shows as '3' in the leading byte, and hides the window.
    window->findChild<QAction *>("actionBeenden")->trigger();

    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().text, kLogoutQuestion);
    QVERIFY(!window->isVisible());
    QCOMPARE(readFile(box.profileFile("Anna")).left(1), QByteArray("3"));
}

void MainWindowTest::savingFromTheMenuIsConfirmed()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    logIn(*window, 0, "rose");
    CMXUser *anna = CMXDataHolder::instance()->currentUser;
    anna->options.savedFlag = 1;

    // Saving from the menu asks no question; it shows a single Information confirmation.
    window->findChild<QAction *>("actionSpeichern")->trigger();

    QCOMPARE(box.messenger.messages.size(), 1);
    const RecordedMessage &shown = box.messenger.messages.first();
    QCOMPARE(shown.title, QString("Benutzerdaten speichern"));
    QCOMPARE(shown.text, QString("\nBenutzerdaten sind gespeichert\n"));
    QCOMPARE(shown.icon, CMXMessenger::Icon::Information);
    QCOMPARE(shown.buttons, QStringList{"Ok"});
    // Confirmed only once it is on disk.
    QCOMPARE(readFile(box.profileFile("Anna")).left(1), QByteArray("3"));
    QCOMPARE(anna->options.savedFlag, quint8(0));
}

// The login page's own quit button closes the window with no user logged in and shows no message.
void MainWindowTest::quitButtonOfTheLoginPageClosesTheWindow()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    QPushButton *quit = window->loginPage->ui.buttonEnde;
    QCOMPARE(quit->toolTip(), QString("Kognitra beenden"));
    QVERIFY(quit->isVisible());
    quit->click();
    QVERIFY(!window->isVisible());
    QVERIFY(box.messenger.messages.isEmpty());
}

void MainWindowTest::failedSaveKeepsTheMarks_data()
{
    QTest::addColumn<QString>("via");

    // Four ways of saving with the failing cipher: logout, window close, the exit method, and the
    // save menu action.
    QTest::newRow("logout") << "logout";
    QTest::newRow("close") << "close";
    QTest::newRow("exit") << "exit";
    QTest::newRow("menu") << "menu";
}

void MainWindowTest::failedSaveKeepsTheMarks()
{
    QFETCH(QString, via);

    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    CMXDataHolder *holder = CMXDataHolder::instance();
    // The cipher is replaced before login, and the login still succeeds; only the later store
    // fails.
    holder->ctrlMain.cipherService = std::make_unique<FailingCipher>();
    logIn(*window, 0, "rose");
    CMXUser *anna = holder->currentUser;
    anna->options.savedFlag = 1;
    const QByteArray plain = readFile(box.profileFile("Anna"));

    box.messenger.answers << "Ja";
    if (via == "logout")
        window->UserLoggedOut();
    else if (via == "close")
        QVERIFY(!window->close());
    else if (via == "exit")
        window->ExitMXDR();
    else
        window->findChild<QAction *>("actionSpeichern")->trigger();

    // The failure is told, never followed by a confirmation.
    const RecordedMessage &failure = box.messenger.messages.last();
    // Logout, close and exit each show the question and then the failure, two messages. The menu
    // path asks nothing, so only the failure appears.
    QCOMPARE(box.messenger.messages.size(), via == "menu" ? 1 : 2);
    // The failure notice has an empty title and only an "Ok" button. The error log must name the
    // failing step with "Storing profile".
    QCOMPARE(failure.title, QString());
    QCOMPARE(failure.text, kSaveFailed);
    QCOMPARE(failure.buttons, QStringList{"Ok"});
    QVERIFY(readFile(box.errorLog()).contains("Storing profile"));

    // Nothing was given up: still logged in, the marks still set.
    QCOMPARE(readFile(box.profileFile("Anna")), plain);
    QVERIFY(window->isVisible());
    QVERIFY(window->loginPage->isHidden());
    QCOMPARE(holder->currentUser, anna);
    // The failed save leaves savedFlag at 1, so the changes stay marked.
    QCOMPARE(anna->options.savedFlag, quint8(1));

    // The question comes again, and "Nein" now discards knowingly.
    box.messenger.messages.clear();
    box.messenger.answers << "Nein";
    // Because the mark survived, this logout asks the question again. "Nein" then logs out without
    // writing, and the file keeps its original bytes.
    window->UserLoggedOut();
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().text, kLogoutQuestion);
    QVERIFY(!holder->currentUser);
    QVERIFY(!window->loginPage->isHidden());
    QCOMPARE(readFile(box.profileFile("Anna")), plain);
}

void MainWindowTest::lessonMenuEndsWithTheDisabledMoveMenu()
{
    ShellSandbox box;
    auto window = startWithAnnaAndBert(box);

    // Finds the menu whose bar entry reads "Lektion" and returns its last action, or null when
    // there is no such menu or it is empty.
    auto moveMenuIn = [&]() -> QAction * {
        QMenu *lessonMenu = nullptr;
        for (QAction *action : window->menuBar()->actions()) {
            if (action->text() == "Lektion")
                lessonMenu = action->menu();
        }
        if (!lessonMenu || lessonMenu->actions().isEmpty())
            return nullptr;
        return lessonMenu->actions().last();
    };

    QAction *move = moveMenuIn();
    QVERIFY(move);
    QCOMPARE(move->text(), QString("Lektion verschieben"));
    QVERIFY(move->menu());
    // The last entry is a submenu action, and its menu must be the window's moveLectionMenu. Both
    // the action and that menu start disabled.
    QCOMPARE(move->menu(), window->moveLectionMenu);
    QVERIFY(!move->isEnabled());
    QVERIFY(!window->moveLectionMenu->isEnabled());

    // A login alone does not enable it: only the user view's own move menu
    // does.
    logIn(*window, 0, "rose");
    QVERIFY(CMXDataHolder::instance()->currentUser);
    // After login the same action is still last in the menu and still disabled.
    QCOMPARE(moveMenuIn(), move);
    QVERIFY(!move->isEnabled());
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
