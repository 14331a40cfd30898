/*
 * Checks CMXProgramOptions: its values on construction, reading and writing its binary options
 * record, the fallback for interval days, and how method ids map to entries of its methods list
 * and to selection bits. Records are built either as hex text through fromHex or word by word with
 * Bytes. deserialize gets a readVersion preset first, because the preset decides whether the
 * record starts with a version word (72 bytes) or not (68 bytes). maskForMethod reads the current
 * user of CMXDataHolder, so that test installs a user and cleanup removes it again.
 */
#include "app/cmxdataholder.h"
#include "encoding/cmxexception.h"
#include "learning/cmxlearnmethods.h"
#include "learning/cmxprogramoptions.h"
#include "user/cmxuser.h"

#include "bytebuilder.h"

#include <QtTest>

#include <array>

namespace {

using Days = QList<int>;

// The options record without its version word: method id, reserved word,
// language, six intervals, six reserved words, cards per day, combo index.
ByteVector recordBody(int32_t methodId, const Days &days)
{
    // Three leading words, six intervals, six reserved words and two trailing words make 17 words
    // of 4 bytes. That is the 68 bytes dueDayDefaults expects a preset of 99 to read.
    Bytes b;
    b.i32(methodId).i32(0).i32(0);
    // Days must hold six values to fill the six interval slots; a longer or shorter list would
    // shift every later field.
    for (int d : days)
        b.i32(d);
    for (int i = 0; i < 6; ++i)
        b.i32(0);
    b.i32(0).i32(0);
    return b.bytes;
}

// A QList form lets QCOMPARE match the arrays against Days literals and print both sides on
// failure.
Days toDays(const std::array<int32_t, 6> &values)
{
    return Days(values.begin(), values.end());
}

// Field values of the records below: method 1, reserved word 7, language 2,
// intervals 2 4 12 40 60 -1, reserved words 11 22 33 44 55 66, 20 cards per
// day, combo entry 3.
const char *const kBody = "01000000 07000000 02000000"
                          " 02000000 04000000 0c000000 28000000 3c000000 ffffffff"
                          " 0b000000 16000000 21000000 2c000000 37000000 42000000"
                          " 14000000 03000000";

} // namespace

// Each _data slot feeds rows to the slot of the same name without the suffix, which reads them
// with QFETCH.
class TestLearnOptions : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void freshOptions();
    void readRecord_data();
    void readRecord();
    void writeRecord();
    void shortRecordThrows_data();
    void shortRecordThrows();
    void dueDayDefaults_data();
    void dueDayDefaults();
    void selectMethod_data();
    void selectMethod();
    void currentMethodOutOfRange();
    void methodById();
    void selectedMethodBit_data();
    void selectedMethodBit();
    void maskForMethod_data();
    void maskForMethod();

private:
    // Only maskForMethod creates it; cleanup frees it after every test function.
    CMXUser *user = nullptr;
};

void TestLearnOptions::cleanup()
{
    // The user is unhooked from the holder before it is deleted, so the singleton keeps no pointer
    // to freed memory into the next test.
    CMXDataHolder::instance()->currentUser = nullptr;
    delete user;
    user = nullptr;
}

void TestLearnOptions::freshOptions()
{
    CMXProgramOptions options;
    QCOMPARE(options.version, 100u);
    QCOMPARE(options.methods.size(), 3);
    // The list order is timed, random, sequence, which is why id 2 sits at index 0 below.
    QVERIFY(qobject_cast<CMXLearnMthTimed *>(options.methods.at(0)));
    QVERIFY(qobject_cast<CMXLearnMthRandom *>(options.methods.at(1)));
    QVERIFY(qobject_cast<CMXLearnMthSequence *>(options.methods.at(2)));
    // Every method knows its options from the start, not only during a run.
    for (CMXLearnMthBase *method : options.methods)
        QCOMPARE(method->options, &options);
    // 5 is also the mask maskForMethod gives ids 0 and 2 when a user is logged in.
    QCOMPARE(options.boxMethodsMask, uint8_t(5));
    QCOMPARE(options.selectedMethodId, 2);
    QCOMPARE(options.selectedIndex, 0);
    QCOMPARE(options.currentMethod()->methodId(), 2);
    // Fresh options keep -1 in every interval slot; dueDayDefaults shows that a read of an
    // all-negative set fills in standard days instead.
    QCOMPARE(toDays(options.daysPerBox), Days({-1, -1, -1, -1, -1, -1}));
    QCOMPARE(toDays(options.workDaysPerBox), Days({0, 0, 0, 0, 0, 0}));
    QCOMPARE(options.cardsPerDay, 0);
    QCOMPARE(options.savedFlag, uint8_t(0));
}

