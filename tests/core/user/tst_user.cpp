/*
 * Checks how CMXUser reads and writes its binary profile record: every version band, writing
 * version 150 back, refusing short or oversized input, and turning old plain passwords into
 * digests. It also checks the category and lesson bookkeeping and the deletion of a user's profile
 * folder. The helpers in the anonymous namespace build records field by field with Bytes and
 * flatten a read user into string lists, so each test states its expectations as short text. A
 * test feeds built bytes to deserialize and compares the returned count with the input length,
 * often serializing and reading again. initTestCase points HOME at a temporary folder before any
 * test runs, so the error log that several tests clear and then read lands there.
 */
#include "countingnew.h"

#include "app/cmxdataholder.h"
#include "encoding/cmxexception.h"
#include "learning/cmxprogramoptions.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/errorlog.h"
#include "user/cmxuser.h"

#include "bytebuilder.h"
#include "filedlesson.h"
#include "lessonrecordbytes.h"
#include "profiletesting.h"
#include "testfiles.h"
#include "watchedrecords.h"

#include <QtTest>

#include <array>
#include <memory>

namespace {

QByteArray hex(const char *h)
{
    // Turns a digest written as hex text into the raw bytes that passwordDigest and
    // passwordDigestOf return, so they can be compared through digestBytes.
    return QByteArray::fromHex(h);
}

// MD5 digests computed with an independent tool.
const QByteArray kMd5Abc = hex("900150983cd24fb0d6963f7d28e17f72");
const QByteArray kMd5Geheim = hex("e8636ea013e682faf61f56ce1cb1ab5c");
const QByteArray kMd5Pw = hex("8fe4c11451281c094a6578e6ddbf5eed");

using Days = std::array<int32_t, 6>;

// Learning options: with the version word (72 bytes) or without (68).
Bytes options(bool withVersion, int32_t method, int32_t language, Days days, int32_t perDay,
              int32_t comboIndex)
{
    // After the optional version word 100, this writes 17 four-byte words: method, a zero,
    // language, the six day counts, six zeros, perDay and comboIndex. That gives the 68 or 72
    // bytes. The rows below pass true for records of version 148 and later, and false for older
    // ones.
    Bytes b;
    if (withVersion)
        b.u32(100);
    b.i32(method).i32(0).i32(language);
    for (int32_t d : days)
        b.i32(d);
    for (int i = 0; i < 6; ++i)
        b.i32(0);
    b.i32(perDay).i32(comboIndex);
    return b;
}

Bytes kategorie(const QByteArray &name, bool userDefined, const QList<Bytes> &lessons)
{
    // Writes the version word 100, the name through str, one flag byte, the lesson count, and then
    // each lesson record back to back. The flag byte is what describeKategorien shows as 1 or 0.
    Bytes b;
    b.u32(100).str(name).u8(userDefined ? 1 : 0).u32(static_cast<uint32_t>(lessons.size()));
    for (const Bytes &lesson : lessons)
        b.add(lesson);
    return b;
}

// A lesson of version 148 without cards and sub-lessons.
Bytes lesson148(const QString &name, int mask, const QByteArray &kategorieName,
                bool userDefined)
{
    // Writes version 148, a word 32 followed by 32 filler bytes, the name through qstr, zero
    // cards, zero sub-lessons, the method mask byte, and then the lesson's own category record
    // with no lessons. richLesson148 shows the order of the two counts by following each with its
    // records.
    Bytes b;
    b.u32(148).u32(32).repeat('0', 32).qstr(name).u32(0).u32(0).u8(mask);
    b.add(kategorie(kategorieName, userDefined, {}));
    return b;
}

// A lesson of version 148 with a card and a sub-lesson with a card, and a
// lesson carried in its category record.
Bytes richLesson148(const QString &name, const QByteArray &kategorieName)
{
    const ByteVector card = cardRecord148(QStringLiteral("Frage"), QStringLiteral("Antwort"),
                                          QString(), 0, 0, 1, 2, true, 0, 0);
    // The sub-lesson has one card, no sub-lessons, mask 4 and its own category record.
    Bytes sub;
    sub.u32(148).u32(32).repeat('0', 32).qstr("Unter").u32(1).add(card).u32(0).u8(4);
    sub.add(kategorie(kategorieName, true, {}));
    Bytes b;
    // The outer lesson writes a card count of 1 with the card, then a sub-lesson count of 1 with
    // the sub record, then mask 4.
    b.u32(148).u32(32).repeat('0', 32).qstr(name).u32(1).add(card).u32(1).add(sub).u8(4);
    // "Fremd" is carried in the category record and is not one of the user's lessons. The tests
    // check that it is neither filed in a category nor left allocated after a failed read.
    b.add(kategorie(kategorieName, true, {lesson148(QStringLiteral("Fremd"), 0, "Fremd", true)}));
    return b;
}

// A lesson of version 145 to 147 (raw block) or older (none), without cards
// and sub-lessons: random word, fixed-order word, category, long-term word.
Bytes lessonOld(uint32_t v, const QString &name, uint32_t randomWord, uint32_t fixedWord,
                const QByteArray &kategorieName, uint32_t longTermWord)
{
    // The expected masks in the rows below trace how the three words combine. Random word 1 or
    // long-term word 1 each read as mask 5, fixed word 1 reads as mask 2, and all three zero read
    // as 0. The category here is a plain name, not a record.
    Bytes b;
    b.u32(v);
    if (v >= 145)
        b.repeat('0', 32);
    b.qstr(name).u32(0).u32(0).u32(randomWord).u32(fixedWord).str(kategorieName).u32(
        longTermWord);
    return b;
}

QByteArray digestBytes(const std::string &s)
{
    // The copy uses the explicit length, so a zero byte inside a digest is kept instead of ending
    // the copy.
    return QByteArray(s.data(), qsizetype(s.size()));
}

// "name:flag:lesson,lesson" for each category.
QStringList describeKategorien(const CMXUser &user)
{
    // Categories appear in list order, together with the names of their lessons, so tests see
    // order, duplicates and where each lesson was filed. Names are read as Latin-1 bytes.
    QStringList out;
    for (const CMXKategorie &k : user.kategorieList) {
        QStringList lessons;
        for (const CMXLection *l : k.lectionList)
            lessons << l->name;
        out << QStringLiteral("%1:%2:%3")
                   .arg(QString::fromLatin1(k.name.c_str()))
                   .arg(k.userDefined ? 1 : 0)
                   .arg(lessons.join(QLatin1Char(',')));
    }
    return out;
}

// "lesson=mask@category" for each entry of the user's lesson list.
QStringList describeLectionList(const CMXUser &user)
{
    // This reads each lesson's own category copy rather than the user's category list, so it shows
    // where the lesson itself says it belongs.
    QStringList out;
    for (const CMXLection *l : user.lectionList)
        out << QStringLiteral("%1=%2@%3")
                   .arg(l->name)
                   .arg(l->methodMask)
                   .arg(QString::fromLatin1(l->kategorie.name.c_str()));
    return out;
}

QStringList describePairs(const CMXUser &user)
{
    // Each pair is joined with '|', so an empty half stays visible, as in "p|" from the 138 row.
    QStringList out;
    for (const auto &pair : user.reservedPairs)
        out << pair.first + QLatin1Char('|') + pair.second;
    return out;
}

// The version 150 record used by several tests.
Bytes user150()
{
    // Records from 148 on keep this order: version, name, digest, options with version word,
    // category count and records, width, height, current category index, then pair count and
    // pairs. Masks 5 and 2 on the two lessons are what version150WritesBackTheSameBytes checks
    // survive a read.
    Bytes b;
    b.u32(150).str("Anna").str(kMd5Abc);
    b.add(options(true, 1, 2, Days{{2, 4, 8, 16, 32, 64}}, 20, 3));
    b.u32(2);
    b.add(kategorie("Spanisch", true,
                    {lesson148(QStringLiteral("Verben"), 5, "Spanisch", true),
                     lesson148(QStringLiteral("Zahlen"), 2, "Spanisch", true)}));
    b.add(kategorie("Nicht zugewiesen", false, {}));
    b.i32(800).i32(600).i32(1);
    // A pair count of 2 is followed by four qstr fields, read as two pairs in order.
    b.u32(2).qstr(QStringLiteral("A")).qstr(QStringLiteral("B"));
    b.qstr(QStringLiteral("x#y")).qstr(QStringLiteral("z"));
    return b;
}

// A version 147 record: lessons before the options, category names only.
Bytes user147()
{
    // Before 148 the lesson count and lesson records come straight after the digest, and the
    // options lack their version word.
    Bytes b;
    b.u32(147).str("Bert").str(kMd5Abc);
    b.u32(2);
    b.add(lessonOld(147, QStringLiteral("Tiere"), 1, 0, "Englisch", 0));
    b.add(lessonOld(147, QStringLiteral("Farben"), 0, 1, "", 0));
    b.add(options(false, 0, 1, Days{{-1, -1, -1, -1, -1, -1}}, 0, 0));
    // Categories of this band are a count followed by plain names. Englisch is named again here
    // although Tiere already brought it.
    b.u32(2).str("Englisch").str("Latein");
    b.i32(1024).i32(768).i32(2);
    b.u32(1).qstr(QStringLiteral("x")).qstr(QStringLiteral("y"));
    return b;
}

// Every file and folder below root, as relative paths.
QStringList treeOf(const QString &root)
{
    // The list is sorted so comparisons do not depend on directory order. Without FollowSymlinks
    // the iterator does not descend into linked folders, so a link counts as one entry and its
    // target's content is not listed.
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name without it, and Qt
// Test runs that slot once per row.
class TestUser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void readsVersionBands_data();
    void readsVersionBands();
    void version150WritesBackTheSameBytes();
    void refusesEveryCutOfARecord_data();
    void refusesEveryCutOfARecord();
    void refusesCountsBeyondTheData_data();
    void refusesCountsBeyondTheData();

    void oldPasswordTakesDigestForm_data();
    void oldPasswordTakesDigestForm();
    void convertedPasswordSurvivesWriteAndRead();
    void passwordDigestOf_data();
    void passwordDigestOf();

    void keepsRepeatedLessonNameOfOldRecord();
    void oldRecordFilesNoCarriedLesson();
    void dropsRepeatedCategoryOfNewRecord();
    void pairsKeepHashSign();
    void writesOutOfRangeCategoryIndexAsZero();
    void roundTripKeepsCardsAndSubLessons();
    void recordSizeIsWhatSerializeWrites();

    void constructionMakesCurrentUser();

    void kategorieOperations();
    void addLectionToKategorie();
    void moveLectionToKategorie();
    void moveIntoMissingUnassignedCategory();
    void detachLection();
    void takenLessonsGoWithTheirTrees();

    void isSafePathComponent_data();
    void isSafePathComponent();
    void deleteProfileFolderRefusesUnsafeNames_data();
    void deleteProfileFolderRefusesUnsafeNames();
    void deleteProfileFolderRemovesItsFolder();
    void deleteProfileFolderRemovesSubFoldersNotLinkTargets();
    void deleteProfileFolderRefusesLinkedFolder();

private:
    // This folder lives for the whole run, and initTestCase points HOME at it.
    QTemporaryDir home;
};

void TestUser::initTestCase()
{
    QVERIFY(home.isValid());
    // The error log goes below the home folder: never the real one.
    qputenv("HOME", home.path().toLocal8Bit());
    // This confirms that Qt reads the new HOME; otherwise the error log would go to the real home
    // folder.
    QCOMPARE(QDir::homePath(), home.path());
}

// The rows run from version 150 down to 117, and each shows which fields its band stores. When the
// record has no window, width and height read as -1. Days of all -1 read as 1, 3, 10, 30, 50, 80
// in the 147 and 119 rows, while the mixed 118 days are kept as stored.
void TestUser::readsVersionBands_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("loadedVersion");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("digest");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("kategorien");
    // The lessons the user owns, in the order read.
    QTest::addColumn<QStringList>("lectionList");
    QTest::addColumn<int>("method");
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QStringList>("pairs");

