/*
 * Tests the lesson printer. buildPrintDocument turns lessons into a QTextDocument with a heading
 * and a two-column table for each lesson. printLessons lays that document out onto a QPrinter,
 * which is either a PDF file or a RecordingPrinter that collects jobs and the files it writes. A
 * CPrintProgress gets pagePrinted reports while pages are made, and these can cancel; it gets
 * pageSent reports while a finished job goes to a printer. A file print writes to a save temporary
 * and replaces its target only after a complete write, and printWithProgress adds the dialog, the
 * busy cursor and the user's messages.
 */
#include "cardtextdocument.h"
#include "lessonprinter.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"

#include "storage/errorlog.h"
#include "storage/savefile.h"

#include "contexttranslator.h"
#include "memorylimit.h"
#include "pdftext.h"
#include "recordingmessenger.h"
#include "recordingprinter.h"
#include "testfiles.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPageRanges>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTranslator>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>
#include <system_error>
#include <utility>

namespace {

// Inactive cards are left out of the print, as the Katze card in Lessons shows.
std::unique_ptr<CMXVocable> card(const QString &question, const QString &answer,
                                 bool active = true)
{
    auto c = std::make_unique<CMXVocable>();
    c->setQuestion(question);
    c->setAnswer(answer);
    c->active = active;
    return c;
}

// Tiere has three cards with the middle one inactive, and Farben has one. Tests pass the two
// lessons in either order.
struct Lessons
{
    CMXLection first{"Tiere"};
    CMXLection second{"Farben"};
    Lessons()
    {
        first.cards.append(card("Hund", "dog"));
        first.cards.append(card("Katze", "cat", false));
        first.cards.append(card("Maus", "mouse"));
        second.cards.append(card("rot", "red"));
    }
};

// Only direct children of the root frame are collected, because each lesson's table sits there. A
// table nested inside a cell would not be found.
QList<QTextTable *> tablesOf(QTextDocument &document)
{
    QList<QTextTable *> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            tables.append(table);
    return tables;
}

// The selection runs from the cell's first to its last cursor position and is then trimmed, so the
// rule and line break before a card leave only its text at the end. This is why the tests use
// endsWith. selectedText() turns paragraph breaks into U+2029.
QString cellText(QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().trimmed();
}

// A PDF with what differs from run to run (dates, document id) blanked out.
QByteArray steadyPdf(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which printedPagesStayTheSame rejects with its
    // isEmpty check.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // PDF date strings of the form (D:...) collapse to (D:).
    static const QRegularExpression dates("\\(D:[0-9+\\-Z']*\\)");
    // Hex strings of 16 or more digits, such as the document id, collapse to <>.
    static const QRegularExpression ids("<[0-9a-fA-F]{16,}>");
    // In XMP metadata the text after each tag ending in Date> is dropped; \1 puts the tag back.
    static const QRegularExpression xmpDates("(Date>)[^<]*<");
    static const QRegularExpression uuids("uuid:[0-9a-fA-F\\-]+");
    // Latin-1 maps each byte to one character and back, so binary streams survive the round trip
    // unchanged.
    QString text = QString::fromLatin1(bytes);
    text.replace(dates, "(D:)").replace(ids, "<>").replace(xmpDates, "\\1<")
        .replace(uuids, "uuid:");
    return text.toLatin1();
}

int pageCount(const QByteArray &pdf)
{
    // [^s] rules out /Type /Pages, the page tree node, so only page objects are counted. For
    // example "/Type /Page/Parent" counts but "/Type /Pages" does not.
    static const QRegularExpression page("/Type\\s*/Page[^s]");
    return int(QString::fromLatin1(pdf).count(page));
}

// The printer is returned so a call can sit inline, as in printLessons(*pdfPrinter(printer, path),
// ...).
QPrinter *pdfPrinter(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return &printer;
}

// The pages of Qt's own print of a document that show anything: it gives
// the empty lines after the last table a page of their own when they do not
// fit on the page before, a page that shows nothing but its number.
int pagesOfQtPrint(const QByteArray &pdf)
{
    // For example, four pages whose last page reads "4" count as 3. Any other last page counts as
    // a page.
    const QStringList pages = pdftext::pageWords(pdf);
    if (!pages.isEmpty() && pages.last() == QString::number(pages.size()))
        return int(pages.size()) - 1;
    return int(pages.size());
}

// Many cards with formatted, multi-line and long texts: several pages,
// with rows cut by page breaks.
void fillLongLesson(CMXLection &lesson, int cards)
{
    for (int i = 0; i < cards; ++i) {
        QString answer = QStringLiteral("<html><body><p><b>Antwort</b> %1 &amp; "
                                        "<i>mehr</i></p>").arg(i);
        // i % 7 gives 0 to 6 extra paragraphs per card, so rows vary in height and some of them
        // are cut by page breaks.
        for (int line = 0; line < i % 7; ++line)
            answer += QStringLiteral("<p>Zeile %1 mit etwas längerem Text, der umbricht, "
                                     "wenn die Spalte schmal ist</p>").arg(line);
        // i % 11 != 5 makes cards 5, 16, 27 and so on inactive, so skipped cards are spread
        // through the lesson.
        lesson.cards.append(card(QStringLiteral("Frage %1<br>zweite Zeile").arg(i),
                                 answer + QStringLiteral("</body></html>"), i % 11 != 5));
    }
}

// The print document built the plain way, one cursor step after the other,
// as the program has always built it: the printed pages are compared with
// this document printed by Qt in one go, so that a leaner build of the
// print document cannot change what is printed.
void buildReferenceDocument(QTextDocument &document, const std::vector<CMXLection *> &lections)
{
    QTextCharFormat header;
    header.setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    header.setFontUnderline(false);
    header.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::Start);
    for (const CMXLection *lesson : lections) {
        QTextCharFormat label;
        // The label starts from the application font at 14 pt bold. The lesson name follows in the
        // same font at normal weight, with two line breaks before the table.
        QFont font = QGuiApplication::font();
        font.setPointSize(14);
        font.setWeight(QFont::Bold);
        label.setFont(font);
        cursor.insertText(QStringLiteral("Lektion: "), label);
        label.setFontWeight(QFont::Normal);
        cursor.insertText(lesson->name + QStringLiteral("\n\n"), label);

        QTextTableFormat format;
        format.setAlignment(Qt::AlignLeft);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setCellPadding(0);
        format.setCellSpacing(15);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        QList<const CMXVocable *> active;
        for (const CMXVocable *card : lesson->cards)
            if (card->active)
                active.append(card);
        // There is one row for each active card plus the header row. Tiere from Lessons, with one
        // of its three cards inactive, gives 3 rows.
        QTextTable *table = cursor.insertTable(int(active.size()) + 1, 2, format);
        for (int column = 0; column < 2; ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat background = cell.format();
            background.setBackground(QColor(QStringLiteral("#EEEEEE")));
            cell.setFormat(background);
            cell.firstCursorPosition().insertText(column ? QStringLiteral("Antwort")
                                                         : QStringLiteral("Frage"),
                                                  header);
        }
        int row = 1;
        for (const CMXVocable *card : active) {
            for (int column = 0; column < 2; ++column) {
                QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
                // Each card cell starts with a rule and a line break, followed by the card's HTML
                // in the same cell.
                cell.insertHtml(QStringLiteral("<hr><br>"));
                cell.insertHtml(column ? card->answerText : card->questionText);
            }
            ++row;
        }
        cursor.movePosition(QTextCursor::End);
        // Four empty lines in the header format follow each table. These are the lines that Qt's
        // own print can push onto a page of their own.
        cursor.insertText(QStringLiteral("\n\n\n\n"), header);
    }
}

