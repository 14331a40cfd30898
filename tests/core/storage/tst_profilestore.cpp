// The profile store on real files in a scratch profiles folder: loading with
// its log lines, storing, new users, login, deletion, name checks, backups.

#include "app/cmxdataholder.h"
#include "encoding/cmxexception.h"
#include "profiletesting.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/errorlog.h"
#include "storage/folderlock.h"
#include "storage/profilecipher.h"
#include "user/cmxuser.h"

#include "bytebuilder.h"
#include "fifowatchdog.h"
#include "memorylimit.h"
#include "standardtranslation.h"
#include "testfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/evp.h>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace profiletesting;

namespace {

// The pair that the tests configure in "Kognitra.ini", so that they can
// encipher profiles without the code under test.
const char kTestKey[] = "Test-Profile-Key";
// Both strings hold 16 characters, the length that cipherPairFromSettings shows a configured key
// must have.
const char kTestIV[] = "Test-Profile-IV!";

// AES-128-CBC with PKCS#7 straight through OpenSSL, independent of
// ProfileCipher.
QByteArray openSslCipher(bool encrypt, const QByteArray &input, const char *key, const char *iv)
{
    // Each OpenSSL step runs only if the one before returned 1; the context is freed on both paths
    // before the result is judged.
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // PKCS#7 padding adds at most one 16-byte block, so 32 spare bytes cover everything Update and
    // Final can write.
    QByteArray out(input.size() + 32, '\0');
    int n = 0;
    int last = 0;
    const auto *k = reinterpret_cast<const unsigned char *>(key);
    const auto *i = reinterpret_cast<const unsigned char *>(iv);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    const auto *in = reinterpret_cast<const unsigned char *>(input.constData());
    bool ok;
    if (encrypt)
        ok = EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, k, i) == 1
             && EVP_EncryptUpdate(ctx, o, &n, in, static_cast<int>(input.size())) == 1
             && EVP_EncryptFinal_ex(ctx, o + n, &last) == 1;
    else
        ok = EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, k, i) == 1
             && EVP_DecryptUpdate(ctx, o, &n, in, static_cast<int>(input.size())) == 1
             && EVP_DecryptFinal_ex(ctx, o + n, &last) == 1;
    EVP_CIPHER_CTX_free(ctx);
    // A failure yields a marker text that no profile equals, so a comparison against it fails with
    // readable output.
    if (!ok)
        return QByteArray("<cipher failed>");
    // Trims to what Update and Final produced: a 20-byte record, for example, enciphers to 32
    // bytes.
    out.resize(n + last);
    return out;
}

// "3" followed by the cipher text under the test pair.
QByteArray encipheredProfile(const QByteArray &record)
{
    // The leading "3" is the mode byte the loader reads before the cipher text, matching its log
    // line "key and iv of mode 3 retrieved".
    return QByteArray("3") + openSslCipher(true, record, kTestKey, kTestIV);
}

// Writes each byte in lowercase hex without a leading zero, each followed by a blank: the bytes
// 0x0a and 0xff give "a ff ", the form of the loader's log dump.
QString hexRun(const QByteArray &bytes)
{
    QString text;
    for (const char c : bytes)
        text += QString::number(static_cast<unsigned char>(c), 16) + QLatin1Char(' ');
    return text;
}

// Turns the loaded users into their names, in list order, for comparisons against an expected
// order.
QStringList userNames(const QList<CMXUser *> &users)
{
    QStringList names;
    for (const CMXUser *u : users)
        names << QString::fromLatin1(u->name());
    return names;
}

// Assumes at least one category, one lesson and one card, as makeUser gives every user.
CMXVocable *firstCard(const CMXUser *user)
{
    return user->kategorien().first().lections().first()->cards.first();
}

// Walks categories and their lessons in order and returns the first card found; a user without any
// card yields an empty string.
QString firstCardQuestion(const CMXUser *user)
{
    const QList<CMXKategorie> ks = user->kategorien();
    for (const CMXKategorie &k : ks) {
        for (const CMXLection *l : k.lections()) {
            if (!l->cards.isEmpty())
                return l->cards.first()->question();
        }
    }
    return QString();
}

// A cipher that refuses to encipher, optionally leaving bytes behind anyway.
class RefusingCipher : public ProfileCipher
{
public:
    explicit RefusingCipher(bool leaveBytes) : m_leaveBytes(leaveBytes) {}
    // Reports failure either way; with leaveBytes set, eight bytes of 0x55 stay in the buffer, so
    // a store that wrote the buffer regardless would leave them on disk.
    bool encryptInPlace(ByteVector &data, const char *, const char *) override
    {
        if (m_leaveBytes)
            data.assign(8, 0x55);
        else
            data.clear();
        return false;
    }

private:
    bool m_leaveBytes;
};

// A user whose profile does not read back: either its record is written cut
// short, or reading it fails whatever the file holds.
class UnreadableUser : public CMXUser
{
public:
    explicit UnreadableUser(bool cutRecord) : m_cutRecord(cutRecord) {}

    // With cutRecord the written record is halved, e.g. 120 bytes become 60, so reading it back
    // must fail.
    void serialize(ByteVector &out) override
    {
        CMXUser::serialize(out);
        if (m_cutRecord)
            out.resize(out.size() / 2);
    }

    // Without cutRecord the full record is written but reading always throws; with cutRecord the
    // normal reader meets the cut record.
    unsigned deserialize(const ByteVector &in, unsigned offset) override
    {
        if (!m_cutRecord)
            throw CMXDeserializationException(QStringLiteral("read back refused"));
        return CMXUser::deserialize(in, offset);
    }

private:
    bool m_cutRecord;
};

} // namespace

class TstProfileStore : public QObject
{
    Q_OBJECT

private:
    // The data holder is one instance shared by every test; init and cleanup reset its users,
    // current user, cipher service, settings file and profiles path.
    CMXDataHolder *h = nullptr;
    // Made anew in init and removed in cleanup, so each test function gets its own scratch folder.
    std::unique_ptr<QTemporaryDir> scratch;
    QString profiles;

    // A user with one category, one lesson and one card; not current.
    CMXUser *makeUser(const std::string &name, const QString &password,
                      const QString &question = QStringLiteral("Haus"))
    {
        // The caller owns the new user; once it is in h->users, deleteAllUsers frees it, so a user
        // also held by a unique_ptr has to be taken out of the list first.
        auto *user = new CMXUser;
        user->setName(name);
        user->setPasswordDigest(passwordDigestOf(password));
        auto lesson = std::make_unique<CMXLection>(QStringLiteral("Lektion 1"));
        lesson->setKategorie(CMXKategorie::forName("Englisch"));
        CMXVocable *card = lesson->cards.append(std::make_unique<CMXVocable>());
        card->setQuestion(question);
        card->setAnswer(QStringLiteral("house"));
        user->addLectionToKategorie(lesson);
        // makeUser always leaves the holder with nobody current, so building a user never logs
        // anyone in.
        h->currentUser = nullptr;
        return user;
    }

    QByteArray recordOf(const std::string &name, const QString &password,
                        const QString &question = QStringLiteral("Haus"))
    {
        // The unique_ptr frees the user once its bytes are taken, so only the serialized record
        // remains.
        std::unique_ptr<CMXUser> user(makeUser(name, password, question));
        ByteVector bytes;
        user->serialize(bytes);
        return toArray(bytes);
    }

    // A record as this program writes it once it has read the profile: the
    // learning options hold the schedule that reading gives them, so that
    // the record reads back to the same bytes.
    QByteArray readableRecordOf(const std::string &name, const QString &password,
                                const QString &question = QStringLiteral("Haus"))
    {
        std::unique_ptr<CMXUser> user(makeUser(name, password, question));
        user->options.daysPerBox = {{1, 3, 10, 30, 50, 80}};
        ByteVector bytes;
        user->serialize(bytes);
        return toArray(bytes);
    }

    QString fileOf(const QString &name) const
    {
        // Profiles live one folder per user with the file named after the folder: "anna" gives
        // profiles/anna/anna.profile.
        return profiles + QLatin1Char('/') + name + QLatin1Char('/') + name
               + QStringLiteral(".profile");
    }

    void configureTestKey()
    {
        // The QSettings object writes the pair when it goes out of scope; init removes the
        // settings file, so without this call every test runs under the built-in pair.
        QSettings ini(h->settingsFilePath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("ProfileCipherKey"), QString::fromLatin1(kTestKey));
        ini.setValue(QStringLiteral("ProfileCipherIV"), QString::fromLatin1(kTestIV));
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsEncipheredAndPlainWithBackups();
    void skipsBrokenProfiles_data();
    void skipsBrokenProfiles();
    void otherExceptionIsThrownAfterTheRestLoaded();
    void missingProfilesFolderIsThrown();
    void userTextsReadGermanTheLogStaysEnglish();
    void loadsInNameOrder();
    void leavesTheCurrentUserAlone();
    void replacesAnOldBackup();
    void cutBackupKeepsTheOldOne();

    void newUserIsPlainUntilStored();
    void newUserIsRefused_data();
    void newUserIsRefused();
    void newUserThatDoesNotReadBackIsRemoved_data();
    void newUserThatDoesNotReadBackIsRemoved();
    void failedStoreKeepsTheOldFile_data();
    void failedStoreKeepsTheOldFile();
    void smallFileIsNeverCutOnAFullDisk_data();
    void smallFileIsNeverCutOnAFullDisk();
    void failedBackupIsLoggedWithItsReason();
    void filesAndFoldersArePrivate();
    void leftoversOfAKilledSaveAreRemoved_data();
    void leftoversOfAKilledSaveAreRemoved();
    void saveOfAnotherProgramInProgressIsSpared();
    void overLargeProfileIsRefusedUnread();
    void profileTooLargeForTheMemoryIsSkipped();
    void fifoInPlaceOfAProfileIsSkipped();
    void folderInPlaceOfAProfileCannotBeOpened();
    void folderNameThatIsNotUtf8IsLogged();
    void strayFileNamedInAnotherEncodingIsNoProfile();
    void bytesAfterTheRecordAreLogged_data();
    void bytesAfterTheRecordAreLogged();
    void carriedLessonsAreReleasedAndLogged();
    void linksAreNeverFollowed_data();
    void linksAreNeverFollowed();
    void nameMustMatchItsFolder();
    void deleteRemovesTheWholeFolder();
    void deleteLogsWhatStaysBehind();
    void storeFailsOnOccupiedPaths_data();
    void storeFailsOnOccupiedPaths();
    void storeAllStopsAtTheFailingUser();
    void storeAllLeavesProfilesOpenElsewhere();
    void storeAllWritesWhatChangedHereOnly_data();
    void storeAllWritesWhatChangedHereOnly();
    void storeAllMovesProfilesToANewFolder();
    void profileChangedOnDiskIsReadAgain_data();
    void profileChangedOnDiskIsReadAgain();
    void failedProfileLockIsLogged();
    void storeOfNoUserIsTrue();
    void storedProfileNeedsItsKey();

    void login_data();
    void login();
    void oldProfileLogsInBeforeAndAfterItsFirstSave();
    void deleteUser_data();
    void deleteUser();
    void validateUserName_data();
    void validateUserName();

    void secretsNeverReachTheLog();
    void cipherPairFromSettings_data();
    void cipherPairFromSettings();

    void backupOfMissingFileKeepsOldBackup();
    void copyFolder();
    void profilesDirExists();
};

void TstProfileStore::initTestCase()
{
    // The whole test case refuses to run when realHomeProblem reports anything, printing the
    // report.
    const QString problem = realHomeProblem();
    if (!problem.isEmpty())
        QFAIL(qPrintable(problem));
    QVERIFY(CMXCtrlMain::appDataFolder().startsWith(QDir::homePath()));
    h = CMXDataHolder::instance();
    // Settings are made once and then kept across tests; init only points them at each test's
    // profiles folder.
    if (!h->appSettings)
        h->appSettings = new CMXAppSettings;
}

void TstProfileStore::init()
{
    // A new scratch folder per test, with its profiles folder made and set before anything is
    // loaded or stored.
    scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch->isValid());
    profiles = scratch->path() + QStringLiteral("/profiles");
    QVERIFY(QDir().mkpath(profiles));
    h->appSettings->setProfilesPath(profiles);
    h->deleteAllUsers();
    h->currentUser = nullptr;
    // A fresh ProfileCipher replaces any RefusingCipher a previous test installed.
    h->ctrlMain.cipherService = std::make_unique<ProfileCipher>();
    // Removing the settings file drops any configured cipher pair or key from an earlier test.
    QFile::remove(h->settingsFilePath());
    // Tests compare whole logs, so the log may hold only this test's lines.
    clearErrorLog();
}

