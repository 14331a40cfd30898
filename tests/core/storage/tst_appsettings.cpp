// Program settings in "Kognitra.ini": the first start, reading, writing, and
// the last user.

#include "app/cmxdataholder.h"
#include "profiletesting.h"
#include "storage/cmxappsettings.h"

#include "memorylimit.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace profiletesting;

namespace {

// Owner-only read, write and search bits for a folder; the mode checks compare for equality, so
// any extra group or other bit makes them fail.
constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
// Owner-only read and write with no execute bit: the mode that the settings file and every copied
// profile file must end up with.
constexpr QFileDevice::Permissions kPrivateFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Takes the list by value and returns it sorted, so the caller's list is left as it was and key
// comparisons do not depend on the order in which keys are listed.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// Drives the shared holder's settings methods against the real settings file under the application
// data folder, which init and cleanup delete around every test and data row so that each one
// starts without a file.
class TstAppSettings : public QObject
{
    Q_OBJECT

private:
    // The shared singleton fetched in initTestCase; the fixture never deletes it, only the
    // settings record it points to.
    CMXDataHolder *h = nullptr;
    std::unique_ptr<QTemporaryDir> scratch;
    QString kognitra; // appDataFolder + "/Kognitra"
    // Both paths are fixed once in initTestCase and checked there against the holder's own
    // settings path, so the helpers below read the same file the code under test writes.
    QString ini;

    // A fresh settings record, as at program start.
    void resetRecord()
    {
        // Deleting the record and nulling the pointer leaves no freed pointer in the holder; the
        // next readSettings then puts a new record in place, as firstStartWritesTheEightKeys
        // checks.
        delete h->appSettings;
        h->appSettings = nullptr;
    }

    // Opens its own QSettings on the file for each call, apart from anything the code under test
    // holds, and returns every key on disk in sorted order.
    QStringList keysInFile() const
    {
        QSettings settings(ini, QSettings::IniFormat);
        return sorted(settings.allKeys());
    }