    // The 150 row reuses user150, so its expectations also describe the record that other tests
    // read and cut.
    QTest::newRow("150")
        << user150().array() << 150 << "Anna" << kMd5Abc << 800 << 600 << 1
        << QStringList{"Spanisch:1:Verben,Zahlen", "Nicht zugewiesen:0:"}
        << QStringList{"Verben=5@Spanisch", "Zahlen=2@Spanisch"} << 1
        << QList<int>{2, 4, 8, 16, 32, 64} << QStringList{"A|B", "x#y|z"};

    // Categories become whole records at 148: no lesson list before the
    // options, which carry their version word.
    {
        // This 149 record holds a digest, options with version word, one category record with one
        // lesson, a 500 by 400 window, index 0 and one pair.
        Bytes b;
        b.u32(149).str("Hanna").str(kMd5Abc);
        b.add(options(true, 2, 0, Days{{3, 6, 9, 12, 15, 18}}, 0, 0));
        b.u32(1).add(kategorie("Chemie", true,
                               {lesson148(QStringLiteral("Atome"), 4, "Chemie", true)}));
        b.i32(500).i32(400).i32(0);
        b.u32(1).qstr(QStringLiteral("k")).qstr(QStringLiteral("v"));
        QTest::newRow("149")
            << b.array() << 149 << "Hanna" << kMd5Abc << 500 << 400 << 0
            << QStringList{"Chemie:1:Atome"} << QStringList{"Atome=4@Chemie"} << 2
            << QList<int>{3, 6, 9, 12, 15, 18} << QStringList{"k|v"};
    }
    {
        Bytes b;
        // An empty stored digest reads as an empty digest. The lesson sits in the unassigned
        // category record with flag 0, and its own category says the same. The pair count below is
        // 0.
        b.u32(148).str("Ida").str("");
        b.add(options(true, 1, 0, Days{{2, 3, 5, 7, 11, 13}}, 0, 0));
        b.u32(2);
        b.add(kategorie("Nicht zugewiesen", false,
                        {lesson148(QStringLiteral("Lose"), 1, "Nicht zugewiesen", false)}));
        b.add(kategorie("Musik", true, {}));
        b.i32(320).i32(240).i32(1);
        b.u32(0);
        QTest::newRow("148")
            << b.array() << 148 << "Ida" << QByteArray() << 320 << 240 << 1
            << QStringList{"Nicht zugewiesen:0:Lose", "Musik:1:"}
            << QStringList{"Lose=1@Nicht zugewiesen"} << 1
            << QList<int>{2, 3, 5, 7, 11, 13} << QStringList{};
    }

    // Lessons land in the category their own record names (the empty name
    // means unassigned); "Englisch" from the name list is not added twice.
    QTest::newRow("147")
        << user147().array() << 147 << "Bert" << kMd5Abc << 1024 << 768 << 2
        << QStringList{"Englisch:1:Tiere", "Nicht zugewiesen:0:Farben", "Latein:1:"}
        << QStringList{"Tiere=5@Englisch", "Farben=2@Nicht zugewiesen"} << 0
        << QList<int>{1, 3, 10, 30, 50, 80} << QStringList{"x|y"};