void TstProfileStore::cleanup()
{
    h->deleteAllUsers();
    h->currentUser = nullptr;
    QFile::remove(h->settingsFilePath());
    // Nothing of a test may stay behind in the temp folder.
    QVERIFY(scratch->remove());
}

// One enciphered and one plain profile load side by side, each leaving a backup that equals its
// file byte for byte, the enciphered one still enciphered.
void TstProfileStore::loadsEncipheredAndPlainWithBackups()
{
    configureTestKey();
    const QByteArray alice = encipheredProfile(recordOf("alice", QStringLiteral("a1")));
    const QByteArray bob = recordOf("bob", QStringLiteral("b2"), QStringLiteral("Baum"));
    writeFile(fileOf(QStringLiteral("alice")), alice);
    writeFile(fileOf(QStringLiteral("bob")), bob);

    // readProfiles returns true only when every profile loaded; the broken-profile tests expect
    // false.
    QVERIFY(h->readProfiles());

    QCOMPARE(userNames(h->users), QStringList({QStringLiteral("alice"), QStringLiteral("bob")}));
    QCOMPARE(firstCardQuestion(h->users.at(0)), QStringLiteral("Haus"));
    QCOMPARE(firstCardQuestion(h->users.at(1)), QStringLiteral("Baum"));
    QVERIFY(h->checkLogin(0, QStringLiteral("alice"), QStringLiteral("a1")));
    QCOMPARE(readFile(fileOf(QStringLiteral("alice")) + QStringLiteral(".bak")), alice);
    QCOMPARE(readFile(fileOf(QStringLiteral("bob")) + QStringLiteral(".bak")), bob);
    QVERIFY(h->currentUser == nullptr);

    // The mode byte is dropped because the log dumps the first and last 10 bytes of the cipher
    // text only.
    const QByteArray cipherText = alice.mid(1);
    // The count of 4 is the two user folders plus the folder's two entries; loadsInNameOrder shows
    // an empty folder counting 2.
    const QStringList expected = {
        QStringLiteral("info: trying to read from %1").arg(profiles),
        QStringLiteral("info: %1 b -> vector. vsize: %1 b. fs closed.").arg(alice.size()),
        QStringLiteral("info: key and iv of mode 3 retrieved"),
        QStringLiteral("first and last 10 bytes: [%1 ... %2]")
            .arg(hexRun(cipherText.left(10)), hexRun(cipherText.right(10))),
        QStringLiteral("info: decryption: 1"),
        QStringLiteral("info: attempt to read an encrypted profile..."),
        QStringLiteral("info: decrypted profile \"%1\" ok, backup generated.")
            .arg(fileOf(QStringLiteral("alice"))),
        QStringLiteral("info: %1 b -> vector. vsize: %1 b. fs closed.").arg(bob.size()),
        QStringLiteral("info: unencrypted profile \"%1\" ok, backup generated.")
            .arg(fileOf(QStringLiteral("bob"))),
        QStringLiteral("info: finished reading 4 profiles. the results are: error: 0, "
                       "deserialisation error: 0"),
    };
    QCOMPARE(errorLogMessages(), expected);
}

void TstProfileStore::skipsBrokenProfiles_data()
{
    // A null content means the folder carl is made but no file in it.
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    // %1 stands for the broken file, %2 for its size
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("errorFlag");
    QTest::addColumn<int>("deserialisationFlag");

    // Both bad version words, 1518 and 0, fail the same version check, plain or enciphered.
    const QString versionCheck = QStringLiteral(
        "Profile \"%1\" was neither decoded nor can it be deserialized; the file version check "
        "failed when readingProfiles().");
    // deSerializeString reads the name's byte count at offset 4 of 6 bytes.
    const QString cutInName = QStringLiteral("CMXDeserializationException caught at "
                                             "deSerializeUInt(). \r\n\tOffset: 4\r\n\tVector: "
                                             "6\r\b\tDump:   ");
    // The record's version word starts the record; v1518 writes its low two bytes, v0 its first
    // byte, so 150 becomes 1518 or 0.
    const QByteArray valid = recordOf("carl", QStringLiteral("c3"));
    QByteArray v1518 = valid;
    v1518[0] = char(0xEE);
    v1518[1] = char(0x05); // 1518 = 0x05EE
    QByteArray v0 = valid;
    v0[0] = 0;
    const QByteArray cut = QByteArray::fromHex("960000000900"); // version 150, half a count
    // A record whose stored name is ".." loads as bytes but must not be allowed to name a folder.
    const QByteArray unsafeName = recordOf("..", QString());

    // A missing or empty file counts as an error, not as a deserialisation failure.
    QTest::newRow("folder without profile file")
        << QByteArray()
        << QStringList{QStringLiteral("Profile \"%1\" was not loaded since the file could not be "
                                      "opened when readProfiles().")}
        << 1 << 0;
    QTest::newRow("empty file")
        << QByteArray("")
        << QStringList{QStringLiteral("Profile \"%1\" was not loaded since the file is empty in "
                                      "readProfiles().")}
        << 1 << 0;
    QTest::newRow("plain version 1518")
        << v1518
        << QStringList{QStringLiteral("info: %2 b -> vector. vsize: %2 b. fs closed."),
                       versionCheck}
        << 1 << 0;
    QTest::newRow("plain version 0") << v0 << QStringList{versionCheck} << 1 << 0;
    // A record cut inside a number fails while it is read, so it counts under deserialisation
    // instead of error.
    QTest::newRow("plain profile cut inside a number")
        << cut
        << QStringList{QStringLiteral("info: 6 b -> vector. vsize: 6 b. fs closed."),
                       QStringLiteral("Unencrypted profile \"%1\" is corrupted. Details follow:"),
                       cutInName}
        << 0 << 1;
    QTest::newRow("enciphered profile cut inside a number")
        << encipheredProfile(cut)
        << QStringList{QStringLiteral("info: decryption: 1"),
                       QStringLiteral("info: attempt to read an encrypted profile..."),
                       QStringLiteral("Decrypted profile \"%1\" is corrupted. Details follow:"),
                       cutInName}
        << 0 << 1;
    QTest::newRow("enciphered version 1518")
        << encipheredProfile(v1518)
        << QStringList{QStringLiteral("info: attempt to read an encrypted profile..."),
                       versionCheck}
        << 1 << 0;
    // Deciphering under the wrong key fails the padding check, and the loader logs its refusal in
    // both steps before it gives up on the profile.
    QTest::newRow("enciphered under another key")
        << QByteArray("3") + openSslCipher(true, valid, "Some-Other-Key!!", kTestIV)
        << QStringList{QStringLiteral("ProfileCipher: decryption refused: the padding does not "
                                      "check out (wrong key or damaged data)"),
                       QStringLiteral("info: decryption: 0"),
                       QStringLiteral("Profile \"%1\" was not decoded; decryption unsuccessful "
                                      "(1)."),
                       QStringLiteral("Profile \"%1\" was not decoded; decryption successfull, but "
                                      "data vector is invalid (2)."),
                       QStringLiteral("info: attempt to read an encrypted profile..."),
                       QStringLiteral("Profile \"%1\" will not be deserialized in "
                                      "readingProfiles(), since the pointer to the data is "
                                      "invalid.")}
        << 1 << 0;
    // Four bytes of cipher text after the mode byte are less than one 16-byte block, which the
    // cipher refuses before it tries the key.
    QTest::newRow("enciphered, too short for a block")
        << QByteArray("3abcd")
        << QStringList{QStringLiteral("info: 5 b -> vector. vsize: 5 b. fs closed."),
                       QStringLiteral("info: key and iv of mode 3 retrieved"),
                       QStringLiteral("ProfileCipher: decryption refused: cipher text is not a "
                                      "whole number of blocks"),
                       QStringLiteral("info: decryption: 0")}
        << 1 << 0;
    QTest::newRow("record name that is no folder name")
        << unsafeName
        << QStringList{QStringLiteral("Unencrypted profile \"%1\" is corrupted. Details follow:"),
                       QStringLiteral("The user name stored in the profile cannot name a profile "
                                      "folder.")}
        << 0 << 1;
}

// Every row loads anna, plain, and zoe, enciphered, beside the broken carl; carl's file stays as
// it was and gets no backup.
void TstProfileStore::skipsBrokenProfiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    QFETCH(int, errorFlag);
    QFETCH(int, deserialisationFlag);
    configureTestKey();

    writeFile(fileOf(QStringLiteral("anna")), recordOf("anna", QStringLiteral("x")));
    writeFile(fileOf(QStringLiteral("zoe")),
              encipheredProfile(recordOf("zoe", QStringLiteral("y"))));
    const QString broken = fileOf(QStringLiteral("carl"));
    if (content.isNull())
        QVERIFY(QDir().mkpath(QFileInfo(broken).absolutePath()));
    else
        writeFile(broken, content);

    // One broken profile is enough for readProfiles to return false, while the others still load.
    QVERIFY(!h->readProfiles());

    QCOMPARE(userNames(h->users), QStringList({QStringLiteral("anna"), QStringLiteral("zoe")}));
    QVERIFY(h->currentUser == nullptr);
    QVERIFY(!QFile::exists(broken + QStringLiteral(".bak")));
    if (!content.isNull())
        QCOMPARE(readFile(broken), content);

    // The placeholders become the broken file's path and the content's size; a null content gives
    // size 0.
    QStringList expected;
    for (const QString &line : lines)
        expected << QString(line)
                        .replace(QLatin1String("%1"), broken)
                        .replace(QLatin1String("%2"), QString::number(content.size()));
    const QStringList log = errorLogMessages();
    // The expected lines must appear as one run in the log, not just each somewhere.
    QVERIFY2(containsRun(log, expected), qPrintable(log.join(QLatin1Char('\n'))));
    // 5 counts the three user folders plus the folder's two entries.
    QCOMPARE(log.last(), QStringLiteral("info: finished reading 5 profiles. the results are: "
                                        "error: %1, deserialisation error: %2")
                             .arg(errorFlag)
                             .arg(deserialisationFlag));
}

// Unlike a deserialisation failure, this exception leaves readProfiles by throwing, but only after
// the other profiles have been read.
void TstProfileStore::otherExceptionIsThrownAfterTheRestLoaded()
{
    // A profile whose last Qt string is cut: that reader throws a plain
    // CMXException, not the deserialisation one.
    std::unique_ptr<CMXUser> carl(makeUser("carl", QStringLiteral("c")));
    // With a reserved pair the record ends in a Qt string, so dropping the last byte cuts that
    // string.
    carl->reservedPairs.append(qMakePair(QStringLiteral("a"), QStringLiteral("b")));
    ByteVector bytes;
    carl->serialize(bytes);
    bytes.pop_back();
    writeFile(fileOf(QStringLiteral("carl")), toArray(bytes));
    writeFile(fileOf(QStringLiteral("anna")), recordOf("anna", QStringLiteral("x")));
    writeFile(fileOf(QStringLiteral("zoe")), recordOf("zoe", QStringLiteral("y")));

    QString thrown;
    try {
        h->readProfiles();
        QFAIL("readProfiles did not throw");
    } catch (const CMXException &e) {
        // Either field may carry the text, so an empty message falls back to the narrow one.
        thrown = e.message.isEmpty() ? QString::fromLatin1(e.narrowMessage) : e.message;
    }
    const QString text = QStringLiteral(
        "Exception occured during attempt to deserialize a QString: The check() failed.");
    const QString file = fileOf(QStringLiteral("carl"));
    QCOMPARE(thrown, QStringLiteral("Profile \"%1\" is corrupted: %2").arg(file, text));
    QCOMPARE(userNames(h->users), QStringList({QStringLiteral("anna"), QStringLiteral("zoe")}));
    QVERIFY(h->currentUser == nullptr);
    const QStringList log = errorLogMessages();
    QVERIFY2(containsRun(log, {QStringLiteral("Unencrypted profile \"%1\" is corrupted. Details "
                                              "follow:")
                                   .arg(file),
                               text}),
             qPrintable(log.join(QLatin1Char('\n'))));
    // The thrown profile still counts as a deserialisation error in the summary.
    QCOMPARE(log.last(), QStringLiteral("info: finished reading 5 profiles. the results are: "
                                        "error: 0, deserialisation error: 1"));
}

