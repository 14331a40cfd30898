/*
 * Tests CMXLection, a lesson that owns its cards and sub-lessons and carries a category. On the
 * reading side it covers version 148 records and the older layouts down to 101, byte-exact writing
 * and round trips, and the refusal of truncated data, oversized counts and deep nesting. On the
 * tree side it covers card and sub-lesson access and removal, selection bits marked down the
 * subtree, category assignment, statistics, due lessons and CSV export. Records are built with
 * Bytes and the card-record helpers. Watched wrappers and CountingNew track lifetimes, so the
 * ownership tests can see what a lesson frees. A CMXUser or a fixed day source is set up in a test
 * only where the behaviour depends on it.
 */
#include "countingnew.h"

#include "app/cmxdataholder.h"
#include "encoding/cmxexception.h"
#include "learning/cmxprogramoptions.h"
#include "learning/dayclock.h"
#include "lessonnames.h"
#include "lessonrecordbytes.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "user/cmxuser.h"
#include "watchedrecords.h"

#include <QtTest>

#include <memory>
#include <sstream>
#include <type_traits>

Q_DECLARE_METATYPE(ByteVector)

namespace {

// A block of 32 distinct characters, so a read that misplaces the block bytes shows up in blockOf.
const std::string kBlock = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
const std::string kZeroBlock(32, '0');

// Copies the 32-byte reserved block into a string for comparison.
std::string blockOf(const CMXLection &lesson)
{
    return std::string(lesson.reservedBlock.begin(), lesson.reservedBlock.end());
}

// A version 148 lesson without cards, sub-lessons or filed lessons.
ByteVector plainLesson148(const QString &name, unsigned char mask, const std::string &kategorie)
{
    // The lesson layout of newLessonRecord, but with the given selection bits and a user-defined
    // category of the given name.
    return Bytes()
            .u32(148).u32(32).raw(kZeroBlock).qstr(name).u32(0).u32(0).u8(mask)
            .add(emptyCategoryRecord(kategorie, true))
            .bytes;
}

// The lesson "Verben": one card, one sub-lesson, selection bits 5, filed
// under "Englisch". Written back unchanged.
ByteVector verbenLesson()
{
    // The card fields, as readVersion148 reads them back, are question, answer and an empty
    // mnemonic; reverse box 1, reverse count 2, box 3 and count 4; active; last learn day 11005;
    // reserved flag 1.
    return Bytes()
            .u32(148).u32(32).raw(kBlock).qstr(QStringLiteral("Verben"))
            .u32(1)
            .add(cardRecord148(QStringLiteral("gehen"), QStringLiteral("to go"), QString(), 1,
                                  2, 3, 4, true, 11005, 1))
            .u32(1)
            .add(plainLesson148(QStringLiteral("Unregelmäßig"), 2, "Englisch"))
            .u8(5)
            .add(emptyCategoryRecord("Englisch", true))
            .bytes;
}

// Reads bytes into a new lesson, which goes at scope end.
struct ReadLesson
{
    // The reader fills this default lesson, and the unique_ptr frees whatever it read, even after
    // a throw.
    std::unique_ptr<CMXLection> lesson = std::make_unique<CMXLection>();
};

// Card: CMXVocable or a class derived from it.
template <class Card = CMXVocable>
std::unique_ptr<CMXVocable> newCard(const QString &question, bool active = true)
{
    // Built as Card but held as the base type, so a Watched card can stand in the same lists as a
    // plain one.
    std::unique_ptr<CMXVocable> card = std::make_unique<Card>();
    card->setQuestion(question);
    card->active = active;
    return card;
}

// The fold appends the cards in argument order; each unique_ptr passes to the lesson.
template <class... Cards>
void addCards(CMXLection *lesson, Cards &&...cards)
{
    (lesson->cards.append(std::forward<Cards>(cards)), ...);
}

// Lesson: CMXLection or a class derived from it.
template <class Lesson = CMXLection>
CMXLection *addSub(CMXLection *parent, const QString &name)
{
    // append returns the raw pointer; the parent link is set by hand, as the reader sets it for
    // sub-lessons it reads.
    CMXLection *sub = parent->subLections.append(std::make_unique<Lesson>(name));
    sub->parentLection = parent;
    return sub;
}

} // namespace

class TestLection : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void readVersion148_data();
    void readVersion148();
    void readOlderVersions_data();
    void readOlderVersions();
    void readVersion102_data();
    void readVersion102();

    void writeNewLesson();
    void roundTrip_data();
    void roundTrip();

    void truncatedData_data();
    void truncatedData();
    void truncationKeepsWhatWasRead();
    void hostileCounts_data();
    void hostileCounts();
    void nestingLimit_data();
    void nestingLimit();

    void cardAndSubLessonAccess();
    void removeCardAt_data();
    void removeCardAt();
    void removeSubLectionAt_data();
    void removeSubLectionAt();

    void markAndUnmark_data();
    void markAndUnmark();
    void setKategorieRecursive();

    void collectStatistics_data();
    void collectStatistics();
    void collectStatisticsOverSubtree();
    void countActiveCards();
    void collectDueLections_data();
    void collectDueLections();
    void countDueCardsWithoutMethod();

    void writeCsvLine_data();
    void writeCsvLine();
    void writeCsvSkipsInactiveAndSubLessons();

    void lessonOwnsItsTree_data();
    void lessonOwnsItsTree();
    void carriedLessonsGoWithTheLesson_data();
    void carriedLessonsGoWithTheLesson();
};

// Runs after each test function: restores the default day source and checks that no CMXUser made
// by a test is left as current user.
void TestLection::cleanup()
{
    setDayNumberSource({});
    QVERIFY(CMXDataHolder::instance()->currentUser == nullptr);
}

// --- reading ---

void TestLection::readVersion148_data()
{
    QTest::addColumn<unsigned>("offset");
    // An offset of 7 checks that the reader starts at the offset and counts only the bytes it
    // uses.
    QTest::newRow("at the start") << 0u;
    QTest::newRow("inside a larger vector") << 7u;
}

