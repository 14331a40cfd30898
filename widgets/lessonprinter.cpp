#include "lessonprinter.h"

#include "cardtextdocument.h"
#include "cmxlection.h"
#include "cmxvocable.h"

#include "errorlog.h"
#include "messenger.h"
#include "progressdialog.h"
#include "savefile.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageRanges>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <QtMath>

#include <functional>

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
// adds nothing to it. The layout is made once for the printer and serves
// every painter on it.
class CDocumentPager
{
public:
    CDocumentPager(QTextDocument &document, QPrinter &printer) : document(document)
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
        layout->setPaintDevice(&printer);

        // Margins in screen units; the layout scales them to the device.
        const int horizontalMargin = int((2 / 2.54) * sourceDpiX);
        const int verticalMargin = int((2 / 2.54) * sourceDpiY);
        QTextFrameFormat frame = document.rootFrame()->frameFormat();
        frame.setLeftMargin(horizontalMargin);
        frame.setRightMargin(horizontalMargin);
        frame.setTopMargin(verticalMargin);
        frame.setBottomMargin(verticalMargin);
        document.rootFrame()->setFrameFormat(frame);

        const int dpiY = printer.logicalDpiY();
        body = QRectF(0, 0, printer.width(), printer.height());
        pageNumberPos = QPointF(body.width() - horizontalMargin * dpiScaleX,
                                body.height() - verticalMargin * dpiScaleY
                                    + QFontMetrics(document.defaultFont(), &printer).ascent()
                                    + 5 * dpiY / 72.0);
        document.setPageSize(body.size());
        document.setLayoutEnabled(true);
    }

    // The pages up to the last one that shows anything: the empty lines the
    // document ends with get no page of their own.
    int pageCount() const
    {
        QAbstractTextDocumentLayout *layout = document.documentLayout();
        const QTextFrame *root = document.rootFrame();
        qreal bottom = 0;
        for (QTextFrame::iterator it = root->end(); it != root->begin();) {
            --it;
            if (QTextFrame *frame = it.currentFrame()) {
                bottom = layout->frameBoundingRect(frame).bottom();
                break;
            }
            const QTextBlock block = it.currentBlock();
            if (!block.text().isEmpty()) {
                bottom = layout->blockBoundingRect(block).bottom();
                break;
            }
        }
        return qBound(1, qCeil(bottom / body.height()), document.pageCount());
    }

    // Page numbers count from 1.
    void paint(QPainter &painter, int page)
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
    QRectF body;
    QPointF pageNumberPos;
};

// Told after each page (done 0 before the first); answers whether to go on.
using PageReport = std::function<bool(int done)>;

enum class Painted { All, Stopped, Failed };

// Paints the pages on the printer in the given order. Failed when the
// printer would not begin, take another page or end.
Painted paintPages(QPrinter &printer, CDocumentPager &pager, const QList<int> &pages,
                   const PageReport &report)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return Painted::Failed;
    bool goOn = report(0);
    bool failed = false;
    for (int done = 0; goOn && done < pages.size(); ++done) {
        if (done > 0 && !printer.newPage()) {
            failed = true;
            break;
        }
        pager.paint(painter, pages[done]);
        goOn = report(done + 1);
    }
    if (!painter.end() || failed)
        return Painted::Failed;
    return goOn ? Painted::All : Painted::Stopped;
}

QString pagesNotWritten()
{
    return QCoreApplication::translate("QObject", "Die Seiten konnten nicht geschrieben werden.");
}

// A printer gets its pages only when the painter ends, and Qt cannot take
// them back then (abort() does nothing on this platform). So the pages are
// first made into a file in the printer's own format, where a cancel only
// drops the file; a printer that got nothing needs no taking back.
Painted rehearseIntoFile(QPrinter &printer, CDocumentPager &pager, const QList<int> &pages,
                         const PageReport &report, QString &reason)
{
    // No ".pdf" at the end: that name would switch the printer to Qt's PDF
    // engine.
    QTemporaryFile trial(QDir::tempPath() + QLatin1String("/kognitra-print-XXXXXX"));
    if (!trial.open()) {
        reason = trial.errorString();
        return Painted::Failed;
    }
    trial.close();
    printer.setOutputFileName(trial.fileName());
    const Painted painted = paintPages(printer, pager, pages, report);
    printer.setOutputFileName(QString());
    if (painted == Painted::Failed)
        reason = pagesNotWritten();
    return painted;
}