void TstProfileStore::missingProfilesFolderIsThrown()
{
    const QString missing = scratch->path() + QStringLiteral("/nowhere");
    const QString aFile = scratch->path() + QStringLiteral("/plain-file");
    writeFile(aFile, "x");
    // A missing path and a path that is a plain file both count as no profiles folder.
    for (const QString &folder : {missing, aFile}) {
        clearErrorLog();
        h->appSettings->setProfilesPath(folder);
        QString thrown;
        try {
            h->readProfiles();
        } catch (const CMXException &e) {
            thrown = e.message;
        }
        QCOMPARE(thrown, QStringLiteral("The specified profiles-directory (%1) was not found. "
                                        "Kognitra will not continue loading profiles.")
                             .arg(folder));
        // Nothing beyond the first line is logged, and no user is loaded.
        QCOMPARE(errorLogMessages(),
                 QStringList{QStringLiteral("info: trying to read from %1").arg(folder)});
        QVERIFY(h->users.isEmpty());
    }
}

// With the program's translation the texts a user reads are German; the
// error log keeps its English, also for a failed save, whose text only the
// log receives.
void TstProfileStore::userTextsReadGermanTheLogStaysEnglish()
{
    StandardTranslation german;
    QVERIFY(german.isLoaded());
    // Returns the message of a thrown CMXException, or an empty string when nothing was thrown.
    auto thrownBy = [](const std::function<void()> &run) {
        try {
            run();
        } catch (const CMXException &e) {
            return e.message;
        }
        return QString();
    };

    // The cut Qt string of otherExceptionIsThrownAfterTheRestLoaded.
    std::unique_ptr<CMXUser> carl(makeUser("carl", QStringLiteral("c")));
    carl->reservedPairs.append(qMakePair(QStringLiteral("a"), QStringLiteral("b")));
    ByteVector bytes;
    carl->serialize(bytes);
    bytes.pop_back();
    const QString file = fileOf(QStringLiteral("carl"));
    writeFile(file, toArray(bytes));
    // The user reads the German text, while the log below still holds the English detail of the
    // same failure.
    QCOMPARE(thrownBy([this] { h->readProfiles(); }),
             QStringLiteral("Das Profil „%1“ ist beschädigt: Ein Text im Profil ist unvollständig.")
                 .arg(file));
    QVERIFY(errorLogMessages().contains(QStringLiteral(
        "Exception occured during attempt to deserialize a QString: The check() failed.")));

    std::unique_ptr<CMXUser> anna(makeUser("anna", QStringLiteral("pw")));
    writeFile(fileOf(QStringLiteral("anna")), "somebody's work");
    // An existing file at the new user's path blocks addNewUser, which reports it in German.
    QCOMPARE(thrownBy([&] { h->addNewUser(anna.get()); }),
             QStringLiteral("Kognitra konnte die Profildatei %1 nicht öffnen")
                 .arg(fileOf(QStringLiteral("anna"))));

    clearErrorLog();
    std::unique_ptr<CMXUser> climber(makeUser("..", QStringLiteral("pw")));
    // The store's failure text stays English even under the translation; only its start is
    // checked.
    const QString stored = thrownBy([&] { h->storeProfile(climber.get()); });
    QVERIFY2(stored.startsWith(QStringLiteral("Storing profile ")), qPrintable(stored));

    const QString missing = scratch->path() + QStringLiteral("/nowhere");
    h->appSettings->setProfilesPath(missing);
    QCOMPARE(thrownBy([this] { h->readProfiles(); }),
             QStringLiteral("Der Profilordner (%1) wurde nicht gefunden. Kognitra lädt keine "
                            "Profile.")
                 .arg(missing));
}

void TstProfileStore::loadsInNameOrder()
{
    // The folders are made as carl, Bert, anna; the result anna, Bert, carl shows the order
    // ignores case, since byte order would put Bert first.
    for (const char *name : {"carl", "Bert", "anna"})
        writeFile(fileOf(QString::fromLatin1(name)), recordOf(name, QString()));
    QVERIFY(h->readProfiles());
    QCOMPARE(userNames(h->users),
             QStringList({QStringLiteral("anna"), QStringLiteral("Bert"), QStringLiteral("carl")}));
    QCOMPARE(errorLogMessages().last(),
             QStringLiteral("info: finished reading 5 profiles. the results are: error: 0, "
                            "deserialisation error: 0"));

    // An empty folder counts its two entries.
    h->deleteAllUsers();
    clearErrorLog();
    // After removing and remaking the folder, it holds only its two entries, so the count is 2.
    QVERIFY(QDir(profiles).removeRecursively() && QDir().mkpath(profiles));
    QVERIFY(h->readProfiles());
    QCOMPARE(errorLogMessages().last(),
             QStringLiteral("info: finished reading 2 profiles. the results are: error: 0, "
                            "deserialisation error: 0"));
}

void TstProfileStore::leavesTheCurrentUserAlone()
{
    // Loading never makes anyone current, deleting all users clears a current user who was in the
    // list, and a current user from outside the list survives a load.
    writeFile(fileOf(QStringLiteral("anna")), recordOf("anna", QString()));
    writeFile(fileOf(QStringLiteral("bert")), recordOf("bert", QString()));

    QVERIFY(h->readProfiles());
    QVERIFY2(h->currentUser == nullptr, "nobody may be logged in by loading");

    h->currentUser = h->users.at(1);
    h->deleteAllUsers();
    QVERIFY(h->currentUser == nullptr);

    std::unique_ptr<CMXUser> other(makeUser("other", QString()));
    h->currentUser = other.get();
    QVERIFY(h->readProfiles());
    QVERIFY(h->currentUser == other.get());
}

void TstProfileStore::replacesAnOldBackup()
{
    // The old backup is three times larger; equality afterwards shows it was replaced whole, with
    // no tail of the old bytes left.
    const QByteArray record = recordOf("anna", QString());
    writeFile(fileOf(QStringLiteral("anna")), record);
    writeFile(fileOf(QStringLiteral("anna")) + QStringLiteral(".bak"),
              QByteArray(record.size() * 3, 'o'));
    QVERIFY(h->readProfiles());
    QCOMPARE(readFile(fileOf(QStringLiteral("anna")) + QStringLiteral(".bak")), record);
}

void TstProfileStore::cutBackupKeepsTheOldOne()
{
    // The backup is written from the bytes in memory while the profile is
    // deciphered; a write that fails half way must not replace the old one.
    configureTestKey();
    // A 100000-character question makes the profile large enough for a size limit of half of it to
    // stop the backup's write part way.
    const QByteArray profile = encipheredProfile(
        recordOf("anna", QString(), QString(100000, QLatin1Char('q'))));
    const QString backup = fileOf(QStringLiteral("anna")) + QStringLiteral(".bak");
    writeFile(fileOf(QStringLiteral("anna")), profile);
    writeFile(backup, "old backup");
    {
        // The limit holds only within this scope; the profile still loads, since only the backup
        // is written.
        FileSizeLimit limit(static_cast<rlim_t>(profile.size() / 2));
        QVERIFY(h->readProfiles());
    }
    QCOMPARE(firstCardQuestion(h->users.at(0)), QString(100000, QLatin1Char('q')));
    QCOMPARE(readFile(backup), QByteArray("old backup"));
    // Besides the profile and its old backup, no temporary file stays behind in the folder.
    QCOMPARE(QDir(QFileInfo(backup).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("anna.profile"), QStringLiteral("anna.profile.bak")}));
    const QStringList log = errorLogMessages();
    QVERIFY2(log.contains(QStringLiteral("Profile \"%1\" was loaded, but its backup could not be "
                                         "written: File too large")
                              .arg(fileOf(QStringLiteral("anna")))),
             qPrintable(log.join(QLatin1Char('\n'))));
}

// Even with a test pair configured, a new user is written plain; the first store after loading
// enciphers it under that pair.
void TstProfileStore::newUserIsPlainUntilStored()
{
    configureTestKey();
    CMXUser *user = makeUser("Nina", QStringLiteral("pw"), QStringLiteral("Katze"));
    h->addNewUser(user);
    QCOMPARE(h->users, QList<CMXUser *>{user});
    // A new user counts as read at version 150.
    QCOMPARE(user->loadedVersion, 150);

    const QString file = fileOf(QStringLiteral("Nina"));
    const QByteArray plain = readFile(file);
    QVERIFY(plain.startsWith(QByteArray::fromHex("96000000"))); // version word 150
    QVERIFY(plain.contains("Nina"));

    h->deleteAllUsers();
    clearErrorLog();
    QVERIFY(h->readProfiles());
    QVERIFY(errorLogMessages().contains(
        QStringLiteral("info: unencrypted profile \"%1\" ok, backup generated.").arg(file)));

    QVERIFY(h->storeProfile(h->users.at(0)));
    const QByteArray stored = readFile(file);
    QCOMPARE(stored.left(1), QByteArray("3"));
    ByteVector record;
    h->users.at(0)->serialize(record);
    // Deciphering the stored file with OpenSSL directly gives exactly the user's serialized
    // record.
    QCOMPARE(openSslCipher(false, stored.mid(1), kTestKey, kTestIV), toArray(record));

    h->deleteAllUsers();
    clearErrorLog();
    QVERIFY(h->readProfiles());
    QVERIFY(errorLogMessages().contains(
        QStringLiteral("info: decrypted profile \"%1\" ok, backup generated.").arg(file)));
    QCOMPARE(userNames(h->users), QStringList{QStringLiteral("Nina")});
    QCOMPARE(firstCardQuestion(h->users.at(0)), QStringLiteral("Katze"));
    QVERIFY(h->checkLogin(0, QStringLiteral("Nina"), QStringLiteral("pw")));
}

void TstProfileStore::newUserIsRefused_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("existingFile"); // relative to the profiles folder
    QTest::addColumn<QString>("reason");       // the file system's, after the text
    QTest::newRow("profile file exists")
        << QByteArray("anna") << QStringLiteral("anna/anna.profile") << QString();
    QTest::newRow("user folder is a file")
        << QByteArray("anna") << QStringLiteral("anna") << QStringLiteral(": Not a directory");
    QTest::newRow("name climbs up") << QByteArray("..") << QString() << QString();
    QTest::newRow("name with a slash") << QByteArray("a/b") << QString() << QString();
    QTest::newRow("name with a backslash") << QByteArray("a\\b") << QString() << QString();
}

void TstProfileStore::newUserIsRefused()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, existingFile);
    QFETCH(QString, reason);
    // A file whose content must survive every refusal.
    const QByteArray previous("somebody's work");
    if (!existingFile.isEmpty())
        writeFile(profiles + QLatin1Char('/') + existingFile, previous);
    // Snapshot of the scratch folder's top level: a name like ".." would reach it, since
    // profiles/../..profile is the scratch folder's ..profile.
    const QStringList before = QDir(scratch->path()).entryList(QDir::AllEntries | QDir::Hidden);

    std::unique_ptr<CMXUser> user(makeUser(name.toStdString(), QStringLiteral("pw")));
    // For "a/b" this gives profiles/a/b/a/b.profile, showing how a slash would make nested
    // folders.
    const QString file = profiles + QLatin1Char('/') + QString::fromLatin1(name) + QLatin1Char('/')
                         + QString::fromLatin1(name) + QStringLiteral(".profile");
    QString thrown;
    try {
        h->addNewUser(user.get());
    } catch (const CMXException &e) {
        thrown = e.message;
    }
    // The file system's reason is appended only for a file where the user folder should be.
    QCOMPARE(thrown,
             QStringLiteral("Kognitra was unable to open the profile file %1").arg(file) + reason);
    QVERIFY(h->users.isEmpty());
    if (!existingFile.isEmpty())
        QCOMPARE(readFile(profiles + QLatin1Char('/') + existingFile), previous);
    // Nothing new appears beside the profiles folder, so no refused name wrote outside it.
    QCOMPARE(QDir(scratch->path()).entryList(QDir::AllEntries | QDir::Hidden), before);

    // Once the obstacle is gone the same user can be created.
    if (!existingFile.isEmpty()) {
        QVERIFY(QFile::remove(profiles + QLatin1Char('/') + existingFile));
        h->addNewUser(user.get());
        QCOMPARE(h->users.size(), 1);
        h->users.clear(); // the unique_ptr owns it
    }
}