void TestLection::readVersion148()
{
    QFETCH(unsigned, offset);
    // The card list also holds a card whose own version word says 102: it
    // takes those 4 bytes only.
    const ByteVector record =
            Bytes()
                    .u32(148).u32(32).raw(kBlock).qstr(QStringLiteral("Verben"))
                    .u32(2)
                    .add(cardRecord148(QStringLiteral("gehen"), QStringLiteral("to go"),
                                          QStringLiteral("Eselsbrücke"), 1, 2, 3, 4, false,
                                          11005, 1))
                    .u32(102)
                    .u32(1)
                    .add(plainLesson148(QStringLiteral("Unregelmäßig"), 2, "Deutsch"))
                    .u8(5)
                    .add(emptyCategoryRecord("Englisch", true))
                    .bytes;
    // Filler before and three bytes after the record; the return value must equal the record's
    // size.
    ByteVector data(offset, 0xEE);
    data.insert(data.end(), record.begin(), record.end());
    data.insert(data.end(), {0xAA, 0xBB, 0xCC});

    ReadLesson read;
    CMXLection &lesson = *read.lesson;
    QCOMPARE(lesson.deserialize(data, offset), unsigned(record.size()));

    QCOMPARE(lesson.readVersion, 148u);
    QCOMPARE(blockOf(lesson), kBlock);
    QCOMPARE(lesson.name, QStringLiteral("Verben"));
    QCOMPARE(lesson.cards.size(), 2);
    // Every field of the 148 card must land in its own member.
    const CMXVocable *card = lesson.cards.at(0);
    QCOMPARE(card->question(), QStringLiteral("gehen"));
    QCOMPARE(card->answer(), QStringLiteral("to go"));
    QCOMPARE(card->mnemonic(), QStringLiteral("Eselsbrücke"));
    QCOMPARE(card->reverseBox, int8_t(1));
    QCOMPARE(card->reverseTimesAnswered, 2);
    QCOMPARE(card->box, int8_t(3));
    QCOMPARE(card->timesAnswered, 4);
    QCOMPARE(card->active, false);
    QCOMPARE(card->lastLearnDay, 11005);
    QCOMPARE(card->reservedFlag, 1);
    // The second card, given only its version word 102, is read as an empty card.
    QVERIFY(lesson.cards.at(1)->question().isEmpty());

    QCOMPARE(lesson.subLections.size(), 1);
    const CMXLection *sub = lesson.subLections.at(0);
    QCOMPARE(sub->name, QStringLiteral("Unregelmäßig"));
    // The reader links each sub-lesson to the lesson being read.
    QCOMPARE(sub->parentLection, &lesson);
    QCOMPARE(sub->methodMask, uint8_t(2));
    // The sub-lesson keeps its own category, "Deutsch", apart from the parent's "Englisch".
    QCOMPARE(sub->kategorie.name, std::string("Deutsch"));

    QCOMPARE(lesson.methodMask, uint8_t(5));
    QCOMPARE(lesson.parentLection, nullptr);
    QCOMPARE(lesson.kategorie.name, std::string("Englisch"));
    QCOMPARE(lesson.kategorie.userDefined, true);
    // The category read into a lesson carries no lesson list.
    QVERIFY(lesson.kategorie.lectionList.isEmpty());
}

void TestLection::readOlderVersions_data()
{
    QTest::addColumn<unsigned>("version");
    QTest::addColumn<unsigned>("randomWord");
    QTest::addColumn<unsigned>("fixedWord");
    QTest::addColumn<QByteArray>("kategorieName");
    QTest::addColumn<unsigned>("longTermWord");
    QTest::addColumn<bool>("withUser");
    QTest::addColumn<int>("expectedMask");
    QTest::addColumn<QByteArray>("expectedKategorie");
    QTest::addColumn<bool>("expectedUserDefined");

    const QByteArray en("Englisch");
    const QByteArray builtIn("Nicht zugewiesen");
    // For 147 each of the three words sets bits only when it is exactly 1: random gives 5, fixed
    // order 2, long-term 5, and all three together 7.
    QTest::newRow("147 random word") << 147u << 1u << 0u << en << 0u << true << 5 << en << true;
    QTest::newRow("147 fixed-order word") << 147u << 0u << 1u << en << 0u << true << 2 << en << true;
    QTest::newRow("147 long-term word") << 147u << 0u << 0u << en << 1u << true << 5 << en << true;
    QTest::newRow("147 all words") << 147u << 1u << 1u << en << 1u << true << 7 << en << true;
    // Words of 2, 0xFFFFFFFF and 3 set no bit.
    QTest::newRow("147 words other than 1")
            << 147u << 2u << 0xFFFFFFFFu << en << 3u << true << 0 << en << true;
    // Without a current user the words are read but set no bit.
    QTest::newRow("147 without current user")
            << 147u << 1u << 1u << en << 1u << false << 0 << en << true;
    // Versions 145 to 147 carry the raw 32-byte block; 144 and below read no block and get the
    // zero block.
    QTest::newRow("146 raw block") << 146u << 0u << 1u << en << 0u << true << 2 << en << true;
    QTest::newRow("145 raw block") << 145u << 0u << 0u << en << 1u << true << 5 << en << true;
    QTest::newRow("144 no raw block") << 144u << 1u << 0u << en << 0u << true << 5 << en << true;
    // An empty category name or the exact built-in name gives the built-in category, as forName
    // does; a lower-case first letter keeps a user-defined category.
    QTest::newRow("140 empty category name")
            << 140u << 0u << 0u << QByteArray() << 0u << true << 0 << builtIn << false;
    QTest::newRow("140 built-in category name")
            << 140u << 0u << 0u << builtIn << 0u << true << 0 << builtIn << false;
    QTest::newRow("140 built-in name in lower case")
            << 140u << 0u << 0u << QByteArray("nicht zugewiesen") << 0u << true << 0
            << QByteArray("nicht zugewiesen") << true;
}

void TestLection::readOlderVersions()
{
    QFETCH(unsigned, version);
    QFETCH(unsigned, randomWord);
    QFETCH(unsigned, fixedWord);
    QFETCH(QByteArray, kategorieName);
    QFETCH(unsigned, longTermWord);
    QFETCH(bool, withUser);
    QFETCH(int, expectedMask);
    QFETCH(QByteArray, expectedKategorie);
    QFETCH(bool, expectedUserDefined);

    const std::string rawBlock = "abcdefghijklmnopqrstuvwxyz!?#+-*";
    Bytes r;
    // Layout: version, the raw block from 145 on, name, one old-format card, one sub-lesson, the
    // random and fixed-order words, the category name and the long-term word.
    r.u32(version);
    if (version >= 145)
        r.raw(rawBlock);
    r.qstr(QStringLiteral("Alt"));
    r.u32(1).add(oldCardRecord(version, QStringLiteral("Frage"), 2, 9));
    // One sub-lesson of version 102, complete with its own version word.
    r.u32(1).u32(102).str("").str("").u32(0);
    r.u32(randomWord).u32(fixedWord).str(kategorieName.toStdString()).u32(longTermWord);
    ByteVector data = r.bytes;
    // One byte past the record that the reader must not use, hence size - 1 below.
    data.push_back(0x77);

    std::unique_ptr<CMXUser> user;
    if (withUser)
        user = std::make_unique<CMXUser>();

    ReadLesson read;
    CMXLection &lesson = *read.lesson;
    QCOMPARE(lesson.deserialize(data, 0), unsigned(data.size() - 1));

    QCOMPARE(lesson.readVersion, version);
    QCOMPARE(blockOf(lesson), version >= 145 ? rawBlock : kZeroBlock);
    QCOMPARE(lesson.name, QStringLiteral("Alt"));
    QCOMPARE(lesson.cards.size(), 1);
    const CMXVocable *card = lesson.cards.at(0);
    QCOMPARE(card->question(), QStringLiteral("Frage"));
    QCOMPARE(card->box, int8_t(2));
    // The old card's last field lands in reservedFlag only for versions 141 to 146; every other
    // version gives 1.
    QCOMPARE(card->reservedFlag, (version >= 141 && version <= 146) ? 9 : 1);
    QCOMPARE(lesson.subLections.size(), 1);
    // A 102 sub-lesson is named "Imported" whatever its strings hold.
    QCOMPARE(lesson.subLections.at(0)->name, QStringLiteral("Imported"));
    QCOMPARE(lesson.subLections.at(0)->parentLection, &lesson);
    QCOMPARE(int(lesson.methodMask), expectedMask);
    QCOMPARE(QByteArray::fromStdString(lesson.kategorie.name), expectedKategorie);
    QCOMPARE(lesson.kategorie.userDefined, expectedUserDefined);
}

