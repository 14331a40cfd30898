// The main window's statistics slots and the menu entries of the settings
// and statistics.

#include "shellsandbox.h"

#include "app/cmxdataholder.h"
#include "clearnstatistic.h"
#include "cmxdrsettingsmainwindow.h"
#include "cmxuserlogin.h"
#include "mxdrv2.h"
#include "user/cmxuser.h"

#include <QAction>
#include <QtTest>

namespace {

// The text of the information box that the statistics and user-settings slots show when no user
// has logged in.
const QString kChooseUser = "Bitte wählen Sie zuerst einen Benutzer aus!";

} // namespace

class StatisticsSlotsTest : public QObject
{
    Q_OBJECT

private slots:
    void statisticsNeedALogin_data();
    void statisticsNeedALogin();
    void statisticsOpenForTheLoggedInUser();
    void resetNeedsALogin_data();
    void resetNeedsALogin();
    void menuEntriesReachTheSlots();
};

void StatisticsSlotsTest::statisticsNeedALogin_data()
{
    QTest::addColumn<bool>("current");
    // Both rows expect the same box: making a user current without going through the login page
    // does not open the statistics.
    QTest::newRow("nobody current") << false;
    QTest::newRow("current on the login page") << true;
}

void StatisticsSlotsTest::statisticsNeedALogin()
{
    QFETCH(bool, current);
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    CMXDataHolder *holder = CMXDataHolder::instance();
    // Sets the current user directly, without a login: null, or the first profile still showing
    // the login page.
    holder->currentUser = current ? holder->users.at(0) : nullptr;

    window->openLearnStatistic();
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.at(0).title, QString("Lernstatistik"));
    QCOMPARE(box.messenger.messages.at(0).text, kChooseUser);
    QCOMPARE(box.messenger.messages.at(0).icon, CMXMessenger::Icon::Information);
    QCOMPARE(box.messenger.messages.at(0).buttons, QStringList({"Ok"}));
}

void StatisticsSlotsTest::statisticsOpenForTheLoggedInUser()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    logIn(*window, 0, "rose");
    CMXUser *anna = CMXDataHolder::instance()->currentUser;
    QVERIFY(anna);
    anna->rightToday = 2;
    anna->wrongToday = 1;

    QString count;
    // The handler is set before the call because the statistics dialog is modal; closing it lets
    // openLearnStatistic return.
    whenModal([&](QWidget *modal) {
        if (auto *statistic = qobject_cast<CLearnStatistic *>(modal)) {
            count = statistic->windowTitle() + ": "
                    + statistic->ui.label_session_cnt_val->text() + " "
                    + statistic->ui.label_session_right_val->text();
        }
        modal->close();
    });
    window->openLearnStatistic();
    // 2 right and 1 wrong give 3 answers this session, and 2 of 3 is 66.7%, shown as 67%.
    QCOMPARE(count, QString("Lernstatistik: 3 67%"));
    QVERIFY(box.messenger.messages.isEmpty());
}

void StatisticsSlotsTest::resetNeedsALogin_data()
{
    QTest::addColumn<bool>("logIn");
    QTest::addColumn<int>("right");
    QTest::newRow("logged in") << true << 0;
    // Without a login the counters keep their values, so rightToday stays 4.
    QTest::newRow("current on the login page") << false << 4;
}

void StatisticsSlotsTest::resetNeedsALogin()
{
    QFETCH(bool, logIn);
    QFETCH(int, right);
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    CMXDataHolder *holder = CMXDataHolder::instance();
    // The global scope is needed because the bool logIn fetched above hides the free function.
    if (logIn)
        ::logIn(*window, 0, "rose");
    else
        holder->currentUser = holder->users.at(0);
    CMXUser *anna = holder->currentUser;
    anna->rightToday = 4;
    anna->wrongToday = 3;

    window->resetStatistics();
    QCOMPARE(anna->rightToday, right);
    // When the reset runs, wrong drops from 3 to 0; when it is skipped (right 4), it stays 3.
    QCOMPARE(anna->wrongToday, right ? 3 : 0);
}

void StatisticsSlotsTest::menuEntriesReachTheSlots()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();

    // Each entry acts once: no entry is connected twice.
    action(*window, "actionLernstatistik")->trigger();
    // Enabled here because a disabled QAction ignores trigger(), and the slot must be reached
    // before any login.
    action(*window, "actionEinstellungen")->setEnabled(true);
    action(*window, "actionEinstellungen")->trigger();
    // Exactly two boxes, one per entry, so neither entry's slot ran twice.
    QCOMPARE(box.messenger.messages.size(), 2);
    QCOMPARE(box.messenger.messages.at(0).title, QString("Lernstatistik"));
    QCOMPARE(box.messenger.messages.at(1).title, QString("Benutzereinstellungen"));

    QString seen;
    whenModal([&](QWidget *modal) {
        seen = QString::fromLatin1(modal->metaObject()->className()) + " | "
               + modal->windowTitle();
        modal->close();
    });
    // The program options open without a login, as a modal window checked by its class name and
    // title.
    action(*window, "actionKognitra_Einstellungen")->trigger();
    QCOMPARE(seen, QString("CMXDRSettingsMainWindow | Programmoptionen"));

    logIn(*window, 0, "rose");
    CMXUser *anna = CMXDataHolder::instance()->currentUser;
    anna->rightToday = 5;
    // After the login the reset entry zeroes the counter set just before.
    action(*window, "actionTagesstatistik_zur_cksetzen")->trigger();
    QCOMPARE(anna->rightToday, 0);
}

QTEST_MAIN(StatisticsSlotsTest)
#include "tst_statisticsslots.moc"