void TstProfileStore::newUserThatDoesNotReadBackIsRemoved_data()
{
    QTest::addColumn<bool>("cutRecord");
    QTest::newRow("record written cut short") << true;
    QTest::newRow("reader refuses") << false;
}

void TstProfileStore::newUserThatDoesNotReadBackIsRemoved()
{
    QFETCH(bool, cutRecord);
    const QStringList before = QDir(profiles).entryList(QDir::AllEntries | QDir::Hidden);

    // addNewUser writes the profile and reads it back; both rows fail that read, one by a cut
    // record and one by a refusing reader.
    auto user = std::make_unique<UnreadableUser>(cutRecord);
    user->setName("nora");
    user->setPasswordDigest(passwordDigestOf(QStringLiteral("pw")));
    h->currentUser = nullptr;
    QString thrown;
    try {
        h->addNewUser(user.get());
    } catch (const CMXException &e) {
        thrown = e.message;
    }
    // The unique_ptr owns the user: never leave it to the list's clean-up.
    const QList<CMXUser *> listed = h->users;
    h->users.removeAll(user.get());
    QCOMPARE(thrown, QStringLiteral("Kognitra was unable to open the profile file %1")
                         .arg(fileOf(QStringLiteral("nora"))));
    QVERIFY(listed.isEmpty());
    // Neither the file nor the folder made for it remains; the profiles folder lists as before.
    QVERIFY(!QFileInfo::exists(fileOf(QStringLiteral("nora"))));
    // The folder it made for the profile goes as well.
    QCOMPARE(QDir(profiles).entryList(QDir::AllEntries | QDir::Hidden), before);
}

void TstProfileStore::failedStoreKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("text");
    const QString encryption =
        QStringLiteral("Storing profile %1 failed, since the Encryption did not succeed.");
    const QString stream =
        QStringLiteral("Storing profile %1 failed, since the output stream could not be opened. "
                       "File too large");
    // Both cipher rows expect the same text: leftover bytes from a refusing cipher are never
    // written.
    QTest::newRow("cipher refuses") << QStringLiteral("cipher") << encryption;
    QTest::newRow("cipher refuses but leaves bytes behind")
        << QStringLiteral("cipher with bytes") << encryption;
    QTest::newRow("disk full half way") << QStringLiteral("write") << stream;
}

void TstProfileStore::failedStoreKeepsTheOldFile()
{
    QFETCH(QString, failure);
    QFETCH(QString, text);
    CMXUser *user = makeUser("anna", QStringLiteral("pw"));
    h->users.append(user);
    // The first store succeeds and enciphers, giving the file every row must find unchanged.
    QVERIFY(h->storeProfile(user));
    const QString file = fileOf(QStringLiteral("anna"));
    const QByteArray old = readFile(file);
    QVERIFY(old.startsWith('3'));

    // Much more content now, so that a cut write cannot look complete.
    const QString bigText(200000, QLatin1Char('x'));
    CMXLection *lesson = user->kategorien().first().lections().first();
    lesson->cards.first()->setQuestion(bigText);

    // Only the cipher rows replace the cipher service; init restores a working one for the next
    // test.
    if (failure.startsWith(QLatin1String("cipher")))
        h->ctrlMain.cipherService =
            std::make_unique<RefusingCipher>(failure.endsWith(QLatin1String("bytes")));

    QString thrown;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (failure == QLatin1String("write"))
            limit = std::make_unique<FileSizeLimit>(static_cast<rlim_t>(old.size() + 4096));
        try {
            h->storeProfile(user);
        } catch (const CMXException &e) {
            thrown = e.message;
        }
    }
    QCOMPARE(thrown, text.arg(file));
    // The old file stays byte for byte, no temporary file remains, and the user in memory keeps
    // the new question.
    QCOMPARE(readFile(file), old);
    QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("anna.profile")});
    QCOMPARE(firstCardQuestion(user), bigText);

    // A working store afterwards goes through.
    h->ctrlMain.cipherService = std::make_unique<ProfileCipher>();
    // With a working cipher and no limit the same user stores, and the larger content shows it was
    // written.
    QVERIFY(h->storeProfile(user));
    QVERIFY(readFile(file).size() > old.size());
}

void TstProfileStore::smallFileIsNeverCutOnAFullDisk_data()
{
    // Every file here stays under the 16 KiB that QSaveFile keeps in its
    // buffer, so a failing write only shows when the buffer goes out.
    QTest::addColumn<QString>("writer");
    QTest::newRow("store") << QStringLiteral("store");
    QTest::newRow("backup while loading") << QStringLiteral("backup");
    QTest::newRow("new user") << QStringLiteral("new user");
}

void TstProfileStore::smallFileIsNeverCutOnAFullDisk()
{
    QFETCH(QString, writer);
    const QString file = fileOf(QStringLiteral("anna"));
    const QString backup = file + QStringLiteral(".bak");
    QByteArray old;
    QByteArray oldBackup;
    // The store and backup rows first store anna once; the new-user row starts with nothing.
    if (writer != QLatin1String("new user")) {
        CMXUser *user = makeUser("anna", QStringLiteral("pw"));
        h->users.append(user);
        QVERIFY(h->storeProfile(user));
        old = readFile(file);
        // The profile stays under 16 KiB, so the failure can only show when the save's buffer is
        // written out.
        QVERIFY(old.size() > 64 && old.size() < 16 * 1024);
        if (writer == QLatin1String("backup")) {
            h->deleteAllUsers();
            // The old backup is larger than the profile and filled with 'b', so any partial
            // replacement would be visible.
            oldBackup = QByteArray(old.size() + 100, 'b');
            writeFile(backup, oldBackup);
        } else {
            // A changed question gives the store something new to write.
            user->kategorien().first().lections().first()->cards.first()->setQuestion(
                QStringLiteral("Haus am See"));
        }
    }
    clearErrorLog();

    QString thrown;
    bool loaded = false;
    std::unique_ptr<CMXUser> newUser;
    {
        // A 16-byte limit is below every file here, all larger than 64 bytes, so every write of a
        // whole file fails.
        const FileSizeLimit limit(16);
        try {
            if (writer == QLatin1String("store")) {
                h->storeProfile(h->users.first());
            } else if (writer == QLatin1String("backup")) {
                loaded = h->readProfiles();
            } else {
                newUser.reset(makeUser("anna", QStringLiteral("pw")));
                h->addNewUser(newUser.get());
            }
        } catch (const CMXException &e) {
            thrown = e.message;
        }
    }

    const QString reason = QStringLiteral("File too large");
    if (writer == QLatin1String("store")) {
        QCOMPARE(thrown, QStringLiteral("Storing profile %1 failed, since the output stream "
                                        "could not be opened. %2")
                             .arg(file, reason));
        QCOMPARE(readFile(file), old);
    } else if (writer == QLatin1String("backup")) {
        // A failed backup does not throw: the load returns true and only the log knows.
        QVERIFY2(thrown.isEmpty(), qPrintable(thrown));
        // The profile itself loads; only its backup failed, and the old
        // backup stays whole.
        QVERIFY(loaded);
        QCOMPARE(h->users.size(), 1);
        QCOMPARE(readFile(backup), oldBackup);
        QCOMPARE(readFile(file), old);
    } else {
        QCOMPARE(thrown, QStringLiteral("Kognitra was unable to open the profile file %1: %2")
                             .arg(file, reason));
        QVERIFY(h->users.isEmpty());
        // The failed new user leaves no file and no entry in the list.
        QVERIFY(!QFileInfo::exists(file));
    }
    // No temporary file is left behind.
    const QStringList expected = writer == QLatin1String("new user")
                                     ? QStringList()
                                     : writer == QLatin1String("backup")
                                           ? QStringList{QStringLiteral("anna.profile"),
                                                         QStringLiteral("anna.profile.bak")}
                                           : QStringList{QStringLiteral("anna.profile")};
    QCOMPARE(QDir(profiles + QStringLiteral("/anna")).entryList(QDir::Files | QDir::Hidden),
             expected);
}

void TstProfileStore::failedBackupIsLoggedWithItsReason()
{
    // A folder in place of the backup cannot be written as a file; the profile still loads and the
    // folder with its content stays.
    const QString file = fileOf(QStringLiteral("anna"));
    writeFile(file, recordOf("anna", QString()));
    QVERIFY(QDir().mkpath(file + QStringLiteral(".bak/inside")));
    QVERIFY(h->readProfiles());
    QCOMPARE(h->users.size(), 1);
    const QStringList log = errorLogMessages();
    QVERIFY2(log.contains(QStringLiteral("Profile \"%1\" was loaded, but its backup could not be "
                                         "written: Filename refers to a directory")
                              .arg(file)),
             qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(QFileInfo::exists(file + QStringLiteral(".bak/inside")));
}

namespace {

// Files get read and write for the owner only, folders also the owner's execute bit.
constexpr QFileDevice::Permissions kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kFolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Sets the process umask for one scope.
class Umask
{
public:
    // umask returns the mask in force, which the destructor puts back when the scope ends.
    explicit Umask(mode_t mask) : m_old(umask(mask)) {}
    ~Umask() { umask(m_old); }

private:
    mode_t m_old;
};

} // namespace

void TstProfileStore::filesAndFoldersArePrivate()
{
    // A mask of 022 would leave new files readable by group and others, so owner-only modes must
    // come from the code under test.
    const Umask openMask(022);
    const QString file = fileOf(QStringLiteral("Nina"));
    const QString folder = profiles + QStringLiteral("/Nina");
    CMXUser *user = makeUser("Nina", QStringLiteral("pw"));
    h->addNewUser(user);
    QCOMPARE(modeOf(folder), kFolderMode);
    QCOMPARE(modeOf(file), kFileMode);

    // A file of an older version, readable by all, becomes private when it
    // is replaced; so does its backup.
    QVERIFY(QFile::setPermissions(file, kFileMode | QFileDevice::ReadGroup
                                            | QFileDevice::ReadOther));
    QVERIFY(h->storeProfile(user));
    QCOMPARE(modeOf(file), kFileMode);

    h->deleteAllUsers();
    // A backup readable by others is replaced during loading with an owner-only one.
    writeFile(file + QStringLiteral(".bak"), "old");
    QVERIFY(QFile::setPermissions(file + QStringLiteral(".bak"),
                                  kFileMode | QFileDevice::ReadOther));
    QVERIFY(h->readProfiles());
    QCOMPARE(modeOf(file + QStringLiteral(".bak")), kFileMode);

    // A folder made by a store is private too.
    CMXUser *other = makeUser("Otto", QString());
    h->users.append(other);
    QVERIFY(h->storeProfile(other));
    QCOMPARE(modeOf(profiles + QStringLiteral("/Otto")), kFolderMode);
    QCOMPARE(modeOf(fileOf(QStringLiteral("Otto"))), kFileMode);
}

void TstProfileStore::leftoversOfAKilledSaveAreRemoved_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain name") << QStringLiteral("anna");
    // Names with brackets, which wildcard patterns treat specially, must still find their own
    // leftovers.
    QTest::newRow("name with a bracket pair") << QStringLiteral("x[1]");
    QTest::newRow("name with an open bracket") << QStringLiteral("a[b");
}