void TestLearnOptions::readRecord_data()
{
    QTest::addColumn<uint>("preset");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("versionWord");
    QTest::addColumn<uint>("consumed");
    QTest::addColumn<uint>("readVersion");

    // Each row gives the readVersion preset, bytes placed before the record, the version word, the
    // byte count deserialize must return and the readVersion it must leave.
    QTest::newRow("72 bytes, version word") << 100u << QByteArray() << QByteArray("64000000")
                                            << 72u << 100u;
    QTest::newRow("version word replaces a later preset")
        << 150u << QByteArray() << QByteArray("65000000") << 72u << 101u;
    QTest::newRow("72 bytes at an offset") << 100u << QByteArray("aabbcc")
                                           << QByteArray("64000000") << 72u << 100u;
    // A preset of 99 reads no version word: the record is 68 bytes and readVersion stays 99.
    QTest::newRow("68 bytes, older user record") << 99u << QByteArray() << QByteArray() << 68u
                                                 << 99u;
    QTest::newRow("68 bytes at an offset") << 99u << QByteArray("aabbccdd") << QByteArray()
                                           << 68u << 99u;
}

void TestLearnOptions::readRecord()
{
    QFETCH(uint, preset);
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, versionWord);
    QFETCH(uint, consumed);
    QFETCH(uint, readVersion);

    // Trailing bytes must be left alone.
    const ByteVector in = fromHex(prefix + versionWord + " " + kBody + " eeeeeeee");
    // prefix holds no spaces, so half its length is its byte count, e.g. "aabbccdd" gives offset
    // 4.
    const unsigned offset = unsigned(prefix.size() / 2);

    CMXProgramOptions options;
    options.readVersion = preset;
    // The returned count covers the version word, when one is read, plus the body; it does not
    // include the prefix or the trailing word.
    QCOMPARE(options.deserialize(in, offset), consumed);
    QCOMPARE(options.readVersion, readVersion);
    QCOMPARE(options.selectedMethodId, 1);
    // Method id 1 from the record lands at index 2, the same mapping setSelectedMethod uses.
    QCOMPARE(options.selectedIndex, 2);
    QCOMPARE(options.currentMethod()->methodId(), 1);
    QCOMPARE(options.reservedInt, 7);
    QCOMPARE(options.languageIndex, 2);
    QCOMPARE(toDays(options.daysPerBox), Days({2, 4, 12, 40, 60, -1}));
    // The work intervals are copied from the stored intervals on read; the record has no slots of
    // its own for them.
    QCOMPARE(toDays(options.workDaysPerBox), Days({2, 4, 12, 40, 60, -1}));
    QCOMPARE(toDays(options.reservedInts), Days({11, 22, 33, 44, 55, 66}));
    QCOMPARE(options.cardsPerDay, 20);
    QCOMPARE(options.cardsPerDayComboIndex, 3);
}

