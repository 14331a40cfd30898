/*
 * Tests the CSV import and export: parsing single plain and multiple-choice lines, splitting and
 * decoding file bytes, turning a parsed line into a card, and writing a lesson back out. Shuffling
 * of choice options draws from a replaceable random source. Tests that depend on the order set
 * that source, and cleanup clears it after every test so a scripted source never reaches the next
 * test.
 */
#include "cmxlection.h"
#include "cmxvocable.h"
#include "csvfile.h"
#include "randomsource.h"

#include <QTextDocumentFragment>
#include <QtTest>

using CsvFile::LineType;

// Registers LineType with the meta-type system so QTest can hold it in a data column.
Q_DECLARE_METATYPE(CsvFile::LineType)

namespace {

// Reduces card rich text to plain text through Qt, so checks compare the content and not the
// markup.
QString plain(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

} // namespace

class TestCsvFile : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setRandomSource({}); }

    // In a choice line the fields are question, mnemonic, the count of options marked (* *), the
    // count marked (# #), and then the options. For example, "2;1;rot;blau;grün" gives two (* *)
    // options and one (# #) option.
    void parsesLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<LineType>("type");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("mnemonic");

        QTest::newRow("plain two fields") << "Hund;dog" << LineType::Plain << true << "Hund"
                                          << "dog" << "";
        // The third field becomes the mnemonic; the numbers after it do not appear in any of the
        // texts.
        QTest::newRow("plain with numbers") << "Hund;dog;Haustier;2;0;3;5" << LineType::Plain
                                            << true << "Hund" << "dog" << "Haustier";
        QTest::newRow("plain empty line") << "" << LineType::Plain << false << "" << "" << "";
        QTest::newRow("plain without separator") << "Hund" << LineType::Plain << false << ""
                                                 << "" << "";
        // Options keep their order when the shuffle swaps nothing.
        QTest::newRow("choice") << "Farbe?;;2;1;rot;blau;grün" << LineType::MultipleChoice
                                << true << "Farbe?" << "(*rot*) (*blau*) (#grün#)" << "";
        QTest::newRow("choice as exported") << "Farbe?;Tipp;2;1;rot;blau;grün;0;0;1;3"
                                            << LineType::MultipleChoice << true << "Farbe?"
                                            << "(*rot*) (*blau*) (#grün#)" << "Tipp";
        QTest::newRow("choice count 10") << "Farbe?;;10;1;rot" << LineType::MultipleChoice
                                         << false << "" << "" << "";
        QTest::newRow("choice count 20") << "Farbe?;;20;0" << LineType::MultipleChoice << false
                                         << "" << "" << "";
        // Empty count fields are accepted and give an empty answer.
        QTest::newRow("choice empty counts") << "Frage;;;" << LineType::MultipleChoice << true
                                             << "Frage" << "" << "";
        QTest::newRow("choice three fields") << "Frage;;1" << LineType::MultipleChoice << false
                                             << "" << "" << "";
        // The counts announce 2 plus 2 options, but only a, b and c follow, so the line fails.
        QTest::newRow("choice fewer options than counted")
                << "Frage;;2;2;a;b;c" << LineType::MultipleChoice << false << "" << "" << "";
        QTest::newRow("choice rising digits") << "F;;12;0" << LineType::MultipleChoice << false
                                              << "" << "" << "";
    }

    void parsesLines()
    {
        QFETCH(QString, line);
        QFETCH(LineType, type);
        QFETCH(bool, ok);
        // A constant source makes the shuffle repeatable, so the rows can give a fixed expected
        // answer.
        setRandomSource([] { return 0; });
        CsvFile::Card card;
        QCOMPARE(CsvFile::parseLine(line, type, card), ok);
        if (!ok)
            return;
        QTEST(card.question, "question");
        QTEST(card.answer, "answer");
        QTEST(card.mnemonic, "mnemonic");
        QCOMPARE(card.multipleChoice, type == LineType::MultipleChoice);
    }

    void shufflesOptions()
    {
        // Swaps 0<->2 first, then 1<->1, then 1<->0.
        QList<int> draws{0, 2, 1, 1, 1, 0};
        // Traced: a b c becomes c b a after swapping 0 and 2, stays the same for 1 and 1, and
        // becomes b c a after swapping 1 and 0. Each marker travels with its option. When the list
        // runs out, the source returns 0. The lambda captures draws by reference, and cleanup
        // replaces the source before it can be called again.
        setRandomSource([&draws] { return draws.isEmpty() ? 0 : draws.takeFirst(); });
        CsvFile::Card card;
        QVERIFY(CsvFile::parseLine("F;;2;1;a;b;c", LineType::MultipleChoice, card));
        QCOMPARE(card.answer, QStringLiteral("(*b*) (#c#) (*a*)"));
    }

    void formatErrorKeepsEarlierCards()
    {
        const CsvFile::ImportResult result =
                CsvFile::parse("a;b\nc;d\nkaputt\ne;f\n", LineType::Plain);
        QVERIFY(result.formatError);
        QCOMPARE(result.cards.size(), 2);
        QCOMPARE(result.cards[1].question, QStringLiteral("c"));
    }

    void readsLinesAsATextStreamDoes()
    {
        // A final line break adds no empty line, while each of two bare line breaks ends one empty
        // line.
        QCOMPARE(CsvFile::lines("a;b\r\nc;d\r\n"), (QStringList{"a;b", "c;d"}));
        QCOMPARE(CsvFile::lines("a;b\nc;d"), (QStringList{"a;b", "c;d"}));
        QCOMPARE(CsvFile::lines(""), QStringList());
        QCOMPARE(CsvFile::lines("\n\n"), (QStringList{"", ""}));
    }

    void decodesByTheFilesEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The byte 0xFC is not valid UTF-8, so these bytes are read as Latin-1.
        QTest::newRow("latin-1 as exported") << QByteArray("gr\xfcn;green") << "grün;green";
        QTest::newRow("utf-8") << QByteArray("gr\xc3\xbcn;green") << "grün;green";
        // The byte-order mark is removed and does not reach the text.
        QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbfgr\xc3\xbcn") << "grün";
        // The length is passed because the UTF-16 bytes contain zeros that would otherwise end the
        // C string early.
        QTest::newRow("utf-16 with mark") << QByteArray("\xff\xfe" "a\0;\0b\0", 8) << "a;b";
        QTest::newRow("ascii") << QByteArray("a;b") << "a;b";
    }

    void decodesByTheFilesEncoding()
    {
        QFETCH(QByteArray, bytes);
        QTEST(CsvFile::decode(bytes), "text");
    }

    void importedCardTakesLineBreaksAndRichText()
    {
        CsvFile::Card line;
        // "</->" inside a field stands for a line break: the question reads "a\nb" and the
        // mnemonic "merk\ndir".
        QVERIFY(CsvFile::parseLine("a</->b;c;merk</->dir", LineType::Plain, line));
        CMXVocable *card = CsvFile::makeCard(line);
        QVERIFY(card->active);
        QVERIFY(!card->multipleChoice);
        QCOMPARE(card->reservedFlag, 1);
        QCOMPARE(plain(card->questionText), QStringLiteral("a\nb"));
        // The question is stored as rich text with the template's body style and without Qt's
        // fragment comments, while the mnemonic stays plain text.
        QVERIFY(card->questionText.contains("font-family:'Times New Roman'; font-size:12pt;"));
        QVERIFY(!card->questionText.contains("StartFragment"));
        QCOMPARE(plain(card->answerText), QStringLiteral("c"));
        QCOMPARE(card->mnemonicText, QStringLiteral("merk\ndir"));
        delete card;
    }

    void exportWritesActiveOwnCardsOnly()
    {
        CMXLection lesson("L");
        auto *shown = new CMXVocable;
        shown->setQuestion("Haus");
        shown->setAnswer("(*ja*) (#nein#)");
        shown->box = 2;
        auto *inactive = new CMXVocable;
        inactive->setQuestion("weg");
        inactive->active = false;
        lesson.cards = {shown, inactive};
        auto *sub = new CMXLection("S");
        auto *subCard = new CMXVocable;
        subCard->setQuestion("unten");
        sub->cards = {subCard};
        lesson.subLections = {sub};

        // Only the active card of the lesson itself is written; the inactive card and the
        // sub-lesson's card are left out. The line holds the question, an empty mnemonic, counts 1
        // and 1, the options, and four numbers whose third is the box, 2, and it ends with CR LF.
        QCOMPARE(CsvFile::exportBytes(lesson), QByteArray("Haus;;1;1;ja;nein;0;0;2;0\r\n"));

        // Options written back to back are all exported.
        shown->setAnswer("(*house*)(#mouse#)(#horse#)");
        // Options without blanks between them are still split apart; the counts become 1 and 2.
        QCOMPARE(CsvFile::exportBytes(lesson),
                 QByteArray("Haus;;1;2;house;mouse;horse;0;0;2;0\r\n"));
        releaseLessonTrees({sub});
        delete shown;
        delete inactive;
    }
};

QTEST_MAIN(TestCsvFile)
#include "tst_csvfile.moc"