    {
        Bytes b;
        b.u32(138).str("Gero").str("");
        // There are no lessons and no categories. Unlike the 120 row, which ends after the index,
        // this record carries a pair count and a pair whose second half is empty.
        b.u32(0);
        b.add(options(false, 2, 0, Days{{1, 2, 3, 4, 5, 6}}, 0, 0));
        b.u32(0).i32(10).i32(20).i32(0);
        b.u32(1).qstr(QStringLiteral("p")).qstr(QString());
        QTest::newRow("138 reads pairs")
            << b.array() << 138 << "Gero" << QByteArray() << 10 << 20 << 0
            << QStringList{} << QStringList{} << 2 << QList<int>{1, 2, 3, 4, 5, 6}
            << QStringList{"p|"};
    }

    // The plain password of an old record is turned into its digest form;
    // an index beyond the categories stays.
    {
        Bytes b;
        // Long-term word 1 gives Zahlen mask 5. The name list holds only "Mathe", which the lesson
        // already named, so one category results.
        b.u32(120).str("Carl").str("geheim");
        b.u32(1).add(lessonOld(120, QStringLiteral("Zahlen"), 0, 0, "Mathe", 1));
        b.add(options(false, 2, 0, Days{{1, 2, 3, 4, 5, 6}}, 15, 1));
        b.u32(1).str("Mathe");
        b.i32(640).i32(480).i32(5);
        QTest::newRow("120")
            << b.array() << 120 << "Carl" << kMd5Geheim << 640 << 480 << 5
            << QStringList{"Mathe:1:Zahlen"} << QStringList{"Zahlen=5@Mathe"} << 2
            << QList<int>{1, 2, 3, 4, 5, 6} << QStringList{};
    }
    {
        Bytes b;
        // Here the index 1000 reads as 0, whereas the 120 row keeps its 5.
        b.u32(119).str("Fritz").str("");
        b.u32(0);
        b.add(options(false, 7, 0, Days{{-1, -1, -1, -1, -1, -1}}, 0, 0));
        b.u32(0).i32(1).i32(2).i32(1000);
        QTest::newRow("119 index 1000 reads as 0")
            << b.array() << 119 << "Fritz" << QByteArray() << 1 << 2 << 0
            << QStringList{} << QStringList{} << 2 << QList<int>{1, 3, 10, 30, 50, 80}
            << QStringList{};
    }
    {
        Bytes b;
        // The record ends after width and height, so the index takes 0.
        b.u32(118).str("Dora").str("");
        b.u32(0);
        b.add(options(false, 1, 0, Days{{-1, 5, -1, -1, -1, -1}}, 0, 0));
        b.u32(0).i32(300).i32(200);
        QTest::newRow("118 window without index")
            << b.array() << 118 << "Dora" << QByteArray() << 300 << 200 << 0
            << QStringList{} << QStringList{} << 1 << QList<int>{-1, 5, -1, -1, -1, -1}
            << QStringList{};
    }
    {
        Bytes b;
        // The record ends after the category names, with no window and no index. The plain
        // password "pw" becomes kMd5Pw.
        b.u32(117).str("Emil").str("pw");
        b.u32(0);
        b.add(options(false, 0, 0, Days{{1, 1, 1, 1, 1, 1}}, 0, 0));
        b.u32(1).str("Physik");
        QTest::newRow("117 no window, no index")
            << b.array() << 117 << "Emil" << kMd5Pw << -1 << -1 << 0
            << QStringList{"Physik:1:"} << QStringList{} << 0 << QList<int>{1, 1, 1, 1, 1, 1}
            << QStringList{};
    }
}

void TestUser::readsVersionBands()
{
    QFETCH(QByteArray, data);
    QFETCH(int, loadedVersion);
    QFETCH(QString, name);
    QFETCH(QByteArray, digest);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, current);
    QFETCH(QStringList, kategorien);
    QFETCH(QStringList, lectionList);
    QFETCH(int, method);
    QFETCH(QList<int>, days);
    QFETCH(QStringList, pairs);

    // Read behind a few bytes of other data: the offset must be honoured.
    ByteVector in{0xEE, 0xEE, 0xEE};
    in.insert(in.end(), data.begin(), data.end());

    CMXUser user;
    // deserialize returns the number of bytes it consumed from the offset, not the end position.
    // With three leading bytes the expected value is data.size(), not data.size() + 3.
    QCOMPARE(user.deserialize(in, 3), unsigned(data.size()));
    QCOMPARE(user.loadedVersion, loadedVersion);
    QCOMPARE(QString::fromLatin1(user.name().c_str()), name);
    QCOMPARE(digestBytes(user.passwordDigest()), digest);
    QCOMPARE(user.windowWidth, width);
    QCOMPARE(user.windowHeight, height);
    QCOMPARE(user.currentKategorie, current);
    QCOMPARE(describeKategorien(user), kategorien);
    QCOMPARE(describeLectionList(user), lectionList);
    QCOMPARE(user.options.selectedMethodId, method);
    // Every row expects the day counts and the working day counts to be equal.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(user.options.daysPerBox[i], days.at(i));
        QCOMPARE(user.options.workDaysPerBox[i], days.at(i));
    }
    QCOMPARE(describePairs(user), pairs);
}

void TestUser::version150WritesBackTheSameBytes()
{
    const ByteVector in = user150().bytes;
    CMXUser user;
    QCOMPARE(user.deserialize(in, 0), unsigned(in.size()));
    // The lessons of a newer record keep their stored bits and category.
    const CMXLection *verben = user.kategorieList.at(0).lectionList.at(0);
    // The stored mask bytes are taken as they are, not worked out again from anything else.
    QCOMPARE(verben->methodMask, uint8_t(5));
    QCOMPARE(verben->kategorie.name, std::string("Spanisch"));
    QCOMPARE(user.kategorieList.at(0).lectionList.at(1)->methodMask, uint8_t(2));

    ByteVector out;
    user.serialize(out);
    // The output must be byte-identical to the input, so any field the reader drops, changes or
    // reorders shows up here. It also ties serialize's output to the 150 layout that user150
    // builds.
    QCOMPARE(toArray(out), toArray(in));
}

// The rich row adds cards, a sub-lesson, a lesson carried in a category record, and a repeated
// category that the reader drops. So cuts land inside each kind of nested record, and inside
// records read only to be discarded.
void TestUser::refusesEveryCutOfARecord_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("150") << user150().array();
    QTest::newRow("147") << user147().array();
    Bytes rich;
    rich.u32(150).str("Anna").str(kMd5Abc);
    rich.add(options(true, 1, 2, Days{{2, 4, 8, 16, 32, 64}}, 20, 3));
    rich.u32(2);
    rich.add(kategorie("Spanisch", true, {richLesson148(QStringLiteral("Verben"), "Spanisch")}));
    // Repeated: dropped with its lessons.
    rich.add(kategorie("Spanisch", true, {richLesson148(QStringLiteral("Zahlen"), "Spanisch")}));
    // A 800 by 600 window, index 1 and no pairs close the rich record.
    rich.i32(800).i32(600).i32(1).u32(0);
    QTest::newRow("150, sub-lessons and carried lessons") << rich.array();
}