// Records the reports and cancels at one of them (never with -1).
struct RecordingProgress : CPrintProgress
{
    // The default of -1 never equals a done count, which starts at 0, so a default progress never
    // cancels.
    explicit RecordingProgress(int cancelAt = -1) : cancelAt(cancelAt) {}
    // Returning false cancels the print when done equals cancelAt. A cancelAt of 0 cancels at the
    // first report, before any page is made.
    bool pagePrinted(int done, int pages) override
    {
        reports.append({done, pages});
        if (whenReported)
            whenReported(done);
        return done != cancelAt;
    }
    // Only recorded, because the return type gives sent reports no way to cancel.
    void pageSent(int done, int pages) override { sent.append({done, pages}); }
    int cancelAt;
    QList<QPair<int, int>> reports;
    QList<QPair<int, int>> sent;
    // Called with each done count before pagePrinted returns, so a test can look at the folder in
    // the middle of a print.
    std::function<void(int done)> whenReported;
};

// The progress dialog with its dialog in reach.
class InspectedPrintProgress : public CPrintProgressDialog
{
public:
    using CPrintProgressDialog::dialog;
};

QStringList entriesOf(const QString &folder)
{
    // Only files are listed, hidden and system files included, and the list is sorted so it
    // compares equal whatever order the directory gives.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// A lesson whose cards say which they are: "F<i>x" and "A<i>x".
void fillMarkedLesson(CMXLection &lesson, int cards)
{
    // The second paragraph makes each answer two lines tall, which adds height to every row.
    for (int i = 0; i < cards; ++i)
        lesson.cards.append(card(QStringLiteral("F%1x").arg(i),
                                 QStringLiteral("<p>A%1x</p><p>zweite Zeile</p>").arg(i)));
}

// The words on each printed page, on a PDF file or on a printer (empty when
// nothing was printed).
QStringList printedPages(const QString &device, const std::vector<CMXLection *> &lessons,
                         const QPageRanges &ranges = {})
{
    // Printer page texts are compared with all whitespace removed.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    if (device == QLatin1String("printer")) {
        RecordingPrinter printer;
        printer.setPageRanges(ranges);
        printLessons(printer, lessons);
        // A printer that got no job counts as nothing printed, as a missing PDF file does below.
        if (printer.device().jobs.isEmpty())
            return {};
        QStringList pages = printer.device().jobs.value(0);
        for (QString &page : pages)
            page.remove(space);
        return pages;
    }
    // The PDF goes to a fresh temporary folder that is removed on return, so only the words read
    // back survive.
    QTemporaryDir dir;
    QPrinter printer;
    pdfPrinter(printer, dir.filePath("lektion.pdf"));
    printer.setPageRanges(ranges);
    printLessons(printer, lessons);
    if (!QFile::exists(dir.filePath("lektion.pdf")))
        return {};
    return pdftext::pageWords(readFile(dir.filePath("lektion.pdf")));
}

// Runs an action when the print document asks for its first heading: the
// first thing its build does.
class HeadingWatch : public QTranslator
{
public:
    // Runs once.
    mutable std::function<void()> atHeading;

    // Installed as a translator, this sees every tr() lookup, and the first one with the source
    // text "Lektion: " fires atHeading. std::exchange clears the function before it runs, so it
    // fires once even if the action causes more lookups. The empty result leaves texts
    // untranslated.
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        if (atHeading && qstrcmp(sourceText, "Lektion: ") == 0)
            std::exchange(atHeading, nullptr)();
        return QString();
    }
    bool isEmpty() const override { return false; }
};

// A click on the widget's middle that waits in the event queue, as a click
// the window system got while the program was busy.
void queueClick(QWidget &widget)
{
    // at is in the widget's coordinates but the events are sent to the window. The two agree only
    // for a top-level widget, such as the tests' button.
    QWindow *window = widget.windowHandle();
    const QPointF at = QRectF(widget.rect()).center();
    const QPointF global = widget.mapToGlobal(at);
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonPress, at, at, global,
                                                        Qt::LeftButton, Qt::LeftButton,
                                                        Qt::NoModifier));
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseButtonRelease, at, at,
                                                        global, Qt::LeftButton, Qt::NoButton,
                                                        Qt::NoModifier));
}

QString errorLog()
{
    return QString::fromLocal8Bit(readFile(errorLogPath()));
}

} // namespace

