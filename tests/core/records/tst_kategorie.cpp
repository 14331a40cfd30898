/*
 * Tests CMXKategorie, the named category that lessons are filed under. It covers the default and
 * the built-in "not assigned" category, and how forName picks between the built-in and a
 * user-defined category. Equality compares names only, and lessons are added by name and removed
 * by pointer. It also checks how a rename reaches the category copies held by lessons, and the
 * binary record: writing, reading at an offset, refusing every truncated prefix, refusing an
 * oversized lesson count and refusing deep nesting. Records are built byte by byte with the Bytes
 * helper.
 */
#include "encoding/cmxexception.h"
#include "lessonnames.h"
#include "lessonrecordbytes.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(ByteVector)

namespace {

// Thirty-two ASCII '0' characters, the reserved block a new lesson writes.
const std::string kZeroBlock(32, '0');

// A new lesson's record: default block and selection bits, filed under a
// default category.
ByteVector newLessonRecord(const QString &name)
{
    // Version 148, the block length and block, the name, zero cards, zero sub-lessons and
    // selection bits 0, followed by the default category record: version 100, name, user-defined
    // flag and no lessons.
    return Bytes()
            .u32(148).u32(32).raw(kZeroBlock).qstr(name).u32(0).u32(0).u8(0)
            .u32(100).str("unbenannt").boolean(true).u32(0)
            .bytes;
}

} // namespace

class TestKategorie : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void unassigned();
    void forName_data();
    void forName();
    void equalsComparesNamesOnly();

    void addLection_data();
    void addLection();
    void removeLectionByIdentity();
    void rename_data();
    void rename();

    void writeRecord();
    void readRecord();
    void readEmptyNameKeepsDefault();
    void truncatedRecord();
    void hostileLessonCount();
    void nestingThroughCategories();

    void kategorieListe();
};

void TestKategorie::defaults()
{
    CMXKategorie k;
    QCOMPARE(k.name, std::string("unbenannt"));
    QCOMPARE(k.userDefined, true);
    QVERIFY(k.lections().isEmpty());
    QCOMPARE(k.version, 100u);
}

void TestKategorie::unassigned()
{
    const CMXKategorie k = CMXKategorie::unassigned();
    QCOMPARE(k.name, std::string("Nicht zugewiesen"));
    QCOMPARE(k.userDefined, false);
    QVERIFY(k.lections().isEmpty());
}

void TestKategorie::forName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("expectedName");
    QTest::addColumn<bool>("expectedUserDefined");

    // Only the empty name and the exact built-in name give a built-in category; an empty name is
    // replaced by the built-in name.
    QTest::newRow("empty name") << QByteArray("") << QByteArray("Nicht zugewiesen") << false;
    QTest::newRow("built-in name")
            << QByteArray("Nicht zugewiesen") << QByteArray("Nicht zugewiesen") << false;
    // The match is exact: a change of case or a trailing blank yields a user-defined category of
    // that name.
    QTest::newRow("built-in name with lower-case first letter")
            << QByteArray("nicht zugewiesen") << QByteArray("nicht zugewiesen") << true;
    QTest::newRow("built-in name with a trailing blank")
            << QByteArray("Nicht zugewiesen ") << QByteArray("Nicht zugewiesen ") << true;
    QTest::newRow("user name") << QByteArray("Englisch") << QByteArray("Englisch") << true;
    // A byte above 127 is kept as it stands.
    QTest::newRow("Latin-1 name") << QByteArray("Fran\xe7") << QByteArray("Fran\xe7") << true;
}

void TestKategorie::forName()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, expectedName);
    QFETCH(bool, expectedUserDefined);
    const CMXKategorie k = CMXKategorie::forName(name.toStdString());
    QCOMPARE(QByteArray::fromStdString(k.name), expectedName);
    QCOMPARE(k.userDefined, expectedUserDefined);
    QVERIFY(k.lections().isEmpty());
}