void TestUser::refusesEveryCutOfARecord()
{
    QFETCH(QByteArray, data);
    // The whole record is read, and goes with its user.
    const auto readWhole = [&] {
        const ByteVector in(data.begin(), data.end());
        CMXUser user;
        return user.deserialize(in, 0) == unsigned(in.size());
    };
    // The first full read runs before the baseline is taken, so the baseline already includes
    // whatever a first read leaves behind.
    QVERIFY(readWhole());
    const long live = CountingNew::liveCount();
    QVERIFY(readWhole());
    // A second full read must end at the same live count, so a complete read frees everything once
    // its user is gone.
    QCOMPARE(CountingNew::liveCount().load(), live);
    // Every prefix is short somewhere; the half-read user must release what
    // it read.
    for (qsizetype cut = 0; cut < data.size(); ++cut) {
        // Cuts run from the empty input up to one byte short of the whole record. Each must throw
        // a CMXException, and unwinding the half-read user must bring the live count back to the
        // baseline.
        bool thrown = false;
        try {
            const ByteVector in(data.begin(), data.begin() + cut);
            CMXUser user;
            user.deserialize(in, 0);
        } catch (const CMXException &) {
            thrown = true;
        }
        const QString where = QStringLiteral("cut at %1").arg(cut);
        QVERIFY2(thrown, qPrintable(where));
        QVERIFY2(CountingNew::liveCount() == live, qPrintable(where));
    }
}

// Each row stops right after, or shortly after, a count far larger than the bytes left:
// categories, old lessons, old category names and pairs. Reading must throw
// CMXDeserializationException for every row.
void TestUser::refusesCountsBeyondTheData_data()
{
    QTest::addColumn<QByteArray>("data");
    {
        Bytes b;
        b.u32(150).str("A").str("").add(options(true, 2, 0, Days{{1, 2, 3, 4, 5, 6}}, 0, 0));
        // 0xFFFFFFFF categories are announced and no byte follows.
        b.u32(0xFFFFFFFF);
        QTest::newRow("categories") << b.array();
    }
    {
        Bytes b;
        // The old lesson count comes before the options, as in user147, and only the options
        // follow it.
        b.u32(147).str("A").str("").u32(0x10000000);
        b.add(options(false, 2, 0, Days{{1, 2, 3, 4, 5, 6}}, 0, 0));
        QTest::newRow("old lessons") << b.array();
    }
    {
        Bytes b;
        b.u32(130).str("A").str("").u32(0);
        b.add(options(false, 2, 0, Days{{1, 2, 3, 4, 5, 6}}, 0, 0));
        // 0x40000000 category names are announced after the options, with nothing behind them.
        b.u32(0x40000000);
        QTest::newRow("old category names") << b.array();
    }
    {
        Bytes b;
        b.u32(150).str("A").str("").add(options(true, 2, 0, Days{{1, 2, 3, 4, 5, 6}}, 0, 0));
        // After the options come no categories, no window, index 0, and then 0x20000000 pairs with
        // only two zero words behind them.
        b.u32(0).i32(-1).i32(-1).i32(0).u32(0x20000000).u32(0).u32(0);
        QTest::newRow("pairs") << b.array();
    }
}

void TestUser::refusesCountsBeyondTheData()
{
    QFETCH(QByteArray, data);
    CMXUser user;
    // The check wants this specific exception type, not just any CMXException as the cut test
    // accepts.
    QVERIFY_THROWS_EXCEPTION(CMXDeserializationException, user.deserialize(toVector(data), 0));
}

// The rows put the switch between 132 and 133. Up to 132 the stored text is hashed; from 133 the
// stored bytes are taken unchanged as the digest. An empty stored password stays empty instead of
// becoming a digest.
void TestUser::oldPasswordTakesDigestForm_data()
{
    QTest::addColumn<int>("recordVersion");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("120 plain") << 120 << QByteArray("geheim") << kMd5Geheim;
    QTest::newRow("132 plain") << 132 << QByteArray("geheim") << kMd5Geheim;
    QTest::newRow("120 no password stays empty") << 120 << QByteArray() << QByteArray();
    QTest::newRow("133 taken as digest") << 133 << kMd5Geheim << kMd5Geheim;
}

void TestUser::oldPasswordTakesDigestForm()
{
    QFETCH(int, recordVersion);
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, expected);

    Bytes b;
    // No pair count is written, and for all four versions the read must still stop exactly at the
    // end of the data.
    b.u32(static_cast<uint32_t>(recordVersion)).str("Carl").str(stored).u32(0);
    b.add(options(false, 2, 0, Days{{1, 2, 3, 4, 5, 6}}, 0, 0));
    b.u32(0).i32(-1).i32(-1).i32(0);
    CMXUser user;
    QCOMPARE(user.deserialize(b.bytes, 0), unsigned(b.bytes.size()));
    QCOMPARE(digestBytes(user.passwordDigest()), expected);
}

void TestUser::convertedPasswordSurvivesWriteAndRead()
{
    Bytes b;
    b.u32(120).str("Carl").str("geheim").u32(0);
    b.add(options(false, 2, 0, Days{{1, 2, 3, 4, 5, 6}}, 0, 0));
    b.u32(0).i32(-1).i32(-1).i32(0);

    CMXUser old;
    old.deserialize(b.bytes, 0);
    ByteVector saved;
    // A plain password read from a 120 record has to come out of serialize in a version 150 record
    // that holds the digest, not the text.
    old.serialize(saved);

    // The saved record is of version 150 and carries the digest itself.
    Bytes head;
    head.u32(150).str("Carl").str(kMd5Geheim);
    // Only the head is compared: version, name and digest. The rest of the record is checked by
    // reading it back.
    QCOMPARE(toArray(saved).left(qsizetype(head.bytes.size())), head.array());

    CMXUser reread;
    QCOMPARE(reread.deserialize(saved, 0), unsigned(saved.size()));
    QCOMPARE(reread.loadedVersion, 150);
    // What a login with the old password compares against.
    QCOMPARE(reread.passwordDigest(), ::passwordDigestOf(QStringLiteral("geheim")));
    // Case matters: the digest of "Geheim" differs from the stored one.
    QVERIFY(reread.passwordDigest() != ::passwordDigestOf(QStringLiteral("Geheim")));
}

void TestUser::passwordDigestOf_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("abc") << QStringLiteral("abc") << kMd5Abc;
    // The Latin-1 bytes are hashed: u-umlaut is the single byte 0xFC.
    QTest::newRow("latin-1") << QString::fromUtf8("gr\xc3\xbcn")
                             << hex("3b3c723fdc3b91ac2084b67e93e1a5e8");
    // d41d8cd98f 00 b204...: cut before the zero byte.
    QTest::newRow("empty, cut at zero byte") << QString() << hex("d41d8cd98f");
}

void TestUser::passwordDigestOf()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, expected);
    // digestBytes keeps the returned length, so the empty row sees exactly the five bytes before
    // the zero.
    QCOMPARE(digestBytes(::passwordDigestOf(password)), expected);
}