void TestLection::readVersion102_data()
{
    QTest::addColumn<unsigned>("cardCount");
    QTest::newRow("three cards") << 3u;
    QTest::newRow("no cards") << 0u;
}

void TestLection::readVersion102()
{
    QFETCH(unsigned, cardCount);
    // Two dropped 8-bit strings, then the card count; the cards take no bytes.
    const ByteVector record =
            Bytes().u32(102).str("xyz").str("C:\\alt\\datei").u32(cardCount).bytes;
    // Four trailing bytes must stay unread, since 102 cards take no bytes.
    ByteVector data = record;
    data.insert(data.end(), {0x01, 0x02, 0x03, 0x04});

    // A current user exists for this read.
    std::unique_ptr<CMXUser> user = std::make_unique<CMXUser>();
    ReadLesson read;
    CMXLection &lesson = *read.lesson;
    QCOMPARE(lesson.deserialize(data, 0), unsigned(record.size()));

    QCOMPARE(lesson.name, QStringLiteral("Imported"));
    QCOMPARE(blockOf(lesson), kZeroBlock);
    // cardCount empty, active cards in box 0 are made.
    QCOMPARE(lesson.cards.size(), qsizetype(cardCount));
    for (const CMXVocable *card : lesson.cards) {
        QVERIFY(card->question().isEmpty());
        QVERIFY(card->answer().isEmpty());
        QCOMPARE(card->box, int8_t(0));
        QCOMPARE(card->active, true);
    }
    QVERIFY(lesson.subLections.isEmpty());
    QCOMPARE(lesson.methodMask, uint8_t(0));
    // Version 102 gives no bits and the built-in category.
    QCOMPARE(lesson.kategorie.name, std::string("Nicht zugewiesen"));
    QCOMPARE(lesson.kategorie.userDefined, false);
}

// --- writing ---

void TestLection::writeNewLesson()
{
    CMXLection lesson(QStringLiteral("Neu"));
    ByteVector out{0x42};
    // serialize appends after the existing 0x42.
    lesson.serialize(out);

    // A new lesson writes version 148 and the 32-byte zero block, then the name as byte length 6
    // and two bytes per character, low byte first. Zero cards, zero sub-lessons and bits 0 follow,
    // and last comes the default category: version 100, name length 9 and name, flag 1, no
    // lessons.
    const ByteVector expected = Bytes()
                                        .u8(0x42)
                                        .u32(148).u32(32).raw(kZeroBlock)
                                        .u32(6).raw(std::string("N\0e\0u\0", 6))
                                        .u32(0).u32(0).u8(0)
                                        .u32(100).u32(9).raw("unbenannt").u8(1).u32(0)
                                        .bytes;
    QCOMPARE(out, expected);
}

void TestLection::roundTrip_data()
{
    QTest::addColumn<ByteVector>("record");

    QTest::newRow("card, sub-lesson and category") << verbenLesson();
    // Bits 0x85 include the high bit and must come back unchanged.
    QTest::newRow("selection bits with the high bit")
            << plainLesson148(QStringLiteral("Hoch"), 0x85, "K");
    // A block length of 0 and an empty name are written back as read, not filled with defaults.
    QTest::newRow("empty reserved block and lesson name, built-in category")
            << Bytes().u32(148).u32(0).qstr(QString()).u32(0).u32(0).u8(0)
                       .add(emptyCategoryRecord("Nicht zugewiesen", false))
                       .bytes;
    // A lesson list inside the stored category stays as read.
    QTest::newRow("lessons inside the category record")
            << Bytes()
                       .u32(148).u32(32).raw(kZeroBlock).qstr(QStringLiteral("Außen"))
                       .u32(0).u32(0).u8(4)
                       .u32(100).str("Gefüllt").boolean(true).u32(2)
                       .add(verbenLesson())
                       .add(plainLesson148(QStringLiteral("Zwei"), 1, "X"))
                       .bytes;
}

void TestLection::roundTrip()
{
    QFETCH(ByteVector, record);
    ReadLesson read;
    // The whole record must be used, and writing it again must give the same bytes.
    QCOMPARE(read.lesson->deserialize(record, 0), unsigned(record.size()));
    ByteVector out;
    read.lesson->serialize(out);
    QCOMPARE(out, record);
}

// --- damaged and hostile data ---

void TestLection::truncatedData_data()
{
    QTest::addColumn<ByteVector>("record");
    QTest::newRow("version 148") << verbenLesson();
    // Lessons inside the category record must also fail on every cut.
    QTest::newRow("version 148, lessons inside the category")
            << Bytes().u32(148).u32(0).qstr(QString()).u32(0).u32(0).u8(0)
                       .u32(100).str("K").boolean(true).u32(1).add(verbenLesson())
                       .bytes;
    // A 147 record with a card, a nested 148 sub-lesson and all four trailing fields.
    QTest::newRow("version 147")
            << Bytes().u32(147).raw(kBlock).qstr(QStringLiteral("Alt"))
                       .u32(1).add(oldCardRecord(147, QStringLiteral("F"), 1, 0))
                       .u32(1).add(verbenLesson())
                       .u32(1).u32(0).str("Kat").u32(1)
                       .bytes;
    // A 145 record with no cards and no sub-lessons, so the trailing fields are the last to be
    // cut.
    QTest::newRow("version 145")
            << Bytes().u32(145).raw(kBlock).qstr(QStringLiteral("Alt")).u32(0).u32(0)
                       .u32(0).u32(0).str("Kat").u32(0)
                       .bytes;
    // Two strings and a count of two empty cards.
    QTest::newRow("version 102") << Bytes().u32(102).str("a").str("b").u32(2).bytes;
}

