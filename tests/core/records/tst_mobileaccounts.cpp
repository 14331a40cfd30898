/*
 * Checks how CMXMobileUserListe writes and reads its byte form: a little-endian version word of
 * 100, an account count, each account record, then the current index. Cases build expected bytes
 * with the bytes() and concat() helpers and compare them through QByteArray. Both writing and
 * reading keep the index only within 0 to 999 and put 0 in place of anything else. Reading appends
 * to the accounts already in the list. Refused input leaves those accounts in place, along with
 * any appended before the failure.
 */
#include "encoding/cmxexception.h"
#include "records/cmxmobileaccounts.h"

#include "bytebuilder.h"

#include <QtTest>

namespace {

// Each int is truncated to its low byte, so callers pass values 0 to 255 and write multibyte
// numbers low byte first.
ByteVector bytes(std::initializer_list<int> values)
{
    ByteVector out;
    for (int v : values)
        out.push_back(static_cast<unsigned char>(v));
    return out;
}

// One account record: type 0, header word 1, "ab", "".
const ByteVector kAccountAb = bytes({0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
                                     'a', 'b', 0x00, 0x00, 0x00, 0x00});

// Joins the parts in the order given; with kAccountAb being 16 bytes, a list of one account comes
// to 4 + 4 + 16 + 4 = 28 bytes and one of two to 44.
ByteVector concat(std::initializer_list<ByteVector> parts)
{
    ByteVector out;
    for (const ByteVector &part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

} // namespace

class TestMobileAccounts : public QObject
{
    Q_OBJECT

private slots:
    void writesList_data();
    void writesList();
    void readsList_data();
    void readsList();
    void refusesShortData_data();
    void refusesShortData();
    void accountCopiesUnstoredEntry();
};

void TestMobileAccounts::writesList_data()
{
    // indexAfter is the currentIndex expected once serialize() returns, since writing an
    // out-of-range index also resets the member.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("indexAfter");

    QTest::newRow("empty list, index 5")
        << 5 << false
        << toArray(bytes({100, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0})) << 5;
    // 1000 is one past the highest index kept, so both the written word and currentIndex become 0;
    // 999 survives as E7 03 00 00.
    QTest::newRow("index 1000 written as 0")
        << 1000 << false << toArray(bytes({100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << 0;
    QTest::newRow("index -1 written as 0")
        << -1 << false << toArray(bytes({100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << 0;
    QTest::newRow("index 999 kept")
        << 999 << false << toArray(bytes({100, 0, 0, 0, 0, 0, 0, 0, 0xE7, 0x03, 0, 0})) << 999;
    // unstoredEntry is set on the account, but the expected bytes hold only the 16-byte kAccountAb
    // record, so that member never reaches the output.
    QTest::newRow("one account, no unstored entry written")
        << 3 << true
        << toArray(concat({bytes({100, 0, 0, 0, 1, 0, 0, 0}), kAccountAb, bytes({3, 0, 0, 0})}))
        << 3;
}

void TestMobileAccounts::writesList()
{
    QFETCH(int, index);
    QFETCH(bool, withAccount);
    QFETCH(QByteArray, expected);
    QFETCH(int, indexAfter);

    CMXMobileUserListe list;
    list.currentIndex = index;
    if (withAccount) {
        CMXHolderMobileAcc account;
        account.firstEntry = "ab";
        account.unstoredEntry = "never written";
        list.accounts.append(account);
    }
    ByteVector out;
    list.serialize(out);
    // The output is compared as a QByteArray so that a mismatch is printed as bytes.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out.data()), qsizetype(out.size())),
             expected);
    QCOMPARE(list.currentIndex, indexAfter);
}

void TestMobileAccounts::readsList_data()
{
    QTest::addColumn<QByteArray>("data");
    // consumed is what deserialize() returns: the number of bytes read from offset 0.
    QTest::addColumn<unsigned>("consumed");
    QTest::addColumn<int>("accounts");
    QTest::addColumn<int>("index");

    // The list starts with one account "old" and index 7: a refused version
    // must leave both alone.
    QTest::newRow("version 101 consumes 4, changes nothing")
        << toArray(bytes({101, 0, 0, 0, 1, 0, 0, 0, 9, 9, 9, 9})) << 4u << 1 << 7;
    // Any version word other than 100 is read and nothing else, so 4 bytes are consumed even when
    // more data follows, as the 101 row shows.
    QTest::newRow("version 99 consumes 4, changes nothing")
        << toArray(bytes({99, 0, 0, 0})) << 4u << 1 << 7;
    QTest::newRow("empty list, index 5")
        << toArray(bytes({100, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0})) << 12u << 1 << 5;
    // 1000 arrives as E8 03; the list then holds the preset "old" account plus the one read, hence
    // 2, and the index falls back to 0.
    QTest::newRow("one account, index 1000 reads as 0")
        << toArray(concat({bytes({100, 0, 0, 0, 1, 0, 0, 0}), kAccountAb,
                           bytes({0xE8, 0x03, 0, 0})}))
        << 28u << 2 << 0;
    // FF FF FF FF reads as -1 and is replaced by 0 like any value outside 0 to 999.
    QTest::newRow("two accounts, negative index reads as 0")
        << toArray(concat({bytes({100, 0, 0, 0, 2, 0, 0, 0}), kAccountAb, kAccountAb,
                           bytes({0xFF, 0xFF, 0xFF, 0xFF})}))
        << 44u << 3 << 0;
}

void TestMobileAccounts::readsList()
{
    QFETCH(QByteArray, data);
    QFETCH(unsigned, consumed);
    QFETCH(int, accounts);
    QFETCH(int, index);

    // The preset account and index 7 let each row show what reading adds or leaves alone.
    CMXMobileUserListe list;
    CMXHolderMobileAcc old;
    old.firstEntry = "old";
    list.accounts.append(old);
    list.currentIndex = 7;

    const ByteVector in(data.begin(), data.end());
    QCOMPARE(list.deserialize(in, 0), consumed);
    QCOMPARE(list.accounts.size(), accounts);
    QCOMPARE(list.currentIndex, index);
    // Read accounts go after the preset one instead of replacing it.
    QCOMPARE(list.accounts.first().firstEntry, std::string("old"));
    for (int i = 1; i < list.accounts.size(); ++i) {
        const CMXHolderMobileAcc &read = list.accounts.at(i);
        QCOMPARE(read.messageType, uint16_t(0));
        QCOMPARE(read.headerWord, uint32_t(1));
        QCOMPARE(read.firstEntry, std::string("ab"));
        QCOMPARE(read.secondEntry, std::string());
    }
}

void TestMobileAccounts::refusesShortData_data()
{
    QTest::addColumn<QByteArray>("data");
    // accountsKept is how many accounts remain appended once deserialize() throws.
    QTest::addColumn<int>("accountsKept");

    QTest::newRow("no count") << toArray(bytes({100, 0, 0, 0})) << 0;
    QTest::newRow("no index") << toArray(bytes({100, 0, 0, 0, 0, 0, 0, 0})) << 0;
    // The second account announces a first string of 5 bytes but only 4 follow, so the throw comes
    // after the first account was appended, and that account is kept.
    QTest::newRow("second account cut inside its first string")
        << toArray(concat({bytes({100, 0, 0, 0, 2, 0, 0, 0}), kAccountAb,
                           bytes({0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 'x', 'y', 'z', 'w'})}))
        << 1;
    // Here the refusal leaves nothing appended, although one complete account precedes the two cut
    // bytes.
    QTest::newRow("count larger than the bytes can hold")
        << toArray(concat({bytes({100, 0, 0, 0, 2, 0, 0, 0}), kAccountAb, bytes({0, 0})})) << 0;
    // A count of 0xFFFFFFFF against four remaining bytes is refused with no account appended.
    QTest::newRow("count far beyond the data")
        << toArray(bytes({100, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})) << 0;
}

void TestMobileAccounts::refusesShortData()
{
    QFETCH(QByteArray, data);
    QFETCH(int, accountsKept);

    CMXMobileUserListe list;
    const ByteVector in(data.begin(), data.end());
    // The list starts empty, so accountsKept counts only accounts appended by this call.
    QVERIFY_THROWS_EXCEPTION(CMXDeserializationException, list.deserialize(in, 0));
    QCOMPARE(list.accounts.size(), accountsKept);
}

void TestMobileAccounts::accountCopiesUnstoredEntry()
{
    CMXHolderMobileAcc account;
    // A new account starts at version 100, the same word the list writes.
    QCOMPARE(account.version, uint32_t(100));
    account.messageType = 9;
    account.firstEntry = "a";
    account.secondEntry = "b";
    account.unstoredEntry = "c";
    // The copy constructor carries unstoredEntry along with the stored members, even though
    // serialize() leaves it out.
    const CMXHolderMobileAcc copy(account);
    QCOMPARE(copy.messageType, uint16_t(9));
    QCOMPARE(copy.unstoredEntry, std::string("c"));
    QCOMPARE(copy.version, uint32_t(100));
}

QTEST_GUILESS_MAIN(TestMobileAccounts)
#include "tst_mobileaccounts.moc"
