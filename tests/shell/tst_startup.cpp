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
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// What lrelease makes of tests/shell/data/kognitra_en.ts: the main window's
// title in English.
QByteArray englishTranslation()
{
    // Checks how the program starts. It covers the first start and later starts with the settings
    // file, reporting of profiles that fail to load, the auto-update flag, and the window title.
    // It also covers the choice between program and Qt translations and the other steps run before
    // the main window is built. The hex blobs are compiled translation files that tests write into
    // temporary folders. Each translation test installs translators and changes the default
    // locale, then restores both before comparing, so that a failed comparison does not carry a
    // language into later tests.
    return QByteArray::fromHex(
    "3cb86418caef9c95cd211cbf60a1bddda700000002656e42000000080112c1d000000000690000009b030000"
    "0054004b006f0067006e00690074007200610020006c006f006e0067002d007400650072006d0020006d0065"
    "006d006f0072007900200074007200610069006e00650072002000760065007200730069006f006e00200800"
    "000000060000002c4b6f676e69747261204c616e677a656974676564c3a46368746e6973747261696e657220"
    "56657273696f6e2007000000064d58445276320188000000020101");
}

// What lrelease makes of tests/shell/data/kognitra_nolanguage.ts: the same
// title, in a file that names no language.
QByteArray translationWithoutLanguage()
{
    return QByteArray::fromHex(
    "3cb86418caef9c95cd211cbf60a1bddd42000000080112c1d000000000690000009b0300000054004b006f00"
    "67006e00690074007200610020006c006f006e0067002d007400650072006d0020006d0065006d006f007200"
    "7900200074007200610069006e00650072002000760065007200730069006f006e0020080000000006000000"
    "2c4b6f676e69747261204c616e677a656974676564c3a46368746e6973747261696e65722056657273696f6e"
    "2007000000064d584452763201");
}

// What lrelease makes of tests/shell/data/qtbase_de.ts: Qt's "Cancel" in
// German.
QByteArray qtGermanTranslation()
{
    return QByteArray::fromHex(
    "3cb86418caef9c95cd211cbf60a1bddda70000000264654200000008049849bc00000000690000003b030000"
    "001200410062006200720065006300680065006e0800000000060000000643616e63656c070000000e51506c"
    "6174666f726d5468656d650188000000020101");
}

// What lrelease makes of tests/shell/data/qtbase_en.ts: Qt's "Cancel",
// marked as its English.
QByteArray qtEnglishTranslation()
{
    return QByteArray::fromHex(
    "3cb86418caef9c95cd211cbf60a1bddda700000002656e4200000008049849bc0000000069000000490300"
    "00002000430061006e00630065006c002000280045006e0067006c00690073006800290800000000060000"
    "000643616e63656c070000000e51506c6174666f726d5468656d650188000000020101");
}

void removeTranslators()
{
    // Only translators that are children of the application are found; each is removed from the
    // application before it is deleted.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace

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
    void translationFromTheInitFile_data();
    void translationFromTheInitFile();
    void qtTranslationFollowsTheProgram_data();
    void qtTranslationFollowsTheProgram();
    void qtTranslationFromQtsFolder();
    void startupStepsPrepareTheApplication();
    void styleSheetIsCompiledIn();
};