void TestLection::truncatedData()
{
    QFETCH(ByteVector, record);
    // A current user is present so that the 147 and 145 rows read their selection words.
    std::unique_ptr<CMXUser> user = std::make_unique<CMXUser>();
    // Every field is needed: each cut short record is refused, and what was
    // read before the cut is still released.
    for (size_t length = 0; length < record.size(); ++length) {
        // Cuts run from length 0 up to one byte short of the full record.
        const ByteVector cut(record.begin(), record.begin() + static_cast<long>(length));
        ReadLesson read;
        bool thrown = false;
        try {
            read.lesson->deserialize(cut, 0);
        } catch (const CMXException &) {
            thrown = true;
        }
        QVERIFY2(thrown, qPrintable(QStringLiteral("length %1").arg(length)));
    }
}

void TestLection::truncationKeepsWhatWasRead()
{
    // Cut inside the second card: the first card and nothing after it stays.
    const ByteVector second = cardRecord148(QStringLiteral("b"), QString(), QString(), 0, 0, 0, 0,
                                            true, 0, 0);
    // The second card gets only its first 10 bytes.
    const ByteVector data =
            Bytes()
                    .u32(148).u32(0).qstr(QStringLiteral("Teil"))
                    .u32(2)
                    .add(cardRecord148(QStringLiteral("a"), QString(), QString(), 0, 0, 0, 0,
                                          true, 0, 0))
                    .add(ByteVector(second.begin(), second.begin() + 10))
                    .bytes;
    ReadLesson read;
    QVERIFY_THROWS_EXCEPTION(CMXDeserializationException, read.lesson->deserialize(data, 0));
    // After the throw the name and the first card stay, and the cut card is not added.
    QCOMPARE(read.lesson->name, QStringLiteral("Teil"));
    QCOMPARE(read.lesson->cards.size(), 1);
    QCOMPARE(read.lesson->cards.at(0)->question(), QStringLiteral("a"));
}

void TestLection::hostileCounts_data()
{
    QTest::addColumn<ByteVector>("data");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("reader");

    // The cap on empty cards, which take no bytes, over the whole record.
    const uint32_t limit = CLessonReadScope::kMaxEmptyCards;
    const QString lessonReader = QStringLiteral("CMXLection::deserialize");
    const QString kategorieReader = QStringLiteral("CMXKategorie::deserialize");
    auto lesson102 = [](uint32_t cards) {
        return Bytes().u32(102).str("").str("").u32(cards).bytes;
    };

    // A card count of 0xFFFFFFFF with hardly any bytes after it must be refused before any cards
    // are made.
    QTest::newRow("148 card count beyond the data")
            << Bytes().u32(148).u32(0).qstr(QString()).u32(0xFFFFFFFF).u32(0).bytes
            << true << lessonReader;
    // A sub-lesson count of 0x10000000 with only a category record after it.
    QTest::newRow("148 sub-lesson count beyond the data")
            << Bytes().u32(148).u32(0).qstr(QString()).u32(0).u32(0x10000000).u8(0)
                       .add(emptyCategoryRecord("K", true))
                       .bytes
            << true << lessonReader;
    // The refusal comes from the category reader, and its message names that reader.
    QTest::newRow("category lesson count beyond the data")
            << Bytes().u32(148).u32(0).qstr(QString()).u32(0).u32(0).u8(0)
                       .u32(100).str("K").boolean(true).u32(0xFFFFFFFF).u32(0).u32(0)
                       .bytes
            << true << kategorieReader;
    // A 147 card count of 0x7FFFFFFF with 64 zero bytes after it.
    QTest::newRow("147 card count beyond the data")
            << Bytes().u32(147).raw(kBlock).qstr(QString()).u32(0x7FFFFFFF)
                       .add(ByteVector(64, 0))
                       .bytes
            << true << lessonReader;
    // 1000 sub-lessons claimed with 64 bytes to hold them.
    QTest::newRow("147 sub-lesson count beyond the data")
            << Bytes().u32(147).raw(kBlock).qstr(QString()).u32(0).u32(1000)
                       .add(ByteVector(64, 0))
                       .bytes
            << true << lessonReader;
    // A card of versions 103 to 114 takes 22 bytes at least (three empty
    // strings, two chars, two words): 660 bytes hold 30 such cards, so 31 is
    // the first count the guard must refuse, and 30 must pass it and fail
    // only behind the cards. Enough cards that a smaller guess of the card
    // size would let 31 through.
    QTest::newRow("110 card count one past what the data holds")
            << Bytes().u32(110).qstr(QString()).u32(31).add(ByteVector(30 * 22, 0)).bytes
            << true << lessonReader;
    // Thirty cards fit in 660 bytes, so the guard lets them pass and the read fails only after
    // them, on the missing word, raised in deSerializeUInt.
    QTest::newRow("110 card count the data holds")
            << Bytes().u32(110).qstr(QString()).u32(30).add(ByteVector(30 * 22, 0)).bytes
            << true << QStringLiteral("deSerializeUInt");
    // 102 cards take no bytes, so only the limit stops them: exactly the limit is read, one more
    // is refused.
    QTest::newRow("102 empty cards at the limit") << lesson102(limit) << false << QString();
    QTest::newRow("102 empty cards over the limit") << lesson102(limit + 1) << true << lessonReader;
    QTest::newRow("102 card count 0xFFFFFFFF") << lesson102(0xFFFFFFFF) << true << lessonReader;
    // Version 101 cards take no bytes either and fall under the same limit.
    QTest::newRow("101 cards take no bytes either")
            << Bytes().u32(101).qstr(QString()).u32(0xFFFFFFFF).bytes << true << lessonReader;
    // The limit covers the whole record, not each lesson.
    QTest::newRow("two sub-lessons sharing the limit")
            << Bytes().u32(148).u32(0).qstr(QString()).u32(0).u32(2)
                       .add(lesson102(limit / 2)).add(lesson102(limit / 2)).u8(0)
                       .add(emptyCategoryRecord("K", true))
                       .bytes
            << false << QString();
    // One more empty card than in the row before pushes the record's total past the limit.
    QTest::newRow("two sub-lessons over the limit together")
            << Bytes().u32(148).u32(0).qstr(QString()).u32(0).u32(2)
                       .add(lesson102(limit / 2)).add(lesson102(limit / 2 + 1)).u8(0)
                       .add(emptyCategoryRecord("K", true))
                       .bytes
            << true << lessonReader;
}

void TestLection::hostileCounts()
{
    QFETCH(ByteVector, data);
    QFETCH(bool, refused);
    QFETCH(QString, reader);

    ReadLesson read;
    QString message;
    try {
        // On success the reader must use exactly the whole input.
        QCOMPARE(read.lesson->deserialize(data, 0), unsigned(data.size()));
    } catch (const CMXDeserializationException &e) {
        message = e.message;
    }
    // A refusal is seen only as a caught deserialization error; its message must start with the
    // name of the reader that refused.
    QCOMPARE(!message.isEmpty(), refused);
    if (refused)
        QVERIFY2(message.startsWith(QStringLiteral("CMXDeserializationException caught at ")
                                    + reader + QStringLiteral("(). ")),
                 qPrintable(message));
}