class TestLessonPrinter : public QObject
{
    Q_OBJECT

private slots:
    // The lessons are passed second first, and the headings must follow the order given. Farben
    // has one card plus the header, giving 2 rows; Tiere has two active cards plus the header,
    // giving 3.
    void oneHeadingAndTableForEachLessonInOrder()
    {
        Lessons lessons;
        QTextDocument document;
        buildPrintDocument(document, {&lessons.second, &lessons.first});

        const QString text = document.toPlainText();
        QVERIFY(text.indexOf("Lektion: Farben") < text.indexOf("Lektion: Tiere"));
        // Needed because a missing heading gives indexOf -1, which would also pass the order check
        // above.
        QVERIFY(text.indexOf("Lektion: Farben") >= 0);

        const QList<QTextTable *> tables = tablesOf(document);
        QCOMPARE(tables.size(), 2);
        QCOMPARE(tables[0]->rows(), 2);
        // The inactive second card gets no row.
        QCOMPARE(tables[1]->rows(), 3);
        QCOMPARE(tables[1]->columns(), 2);
        QCOMPARE(cellText(tables[1], 0, 0), QStringLiteral("Frage"));
        QCOMPARE(cellText(tables[1], 0, 1), QStringLiteral("Antwort"));
        QVERIFY(cellText(tables[1], 1, 0).endsWith("Hund"));
        QVERIFY(cellText(tables[1], 2, 1).endsWith("mouse"));
        QCOMPARE(tables[1]->cellAt(0, 0).format().background().color(), printHeaderColor());

        const QTextTableFormat format = tables[0]->format();
        QCOMPARE(format.cellSpacing(), 15.0);
        QCOMPARE(format.width(), QTextLength(QTextLength::PercentageLength, 100));
        QCOMPARE(format.borderStyle(), QTextFrameFormat::BorderStyle_None);
    }

    // A multiple-choice answer is plain text: printed as typed, line by line.
    void plainChoiceAnswerPrintsAsTyped()
    {
        CMXLection lesson("Wahl");
        auto card = std::make_unique<CMXVocable>();
        card->setQuestion(QStringLiteral("Was gilt?"));
        card->multipleChoice = true;
        card->setAnswer(QStringLiteral("(*x<y*) (#Tom & Jerry#)\n(#<b>z</b>#)"));
        lesson.cards.append(std::move(card));
        QTextDocument document;
        buildPrintDocument(document, {&lesson});
        const QList<QTextTable *> tables = tablesOf(document);
        QCOMPARE(tables.size(), 1);
        // The newline typed in the answer becomes a paragraph break, which selectedText shows as
        // U+2029, and markup like <b> stays literal text.
        QCOMPARE(cellText(tables[0], 1, 1),
                 QStringLiteral("(*x<y*) (#Tom & Jerry#)\u2029(#<b>z</b>#)"));
    }

    void lessonWithoutCardsPrintsOnlyTheHeader()
    {
        // A lesson without cards still gets a table made of the header row alone.
        CMXLection empty("Leer");
        QTextDocument document;
        buildPrintDocument(document, {&empty});
        const QList<QTextTable *> tables = tablesOf(document);
        QCOMPARE(tables.size(), 1);
        QCOMPARE(tables[0]->rows(), 1);
    }

