#include "lessonprinter.h"

#include "cardtextdocument.h"
#include "cmxlection.h"
#include "cmxvocable.h"

#include "savefile.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageRanges>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

// The resolution Qt's text layout takes for screen units (exported by Qt GUI).
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

namespace {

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
    cursor.insertText(QCoreApplication::translate("QObject", "Lektion: "), label);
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
    const QString headers[2] = {QCoreApplication::translate("QObject", "Frage"),
                                QCoreApplication::translate("QObject", "Antwort")};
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

namespace {

// Pages of a document laid out for one printer, as QTextDocument::print lays
// them out (2 cm margins, page numbers at the bottom right), painted one at
// a time. The document is laid out in place: it is built for printing only,
// so no copy is needed. Qt lays a table out whole (its column widths come
// from every row, each row's place from all rows above it), so the layout of
// the whole document stays in memory until the last page; painting a page
// adds nothing to it.
class DocumentPager
{
public:
    DocumentPager(QTextDocument &document, QPainter &painter, QPrinter &printer)
        : document(document), painter(painter)
    {
        const qreal sourceDpiX = qt_defaultDpiX();
        const qreal sourceDpiY = qt_defaultDpiY();
        const qreal dpiScaleX = printer.logicalDpiX() / sourceDpiX;
        const qreal dpiScaleY = printer.logicalDpiY() / sourceDpiY;

        // Each of the settings below would lay the whole document out
        // anew (making the layout, the margins, the page size): laid out
        // once, when all of them are in place.
        document.setLayoutEnabled(false);
        QAbstractTextDocumentLayout *layout = document.documentLayout();
        layout->setPaintDevice(painter.device());

        // Margins in screen units; the layout scales them to the device.
        const int horizontalMargin = int((2 / 2.54) * sourceDpiX);
        const int verticalMargin = int((2 / 2.54) * sourceDpiY);
        QTextFrameFormat frame = document.rootFrame()->frameFormat();
        frame.setLeftMargin(horizontalMargin);
        frame.setRightMargin(horizontalMargin);
        frame.setTopMargin(verticalMargin);
        frame.setBottomMargin(verticalMargin);
        document.rootFrame()->setFrameFormat(frame);

        const int dpiY = painter.device()->logicalDpiY();
        body = QRectF(0, 0, printer.width(), printer.height());
        pageNumberPos = QPointF(body.width() - horizontalMargin * dpiScaleX,
                                body.height() - verticalMargin * dpiScaleY
                                    + QFontMetrics(document.defaultFont(), painter.device()).ascent()
                                    + 5 * dpiY / 72.0);
        document.setPageSize(body.size());
        document.setLayoutEnabled(true);
    }

    int pageCount() const { return document.pageCount(); }

    // Page numbers count from 1.
    void paint(int page)
    {
        painter.save();
        painter.translate(body.left(), body.top() - (page - 1) * body.height());
        const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        painter.setClipRect(view);
        context.clip = view;
        // Black on paper, whatever the palette's text colour.
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);

        painter.setClipping(false);
        painter.setFont(QFont(document.defaultFont()));
        const QString number = QString::number(page);
        painter.drawText(qRound(pageNumberPos.x()
                                - painter.fontMetrics().horizontalAdvance(number)),
                         qRound(pageNumberPos.y() + view.top()), number);
        painter.restore();
    }

private:
    QTextDocument &document;
    QPainter &painter;
    QRectF body;
    QPointF pageNumberPos;
};

// Prints into a temporary file beside the printer's output file and puts it
// in place only when the print is complete, so that a cancelled or failed
// print neither leaves a cut file nor spoils the one already there. For a
// printer without an output file it does nothing.
class PrintOutput
{
public:
    explicit PrintOutput(QPrinter &printer) : printer(printer), target(printer.outputFileName())
    {
        if (target.isEmpty())
            return;
        const QFileInfo info(target);
        part.setFileTemplate(info.absolutePath() + QLatin1String("/.")
                             + info.fileName() + QLatin1String(".XXXXXX"));
        if (part.open()) {
            part.close();
            printer.setOutputFileName(part.fileName());
            redirected = true;
        }
    }
    ~PrintOutput()
    {
        if (!target.isEmpty())
            printer.setOutputFileName(target);
    }

    bool usable() const { return target.isEmpty() || redirected; }

