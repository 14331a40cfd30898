/*
 * Tests the CSV import and export of cards, using in-memory buffers and temporary files. Most
 * import cases go through importBytes. It wraps the bytes in a QBuffer, runs CsvFile::readCards
 * with a RecordingProgress and moves the cards out, so a case sees the status, the format-error
 * flag, the cards and the line total of the first progress report. FailingBytes and
 * RecordingProgress fail the device or stop the import at chosen points. AddressSpaceLimit and
 * CountingNew let cases check that size and memory limits leave no cards behind. Export cases
 * build a CMXLection and compare CsvFile::exportBytes byte for byte; cases that shuffle set a
 * fixed random source, which cleanup clears.
 */
#include "countingnew.h"
#include "encoding/serialization.h"
#include "fifowatchdog.h"
#include "learning/randomsource.h"
#include "memorylimit.h"
#include "qthtmlsamples.h"
#include "cardtext/cardhtml.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/csvfile.h"
#include "testfiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using CsvFile::LineType;

// Registers both enums with the meta-type system, which QTest::addColumn and QFETCH need before
// they can hold them in data tables.
Q_DECLARE_METATYPE(CsvFile::LineType)
Q_DECLARE_METATYPE(CsvFile::ReadStatus)

namespace {

using qthtml::document;
using qthtml::plainText;
using qthtml::paragraph;

// What an imported question or answer is stored as: the head Qt writes for
// plain text, the standard card font, then one paragraph per line.
QString importedHtml(const QString &paragraphs)
{
    // importedCardTexts compares this string verbatim with stored card texts, so one differing
    // character of the head, the style sheet or the body font fails every row. The caller joins
    // the paragraphs with their own "\n" separators.
    return QStringLiteral(
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
               "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
               "<html><head><meta name=\"qrichtext\" content=\"1\" /><meta charset=\"utf-8\" />"
               "<style type=\"text/css\">\n"
               "p, li { white-space: pre-wrap; }\n"
               "hr { height: 1px; border-width: 0; }\n"
               "li.unchecked::marker { content: \"\\2610\"; }\n"
               "li.checked::marker { content: \"\\2612\"; }\n"
               "</style></head><body style=\" font-family:'Times New Roman'; font-size:12pt; "
               "font-weight:400; font-style:normal;\">\n")
           + paragraphs + QStringLiteral("</body></html>");
}

QString importedParagraph(const QString &inner)
{
    // An empty paragraph is written in Qt's empty-paragraph form with a <br />, not as
    // paragraph(""). For example "c</->" is expected as p("c") + "\n" followed by this form.
    return inner.isEmpty()
            ? QStringLiteral("<p style=\"-qt-paragraph-type:empty; margin-top:0px; "
                             "margin-bottom:0px; margin-left:0px; margin-right:0px; "
                             "-qt-block-indent:0; text-indent:0px;\"><br /></p>")
            : paragraph(inner);
}

// Bytes that fail to be read from an offset on, once the reading has
// started over from the beginning a number of times.
class FailingBytes : public QBuffer
{
public:
    // failAt is the first byte offset that cannot be read. afterStarts is how many rewinds to
    // offset 0 must happen before that offset fails. The buffer is opened here, so callers get a
    // ready read-only device.
    FailingBytes(const QByteArray &bytes, qint64 failAt, int afterStarts)
        : m_failAt(failAt), m_afterStarts(afterStarts)
    {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }

    // Each seek to 0 counts as a new start of reading. With afterStarts 1 the failure is armed
    // from the first rewind on; with 2, a reader that rewinds once more gets a clean first pass
    // and fails only on the second.
    bool seek(qint64 pos) override
    {
        if (pos == 0)
            ++m_starts;
        return QBuffer::seek(pos);
    }

protected:
    // Once armed, a read that would cross failAt is clipped to end exactly there, and a read
    // starting at or past it returns -1, the QIODevice error value. For example, at pos 99,990
    // with maxSize 16,384 and failAt 100,000, 10 bytes are read and the next call returns -1.
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_starts >= m_afterStarts && pos() + maxSize > m_failAt) {
            if (pos() >= m_failAt)
                return -1;
            maxSize = m_failAt - pos();
        }
        return QBuffer::readData(data, maxSize);
    }

private:
    qint64 m_failAt;
    int m_afterStarts;
    // Zero until the first seek to 0. Opening does not count, so a reader that never rewinds is
    // never failed while afterStarts is above zero.
    int m_starts = 0;
};

// Keeps what the import reports and stops it at the given report; wants a
// report every so many lines (0: when the import would tell it anyway).
class RecordingProgress : public CsvFile::CImportProgress
{
public:
    // stopAt is the zero-based index of the report to answer no; -1 matches no index, so the
    // import runs to its end. every 0 leaves the choice of reports to the base class.
    explicit RecordingProgress(int stopAt = -1, qint64 every = 0)
        : m_stopAt(stopAt), m_every(every)
    {
    }

    // done % every is zero at done 0 too. With every 1 over three lines the wanted reports are 0,
    // 1, 2 and 3.
    bool wantsReport(qint64 done) const override
    {
        return m_every > 0 ? done % m_every == 0 : CImportProgress::wantsReport(done);
    }

    // The report is recorded before the answer, so the report that stops the import is in the list
    // too. With stopAt 0 the first report (done 0) answers false, and the import is cancelled
    // before any card.
    bool linesRead(qint64 done, qint64 lines) override
    {
        reports.append({done, lines});
        return reports.size() - 1 != m_stopAt;
    }

    // Pairs of lines done and total lines, in the order the import sent them.
    QList<QPair<qint64, qint64>> reports;

private:
    int m_stopAt;
    qint64 m_every;
};

// Each copy gets a '\n'. With the default line that is 9 bytes a line, so 20,000 lines are 180,000
// bytes.
QByteArray plainLines(int count, const QByteArray &line = "Hund;dog")
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += line + '\n';
    return bytes;
}

// Serializes the card into a fresh record and returns its length. storedSizeLimit sums these
// lengths to find the exact storedBytes bound for a file.
qint64 storedSize(CMXVocable &card)
{
    ByteVector record;
    card.serialize(record);
    return qint64(record.size());
}

// A question or answer as the import stores the plain text.
QString cardHtml(const QString &plain)
{
    // Cases compare this against cards imported with CardFont(), so this font name and size must
    // match what those cards get; importedCardTakesLineBreaksAndRichText checks the same pair in
    // the stored HTML.
    return qthtml::cardHtml(plain, "Times New Roman", 12);
}

// What the import makes of bytes: its status and cards, and the lines it
// counted before the first card.
struct Imported
{
    // Ok by default, so a case that reads status sees only what the import set.
    CsvFile::ReadStatus status = CsvFile::ReadStatus::Ok;
    bool formatError = false;
    std::vector<std::unique_ptr<CMXVocable>> cards;
    // -1 when no progress report came, which keeps it apart from the 0 an empty file reports.
    qint64 lines = -1;
};