void StartupTest::firstStartAsksForANewUserAndWritesTheEightKeys()
{
    ShellSandbox box;
    MXDRv2 window;
    // Settings and profiles are loaded before the window is shown, as at a real start.
    loadSettingsAndProfiles(window);
    window.show();

    QWidget *seen = nullptr;
    // The callback rejects the first modal dialog, so the test does not block, and keeps it so the
    // test can check which dialog it was.
    whenModal([&](QWidget *modal) {
        seen = modal;
        static_cast<QDialog *>(modal)->reject();
    });
    openNewUserOnFirstStart(window);

    QVERIFY(seen);
    // The modal dialog was the new-user window; rejecting it left the login page with no users.
    QCOMPARE(seen, static_cast<QWidget *>(window.userCreateWindow));
    QVERIFY(window.loginPage->isVisible());
    QCOMPARE(window.loginPage->ui.comboBoxUser->count(), 0);

    QSettings ini(box.settingsFile(), QSettings::IniFormat);
    QStringList keys = ini.allKeys();
    keys.sort();
    // All.Keys() is sorted above, so this compares exactly eight keys regardless of the order they
    // were written in.
    const QStringList expected = {"AudioPlayerPath", "FreeMindPath", "GlobUpdFlag",
                                  "KognitraProfilesPath", "LastUser", "UseAudioPlayer",
                                  "UseFreeMind", "Use_iTunes"};
    QCOMPARE(keys, expected);
    // With no user yet, LastUser is written as "0" and the flag as "1".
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

    // With profiles present, no new-user window is opened.
    QVERIFY(!window.userCreateWindow);
    QCOMPARE(readFile(box.settingsFile()), before);
    QVERIFY(window.findChild<QAction *>("actionAutoUpdate")->isChecked());

    QComboBox *users = window.loginPage->ui.comboBoxUser;
    QCOMPARE(users->count(), 2);
    QCOMPARE(users->itemText(0), QString("Anna"));
    QCOMPARE(users->itemText(1), QString("Bert"));
    // "Bert" comes from LastUser in the file and is preselected, even though it is the second
    // entry.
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

    // A damaged profile: the message starts with the corrupt-profile text and Anna is still
    // listed.
    QTest::newRow("damaged profile")
        << false
        << "<br />Einige Profile konnten nicht geladen werden, da die Profildateien korrupt "
           "scheinen.<br /><br />Bitte kontaktieren Sie den Support, um Hilfe zu erhalten."
        << "" << QStringList{"Anna"};
    // A missing profiles folder: the message names the folder path and no users are listed.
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

    // One message covers the whole failure, an Information box with only "Ok".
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
    // Unticking writes the flag at once; a new QSettings reading the file sees "0" without
    // anything else being done.
    window->findChild<QAction *>("actionAutoUpdate")->setChecked(false);
    QSettings ini(box.settingsFile(), QSettings::IniFormat);
    QCOMPARE(ini.value("GlobUpdFlag").toString(), QString("0"));
}

void StartupTest::titleShowsTheDottedVersion()
{
    ShellSandbox box;
    MXDRv2 window;
    // The title is set when the window is built, without loading settings or profiles.
    QCOMPARE(window.windowTitle(), QString("Kognitra Langzeitgedächtnistrainer Version 1.51.7"));
}

void StartupTest::translationFromTheInitFile_data()
{
    QTest::addColumn<QString>("initName");  // empty: no "init" file
    QTest::addColumn<QString>("fileName");  // where the translation lies; empty: none
    QTest::addColumn<bool>("translated");
    QTest::addColumn<bool>("namesLanguage"); // the file names its language
    // Without an init file, the standard file name stdlanguage.lng is looked for.
    QTest::newRow("no init, standard file") << "" << "stdlanguage.lng" << true << true;
    QTest::newRow("init names a file") << "english.lng" << "english.lng" << true << true;
    // The init file names a file that does not exist, so the texts stay untranslated.
    QTest::newRow("init names a missing file") << "english.lng" << "" << false << true;
    QTest::newRow("no init, no file") << "" << "" << false << true;
    QTest::newRow("file names no language") << "" << "stdlanguage.lng" << true << false;
}

