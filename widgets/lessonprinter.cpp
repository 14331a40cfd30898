#include "lessonprinter.h"

#include "cardtextdocument.h"
#include "cmxlection.h"
#include "cmxvocable.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextTable>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

QTextCharFormat headerFormat()
{
    QTextCharFormat format;
    format.setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
    format.setFontUnderline(false);
    format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    return format;
}

void insertHeading(QTextCursor &cursor, const CMXLection &lesson)
{
    QTextCharFormat label;
    QFont font = QGuiApplication::font();
    font.setPointSize(14);
    font.setWeight(QFont::Bold);
    label.setFont(font);
    cursor.insertText(tr("Lektion: "), label);
    QTextCharFormat name = label;
    name.setFontWeight(QFont::Normal);
    cursor.insertText(lesson.name + QStringLiteral("\n\n"), name);
}

void fillCell(QTextTable *table, int row, int column, const QString &html)
{
    QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
    cell.insertHtml(QStringLiteral("<hr><br>"));
    cell.insertHtml(html);
}

void insertCardTable(QTextCursor &cursor, const CMXLection &lesson)
{
    QTextTableFormat format;
    format.setAlignment(Qt::AlignLeft);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setCellPadding(0);
    format.setCellSpacing(15);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);

    QList<const CMXVocable *> active;
    for (const CMXVocable *card : lesson.cards)
        if (card && card->active)
            active.append(card);

    QTextTable *table = cursor.insertTable(int(active.size()) + 1, 2, format);
    const QString headers[2] = {tr("Frage"), tr("Antwort")};
    for (int column = 0; column < 2; ++column) {
        QTextTableCell cell = table->cellAt(0, column);
        QTextCharFormat background = cell.format();
        background.setBackground(printHeaderColor());
        cell.setFormat(background);
        cell.firstCursorPosition().insertText(headers[column], headerFormat());
    }
    int row = 1;
    for (const CMXVocable *card : active) {
        fillCell(table, row, 0, card->questionText);
        fillCell(table, row, 1, card->answerText);
        ++row;
    }
}

} // namespace

QColor printHeaderColor()
{
    return QColor(QStringLiteral("#EEEEEE"));
}

void buildPrintDocument(QTextDocument &document, const std::vector<CMXLection *> &lections)
{
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::Start);
    for (const CMXLection *lesson : lections) {
        if (!lesson)
            continue;
        insertHeading(cursor, *lesson);
        insertCardTable(cursor, *lesson);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\n\n\n\n"), headerFormat());
    }
}

bool printLessons(QPrinter &printer, const std::vector<CMXLection *> &lections)
{
    CMXCardTextDocument document;
    buildPrintDocument(document, lections);
    if (document.isEmpty())
        return false;
    document.print(&printer);
    return true;
}

bool printLection(const std::vector<CMXLection *> &lections)
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printLessons(printer, lections);
    return true;
}