// The cards are moved out of read with takeRange into unique_ptrs, so the returned Imported owns
// them after read is gone. Each call uses default ImportLimits and its own RecordingProgress,
// which never stops the import.
Imported importBytes(const QByteArray &bytes, LineType type)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    RecordingProgress progress;
    CsvFile::CardsRead read =
            CsvFile::readCards(buffer, type, CardFont(), CsvFile::ImportLimits(), &progress);
    Imported imported;
    imported.status = read.status;
    imported.formatError = read.formatError;
    imported.cards = read.cards.takeRange(0, read.cards.size());
    // Only the first report's total is kept. An empty file sends the single report (0, 0), so
    // lines becomes 0 there.
    if (!progress.reports.isEmpty())
        imported.lines = progress.reports.first().second;
    return imported;
}

} // namespace

// Each test function with a _data partner runs once per row. cleanup runs after each of them.
class TestCsvFile : public QObject
{
    Q_OBJECT

private slots:
    // Clears the fixed source that shuffling cases install, so no sequence of draws carries into
    // the next case.
    void cleanup() { setRandomSource({}); }

    void parsesLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<LineType>("type");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("mnemonic");

        // A plain line is question;answer, optionally followed by a mnemonic and numbers. Fewer
        // than two fields, or an empty line, is a format error.
        QTest::newRow("plain two fields") << "Hund;dog" << LineType::Plain << true << "Hund"
                                          << "dog" << "";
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
        // Each of these rows counts more options than the line lists, for example 10 + 1 against
        // one option, or 12 + 0 against none. Each line is a format error.
        QTest::newRow("choice count 10") << "Farbe?;;10;1;rot" << LineType::MultipleChoice
                                         << false << "" << "" << "";
        QTest::newRow("choice count 20") << "Farbe?;;20;0" << LineType::MultipleChoice << false
                                         << "" << "" << "";
        // Both counts empty gives a card with an empty answer, not an error.
        QTest::newRow("choice empty counts") << "Frage;;;" << LineType::MultipleChoice << true
                                             << "Frage" << "" << "";
        QTest::newRow("choice three fields") << "Frage;;1" << LineType::MultipleChoice << false
                                             << "" << "" << "";
        // 2 + 2 options counted against the 3 listed.
        QTest::newRow("choice fewer options than counted")
                << "Frage;;2;2;a;b;c" << LineType::MultipleChoice << false << "" << "" << "";
        QTest::newRow("choice rising digits") << "F;;12;0" << LineType::MultipleChoice << false
                                              << "" << "" << "";
    }

    // Each row is imported as one line plus '\n'. A malformed line still leaves the status Ok: it
    // sets formatError and keeps no card.
    void parsesLines()
    {
        QFETCH(QString, line);
        QFETCH(LineType, type);
        QFETCH(bool, ok);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        // Every draw is 0, so the shuffle leaves the options in file order.
        setRandomSource([] { return 0; });
        const Imported read = importBytes(line.toUtf8() + '\n', type);
        QCOMPARE(read.status, CsvFile::ReadStatus::Ok);
        QCOMPARE(read.formatError, !ok);
        QCOMPARE(read.cards.size(), std::size_t(ok ? 1 : 0));
        if (!ok)
            return;
        const CMXVocable &card = *read.cards[0];
        QCOMPARE(card.questionText, cardHtml(question));
        QCOMPARE(card.multipleChoice, type == LineType::MultipleChoice);
        // A multiple-choice answer is plain text.
        QCOMPARE(card.answerText, card.multipleChoice ? answer : cardHtml(answer));
        QTEST(card.mnemonicText, "mnemonic");
    }

    void shufflesOptions()
    {
        // Swaps 0<->2 first, then 1<->1, then 1<->0.
        QList<int> draws{0, 2, 1, 1, 1, 0};
        // Once the list is used up every draw is 0.
        setRandomSource([&draws] { return draws.isEmpty() ? 0 : draws.takeFirst(); });
        const Imported read = importBytes("F;;2;1;a;b;c\n", LineType::MultipleChoice);
        QCOMPARE(read.cards.size(), std::size_t(1));
        // a, b, c becomes c, b, a after 0<->2, stays so after 1<->1, and becomes b, c, a after
        // 1<->0. The right and wrong markers move with their options, so c keeps (#...#).
        QCOMPARE(read.cards[0]->answerText, QStringLiteral("(*b*) (#c#) (*a*)"));
    }

    void formatErrorKeepsEarlierCards()
    {
        // "kaputt" has no separator. The two cards before it are kept, and "e;f" after it makes no
        // card.
        const Imported read = importBytes("a;b\nc;d\nkaputt\ne;f\n", LineType::Plain);
        QCOMPARE(read.status, CsvFile::ReadStatus::Ok);
        QVERIFY(read.formatError);
        QCOMPARE(read.cards.size(), std::size_t(2));
        QCOMPARE(read.cards[1]->questionText, cardHtml("c"));
    }

    // The lines counted and read, with a byte-order mark (the text decoded
    // whole) and without (read a block at a time).
    void readsLinesAsATextStreamDoes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("lines");
        QTest::addColumn<QStringList>("questions"); // each answered "b"
        QTest::addColumn<bool>("formatError");

        // Every row is made twice, without and with the UTF-8 byte-order mark, so both ways of
        // reading must give the same counts.
        for (const QByteArray &mark : {QByteArray(), QByteArray("\xef\xbb\xbf")}) {
            const char *marked = mark.isEmpty() ? "" : ", utf-8 mark";
            QTest::addRow("CR LF%s", marked) << mark + "a;b\r\nc;b\r\n" << qint64(2)
                                             << QStringList{"a", "c"} << false;
            QTest::addRow("no final line feed%s", marked)
                    << mark + "a;b\nc;b" << qint64(2) << QStringList{"a", "c"} << false;
            // Nothing at all: zero lines and no error, with or without the mark.
            QTest::addRow("empty%s", marked) << mark << qint64(0) << QStringList() << false;
            // Both empty lines are counted, but the first one is a format error, so no card is
            // made.
            QTest::addRow("two empty lines%s", marked)
                    << mark + "\n\n" << qint64(2) << QStringList() << true;
        }
    }

    void readsLinesAsATextStreamDoes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, questions);
        const Imported read = importBytes(bytes, LineType::Plain);
        QCOMPARE(read.status, CsvFile::ReadStatus::Ok);
        // The total the import reported before the first card, taken from importBytes.
        QTEST(read.lines, "lines");
        QTEST(read.formatError, "formatError");
        QCOMPARE(read.cards.size(), std::size_t(questions.size()));
        for (qsizetype i = 0; i < questions.size(); ++i) {
            QCOMPARE(read.cards[size_t(i)]->questionText, cardHtml(questions[i]));
            QCOMPARE(read.cards[size_t(i)]->answerText, cardHtml("b"));
        }
    }

    void decodesByTheFilesEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The lone byte 0xfc is not valid UTF-8, so the file is read as Latin-1.
        QTest::newRow("latin-1 as exported") << QByteArray("gr\xfcn;green") << "grün;green";
        QTest::newRow("utf-8") << QByteArray("gr\xc3\xbcn;green") << "grün;green";
        QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbfgr\xc3\xbcn;x") << "grün;x";
        // The explicit length 8 keeps the zero bytes, where the char* constructor would stop at
        // the first one. FF FE marks little-endian UTF-16.
        QTest::newRow("utf-16 with mark") << QByteArray("\xff\xfe" "a\0;\0b\0", 8) << "a;b";
        QTest::newRow("ascii") << QByteArray("a;b") << "a;b";
    }

    void decodesByTheFilesEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const Imported read = importBytes(bytes, LineType::Plain);
        QCOMPARE(read.status, CsvFile::ReadStatus::Ok);
        QVERIFY(!read.formatError);
        QCOMPARE(read.cards.size(), std::size_t(1));
        // The expected text is split on ';' just as the import splits a line: field 0 is the
        // question, field 1 the answer.
        const QStringList fields = text.split(';');
        QCOMPARE(read.cards[0]->questionText, cardHtml(fields[0]));
        QCOMPARE(read.cards[0]->answerText, cardHtml(fields[1]));
    }

    void importedCardTakesLineBreaksAndRichText()
    {
        // "</->" marks a line break. It becomes a new paragraph in the question and answer, and a
        // '\n' in the plain-text mnemonic.
        const Imported read = importBytes("a</->b;c;merk</->dir\n", LineType::Plain);
        QCOMPARE(read.cards.size(), std::size_t(1));
        const CMXVocable *card = read.cards[0].get();
        QVERIFY(card->active);
        QVERIFY(!card->multipleChoice);
        // Imported cards are active, not multiple choice, and carry reservedFlag 1.
        QCOMPARE(card->reservedFlag, 1);
        QCOMPARE(plainText(card->questionText), QStringLiteral("a\nb"));
        QVERIFY(card->questionText.contains("font-family:'Times New Roman'; font-size:12pt;"));
        QVERIFY(!card->questionText.contains("StartFragment"));
        QCOMPARE(plainText(card->answerText), QStringLiteral("c"));
        QCOMPARE(card->mnemonicText, QStringLiteral("merk\ndir"));
    }

    void exportWritesActiveOwnCardsOnly()
    {
        CMXLection lesson("L");
        CMXVocable *shown = lesson.cards.append(std::make_unique<CMXVocable>());
        shown->setQuestion("Haus");
        shown->setAnswer("(*ja*) (#nein#)");
        shown->box = 2;
        CMXVocable *inactive = lesson.cards.append(std::make_unique<CMXVocable>());
        inactive->setQuestion("weg");
        inactive->active = false;
        CMXLection *sub = lesson.subLections.append(std::make_unique<CMXLection>("S"));
        CMXVocable *subCard = sub->cards.append(std::make_unique<CMXVocable>());
        subCard->setQuestion("unten");

        // Only the active card of the lesson itself is written. The inactive card and the
        // sub-lesson's card are not. Its marked answer gives the choice layout: question, empty
        // mnemonic, 1 right, 1 wrong, the options, then the four numbers with box 2 third.
        QCOMPARE(CsvFile::exportBytes(lesson), QByteArray("Haus;;1;1;ja;nein;0;0;2;0\r\n"));

        // Options written back to back are all exported.
        shown->setAnswer("(*house*)(#mouse#)(#horse#)");
        QCOMPARE(CsvFile::exportBytes(lesson),
                 QByteArray("Haus;;1;2;house;mouse;horse;0;0;2;0\r\n"));
    }

    void readsAFileAsTheImportDoes()
    {
        // The path overload is checked against the same outcome the buffer cases show: a card
        // before the malformed line and formatError set.
        QTemporaryDir dir;
        const QString path = dir.filePath("k.csv");
        writeFile(path, "Hund;dog\r\nkaputt\r\n");
        const CsvFile::CardsRead read = CsvFile::readCards(path, LineType::Plain, CardFont());
        QCOMPARE(read.status, CsvFile::ReadStatus::Ok);
        QVERIFY(read.formatError);
        QCOMPARE(read.cards.size(), 1);
        // A file that does not exist is CannotOpen.
        QCOMPARE(
                CsvFile::readCards(dir.filePath("fehlt.csv"), LineType::Plain, CardFont()).status,
                CsvFile::ReadStatus::CannotOpen);
    }

    void refusesAFifoWithoutWaiting()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pipe.csv");
        // A FIFO with no writer, whose opening for reading would block in blocking mode.
        FifoWatchdog fifo(path);
        QVERIFY(fifo.made());
        CsvFile::CardsRead read;
        // The watchdog reports whether the read returned without waiting. It must return
        // CannotOpen with no cards.
        QVERIFY2(fifo.runsWithoutBlocking(
                         [&] { read = CsvFile::readCards(path, LineType::Plain, CardFont()); }),
                 "reading waited for a writer");
        QCOMPARE(read.status, CsvFile::ReadStatus::CannotOpen);
        QVERIFY(read.cards.isEmpty());
    }

    // The size is judged before anything is read.
    void sizeLimitComesBeforeReading_data()
    {
        QTest::addColumn<qint64>("sparseSize"); // 0: a real CSV file
        // 0 sets the limit to the file's size, -2 to one byte less, and -1 to kMaxFileSize.
        QTest::addColumn<qint64>("limitAbove"); // limit minus the file's size; -1: the default
        QTest::addColumn<CsvFile::ReadStatus>("status");
        QTest::newRow("at the limit") << qint64(0) << qint64(0) << CsvFile::ReadStatus::Ok;
        QTest::newRow("one byte above the limit")
                << qint64(0) << qint64(-2) << CsvFile::ReadStatus::TooLarge;
        QTest::newRow("sparse one byte above the default limit")
                << CsvFile::kMaxFileSize + 1 << qint64(-1) << CsvFile::ReadStatus::TooLarge;
        // 40 << 30 bytes, that is 40 GiB, far beyond both the default limit and the memory the
        // case allows.
        QTest::newRow("sparse 40 GiB") << (qint64(40) << 30) << qint64(-1)
                                       << CsvFile::ReadStatus::TooLarge;
    }

    void sizeLimitComesBeforeReading()
    {
        QFETCH(qint64, sparseSize);
        QFETCH(qint64, limitAbove);
        QTemporaryDir dir;
        const QString path = dir.filePath("gross.csv");
        // A sparse file gets its size without its bytes being written.
        if (sparseSize > 0)
            QVERIFY(makeSparseFile(path, sparseSize));
        else
            writeFile(path, "Hund;dog\r\n");
        const qint64 size = QFileInfo(path).size();
        // "Hund;dog\r\n" is 10 bytes, so row 0 gives limit 10 (Ok) and row -2 gives limit 9
        // (TooLarge).
        const qint64 limit = limitAbove == -1 ? CsvFile::kMaxFileSize
                             : limitAbove == -2 ? size - 1
                                                : size + limitAbove;
        CsvFile::CardsRead read;
        {
            // Far less memory than the large files: reading one would fail.
            AddressSpaceLimit limitMemory(qint64(256) << 20);
            // The limit is set only for this block and is lifted when limitMemory goes out of
            // scope, before the checks.
            read = CsvFile::readCards(path, LineType::Plain, CardFont(),
                                      CsvFile::ImportLimits{limit});
        }
        QTEST(read.status, "status");
        // One card when the file was taken, none when refused.
        QCOMPARE(read.cards.size(), read.status == CsvFile::ReadStatus::Ok ? 1 : 0);
    }

    // A file under the limit that memory cannot hold while it is decoded and
    // split keeps no cards and does not end the program, not even those of
    // the lines before the one that was too much.
    void outOfMemoryKeepsNoCards()
    {
        // The case relies on running out of memory under the address-space limit.
        if (kSanitized)
            QSKIP("a sanitizer reserves more address space than the limit leaves");
        QTemporaryDir dir;
        const QString path = dir.filePath("gross.csv");
        // Exactly kMaxFileSize, so the size check lets the file through.
        QVERIFY(makeSparseFile(path, CsvFile::kMaxFileSize));
        {
            QFile start(path);
            // ReadWrite opens without truncating. The nine bytes overwrite the start and the size
            // stays at the limit.
            QVERIFY(start.open(QIODevice::ReadWrite));
            QCOMPARE(start.write("Hund;dog\n"), qint64(9));
        }
        CsvFile::CardsRead read;
        {
            // The address space left is the file's size plus 32 MiB.
            AddressSpaceLimit limitMemory(CsvFile::kMaxFileSize + (qint64(32) << 20));
            read = CsvFile::readCards(path, LineType::Plain, CardFont());
        }
        // The import ends as OutOfMemory. The valid first line's card is not kept, and this is not
        // a format error.
        QCOMPARE(read.status, CsvFile::ReadStatus::OutOfMemory);
        QVERIFY(read.cards.isEmpty());
        QVERIFY(!read.formatError);
    }

    // A file that cannot be read to its end keeps no cards, not even those
    // of the lines read before the error.
    void readErrorKeepsNoCards_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("failAt");
        // With 2 the failure comes only after the import has started over once.
        QTest::addColumn<int>("afterStarts"); // 1: while the lines are counted
        QTest::addColumn<bool>("cardsMade");

        const QByteArray lines = plainLines(20000); // 180,000 bytes
        QTest::newRow("while the cards are made") << lines << qint64(100000) << 2 << true;
        // Only the last byte is unreadable, so all but the end of the file was read.
        QTest::newRow("in the last block") << lines << qint64(lines.size() - 1) << 2 << true;
        QTest::newRow("while the lines are counted") << lines << qint64(100000) << 1 << false;
        // Each ASCII byte is followed by a zero byte, which makes little-endian UTF-16 behind the
        // FF FE mark: 360,002 bytes. Offset 200,000 fails on the first pass.
        QByteArray marked("\xff\xfe");
        for (const char c : lines)
            marked += QByteArray(1, c) + '\0';
        QTest::newRow("utf-16 mark") << marked << qint64(200000) << 1 << false;
    }

    void readErrorKeepsNoCards()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, failAt);
        QFETCH(int, afterStarts);
        QFETCH(bool, cardsMade);
        FailingBytes file(bytes, failAt, afterStarts);
        RecordingProgress progress;
        const CsvFile::CardsRead read =
                CsvFile::readCards(file, LineType::Plain, CardFont(), {}, &progress);
        QCOMPARE(read.status, CsvFile::ReadStatus::CannotOpen);
        QVERIFY(read.cards.isEmpty());
        QVERIFY(!read.formatError);
        // The error came after cards were made.
        QCOMPARE(!progress.reports.isEmpty() && progress.reports.last().first > 0, cardsMade);

        // Read whole, the same bytes give their cards.
        QBuffer whole(&bytes);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const CsvFile::CardsRead all = CsvFile::readCards(whole, LineType::Plain, CardFont());
        QCOMPARE(all.status, CsvFile::ReadStatus::Ok);
        QCOMPARE(all.cards.size(), 20000);
    }

    // An import makes at most so many cards: a file of more lines is
    // refused whole, whatever its lines hold.
    void lineLimit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("limit"); // -1: the default
        QTest::addColumn<CsvFile::ReadStatus>("status");
        QTest::addColumn<int>("cards");

        const auto ok = CsvFile::ReadStatus::Ok;
        const auto tooLarge = CsvFile::ReadStatus::TooLarge;
        // With a limit of 3 lines. Exactly three lines are taken.
        QTest::newRow("at the limit") << QByteArray("a;b\nc;d\ne;f\n") << qint64(3) << ok << 3;
        QTest::newRow("one line over") << QByteArray("a;b\nc;d\ne;f\ng;h\n") << qint64(3)
                                       << tooLarge << 0;
        // A last line without a line feed still counts, making four.
        QTest::newRow("last line without line feed over")
                << QByteArray("a;b\nc;d\ne;f\ng;h") << qint64(3) << tooLarge << 0;
        // Two bytes of a cut character after the last line feed are not a fourth line.
        QTest::newRow("cut character after the last line feed is no line")
                << QByteArray("a;b\nc;d\ne;f\n\xe2\x82") << qint64(3) << ok << 3;
        // The line count is judged before any line is parsed. Four lines are refused as too large,
        // not stopped at "kaputt" as a format error.
        QTest::newRow("over before a malformed line")
                << QByteArray("a;b\nkaputt\nc;d\ne;f\n") << qint64(3) << tooLarge << 0;
        // The byte-order mark is not part of a line; three lines remain.
        QTest::newRow("utf-8 mark at the limit")
                << QByteArray("\xef\xbb\xbf" "a;b\nc;d\ne;f") << qint64(3) << ok << 3;
        QTest::newRow("utf-8 mark over")
                << QByteArray("\xef\xbb\xbf" "a;b\nc;d\ne;f\ng;h") << qint64(3) << tooLarge << 0;
        QTest::newRow("one line over the default")
                << plainLines(int(CsvFile::kMaxLines) + 1, "a;b") << qint64(-1) << tooLarge << 0;
    }

    void lineLimit()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath("k.csv");
        writeFile(path, bytes);
        CsvFile::ImportLimits limits;
        // -1 leaves the default in ImportLimits.
        if (limit >= 0)
            limits.lines = limit;
        const CsvFile::CardsRead read =
                CsvFile::readCards(path, LineType::Plain, CardFont(), limits);
        QTEST(read.status, "status");
        QTEST(int(read.cards.size()), "cards");
        // No row ends in a format error, not even the one with a malformed line, because too many
        // lines refuse the file first.
        QVERIFY(!read.formatError);
    }

    // The cards of an import may take so many bytes in the profile: each is
    // counted as its record, line break marks and all.
    void storedSizeLimit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("k.csv");
        // Three cards: one with a mnemonic, one with two line breaks and the characters &<>" that
        // HTML escapes, and one with a 5,000-byte question.
        writeFile(path, "Hund;dog;Tier\na</->b</->c;&<>\"\n" + QByteArray(5000, 'x') + ";y\n");
        const CsvFile::CardsRead read = CsvFile::readCards(path, LineType::Plain, CardFont());
        QCOMPARE(read.status, CsvFile::ReadStatus::Ok);
        QCOMPARE(read.cards.size(), 3);
        qint64 stored = 0;
        for (CMXVocable *card : read.cards)
            stored += storedSize(*card);

        CsvFile::ImportLimits limits;
        // The exact sum of the three records is still taken; one byte less refuses the whole
        // import.
        limits.storedBytes = stored;
        const CsvFile::CardsRead fits =
                CsvFile::readCards(path, LineType::Plain, CardFont(), limits);
        QCOMPARE(fits.status, CsvFile::ReadStatus::Ok);
        QCOMPARE(fits.cards.size(), 3);
        limits.storedBytes = stored - 1;
        const CsvFile::CardsRead over =
                CsvFile::readCards(path, LineType::Plain, CardFont(), limits);
        QCOMPARE(over.status, CsvFile::ReadStatus::TooLarge);
        QVERIFY(over.cards.isEmpty());
    }

    // Each "</->" of a question or an answer becomes a paragraph of its own.
    // A line of a few MiB of them would make a card of gigabytes: it is
    // refused as too large before its card is made, not by running out of
    // memory while it is made. A line within the bounds whose card still
    // needs more memory than there is ends the import out of memory. Either
    // way no card made for the import stays behind.
    void manyLineBreaks_data()
    {
        QTest::addColumn<int>("breaks"); // in the question, and in the answer when both
        QTest::addColumn<bool>("both");
        QTest::addColumn<qint64>("headroom");
        QTest::addColumn<CsvFile::ReadStatus>("status");

        // 6 MiB / 4 = 1,572,864 marks of 4 bytes each, so 6 MiB in the question and 6 MiB in the
        // answer. There are 256 MiB of address space left.
        QTest::newRow("refused before the card") << 6 * 1024 * 1024 / 4 << true
                                                 << (qint64(256) << 20)
                                                 << CsvFile::ReadStatus::TooLarge;
        // Some 200 MB of paragraphs once made rich text, in one string.
        QTest::newRow("card more than memory holds") << 640 * 1024 << false
                                                     << (qint64(96) << 20)
                                                     << CsvFile::ReadStatus::OutOfMemory;
    }

    void manyLineBreaks()
    {
        QFETCH(int, breaks);
        QFETCH(bool, both);
        QFETCH(qint64, headroom);
        // These limits only work where the allocator honours the address-space limit.
        if (kSanitized)
            QSKIP("A sanitizer's allocator ignores the address-space limit.");
        QTemporaryDir dir;
        const QString path = dir.filePath("umbrueche.csv");
        QByteArray marks;
        for (int i = 0; i < breaks; ++i)
            marks += "</->";
        // A valid first line comes before the one with the marks, so a card exists before the
        // failing line.
        writeFile(path, "Hund;dog\n" + marks + ";" + (both ? marks : QByteArray("x")) + "\n");
        // Whatever is made once per program is made before counting.
        const QString small = dir.filePath("klein.csv");
        writeFile(small, "Hund;dog\n");
        CsvFile::readCards(small, LineType::Plain, CardFont());
        // The number of live allocations made through new after the warm-up import, the baseline
        // for the check below.
        const long live = CountingNew::liveCount();
        CsvFile::CardsRead read;
        {
            AddressSpaceLimit limitMemory(headroom);
            // The row's headroom must really be in force, or the result would prove nothing.
            QVERIFY(limitMemory.isSet());
            read = CsvFile::readCards(path, LineType::Plain, CardFont());
        }
        QTEST(read.status, "status");
        QVERIFY(read.cards.isEmpty());
        // Equal counts show that the failed import freed everything it allocated through new.
        QCOMPARE(CountingNew::liveCount().load(), live);
    }

    // The progress hears of the lines before the first card, then every few
    // hundred lines or whenever it wants to; an import it stops keeps no
    // cards.
    void progressCanStopTheImport_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The zero-based index of the report that answers no.
        QTest::addColumn<int>("stopAt"); // the report that answers no; -1: none
        QTest::addColumn<qint64>("every"); // lines between wanted reports; 0: the default
        QTest::addColumn<QList<qint64>>("reported"); // the lines done at each report
        QTest::addColumn<qint64>("lines");
        QTest::addColumn<CsvFile::ReadStatus>("status");

        const QByteArray lines = plainLines(600).chopped(1); // the last without line feed
        using List = QList<qint64>;
        // Left to the default, 600 lines are reported at 0, 256 and 512, with none at 600.
        QTest::newRow("to the end") << lines << -1 << qint64(0) << List{0, 256, 512}
                                    << qint64(600) << CsvFile::ReadStatus::Ok;
        // The report before the first card answers no, so the import is cancelled with no cards.
        QTest::newRow("stopped before the first card") << lines << 0 << qint64(0) << List{0}
                                                       << qint64(600)
                                                       << CsvFile::ReadStatus::Cancelled;
        QTest::newRow("stopped part-way") << lines << 2 << qint64(0) << List{0, 256, 512}
                                          << qint64(600) << CsvFile::ReadStatus::Cancelled;
        // The byte-order mark changes neither the lines nor the report points. The second report
        // (256) stops the import.
        QTest::newRow("utf-8 mark") << QByteArray("\xef\xbb\xbf") + lines << 1 << qint64(0)
                                    << List{0, 256} << qint64(600)
                                    << CsvFile::ReadStatus::Cancelled;
        // An empty file still gets its one report, with 0 lines done of 0.
        QTest::newRow("empty file") << QByteArray() << -1 << qint64(0) << List{0} << qint64(0)
                                    << CsvFile::ReadStatus::Ok;
        QTest::newRow("after every line") << plainLines(3) << -1 << qint64(1) << List{0, 1, 2, 3}
                                          << qint64(3) << CsvFile::ReadStatus::Ok;
        // The report after the first line answers no, so the remaining two lines are not imported.
        QTest::newRow("stopped after the first line")
                << plainLines(3) << 1 << qint64(1) << List{0, 1} << qint64(3)
                << CsvFile::ReadStatus::Cancelled;
    }

    void progressCanStopTheImport()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, stopAt);
        QFETCH(qint64, every);
        QFETCH(QList<qint64>, reported);
        QFETCH(qint64, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath("k.csv");
        writeFile(path, bytes);
        RecordingProgress progress(stopAt, every);
        const CsvFile::CardsRead read =
                CsvFile::readCards(path, LineType::Plain, CardFont(), {}, &progress);
        QTEST(read.status, "status");
        // Cards are kept only when the import ran to its end: all 600 or none.
        QCOMPARE(read.cards.size(), read.status == CsvFile::ReadStatus::Ok ? lines : 0);
        QList<qint64> done;
        for (const auto &[count, all] : progress.reports) {
            done << count;
            // Every report carries the same total, the count made before the first card.
            QCOMPARE(all, lines);
        }
        QCOMPARE(done, reported);
    }

    // Today's bytes of one exported card line, for rich and plain texts, both
    // line layouts and texts beyond Latin-1.
    void exportedLineBytes_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("mnemonic");
        // The numbers are written to the line in this order, after the three texts.
        QTest::addColumn<QList<int>>("numbers"); // reverse box, reverse count, box, count
        QTest::addColumn<QByteArray>("line");

        const QList<int> none{0, 0, 0, 0};
        // Rich question and answer are written as their plain text, here in the plain layout of
        // three texts and four numbers.
        QTest::newRow("plain words") << document(paragraph("Hund"))
                                     << document(paragraph("dog")) << "" << none
                                     << QByteArray("Hund;dog;;0;0;0;0\r\n");
        // Formatting is dropped, and ä is written as the Latin-1 byte 0xe4.
        QTest::newRow("bold and italic")
                << document(paragraph("ein <span style=\" font-weight:600;\">fettes</span> und "
                                        "<span style=\" font-style:italic;\">schräges</span> Wort"))
                << document(paragraph("a<span style=\" text-decoration: underline;\">b</span>c"))
                << "merk" << QList<int>{1, 2, 3, 4}
                << QByteArray("ein fettes und schr\xe4ges Wort;abc;merk;1;2;3;4\r\n");
        // Paragraphs and <br /> both become "</->", while the empty first paragraph of the answer
        // adds no mark. The mnemonic's '\n' becomes a blank.
        QTest::newRow("paragraphs and breaks")
                << document(paragraph("erste Zeile") + "\n" + paragraph("zweite<br />dritte"))
                << document(paragraph("") + "\n" + paragraph("nach Leerzeile"))
                << "Zeile 1\nZeile 2" << QList<int>{0, 0, 5, 17}
                << QByteArray("erste Zeile</->zweite</->dritte;nach Leerzeile;Zeile 1 Zeile 2;"
                              "0;0;5;17\r\n");
        // A rich question keeps its runs of blanks. A plain answer has runs of blanks and line
        // breaks collapsed to one blank. The mnemonic "  m  " becomes "m ".
        QTest::newRow("blanks kept and collapsed")
                << document(paragraph("zwei  Blanks   drei")) << "plain  text   answer\n next"
                << "  m  " << QList<int>{0, 0, 1, 1}
                << QByteArray("zwei  Blanks   drei;plain text answer next;m ;0;0;1;1\r\n");
        // Characters Latin-1 cannot hold, such as €, – and 中, are written as '?'; ü, ß, Ä, ö and é
        // become single Latin-1 bytes.
        QTest::newRow("umlauts and beyond latin-1")
                << document(paragraph("Grüße Ärger € 中")) << "öl – ß" << "été"
                << QList<int>{-1, 7, 2, 9}
                << QByteArray("Gr\xfc\xdf" "e \xc4rger ? ?;\xf6l ? \xdf;\xe9t\xe9;-1;7;2;9\r\n");
        // Entities are decoded, and &nbsp; is written as a plain blank.
        QTest::newRow("entities")
                << document(paragraph("a &lt;b&gt; &amp; c&nbsp;d &quot;e&quot; &#228;"))
                << "x &amp; y" << "" << none
                << QByteArray("a <b> & c d \"e\" \xe4;x & y;;0;0;0;0\r\n");
        // A ';' inside a text is written unescaped, so this line splits into more fields than it
        // has texts.
        QTest::newRow("separator in text") << document(paragraph("a;b")) << "c;d" << "e;f"
                                           << none << QByteArray("a;b;c;d;e;f;0;0;0;0\r\n");
        // An answer with option markers is written in the choice layout: question, mnemonic, right
        // count, wrong count, the options, then the four numbers.
        QTest::newRow("choice plain answer")
                << document(paragraph("Farbe?")) << "(*rot*) (*blau*) (#grün#)" << "Tipp"
                << QList<int>{0, 3, 1, 3}
                << QByteArray("Farbe?;Tipp;2;1;rot;blau;gr\xfcn;0;3;1;3\r\n");
        QTest::newRow("choice options back to back")
                << "Haus" << "(*house*)(#mouse#)(#horse#)" << "" << QList<int>{0, 0, 2, 0}
                << QByteArray("Haus;;1;2;house;mouse;horse;0;0;2;0\r\n");
        QTest::newRow("choice with line break")
                << "Frage" << "(*ja\nklar*) (#nein#)" << "m\nn" << none
                << QByteArray("Frage;m n;1;1;ja klar;nein;0;0;0;0\r\n");
        QTest::newRow("choice rich answer")
                << "Frage" << document(paragraph("(*a*) (#b#)") + "\n" + paragraph("(#c#)"))
                << "" << none << QByteArray("Frage;;1;2;a;b;c;0;0;0;0\r\n");
        QTest::newRow("choice only wrong markers") << "F" << "(#x#) (#y#)" << "" << none
                                                   << QByteArray("F;;0;2;x;y;0;0;0;0\r\n");
        // "(*offen" is never closed, so it is not an option; only the wrong option "zu" is
        // counted.
        QTest::newRow("choice unclosed") << "F" << "(*offen (#zu#)" << "" << none
                                         << QByteArray("F;;0;1;zu;0;0;0;0\r\n");
        QTest::newRow("choice markers crossed") << "F" << "*) (* (#a#" << "" << none
                                                << QByteArray("F;;1;0; (#a#;0;0;0;0\r\n");
        // List items are separated by "</->", and the table's cells are written with marks around
        // them, as the bytes show.
        QTest::newRow("list and table")
                << document("<ul><li>eins</li><li>zwei</li></ul>")
                << "<table><tr><td>a</td><td>b</td></tr></table>" << "" << none
                << QByteArray("eins</->zwei;</->a</->b</->;;0;0;0;0\r\n");
        QTest::newRow("empty texts") << "" << "" << "" << none << QByteArray(";;;0;0;0;0\r\n");
        // The low end of each field's type is written with its sign.
        QTest::newRow("extreme numbers") << "q" << "a" << "m"
                                         << QList<int>{-128, -5, -1, -2147483647}
                                         << QByteArray("q;a;m;-128;-5;-1;-2147483647\r\n");
    }

    void exportedLineBytes()
    {
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(QString, mnemonic);
        QFETCH(QList<int>, numbers);
        CMXLection lesson("L");
        CMXVocable *card = lesson.cards.append(std::make_unique<CMXVocable>());
        card->setQuestion(question);
        card->setAnswer(answer);
        card->setMnemonic(mnemonic);
        // The box fields are int8_t, so the values must fit in -128..127.
        card->reverseBox = int8_t(numbers[0]);
        card->reverseTimesAnswered = numbers[1];
        card->box = int8_t(numbers[2]);
        card->timesAnswered = numbers[3];
        // Twice: nothing of one export may change the next.
        QTEST(CsvFile::exportBytes(lesson), "line");
        QTEST(CsvFile::exportBytes(lesson), "line");
    }

    // A multiple-choice card's answer is plain text: its options are written
    // as they stand, "<", "&" and line breaks included. One stored as rich
    // text before gives the options of its text.
    void exportedChoiceAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("line");

        // A line break between options adds nothing. "<", ">" and "&" stay as typed, since the
        // plain answer is not treated as HTML.
        QTest::newRow("markup characters")
                << "(*x<y*) (#x>y#)\n(#Tom & Jerry#)"
                << QByteArray("F;;1;2;x<y;x>y;Tom & Jerry;0;0;0;0\r\n");
        QTest::newRow("tags and entities as typed")
                << "(*<b>fett</b>*) (#&amp;#)"
                << QByteArray("F;;1;1;<b>fett</b>;&amp;;0;0;0;0\r\n");
        // A break inside an option becomes "</->", the blank line between options is dropped, and
        // the blanks in "  nein " are kept.
        QTest::newRow("line breaks and blanks")
                << "(*ja\nklar*)\n\n(#  nein #)"
                << QByteArray("F;;1;1;ja</->klar;  nein ;0;0;0;0\r\n");
        // Without options the plain layout is used, and the answer's line break becomes "</->".
        QTest::newRow("no options")
                << "nur  Text\nx<y" << QByteArray("F;nur  Text</->x<y;;0;0;0;0\r\n");
        // An answer stored as rich text is read as plain text first, so &amp; and &lt; become &
        // and <.
        QTest::newRow("stored as rich text")
                << document(paragraph("(*Tom &amp; Jerry*)") + "\n" + paragraph("(#x&lt;y#)"))
                << QByteArray("F;;1;1;Tom & Jerry;x<y;0;0;0;0\r\n");
    }

    void exportedChoiceAnswers()
    {
        QFETCH(QString, answer);
        CMXLection lesson("L");
        CMXVocable *card = lesson.cards.append(std::make_unique<CMXVocable>());
        card->setQuestion("F");
        card->setAnswer(answer);
        // Set after setAnswer, so the card is multiple choice when it is exported.
        card->multipleChoice = true;
        QTEST(CsvFile::exportBytes(lesson), "line");
    }

    // Whole files as the import reads them: encodings, line ends, the end of
    // the file and where a format error stops it. Each card is given by its
    // plain question, answer and mnemonic.
    void importsFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<LineType>("type");
        QTest::addColumn<QList<QStringList>>("cards");
        QTest::addColumn<bool>("formatError");

        using Cards = QList<QStringList>;
        const auto plainType = LineType::Plain;
        QTest::newRow("empty file") << QByteArray() << plainType << Cards{} << false;
        // In plain lines, the numbers after the mnemonic end up in none of the three texts.
        QTest::newRow("latin-1 with CR LF")
                << QByteArray("gr\xfcn;green\r\nHund;dog;Tier;1;2;3;4\r\n") << plainType
                << Cards{{"grün", "green", ""}, {"Hund", "dog", "Tier"}} << false;
        QTest::newRow("utf-8 without final line feed")
                << QByteArray("gr\xc3\xbcn;\xe2\x82\xac\nx;y") << plainType
                << Cards{{"grün", "€", ""}, {"x", "y", ""}} << false;
        // The pair C3 BC alone would be valid UTF-8, but the lone C3 is not, so the whole file is
        // Latin-1: Ã¼, Ã, and "b" as the mnemonic.
        QTest::newRow("invalid utf-8 is latin-1")
                << QByteArray("\xc3\xbc;\xc3;b\n") << plainType
                << Cards{{"\u00c3\u00bc", "\u00c3", "b"}} << false;
        // A character cut at the end of the file is dropped and the file stays UTF-8, so the
        // answer is empty.
        QTest::newRow("utf-8 cut in the last character")
                << QByteArray("a;b\nc;\xc3") << plainType << Cards{{"a", "b", ""}, {"c", "", ""}}
                << false;
        // Bytes after the last line feed that form no whole character make no line and no error.
        QTest::newRow("utf-8 cut after the last line feed")
                << QByteArray("a;\xc3\xbc\n\xe2\x82") << plainType << Cards{{"a", "ü", ""}}
                << false;
        // Far into a large file: the encoding is still judged by all of it.
        QTest::newRow("utf-8 character at 16 KiB")
                << QByteArray(16383, 'a') + "\xc3\xbc;b\n" << plainType
                << Cards{{QString(16383, QLatin1Char('a')) + "ü", "b", ""}} << false;
        // A lone 0xfc past 64 KiB makes the whole file Latin-1, so the earlier C3 BC is read as
        // two characters.
        QTest::newRow("latin-1 only after 64 KiB")
                << QByteArray(70000, 'a') + ";\xc3\xbc\nb;\xfc\n" << plainType
                << Cards{{QString(70000, QLatin1Char('a')), "\u00c3\u00bc", ""}, {"b", "ü", ""}}
                << false;
        // Lines that end at, or run across, the end of the first 64 KiB.
        QTest::newRow("line feed as the 65536th byte")
                << "q;" + QByteArray(65532, 'a') + "\r\nb;c\n" << plainType
                << Cards{{"q", QString(65532, QLatin1Char('a')), ""}, {"b", "c", ""}} << false;
        // The carriage return is byte 65,536 and the line feed 65,537, yet the pair still ends one
        // line.
        QTest::newRow("CR LF across 64 KiB")
                << "q;" + QByteArray(65533, 'a') + "\r\nb;c\n" << plainType
                << Cards{{"q", QString(65533, QLatin1Char('a')), ""}, {"b", "c", ""}} << false;
        // C3 is byte 65,536 and BC byte 65,537; the character is still decoded whole.
        QTest::newRow("utf-8 character across 64 KiB")
                << "q;" + QByteArray(65533, 'a') + "\xc3\xbc\nb;c" << plainType
                << Cards{{"q", QString(65533, QLatin1Char('a')) + "ü", ""}, {"b", "c", ""}}
                << false;
        QTest::newRow("utf-8 mark") << QByteArray("\xef\xbb\xbf\xc3\xbc;b\r\n") << plainType
                                    << Cards{{"ü", "b", ""}} << false;
        QTest::newRow("utf-16 mark")
                << QByteArray("\xff\xfe" "a\0;\0\xfc\0\r\0\n\0c\0;\0d\0", 18) << plainType
                << Cards{{"a", "ü", ""}, {"c", "d", ""}} << false;
        // A lone carriage return stays in the text, and "\r\r\n" ends the line leaving "c\r". The
        // following "\r\n" is an empty line, which is a format error.
        QTest::newRow("carriage returns inside")
                << QByteArray("a\rb;c\r\r\n\r\n") << plainType << Cards{{"a\rb", "c\r", ""}}
                << true;
        // Zero bytes inside fields are kept as QChar(0).
        QTest::newRow("null characters") << QByteArray("a\0b;c\0\n", 7) << plainType
                                         << Cards{{QString("a") + QChar(0) + "b",
                                                   QString("c") + QChar(0), ""}}
                                         << false;
        QTest::newRow("line break marks") << QByteArray("a</->b;c</->;m</->n\n") << plainType
                                          << Cards{{"a\nb", "c\n", "m\nn"}} << false;
        // The empty line stops the import: "c;d" after it makes no card.
        QTest::newRow("empty line in the middle")
                << QByteArray("a;b\n\nc;d\n") << plainType << Cards{{"a", "b", ""}} << true;
        QTest::newRow("empty last line") << QByteArray("a;b\n\n") << plainType
                                         << Cards{{"a", "b", ""}} << true;
        // "H;;2;0;x" counts two options against one listed. That is a format error, so "I" is not
        // read.
        QTest::newRow("choice lines")
                << QByteArray("F;m;1;1;ja;nein;0;0;1;3\r\nG;;;\r\nH;;2;0;x\r\nI;;0;0\r\n")
                << LineType::MultipleChoice
                << Cards{{"F", "(*ja*) (#nein#)", "m"}, {"G", "", ""}} << true;
    }

    void importsFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(LineType, type);
        QFETCH(QList<QStringList>, cards);
        QFETCH(bool, formatError);
        // Options stay in file order for the choice rows.
        setRandomSource([] { return 0; });
        QTemporaryDir dir;
        const QString path = dir.filePath("k.csv");
        writeFile(path, bytes);

        CsvFile::CardsRead read = CsvFile::readCards(path, type, CardFont());
        // Taken out into owning pointers, as in importBytes.
        const std::vector<std::unique_ptr<CMXVocable>> made =
                read.cards.takeRange(0, read.cards.size());
        QCOMPARE(read.status, CsvFile::ReadStatus::Ok);
        QCOMPARE(read.formatError, formatError);
        QCOMPARE(made.size(), std::size_t(cards.size()));
        for (qsizetype i = 0; i < cards.size(); ++i) {
            const QStringList &texts = cards[i];
            const CMXVocable *card = made[size_t(i)].get();
            QCOMPARE(card->questionText, cardHtml(texts[0]));
            QCOMPARE(card->multipleChoice, type == LineType::MultipleChoice);
            QCOMPARE(card->answerText, card->multipleChoice ? texts[1] : cardHtml(texts[1]));
            QCOMPARE(card->mnemonicText, texts[2]);
            QVERIFY(card->active);
            QCOMPARE(card->reservedFlag, 1);
        }
    }

    // Today's stored texts of imported lines.
    void importedCardTexts_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<LineType>("type");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("mnemonic");

        // Short name so the expected HTML of each row fits on a line.
        const auto p = importedParagraph;
        QTest::newRow("plain") << "Hund;dog" << LineType::Plain << importedHtml(p("Hund"))
                               << importedHtml(p("dog")) << "";
        QTest::newRow("plain with mnemonic")
                << "Hund;dog;Haustier;2;0;3;5" << LineType::Plain << importedHtml(p("Hund"))
                << importedHtml(p("dog")) << "Haustier";
        QTest::newRow("line break marks")
                << "a</->b;c</->;merk</->dir" << LineType::Plain
                << importedHtml(p("a") + "\n" + p("b")) << importedHtml(p("c") + "\n" + p(""))
                << "merk\ndir";
        QTest::newRow("umlauts") << "Grüße;Ärger €;ß" << LineType::Plain
                                 << importedHtml(p("Grüße")) << importedHtml(p("Ärger €")) << "ß";
        // The ';' of "&amp;" splits the field. The question is "<b>&amp" and the answer "</b>",
        // both escaped, and the mnemonic is "a < b && c > d". The fourth field is in none of the
        // texts.
        QTest::newRow("markup characters")
                << "<b>&amp;</b>;a < b && c > d;\"q\"" << LineType::Plain
                << importedHtml(p("&lt;b&gt;&amp;amp")) << importedHtml(p("&lt;/b&gt;"))
                << "a < b && c > d";
        // Double quotes are escaped as &quot;, single quotes are kept.
        QTest::newRow("quotes") << "\"q\" 'r';x" << LineType::Plain
                                << importedHtml(p("&quot;q&quot; 'r'")) << importedHtml(p("x"))
                                << "";
        // Blanks and tabs are kept as they stand in all three texts.
        QTest::newRow("blanks and tabs")
                << "  zwei  Blanks ;\tTab\t;  " << LineType::Plain
                << importedHtml(p("  zwei  Blanks ")) << importedHtml(p("\tTab\t")) << "  ";
        QTest::newRow("empty fields") << ";;" << LineType::Plain << importedHtml(p(""))
                                      << importedHtml(p("")) << "";
        // Two marks give three empty paragraphs.
        QTest::newRow("only line breaks") << "</-></->;x" << LineType::Plain
                                          << importedHtml(p("") + "\n" + p("") + "\n" + p(""))
                                          << importedHtml(p("x")) << "";
        // A multiple-choice answer is plain text: the options as typed.
        QTest::newRow("choice") << "Farbe?;Tipp;2;1;rot;blau;grün;0;0;1;3"
                                << LineType::MultipleChoice << importedHtml(p("Farbe?"))
                                << "(*rot*) (*blau*) (#grün#)" << "Tipp";
        QTest::newRow("choice with breaks")
                << "F</->G;m</->n;1;1;ja</->klar;nein" << LineType::MultipleChoice
                << importedHtml(p("F") + "\n" + p("G")) << "(*ja\nklar*) (#nein#)" << "m\nn";
        // Choice options are not escaped: "&lt" and the tags stay as typed.
        QTest::newRow("choice markup characters")
                << "F;;2;1;Tom & Jerry;x<y;<b>a</b> &lt" << LineType::MultipleChoice
                << importedHtml(p("F")) << "(*Tom & Jerry*) (*x<y*) (#<b>a</b> &lt#)" << "";
    }

    void importedCardTexts()
    {
        QFETCH(QString, line);
        QFETCH(LineType, type);
        // Options stay in file order, so the answer can be compared as a fixed string.
        setRandomSource([] { return 0; });
        const Imported read = importBytes(line.toUtf8() + '\n', type);
        QVERIFY(!read.formatError);
        QCOMPARE(read.cards.size(), std::size_t(1));
        const CMXVocable *card = read.cards[0].get();
        QTEST(card->questionText, "question");
        QTEST(card->answerText, "answer");
        QTEST(card->mnemonicText, "mnemonic");
    }
};

// Runs every private slot of TestCsvFile as a test. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestCsvFile)
#include "tst_csvfile.moc"