void TestKategorie::equalsComparesNamesOnly()
{
    // b differs in its flag and in its lessons, yet still equals a.
    CMXKategorie a = CMXKategorie::forName("Latein");
    CMXKategorie b = CMXKategorie::forName("Latein");
    CMXLection lesson;
    b.userDefined = false;
    b.addLection(&lesson);
    QVERIFY(a.equals(b));
    // Names are compared with case.
    QVERIFY(!a.equals(CMXKategorie::forName("latein")));
}

void TestKategorie::addLection_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("names");

    // The category holds "Verben" and "Nomen"; the candidate is one of
    // them, a null pointer or a new lesson of the given name.
    QTest::newRow("new name") << "Adjektive" << true
                              << QStringList{"Verben", "Nomen", "Adjektive"};
    // A second lesson with an existing name is refused, and so are the same pointer again and a
    // null pointer; the list is left unchanged.
    QTest::newRow("same name, other lesson") << "Nomen" << false << QStringList{"Verben", "Nomen"};
    QTest::newRow("same lesson again") << "<same>" << false << QStringList{"Verben", "Nomen"};
    QTest::newRow("null pointer") << "<null>" << false << QStringList{"Verben", "Nomen"};
    // Names count as different when they differ in case or in a trailing blank.
    QTest::newRow("name differs in case") << "verben" << true
                                          << QStringList{"Verben", "Nomen", "verben"};
    QTest::newRow("name with a trailing blank") << "Verben " << true
                                                << QStringList{"Verben", "Nomen", "Verben "};
}

void TestKategorie::addLection()
{
    QFETCH(QString, candidate);
    QFETCH(bool, accepted);
    QFETCH(QStringList, names);

    CMXLection verben(QStringLiteral("Verben"));
    CMXLection nomen(QStringLiteral("Nomen"));
    CMXLection other(candidate);
    CMXKategorie k = CMXKategorie::forName("Englisch");
    QVERIFY(k.addLection(&verben));
    QVERIFY(k.addLection(&nomen));

    // The marker strings pick an existing lesson or null instead of the lesson named after the
    // candidate.
    CMXLection *lesson = &other;
    if (candidate == "<same>")
        lesson = &nomen;
    else if (candidate == "<null>")
        lesson = nullptr;
    QCOMPARE(k.addLection(lesson), accepted);
    QCOMPARE(namesOf(k.lections()), names);
}

void TestKategorie::removeLectionByIdentity()
{
    CMXLection a(QStringLiteral("A"));
    CMXLection twin(QStringLiteral("A"));
    CMXLection b(QStringLiteral("B"));
    CMXKategorie k;
    // a stands twice; removal goes by pointer, not by name, so its namesake twin is not removed.
    k.lectionList = {&a, &b, &a};
    QVERIFY(!k.removeLection(&twin));
    QVERIFY(!k.removeLection(nullptr));
    // Only the first occurrence goes; the second call removes the other one, and a third finds
    // nothing and returns false.
    QVERIFY(k.removeLection(&a));
    QCOMPARE(k.lectionList, (QList<CMXLection *>{&b, &a}));
    QVERIFY(k.removeLection(&a));
    QVERIFY(!k.removeLection(&a));
    QCOMPARE(k.lectionList, (QList<CMXLection *>{&b}));
}

void TestKategorie::rename_data()
{
    QTest::addColumn<QByteArray>("newName");
    QTest::addColumn<bool>("lessonsUserDefined");
    QTest::addColumn<QByteArray>("lessonsKategorie");

    QTest::newRow("user name") << QByteArray("Neu") << true << QByteArray("Neu");
    QTest::newRow("to the built-in name")
            << QByteArray("Nicht zugewiesen") << false << QByteArray("Nicht zugewiesen");
    QTest::newRow("to the empty name") << QByteArray("") << false << QByteArray("Nicht zugewiesen");
}