// In an old record, two lessons with the same name in one category are both kept and filed, and
// the repeat is reported to the error log. The masks 0 and 2 come from fixed word 0 and 1.
void TestUser::keepsRepeatedLessonNameOfOldRecord()
{
    // The log is removed first, so the check below sees only what this read writes.
    QFile::remove(errorLogPath());
    Bytes b;
    b.u32(147).str("Bert").str("");
    b.u32(2);
    b.add(lessonOld(147, QStringLiteral("Tiere"), 0, 0, "Englisch", 0));
    b.add(lessonOld(147, QStringLiteral("Tiere"), 0, 1, "Englisch", 0));
    b.add(options(false, 2, 0, Days{{1, 2, 3, 4, 5, 6}}, 0, 0));
    // After the options come no category names, no window, index 0 and no pairs.
    b.u32(0).i32(-1).i32(-1).i32(0).u32(0);

    CMXUser user;
    QCOMPARE(user.deserialize(b.bytes, 0), unsigned(b.bytes.size()));
    QCOMPARE(describeKategorien(user), QStringList{"Englisch:1:Tiere,Tiere"});
    QCOMPARE(describeLectionList(user), (QStringList{"Tiere=0@Englisch", "Tiere=2@Englisch"}));
    // The log entry quotes the repeated name.
    QVERIFY(profiletesting::errorLogText().contains(QStringLiteral("\"Tiere\"")));

    // Both are written with the category and so survive the next save.
    ByteVector saved;
    // The save writes version 150 with both lessons inside the category record, and reading that
    // back again keeps both.
    user.serialize(saved);
    CMXUser reread;
    reread.deserialize(saved, 0);
    QCOMPARE(describeKategorien(reread), QStringList{"Englisch:1:Tiere,Tiere"});
}

// An old record's lesson list may hold a newer lesson whose category record
// carries lessons of its own. The category filed for it holds the lesson
// alone: the carried ones belong to the lesson and go when it drops them.
void TestUser::oldRecordFilesNoCarriedLesson()
{
    Bytes b;
    b.u32(147).str("Bert").str("");
    b.u32(1);
    b.add(richLesson148(QStringLiteral("Tiere"), "Englisch"));
    b.add(options(false, 2, 0, Days{{1, 2, 3, 4, 5, 6}}, 0, 0));
    b.u32(0).i32(-1).i32(-1).i32(0).u32(0);

    CMXUser user;
    QCOMPARE(user.deserialize(b.bytes, 0), unsigned(b.bytes.size()));
    QCOMPARE(describeKategorien(user), QStringList{"Englisch:1:Tiere"});
    // The one carried lesson, "Fremd", is dropped. The user's categories are unchanged because it
    // was never filed in them.
    QCOMPARE(user.lectionList.at(0)->dropCarriedLessons(), 1);
    QCOMPARE(describeKategorien(user), QStringList{"Englisch:1:Tiere"});
}

// A repeated category record in a newer record is dropped together with its lesson Zahlen, and the
// order of the rest is kept. Repeated lesson names in old records, by contrast, are kept.
void TestUser::dropsRepeatedCategoryOfNewRecord()
{
    Bytes b;
    b.u32(150).str("Anna").str("");
    b.add(options(true, 2, 0, Days{{1, 2, 3, 4, 5, 6}}, 0, 0));
    b.u32(3);
    b.add(kategorie("Spanisch", true, {lesson148(QStringLiteral("Verben"), 0, "Spanisch", true)}));
    b.add(kategorie("Latein", true, {}));
    b.add(kategorie("Spanisch", true, {lesson148(QStringLiteral("Zahlen"), 0, "Spanisch", true)}));
    b.i32(-1).i32(-1).i32(0).u32(0);

    CMXUser user;
    QCOMPARE(user.deserialize(b.bytes, 0), unsigned(b.bytes.size()));
    // Latein stays second, so the dropped third record leaves no gap.
    QCOMPARE(describeKategorien(user), (QStringList{"Spanisch:1:Verben", "Latein:1:"}));
}

// Pairs are the last field serialize writes, so their bytes are checked at the end of the output.
// The '#' in both halves must pass through writing and reading unchanged.
void TestUser::pairsKeepHashSign()
{
    CMXUser user;
    user.setName("P");
    user.reservedPairs.append(qMakePair(QStringLiteral("a#b"), QStringLiteral("c#")));
    user.reservedPairs.append(qMakePair(QStringLiteral("A"), QStringLiteral("B")));
    ByteVector out;
    user.serialize(out);

    Bytes tail;
    tail.u32(2).qstr(QStringLiteral("a#b")).qstr(QStringLiteral("c#"));
    tail.qstr(QStringLiteral("A")).qstr(QStringLiteral("B"));
    QVERIFY(toArray(out).endsWith(tail.array()));

    CMXUser reread;
    QCOMPARE(reread.deserialize(out, 0), unsigned(out.size()));
    // The two pairs come back in the order they were appended.
    QCOMPARE(describePairs(reread), (QStringList{"a#b|c#", "A|B"}));
}

// serialize clamps an out-of-range index on the user object itself, not only in the bytes it
// writes.
void TestUser::writesOutOfRangeCategoryIndexAsZero()
{
    CMXUser user;
    user.currentKategorie = 1000;
    ByteVector out;
    user.serialize(out);
    QCOMPARE(user.currentKategorie, 0);

    CMXUser fresh;
    Bytes expected;
    expected.u32(150).str("").str("");
    expected.add(options(true, 2, 0, Days{{-1, -1, -1, -1, -1, -1}}, 0, 0));
    // The expected bytes are a fresh user's record: empty name and digest, options with method 2
    // and days of -1, no categories, a -1 by -1 window, index 0 and no pairs.
    expected.u32(0).i32(-1).i32(-1).i32(0).u32(0);
    QCOMPARE(toArray(out), expected.array());
}

// This user is built through the public calls rather than from bytes: a lesson in Spanisch with
// one card and one sub-lesson, and an empty Latein as the current category.
void TestUser::roundTripKeepsCardsAndSubLessons()
{
    CMXUser user;
    user.setName("Anna");
    user.setPasswordDigest(::passwordDigestOf(QStringLiteral("abc")));
    user.windowWidth = 1280;
    user.windowHeight = 1024;
    user.options.setSelectedMethod(0);
    auto lesson = std::make_unique<CMXLection>(QStringLiteral("Verben"));
    lesson->setKategorie(CMXKategorie::forName("Spanisch"));
    lesson->newCard(standardCardFont());
    lesson->cards.first()->setQuestion(QStringLiteral("ser"));
    CMXLection *sub = lesson->subLections.append(
            std::make_unique<CMXLection>(QStringLiteral("Unregelm\u00e4\u00dfig")));
    sub->parentLection = lesson.get();
    sub->setKategorie(CMXKategorie::forName("Spanisch"));
    // addLectionToKategorie takes the unique_ptr, so from here on the lesson is reached only
    // through the user and the sub pointer.
    QVERIFY(user.addLectionToKategorie(lesson));
    user.addKategorie(CMXKategorie::forName("Latein"));
    // Index 1 is Latein, and it must survive the round trip.
    user.currentKategorie = 1;

    ByteVector out;
    user.serialize(out);
    CMXUser reread;
    QCOMPARE(reread.deserialize(out, 0), unsigned(out.size()));
    QCOMPARE(reread.name(), std::string("Anna"));
    QCOMPARE(reread.passwordDigest(), user.passwordDigest());
    QCOMPARE(reread.windowWidth, 1280);
    QCOMPARE(reread.windowHeight, 1024);
    QCOMPARE(reread.currentKategorie, 1);
    QCOMPARE(reread.options.selectedMethodId, 0);
    QCOMPARE(describeKategorien(reread), (QStringList{"Spanisch:1:Verben", "Latein:1:"}));
    const CMXLection *readLesson = reread.kategorieList.at(0).lectionList.at(0);
    QCOMPARE(readLesson->cards.size(), 1);
    QCOMPARE(readLesson->cards.first()->question(), QStringLiteral("ser"));
    QCOMPARE(readLesson->subLections.size(), 1);
    QCOMPARE(readLesson->subLections.first()->name, sub->name);
    // The reader links the sub-lesson to the newly read parent, not to the lesson that was
    // written.
    QCOMPARE(readLesson->subLections.first()->parentLection, readLesson);
    // The user owns the lessons its categories list.
    QCOMPARE(reread.lectionList, QList<CMXLection *>{reread.kategorieList.at(0).lectionList.at(0)});
}