    // Reads one key the same way; a missing key gives an invalid QVariant, whose toString is
    // empty.
    QVariant valueInFile(const QString &key) const
    {
        QSettings settings(ini, QSettings::IniFormat);
        return settings.value(key);
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartWritesTheEightKeys();
    void firstStartCopiesStarterProfilesWithoutOverwriting();
    void laterStartWritesNothing();
    void readsValues_data();
    void readsValues();
    void writeSettingsWritesAllKeys();
    void writeSettingsKeepsTheCipherPair();
    void writeLastUserWritesOnlyThatKey();
    void defaultFontFamily();
    void settingsFileIsPrivate_data();
    void settingsFileIsPrivate();
    void cutWriteKeepsTheOldFile_data();
    void cutWriteKeepsTheOldFile();
};

// Runs once before all tests; each check here guards the folder that every test deletes and
// rewrites.
void TstAppSettings::initTestCase()
{
    // A non-empty text from realHomeProblem fails the whole run before any folder is removed.
    const QString problem = realHomeProblem();
    if (!problem.isEmpty())
        QFAIL(qPrintable(problem));
    // The data folder must lie under the home folder and use only forward slashes, because the
    // paths below are joined with '/' and compared as strings with the holder's own path.
    QVERIFY(CMXCtrlMain::appDataFolder().startsWith(QDir::homePath()));
    QVERIFY(!CMXCtrlMain::appDataFolder().contains(QLatin1Char('\\')));
    h = CMXDataHolder::instance();
    kognitra = CMXCtrlMain::appDataFolder() + QStringLiteral("/Kognitra");
    ini = kognitra + QStringLiteral("/Kognitra.ini");
    // Confirms that the fixture and the holder agree on the file.
    QCOMPARE(h->settingsFilePath(), ini);
}

void TstAppSettings::init()
{
    // A new temporary folder for each test or row; replacing the unique_ptr destroys the previous
    // one.
    scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch->isValid());
    // With the whole settings folder gone, every test begins as a first start unless it writes a
    // file itself.
    QDir(kognitra).removeRecursively();
    resetRecord();
    // An empty program folder means no starter profiles are copied unless a test sets one.
    h->ctrlMain.setApplicationDir(QString());
    // readSettings sets this global flag from the update key, so starting it at false lets the
    // tests see it turned on.
    autoUpdateEnabled = false;
}

void TstAppSettings::cleanup()
{
    // The same removal after each test, so no file or record reaches the next test or outlives the
    // run.
    QDir(kognitra).removeRecursively();
    resetRecord();
}

void TstAppSettings::firstStartWritesTheEightKeys()
{
    // Under mask 022 a plain create would leave group and others able to read, so the owner-only
    // modes checked below must come from the code itself; umask returns the old mask, which is put
    // back at once.
    const mode_t oldMask = umask(022);
    const CMXWindowSettings window = h->readSettings();
    umask(oldMask);

    QVERIFY(QFileInfo(kognitra + QStringLiteral("/profiles")).isDir());
    QCOMPARE(modeOf(kognitra + QStringLiteral("/profiles")), kPrivateFolder);
    // A first start writes exactly these eight keys: the lection save path and the two font keys
    // appear only once writeSettings runs.
    QCOMPARE(keysInFile(),
             sorted({QStringLiteral("UseFreeMind"), QStringLiteral("FreeMindPath"),
                     QStringLiteral("UseAudioPlayer"), QStringLiteral("Use_iTunes"),
                     QStringLiteral("AudioPlayerPath"), QStringLiteral("LastUser"),
                     QStringLiteral("KognitraProfilesPath"), QStringLiteral("GlobUpdFlag")}));
    // Booleans are stored as "0" or "1", the last user defaults to "0" and the update flag starts
    // at "1".
    QCOMPARE(valueInFile(QStringLiteral("UseFreeMind")).toString(), QStringLiteral("0"));
    QCOMPARE(valueInFile(QStringLiteral("UseAudioPlayer")).toString(), QStringLiteral("0"));
    QCOMPARE(valueInFile(QStringLiteral("Use_iTunes")).toString(), QStringLiteral("0"));
    QCOMPARE(valueInFile(QStringLiteral("FreeMindPath")).toString(), QString());
    QCOMPARE(valueInFile(QStringLiteral("AudioPlayerPath")).toString(), QString());
    QCOMPARE(valueInFile(QStringLiteral("LastUser")).toString(), QStringLiteral("0"));
    QCOMPARE(valueInFile(QStringLiteral("GlobUpdFlag")).toString(), QStringLiteral("1"));
    QCOMPARE(valueInFile(QStringLiteral("KognitraProfilesPath")).toString(),
             kognitra + QStringLiteral("/profiles"));
    // The cipher pair is read from the file when present, never written.
    QVERIFY(!readFile(ini).contains("ProfileCipher"));

    // After the first start the record holds an empty font family and size 0, although a record
    // built directly has a non-empty default family, as defaultFontFamily shows.
    QVERIFY(h->appSettings);
    QCOMPARE(h->appSettings->profilesPath(), kognitra + QStringLiteral("/profiles"));
    QCOMPARE(window.lastUser, QStringLiteral("0"));
    QCOMPARE(window.lectionSavePath, QString());
    QCOMPARE(h->appSettings->UseFreeMind, false);
    QCOMPARE(h->appSettings->StandardFontSize, 0);
    QCOMPARE(h->appSettings->StandardFontFamily, QString());
    // The "1" written for the update flag is also applied to the global flag, which init set to
    // false.
    QCOMPARE(autoUpdateEnabled, true);
    QVERIFY(h->profilesDirExists());
}

void TstAppSettings::firstStartCopiesStarterProfilesWithoutOverwriting()
{
    // A fake program folder inside the scratch folder; its profiles subfolder holds the starter
    // profiles.
    const QString program = scratch->path() + QStringLiteral("/bin");
    writeFile(program + QStringLiteral("/profiles/Demo/Demo.profile"), "starter demo");
    writeFile(program + QStringLiteral("/profiles/Kurs/Kurs.profile"), "starter course");
    // A profile of the same name is already in place and stays.
    writeFile(kognitra + QStringLiteral("/profiles/Demo/Demo.profile"), "user's own demo");
    h->ctrlMain.setApplicationDir(program);

    // Same mask as above, so the private modes of the copied folder and file cannot come from the
    // mask.
    const mode_t oldMask = umask(022);
    h->readSettings();
    umask(oldMask);
    // Copied starter profiles are private like every other.
    QCOMPARE(modeOf(kognitra + QStringLiteral("/profiles/Kurs")), kPrivateFolder);
    QCOMPARE(modeOf(kognitra + QStringLiteral("/profiles/Kurs/Kurs.profile")), kPrivateFile);

    // The existing profile keeps the user's bytes, while the one that was missing is copied with
    // exactly the starter's content.
    QCOMPARE(readFile(kognitra + QStringLiteral("/profiles/Demo/Demo.profile")),
             QByteArray("user's own demo"));
    QCOMPARE(readFile(kognitra + QStringLiteral("/profiles/Kurs/Kurs.profile")),
             QByteArray("starter course"));
    // Copying profiles adds no keys to the file.
    QCOMPARE(keysInFile().size(), 8);
}

void TstAppSettings::laterStartWritesNothing()
{
    const QString program = scratch->path() + QStringLiteral("/bin");
    // The program folder is set but holds no starters yet, so the first start copies nothing.
    h->ctrlMain.setApplicationDir(program);
    h->readSettings();
    // Bytes and modification time of the file after the first start, kept to prove that the second
    // start neither changes nor rewrites it.
    const QByteArray first = readFile(ini);
    const QDateTime written = QFileInfo(ini).lastModified();

    // Starters that appear later are not copied: that happens at a first start only.
    writeFile(program + QStringLiteral("/profiles/Neu/Neu.profile"), "late");
    // A new record and a reset flag imitate a restart with the file already present.
    resetRecord();
    autoUpdateEnabled = false;
    const CMXWindowSettings window = h->readSettings();

    QCOMPARE(readFile(ini), first);
    // Equal times as well as equal bytes: even a rewrite with unchanged content would fail here.
    QCOMPARE(QFileInfo(ini).lastModified(), written);
    QVERIFY(!QFileInfo::exists(kognitra + QStringLiteral("/profiles/Neu")));
    QCOMPARE(window.lastUser, QStringLiteral("0"));
    // The "1" stored at the first start turns the flag back on during the second read.
    QCOMPARE(autoUpdateEnabled, true);
}

void TstAppSettings::readsValues_data()
{
    // Each row is the tail of a file under [General]; the other columns are the expected audio
    // player flag, global update flag, font size and audio player path.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("useAudioPlayer");
    QTest::addColumn<bool>("autoUpdate");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QString>("audioPlayerPath");

    // Together these rows fix boolean parsing: "1" and "true" in any letter case are true; "false"
    // in any case, "0", an empty value and a missing key are false; a missing font size reads as
    // 0.
    QTest::newRow("1 is true, missing size is 0")
        << QByteArray("UseAudioPlayer=1\nGlobUpdFlag=1\n") << true << true << 0 << QString();
    QTest::newRow("true in words") << QByteArray("UseAudioPlayer=true\nGlobUpdFlag=TRUE\n")
                                   << true << true << 0 << QString();
    QTest::newRow("false in any case")
        << QByteArray("UseAudioPlayer=FaLsE\nGlobUpdFlag=false\n") << false << false << 0
        << QString();
    QTest::newRow("0 and empty are false") << QByteArray("UseAudioPlayer=0\nGlobUpdFlag=\n")
                                           << false << false << 0 << QString();
    QTest::newRow("missing keys") << QByteArray("") << false << false << 0 << QString();
    QTest::newRow("font size and a path")
        << QByteArray("StandardFontSize=14\nAudioPlayerPath=/usr/bin/player\n") << false << false
        << 14 << QStringLiteral("/usr/bin/player");
    // QSettings' ini format treats an unquoted comma as a list separator, so this row requires the
    // path to come back whole, comma included.
    QTest::newRow("path with an unquoted comma")
        << QByteArray("AudioPlayerPath=/opt/a,b/player\n") << false << false << 0
        << QStringLiteral("/opt/a,b/player");
}

void TstAppSettings::readsValues()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, useAudioPlayer);
    QFETCH(bool, autoUpdate);
    QFETCH(int, fontSize);
    QFETCH(QString, audioPlayerPath);
    // Every row shares the same last user and lection save path before its own keys, so those two
    // are checked in each case.
    writeFile(ini, QByteArray("[General]\nLastUser=Anna\nKognitraStdLectionSavePath=/home/l\n")
                       + file);
    // Starting the flag at the opposite of the expected value proves that readSettings sets it in
    // every row; the missing-keys row shows that a missing key sets it to false.
    autoUpdateEnabled = !autoUpdate;

    const CMXWindowSettings window = h->readSettings();

    QCOMPARE(h->appSettings->UseAudioPlayer, useAudioPlayer);
    QCOMPARE(autoUpdateEnabled, autoUpdate);
    QCOMPARE(h->appSettings->StandardFontSize, fontSize);
    QCOMPARE(h->appSettings->audioPlayerPath(), audioPlayerPath);
    // The last user and save path come back both in the returned window settings and through the
    // record's accessor.
    QCOMPARE(window.lastUser, QStringLiteral("Anna"));
    QCOMPARE(window.lectionSavePath, QStringLiteral("/home/l"));
    QCOMPARE(h->appSettings->stdLectionSavePath(), QStringLiteral("/home/l"));
    // Present file: no first start, no profiles folder made.
    QVERIFY(!QFileInfo::exists(kognitra + QStringLiteral("/profiles")));
}

