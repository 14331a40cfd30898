// Every view and dialog with a help button opens the help program at its own
// page.

#include "recordinglauncher.h"
#include "shellsandbox.h"
#include "usermenutesthost.h"

#include "app/cmxdataholder.h"
#include "cmxdrsettingsmainwindow.h"
#include "cmxlearn.h"
#include "cmxusercreatemainwindow.h"
#include "cmxuserlogin.h"
#include "cmxusermenu.h"
#include "cmxusersettingsmainwindow.h"
#include "mxdrv2.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using ViewFactory = std::function<std::unique_ptr<QWidget>()>;
// Registering the factory type lets QTest::addColumn and QFETCH carry it through the data table,
// so each row builds its own widget only when its test function runs and the widget dies at the
// end of that function.
Q_DECLARE_METATYPE(ViewFactory)

class HelpButtonsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs cleanup after each test function and after each data row, so destroying the data
    // holder here keeps one row from seeing what an earlier row left in it.
    void cleanup() { CMXDataHolder::destroy(); }

    void helpButtonOpensThePageOfItsView_data();
    void helpButtonOpensThePageOfItsView();
    void helpEntriesOfTheMainWindow_data();
    void helpEntriesOfTheMainWindow();
};

void HelpButtonsTest::helpButtonOpensThePageOfItsView_data()
{
    QTest::addColumn<ViewFactory>("make");
    QTest::addColumn<QString>("page");

    QTest::newRow("login page")
        << ViewFactory([] { return std::make_unique<CMXUserLogin>(nullptr); }) << "2";
    // This row returns the host, not the CMXUserMenu: the menu is built with the host handed to
    // its constructor and no pointer kept, so the host is what the row owns and what findChildren
    // searches for the help button.
    QTest::newRow("user main view") << ViewFactory([]() -> std::unique_ptr<QWidget> {
        // The view asks its host only for menus and saves.
        auto host = std::make_unique<UserMenuTestHost>();
        new CMXUserMenu(host.get());
        return host;
    }) << "3";
    QTest::newRow("user settings")
        << ViewFactory([] { return std::make_unique<CMXUserSettingsMainWindow>(); }) << "4";
    QTest::newRow("quiz") << ViewFactory([] { return std::make_unique<CMXLearn>(nullptr); })
                          << "6";
    QTest::newRow("program options")
        << ViewFactory([] { return std::make_unique<CMXDRSettingsMainWindow>(); }) << "7";
    QTest::newRow("new user")
        << ViewFactory([] { return std::make_unique<CMXUserCreateMainWindow>(); }) << "21";
}

void HelpButtonsTest::helpButtonOpensThePageOfItsView()
{
    QFETCH(ViewFactory, make);
    QFETCH(QString, page);

    // The launcher exists before the view is made and the click happens, and its calls list must
    // then hold exactly one entry: a program path ending in "/help.exe" with the arguments "-show"
    // and the row's page.
    RecordingLauncher launcher;
    const std::unique_ptr<QWidget> view = make();
    // findChildren searches recursively by object name, so a count of one also rules out a second
    // "btnHelp" nested deeper in the view.
    const QList<QPushButton *> buttons = view->findChildren<QPushButton *>("btnHelp");
    QCOMPARE(buttons.size(), 1);
    QPushButton *help = buttons.first();
    QCOMPARE(help->text(), QString("?"));
    QCOMPARE(help->toolTip(), QString("Hilfe zu dieser Ansicht anzeigen"));

    help->click();

    QCOMPARE(launcher.calls.size(), 1);
    QVERIFY(launcher.calls.at(0).program.endsWith("/help.exe"));
    QCOMPARE(launcher.calls.at(0).arguments, QStringList({"-show", page}));
}

void HelpButtonsTest::helpEntriesOfTheMainWindow_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("page");

    // The main window's two help entries are found as QActions by object name and triggered
    // directly; "actionHelp" must open page "1" and "actionContents" page "0".
    QTest::newRow("Hilfe > Hilfe") << "actionHelp" << "1";
    QTest::newRow("Inhalt") << "actionContents" << "0";
}

void HelpButtonsTest::helpEntriesOfTheMainWindow()
{
    QFETCH(QString, entry);
    QFETCH(QString, page);

    ShellSandbox box;
    RecordingLauncher launcher;
    auto window = box.startMainWindow();
    auto *action = window->findChild<QAction *>(entry);
    QVERIFY(action);

    action->trigger();

    QCOMPARE(launcher.calls.size(), 1);
    QVERIFY(launcher.calls.at(0).program.endsWith("/help.exe"));
    QCOMPARE(launcher.calls.at(0).arguments, QStringList({"-show", page}));
}

QTEST_MAIN(HelpButtonsTest)
#include "tst_helpbuttons.moc"