void TestLearnOptions::writeRecord()
{
    CMXProgramOptions options;
    options.setSelectedMethod(1);
    options.reservedInt = 7;
    options.languageIndex = 2;
    options.daysPerBox = {{2, 4, 12, 40, 60, -1}};
    // The work intervals differ from daysPerBox here to show that only daysPerBox reaches the
    // record.
    options.workDaysPerBox = {{9, 9, 9, 9, 9, 9}};
    options.reservedInts = {{11, 22, 33, 44, 55, 66}};
    options.cardsPerDay = 20;
    options.cardsPerDayComboIndex = 3;
    options.readVersion = 99; // the preset of a read does not touch writing

    // The leading 0xaa byte checks that serialize appends after existing content: 1 + 72 = 73
    // bytes.
    ByteVector out{0xaa};
    options.serialize(out);
    // The written version word is the one the 100 preset reads, whatever readVersion holds.
    const ByteVector expected = fromHex(QByteArray("aa 64000000 ") + kBody);
    QCOMPARE(out.size(), size_t(73));
    QVERIFY(out == expected);
}

void TestLearnOptions::shortRecordThrows_data()
{
    QTest::addColumn<uint>("preset");
    QTest::addColumn<QByteArray>("bytes");

    QByteArray full = QByteArray("64000000 ") + kBody;
    // Chopping two hex digits drops the last byte, leaving one byte short of the length the preset
    // asks for.
    full.chop(2);
    QTest::newRow("71 of 72 bytes") << 100u << full;
    QByteArray old = kBody;
    old.chop(2);
    QTest::newRow("67 of 68 bytes") << 99u << old;
    // An empty buffer must throw as well, not return 0.
    QTest::newRow("empty") << 100u << QByteArray();
}

void TestLearnOptions::shortRecordThrows()
{
    QFETCH(uint, preset);
    QFETCH(QByteArray, bytes);

    CMXProgramOptions options;
    options.readVersion = preset;
    QVERIFY_THROWS_EXCEPTION(CMXDeserializationException,
                             options.deserialize(fromHex(bytes), 0));
}

void TestLearnOptions::dueDayDefaults_data()
{
    QTest::addColumn<Days>("stored");
    QTest::addColumn<Days>("expected");

    // Days filled in when every stored interval is negative.
    const Days standard{1, 3, 10, 30, 50, 80};
    QTest::newRow("none set") << Days{-1, -1, -1, -1, -1, -1} << standard;
    QTest::newRow("all negative") << Days{-5, -1, -2, -100, -1, -7} << standard;
    // The fallback is all or nothing: one value of 0 or more keeps the whole stored set, -1
    // entries included.
    QTest::newRow("one set keeps the unset ones") << Days{-1, 5, -1, -1, -1, -1}
                                                  << Days{-1, 5, -1, -1, -1, -1};
    QTest::newRow("zero counts as set") << Days{-1, -1, -1, -1, -1, 0}
                                        << Days{-1, -1, -1, -1, -1, 0};
    QTest::newRow("all set") << Days{2, 4, 8, 16, 32, 64} << Days{2, 4, 8, 16, 32, 64};
}

void TestLearnOptions::dueDayDefaults()
{
    QFETCH(Days, stored);
    QFETCH(Days, expected);

    CMXProgramOptions options;
    // Preset 99 makes deserialize read recordBody, which has no version word, as a whole 68-byte
    // record.
    options.readVersion = 99;
    QCOMPARE(options.deserialize(recordBody(2, stored), 0), 68u);
    QCOMPARE(toDays(options.daysPerBox), expected);
    QCOMPARE(toDays(options.workDaysPerBox), expected);
}

void TestLearnOptions::selectMethod_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("selectedId");
    QTest::addColumn<int>("selectedIndex");

    // Ids map to list indices 0 to 1, 1 to 2 and 2 to 0; any other id falls back to id 2.
    QTest::newRow("random") << 0 << 0 << 1;
    QTest::newRow("fixed order") << 1 << 1 << 2;
    QTest::newRow("long-term") << 2 << 2 << 0;
    QTest::newRow("unknown 7 becomes long-term") << 7 << 2 << 0;
    QTest::newRow("unknown -1 becomes long-term") << -1 << 2 << 0;
}