void TstAppSettings::writeSettingsWritesAllKeys()
{
    // A first start supplies the eight-key file and a record to change; UseAudioPlayer is left
    // false.
    h->readSettings();
    CMXAppSettings *record = h->appSettings;
    record->UseFreeMind = true;
    record->setFreeMindPath(QStringLiteral("/opt/freemind"));
    record->Use_iTunes = true;
    record->setAudioPlayerPath(QStringLiteral("/usr/bin/player"));
    record->setStdLectionSavePath(QStringLiteral("/home/lektionen"));
    autoUpdateEnabled = false;

    // writeSettings stores the given last user and returns the record's lection save path.
    QCOMPARE(h->writeSettings(QStringLiteral("Bert")), QStringLiteral("/home/lektionen"));

    // Eleven keys: the eight of a first start plus the lection save path and the two font keys.
    QCOMPARE(keysInFile().size(), 11);
    QCOMPARE(valueInFile(QStringLiteral("UseFreeMind")).toString(), QStringLiteral("1"));
    QCOMPARE(valueInFile(QStringLiteral("FreeMindPath")).toString(), QStringLiteral("/opt/freemind"));
    QCOMPARE(valueInFile(QStringLiteral("UseAudioPlayer")).toString(), QStringLiteral("0"));
    QCOMPARE(valueInFile(QStringLiteral("Use_iTunes")).toString(), QStringLiteral("1"));
    QCOMPARE(valueInFile(QStringLiteral("AudioPlayerPath")).toString(),
             QStringLiteral("/usr/bin/player"));
    QCOMPARE(valueInFile(QStringLiteral("KognitraProfilesPath")).toString(),
             kognitra + QStringLiteral("/profiles"));
    QCOMPARE(valueInFile(QStringLiteral("KognitraStdLectionSavePath")).toString(),
             QStringLiteral("/home/lektionen"));
    QCOMPARE(valueInFile(QStringLiteral("LastUser")).toString(), QStringLiteral("Bert"));
    // The file gets a non-empty default family and size 0 even though the first start left the
    // record's family empty.
    QCOMPARE(valueInFile(QStringLiteral("StandardFontFamily")).toString(),
             QStringLiteral("Times New Roman"));
    QCOMPARE(valueInFile(QStringLiteral("StandardFontSize")).toString(), QStringLiteral("0"));
    // The false set on the global flag above is stored as "0".
    QCOMPARE(valueInFile(QStringLiteral("GlobUpdFlag")).toString(), QStringLiteral("0"));

    // Read back into a fresh record.
    resetRecord();
    // Starting the flag at true shows that the "0" in the file turns it off when read back.
    autoUpdateEnabled = true;
    const CMXWindowSettings window = h->readSettings();
    QCOMPARE(h->appSettings->UseFreeMind, true);
    QCOMPARE(h->appSettings->Use_iTunes, true);
    QCOMPARE(h->appSettings->UseAudioPlayer, false);
    QCOMPARE(h->appSettings->freeMindPath(), QStringLiteral("/opt/freemind"));
    QCOMPARE(h->appSettings->StandardFontFamily, QStringLiteral("Times New Roman"));
    QCOMPARE(window.lastUser, QStringLiteral("Bert"));
    QCOMPARE(window.lectionSavePath, QStringLiteral("/home/lektionen"));
    QCOMPARE(autoUpdateEnabled, false);
}