void TestKategorie::rename()
{
    QFETCH(QByteArray, newName);
    QFETCH(bool, lessonsUserDefined);
    QFETCH(QByteArray, lessonsKategorie);

    auto first = std::make_unique<CMXLection>(QStringLiteral("eins"));
    CMXLection *sub =
            first->subLections.append(std::make_unique<CMXLection>(QStringLiteral("unter")));
    // The sub-lesson is filed through its parent and not listed in k itself, yet rename still
    // reaches it.
    sub->parentLection = first.get();
    auto second = std::make_unique<CMXLection>(QStringLiteral("zwei"));
    CMXKategorie k = CMXKategorie::forName("Alt");
    for (CMXLection *l : {first.get(), sub, second.get()})
        l->setKategorie(k);
    k.addLection(first.get());
    k.addLection(second.get());
    // A null entry in the list must be passed over by rename.
    k.lectionList.append(nullptr);

    // Each listed lesson and its sub-lessons get a category for the new name, mapped as forName
    // maps it; an empty name gives the built-in one.
    k.rename(newName.toStdString());

    QCOMPARE(QByteArray::fromStdString(k.name), newName);
    // k keeps the name exactly as given, even when empty, and stays user-defined in every row.
    QCOMPARE(k.userDefined, true);
    for (const CMXLection *l : {first.get(), sub, second.get()}) {
        QCOMPARE(QByteArray::fromStdString(l->kategorie.name), lessonsKategorie);
        QCOMPARE(l->kategorie.userDefined, lessonsUserDefined);
        // The lessons' copies of the category carry no lesson list.
        QVERIFY(l->kategorie.lectionList.isEmpty());
    }
}

void TestKategorie::writeRecord()
{
    CMXLection eins(QStringLiteral("Eins"));
    CMXLection zwei(QStringLiteral("Zwei"));
    CMXKategorie k = CMXKategorie::forName("Sprachen");
    k.addLection(&eins);
    k.addLection(&zwei);

    // serialize appends; the two leading bytes must stay in place.
    ByteVector out{0x01, 0x02};
    k.serialize(out);
    // Version 100, name length 8 and the name's bytes, user-defined flag 1 and lesson count 2,
    // then each lesson in list order as a fresh lesson record.
    const ByteVector expected = Bytes()
                                        .u8(0x01).u8(0x02)
                                        .u32(100).u32(8).raw("Sprachen").u8(1).u32(2)
                                        .add(newLessonRecord(QStringLiteral("Eins")))
                                        .add(newLessonRecord(QStringLiteral("Zwei")))
                                        .bytes;
    QCOMPARE(out, expected);

    ByteVector builtIn;
    CMXKategorie::unassigned().serialize(builtIn);
    // The built-in category writes flag 0 and no lessons.
    QCOMPARE(builtIn, Bytes().u32(100).str("Nicht zugewiesen").u8(0).u32(0).bytes);
}

void TestKategorie::readRecord()
{
    const ByteVector record = Bytes()
                                      .u32(100).str("Sprachen").boolean(false).u32(2)
                                      .add(newLessonRecord(QStringLiteral("Eins")))
                                      .add(newLessonRecord(QStringLiteral("Zwei")))
                                      .bytes;
    // Three filler bytes ahead of the record and one after it; deserialize starts at offset 3 and
    // returns the bytes it used, not the offset where it ended.
    ByteVector data{0xFF, 0xFF, 0xFF};
    data.insert(data.end(), record.begin(), record.end());
    data.push_back(0x00);

    CMXKategorie k;
    QCOMPARE(k.deserialize(data, 3), unsigned(record.size()));
    // The reader owns the lessons read.
    const COwnedList<CMXLection> read = COwnedList<CMXLection>::adopt(k.lectionList);
    // The read lessons are adopted here and freed at scope end.
    QCOMPARE(k.readVersion, 100u);
    QCOMPARE(k.name, std::string("Sprachen"));
    QCOMPARE(k.userDefined, false);
    QCOMPARE(namesOf(k.lections()), (QStringList{"Eins", "Zwei"}));
    // Lessons read from a category record have no parent and keep their own default category.
    for (const CMXLection *l : k.lectionList) {
        QCOMPARE(l->parentLection, nullptr);
        QCOMPARE(l->kategorie.name, std::string("unbenannt"));
    }
    // Each record yields its own lesson object.
    QVERIFY(k.lectionList.at(0) != k.lectionList.at(1));

    ByteVector again;
    k.serialize(again);
    // Writing the read category gives the same bytes, the flag 0 included.
    QCOMPARE(again, record);
}

