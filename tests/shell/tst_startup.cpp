// Program start: first start, later starts, the remembered last user.

#include "shellsandbox.h"
#include "testfiles.h"

#include "cmxusercreatemainwindow.h"
#include "cmxuserlogin.h"
#include "mxdrv2.h"
#include "startup.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void firstStartAsksForANewUserAndWritesTheEightKeys();
    void laterStartWritesNothingAndPreselectsTheLastUser();
    void unreadableProfilesAreReported_data();
    void unreadableProfilesAreReported();
    void untickingAutoUpdateWritesTheFlagAtOnce();
    void titleShowsTheDottedVersion();
};

void StartupTest::firstStartAsksForANewUserAndWritesTheEightKeys()
{
    ShellSandbox box;
    MXDRv2 window;
    loadSettingsAndProfiles(window);
    window.show();

    QWidget *seen = nullptr;
    whenModal([&](QWidget *modal) {
        seen = modal;
        static_cast<QDialog *>(modal)->reject();
    });
    openNewUserOnFirstStart(window);

    QVERIFY(seen);
    QCOMPARE(seen, static_cast<QWidget *>(window.userCreateWindow));
    QVERIFY(window.loginPage->isVisible());
    QCOMPARE(window.loginPage->ui.comboBoxUser->count(), 0);

    QSettings ini(box.settingsFile(), QSettings::IniFormat);
    QStringList keys = ini.allKeys();
    keys.sort();
    const QStringList expected = {"AudioPlayerPath", "FreeMindPath", "GlobUpdFlag",
                                  "KognitraProfilesPath", "LastUser", "UseAudioPlayer",
                                  "UseFreeMind", "Use_iTunes"};
    QCOMPARE(keys, expected);
    QCOMPARE(ini.value("LastUser").toString(), QString("0"));
    QCOMPARE(ini.value("GlobUpdFlag").toString(), QString("1"));
    QCOMPARE(ini.value("KognitraProfilesPath").toString(), box.profilesFolder());
    QVERIFY(QFileInfo(box.profilesFolder()).isDir());

    // The entry follows the flag that was read.
    QVERIFY(window.findChild<QAction *>("actionAutoUpdate")->isChecked());
    QVERIFY(box.messenger.messages.isEmpty());
}

void StartupTest::laterStartWritesNothingAndPreselectsTheLastUser()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    box.addProfile("Bert", "sesam");

    // Laid out as the program itself never writes it: any write would
    // reorder the keys.
    QFile file(box.settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[General]\nUseFreeMind=0\nFreeMindPath=\nUseAudioPlayer=0\nUse_iTunes=0\n"
               "AudioPlayerPath=\nLastUser=Bert\nKognitraProfilesPath="
               + QFile::encodeName(box.profilesFolder()) + "\nGlobUpdFlag=1\n");
    file.close();
    const QByteArray before = readFile(box.settingsFile());

    MXDRv2 window;
    loadSettingsAndProfiles(window);
    window.show();
    openNewUserOnFirstStart(window);

    QVERIFY(!window.userCreateWindow);
    QCOMPARE(readFile(box.settingsFile()), before);
    QVERIFY(window.findChild<QAction *>("actionAutoUpdate")->isChecked());

    QComboBox *users = window.loginPage->ui.comboBoxUser;
    QCOMPARE(users->count(), 2);
    QCOMPARE(users->itemText(0), QString("Anna"));
    QCOMPARE(users->itemText(1), QString("Bert"));
    QCOMPARE(users->currentText(), QString("Bert"));
    QCOMPARE(window.loginPage->rememberedUser, QString("Bert"));
    QVERIFY(box.messenger.messages.isEmpty());
}

void StartupTest::unreadableProfilesAreReported_data()
{
    QTest::addColumn<bool>("folderMissing");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("damaged profile")
        << false
        << "<br />Einige Profile konnten nicht geladen werden, da die Profildateien korrupt "
           "scheinen.<br /><br />Bitte kontaktieren Sie den Support, um Hilfe zu erhalten."
        << "" << QStringList{"Anna"};
    QTest::newRow("profiles folder missing")
        << true << "Beim laden der Profile trat folgendes Problem auf:<br /><br /><br />"
        << "<br /><br />Bitte kontaktieren Sie den Support, um Hilfe zu erhalten."
        << QStringList{};
}

void StartupTest::unreadableProfilesAreReported()
{
    QFETCH(bool, folderMissing);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, listed);

    ShellSandbox box;
    box.addProfile("Anna", "rose");
    if (folderMissing) {
        QVERIFY(QDir(box.profilesFolder()).removeRecursively());
    } else {
        // A plain profile whose version word (2000) is beyond the program's.
        QVERIFY(QDir().mkpath(box.profilesFolder() + "/Zora"));
        QFile damaged(box.profileFile("Zora"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray::fromHex("d0070000"));
    }

    auto window = box.startMainWindow();

    QCOMPARE(box.messenger.messages.size(), 1);
    const RecordedMessage &shown = box.messenger.messages.first();
    QCOMPARE(shown.title, QString("Laden von Profilen"));
    QCOMPARE(shown.icon, CMXMessenger::Icon::Information);
    QCOMPARE(shown.buttons, QStringList{"Ok"});
    QVERIFY2(shown.text.startsWith(start), qPrintable(shown.text));
    QVERIFY2(shown.text.endsWith(end), qPrintable(shown.text));
    if (folderMissing)
        QVERIFY(shown.text.contains(box.profilesFolder()));

    QStringList names;
    for (int i = 0; i < window->loginPage->ui.comboBoxUser->count(); ++i)
        names << window->loginPage->ui.comboBoxUser->itemText(i);
    QCOMPARE(names, listed);
}

void StartupTest::untickingAutoUpdateWritesTheFlagAtOnce()
{
    ShellSandbox box;
    auto window = box.startMainWindow();
    window->findChild<QAction *>("actionAutoUpdate")->setChecked(false);
    QSettings ini(box.settingsFile(), QSettings::IniFormat);
    QCOMPARE(ini.value("GlobUpdFlag").toString(), QString("0"));
}

void StartupTest::titleShowsTheDottedVersion()
{
    ShellSandbox box;
    MXDRv2 window;
    QCOMPARE(window.windowTitle(), QString("Kognitra Langzeitgedächtnistrainer Version 1.51.7"));
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