// The size a profile would have is known without writing it: every field
// whose size varies, a picture changed since it was encoded included.
void TestUser::recordSizeIsWhatSerializeWrites()
{
    CMXUser user;
    user.setName("Anna");
    user.setPasswordDigest(::passwordDigestOf(QStringLiteral("abc")));
    user.reservedPairs = {{QStringLiteral("a#"), QStringLiteral("b")},
                          {QString(), QStringLiteral("\u00dcber")}};
    auto owned = std::make_unique<CMXLection>(QStringLiteral("Verben"));
    CMXLection *lesson = owned.get();
    lesson->setKategorie(CMXKategorie::forName("Spanisch"));
    // Each value set below changes the record size: a five-byte raw block, markup and non-ASCII
    // texts, two pictures, audio, mind maps, an empty second card and a sub-lesson.
    lesson->reservedBlock = CharVector(5, 'x');
    CMXVocable *card = lesson->cards.append(std::make_unique<CMXVocable>());
    card->setQuestion(QStringLiteral("<p>ser</p>"));
    card->setMnemonic(QStringLiteral("\u00e4"));
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    card->setQuestionImage(picture, QStringLiteral("bild.png"));
    // The answer picture comes with bytes from encodePicture and the question picture without, so
    // both ways of knowing a picture's size are counted.
    card->setAnswerImage(picture, QStringLiteral("b.png"), encodePicture(picture));
    card->setQuestionAudio(QByteArray("RIFF-audio"), QStringLiteral("a.wav"));
    // A buffer longer than its size is written up to its size.
    card->hasAnswerAudio = true;
    card->answerAudio = QByteArray(10, 'z');
    card->answerAudioSize = 4;
    // This mind map is flagged present and has a name but no data.
    card->hasQuestionMindMap = true;
    card->questionMindMapNameText = QStringLiteral("leer.mm");
    card->setAnswerMindMap(QByteArray("<map/>"), QStringLiteral("plan.mm"));
    lesson->cards.append(std::make_unique<CMXVocable>());
    CMXLection *sub =
            lesson->subLections.append(std::make_unique<CMXLection>(QStringLiteral("Unter")));
    sub->parentLection = lesson;
    sub->setKategorie(CMXKategorie::forName("Spanisch"));
    sub->newCard(standardCardFont());
    // Lessons carried in a lesson's category record are written with it.
    CMXLection carried(QStringLiteral("Fremd"));
    // carried is listed only in the sub-lesson's category record, so it is written with that
    // record without being one of the user's lessons.
    sub->kategorie.lectionList = {&carried};
    QVERIFY(user.addLectionToKategorie(owned));
    user.addKategorie(CMXKategorie::forName("Leer"));

    const qint64 size = user.recordSize();
    ByteVector out;
    user.serialize(out);
    // recordSize must equal what serialize writes, both for the whole user and for a single lesson
    // on its own.
    QCOMPARE(size, qint64(out.size()));
    ByteVector lessonOut;
    lesson->serialize(lessonOut);
    QCOMPARE(lesson->recordSize(), qint64(lessonOut.size()));
    // profileRoom is the maximum profile record size minus the user's record size, and the whole
    // maximum when there is no user.
    QCOMPARE(CMXDataHolder::profileRoom(&user), CMXDataHolder::kMaxProfileRecordSize - size);
    QCOMPARE(CMXDataHolder::profileRoom(nullptr), CMXDataHolder::kMaxProfileRecordSize);
}

// The holder from instance() is shared by all tests. Each CMXUser constructed here becomes its
// current user.
void TestUser::constructionMakesCurrentUser()
{
    CMXDataHolder *holder = CMXDataHolder::instance();
    auto first = std::make_unique<CMXUser>();
    QCOMPARE(holder->currentUser, first.get());
    auto second = std::make_unique<CMXUser>();
    QCOMPARE(holder->currentUser, second.get());
    // Destroying a user that is not current leaves the pointer alone.
    first.reset();
    QCOMPARE(holder->currentUser, second.get());
    second.reset();
    // Destroying the current user sets the pointer to null, so this test leaves no current user
    // behind.
    QCOMPARE(holder->currentUser, nullptr);
}

void TestUser::kategorieOperations()
{
    CMXUser user;
    // addKategorie ignores the second "A", and the unassigned category is listed with flag 0.
    user.addKategorie(CMXKategorie::forName("A"));
    user.addKategorie(CMXKategorie::forName("B"));
    user.addKategorie(CMXKategorie::forName("A"));
    user.addKategorie(CMXKategorie::unassigned());
    QCOMPARE(describeKategorien(user), (QStringList{"A:1:", "B:1:", "Nicht zugewiesen:0:"}));

    // Name lookups are case-sensitive, and a name that no category has counts as user-defined.
    QVERIFY(user.hasKategorie(CMXKategorie::forName("B")));
    QVERIFY(!user.hasKategorie(CMXKategorie::forName("b")));
    QVERIFY(user.isKategorieUserDefined(CMXKategorie::forName("A")));
    QVERIFY(!user.isKategorieUserDefined(CMXKategorie::unassigned()));
    QVERIFY(user.isKategorieUserDefined(CMXKategorie::forName("missing")));

    // B sits at index 1. A failed selectKategorie leaves the index as it was.
    QVERIFY(user.selectKategorie(CMXKategorie::forName("B")));
    QCOMPARE(user.currentKategorie, 1);
    QVERIFY(!user.selectKategorie(CMXKategorie::forName("missing")));
    QCOMPARE(user.currentKategorie, 1);

    auto owned = std::make_unique<CMXLection>(QStringLiteral("L"));
    CMXLection *lesson = owned.get();
    lesson->setKategorie(CMXKategorie::forName("B"));
    QVERIFY(user.addLectionToKategorie(owned));
    // currentKategorieLections lists the lessons of the category at currentKategorie, here B.
    QCOMPARE(user.currentKategorieLections(), QList<CMXLection *>{lesson});

    // Renaming through an entry of the user's own list.
    user.updateKategorie(user.kategorieList.at(1), "C");
    QCOMPARE(describeKategorien(user), (QStringList{"A:1:", "C:1:L", "Nicht zugewiesen:0:"}));
    // The rename reaches the lesson's own category copy as well as the user's list.
    QCOMPARE(lesson->kategorie.name, std::string("C"));

    // An index past the end or a negative one gives an empty list rather than failing.
    user.currentKategorie = 3;
    QVERIFY(user.currentKategorieLections().isEmpty());
    user.currentKategorie = -1;
    QVERIFY(user.currentKategorieLections().isEmpty());

    // Index 3 is past the three categories and removes nothing; index 0 removes A.
    user.removeKategorie(3);
    QCOMPARE(user.kategorien().size(), 3);
    user.removeKategorie(0);
    QCOMPARE(describeKategorien(user), (QStringList{"C:1:L", "Nicht zugewiesen:0:"}));
}