void TestLearnOptions::selectMethod()
{
    QFETCH(int, id);
    QFETCH(int, selectedId);
    QFETCH(int, selectedIndex);

    CMXProgramOptions set;
    set.setSelectedMethod(1); // a state to move away from
    set.setSelectedMethod(id);
    QCOMPARE(set.selectedMethodId, selectedId);
    QCOMPARE(set.selectedIndex, selectedIndex);
    QCOMPARE(set.currentMethod()->methodId(), selectedId);

    // The same fallback applies when the id comes from a record rather than a call.
    CMXProgramOptions read;
    read.readVersion = 99;
    read.deserialize(recordBody(id, {1, 2, 3, 4, 5, 6}), 0);
    QCOMPARE(read.selectedMethodId, selectedId);
    QCOMPARE(read.selectedIndex, selectedIndex);
    QCOMPARE(read.currentMethod()->methodId(), selectedId);
}

void TestLearnOptions::currentMethodOutOfRange()
{
    CMXProgramOptions options;
    // An index past either end makes currentMethod return the first method instead of failing.
    options.selectedIndex = 3;
    QCOMPARE(options.currentMethod(), options.methods.at(0));
    options.selectedIndex = -1;
    QCOMPARE(options.currentMethod(), options.methods.at(0));
}

void TestLearnOptions::methodById()
{
    CMXProgramOptions options;
    QVERIFY(qobject_cast<CMXLearnMthRandom *>(options.methodById(0)));
    QVERIFY(qobject_cast<CMXLearnMthSequence *>(options.methodById(1)));
    QVERIFY(qobject_cast<CMXLearnMthTimed *>(options.methodById(2)));
    // Ids outside 0 to 2 give nullptr, unlike setSelectedMethod, which falls back to id 2.
    QCOMPARE(options.methodById(3), nullptr);
    QCOMPARE(options.methodById(-1), nullptr);
}

void TestLearnOptions::selectedMethodBit_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("bit");
    // The bit is 1 shifted left by the id for ids 0 to 7; outside that range it is 0.
    QTest::newRow("random") << 0 << 1;
    QTest::newRow("long-term") << 2 << 4;
    QTest::newRow("last bit") << 7 << 128;
    QTest::newRow("past the bits") << 8 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TestLearnOptions::selectedMethodBit()
{
    QFETCH(int, id);
    QFETCH(int, bit);
    CMXProgramOptions options;
    // Set as it stands, past the fallback of setSelectedMethod.
    options.selectedMethodId = id;
    QCOMPARE(int(options.selectedMethodBit()), bit);
}

void TestLearnOptions::maskForMethod_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("mask");

    // With a user, ids 0 and 2 share mask 5, id 1 has mask 2 and unknown ids give 0.
    QTest::newRow("random") << true << 0 << 5;
    QTest::newRow("fixed order") << true << 1 << 2;
    QTest::newRow("long-term") << true << 2 << 5;
    QTest::newRow("unknown method") << true << 3 << 0;
    QTest::newRow("negative id") << true << -1 << 0;
    // Without a current user every id gives 0.
    for (int id = 0; id < 3; ++id)
        QTest::addRow("nobody logged in, method %d", id) << false << id << 0;
}

void TestLearnOptions::maskForMethod()
{
    QFETCH(bool, loggedIn);
    QFETCH(int, id);
    QFETCH(int, mask);

    CMXDataHolder *holder = CMXDataHolder::instance();
    if (loggedIn) {
        // The test object owns the user and cleanup frees it, so a failing QCOMPARE that returns
        // early still releases it.
        user = new CMXUser;
        holder->currentUser = user;
        // The bits do not follow the method the user has chosen.
        user->options.setSelectedMethod(1);
    } else {
        holder->currentUser = nullptr;
    }
    // The global-scope qualifier picks the free function, not the slot of the same name.
    QCOMPARE(int(::maskForMethod(id)), mask);
}

QTEST_GUILESS_MAIN(TestLearnOptions)
#include "tst_learnoptions.moc"