void TstAppSettings::writeSettingsKeepsTheCipherPair()
{
    // Profiles stored under a configured pair must stay readable.
    h->readSettings();
    {
        // The pair is added through a separate QSettings after the first start; the block ends
        // before writeSettings, so this object's destructor has written it to disk by then.
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("ProfileCipherKey"), QStringLiteral("Mein-Eigener-Key"));
        settings.setValue(QStringLiteral("ProfileCipherIV"), QStringLiteral("Mein-Eigener-IV!"));
    }
    // Both write paths run over the pair; the key must still be in the file and both retrieval
    // methods must return exactly the stored strings.
    h->writeSettings(QStringLiteral("Anna"));
    h->writeLastUser(QStringLiteral("Bert"));
    QCOMPARE(valueInFile(QStringLiteral("ProfileCipherKey")).toString(),
             QStringLiteral("Mein-Eigener-Key"));
    QCOMPARE(h->retrieveKey(3), std::string("Mein-Eigener-Key"));
    QCOMPARE(h->retrieveIV(3), std::string("Mein-Eigener-IV!"));
}

void TstAppSettings::writeLastUserWritesOnlyThatKey()
{
    h->readSettings();
    // These changes stay in memory only; writeLastUser must not store them.
    h->appSettings->UseFreeMind = true;
    h->appSettings->StandardFontSize = 20;

    h->writeLastUser(QStringLiteral("Carla"));

    // Still eight keys, and the on-disk UseFreeMind keeps its first-start "0".
    QCOMPARE(keysInFile().size(), 8);
    QCOMPARE(valueInFile(QStringLiteral("LastUser")).toString(), QStringLiteral("Carla"));
    QCOMPARE(valueInFile(QStringLiteral("UseFreeMind")).toString(), QStringLiteral("0"));
}

