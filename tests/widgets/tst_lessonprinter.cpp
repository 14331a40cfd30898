#include "cmxlection.h"
#include "cmxvocable.h"
#include "lessonprinter.h"

#include <QPrinter>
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