void TstProfileStore::leftoversOfAKilledSaveAreRemoved()
{
    QFETCH(QString, name);
    const QString file = fileOf(name);
    writeFile(file, recordOf(name.toStdString(), QString()));
    const QString profile = name + QStringLiteral(".profile");
    // Leftovers carry the save mark after the profile or backup name, alone or followed by one or
    // two six-character suffixes.
    const QStringList leftovers = {profile + QStringLiteral(".kognitra-save"),
                                   profile + QStringLiteral(".kognitra-save.aB3xYz"),
                                   profile + QStringLiteral(".kognitra-save.aB3xYz.P0o9I8"),
                                   profile + QStringLiteral(".bak.kognitra-save.Q1w2E3")};
    // The user's own copies and the unmarked names of older versions, which
    // cannot be told from them, stay; so does a marked file of a write that
    // another program may be doing right now.
    const QString young = profile + QStringLiteral(".kognitra-save.Yng123");
    // Kept: the young one, suffixes without the mark, a suffix with a dash, a five-character
    // suffix, and a marked file named for another profile.
    const QStringList kept = {young, profile + QStringLiteral(".aB3xYz"),
                              profile + QStringLiteral(".bak.Q1w2E3"),
                              profile + QStringLiteral(".backup"),
                              profile + QStringLiteral(".kopie1"),
                              profile + QStringLiteral(".kognitra-save.ab-123"),
                              profile + QStringLiteral(".kognitra-save.aB3xY"),
                              QStringLiteral("bert.profile.kognitra-save.aB3xYz")};
    const QString folder = profiles + QLatin1Char('/') + name + QLatin1Char('/');
    for (const QString &leftover : leftovers + kept) {
        writeFile(folder + leftover, "x");
        // All but the young file are aged by makeOld; its fresh time marks a save that may still
        // be in progress.
        if (leftover != young)
            makeOld(folder + leftover);
    }
    // A folder with a marked name is not a leftover file and stays.
    QVERIFY(QDir().mkpath(folder + profile + QStringLiteral(".kognitra-save.Folder")));

    QVERIFY(h->readProfiles());
    QCOMPARE(userNames(h->users), QStringList{name});
    for (const QString &leftover : leftovers) {
        QVERIFY2(!QFileInfo::exists(folder + leftover), qPrintable(leftover));
        // Each removal is logged with the full path.
        QVERIFY(errorLogMessages().contains(
            QStringLiteral("info: removed %1, left by an interrupted save.").arg(folder + leftover)));
    }
    for (const QString &copy : kept)
        QVERIFY2(QFileInfo::exists(folder + copy), qPrintable(copy));
    QVERIFY(QFileInfo(folder + profile + QStringLiteral(".kognitra-save.Folder")).isDir());
}

void TstProfileStore::saveOfAnotherProgramInProgressIsSpared()
{
    const QString file = fileOf(QStringLiteral("anna"));
    writeFile(file, recordOf("anna", QString()));
    // Another program's save of the same profile, complete under its own
    // name and held back just before its rename.
    const QString otherSave = file + QStringLiteral(".kognitra-save.Ot4er1");
    writeFile(otherSave, "the other program's profile");

    QVERIFY(h->readProfiles());
    QCOMPARE(userNames(h->users), QStringList{QStringLiteral("anna")});
    QVERIFY(h->storeProfile(h->users.first()));

    // The store writes the profile itself, enciphered, and leaves the other save untouched.
    QCOMPARE(readFile(file).left(1), QByteArray("3"));
    QCOMPARE(readFile(otherSave), QByteArray("the other program's profile"));
}

void TstProfileStore::overLargeProfileIsRefusedUnread()
{
    writeFile(fileOf(QStringLiteral("anna")), recordOf("anna", QStringLiteral("x")));
    const QString huge = fileOf(QStringLiteral("carl"));
    // One byte over the bound; a sparse file takes that size without using the disk.
    const qint64 size = CMXDataHolder::kMaxProfileFileSize + 1;
    QVERIFY(makeSparseFile(huge, size));
    // Under this limit, reading the file whole could not even start.
    AddressSpaceLimit limit(qint64(512) << 20);

    QVERIFY(!h->readProfiles());

    QCOMPARE(userNames(h->users), QStringList{QStringLiteral("anna")});
    QVERIFY(!QFileInfo::exists(huge + QStringLiteral(".bak")));
    const QStringList log = errorLogMessages();
    QVERIFY2(log.contains(QStringLiteral("Profile \"%1\" was not loaded since the file is larger "
                                         "than a profile can be (%2 bytes).")
                              .arg(huge)
                              .arg(size)),
             qPrintable(log.join(QLatin1Char('\n'))));
    // No "b -> vector" line for that size shows the file was never read into memory.
    QVERIFY(!log.join(QLatin1Char('\n')).contains(QStringLiteral("b -> vector. vsize: %1").arg(size)));
}

void TstProfileStore::profileTooLargeForTheMemoryIsSkipped()
{
    // The address-space limit would leave a sanitizer too little room.
    if (kSanitized)
        QSKIP("a sanitizer reserves more address space than the limit leaves");
    configureTestKey();
    writeFile(fileOf(QStringLiteral("anna")), recordOf("anna", QStringLiteral("x")));
    writeFile(fileOf(QStringLiteral("zoe")),
              encipheredProfile(recordOf("zoe", QStringLiteral("y"))));
    // Below the size bound, above what the limit leaves to allocate.
    const QString big = fileOf(QStringLiteral("carl"));
    // 1 GiB is below the size bound, so the loader tries to read it and meets the limit.
    QVERIFY(makeSparseFile(big, qint64(1) << 30));

    QString thrown;
    {
        // isSet confirms the limit is in force, since the test means nothing without it.
        AddressSpaceLimit limit(qint64(256) << 20);
        QVERIFY(limit.isSet());
        try {
            h->readProfiles();
        } catch (const CMXException &e) {
            thrown = e.message;
        }
    }

    const QString reason = QStringLiteral("There is not enough memory to read the profile.");
    // Running out of memory is thrown as a corrupted profile, after the others have loaded.
    QCOMPARE(thrown, QStringLiteral("Profile \"%1\" is corrupted: %2").arg(big, reason));
    QCOMPARE(userNames(h->users), QStringList({QStringLiteral("anna"), QStringLiteral("zoe")}));
    QVERIFY(h->currentUser == nullptr);
    QVERIFY(!QFileInfo::exists(big + QStringLiteral(".bak")));
    const QStringList log = errorLogMessages();
    QVERIFY2(containsRun(log, {QStringLiteral("Profile \"%1\" is corrupted. Details follow:").arg(big),
                               reason}),
             qPrintable(log.join(QLatin1Char('\n'))));
    // The summary counts it as a deserialisation error.
    QCOMPARE(log.last(), QStringLiteral("info: finished reading 5 profiles. the results are: "
                                        "error: 0, deserialisation error: 1"));
}