    void noLessonPrintsNothing()
    {
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("leer.pdf"));
        // With no lessons printLessons returns false and no file appears, not even an empty one.
        QVERIFY(!printLessons(printer, {}));
        QVERIFY(!QFile::exists(dir.filePath("leer.pdf")));
    }

    // The pages as they are printed from one document of all lessons.
    void printedPagesStayTheSame_data()
    {
        QTest::addColumn<int>("firstCards");
        QTest::addColumn<int>("secondCards");
        QTest::addColumn<bool>("severalPages");
        QTest::addColumn<QPrinter::PrinterMode>("mode");
        // A secondCards of -1 leaves the second lesson out; 0 or more adds it with that many
        // cards.
        QTest::newRow("one small lesson") << 3 << -1 << false << QPrinter::ScreenResolution;
        QTest::newRow("two small lessons") << 3 << 1 << false << QPrinter::ScreenResolution;
        QTest::newRow("long lesson") << 160 << -1 << true << QPrinter::ScreenResolution;
        QTest::newRow("long and short lesson") << 90 << 2 << true << QPrinter::ScreenResolution;
        // Laid out for a device of another resolution than the screen's.
        QTest::newRow("long lesson, printer resolution")
            << 60 << 2 << true << QPrinter::HighResolution;
    }

    void printedPagesStayTheSame()
    {
        QFETCH(int, firstCards);
        QFETCH(int, secondCards);
        QFETCH(bool, severalPages);
        QFETCH(QPrinter::PrinterMode, mode);
        CMXLection first("Tiere");
        CMXLection second("Farben");
        fillLongLesson(first, firstCards);
        // qMax turns -1 into 0, so the second lesson is still filled with zero cards even when it
        // is not printed.
        fillLongLesson(second, qMax(0, secondCards));
        std::vector<CMXLection *> lessons{&first};
        if (secondCards >= 0)
            lessons.push_back(&second);

        QTemporaryDir dir;
        QPrinter reference(mode);
        {
            // The document printed by Qt in one go, as the program always did.
            CMXCardTextDocument document;
            buildReferenceDocument(document, lessons);
            document.print(pdfPrinter(reference, dir.filePath("reference.pdf")));
            // The reference is printed twice. The first, full print only counts its pages, and the
            // second, limited to pages 1 to that count, overwrites reference.pdf without the
            // trailing page that shows only its number.
            const int pages = pagesOfQtPrint(readFile(dir.filePath("reference.pdf")));
            QPageRanges ranges;
            ranges.addRange(1, pages);
            reference.setPageRanges(ranges);
            document.print(&reference);
        }
        QPrinter printer(mode);
        QVERIFY(printLessons(*pdfPrinter(printer, dir.filePath("lektion.pdf")), lessons));

        // Both PDFs have their dates and ids blanked, so they can be compared byte for byte.
        const QByteArray expected = steadyPdf(dir.filePath("reference.pdf"));
        const QByteArray printed = steadyPdf(dir.filePath("lektion.pdf"));
        QVERIFY(!expected.isEmpty());
        if (severalPages)
            QVERIFY(pageCount(expected) > 1);
        else
            QCOMPARE(pageCount(expected), 1);
        // The page count is compared first, so a difference in layout shows as a count before the
        // whole-file comparison.
        QCOMPARE(pageCount(printed), pageCount(expected));
        QVERIFY(printed == expected);
    }

    void progressCountsEveryPage()
    {
        CMXLection lesson("Tiere");
        fillLongLesson(lesson, 120);
        QTemporaryDir dir;
        QPrinter printer;
        RecordingProgress progress;
        QVERIFY(printLessons(*pdfPrinter(printer, dir.filePath("lektion.pdf")), {&lesson},
                             &progress));
        const int pages = pageCount(steadyPdf(dir.filePath("lektion.pdf")));
        QVERIFY(pages > 1);
        // With n pages there are n + 1 reports: (0, n) before the first page, then one after each
        // page up to (n, n).
        QCOMPARE(progress.reports.size(), pages + 1);
        for (int done = 0; done <= pages; ++done)
            QCOMPARE(progress.reports[done], qMakePair(done, pages));
        // A PDF print sends nothing to a printer, so there are no sent reports.
        QVERIFY(progress.sent.isEmpty());
        // The pages go through a temporary, yet the printer's output name ends as the chosen path,
        // and only that file is left in the folder.
        QCOMPARE(printer.outputFileName(), dir.filePath("lektion.pdf"));
        QCOMPARE(entriesOf(dir.path()), QStringList{"lektion.pdf"});
    }

    void cancelledPrintWritesNothing_data()
    {
        // fileThere puts an old file at the target first, to check that a cancel leaves it
        // unchanged.
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<bool>("fileThere");
        QTest::newRow("before the first page") << 0 << false;
        QTest::newRow("after the first page") << 1 << false;
        QTest::newRow("after the third page") << 3 << false;
        QTest::newRow("old file kept") << 2 << true;
    }

    void cancelledPrintWritesNothing()
    {
        QFETCH(int, cancelAt);
        QFETCH(bool, fileThere);
        CMXLection lesson("Tiere");
        fillLongLesson(lesson, 120);
        QTemporaryDir dir;
        const QString path = dir.filePath("lektion.pdf");
        if (fileThere) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        const QStringList before = entriesOf(dir.path());

        QPrinter whole;
        // A whole print first proves the lesson reaches at least three pages, so a cancel at 3
        // comes within the print. That file is then removed so the folder matches before.
        QVERIFY(printLessons(*pdfPrinter(whole, dir.filePath("ganz.pdf")), {&lesson}));
        QVERIFY(pageCount(steadyPdf(dir.filePath("ganz.pdf"))) >= 3);
        QVERIFY(QFile::remove(dir.filePath("ganz.pdf")));

        QPrinter printer;
        RecordingProgress progress(cancelAt);
        QVERIFY(!printLessons(*pdfPrinter(printer, path), {&lesson}, &progress));
        // There are cancelAt + 1 reports, 0 through cancelAt, and the last one is the report that
        // returned false.
        QCOMPARE(progress.reports.size(), cancelAt + 1);
        QCOMPARE(entriesOf(dir.path()), before);
        if (fileThere) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("alt"));
        }
    }

    // A printer gets the pages only when the print ends, and Qt cannot take
    // them back: a cancelled print sends it nothing.
    void cancelledPrintSendsNothingToThePrinter_data()
    {
        QTest::addColumn<int>("cancelAt");
        QTest::newRow("before the first page") << 0;
        QTest::newRow("after the first page") << 1;
        QTest::newRow("after the third page") << 3;
    }

    void cancelledPrintSendsNothingToThePrinter()
    {
        QFETCH(int, cancelAt);
        CMXLection lesson("Tiere");
        fillLongLesson(lesson, 120);
        RecordingPrinter printer;
        RecordingProgress progress(cancelAt);
        QVERIFY(!printLessons(printer, {&lesson}, &progress));
        QCOMPARE(progress.reports.size(), cancelAt + 1);
        // The total in the last report is at least 3, so the print was long enough for every
        // cancelAt in the data.
        QVERIFY(progress.reports.last().second >= 3);
        QCOMPARE(printer.device().jobs.size(), 0);
        QVERIFY(progress.sent.isEmpty());
        // The recording device keeps the paths of the files it wrote, and every one of them must
        // be gone.
        for (const QString &file : printer.device().filesWritten)
            QVERIFY2(!QFile::exists(file), qPrintable(file));
        // Pages for a printer are made in a file first, and the printer's output name is still
        // empty afterwards.
        QCOMPARE(printer.outputFileName(), QString());
    }

    // A finished print reaches the printer once, with the pages Qt prints
    // of the document.
    void finishedPrintReachesThePrinterOnce()
    {
        CMXLection first("Tiere");
        CMXLection second("Farben");
        fillLongLesson(first, 90);
        fillLongLesson(second, 2);
        const std::vector<CMXLection *> lessons{&first, &second};
        RecordingPrinter reference;
        {
            CMXCardTextDocument document;
            buildReferenceDocument(document, lessons);
            // Qt's own print of the reference gives the expected page texts. A trailing page that
            // holds only its number is dropped below, as pagesOfQtPrint does.
            document.print(&reference);
        }
        QCOMPARE(reference.device().jobs.size(), 1);
        QStringList expected = reference.device().jobs.value(0);
        if (expected.last().trimmed() == QString::number(expected.size()))
            expected.removeLast();
        QVERIFY(expected.size() > 1);

        RecordingPrinter printer;
        RecordingProgress progress;
        QVERIFY(printLessons(printer, lessons, &progress));
        QCOMPARE(printer.device().jobs.size(), 1);
        QCOMPARE(printer.device().jobs.value(0), expected);
        // Making the pages gives n + 1 reports ending at (n, n); sending them gives another n + 1
        // reports, from (0, n) to (n, n).
        QCOMPARE(progress.reports.size(), expected.size() + 1);
        QCOMPARE(progress.reports.last(), qMakePair(int(expected.size()), int(expected.size())));
        // Then the printer gets them, which cannot be cancelled.
        QCOMPARE(progress.sent.size(), expected.size() + 1);
        for (int done = 0; done <= expected.size(); ++done)
            QCOMPARE(progress.sent[done], qMakePair(done, int(expected.size())));
        QCOMPARE(printer.outputFileName(), QString());
        for (const QString &file : printer.device().filesWritten)
            QVERIFY2(!QFile::exists(file), qPrintable(file));
    }

    void pageRangePrintsThosePages_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("ranges");
        // Pages of the whole print; -1 after a page: on to the last page.
        QTest::addColumn<QList<int>>("pages");
        // Every range runs against both a PDF file and the recording printer. The range 9000-9999
        // lies past the end and gives no pages at all.
        for (const char *device : {"pdf", "printer"}) {
            const QString name = QString::fromLatin1(device);
            QTest::addRow("%s: one page", device) << name << "2" << QList<int>{2};
            QTest::addRow("%s: from to", device) << name << "2-3" << QList<int>{2, 3};
            QTest::addRow("%s: with a gap", device) << name << "1,3" << QList<int>{1, 3};
            QTest::addRow("%s: ranges with a gap", device)
                    << name << "1-2,4-5" << QList<int>{1, 2, 4, 5};
            QTest::addRow("%s: on past the end", device) << name << "4-9999" << QList<int>{4, -1};
            QTest::addRow("%s: all past the end", device) << name << "9000-9999" << QList<int>{};
        }
    }

    void pageRangePrintsThosePages()
    {
        QFETCH(QString, device);
        QFETCH(QString, ranges);
        QFETCH(QList<int>, pages);
        CMXLection lesson("Tiere");
        fillMarkedLesson(lesson, 80);
        const QStringList all = printedPages(device, {&lesson});
        QVERIFY(all.size() >= 6);
        static const QRegularExpression cardOnPage(QStringLiteral("F\\d+x"));
        QStringList expected;
        for (int i = 0; i < pages.size(); ++i) {
            // A -1 entry expands from the page after the one before it to the last page. For
            // example {4, -1} with 7 pages gives 4, 5, 6 and 7.
            const int from = pages[i] == -1 ? pages[i - 1] + 1 : pages[i];
            const int to = pages[i] == -1 ? int(all.size()) : pages[i];
            for (int page = from; page <= to; ++page) {
                // value(page - 1) turns the 1-based page number into an index. Each expected page
                // must show a card, so no empty page slips into the expectation.
                expected << all.value(page - 1);
                QVERIFY(expected.last().contains(cardOnPage));
            }
        }
        // The ranged print must give exactly the chosen pages of the whole print, in order.
        QCOMPARE(printedPages(device, {&lesson}, QPageRanges::fromString(ranges)), expected);
    }

    // However far down its page a lesson's table ends, the empty lines
    // after it get no page of their own: no page shows only its number.
    void noPageIsBlankButForItsNumber()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("lektion.pdf");
        // The margin before E0x grows 16 px at a time, pushing the end of the table and the empty
        // lines after it down the page. This continues until E0x lands on page two, and at every
        // step no page may read only its own number.
        for (int space = 0; space < 4000; space += 16) {
            CMXLection lesson("Tiere");
            lesson.cards.append(
                    card(QStringLiteral("<p>F0x</p><p style=\"margin-top:%1px\">E0x</p>")
                                 .arg(space),
                         QStringLiteral("A0x")));
            QPrinter printer;
            QVERIFY(printLessons(*pdfPrinter(printer, path), {&lesson}));
            const QStringList pages = pdftext::pageWords(readFile(path));
            QVERIFY(!pages.isEmpty());
            for (int page = 0; page < pages.size(); ++page)
                QVERIFY2(pages[page] != QString::number(page + 1),
                         qPrintable(QStringLiteral("page %1 of %2 at %3 px")
                                            .arg(page + 1)
                                            .arg(pages.size())
                                            .arg(space)));
            // Swept until the card no longer fits on the first page.
            if (pages.size() > 1 && pages[1].contains(QLatin1String("E0x")))
                return;
        }
        // Reached only if 4000 px of margin never pushed the card onto a second page.
        QFAIL("the card never moved to the second page");
    }

    void finishedPrintReplacesTheFile()
    {
        Lessons lessons;
        QTemporaryDir dir;
        const QString path = dir.filePath("lektion.pdf");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alt");
        old.close();
        QPrinter printer;
        QVERIFY(printLessons(*pdfPrinter(printer, path), {&lessons.first}));
        // The same QFile object reopens the path, which now holds the new PDF.
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.read(4), QByteArray("%PDF"));
        QCOMPARE(entriesOf(dir.path()), QStringList{"lektion.pdf"});
    }

    void printIntoAMissingFolderFails()
    {
        Lessons lessons;
        QTemporaryDir dir;
        QPrinter printer;
        QVERIFY(!printLessons(*pdfPrinter(printer, dir.filePath("fehlt/lektion.pdf")),
                              {&lessons.first}));
        // No file is left in the folder after the failed print.
        QVERIFY(entriesOf(dir.path()).isEmpty());
    }

    // While a print into a file runs, its pages go to a safe-write
    // temporary of the file, so what a killed print leaves is removed by
    // the next print of the file (or by the start-up cleanup).
    void printTemporaryIsASaveLeftover()
    {
        CMXLection lesson("Tiere");
        fillLongLesson(lesson, 40);
        QTemporaryDir dir;
        const QString path = dir.filePath("lektion.pdf");
        // Left by a print killed long ago, and a copy the user made.
        const QString killed = path + QLatin1String(kSaveMarker) + ".Ab12Cd";
        writeFile(killed, "halb");
        makeOld(killed);
        writeFile(dir.filePath("lektion.pdf.bak"), "kopie");

        QStringList whilePrinting;
        RecordingProgress progress;
        progress.whenReported = [&](int done) {
            if (done == 1)
                whilePrinting = entriesOf(dir.path());
        };
        QPrinter printer;
        QVERIFY(printLessons(*pdfPrinter(printer, path), {&lesson}, &progress));
        // At the first page report the folder holds the .bak copy and exactly one more file, the
        // running print's temporary. The old leftover is already gone by then.
        QVERIFY(whilePrinting.removeOne("lektion.pdf.bak"));
        QCOMPARE(whilePrinting.size(), 1);
        QVERIFY2(isSaveLeftover(whilePrinting[0], "lektion.pdf"), qPrintable(whilePrinting[0]));
        // After the print only the target and the user's copy remain.
        QCOMPARE(entriesOf(dir.path()), (QStringList{"lektion.pdf", "lektion.pdf.bak"}));
        QCOMPARE(readFile(path).left(4), QByteArray("%PDF"));
        QCOMPARE(printer.outputFileName(), path);
    }

    // Printed over, a file keeps its mode: a private one stays private. A
    // new file gets the mode of any new file.
    void printedFileKeepsItsMode_data()
    {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<int>("mode");
        QTest::newRow("private") << true << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QTest::newRow("group may read")
                << true
                << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        QTest::newRow("all may read")
                << true
                << int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                       | QFileDevice::ReadOther);
        // For a new file the mode column is not used: the expected mode comes from a file just
        // written next to it.
        QTest::newRow("new file") << false << 0;
    }

    void printedFileKeepsItsMode()
    {
        QFETCH(bool, fileThere);
        QFETCH(int, mode);
        Lessons lessons;
        QTemporaryDir dir;
        const QString path = dir.filePath("lektion.pdf");
        QFileDevice::Permissions expected(mode);
        if (fileThere) {
            writeFile(path, "alt");
            QVERIFY(QFile::setPermissions(path, expected));
        } else {
            writeFile(dir.filePath("neu"), "neu");
            expected = modeOf(dir.filePath("neu"));
        }
        QPrinter printer;
        QVERIFY(printLessons(*pdfPrinter(printer, path), {&lessons.first}));
        QCOMPARE(readFile(path).left(4), QByteArray("%PDF"));
        QCOMPARE(modeOf(path), expected);
    }

    // Printing through a link replaces the file it points at; the link stays.
    void printThroughALinkReplacesItsFile()
    {
        Lessons lessons;
        QTemporaryDir dir;
        writeFile(dir.filePath("ziel.pdf"), "alt");
        // QFile::link(target, link) makes lektion.pdf a link to ziel.pdf.
        QVERIFY(QFile::link(dir.filePath("ziel.pdf"), dir.filePath("lektion.pdf")));
        QPrinter printer;
        QVERIFY(printLessons(*pdfPrinter(printer, dir.filePath("lektion.pdf")), {&lessons.first}));
        QVERIFY(QFileInfo(dir.filePath("lektion.pdf")).isSymLink());
        QCOMPARE(readFile(dir.filePath("ziel.pdf")).left(4), QByteArray("%PDF"));
        QCOMPARE(entriesOf(dir.path()), (QStringList{"lektion.pdf", "ziel.pdf"}));
    }

    // A print into a file that cannot be written says why, leaves nothing
    // behind, and the user is told.
    void printIntoAFileThatCannotBeWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing folder") << "fehlt/lektion.pdf";
        // The three ways the path fails are a missing folder, a folder that is really a file, and
        // a path that is itself a folder.
        QTest::newRow("folder that is a file") << "datei/lektion.pdf";
        QTest::newRow("file that is a folder") << "ordner";
    }

    void printIntoAFileThatCannotBeWritten()
    {
        QFETCH(QString, name);
        Lessons lessons;
        QTemporaryDir dir;
        writeFile(dir.filePath("datei"), "x");
        QVERIFY(QDir(dir.path()).mkdir("ordner"));
        const QStringList before = entriesOf(dir.path());
        QPrinter printer;
        pdfPrinter(printer, dir.filePath(name));
        CPrintFailure failure;
        // failure records the stage (File), the cause (FileSystem) and a system reason that is not
        // empty.
        QVERIFY(!printLessons(printer, {&lessons.first}, nullptr, &failure));
        QCOMPARE(failure.stage, CPrintFailure::Stage::File);
        QCOMPARE(failure.cause, CPrintFailure::Cause::FileSystem);
        QVERIFY(!failure.systemReason.isEmpty());
        QCOMPARE(entriesOf(dir.path()), before);
        QVERIFY(QDir(dir.filePath("ordner")).isEmpty());

        RecordingMessenger messenger;
        // ContextTranslator returns texts as context|source, as the expected strings show, so the
        // checks fix both the context and the wording.
        ContextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        // The same failing printer again, now through printWithProgress: exactly one critical
        // message with an Ok button, with the reason after the first line.
        printWithProgress(printer, {&lessons.first});
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(messenger.messages.size(), 1);
        const RecordedMessage message = messenger.messages.value(0);
        QCOMPARE(message.title, QStringLiteral("QObject|Lektion drucken"));
        const QString text =
                QStringLiteral("QObject|Die Druckdatei konnte nicht geschrieben werden:\n");
        QVERIFY2(message.text.startsWith(text) && message.text.size() > text.size(),
                 qPrintable(message.text));
        QCOMPARE(message.icon, CMXMessenger::Icon::Critical);
        QCOMPARE(message.buttons, QStringList{"QObject|Ok"});
        QCOMPARE(entriesOf(dir.path()), before);
    }

    // A print that was written, or had nothing to print, tells nothing.
    void printWithProgressTellsNothingElse()
    {
        Lessons lessons;
        QTemporaryDir dir;
        RecordingMessenger messenger;
        QPrinter printer;
        printWithProgress(*pdfPrinter(printer, dir.filePath("lektion.pdf")), {&lessons.first});
        QCOMPARE(readFile(dir.filePath("lektion.pdf")).left(4), QByteArray("%PDF"));
        // An empty lesson list and a page range past the end, 900-999, are no failure either, so
        // no message appears.
        printWithProgress(printer, {});
        printer.setPageRanges(QPageRanges::fromString("900-999"));
        printWithProgress(printer, {&lessons.first});
        QCOMPARE(messenger.messages.size(), 0);
    }

    // Qt's PDF writer does not tell when a write fails: a print cut by a
    // full disk must not replace the file, nor stay as a temporary. (Only a
    // cut before the last page shows in Qt's own newPage().)
    void cutPrintKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("cut");
        QTest::addColumn<bool>("fileThere");
        QTest::newRow("one page, first bytes only") << 3 << "first" << true;
        QTest::newRow("one page, half") << 3 << "half" << true;
        QTest::newRow("one page, all but the last byte") << 3 << "last" << true;
        QTest::newRow("one page, half, new file") << 3 << "half" << false;
        QTest::newRow("pages, half") << 60 << "half" << true;
        QTest::newRow("pages, all but the last byte") << 60 << "last" << true;
    }

    void cutPrintKeepsTheOldFile()
    {
        QFETCH(int, cards);
        QFETCH(QString, cut);
        QFETCH(bool, fileThere);
        CMXLection lesson("Tiere");
        fillLongLesson(lesson, cards);
        QTemporaryDir dir;
        const QString path = dir.filePath("lektion.pdf");
        QPrinter whole;
        // A whole print measures the full file size: over 4 KiB, and more than one page exactly
        // when there are more than 3 cards.
        QVERIFY(printLessons(*pdfPrinter(whole, dir.filePath("ganz.pdf")), {&lesson}));
        const qint64 size = QFileInfo(dir.filePath("ganz.pdf")).size();
        QVERIFY(size > 4096);
        QCOMPARE(pageCount(steadyPdf(dir.filePath("ganz.pdf"))) > 1, cards > 3);
        QVERIFY(QFile::remove(dir.filePath("ganz.pdf")));
        if (fileThere)
            writeFile(path, "alt");
        const QStringList before = entriesOf(dir.path());

        // The write stops after 16 bytes, after half the full size, or one byte short of the whole
        // file.
        const qint64 limit = cut == QLatin1String("first") ? 16
                             : cut == QLatin1String("half") ? size / 2
                                                              : size - 1;
        QPrinter printer;
        CPrintFailure failure;
        bool printed = true;
        {
            // The size limit is scoped to this block, so it is gone before the checks and the
            // second print.
            const FileSizeLimit files(static_cast<rlim_t>(limit));
            printed = printLessons(*pdfPrinter(printer, path), {&lesson}, nullptr, &failure);
        }
        QVERIFY(!printed);
        QCOMPARE(failure.stage, CPrintFailure::Stage::File);
        // No partial file or temporary remains, and an old file still holds "alt".
        QCOMPARE(entriesOf(dir.path()), before);
        if (fileThere)
            QCOMPARE(readFile(path), QByteArray("alt"));
        // Room again: the print goes through (on a fresh printer: Qt's PDF
        // writer stays broken after a failed write).
        QPrinter again;
        QVERIFY(printLessons(*pdfPrinter(again, path), {&lesson}));
        QCOMPARE(readFile(path).left(4), QByteArray("%PDF"));
    }

    // A printer that does not take the pages is a failure of its own.
    void failedPrinterPassIsAFailure()
    {
        Lessons lessons;
        RecordingPrinter printer;
        // The recording device turns the job down. The stage is Printer, no job is recorded, and
        // any file written for it must be gone.
        printer.device().refuseJobs = true;
        CPrintFailure failure;
        QVERIFY(!printLessons(printer, {&lessons.first}, nullptr, &failure));
        QCOMPARE(failure.stage, CPrintFailure::Stage::Printer);
        QCOMPARE(printer.device().jobs.size(), 0);
        for (const QString &file : printer.device().filesWritten)
            QVERIFY2(!QFile::exists(file), qPrintable(file));
    }

    // Each failed print is told in its own words and logged. The pages made
    // ahead of a printer go to a file the user never chose, which no
    // message names.
    void failedPrintIsToldAndLogged_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("text");
        // In the scratch folder %1; empty where the log has no room either.
        QTest::addColumn<QString>("logged");
        QTest::newRow("file cut")
                << "file cut"
                << "QObject|Die Druckdatei konnte nicht geschrieben werden:\n"
                   "QObject|Die Seiten wurden nicht vollständig geschrieben; vielleicht ist der "
                   "Datenträger voll."
                << "printLection(): the print to %1/lektion.pdf failed: the file written is "
                   "incomplete (a full disk?)";
        QTest::newRow("printer refuses")
                << "printer refuses"
                << "QObject|Die Seiten konnten nicht an den Drucker gesendet werden."
                << "printLection(): the printer \"\" did not take the pages";
        const QString notPrepared = QStringLiteral("QObject|Der Druck konnte nicht vorbereitet "
                                                   "werden, es wurde nichts gedruckt:\n");
        // The system's own text for a missing file or folder, which the message and the log must
        // both carry.
        const QString missing = QString::fromLocal8Bit(
                std::make_error_code(std::errc::no_such_file_or_directory).message());
        QTest::newRow("no temporary folder")
                << "no temporary folder" << notPrepared + missing
                << "could not be made in the temporary folder %1/fehlt: " + missing;
        QTest::newRow("temporary folder full")
                << "temporary folder full"
                << notPrepared + QStringLiteral("QObject|Die Seiten konnten nicht geschrieben "
                                                "werden.")
                << QString();
    }

    void failedPrintIsToldAndLogged()
    {
        QFETCH(QString, failure);
        QFETCH(QString, text);
        QFETCH(QString, logged);
        Lessons lessons;
        QTemporaryDir dir;
        const QString path = dir.filePath("lektion.pdf");
        QPrinter pdf;
        RecordingPrinter device;
        // printer stays the recording device except in the file cut case, which switches it to the
        // PDF printer.
        QPrinter *printer = &device;
        qint64 limit = -1;
        if (failure == QLatin1String("file cut")) {
            printer = pdfPrinter(pdf, path);
            QVERIFY(printLessons(pdf, {&lessons.first}));
            // One page: nothing of Qt's own notices the cut.
            QCOMPARE(pageCount(readFile(path)), 1);
            // Room for the log, not for the page.
            limit = QFileInfo(path).size() / 2;
            // Half of a one-page file is the size limit, and it must be over 2 KiB.
            QVERIFY(limit > 2048);
            writeFile(path, "alt");
        }
        device.device().refuseJobs = failure == QLatin1String("printer refuses");
        // TMPDIR is saved first and restored after. It points to a missing folder or to the
        // scratch folder to decide where the print makes its temporary.
        const QByteArray oldTemp = qgetenv("TMPDIR");
        if (failure == QLatin1String("no temporary folder"))
            qputenv("TMPDIR", QFile::encodeName(dir.filePath("fehlt")));
        if (failure == QLatin1String("temporary folder full")) {
            qputenv("TMPDIR", QFile::encodeName(dir.path()));
            limit = 4;
        }
        const QStringList before = entriesOf(dir.path());
        // The log is removed first, so any match in it comes from this print.
        QFile::remove(errorLogPath());
        RecordingMessenger messenger;
        ContextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        {
            // The limit holds only while printWithProgress runs, and the unique_ptr ends it at the
            // closing brace.
            std::unique_ptr<FileSizeLimit> files;
            if (limit >= 0)
                files = std::make_unique<FileSizeLimit>(static_cast<rlim_t>(limit));
            printWithProgress(*printer, {&lessons.first});
        }
        QCoreApplication::removeTranslator(&translator);
        qputenv("TMPDIR", oldTemp);
        // qputenv with a null value leaves TMPDIR set but empty, so a variable that was unset
        // before is removed again.
        if (oldTemp.isNull())
            qunsetenv("TMPDIR");

        QCOMPARE(messenger.messages.size(), 1);
        const RecordedMessage message = messenger.messages.value(0);
        QCOMPARE(message.title, QStringLiteral("QObject|Lektion drucken"));
        QCOMPARE(message.text, text);
        QCOMPARE(message.icon, CMXMessenger::Icon::Critical);
        QCOMPARE(message.buttons, QStringList{"QObject|Ok"});
        logged.replace(QLatin1String("%1"), dir.path());
        if (!logged.isEmpty())
            QVERIFY2(errorLog().contains(logged), qPrintable(errorLog()));
        // Nothing printed, the old file kept, nothing left behind.
        QCOMPARE(device.device().jobs.size(), 0);
        QCOMPARE(entriesOf(dir.path()), before);
        if (failure == QLatin1String("file cut"))
            QCOMPARE(readFile(path), QByteArray("alt"));
    }

    // From the moment the document is built the progress dialog is up,
    // modal, with a busy cursor; nothing of either stays after the print.
    void busyFromTheStartOfTheBuild()
    {
        CMXLection lesson("Tiere");
        fillLongLesson(lesson, 20);
        QTemporaryDir dir;
        HeadingWatch watch;
        bool built = false;
        bool dialogUp = false;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        // This runs at the first heading lookup, when the build starts. The active modal widget
        // must then be a visible QProgressDialog, and the override cursor is noted.
        watch.atHeading = [&] {
            built = true;
            auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            dialogUp = dialog && dialog->isVisible();
            if (const QCursor *override = QGuiApplication::overrideCursor())
                cursor = override->shape();
        };
        QCoreApplication::installTranslator(&watch);
        QPrinter printer;
        printWithProgress(*pdfPrinter(printer, dir.filePath("lektion.pdf")), {&lesson});
        QCoreApplication::removeTranslator(&watch);
        QVERIFY(built);
        QVERIFY(dialogUp);
        QCOMPARE(cursor, Qt::BusyCursor);
        // After the print neither an override cursor nor a modal widget remains.
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Clicks made while a print is busy reach no other window: not while
    // the document is built and laid out, nor while the printer gets the
    // pages at the end.
    void clicksWhilePrintingReachNoOtherWindow_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("while the document is built") << "built";
        QTest::newRow("while the printer gets the pages") << "sent";
    }

    void clicksWhilePrintingReachNoOtherWindow()
    {
        QFETCH(QString, when);
        CMXLection lesson("Tiere");
        fillLongLesson(lesson, 20);
        QPushButton other(QStringLiteral("Lernen"));
        other.resize(200, 60);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QSignalSpy clicked(&other, &QPushButton::clicked);

        HeadingWatch watch;
        RecordingPrinter printer;
        // The click is queued either at the first heading, while the document is built, or when
        // the recording device ends its job, while the pages are sent.
        if (when == QLatin1String("built"))
            watch.atHeading = [&] { queueClick(other); };
        else
            printer.device().whenJobEnds = [&] { queueClick(other); };
        QCoreApplication::installTranslator(&watch);
        printWithProgress(printer, {&lesson});
        QCoreApplication::removeTranslator(&watch);
        // Running the queue after the print delivers any click still waiting, so a click that was
        // only delayed would be counted here.
        QCoreApplication::processEvents();
        QCOMPARE(printer.device().jobs.size(), 1);
        QCOMPARE(clicked.count(), 0);

        // A click afterwards gets there.
        queueClick(other);
        QCoreApplication::processEvents();
        QCOMPARE(clicked.count(), 1);
    }

    void progressDialog()
    {
        ContextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        InspectedPrintProgress progress;
        QProgressDialog &dialog = progress.dialog();
        // Each text comes through the translator, so the expected strings carry the QObject
        // context.
        QCOMPARE(dialog.labelText(), QStringLiteral("QObject|Drucken ..."));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("QObject|Drucken ..."));
        const QProgressBar *bar = dialog.findChild<QProgressBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->format(), QStringLiteral("QObject|%v von %m Seiten"));
        const auto *cancel = dialog.findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("QObject|Abbrechen"));
        QCoreApplication::removeTranslator(&translator);

        // Between pages the event queue runs: windows repaint, a click on
        // the cancel button arrives.
        bool ran = false;
        // A zero-time timer can fire only if pagePrinted runs the event loop, so ran proves that
        // it does.
        QTimer::singleShot(0, &dialog, [&ran] { ran = true; });
        QVERIFY(progress.pagePrinted(0, 4));
        QVERIFY(ran);
        QVERIFY(dialog.isVisible());
        // Nothing else takes input while the pages are made.
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog.maximum(), 4);
        QVERIFY(progress.pagePrinted(1, 4));
        QCOMPARE(dialog.value(), 1);
        QCOMPARE(bar->text(), QStringLiteral("QObject|1 von 4 Seiten"));
        // The click is queued and happens inside the next pagePrinted, which then returns false.
        QTimer::singleShot(0, cancel, &QPushButton::click);
        QVERIFY(!progress.pagePrinted(2, 4));
    }

    // While the printer gets the pages the dialog counts them, with nothing
    // left to cancel.
    void progressDialogWhilePagesAreSent()
    {
        InspectedPrintProgress progress;
        QProgressDialog &dialog = progress.dialog();
        const auto *cancel = dialog.findChild<QPushButton *>();
        QVERIFY(cancel);
        // After the last page is made, cancel is still enabled. The first pageSent disables it,
        // and the dialog goes on counting sent pages against the same maximum.
        QVERIFY(progress.pagePrinted(3, 3));
        QVERIFY(cancel->isEnabled());
        bool ran = false;
        QTimer::singleShot(0, &dialog, [&ran] { ran = true; });
        progress.pageSent(0, 3);
        QVERIFY(ran);
        QVERIFY(!cancel->isEnabled());
        progress.pageSent(2, 3);
        QCOMPARE(dialog.value(), 2);
        QCOMPARE(dialog.maximum(), 3);
        QVERIFY(dialog.isVisible());
    }

    void writesAPdfAndLoadsNoOutsideFiles()
    {
        Lessons lessons;
        // The question's image points at /dev/zero. Printing both lessons must still succeed and
        // write a file that starts with the PDF header.
        lessons.second.cards[0]->setQuestion(
                "<html><body><img src=\"file:///dev/zero\">rot</body></html>");
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("lektion.pdf"));
        QVERIFY(printLessons(printer, {&lessons.first, &lessons.second}));
        QFile pdf(dir.filePath("lektion.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(4) == "%PDF");
    }
};

QTEST_MAIN(TestLessonPrinter)
#include "tst_lessonprinter.moc"