void TestUser::addLectionToKategorie()
{
    CMXUser user;
    auto owned = std::make_unique<CMXLection>(QStringLiteral("Tiere"));
    CMXLection *first = owned.get();
    first->setKategorie(CMXKategorie::forName("Englisch"));
    // On success the lesson's ownership moves to the user, and the caller's pointer is emptied.
    QVERIFY(user.addLectionToKategorie(owned));
    QVERIFY(!owned);
    QCOMPARE(describeKategorien(user), QStringList{"Englisch:1:Tiere"});

    // A refused lesson stays with the caller.
    auto twin = std::make_unique<CMXLection>(QStringLiteral("Tiere"));
    twin->setKategorie(CMXKategorie::forName("Englisch"));
    // A second lesson with the same name in the same category is refused.
    QVERIFY(!user.addLectionToKategorie(twin));
    QVERIFY(twin);
    QCOMPARE(describeKategorien(user), QStringList{"Englisch:1:Tiere"});
    QCOMPARE(user.lectionList, QList<CMXLection *>{first});

    // fileNewLesson creates and files a lesson in one call, and the user's lesson list keeps the
    // order of filing.
    CMXLection *other = fileNewLesson(&user, QStringLiteral("Farben"), "Englisch");
    QVERIFY(other);
    QCOMPARE(describeKategorien(user), QStringList{"Englisch:1:Tiere,Farben"});
    QCOMPARE(user.lectionList, (QList<CMXLection *>{first, other}));
}

// Englisch holds Tiere with its sub-lesson Hunde, Latein holds another Tiere, and Leer holds
// nothing. Englisch is current, so removeFromCurrent true takes a moved lesson out of it.
void TestUser::moveLectionToKategorie()
{
    CMXUser user;
    CMXLection *tiere = fileNewLesson(&user, QStringLiteral("Tiere"), "Englisch");
    CMXLection *sub = fileNewLesson(&user, QStringLiteral("Hunde"), "Englisch", tiere);
    QVERIFY(fileNewLesson(&user, QStringLiteral("Tiere"), "Latein"));
    user.addKategorie(CMXKategorie::forName("Leer"));
    QVERIFY(user.selectKategorie(CMXKategorie::forName("Englisch")));

    // A lesson of the same name is already there: nothing moves.
    QVERIFY(!user.moveLectionToKategorie(CMXKategorie::forName("Latein"), tiere, true));
    QCOMPARE(describeKategorien(user),
             (QStringList{"Englisch:1:Tiere", "Latein:1:Tiere", "Leer:1:"}));
    QCOMPARE(tiere->kategorie.name, std::string("Englisch"));

    // A missing user category is refused.
    QVERIFY(!user.moveLectionToKategorie(CMXKategorie::forName("Neu"), tiere, true));
    // No category is created for the refused move.
    QCOMPARE(user.kategorien().size(), 3);

    QVERIFY(user.moveLectionToKategorie(CMXKategorie::forName("Leer"), tiere, true));
    QCOMPARE(describeKategorien(user), (QStringList{"Englisch:1:", "Latein:1:Tiere", "Leer:1:Tiere"}));
    QCOMPARE(tiere->kategorie.name, std::string("Leer"));
    // The sub-lesson's category follows its parent's, and it stays under that parent.
    QCOMPARE(sub->kategorie.name, std::string("Leer"));
    QCOMPARE(sub->parentLection, tiere);

    // Without removeFromCurrent the lesson stays in the current category too.
    CMXLection *extra = fileNewLesson(&user, QStringLiteral("Extra"), "Englisch");
    QVERIFY(user.moveLectionToKategorie(CMXKategorie::forName("Latein"), extra, false));
    QCOMPARE(describeKategorien(user),
             (QStringList{"Englisch:1:Extra", "Latein:1:Tiere,Extra", "Leer:1:Tiere"}));
    // Filing a lesson in a second category does not duplicate ownership: the user still owns three
    // lessons, the two Tiere and Extra.
    QCOMPARE(user.lectionList.size(), 3);

    // A sub-lesson moved to a category is a top-level lesson of the user's.
    QVERIFY(user.moveLectionToKategorie(CMXKategorie::forName("Latein"), sub, false));
    QVERIFY(tiere->subLections.isEmpty());
    QCOMPARE(sub->parentLection, nullptr);
    // The move takes it out of its parent's sub-lessons and appends it to the user's lessons.
    QCOMPARE(user.lectionList.last(), sub);
    QCOMPARE(describeKategorien(user),
             (QStringList{"Englisch:1:Extra", "Latein:1:Tiere,Extra,Hunde", "Leer:1:Tiere"}));
}

// The unassigned category is added when it is missing, whereas a missing user category is refused.
// With index 0 on Englisch, the lesson leaves Englisch.
void TestUser::moveIntoMissingUnassignedCategory()
{
    CMXUser user;
    CMXLection *lesson = fileNewLesson(&user, QStringLiteral("Tiere"), "Englisch");
    user.currentKategorie = 0;

    QVERIFY(user.moveLectionToKategorie(CMXKategorie::unassigned(), lesson, true));
    QCOMPARE(describeKategorien(user), (QStringList{"Englisch:1:", "Nicht zugewiesen:0:Tiere"}));
    QVERIFY(!lesson->kategorie.userDefined);
    // The lesson's own category copy is the unassigned one, with flag 0 and no lessons of its own.
    QVERIFY(lesson->kategorie.lectionList.isEmpty());

    // An index beyond the end must not come to mean the category just added.
    CMXUser other;
    CMXLection *second = fileNewLesson(&other, QStringLiteral("Farben"), "Englisch");
    // Index 1 names nothing before the move and would name the unassigned category after it. The
    // expected list shows Farben still in Englisch and once in unassigned.
    other.currentKategorie = 1;
    QVERIFY(other.moveLectionToKategorie(CMXKategorie::unassigned(), second, true));
    QCOMPARE(describeKategorien(other),
             (QStringList{"Englisch:1:Farben", "Nicht zugewiesen:0:Farben"}));
}

void TestUser::detachLection()
{
    CMXUser user;
    CMXLection *lesson = fileNewLesson(&user, QStringLiteral("Tiere"), "Englisch");
    CMXLection *kept = fileNewLesson(&user, QStringLiteral("Farben"), "Englisch");
    // Filed in a second category too: it leaves both.
    user.addKategorie(CMXKategorie::forName("Latein"));
    QVERIFY(user.moveLectionToKategorie(CMXKategorie::forName("Latein"), lesson, false));

    // detachLection takes the lesson out of every category and out of the user's list, and returns
    // ownership of it.
    const std::unique_ptr<CMXLection> taken = user.detachLection(lesson);
    QCOMPARE(taken.get(), lesson);
    QCOMPARE(describeKategorien(user), (QStringList{"Englisch:1:Farben", "Latein:1:"}));
    QCOMPARE(user.lectionList, QList<CMXLection *>{kept});
    // Handed over, not destroyed.
    QCOMPARE(taken->name, QStringLiteral("Tiere"));
    // A lesson the user does not hold is not handed over.
    CMXLection stranger(QStringLiteral("Fremd"));
    QVERIFY(!user.detachLection(&stranger));
    // Detaching a second time gives null, because the lesson no longer belongs to the user.
    QVERIFY(!user.detachLection(lesson));
    QCOMPARE(user.lectionList, QList<CMXLection *>{kept});
}