void StartupTest::translationFromTheInitFile()
{
    QFETCH(QString, initName);
    QFETCH(QString, fileName);
    QFETCH(bool, translated);
    QFETCH(bool, namesLanguage);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // QSettings writes the value to disk when `init` goes out of scope at the end of this block.
    if (!initName.isEmpty()) {
        QSettings init(folder.path() + "/init", QSettings::IniFormat);
        init.setValue("Language/KognitraLanguage", initName);
    }
    if (!fileName.isEmpty()) {
        writeFile(folder.path() + '/' + fileName,
                  namesLanguage ? englishTranslation() : translationWithoutLanguage());
    }

    // The default locale is saved here because loading a translation changes it.
    const QLocale before;
    // The same temporary folder serves both as the program folder and as the Qt translations
    // folder.
    loadTranslation(folder.path(), folder.path());
    const QLocale::Language language = QLocale().language();
    ShellSandbox box;
    const QString title = box.startMainWindow()->windowTitle();

    // Back to the built-in texts for the other tests.
    removeTranslators();
    QLocale::setDefault(before);
    QVERIFY2(title.startsWith(translated ? "Kognitra long-term memory trainer version "
                                         : "Kognitra Langzeitgedächtnistrainer Version "),
             qPrintable(title));
    // Dates read in the language of the texts, whatever the machine's is;
    // German when the texts name none.
    QCOMPARE(language, translated && namesLanguage ? QLocale::English : QLocale::German);
}

void StartupTest::qtTranslationFollowsTheProgram_data()
{
    QTest::addColumn<QString>("program");   // "": none, "standard" or "English"
    QTest::addColumn<bool>("qtFiles");      // Qt's German and English there
    QTest::addColumn<QString>("cancel");    // Qt's "Cancel" as the program shows it
    QTest::addColumn<QString>("formatAll"); // one of the program's own texts
    // The untranslated source text, which is what translate returns when no installed file
    // translates it.
    const QString formatAll = "I18N Alle Karteikarten formatieren";
    QTest::newRow("built-in texts") << "" << true << "Abbrechen" << formatAll;
    QTest::newRow("standard translation")
        << "standard" << true << "Abbrechen" << "Alle Karteikarten formatieren";
    QTest::newRow("English translation") << "English" << true << "Cancel (English)" << formatAll;
    // Without Qt's files, Qt's own English "Cancel" is shown.
    QTest::newRow("Qt's translations missing") << "" << false << "Cancel" << formatAll;
}

// Qt's own texts (buttons, file dialogs) speak the language of the
// program's translation, German for the built-in texts; without Qt's file
// the program starts all the same, with Qt's English texts.
void StartupTest::qtTranslationFollowsTheProgram()
{
    QFETCH(QString, program);
    QFETCH(bool, qtFiles);
    QFETCH(QString, cancel);
    QFETCH(QString, formatAll);
    QTemporaryDir application;
    QTemporaryDir qt;
    QVERIFY(application.isValid() && qt.isValid());
    if (qtFiles) {
        writeFile(qt.filePath("qtbase_de.qm"), qtGermanTranslation());
        writeFile(qt.filePath("qtbase_en.qm"), qtEnglishTranslation());
    }
    if (program == "standard")
        writeFile(application.filePath("stdlanguage.lng"), readFile(KOGNITRA_STD_TRANSLATION));
    else if (program == "English")
        writeFile(application.filePath("stdlanguage.lng"), englishTranslation());

    const QLocale before;
    loadTranslation(application.path(), qt.path());
    // Looked up through the installed translators, under Qt's context for the platform's buttons.
    const QString shownCancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    const QString shownFormatAll = QCoreApplication::translate(
        "CMXDRSettingsMainWindowClass", "I18N Alle Karteikarten formatieren");
    // Cleanup runs before the comparisons, for the same reason as in translationFromTheInitFile.
    removeTranslators();
    QLocale::setDefault(before);

    QCOMPARE(shownCancel, cancel);
    QCOMPARE(shownFormatAll, formatAll);
}

// At start-up the file comes from Qt's translations folder, where the
// install script puts it; whether it is there depends on the machine.
void StartupTest::qtTranslationFromQtsFolder()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The result tells whether the German Qt file was loaded from the folder.
    const bool loaded = loadQtTranslation(QLocale(QLocale::German, QLocale::Germany), folder);
    removeTranslators();
    // Loading must succeed exactly when the file exists on this machine.
    QCOMPARE(loaded, QFileInfo::exists(folder + QStringLiteral("/qtbase_de.qm")));
}