void TestLection::nestingLimit_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("throughKategorie");
    QTest::addColumn<bool>("refused");

    // A chain of n lessons nests n + 1 records (the innermost lesson's
    // category); through categories each lesson adds two levels.
    const int max = CNestingGuard::kMaxDepth;
    // max - 1 lessons nest max records and are read; max lessons nest max + 1 and are refused.
    QTest::newRow("sub-lessons at the limit") << max - 1 << false << false;
    QTest::newRow("sub-lessons one too deep") << max << false << true;
    QTest::newRow("sub-lessons far too deep") << 5000 << false << true;
    // Through categories each lesson adds two levels, so max / 2 lessons are read and max / 2 + 1
    // are refused.
    QTest::newRow("category lessons at the limit") << max / 2 << true << false;
    QTest::newRow("category lessons one too deep") << max / 2 + 1 << true << true;
    QTest::newRow("category lessons far too deep") << 5000 << true << true;
}

void TestLection::nestingLimit()
{
    QFETCH(int, depth);
    QFETCH(bool, throughKategorie);
    QFETCH(bool, refused);

    // Each outer lesson: its head up to the card list, then either one
    // sub-lesson followed by its tail, or no sub-lesson and a category
    // record holding one lesson (the last field of both records).
    const ByteVector head = Bytes().u32(148).u32(0).qstr(QString()).u32(0).bytes;
    // Selection bits 0 and a category with no lessons: what follows a lesson's sub-lessons.
    const ByteVector tail = Bytes().u8(0).add(emptyCategoryRecord("K", true)).bytes;
    Bytes data;
    // Each outer level either gives a sub-lesson count of 1, so the next lesson follows as its
    // sub-lesson, or gives 0 sub-lessons, bits 0 and a category with one lesson that holds the
    // next lesson.
    for (int level = 1; level < depth; ++level) {
        data.add(head);
        if (throughKategorie)
            data.u32(0).u8(0).u32(100).str("K").boolean(true).u32(1);
        else
            data.u32(1);
    }
    // The innermost lesson has no sub-lessons and closes with its own tail.
    data.add(head).u32(0).add(tail);
    // With sub-lessons, each outer lesson's tail follows its sub-lesson, innermost first; inside a
    // category the held lesson is the last field, so no tails follow.
    if (!throughKategorie) {
        for (int level = 1; level < depth; ++level)
            data.add(tail);
    }

    ReadLesson read;
    bool thrown = false;
    try {
        QCOMPARE(read.lesson->deserialize(data.bytes, 0), unsigned(data.bytes.size()));
    } catch (const CMXDeserializationException &) {
        thrown = true;
    }
    // Refusal must come as a deserialization error and only in the rows that expect it.
    QCOMPARE(thrown, refused);
}

// --- card and sub-lesson lists ---

void TestLection::cardAndSubLessonAccess()
{
    CMXLection lesson;
    addCards(&lesson, newCard("first"), newCard("second"));
    QCOMPARE(lesson.cardAt(0), lesson.cards.at(0));
    QCOMPARE(lesson.cardAt(1), lesson.cards.at(1));
    // An index past the end gives null, the largest unsigned value included.
    QCOMPARE(lesson.cardAt(2), nullptr);
    QCOMPARE(lesson.cardAt(0xFFFFFFFFu), nullptr);
    // cardCount counts a given list, here the lesson's own two cards.
    QCOMPARE(CMXLection::cardCount(lesson.cards), 2);
}

void TestLection::removeCardAt_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("remaining");
    QTest::newRow("first") << 0 << QStringList{"b", "c"};
    QTest::newRow("last") << 2 << QStringList{"a", "b"};
    // An index at the end or below zero removes nothing; before.value gives null for it, matching
    // the null that is returned.
    QTest::newRow("at the end") << 3 << QStringList{"a", "b", "c"};
    QTest::newRow("negative") << -1 << QStringList{"a", "b", "c"};
}

void TestLection::removeCardAt()
{
    QFETCH(int, index);
    QFETCH(QStringList, remaining);
    CMXLection lesson;
    addCards(&lesson, newCard<Watched<CMXVocable>>("a"), newCard<Watched<CMXVocable>>("b"),
             newCard<Watched<CMXVocable>>("c"));
    const QList<CMXVocable *> before = lesson.cards;
    // The caller now owns the removed card.
    const std::unique_ptr<CMXVocable> removed = lesson.removeCardAt(index);
    QStringList questions;
    for (const CMXVocable *card : lesson.cards)
        questions.append(card->question());
    QCOMPARE(questions, remaining);
    // The removed card is handed over, not destroyed.
    QCOMPARE(removed.get(), before.value(index));
    // Watched cards report their lifetime: none was destroyed, the removed one included.
    for (const CMXVocable *card : before)
        QVERIFY(isAlive(card));
}

void TestLection::removeSubLectionAt_data()
{
    QTest::addColumn<int>("subCount");
    QTest::addColumn<unsigned>("index");
    QTest::addColumn<QStringList>("remaining");
    QTest::newRow("middle") << 3 << 1u << QStringList{"s0", "s2"};
    // Any index at or past the end removes the last sub-lesson.
    QTest::newRow("index at the end removes the last") << 3 << 3u << QStringList{"s0", "s1"};
    QTest::newRow("index far beyond removes the last") << 3 << 100u << QStringList{"s0", "s1"};
    // With no sub-lessons nothing is removed and null is returned.
    QTest::newRow("no sub-lessons") << 0 << 0u << QStringList{};
}

void TestLection::removeSubLectionAt()
{
    QFETCH(int, subCount);
    QFETCH(unsigned, index);
    QFETCH(QStringList, remaining);
    CMXLection lesson;
    for (int i = 0; i < subCount; ++i)
        addSub<Watched<CMXLection>>(&lesson, QStringLiteral("s%1").arg(i));
    const QList<CMXLection *> before = lesson.subLections;
    const std::unique_ptr<CMXLection> removed = lesson.removeSubLectionAt(index);
    QCOMPARE(namesOf(lesson.subLections), remaining);
    // The removed sub-lesson is handed over, not destroyed.
    QCOMPARE(removed == nullptr, subCount == 0);
    // The removed sub-lesson is no longer listed.
    QVERIFY(!lesson.subLections.contains(removed.get()));
    for (const CMXLection *sub : before)
        QVERIFY(isAlive(sub));
}

// --- selection bits and categories ---

void TestLection::markAndUnmark_data()
{
    QTest::addColumn<bool>("withUser");
    QTest::addColumn<int>("initial");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<int>("methodId");
    QTest::addColumn<int>("expected");

    // Marking random sets bits 5, fixed order 2, and long-term onto 2 gives 7.
    QTest::newRow("mark random") << true << 0 << true << 0 << 5;
    QTest::newRow("mark fixed order") << true << 0 << true << 1 << 2;
    QTest::newRow("mark long-term onto fixed order") << true << 2 << true << 2 << 7;
    // Unmarking random from 7 leaves 2, and unmarking fixed order leaves 5.
    QTest::newRow("unmark random") << true << 7 << false << 0 << 2;
    QTest::newRow("unmark fixed order") << true << 7 << false << 1 << 5;
    // Method 3 changes no bit; without a user neither marking nor unmarking does.
    QTest::newRow("unknown method") << true << 2 << true << 3 << 2;
    QTest::newRow("mark without user") << false << 0 << true << 2 << 0;
    QTest::newRow("unmark without user") << false << 7 << false << 2 << 7;
}