void TstProfileStore::fifoInPlaceOfAProfileIsSkipped()
{
    writeFile(fileOf(QStringLiteral("anna")), recordOf("anna", QStringLiteral("x")));
    const QString fifo = fileOf(QStringLiteral("carl"));
    QVERIFY(QDir().mkpath(QFileInfo(fifo).absolutePath()));
    // A FIFO at the profile's path would block an ordinary open until a writer appears; the
    // watchdog reports whether the load waited.
    FifoWatchdog watchdog(fifo);
    QVERIFY(watchdog.made());

    bool ok = true;
    QVERIFY2(watchdog.runsWithoutBlocking([&] { ok = h->readProfiles(); }),
             "loading waited for a writer");

    // The FIFO counts as a failure, logged as not a regular file, and gets no backup.
    QVERIFY(!ok);
    QCOMPARE(userNames(h->users), QStringList{QStringLiteral("anna")});
    const QStringList log = errorLogMessages();
    QVERIFY2(log.contains(QStringLiteral("Profile \"%1\" was not loaded since it is not a regular "
                                         "file.")
                              .arg(fifo)),
             qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(!QFileInfo::exists(fifo + QStringLiteral(".bak")));
}

void TstProfileStore::folderInPlaceOfAProfileCannotBeOpened()
{
    writeFile(fileOf(QStringLiteral("anna")), recordOf("anna", QStringLiteral("x")));
    const QString folder = fileOf(QStringLiteral("carl"));
    // A folder at the profile file's path cannot be opened as a file and is left as it is.
    QVERIFY(QDir().mkpath(folder));

    QVERIFY(!h->readProfiles());

    QCOMPARE(userNames(h->users), QStringList{QStringLiteral("anna")});
    const QStringList log = errorLogMessages();
    QVERIFY2(log.contains(QStringLiteral("Profile \"%1\" was not loaded since the file could "
                                         "not be opened when readProfiles().")
                              .arg(folder)),
             qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(QFileInfo(folder).isDir());
}

void TstProfileStore::folderNameThatIsNotUtf8IsLogged()
{
    writeFile(fileOf(QStringLiteral("anna")), recordOf("anna", QStringLiteral("x")));
    // "Jürgen" in Latin-1, from an older system.
    const QByteArray folder = QFile::encodeName(profiles) + QByteArray("/J\xfcrgen");
    // The raw byte name goes straight to mkdir, since a QString cannot carry it.
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    // QTemporaryDir cannot name it to remove it.
    const struct RemovedAtEnd
    {
        QByteArray path;
        // rmdir runs when the scope ends, also when a check fails before that.
        ~RemovedAtEnd() { ::rmdir(path.constData()); }
    } removed{folder};

    QVERIFY(!h->readProfiles());

    QCOMPARE(userNames(h->users), QStringList{QStringLiteral("anna")});
    const QStringList log = errorLogMessages();
    // The log writes the byte that is not UTF-8 as an escape, \xfc, after the readable part of the
    // path.
    QVERIFY2(log.contains(QStringLiteral("Profile folder \"%1/J\\xfcrgen\" was not loaded since "
                                         "its name is not valid UTF-8.")
                              .arg(profiles)),
             qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(log.last(), QStringLiteral("info: finished reading 3 profiles. the results are: "
                                        "error: 1, deserialisation error: 0"));
}

void TstProfileStore::strayFileNamedInAnotherEncodingIsNoProfile()
{
    writeFile(fileOf(QStringLiteral("anna")), recordOf("anna", QStringLiteral("x")));
    // "Jürgen.txt" in Latin-1, beside the user folders.
    const QByteArray stray = QFile::encodeName(profiles) + QByteArray("/J\xfcrgen.txt");
    // O_EXCL makes sure the test creates the file itself rather than reusing one.
    const int fd = ::open(stray.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);

    // The result is kept and the file removed first, so that a failing check cannot leave it
    // behind.
    const bool loaded = h->readProfiles();
    // QTemporaryDir cannot remove what its listing leaves out.
    QCOMPARE(::unlink(stray.constData()), 0);

    QVERIFY(loaded);
    QCOMPARE(userNames(h->users), QStringList{QStringLiteral("anna")});
    const QString log = errorLogMessages().join(QLatin1Char('\n'));
    // A file beside the user folders is not taken for a profile folder, so its name is never
    // judged.
    QVERIFY2(!log.contains(QStringLiteral("UTF-8")), qPrintable(log));
}

void TstProfileStore::bytesAfterTheRecordAreLogged_data()
{
    QTest::addColumn<bool>("enciphered");
    QTest::addColumn<QByteArray>("padding");
    QTest::newRow("plain, three bytes") << false << QByteArray("xyz");
    QTest::newRow("plain, one zero byte") << false << QByteArray(1, '\0');
    // The 20 bytes are added before enciphering, so they sit after the record inside the cipher
    // text.
    QTest::newRow("enciphered, 20 bytes") << true << QByteArray(20, 'p');
}

void TstProfileStore::bytesAfterTheRecordAreLogged()
{
    QFETCH(bool, enciphered);
    QFETCH(QByteArray, padding);
    configureTestKey();
    // The padding follows a complete record; the user still loads and logs in.
    const QByteArray record = recordOf("anna", QStringLiteral("x")) + padding;
    const QString file = fileOf(QStringLiteral("anna"));
    writeFile(file, enciphered ? encipheredProfile(record) : record);

    QVERIFY(h->readProfiles());

    QCOMPARE(userNames(h->users), QStringList{QStringLiteral("anna")});
    QVERIFY(h->checkLogin(0, QStringLiteral("anna"), QStringLiteral("x")));
    const QStringList log = errorLogMessages();
    // The log names how many bytes were ignored, e.g. 3 for "xyz".
    QVERIFY2(log.contains(QStringLiteral("Profile \"%1\": %2 bytes after the record ignored")
                              .arg(file)
                              .arg(padding.size())),
             qPrintable(log.join(QLatin1Char('\n'))));
}

// Lessons carried in the category record of a profile's lesson are shown
// nowhere: they are released when the profile is read, counted in the log,
// and no longer written back.
void TstProfileStore::carriedLessonsAreReleasedAndLogged()
{
    {
        // The category record refers to the lessons it carries.
        CMXLection carrier(QStringLiteral("Fremd 1"));
        // Both carried lessons are stack objects, and the category refers to them only while the
        // record is serialized within this scope.
        carrier.cards.append(std::make_unique<CMXVocable>());
        carrier.subLections.append(std::make_unique<CMXLection>(QStringLiteral("Fremd 1 unten")));
        CMXLection second(QStringLiteral("Fremd 2"));
        std::unique_ptr<CMXUser> user(makeUser("anna", QStringLiteral("x")));
        CMXLection *lesson = user->kategorieList.at(0).lectionList.at(0);
        // Two lessons in the category record give the count of 2 in the log line checked below.
        lesson->kategorie.lectionList = {&carrier, &second};
        ByteVector bytes;
        user->serialize(bytes);
        writeFile(fileOf(QStringLiteral("anna")), toArray(bytes));
    }

    QVERIFY(h->readProfiles());

    QCOMPARE(h->users.size(), 1);
    CMXUser *user = h->users.at(0);
    const CMXLection *lesson = user->kategorieList.at(0).lectionList.at(0);
    QCOMPARE(lesson->name, QStringLiteral("Lektion 1"));
    QCOMPARE(lesson->kategorie.name, std::string("Englisch"));
    // After reading, the category refers to no lessons, while the user's own lesson and card are
    // intact.
    QVERIFY(lesson->kategorie.lectionList.isEmpty());
    QCOMPARE(firstCardQuestion(user), QStringLiteral("Haus"));
    const QString file = fileOf(QStringLiteral("anna"));
    const QStringList log = errorLogMessages();
    QVERIFY2(log.contains(QStringLiteral("info: profile \"%1\": 2 lessons carried in its "
                                         "lessons' category records ignored")
                              .arg(file)),
             qPrintable(log.join(QLatin1Char('\n'))));

    // Stored again, the profile holds the user's own lessons only.
    QVERIFY(h->storeProfile(user));
    h->deleteAllUsers();
    clearErrorLog();
    QVERIFY(h->readProfiles());
    QCOMPARE(firstCardQuestion(h->users.at(0)), QStringLiteral("Haus"));
    // Read again after the store, the profile mentions no carried lessons.
    QVERIFY(!errorLogText().contains(QStringLiteral("carried")));
}

void TstProfileStore::linksAreNeverFollowed_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("profile file") << QStringLiteral("profile");
    QTest::newRow("backup") << QStringLiteral("backup");
    QTest::newRow("user folder") << QStringLiteral("folder");
    QTest::newRow("profile file at a store") << QStringLiteral("store");
}

void TstProfileStore::linksAreNeverFollowed()
{
    QFETCH(QString, link);
    const QString outside = scratch->path() + QStringLiteral("/outside");
    const QByteArray outsideBytes("somebody else's file");
    const QString file = fileOf(QStringLiteral("anna"));
    const QByteArray record = recordOf("anna", QString());
    writeFile(fileOf(QStringLiteral("bert")), recordOf("bert", QString()));

    // profile links the file out of the folder, folder links the user folder, backup and store
    // link a path that the code will write.
    if (link == QLatin1String("profile")) {
        writeFile(outside, record);
        QVERIFY(QDir().mkpath(profiles + QStringLiteral("/anna")));
        QVERIFY(QFile::link(outside, file));
    } else if (link == QLatin1String("folder")) {
        writeFile(outside + QStringLiteral("/anna.profile"), record);
        QVERIFY(QFile::link(outside, profiles + QStringLiteral("/anna")));
    } else {
        if (link == QLatin1String("store"))
            QVERIFY(QDir().mkpath(profiles + QStringLiteral("/anna")));
        else
            writeFile(file, record);
        writeFile(outside, outsideBytes);
        QVERIFY(QFile::link(outside, link == QLatin1String("backup")
                                         ? file + QStringLiteral(".bak")
                                         : file));
    }

    // At a store the link is replaced with a real file: the outside file keeps its bytes and the
    // profile is enciphered.
    if (link == QLatin1String("store")) {
        CMXUser *user = makeUser("anna", QString());
        h->users.append(user);
        QVERIFY(h->storeProfile(user));
        QCOMPARE(readFile(outside), outsideBytes);
        QVERIFY(!QFileInfo(file).isSymLink());
        QVERIFY(readFile(file).startsWith('3'));
        return;
    }

    const bool ok = h->readProfiles();
    const QStringList log = errorLogMessages();
    // A linked backup is replaced with a real file holding the record, and the outside file is
    // untouched.
    if (link == QLatin1String("backup")) {
        QVERIFY(ok);
        QCOMPARE(userNames(h->users), QStringList({QStringLiteral("anna"), QStringLiteral("bert")}));
        QCOMPARE(readFile(outside), outsideBytes);
        QVERIFY(!QFileInfo(file + QStringLiteral(".bak")).isSymLink());
        QCOMPARE(readFile(file + QStringLiteral(".bak")), record);
        return;
    }
    // A linked profile or folder is skipped and logged, and bert loads regardless.
    QVERIFY(!ok);
    QCOMPARE(userNames(h->users), QStringList{QStringLiteral("bert")});
    const QString skipped =
        link == QLatin1String("profile")
            ? QStringLiteral("Profile \"%1\" was not loaded since the file is a symbolic link.")
                  .arg(file)
            : QStringLiteral("Profile \"%1\" was not loaded since its folder is a symbolic link.")
                  .arg(file);
    QVERIFY2(log.contains(skipped), qPrintable(log.join(QLatin1Char('\n'))));
    // Nothing was written through the link.
    QVERIFY(!QFileInfo::exists(outside + QStringLiteral(".bak")));
    QVERIFY(!QFileInfo::exists(outside + QStringLiteral("/anna.profile.bak")));
}

void TstProfileStore::nameMustMatchItsFolder()
{
    // The folder "X" holds a profile of "Y"; saving it would overwrite Y's.
    const QByteArray yRecord = recordOf("Y", QStringLiteral("y"));
    // Folder X holds a record whose stored name is Y; only Y's own folder may load a Y.
    writeFile(fileOf(QStringLiteral("X")), recordOf("Y", QStringLiteral("x")));
    writeFile(fileOf(QStringLiteral("Y")), yRecord);

    QVERIFY(!h->readProfiles());
    QCOMPARE(userNames(h->users), QStringList{QStringLiteral("Y")});
    QVERIFY(h->checkLogin(0, QStringLiteral("Y"), QStringLiteral("y")));
    // The rejected profile gets no backup, and Y's file keeps its bytes.
    QVERIFY(!QFileInfo::exists(fileOf(QStringLiteral("X")) + QStringLiteral(".bak")));
    const QStringList log = errorLogMessages();
    QVERIFY2(containsRun(log, {QStringLiteral("Unencrypted profile \"%1\" is corrupted. Details "
                                              "follow:")
                                   .arg(fileOf(QStringLiteral("X"))),
                               QStringLiteral("The user name \"Y\" stored in the profile does "
                                              "not match its folder \"X\".")}),
             qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(readFile(fileOf(QStringLiteral("Y"))), yRecord);
}

void TstProfileStore::deleteRemovesTheWholeFolder()
{
    CMXUser *anna = makeUser("Anna", QString());
    h->addNewUser(anna);
    const QString folder = profiles + QStringLiteral("/Anna");
    // Content in subfolders and hidden files goes with the folder.
    writeFile(folder + QStringLiteral("/media/bild.png"), "png");
    writeFile(folder + QStringLiteral("/.hidden"), "h");
    // A link inside leads out of the profiles folder: only the link goes.
    const QString outside = scratch->path() + QStringLiteral("/outside");
    writeFile(outside + QStringLiteral("/keep.txt"), "keep");
    // The link inside is removed without following it: the file outside keeps its content.
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/linked")));

    // An empty password entry matches Anna, who has none.
    QVERIFY(h->deleteUser(0, QString()));
    QVERIFY(h->users.isEmpty());
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(readFile(outside + QStringLiteral("/keep.txt")), QByteArray("keep"));

    // The next load finds nothing left of her.
    clearErrorLog();
    QVERIFY(h->readProfiles());
    QVERIFY(h->users.isEmpty());
}

void TstProfileStore::deleteLogsWhatStaysBehind()
{
    // root would remove files from a read-only folder, and then nothing would stay behind to log.
    if (geteuid() == 0)
        QSKIP("root removes files from read-only folders");
    CMXUser *anna = makeUser("Anna", QString());
    h->addNewUser(anna);
    const QString locked = profiles + QStringLiteral("/Anna/locked");
    writeFile(locked + QStringLiteral("/file"), "x");
    // Without write permission on locked, its file cannot be removed.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    clearErrorLog();
    // The user is deleted even though parts of the folder remain; only the log tells.
    QVERIFY(h->deleteUser(0, QString()));
    // Permissions are restored so that cleanup can remove the scratch folder.
    QVERIFY(QFile::setPermissions(locked, kFolderMode));
    QVERIFY(errorLogMessages().contains(
        QStringLiteral("Profile folder %1/Anna/ was not deleted completely.").arg(profiles)));
}

void TstProfileStore::storeFailsOnOccupiedPaths_data()
{
    QTest::addColumn<bool>("profileIsFolder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("profile path is a folder") << true << "Filename refers to a directory";
    QTest::newRow("user folder is a file") << false << "Not a directory";
}

void TstProfileStore::storeFailsOnOccupiedPaths()
{
    QFETCH(bool, profileIsFolder);
    QFETCH(QString, reason);
    const QString file = fileOf(QStringLiteral("anna"));
    // A folder at the profile path, or a file at the user folder path, blocks the write with the
    // file system's reason.
    if (profileIsFolder)
        QVERIFY(QDir().mkpath(file));
    else
        writeFile(profiles + QStringLiteral("/anna"), "keep");
    std::unique_ptr<CMXUser> user(makeUser("anna", QString()));
    QString thrown;
    try {
        h->storeProfile(user.get());
    } catch (const CMXException &e) {
        thrown = e.message;
    }
    QCOMPARE(thrown,
             QStringLiteral("Storing profile %1 failed, since the output stream could not be "
                            "opened. %2")
                 .arg(file, reason));
    // Whatever blocked the store is left unchanged.
    if (profileIsFolder)
        QVERIFY(QFileInfo(file).isDir());
    else
        QCOMPARE(readFile(profiles + QStringLiteral("/anna")), QByteArray("keep"));
}

void TstProfileStore::storeAllStopsAtTheFailingUser()
{
    // Users are stored in list order: anna before the blocked bert, carl after him.
    h->users << makeUser("anna", QString()) << makeUser("bert", QString())
             << makeUser("carl", QString());
    writeFile(profiles + QStringLiteral("/bert"), "in the way");
    // The first failure throws: anna is written, carl never.
    QVERIFY_THROWS_EXCEPTION(CMXException, h->storeAllProfiles());
    QVERIFY(QFile::exists(fileOf(QStringLiteral("anna"))));
    QVERIFY(!QFile::exists(fileOf(QStringLiteral("carl"))));
}

void TstProfileStore::storeAllLeavesProfilesOpenElsewhere()
{
    writeFile(fileOf(QStringLiteral("anna")), recordOf("anna", QString()));
    writeFile(fileOf(QStringLiteral("bert")), recordOf("bert", QString()));
    QVERIFY(h->readProfiles());
    for (CMXUser *user : std::as_const(h->users))
        firstCard(user)->setQuestion(QStringLiteral("Haus am See"));
    // Both users changed here; anna's file is what must stay unchanged while another program holds
    // her folder.
    const QByteArray plainAnna = readFile(fileOf(QStringLiteral("anna")));
    CFolderLock otherProgram;
    // The lock stands for another program that has anna open.
    QCOMPARE(otherProgram.lock(profiles + QStringLiteral("/anna")), CFolderLock::Result::Locked);
    clearErrorLog();

    h->storeAllProfiles();

    QCOMPARE(readFile(fileOf(QStringLiteral("anna"))), plainAnna);
    // bert is written as usual, and anna's skip is the only log line.
    QCOMPARE(readFile(fileOf(QStringLiteral("bert"))).left(1), QByteArray("3"));
    QCOMPARE(errorLogMessages(),
             QStringList{QStringLiteral("info: profile %1 is open in another program and was not "
                                        "written.")
                             .arg(fileOf(QStringLiteral("anna")))});

    // Open here, it is this program's to write.
    otherProgram.unlock();
    // Once the folder is free and this program locks it, anna is written.
    QCOMPARE(h->lockProfile(h->users.first()), CFolderLock::Result::Locked);
    h->storeAllProfiles();
    QCOMPARE(readFile(fileOf(QStringLiteral("anna"))).left(1), QByteArray("3"));
    h->unlockProfile();
}

void TstProfileStore::storeAllWritesWhatChangedHereOnly_data()
{
    QTest::addColumn<bool>("changedHere");
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<bool>("written");

    // Only a change made here with the file unchanged on disk gets written; any change on disk
    // wins.
    QTest::newRow("unchanged") << false << QString() << false;
    QTest::newRow("changed here") << true << QString() << true;
    QTest::newRow("saved by another program") << false << "saved" << false;
    QTest::newRow("changed here, saved by another program") << true << "saved" << false;
    QTest::newRow("changed here, rewritten in place") << true << "in place" << false;
    QTest::newRow("changed here, removed by another program") << true << "removed" << false;
}

void TstProfileStore::storeAllWritesWhatChangedHereOnly()
{
    QFETCH(bool, changedHere);
    QFETCH(QString, onDisk);
    QFETCH(bool, written);
    const QString anna = fileOf(QStringLiteral("anna"));
    const QString bert = fileOf(QStringLiteral("bert"));
    // Readable records read back to the same bytes, so an unchanged profile is not written again.
    writeFile(anna, readableRecordOf("anna", QString()));
    writeFile(bert, readableRecordOf("bert", QString()));
    const QByteArray bertBytes = readFile(bert);
    QVERIFY(h->readProfiles());
    if (changedHere)
        firstCard(h->users.first())->setQuestion(QStringLiteral("Haus am See"));
    // What another program did since this one read the profiles.
    if (onDisk == QLatin1String("saved")) {
        replaceFile(anna, readableRecordOf("anna", QStringLiteral("neu"), QStringLiteral("Hund")));
    } else if (onDisk == QLatin1String("in place")) {
        QFile file(anna);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray other = readableRecordOf("anna", QString(), QStringLiteral("Maus"));
        // The rewrite keeps the file's size, so only its bytes and time show the change.
        QCOMPARE(other.size(), file.size());
        QCOMPARE(file.write(other), other.size());
        file.close();
        // A later time than the reading's, however coarse the clock.
        makeOld(anna, -10);
    } else if (onDisk == QLatin1String("removed")) {
        QVERIFY(QDir(profiles + QStringLiteral("/anna")).removeRecursively());
    }
    // The file as it stands before the store, or an empty array when it was removed.
    const QByteArray before = readFile(anna);
    clearErrorLog();

    h->storeAllProfiles();

    QStringList log;
    if (written) {
        // The written file is enciphered and reads back with the change made here.
        QVERIFY(readFile(anna).startsWith('3'));
        h->deleteAllUsers();
        QVERIFY(h->readProfiles());
        QCOMPARE(firstCardQuestion(h->users.first()), QStringLiteral("Haus am See"));
    } else {
        QCOMPARE(readFile(anna), before);
        // Only a profile changed on disk gets a log line; an unchanged one is skipped silently.
        if (!onDisk.isEmpty())
            log << QStringLiteral("info: profile %1 changed on disk since this program read it "
                                  "and was not written.")
                       .arg(anna);
    }
    // A removed profile is not brought back by the store.
    if (onDisk == QLatin1String("removed"))
        QVERIFY(!QFileInfo::exists(profiles + QStringLiteral("/anna")));
    // Bert, unchanged, is not written again.
    QCOMPARE(readFile(bert), bertBytes);
    QCOMPARE(errorLogMessages().filter(QStringLiteral("info: profile")), log);
}

void TstProfileStore::storeAllMovesProfilesToANewFolder()
{
    writeFile(fileOf(QStringLiteral("anna")), readableRecordOf("anna", QString()));
    writeFile(fileOf(QStringLiteral("bert")), readableRecordOf("bert", QString()));
    QVERIFY(h->readProfiles());
    const QString moved = scratch->path() + QStringLiteral("/moved");
    // A profile of that name that this program never read is there already.
    const QByteArray otherBert =
        readableRecordOf("bert", QStringLiteral("x"), QStringLiteral("Fremd"));
    // The bert file in the new folder was never read here, so the store must leave it.
    writeFile(moved + QStringLiteral("/bert/bert.profile"), otherBert);
    // Changing the profiles path makes storeAllProfiles write every profile into the new folder.
    h->appSettings->setProfilesPath(moved);
    clearErrorLog();

    h->storeAllProfiles();

    QVERIFY(readFile(moved + QStringLiteral("/anna/anna.profile")).startsWith('3'));
    // Its folder was made for the lock, which went with the write.
    QCOMPARE(QDir(moved + QStringLiteral("/anna")).entryList(QDir::AllEntries | QDir::Hidden
                                                             | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("anna.profile")});
    QCOMPARE(readFile(moved + QStringLiteral("/bert/bert.profile")), otherBert);
    QCOMPARE(errorLogMessages(),
             QStringList{QStringLiteral("info: profile %1/bert/bert.profile is not the file this "
                                        "program read and was not written.")
                             .arg(moved)});
    // The old folder's anna keeps its original bytes.
    QCOMPARE(readFile(fileOf(QStringLiteral("anna"))), readableRecordOf("anna", QString()));

    // Written there, the profile is unchanged the next time.
    const QByteArray movedAnna = readFile(moved + QStringLiteral("/anna/anna.profile"));
    clearErrorLog();
    h->storeAllProfiles();
    // Unchanged after being written there, the profile is not written a second time.
    QCOMPARE(readFile(moved + QStringLiteral("/anna/anna.profile")), movedAnna);
}

void TstProfileStore::profileChangedOnDiskIsReadAgain_data()
{
    QTest::addColumn<QString>("onDisk");
    // The rows: unchanged, replaced by another program, removed, and stored by this program.
    QTest::newRow("unchanged") << QString();
    QTest::newRow("saved by another program") << "saved";
    QTest::newRow("removed by another program") << "removed";
    QTest::newRow("stored here") << "stored here";
}

void TstProfileStore::profileChangedOnDiskIsReadAgain()
{
    QFETCH(QString, onDisk);
    const QString anna = fileOf(QStringLiteral("anna"));
    writeFile(anna, recordOf("anna", QStringLiteral("alt")));
    writeFile(fileOf(QStringLiteral("bert")), recordOf("bert", QString()));
    QVERIFY(h->readProfiles());
    // The pointer read first, to tell whether the user object was replaced.
    CMXUser *read = h->users.first();
    QByteArray saved;
    if (onDisk == QLatin1String("saved")) {
        saved = recordOf("anna", QStringLiteral("neu"), QStringLiteral("Von drüben"));
        replaceFile(anna, saved);
    } else if (onDisk == QLatin1String("removed")) {
        QVERIFY(QDir(profiles + QStringLiteral("/anna")).removeRecursively());
    } else if (onDisk == QLatin1String("stored here")) {
        QVERIFY(h->storeProfile(read));
    }
    clearErrorLog();

    // rereadChangedProfile reads anna again only when the file is not this program's copy; a
    // removed file gives false.
    const bool readable = h->rereadChangedProfile(0);

    if (onDisk == QLatin1String("removed")) {
        QVERIFY(!readable);
        // A removed profile leaves the list, and its folder does not come back.
        QCOMPARE(userNames(h->users), QStringList{QStringLiteral("bert")});
        QVERIFY(!QFileInfo::exists(profiles + QStringLiteral("/anna")));
        return;
    }
    QVERIFY(readable);
    QCOMPARE(userNames(h->users), QStringList({QStringLiteral("anna"), QStringLiteral("bert")}));
    if (onDisk != QLatin1String("saved")) {
        // This program's own copy is the file: nothing is read.
        QCOMPARE(h->users.first(), read);
        QCOMPARE(errorLogMessages(), QStringList());
        return;
    }
    QVERIFY(h->checkLogin(0, QStringLiteral("anna"), QStringLiteral("neu")));
    QVERIFY(!h->checkLogin(0, QStringLiteral("anna"), QStringLiteral("alt")));
    QCOMPARE(firstCardQuestion(h->users.first()), QStringLiteral("Von drüben"));
    // The read anew also writes a backup, which equals the saved record.
    QCOMPARE(readFile(anna + QStringLiteral(".bak")), saved);
    QCOMPARE(errorLogMessages().value(0),
             QStringLiteral("info: profile %1 changed on disk since this program read it; it is "
                            "read again.")
                 .arg(anna));
}

void TstProfileStore::failedProfileLockIsLogged()
{
    std::unique_ptr<CMXUser> user(makeUser("carl", QString()));
    // carl's folder does not exist, so the lock fails; the failure is logged and the profile is
    // used without a lock.
    QCOMPARE(h->lockProfile(user.get()), CFolderLock::Result::Failed);
    QCOMPARE(errorLogMessages(),
             QStringList{QStringLiteral("The profile folder %1/carl could not be locked; it is "
                                        "used without a lock.")
                             .arg(profiles)});
    h->unlockProfile();
}

void TstProfileStore::storeOfNoUserIsTrue()
{
    // A null user counts as stored, and nothing is written.
    QVERIFY(h->storeProfile(nullptr));
    QCOMPARE(QDir(profiles).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TstProfileStore::storedProfileNeedsItsKey()
{
    // Stored under the built-in pair, then loaded under another one.
    CMXUser *user = makeUser("anna", QString());
    h->users.append(user);
    // The store without a configured pair uses the built-in one, which reads back.
    QVERIFY(h->storeProfile(user));
    h->deleteAllUsers();
    QVERIFY(h->readProfiles());
    QCOMPARE(h->users.size(), 1);

    h->deleteAllUsers();
    configureTestKey();
    clearErrorLog();
    // With the test pair configured, the profile stored under the built-in pair no longer
    // deciphers.
    QVERIFY(!h->readProfiles());
    QVERIFY(h->users.isEmpty());
    QVERIFY(errorLogMessages().contains(QStringLiteral("info: decryption: 0")));
}

void TstProfileStore::login_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");

    // Users, in list order: 0 Anna "geheim"; 1 Ben without password;
    // 2 Emil, whose password's digest form is empty. Old records holding the
    // password itself: oldProfileLogsInBeforeAndAfterItsFirstSave.
    QTest::newRow("right name and password") << 0 << "Anna" << "geheim" << true;
    QTest::newRow("name differs in case") << 0 << "anna" << "geheim" << false;
    QTest::newRow("password differs in case") << 0 << "Anna" << "Geheim" << false;
    QTest::newRow("empty entry for a password") << 0 << "Anna" << "" << false;
    QTest::newRow("another user's name") << 0 << "Ben" << "geheim" << false;
    QTest::newRow("no password, empty entry") << 1 << "Ben" << "" << true;
    QTest::newRow("no password, some entry") << 1 << "Ben" << "x" << false;
    // "%EMPTY%" stands in the table for the password that login computes, since a data row cannot
    // compute it.
    QTest::newRow("empty digest form, its password") << 2 << "Emil" << "%EMPTY%" << true;
    QTest::newRow("empty digest form, empty entry") << 2 << "Emil" << "" << true;
    QTest::newRow("empty digest form, other entry") << 2 << "Emil" << "geheim" << false;
    // Indices outside the list are refused even with the right name and password.
    QTest::newRow("index below the list") << -1 << "Anna" << "geheim" << false;
    QTest::newRow("index past the list") << 3 << "Anna" << "geheim" << false;
}

namespace {

// A password whose MD5 digest begins with a zero byte, found with Qt's own
// hash (about one in 256).
QString passwordWithEmptyDigestForm()
{
    // Tries pw0, pw1 and so on until the MD5 digest's first byte is zero; the loop ends only when
    // one is found.
    for (int i = 0;; ++i) {
        const QString candidate = QStringLiteral("pw%1").arg(i);
        if (QCryptographicHash::hash(candidate.toLatin1(), QCryptographicHash::Md5).at(0) == 0)
            return candidate;
    }
}

} // namespace

void TstProfileStore::login()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    const QString emptyForm = passwordWithEmptyDigestForm();
    // passwordDigestOf gives an empty digest for that password, as this check requires.
    QVERIFY(passwordDigestOf(emptyForm).empty());
    if (password == QLatin1String("%EMPTY%"))
        password = emptyForm;

    h->users << makeUser("Anna", QStringLiteral("geheim")) << makeUser("Ben", QString())
             << makeUser("Emil", emptyForm);
    // Emil's stored digest is empty as well, which rows 2 in the table rely on.
    QVERIFY(h->users.at(2)->passwordDigest().empty());

    QCOMPARE(h->checkLogin(index, name, password), accepted);
}

void TstProfileStore::oldProfileLogsInBeforeAndAfterItsFirstSave()
{
    // A version 120 record, written by hand: it holds the password "alt"
    // itself, and learning options without their version word.
    Bytes old;
    // A version 120 record starts with the version word, then name, password and lesson count.
    old.u32(120).str("Carl").str("alt").u32(0); // no lessons
    old.i32(2).i32(0).i32(0);                   // method, reserved, language
    for (int i = 0; i < 12; ++i)
        old.i32(i < 6 ? i + 1 : 0); // six box days, six reserved words
    old.i32(0).i32(0);              // cards per day, combo index
    old.u32(1).str("Englisch");     // category names
    old.i32(-1).i32(-1).i32(0);     // no window size, first category
    writeFile(fileOf(QStringLiteral("Carl")), old.array());

    QVERIFY(h->readProfiles());
    QCOMPARE(userNames(h->users), QStringList{QStringLiteral("Carl")});
    // Loaded at version 120, the old record checks the password it holds, case by case.
    QCOMPARE(h->users.at(0)->loadedVersion, 120);
    QVERIFY(h->checkLogin(0, QStringLiteral("Carl"), QStringLiteral("alt")));
    QVERIFY(!h->checkLogin(0, QStringLiteral("Carl"), QStringLiteral("Alt")));

    QVERIFY(h->storeProfile(h->users.at(0)));
    h->deleteAllUsers();
    QVERIFY(h->readProfiles());
    // Stored again, it reads at version 150, and the same password still logs in.
    QCOMPARE(h->users.at(0)->loadedVersion, 150);
    QVERIFY(h->checkLogin(0, QStringLiteral("Carl"), QStringLiteral("alt")));
    QVERIFY(!h->checkLogin(0, QStringLiteral("Carl"), QStringLiteral("Alt")));
    // Deleting with that password works too.
    QVERIFY(h->deleteUser(0, QStringLiteral("alt")));
}

void TstProfileStore::deleteUser_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("right password") << 0 << "geheim" << true;
    QTest::newRow("wrong password") << 0 << "falsch" << false;
    QTest::newRow("no password, empty entry") << 1 << "" << true;
    QTest::newRow("no password, some entry") << 1 << "x" << false;
    QTest::newRow("index past the list") << 2 << "" << false;
    QTest::newRow("negative index") << -1 << "" << false;
}

void TstProfileStore::deleteUser()
{
    QFETCH(int, index);
    QFETCH(QString, password);
    QFETCH(bool, deleted);
    CMXUser *anna = makeUser("Anna", QStringLiteral("geheim"));
    CMXUser *ben = makeUser("Ben", QString());
    h->addNewUser(anna);
    h->addNewUser(ben);
    const QList<CMXUser *> before = h->users;
    // The user at a valid index is made current, so a deletion must also clear the current user.
    if (index >= 0 && index < before.size())
        h->currentUser = before.at(index);

    QCOMPARE(h->deleteUser(index, password), deleted);

    if (deleted) {
        QCOMPARE(h->users.size(), 1);
        QVERIFY(!h->users.contains(before.at(index)));
        // A deleted user's whole folder is gone; a refused deletion leaves both files and the
        // list.
        QVERIFY(!QFileInfo::exists(profiles + (index == 0 ? "/Anna" : "/Ben")));
        QVERIFY2(h->currentUser == nullptr, "the deleted user must not stay current");
    } else {
        QCOMPARE(h->users, before);
        QVERIFY(QFile::exists(fileOf(QStringLiteral("Anna"))));
        QVERIFY(QFile::exists(fileOf(QStringLiteral("Ben"))));
    }
}

void TstProfileStore::validateUserName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("result");
    QTest::newRow("empty") << QByteArray() << 1;
    QTest::newRow("leading blank") << QByteArray(" Otto") << 1;
    // A leading blank wins over a forbidden sign: 1, not 3.
    QTest::newRow("leading blank before a forbidden sign") << QByteArray(" a.b") << 1;
    QTest::newRow("taken, other case") << QByteArray("ANNA") << 2;
    // Case is ignored for the umlaut as well, so this name is taken by the second user.
    QTest::newRow("taken, umlaut in other case") << QByteArray("\xc4rger") << 2;
    // A taken name wins over a forbidden sign: 2, not 3.
    QTest::newRow("taken and a forbidden sign") << QByteArray("J.B.") << 2;
    const QByteArray forbidden("?!%\"\\/*:<>#'.|");
    // Each forbidden sign between letters, e.g. "ab?cd", gives 3.
    for (const char c : forbidden)
        QTest::addRow("forbidden %c", c) << (QByteArray("ab") + c + "cd") << 3;
    QTest::newRow("letters and digits") << QByteArray("Otto2024") << 0;
    QTest::newRow("inner blank") << QByteArray("Otto M") << 0;
    QTest::newRow("other umlaut") << QByteArray("\xd6zil") << 0;
}

void TstProfileStore::validateUserName()
{
    QFETCH(QByteArray, name);
    QFETCH(int, result);
    QList<CMXUser *> list;
    list << makeUser("Anna", QString()) << makeUser("\xe4rger", QString())
         << makeUser("j.b.", QString());
    // The list holds raw users that no holder owns, so qDeleteAll frees them.
    QCOMPARE(CMXDataHolder::validateUserName(name.toStdString(), list), result);
    qDeleteAll(list);
}

void TstProfileStore::secretsNeverReachTheLog()
{
    const QString password = QStringLiteral("Sehr-Geheim-42");
    const std::string digest = passwordDigestOf(password);
    // Once under the built-in pair and once under the configured test pair, each in its own
    // folder.
    for (bool configured : {false, true}) {
        // A fresh profiles folder per pair, so that every profile loads.
        const QString folder = scratch->path() + (configured ? "/with-key" : "/built-in");
        QVERIFY(QDir().mkpath(folder));
        h->appSettings->setProfilesPath(folder);
        if (configured)
            configureTestKey();
        const std::string key = h->retrieveKey(3);
        const std::string iv = h->retrieveIV(3);
        // Both pairs are 16 bytes; only the configured pass gets the test key.
        QCOMPARE(key.size(), std::size_t(16));
        QCOMPARE(iv.size(), std::size_t(16));
        QCOMPARE(key == kTestKey, configured);

        // The added user, stored and read back, must still log in with the password and refuse
        // another.
        h->addNewUser(makeUser("anna", password));
        QVERIFY(h->storeProfile(h->users.at(0)));
        h->deleteAllUsers();
        QVERIFY(h->readProfiles());
        QVERIFY(h->checkLogin(0, QStringLiteral("anna"), password));
        QVERIFY(!h->checkLogin(0, QStringLiteral("anna"), QStringLiteral("falsch")));

        const QString log = errorLogText();
        QVERIFY(log.contains(QStringLiteral("info: key and iv of mode 3 retrieved")));
        // Neither key, iv, password, digest nor the digest in hex appears in the log.
        QVERIFY(!log.contains(QString::fromLatin1(key.c_str())));
        QVERIFY(!log.contains(QString::fromLatin1(iv.c_str())));
        QVERIFY(!log.contains(password));
        QVERIFY(!log.contains(QString::fromLatin1(digest.c_str())));
        QVERIFY(!log.contains(QString::fromLatin1(QByteArray(digest.c_str()).toHex())));
        h->deleteAllUsers();
    }
}

void TstProfileStore::cipherPairFromSettings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("taken");
    QTest::newRow("16 characters") << QStringLiteral("Mein-Eigener-Key") << true;
    QTest::newRow("with a comma") << QStringLiteral("Mein,Eigener,Key") << true;
    QTest::newRow("15 characters") << QStringLiteral("Mein-Eigener-Ke") << false;
    QTest::newRow("17 characters") << QStringLiteral("Mein-Eigener-Key!") << false;
    // Sixteen characters, but the last has no Latin-1 form, so the key is refused.
    QTest::newRow("beyond Latin-1") << QStringLiteral("Mein-Eigener-Ke\u20ac") << false;
}

void TstProfileStore::cipherPairFromSettings()
{
    QFETCH(QString, key);
    QFETCH(bool, taken);
    // The settings file was removed in init, so this is the built-in key.
    const std::string builtIn = h->retrieveKey(3);
    {
        QSettings ini(h->settingsFilePath(), QSettings::IniFormat);
        // Only the key is set; the QSettings object writes it when the scope ends.
        ini.setValue(QStringLiteral("ProfileCipherKey"), key);
    }
    const std::string used = h->retrieveKey(3);
    QCOMPARE(used == key.toLatin1().toStdString(), taken);
    if (!taken) {
        // A refused key falls back to the built-in one and is logged without its value.
        QCOMPARE(used, builtIn);
        // The rejected value may be meant as a secret: it is not logged.
        QVERIFY(errorLogMessages().contains(
            QStringLiteral("ProfileCipherKey in Kognitra.ini is ignored: it must hold 16 "
                           "characters.")));
        QVERIFY(!errorLogText().contains(key));
    }
}

void TstProfileStore::backupOfMissingFileKeepsOldBackup()
{
    const QString file = profiles + QStringLiteral("/gone.profile");
    writeFile(file + QStringLiteral(".bak"), "old backup");
    // No file, no backup: makeBackup returns false and the old backup keeps its bytes.
    QVERIFY(!h->makeBackup(QFile::encodeName(file).toStdString()));
    QCOMPARE(readFile(file + QStringLiteral(".bak")), QByteArray("old backup"));

    writeFile(file, "profile");
    // With the file there, the backup is replaced with its content.
    QVERIFY(h->makeBackup(QFile::encodeName(file).toStdString()));
    QCOMPARE(readFile(file + QStringLiteral(".bak")), QByteArray("profile"));
}

void TstProfileStore::copyFolder()
{
    const QString source = scratch->path() + QStringLiteral("/starter");
    const QString target = scratch->path() + QStringLiteral("/target");
    writeFile(source + QStringLiteral("/anna/anna.profile"), "anna");
    writeFile(source + QStringLiteral("/anna/.hidden"), "hidden");
    writeFile(source + QStringLiteral("/.cfg/x/deep.txt"), "deep");
    writeFile(source + QStringLiteral("/top.txt"), "top");
    QVERIFY(QDir().mkpath(target));
    writeFile(target + QStringLiteral("/top.txt"), "mine");

    // Without overwriting, an existing file stays and the copy reports it.
    QVERIFY(!CMXDataHolder::copyFolder(source, target, false));
    QCOMPARE(readFile(target + QStringLiteral("/top.txt")), QByteArray("mine"));
    QCOMPARE(readFile(target + QStringLiteral("/anna/anna.profile")), QByteArray("anna"));
    QCOMPARE(readFile(target + QStringLiteral("/anna/.hidden")), QByteArray("hidden"));
    QCOMPARE(readFile(target + QStringLiteral("/.cfg/x/deep.txt")), QByteArray("deep"));

    // With overwriting allowed, the existing file is replaced.
    QVERIFY(CMXDataHolder::copyFolder(source, target, true));
    QCOMPARE(readFile(target + QStringLiteral("/top.txt")), QByteArray("top"));

    // A missing source, or a source that is a file, is refused.
    QVERIFY(!CMXDataHolder::copyFolder(scratch->path() + QStringLiteral("/none"), target, true));
    QVERIFY(!CMXDataHolder::copyFolder(source + QStringLiteral("/top.txt"), target, true));
}

void TstProfileStore::profilesDirExists()
{
    QVERIFY(h->profilesDirExists());
    // A missing path, a path that is a file and an empty path all count as no profiles folder.
    h->appSettings->setProfilesPath(scratch->path() + QStringLiteral("/none"));
    QVERIFY(!h->profilesDirExists());
    writeFile(scratch->path() + QStringLiteral("/file"), "x");
    h->appSettings->setProfilesPath(scratch->path() + QStringLiteral("/file"));
    QVERIFY(!h->profilesDirExists());
    h->appSettings->setProfilesPath(QString());
    QVERIFY(!h->profilesDirExists());
}

QTEST_GUILESS_MAIN(TstProfileStore)
#include "tst_profilestore.moc"