// The steps main runs before it builds the main window, run on scratch
// folders: the translations, the names, the look, and the attachment
// folders that earlier runs left behind.
void StartupTest::startupStepsPrepareTheApplication()
{
    QTemporaryDir application;
    QTemporaryDir qt;
    QTemporaryDir temp;
    QVERIFY(application.isValid() && qt.isValid() && temp.isValid());
    writeFile(application.filePath("stdlanguage.lng"), readFile(KOGNITRA_STD_TRANSLATION));
    writeFile(qt.filePath("qtbase_de.qm"), qtGermanTranslation());
    // A folder of opened attachments left by an earlier run, holding a file and the lock of a
    // program that has ended.
    const QString leftOver = temp.filePath("kognitra-opened-attachments-aB3xYz");
    writeFile(leftOver + "/picture.png", "PNG");
    plantLockOfEndedProgram(leftOver + "/.kognitra-lock");
    // An hour old, as an ended run's folder is.
    const timespec hourAgo{std::time(nullptr) - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    // Sets both the access time and the modification time of the folder an hour back; utimensat
    // returns 0 on success.
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(leftOver).constData(), times, 0), 0);

    // The locale, style and application names are saved so that they can be restored after
    // prepareApplication changes them.
    const QLocale locale;
    const QString style = qApp->style()->name();
    // Anything but the program's own, so that the step shows.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    const QString organisation = QCoreApplication::organizationName();
    const QString domain = QCoreApplication::organizationDomain();
    const QString name = QCoreApplication::applicationName();
    // The three folders are the program's folder, Qt's translations folder and the temporary
    // folder to clean.
    prepareApplication(*qApp, {application.path(), qt.path(), temp.path()});
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    const QString formatAll = QCoreApplication::translate("CMXDRSettingsMainWindowClass",
                                                          "I18N Alle Karteikarten formatieren");
    const QLocale::Language language = QLocale().language();
    const QString sheet = qApp->styleSheet();
    // Under a style sheet the style answers through a stand-in.
    qApp->setStyleSheet(QString());
    const QString shownStyle = qApp->style()->name();
    const QStringList names = {QCoreApplication::organizationName(),
                               QCoreApplication::organizationDomain(),
                               QCoreApplication::applicationName()};

    // Everything changed is restored before the comparisons, so a failing check does not leak into
    // other tests.
    removeTranslators();
    QLocale::setDefault(locale);
    QApplication::setStyle(QStyleFactory::create(style));
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setOrganizationDomain(domain);
    QCoreApplication::setApplicationName(name);

    QCOMPARE(formatAll, QStringLiteral("Alle Karteikarten formatieren"));
    QCOMPARE(cancel, QStringLiteral("Abbrechen"));
    // The standard translation names German, so the default locale becomes German.
    QCOMPARE(language, QLocale::German);
    QCOMPARE(names, QStringList({"Kognitra GbR", "kognitra.example.org",
                                 "Kognitra Langzeitgedächtnistrainer"}));
    // prepareApplication replaced the Windows style set above with "fusion".
    QCOMPARE(shownStyle, QStringLiteral("fusion"));
    QCOMPARE(sheet, applicationStyleSheet());
    // The hour-old attachment folder with an ended program's lock was removed.
    QVERIFY(!QFileInfo::exists(leftOver));
}

void StartupTest::styleSheetIsCompiledIn()
{
    // The widgets' look hangs on object names in the compiled-in sheet.
    const QString sheet = applicationStyleSheet();
    // A loose size check that the sheet is compiled in; the loop then looks for selectors the
    // widgets depend on.
    QVERIFY(sheet.size() > 1000);
    for (const char *name : {"QMenuBar", "#btnHelp", "#captionlabel", "QPushButton"})
        QVERIFY2(sheet.contains(QLatin1String(name)), name);
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