void TestLection::markAndUnmark()
{
    QFETCH(bool, withUser);
    QFETCH(int, initial);
    QFETCH(bool, mark);
    QFETCH(int, methodId);
    QFETCH(int, expected);

    std::unique_ptr<CMXUser> user;
    if (withUser)
        user = std::make_unique<CMXUser>();
    auto parent = std::make_unique<CMXLection>(QStringLiteral("p"));
    CMXLection *child = addSub(parent.get(), QStringLiteral("c"));
    CMXLection *grandChild = addSub(child, QStringLiteral("g"));
    // All three lessons start with the same bits, so each of them shows the change.
    for (CMXLection *l : {parent.get(), child, grandChild})
        l->methodMask = static_cast<uint8_t>(initial);

    if (mark)
        parent->markForMethod(methodId);
    else
        parent->unmarkForMethod(methodId);

    // The change reaches the lesson and every lesson below it.
    QCOMPARE(int(parent->methodMask), expected);
    QCOMPARE(int(child->methodMask), expected);
    QCOMPARE(int(grandChild->methodMask), expected);
}

void TestLection::setKategorieRecursive()
{
    auto parent = std::make_unique<CMXLection>(QStringLiteral("p"));
    CMXLection *child = addSub(parent.get(), QStringLiteral("c"));
    CMXLection *grandChild = addSub(child, QStringLiteral("g"));
    // The category goes to the lesson and all its sub-lessons.
    parent->setKategorieRecursive(CMXKategorie::unassigned());
    for (const CMXLection *l : {parent.get(), child, grandChild}) {
        QCOMPARE(l->kategorie.name, std::string("Nicht zugewiesen"));
        QCOMPARE(l->kategorie.userDefined, false);
    }
    // Set on the child, it reaches the grandchild but not the parent.
    child->setKategorieRecursive(CMXKategorie::forName("Latein"));
    QCOMPARE(parent->kategorie.name, std::string("Nicht zugewiesen"));
    QCOMPARE(child->kategorie.name, std::string("Latein"));
    QCOMPARE(grandChild->kategorie.name, std::string("Latein"));
    QCOMPARE(grandChild->kategorie.userDefined, true);
}

// --- statistics and due lessons ---

void TestLection::collectStatistics_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("lastLearnDay");
    QTest::addColumn<int>("wrongToday");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("latest");
    QTest::addColumn<QList<int>>("boxes");

    // The outputs start at 0, 0, 100 and all-zero counters.
    QTest::newRow("inactive card counts nothing")
            << false << 11005 << 1 << 2 << 0 << 0 << 100 << QList<int>{0, 0, 0, 0, 0, 0};
    // Last learned on day 11000, an active card counts in its box and in latest, but neither right
    // nor wrong.
    QTest::newRow("learned on day 11000: box and latest only")
            << true << 11000 << 0 << 2 << 0 << 0 << 11000 << QList<int>{0, 0, 1, 0, 0, 0};
    // On day 11001 a card counts as wrong when it has a wrong answer today, and as right when it
    // has none.
    QTest::newRow("day 11001 with a wrong answer")
            << true << 11001 << 1 << 0 << 0 << 1 << 11001 << QList<int>{1, 0, 0, 0, 0, 0};
    QTest::newRow("day 11001 without a wrong answer")
            << true << 11001 << 0 << 5 << 1 << 0 << 11001 << QList<int>{0, 0, 0, 0, 0, 1};
    // latest only grows: day 50 leaves the starting 100, while the box still counts.
    QTest::newRow("earlier than latest")
            << true << 50 << 0 << 1 << 0 << 0 << 100 << QList<int>{0, 1, 0, 0, 0, 0};
    // Only boxes 0 to 5 are counted; 6 and -1 are passed over.
    QTest::newRow("box 6 is not counted")
            << true << 0 << 0 << 6 << 0 << 0 << 100 << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("negative box is not counted")
            << true << 0 << 0 << -1 << 0 << 0 << 100 << QList<int>{0, 0, 0, 0, 0, 0};
}

void TestLection::collectStatistics()
{
    QFETCH(bool, active);
    QFETCH(int, lastLearnDay);
    QFETCH(int, wrongToday);
    QFETCH(int, box);

    CMXLection lesson;
    CMXVocable &card = *lesson.cards.append(std::make_unique<CMXVocable>());
    card.active = active;
    card.lastLearnDay = lastLearnDay;
    card.wrongCountToday = wrongToday;
    card.box = static_cast<int8_t>(box);

    // The outputs are added to, not reset; latest starts at 100 to show that smaller days leave it
    // alone.
    int right = 0, wrong = 0, latest = 100;
    QList<int> boxes(6, 0);
    lesson.collectStatistics(right, wrong, latest, boxes);
    QTEST(right, "right");
    QTEST(wrong, "wrong");
    QTEST(latest, "latest");
    QTEST(boxes, "boxes");
}

void TestLection::collectStatisticsOverSubtree()
{
    auto parent = std::make_unique<CMXLection>();
    addCards(parent.get(), newCard("p1"), newCard("p2", false));
    // p2 is inactive, so its later day 19000 does not raise latest.
    parent->cards[0]->lastLearnDay = 12000;
    parent->cards[1]->lastLearnDay = 19000;
    CMXLection *child = addSub(parent.get(), "c");
    addCards(child, newCard("c1"));
    child->cards[0]->lastLearnDay = 13000;
    child->cards[0]->wrongCountToday = 2;
    child->cards[0]->box = 4;

    int right = 0, wrong = 0, latest = 0;
    QList<int> boxes(6, 0);
    // p1 (day 12000, no wrong answer) counts right and box 0; the child's card counts wrong and
    // box 4; latest is the child's 13000.
    parent->collectStatistics(right, wrong, latest, boxes);
    QCOMPARE(right, 1);
    QCOMPARE(wrong, 1);
    QCOMPARE(latest, 13000);
    QCOMPARE(boxes, (QList<int>{1, 0, 0, 0, 1, 0}));
}

void TestLection::countActiveCards()
{
    auto parent = std::make_unique<CMXLection>();
    addCards(parent.get(), newCard("a"), newCard("b", false));
    CMXLection *child = addSub(parent.get(), "c");
    addCards(child, newCard("c"));
    CMXLection *grandChild = addSub(child, "g");
    addCards(grandChild, newCard("d"), newCard("e"));
    addSub(parent.get(), "empty");
    // Active cards over the whole subtree: a, c, d and e give 4, with b inactive; from the child,
    // c, d and e give 3.
    QCOMPARE(parent->countActiveCards(), 4);
    QCOMPARE(child->countActiveCards(), 3);
}