void TstAppSettings::defaultFontFamily()
{
    // A record built directly, with no readSettings, has the default family in both the accessor
    // and the field, and setFontFamily changes what the accessor returns.
    CMXAppSettings record;
    QCOMPARE(record.defaultFontFamily(), QStringLiteral("Times New Roman"));
    QCOMPARE(record.StandardFontFamily, QStringLiteral("Times New Roman"));
    record.setFontFamily(QStringLiteral("Arial"));
    QCOMPARE(record.defaultFontFamily(), QStringLiteral("Arial"));
}


void TstAppSettings::settingsFileIsPrivate_data()
{
    // Each row names the method that writes and whether a file and folder already open to group
    // and others exist beforehand.
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("olderWideFile");
    QTest::newRow("first start") << QStringLiteral("readSettings") << false;
    QTest::newRow("later start over an older file") << QStringLiteral("readSettings") << true;
    QTest::newRow("all keys over an older file") << QStringLiteral("writeSettings") << true;
    QTest::newRow("last user over an older file") << QStringLiteral("writeLastUser") << true;
    QTest::newRow("last user without a file") << QStringLiteral("writeLastUser") << false;
}

void TstAppSettings::settingsFileIsPrivate()
{
    QFETCH(QString, write);
    QFETCH(bool, olderWideFile);
    const mode_t oldMask = umask(022);
    if (olderWideFile) {
        QVERIFY(QDir().mkpath(kognitra));
        QFile old(ini);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[General]\nProfileCipherKey=Test-Profile-Key\n");
        old.close();
        // The folder gets group and other read and search, and the file group and other read, so
        // the checks show that the code narrows an existing wide mode, not only modes of new
        // files.
        QVERIFY(QFile::setPermissions(kognitra, kPrivateFolder | QFileDevice::ReadGroup
                                                    | QFileDevice::ExeGroup
                                                    | QFileDevice::ReadOther
                                                    | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(ini, kPrivateFile | QFileDevice::ReadGroup
                                               | QFileDevice::ReadOther));
    }
    if (write == QLatin1String("readSettings"))
        h->readSettings();
    else if (write == QLatin1String("writeSettings"))
        h->writeSettings(QStringLiteral("anna"));
    else
        h->writeLastUser(QStringLiteral("anna"));
    umask(oldMask);

    // Each path must leave both the file and its folder owner-only.
    QCOMPARE(modeOf(ini), kPrivateFile);
    QCOMPARE(modeOf(kognitra), kPrivateFolder);
    // Still QSettings' own ini format.
    const QSettings read(ini, QSettings::IniFormat);
    // The file must still parse as QSettings ini without error, and a key that only the older file
    // had must survive.
    QCOMPARE(read.status(), QSettings::NoError);
    if (olderWideFile)
        QCOMPARE(read.value(QStringLiteral("ProfileCipherKey")).toString(),
                 QStringLiteral("Test-Profile-Key"));
    // Only the two write methods are checked for the stored last user.
    if (write != QLatin1String("readSettings"))
        QCOMPARE(read.value(QStringLiteral("LastUser")).toString(), QStringLiteral("anna"));
}

void TstAppSettings::cutWriteKeepsTheOldFile_data()
{
    // Files may grow only so far beyond the old one, as on a nearly full
    // disk; every settings file here stays in QSettings' write buffer,
    // whose failure QSettings does not notice.
    QTest::addColumn<QString>("write");
    // Bytes allowed beyond the old file's size; -1 instead caps the file at 16 bytes, too small
    // even for a copy of the old file.
    QTest::addColumn<int>("room");
    QTest::newRow("all keys") << QStringLiteral("writeSettings") << 8;
    QTest::newRow("all keys, no room for a copy") << QStringLiteral("writeSettings") << -1;
    QTest::newRow("last user") << QStringLiteral("writeLastUser") << 8;
    QTest::newRow("first start") << QStringLiteral("readSettings") << 8;
}

void TstAppSettings::cutWriteKeepsTheOldFile()
{
    QFETCH(QString, write);
    QFETCH(int, room);
    QByteArray old;
    // Each write row first makes a file and pads it with a 2000-character note, so the old file is
    // far larger than the room allowed.
    if (write != QLatin1String("readSettings")) {
        h->readSettings();
        h->appSettings->setStdLectionSavePath(QStringLiteral("/home/lektionen"));
        // Long enough that the log entry of the failure has room as well.
        {
            QSettings settings(ini, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Notiz"), QString(2000, QLatin1Char('n')));
        }
        old = readFile(ini);
        QVERIFY(old.size() > 2000);
    }
    // Cleared here so that the log check counts only messages from the limited call.
    clearErrorLog();
    {
        // Example limits: old file of 2100 bytes with room 8 gives 2108; room -1 gives 16; a first
        // start has an empty old file, so 0 + 8 = 8 bytes.
        const FileSizeLimit limit(static_cast<rlim_t>(room < 0 ? 16 : old.size() + room));
        if (write == QLatin1String("readSettings"))
            h->readSettings();
        else if (write == QLatin1String("writeSettings"))
            h->writeSettings(QStringLiteral("Bert"));
        else
            h->writeLastUser(QStringLiteral("Bertha-Luise von Musterhausen"));
    }

    // A first start that could not write its file leaves none, so that the
    // next start is a first start again.
    if (old.isEmpty())
        QVERIFY(!QFileInfo::exists(ini));
    else
        QCOMPARE(readFile(ini), old);
    // Only the profiles folder may remain, plus the old file when there was one: no leftover
    // temporary or copy files, hidden ones included; prepending keeps the list in name order.
    QStringList expected{QStringLiteral("profiles")};
    if (!old.isEmpty())
        expected.prepend(QStringLiteral("Kognitra.ini"));
    QCOMPARE(QDir(kognitra).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             expected);
    // For the limited writes over an old file, exactly one log message must start with this fixed
    // text and the file path; the 16-byte row and the first start are not checked for messages.
    if (room >= 0 && !old.isEmpty()) {
        const QStringList log = errorLogMessages();
        QCOMPARE(log.size(), 1);
        QVERIFY2(log.value(0).startsWith(
                         QStringLiteral("The settings file %1 could not be written: ").arg(ini)),
                 qPrintable(log.value(0)));
    }

    // With room the write goes through.
    if (write == QLatin1String("readSettings")) {
        // Repeated without a limit, the first start writes its eight keys.
        h->readSettings();
        QCOMPARE(keysInFile().size(), 8);
    } else {
        // Without a limit the write succeeds, and the note still present shows that the old file's
        // content was carried over.
        h->writeLastUser(QStringLiteral("Bertha-Luise von Musterhausen"));
        QCOMPARE(valueInFile(QStringLiteral("LastUser")).toString(),
                 QStringLiteral("Bertha-Luise von Musterhausen"));
        QCOMPARE(valueInFile(QStringLiteral("Notiz")).toString(), QString(2000, QLatin1Char('n')));
    }
}

// Builds main with a QCoreApplication and no GUI and runs the fixture; the moc include is needed
// because Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TstAppSettings)
#include "tst_appsettings.moc"