void TestKategorie::readEmptyNameKeepsDefault()
{
    const ByteVector record = Bytes().u32(100).str("").boolean(true).u32(0).bytes;
    CMXKategorie k;
    // 13 bytes in all: version 4, name length 4 with no name bytes, flag 1, count 4; the empty
    // name leaves the default name.
    QCOMPARE(k.deserialize(record, 0), 13u);
    QCOMPARE(k.name, std::string("unbenannt"));
}

void TestKategorie::truncatedRecord()
{
    const ByteVector record = Bytes()
                                      .u32(100).str("Sprachen").boolean(true).u32(2)
                                      .add(newLessonRecord(QStringLiteral("Eins")))
                                      .add(newLessonRecord(QStringLiteral("Zwei")))
                                      .bytes;
    // Every prefix shorter than the record, the empty one included, must throw.
    for (size_t length = 0; length < record.size(); ++length) {
        const ByteVector cut(record.begin(), record.begin() + static_cast<long>(length));
        CMXKategorie k;
        bool thrown = false;
        try {
            k.deserialize(cut, 0);
        } catch (const CMXException &) {
            thrown = true;
        }
        // Lessons read before the cut go with the failed read.
        QVERIFY(k.lectionList.isEmpty());
        // The length in the message tells which prefix failed to throw.
        QVERIFY2(thrown, qPrintable(QStringLiteral("length %1").arg(length)));
    }
}

void TestKategorie::hostileLessonCount()
{
    // About 268 million lessons are claimed but only 40 bytes follow; the read must be refused
    // with a deserialization error and leave no lessons behind.
    const ByteVector record =
            Bytes().u32(100).str("K").boolean(true).u32(0x0FFFFFFF).add(ByteVector(40, 0))
                    .bytes;
    CMXKategorie k;
    QVERIFY_THROWS_EXCEPTION(CMXDeserializationException, k.deserialize(record, 0));
    QVERIFY(k.lectionList.isEmpty());
}

void TestKategorie::nestingThroughCategories()
{
    // Category -> lesson -> category -> ... far deeper than any real data.
    Bytes data;
    // Each level is a category holding one lesson with an empty block and name, no cards, no
    // sub-lessons and bits 0; that lesson's category field is the next level, so nesting grows by
    // two records per level.
    for (int level = 0; level < 2000; ++level) {
        data.u32(100).str("K").boolean(true).u32(1);
        data.u32(148).u32(0).qstr(QString()).u32(0).u32(0).u8(0);
    }
    // The innermost category has no lessons and closes the chain.
    data.add(Bytes().u32(100).str("K").boolean(true).u32(0).bytes);

    CMXKategorie k;
    // 2000 levels nest over 4000 records; the read must throw and leave no lessons.
    QVERIFY_THROWS_EXCEPTION(CMXDeserializationException, k.deserialize(data.bytes, 0));
    QVERIFY(k.lectionList.isEmpty());
}

void TestKategorie::kategorieListe()
{
    // A new list holds only the built-in category, selected at index 0, and current is that same
    // category by name and flag.
    CMXKategorieListe liste;
    QCOMPARE(liste.kategorien.size(), 1);
    QCOMPARE(liste.kategorien.at(0).name, std::string("Nicht zugewiesen"));
    QCOMPARE(liste.kategorien.at(0).userDefined, false);
    QCOMPARE(liste.currentIndex, 0);
    QCOMPARE(liste.current.name, std::string("Nicht zugewiesen"));
    QCOMPARE(liste.current.userDefined, false);
}

QTEST_MAIN(TestKategorie)
#include "tst_kategorie.moc"