// Prints into a marked temporary file beside the printer's output file and
// renames it over that file only when the print is complete, so that a
// cancelled or failed print neither leaves a cut file nor spoils the one
// already there. What a killed print leaves is a safe-write leftover, which
// the next print of the file removes.
class CPrintOutput
{
public:
    explicit CPrintOutput(QPrinter &printer) : printer(printer), named(printer.outputFileName())
    {
        // Printed through a link into the file it points at.
        target = saveTarget(named);
        if (isRefusedSaveTarget(target)) {
            // Refused as a safe write refuses it, in QSaveFile's words.
            QSaveFile refused(target);
            refused.open(QIODevice::WriteOnly);
            reason = refused.errorString();
            return;
        }
        removeSaveLeftovers(target);
        QFile file(markedTemporaryName(target));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            reason = file.errorString();
            return;
        }
        part = file.fileName();
        printer.setOutputFileName(part);
    }
    ~CPrintOutput()
    {
        printer.setOutputFileName(named);
        if (!part.isEmpty())
            QFile::remove(part);
    }

    bool usable() const { return !part.isEmpty(); }

    bool putInPlace()
    {
        // The file printed over keeps its mode: a private one stays private.
        const QFileInfo existing(target);
        QFile printed(part);
        if (existing.exists() && !printed.setPermissions(existing.permissions())) {
            reason = printed.errorString();
            return false;
        }
        if (!renameOver(part, target, &reason))
            return false;
        part.clear();
        return true;
    }

    // Why the print could not be written, in the file system's words.
    QString reason;

private:
    QPrinter &printer;
    const QString named;
    QString target;
    QString part;
};

// The pages to print in order, as the print dialog's page ranges choose
// them from the document's pages.
QList<int> pagesToPrint(const QPrinter &printer, int pageCount)
{
    const QPageRanges ranges = printer.pageRanges();
    QList<int> pages;
    for (int page = 1; page <= pageCount; ++page)
        if (ranges.isEmpty() || ranges.contains(page))
            pages.append(page);
    return pages;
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
                  CPrintProgress *progress, QString *error)
{
    auto failed = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    CMXCardTextDocument document;
    buildPrintDocument(document, lections);
    if (document.isEmpty())
        return false;

    // A printer without margins gets 2 mm, as Qt's own document printing does.
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.left() == 0. && margins.right() == 0. && margins.top() == 0.
        && margins.bottom() == 0.)
        printer.setPageMargins(QMarginsF(2., 2., 2., 2.), QPageLayout::Millimeter);

    CDocumentPager pager(document, printer);
    const QList<int> pages = pagesToPrint(printer, pager.pageCount());
    if (pages.isEmpty())
        return false;
    const int total = int(pages.size());
    const PageReport made = [progress, total](int done) {
        return !progress || progress->pagePrinted(done, total);
    };

    if (!printer.outputFileName().isEmpty()) {
        CPrintOutput output(printer);
        if (!output.usable())
            return failed(output.reason);
        switch (paintPages(printer, pager, pages, made)) {
        case Painted::Stopped:
            return false;
        case Painted::Failed:
            return failed(pagesNotWritten());
        case Painted::All:
            break;
        }
        return output.putInPlace() || failed(output.reason);
    }
    QString reason;
    switch (rehearseIntoFile(printer, pager, pages, made, reason)) {
    case Painted::Stopped:
        return false;
    case Painted::Failed:
        return failed(reason);
    case Painted::All:
        break;
    }
    // Made once more, now on the printer; nothing can stop it any more.
    // What goes wrong there is the printer's to tell.
    const PageReport sent = [progress, total](int done) {
        if (progress)
            progress->pageSent(done, total);
        return true;
    };
    return paintPages(printer, pager, pages, sent) == Painted::All;
}

CPrintProgressDialog::CPrintProgressDialog()
    : progress(makeProgressDialog(nullptr, QCoreApplication::translate("QObject", "Drucken ..."),
                                  QCoreApplication::translate("QObject", "Drucken ..."),
                                  QCoreApplication::translate("QObject", "%v von %m Seiten"), 0))
{
}

CPrintProgressDialog::~CPrintProgressDialog()
{
    delete progress;
}

void CPrintProgressDialog::pageSent(int done, int pages)
{
    // Nothing left to cancel once the printer gets the pages.
    if (auto *cancel = progress->findChild<QPushButton *>())
        cancel->setEnabled(false);
    pagePrinted(done, pages);
}

bool CPrintProgressDialog::pagePrinted(int done, int pages)
{
    if (progress->maximum() != pages)
        progress->setMaximum(pages);
    progress->setValue(done);
    QCoreApplication::processEvents();
    return !progress->wasCanceled();
}

void printWithProgress(QPrinter &printer, const std::vector<CMXLection *> &lections)
{
    QString error;
    {
        CPrintProgressDialog progress;
        if (printLessons(printer, lections, &progress, &error) || error.isEmpty())
            return;
    }
    writeErrorLog(QStringLiteral("printLection(): the print to %1 failed: %2")
                      .arg(printer.outputFileName(), error));
    const QString text = QCoreApplication::translate(
        "QObject", "Die Druckdatei konnte nicht geschrieben werden:\n%1");
    CMXMessenger::instance()->show(nullptr,
                                   QCoreApplication::translate("QObject", "Lektion drucken"),
                                   text.arg(error), CMXMessenger::Icon::Critical,
                                   {QCoreApplication::translate("QObject", "Ok")});
}

bool printLection(const std::vector<CMXLection *> &lections)
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printWithProgress(printer, lections);
    return true;
}