void TestLection::collectDueLections_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<int>("parentMask");
    QTest::addColumn<QByteArray>("parentKategorie");
    QTest::addColumn<bool>("parentHasDueCard");
    QTest::addColumn<int>("childMask");
    QTest::addColumn<bool>("childHasDueCard");
    QTest::addColumn<QStringList>("expected");

    const QByteArray kat("Kat");
    // For long-term a lesson is listed when its bits select the method, its category matches and
    // it has a due card.
    QTest::newRow("long-term: selected with a due card")
            << 2 << 4 << kat << true << 0 << false << QStringList{"P"};
    QTest::newRow("long-term: selected, nothing due")
            << 2 << 4 << kat << false << 0 << false << QStringList{};
    // The parent's category differs, and the child's bits 0 select nothing.
    QTest::newRow("long-term: other category")
            << 2 << 5 << QByteArray("Andere") << true << 0 << false << QStringList{};
    // The child is listed on its own bits even when the parent is not.
    QTest::newRow("long-term: unselected parent, selected child")
            << 2 << 0 << kat << true << 4 << true << QStringList{"C"};
    // A due card in the child counts for the parent too, so both are listed, parent first.
    QTest::newRow("long-term: child's due cards count for the parent")
            << 2 << 4 << kat << false << 4 << true << QStringList{"P", "C"};
    // For random, the bits and the category suffice; no due card is needed.
    QTest::newRow("random: selected, no due count kept")
            << 0 << 1 << kat << false << 0 << false << QStringList{"P"};
    // Bits 5 do not select fixed order, due cards or not.
    QTest::newRow("fixed order: random bits do not select")
            << 1 << 5 << kat << true << 5 << true << QStringList{};
    // Bits 2 select fixed order, and neither lesson needs a due card.
    QTest::newRow("fixed order: own bit")
            << 1 << 2 << kat << false << 2 << false << QStringList{"P", "C"};
}

void TestLection::collectDueLections()
{
    QFETCH(int, methodId);
    QFETCH(int, parentMask);
    QFETCH(QByteArray, parentKategorie);
    QFETCH(bool, parentHasDueCard);
    QFETCH(int, childMask);
    QFETCH(bool, childHasDueCard);
    QFETCH(QStringList, expected);

    // Today is fixed at day 20000, and each of boxes 0 to 5 gets its interval in days.
    setDayNumberSource([] { return 20000; });
    CMXProgramOptions options;
    options.setSelectedMethod(methodId);
    options.daysPerBox = {{1, 3, 10, 30, 50, 80}};

    // A never learned card is due; one learned today in box 1 is not.
    auto makeCard = [](bool due) {
        // Day 0 lies far more than any interval back, while day 20000 is today.
        std::unique_ptr<CMXVocable> card = newCard("k");
        card->lastLearnDay = due ? 0 : 20000;
        return card;
    };
    auto parent = std::make_unique<CMXLection>(QStringLiteral("P"));
    parent->methodMask = static_cast<uint8_t>(parentMask);
    parent->setKategorie(CMXKategorie::forName(parentKategorie.toStdString()));
    addCards(parent.get(), makeCard(parentHasDueCard));
    CMXLection *child = addSub(parent.get(), QStringLiteral("C"));
    child->methodMask = static_cast<uint8_t>(childMask);
    child->setKategorie(CMXKategorie::forName("Kat"));
    addCards(child, makeCard(childHasDueCard));

    QList<CMXLection *> out;
    // The category is matched against a fresh "Kat", so matching goes by name.
    parent->collectDueLections(out, CMXKategorie::forName("Kat"), &options);
    QCOMPARE(namesOf(out), expected);
}

void TestLection::countDueCardsWithoutMethod()
{
    CMXLection lesson;
    lesson.methodMask = 7;
    // Without program options no due count can be made, so -1 is returned and no lesson is
    // collected.
    QCOMPARE(lesson.countDueCards(nullptr), -1);
    QList<CMXLection *> out;
    lesson.collectDueLections(out, lesson.kategorie, nullptr);
    QVERIFY(out.isEmpty());
}

// --- CSV lines ---

void TestLection::writeCsvLine_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<bool>("multipleChoiceFlag");
    QTest::addColumn<int>("reverseBox");
    QTest::addColumn<int>("reverseTimes");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("times");
    QTest::addColumn<QByteArray>("line");

    // Fields: question, answer, mnemonic, reverse box, reverse count, box and count, joined by ';'
    // and ended by CR LF.
    QTest::newRow("plain")
            << "Hund" << "dog" << "Haustier" << false << 2 << 0 << 3 << 5
            << QByteArray("Hund;dog;Haustier;2;0;3;5\r\n");
    // Rich text is written as its plain text.
    QTest::newRow("rich text and empty mnemonic")
            << "<html><body><p><b>Katze</b></p></body></html>" << "<p>cat</p>" << "" << false
            << 0 << 0 << 0 << 0 << QByteArray("Katze;cat;;0;0;0;0\r\n");
    // Paragraph and line breaks become "</->".
    QTest::newRow("paragraphs become the line-break mark")
            << "<p>a</p><p>b</p>" << "c<br>d" << "<p>x</p><p>y</p>" << false << 0 << 0 << 1 << 1
            << QByteArray("a</->b;c</->d;x</->y;0;0;1;1\r\n");
    // A plain newline and runs of blanks become a single blank.
    QTest::newRow("plain-text line breaks collapse")
            << "a\nb" << "c  d" << "" << false << 0 << 0 << 0 << 0
            << QByteArray("a b;c d;;0;0;0;0\r\n");
    // The box values are written as signed numbers, -128 included.
    QTest::newRow("negative signed boxes")
            << "q" << "a" << "m" << false << -1 << -7 << -128 << 2147483647
            << QByteArray("q;a;m;-1;-7;-128;2147483647\r\n");
    // Latin-1 characters are written as one byte, others as '?'; a ';' in the answer is not
    // escaped.
    QTest::newRow("Latin-1 and other characters")
            << QStringLiteral("grün €") << "a;b" << "" << false << 0 << 0 << 0 << 0
            << QByteArray("gr\xfcn ?;a;b;;0;0;0;0\r\n");
    // An answer with (*right*) and (#wrong#) options is written as question, mnemonic, the two
    // counts, the right options, then the wrong ones and the numbers; this happens even when the
    // flag is off.
    QTest::newRow("one right and one wrong option, flag not set")
            << "Ja?" << "(*ja*) (#nein#)" << "" << false << 0 << 0 << 1 << 3
            << QByteArray("Ja?;;1;1;ja;nein;0;0;1;3\r\n");
    // Right options come before wrong ones whatever their order in the answer.
    QTest::newRow("two right, one wrong")
            << "Farbe?" << QStringLiteral("(*rot*) (#grün#) (*blau*)") << "Merk" << true
            << 0 << 0 << 1 << 3 << QByteArray("Farbe?;Merk;2;1;rot;blau;gr\xfcn;0;0;1;3\r\n");
    QTest::newRow("only wrong options")
            << "q" << "(#x#) und (#y#)" << "" << true << 0 << 0 << 0 << 0
            << QByteArray("q;;0;2;x;y;0;0;0;0\r\n");
    // The mnemonic gets the same line-break mark in this form.
    QTest::newRow("multiple-choice mnemonic with a line break")
            << "q" << "(*r*)" << "<p>m1</p><p>m2</p>" << true << 0 << 0 << 0 << 0
            << QByteArray("q;m1</->m2;1;0;r;0;0;0;0\r\n");
    // An option that spans a paragraph break keeps the mark inside it.
    QTest::newRow("option across a line break")
            << "q" << "<html><body><p>(*a</p><p>b*)</p></body></html>" << "" << true << 0 << 0
            << 0 << 0
            << QByteArray("q;;1;0;a</->b;0;0;0;0\r\n");
    // Options need no blank between them.
    QTest::newRow("options without a blank between: all of them")
            << "q" << "(*a*)(*b*)" << "" << true << 0 << 0 << 0 << 0
            << QByteArray("q;;2;0;a;b;0;0;0;0\r\n");
    // "*) (*x" yields one right option, x.
    QTest::newRow("closing marker before the opening one")
            << "q" << "*) (*x" << "" << true << 0 << 0 << 0 << 0
            << QByteArray("q;;1;0;x;0;0;0;0\r\n");
    // Without any closing marker the answer stays plain and the card is written in the plain form.
    QTest::newRow("opening marker alone is plain")
            << "q" << "(*x" << "m" << true << 0 << 0 << 0 << 0
            << QByteArray("q;(*x;m;0;0;0;0\r\n");
    // An opening and a closing marker of different kinds make no option.
    QTest::newRow("right opening with wrong closing is plain")
            << "q" << "(*x#)" << "" << true << 0 << 0 << 0 << 0
            << QByteArray("q;(*x#);;0;0;0;0\r\n");
}