// Watched records report through isAlive whether they still exist, so the test sees which lessons
// and cards each release destroys.
void TestUser::takenLessonsGoWithTheirTrees()
{
    // The user is on the heap, so it can be destroyed before the final check.
    auto owner = std::make_unique<CMXUser>();
    CMXUser &user = *owner;
    // Every lesson gets one watched card, so a card that outlives its lesson, or dies alone, shows
    // up in living().
    const auto lesson = [&](const char *name, const char *kategorie, CMXLection *parent) {
        CMXLection *made = fileNewLesson<Watched<CMXLection>>(&user, QString::fromLatin1(name),
                                                              kategorie, parent);
        made->cards.append(std::make_unique<Watched<CMXVocable>>());
        return made;
    };
    // Englisch: Tiere (Hunde (Welpen)), Farben; Latein: Aves.
    CMXLection *tiere = lesson("Tiere", "Englisch", nullptr);
    CMXLection *hunde = lesson("Hunde", "Englisch", tiere);
    CMXLection *welpen = lesson("Welpen", "Englisch", hunde);
    CMXLection *farben = lesson("Farben", "Englisch", nullptr);
    CMXLection *aves = lesson("Aves", "Latein", nullptr);
    const QList<CMXLection *> all{tiere, hunde, welpen, farben, aves};
    QList<const CMXVocable *> cards;
    for (const CMXLection *each : all)
        cards << each->cards.first();
    // Names each lesson still alive, marking one whose card is gone, and reports by index a card
    // that outlived its lesson. An empty string means everything was destroyed.
    const auto living = [&] {
        QStringList names;
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (isAlive(all.at(i)))
                names << all.at(i)->name + (isAlive(cards.at(i)) ? "" : " without card");
            else if (isAlive(cards.at(i)))
                names << "card of " + QString::number(i);
        }
        return names.join(',');
    };

    // A sub-lesson goes with what is below it.
    tiere->removeSubLectionAt(0).reset();
    // removeSubLectionAt handed back Hunde, and releasing it destroyed Welpen below it and both of
    // their cards.
    QCOMPARE(living(), QString("Tiere,Farben,Aves"));

    // A top-level lesson goes with its sub-lessons; the other lessons stay.
    user.detachLection(tiere).reset();
    QCOMPARE(living(), QString("Farben,Aves"));
    // Tiere left Englisch and the user's list before it was destroyed.
    QCOMPARE(describeKategorien(user), (QStringList{"Englisch:1:Farben", "Latein:1:Aves"}));

    // The rest goes with the user.
    owner.reset();
    // Destroying the user frees Farben, Aves and their cards.
    QCOMPARE(living(), QString());
}

// The rows accept non-ASCII letters, blanks and dots inside a name. They refuse the empty name,
// "." and "..", either kind of slash, and an embedded NUL character.
void TestUser::isSafePathComponent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");

    QTest::newRow("plain") << "Anna" << true;
    QTest::newRow("umlaut and blank") << QString::fromUtf8("J\xc3\xbcrgen M") << true;
    QTest::newRow("dots inside") << "a..b" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("climbing") << "a/../b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << false;
}

void TestUser::isSafePathComponent()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(::isSafePathComponent(name), safe);
}

void TestUser::deleteProfileFolderRefusesUnsafeNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("dot dot") << QByteArray("..");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("climbing") << QByteArray("a/../b");
    QTest::newRow("dot") << QByteArray(".");
    QTest::newRow("absolute") << QByteArray("/tmp");
}

// Builds two profile folders, a loose file and a file outside profiles. An unsafe name must change
// nothing at all and must log "not deleted".
void TestUser::deleteProfileFolderRefusesUnsafeNames()
{
    QFETCH(QByteArray, name);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString profiles = root.path() + QStringLiteral("/profiles");
    QVERIFY(QDir().mkpath(profiles + QStringLiteral("/a")));
    QVERIFY(QDir().mkpath(profiles + QStringLiteral("/b")));
    writeFile(profiles + QStringLiteral("/a/a.profile"), "x");
    writeFile(profiles + QStringLiteral("/b/b.profile"), "x");
    writeFile(profiles + QStringLiteral("/loose.txt"), "x");
    // A file beside the profiles folder shows whether a name like ".." reaches outside it.
    writeFile(root.path() + QStringLiteral("/outside.txt"), "x");
    const QStringList before = treeOf(root.path());
    QFile::remove(errorLogPath());

    CMXUser user;
    user.setName(name.toStdString());
    user.deleteProfileFolder(profiles);

    // The whole tree, hidden entries included, must be unchanged.
    QCOMPARE(treeOf(root.path()), before);
    QVERIFY(profiletesting::errorLogText().contains(QStringLiteral("not deleted")));
}

// The backup and the hidden file go with the folder, while the sibling folder stays.
void TestUser::deleteProfileFolderRemovesItsFolder()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString profiles = root.path() + QStringLiteral("/profiles");
    // A Latin-1 name: the folder is named by its Unicode form.
    const QByteArray latin1Name("J\xfcrgen");
    const QString folder = profiles + QLatin1Char('/') + QString::fromLatin1(latin1Name);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(profiles + QStringLiteral("/Other")));
    writeFile(folder + QStringLiteral("/J\u00fcrgen.profile"), "x");
    writeFile(folder + QStringLiteral("/J\u00fcrgen.profile.bak"), "x");
    writeFile(folder + QStringLiteral("/.hidden"), "x");
    writeFile(profiles + QStringLiteral("/Other/Other.profile"), "x");

    CMXUser user;
    user.setName(latin1Name.toStdString());
    user.deleteProfileFolder(profiles);

    QVERIFY(!QFileInfo::exists(folder));
    // Only the sibling folder and its profile remain.
    QCOMPARE(treeOf(profiles), (QStringList{"Other", "Other/Other.profile"}));
}

// The media folder holds a link to a folder outside, and the user's folder a link to a file
// outside.
void TestUser::deleteProfileFolderRemovesSubFoldersNotLinkTargets()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString profiles = root.path() + QStringLiteral("/profiles");
    const QString elsewhere = root.path() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(profiles + QStringLiteral("/Anna/media")));
    writeFile(profiles + QStringLiteral("/Anna/Anna.profile"), "x");
    writeFile(profiles + QStringLiteral("/Anna/media/pic.png"), "x");
    writeFile(profiles + QStringLiteral("/Other/Other.profile"), "x");
    writeFile(elsewhere + QStringLiteral("/precious.txt"), "x");
    QVERIFY(QFile::link(elsewhere, profiles + QStringLiteral("/Anna/media/linked")));
    QVERIFY(QFile::link(elsewhere + QStringLiteral("/precious.txt"),
                        profiles + QStringLiteral("/Anna/file-link")));
    QFile::remove(errorLogPath());

    CMXUser user;
    user.setName("Anna");
    user.deleteProfileFolder(profiles);

    // The whole tree goes; what links inside it point to stays.
    QCOMPARE(treeOf(profiles), (QStringList{"Other", "Other/Other.profile"}));
    QCOMPARE(treeOf(elsewhere), QStringList{"precious.txt"});
    // The links go with the tree while their targets stay, and no failure is logged.
    QVERIFY(!profiletesting::errorLogText().contains(QStringLiteral("not deleted")));
}

void TestUser::deleteProfileFolderRefusesLinkedFolder()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString profiles = root.path() + QStringLiteral("/profiles");
    const QString elsewhere = root.path() + QStringLiteral("/elsewhere");
    QVERIFY(QDir().mkpath(profiles));
    QVERIFY(QDir().mkpath(elsewhere));
    writeFile(elsewhere + QStringLiteral("/precious.txt"), "x");
    // The user's folder is itself a link to a folder outside.
    QVERIFY(QFile::link(elsewhere, profiles + QStringLiteral("/Anna")));
    QFile::remove(errorLogPath());

    CMXUser user;
    user.setName("Anna");
    user.deleteProfileFolder(profiles);

    // The delete is refused, the target's file stays, and the refusal is logged.
    QVERIFY(QFileInfo::exists(elsewhere + QStringLiteral("/precious.txt")));
    QVERIFY(profiletesting::errorLogText().contains(QStringLiteral("not deleted")));
}

QTEST_GUILESS_MAIN(TestUser)
#include "tst_user.moc"