    bool putInPlace()
    {
        if (target.isEmpty())
            return true;
        QFile printed(part.fileName());
        QSaveFile out(target);
        if (!printed.open(QIODevice::ReadOnly) || !openForReplacing(out))
            return false;
        while (!printed.atEnd()) {
            const QByteArray chunk = printed.read(1 << 20);
            if (chunk.isEmpty() || !writeAll(out, chunk))
                return false;
        }
        return commitSaveFile(out);
    }

private:
    QPrinter &printer;
    const QString target;
    QTemporaryFile part;
    bool redirected = false;
};

// Pages to print, as the print dialog's page ranges choose them.
struct PageSpan
{
    int from;
    int to;
};

PageSpan pagesToPrint(const QPrinter &printer, int pageCount)
{
    const QPageRanges ranges = printer.pageRanges();
    int from = ranges.firstPage();
    int to = ranges.lastPage();
    if (from == 0 && to == 0) {
        from = 1;
        to = pageCount;
    }
    return {qMax(1, from), qMin(pageCount, to)};
}

} // namespace

QColor printHeaderColor()
{
    return QColor(QStringLiteral("#EEEEEE"));
}

void buildPrintDocument(QTextDocument &document, const std::vector<CMXLection *> &lections)
{
    // Nobody undoes a print: an undo history would keep every insertion.
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::Start);
    // Inside one edit block the cursors do not lay out each block they land
    // in (for their horizontal position), which left a text layout with a
    // copy of the block's text behind for most blocks of the document.
    cursor.beginEditBlock();
    for (const CMXLection *lesson : lections) {
        if (!lesson)
            continue;
        insertHeading(cursor, *lesson);
        insertCardTable(cursor, *lesson);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\n\n\n\n"), headerFormat());
    }
    cursor.endEditBlock();
}

bool printLessons(QPrinter &printer, const std::vector<CMXLection *> &lections,
                  PrintProgress *progress)
{
    CMXCardTextDocument document;
    buildPrintDocument(document, lections);
    if (document.isEmpty())
        return false;

    // A printer without margins gets 2 mm, as Qt's own document printing does.
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.left() == 0. && margins.right() == 0. && margins.top() == 0.
        && margins.bottom() == 0.)
        printer.setPageMargins(QMarginsF(2., 2., 2., 2.), QPageLayout::Millimeter);

    PrintOutput output(printer);
    if (!output.usable())
        return false;
    bool complete = true;
    {
        QPainter painter(&printer);
        if (!painter.isActive())
            return false;
        DocumentPager pager(document, painter, printer);
        const PageSpan span = pagesToPrint(printer, pager.pageCount());
        if (span.to < span.from)
            return false;
        const QPageRanges ranges = printer.pageRanges();
        const int pages = span.to - span.from + 1;
        complete = !progress || progress->pagePrinted(0, pages);
        for (int page = span.from; complete && page <= span.to; ++page) {
            if (ranges.isEmpty() || ranges.contains(page))
                pager.paint(page);
            complete = !progress || progress->pagePrinted(page - span.from + 1, pages);
            if (complete && page < span.to && !printer.newPage())
                complete = false;
        }
        if (!complete)
            printer.abort();
    }
    return complete && output.putInPlace();
}

PrintProgressDialog::PrintProgressDialog() : progress(new QProgressDialog)
{
    progress->setWindowTitle(QCoreApplication::translate("QObject", "Drucken ..."));
    progress->setLabelText(QCoreApplication::translate("QObject", "Drucken ..."));
    progress->setCancelButtonText(QCoreApplication::translate("QObject", "Abbrechen"));
    auto *bar = new QProgressBar(progress);
    bar->setFormat(QCoreApplication::translate("QObject", "%v von %m Seiten"));
    progress->setBar(bar);
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
}

PrintProgressDialog::~PrintProgressDialog()
{
    delete progress;
}

bool PrintProgressDialog::pagePrinted(int done, int pages)
{
    if (progress->maximum() != pages)
        progress->setMaximum(pages);
    progress->setValue(done);
    QCoreApplication::processEvents();
    return !progress->wasCanceled();
}

bool printLection(const std::vector<CMXLection *> &lections)
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PrintProgressDialog progress;
    printLessons(printer, lections, &progress);
    return true;
}