void TestLection::writeCsvLine()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(QString, mnemonic);
    QFETCH(bool, multipleChoiceFlag);
    QFETCH(int, reverseBox);
    QFETCH(int, reverseTimes);
    QFETCH(int, box);
    QFETCH(int, times);
    QFETCH(QByteArray, line);

    CMXVocable card;
    card.setQuestion(question);
    card.setAnswer(answer);
    card.setMnemonic(mnemonic);
    card.multipleChoice = multipleChoiceFlag;
    card.reverseBox = static_cast<int8_t>(reverseBox);
    card.reverseTimesAnswered = reverseTimes;
    card.box = static_cast<int8_t>(box);
    card.timesAnswered = times;

    std::ostringstream out;
    // writeCsvLine writes one line for one card to the stream.
    card.writeCsvLine(out);
    QCOMPARE(QByteArray::fromStdString(out.str()), line);
}

void TestLection::writeCsvSkipsInactiveAndSubLessons()
{
    CMXLection lesson;
    addCards(&lesson, newCard("eins"), newCard("zwei", false), newCard("drei"));
    addCards(addSub(&lesson, "sub"), newCard("vier"));
    std::ostringstream out;
    // Only the lesson's own active cards are written; inactive cards and the sub-lesson's cards
    // are left out.
    lesson.writeCsv(out);
    QCOMPARE(QByteArray::fromStdString(out.str()),
             QByteArray("eins;;;0;0;0;0\r\ndrei;;;0;0;0;0\r\n"));
}

// --- ownership ---

// A copy would own the cards and sub-lessons a second time.
static_assert(!std::is_copy_constructible_v<CMXLection> && !std::is_copy_assignable_v<CMXLection>);

void TestLection::lessonOwnsItsTree_data()
{
    QTest::addColumn<bool>("subTakenOut");
    QTest::newRow("everything goes with the lesson") << false;
    QTest::newRow("a sub-lesson taken out stays") << true;
}

void TestLection::lessonOwnsItsTree()
{
    QFETCH(bool, subTakenOut);
    auto root = std::make_unique<CMXLection>(QStringLiteral("root"));
    addCards(root.get(), newCard<Watched<CMXVocable>>("r1"), newCard<Watched<CMXVocable>>("r2"));
    CMXLection *sub = addSub<Watched<CMXLection>>(root.get(), QStringLiteral("sub"));
    addCards(sub, newCard<Watched<CMXVocable>>("s1"));
    CMXLection *subSub = addSub<Watched<CMXLection>>(sub, QStringLiteral("subsub"));
    const QList<const void *> rootCards{root->cards.at(0), root->cards.at(1)};
    const QList<const void *> subTree{sub, sub->cards.at(0), subSub};

    // removeSubLectionAt hands the sub-lesson and everything under it to taken.
    std::unique_ptr<CMXLection> taken = subTakenOut ? root->removeSubLectionAt(0) : nullptr;
    root.reset();
    // Freeing the root frees its own cards in every row.
    for (const void *record : rootCards)
        QVERIFY(!isAlive(record));
    // The subtree outlives the root only when it was taken out, and it goes once taken is reset.
    for (const void *record : subTree)
        QCOMPARE(isAlive(record), subTakenOut);
    taken.reset();
    for (const void *record : subTree)
        QVERIFY(!isAlive(record));
}

void TestLection::carriedLessonsGoWithTheLesson_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::newRow("kept until the lesson goes") << false;
    QTest::newRow("dropped before") << true;
}

void TestLection::carriedLessonsGoWithTheLesson()
{
    QFETCH(bool, dropped);
    // A category record carrying two lessons, each with a card and a
    // sub-lesson.
    const ByteVector data =
            Bytes().u32(148).u32(0).qstr(QString()).u32(0).u32(0).u8(0)
                    .u32(100).str("K").boolean(true).u32(2)
                    .add(verbenLesson()).add(verbenLesson())
                    .bytes;
    // Baseline of live allocations; after the lesson's scope the count must come back to it
    // whether or not the carried lessons were dropped early.
    const long live = CountingNew::liveCount();
    {
        CMXLection lesson;
        QCOMPARE(lesson.deserialize(data, 0), unsigned(data.size()));
        QCOMPARE(lesson.kategorie.lectionList.size(), 2);
        if (dropped) {
            // dropCarriedLessons returns how many lessons it freed: 2 the first time, 0 once the
            // list is empty.
            QCOMPARE(lesson.dropCarriedLessons(), 2);
            QVERIFY(lesson.kategorie.lectionList.isEmpty());
            QCOMPARE(lesson.dropCarriedLessons(), 0);
        }
    }
    QCOMPARE(CountingNew::liveCount().load(), live);
}

QTEST_MAIN(TestLection)
#include "tst_lection.moc"
