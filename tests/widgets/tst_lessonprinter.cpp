#include "cardtextdocument.h"
#include "cmxlection.h"
#include "cmxvocable.h"
#include "lessonprinter.h"

#include "contexttranslator.h"

#include <QDir>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

namespace {

CMXVocable *card(const QString &question, const QString &answer, bool active = true)
{
    auto *c = new CMXVocable;
    c->setQuestion(question);
    c->setAnswer(answer);
    c->active = active;
    return c;
}

struct Lessons
{
    CMXLection first{"Tiere"};
    CMXLection second{"Farben"};
    Lessons()
    {
        first.cards = {card("Hund", "dog"), card("Katze", "cat", false), card("Maus", "mouse")};
        second.cards = {card("rot", "red")};
    }
    ~Lessons()
    {
        qDeleteAll(first.cards);
        qDeleteAll(second.cards);
    }
};

QList<QTextTable *> tablesOf(QTextDocument &document)
{
    QList<QTextTable *> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            tables.append(table);
    return tables;
}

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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    static const QRegularExpression dates("\\(D:[0-9+\\-Z']*\\)");
    static const QRegularExpression ids("<[0-9a-fA-F]{16,}>");
    static const QRegularExpression xmpDates("(Date>)[^<]*<");
    static const QRegularExpression uuids("uuid:[0-9a-fA-F\\-]+");
    QString text = QString::fromLatin1(bytes);
    text.replace(dates, "(D:)").replace(ids, "<>").replace(xmpDates, "\\1<")
        .replace(uuids, "uuid:");
    return text.toLatin1();
}

int pageCount(const QByteArray &pdf)
{
    static const QRegularExpression page("/Type\\s*/Page[^s]");
    return int(QString::fromLatin1(pdf).count(page));
}

QPrinter *pdfPrinter(QPrinter &printer, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return &printer;
}

// Many cards with formatted, multi-line and long texts: several pages,
// with rows cut by page breaks.
void fillLongLesson(CMXLection &lesson, int cards)
{
    for (int i = 0; i < cards; ++i) {
        QString answer = QStringLiteral("<html><body><p><b>Antwort</b> %1 &amp; "
                                        "<i>mehr</i></p>").arg(i);
        for (int line = 0; line < i % 7; ++line)
            answer += QStringLiteral("<p>Zeile %1 mit etwas längerem Text, der umbricht, "
                                     "wenn die Spalte schmal ist</p>").arg(line);
        lesson.cards.append(card(QStringLiteral("Frage %1<br>zweite Zeile").arg(i),
                                 answer + QStringLiteral("</body></html>"), i % 11 != 5));
    }
}

} // namespace

class TestLessonPrinter : public QObject
{
    Q_OBJECT

private slots:
    void oneHeadingAndTableForEachLessonInOrder()
    {
        Lessons lessons;
        QTextDocument document;
        buildPrintDocument(document, {&lessons.second, &lessons.first});

        const QString text = document.toPlainText();
        QVERIFY(text.indexOf("Lektion: Farben") < text.indexOf("Lektion: Tiere"));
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

    void lessonWithoutCardsPrintsOnlyTheHeader()
    {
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
        QVERIFY(!printLessons(printer, {}));
        QVERIFY(!QFile::exists(dir.filePath("leer.pdf")));
    }

    // The pages as they are printed from one document of all lessons.
    void printedPagesStayTheSame_data()
    {
        QTest::addColumn<int>("firstCards");
        QTest::addColumn<int>("secondCards");
        QTest::addColumn<bool>("severalPages");
        QTest::newRow("one small lesson") << 3 << -1 << false;
        QTest::newRow("two small lessons") << 3 << 1 << false;
        QTest::newRow("long lesson") << 160 << -1 << true;
        QTest::newRow("long and short lesson") << 90 << 2 << true;
    }

    void printedPagesStayTheSame()
    {
        QFETCH(int, firstCards);
        QFETCH(int, secondCards);
        QFETCH(bool, severalPages);
        CMXLection first("Tiere");
        CMXLection second("Farben");
        fillLongLesson(first, firstCards);
        fillLongLesson(second, qMax(0, secondCards));
        std::vector<CMXLection *> lessons{&first};
        if (secondCards >= 0)
            lessons.push_back(&second);

        QTemporaryDir dir;
        QPrinter reference;
        {
            // The document printed by Qt in one go, as the program always did.
            CMXCardTextDocument document;
            buildPrintDocument(document, lessons);
            document.print(pdfPrinter(reference, dir.filePath("reference.pdf")));
        }
        QPrinter printer;
        QVERIFY(printLessons(*pdfPrinter(printer, dir.filePath("lektion.pdf")), lessons));

        const QByteArray expected = steadyPdf(dir.filePath("reference.pdf"));
        const QByteArray printed = steadyPdf(dir.filePath("lektion.pdf"));
        QVERIFY(!expected.isEmpty());
        if (severalPages)
            QVERIFY(pageCount(expected) > 1);
        else
            QCOMPARE(pageCount(expected), 1);
        QCOMPARE(pageCount(printed), pageCount(expected));
        QVERIFY(printed == expected);
        qDeleteAll(first.cards);
        qDeleteAll(second.cards);
    }

    void writesAPdfAndLoadsNoOutsideFiles()
    {
        Lessons lessons;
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
