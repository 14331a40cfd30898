#include "lessonprinter.h"

#include "cardtext/cardhtml.h"

#include "cardtextdocument.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"

#include "app/messenger.h"
#include "progressdialog.h"
#include "storage/errorlog.h"
#include "storage/savefile.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageRanges>
#include <QPaintEngine>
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
#include <system_error>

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

QTextCursor startCell(QTextTable *table, int row, int column)
{
    QTextCursor cell = table->cellAt(row, column).firstCursorPosition();
    cell.insertHtml(QStringLiteral("<hr><br>"));
    return cell;
}

void fillCell(QTextTable *table, int row, int column, const QString &html)
{
    startCell(table, row, column).insertHtml(html);
}

// A multiple-choice answer is plain text: read as HTML, "x<y" would vanish.
void fillAnswerCell(QTextTable *table, int row, const CMXVocable &card)
{
    if (hasPlainTextAnswer(card))
        startCell(table, row, 1).insertText(card.answerText);
    else
        fillCell(table, row, 1, card.answerText);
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
        fillAnswerCell(table, row, *card);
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
    CDocumentPager(QTextDocument &document, QPrinter &printer) : m_document(document)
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
        m_body = QRectF(0, 0, printer.width(), printer.height());
        m_pageNumberPos = QPointF(m_body.width() - horizontalMargin * dpiScaleX,
                                  m_body.height() - verticalMargin * dpiScaleY
                                      + QFontMetrics(document.defaultFont(), &printer).ascent()
                                      + 5 * dpiY / 72.0);
        document.setPageSize(m_body.size());
        document.setLayoutEnabled(true);
    }

    // The pages up to the last one that shows anything: the empty lines the
    // document ends with get no page of their own.
    int pageCount() const
    {
        QAbstractTextDocumentLayout *layout = m_document.documentLayout();
        const QTextFrame *root = m_document.rootFrame();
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
        return qBound(1, qCeil(bottom / m_body.height()), m_document.pageCount());
    }

    // Page numbers count from 1.
    void paint(QPainter &painter, int page)
    {
        painter.save();
        painter.translate(m_body.left(), m_body.top() - (page - 1) * m_body.height());
        const QRectF view(0, (page - 1) * m_body.height(), m_body.width(), m_body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        painter.setClipRect(view);
        context.clip = view;
        // Black on paper, whatever the palette's text colour.
        context.palette.setColor(QPalette::Text, Qt::black);
        m_document.documentLayout()->draw(&painter, context);

        painter.setClipping(false);
        painter.setFont(QFont(m_document.defaultFont()));
        const QString number = QString::number(page);
        painter.drawText(qRound(m_pageNumberPos.x()
                                - painter.fontMetrics().horizontalAdvance(number)),
                         qRound(m_pageNumberPos.y() + view.top()), number);
        painter.restore();
    }

private:
    QTextDocument &m_document;
    QRectF m_body;
    QPointF m_pageNumberPos;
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

bool writesPdf(const QPrinter &printer)
{
    const QPaintEngine *engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

// Qt's PDF writer does not tell when a write fails (on a full disk): it ends
// as if all went well and leaves a cut file. A whole file of Qt's ends with
// "%%EOF" after "startxref" and the offset of its cross-reference table,
// where "xref" and the table's entries stand up to "trailer"; bytes lost
// anywhere move the table away from that offset or cut the end.
bool isWholePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    constexpr qint64 kTailSize = 1024;
    const qint64 tailStart = qMax<qint64>(0, size - kTailSize);
    if (!file.seek(tailStart))
        return false;
    const QByteArray tail = file.read(kTailSize);
    const QByteArray end("%%EOF\n");
    const qsizetype start = tail.lastIndexOf("startxref");
    if (start < 0 || !tail.endsWith(end))
        return false;
    const qsizetype offsetStart = start + qsizetype(sizeof "startxref") - 1;
    bool isNumber = false;
    const qint64 table = tail.mid(offsetStart, tail.size() - end.size() - offsetStart)
                                 .trimmed()
                                 .toLongLong(&isNumber);
    if (!isNumber || table < 0 || table >= tailStart + start || !file.seek(table)
        || file.readLine() != "xref\n")
        return false;
    const QList<QByteArray> section = file.readLine().trimmed().split(' ');
    bool isCount = false;
    const qint64 entries = section.value(1).toLongLong(&isCount);
    // Each entry of the table is 20 bytes long.
    constexpr qint64 kEntrySize = 20;
    return section.size() == 2 && isCount && entries >= 0
           && file.seek(file.pos() + entries * kEntrySize) && file.read(7) == "trailer";
}

// A printer gets its pages only when the painter ends, and Qt cannot take
// them back then (abort() does nothing on this platform). So the pages are
// first made into a file in the printer's own format, where a cancel only
// drops the file; a printer that got nothing needs no taking back. A
// rehearsal that cannot be written whole (the temporary folder full, say)
// would fail the printer too, which gets its pages through such a file.
Painted rehearseIntoFile(QPrinter &printer, CDocumentPager &pager, const QList<int> &pages,
                         const PageReport &report, CPrintFailure &failure)
{
    failure.stage = CPrintFailure::Stage::Rehearsal;
    // Empty when the folder that TMPDIR names is missing; the file would
    // land in the root folder then.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty()) {
        failure.cause = CPrintFailure::Cause::FileSystem;
        failure.systemReason = QString::fromLocal8Bit(
                std::make_error_code(std::errc::no_such_file_or_directory).message());
        return Painted::Failed;
    }
    // No ".pdf" at the end: that name would switch the printer to Qt's PDF
    // engine.
    QTemporaryFile trial(folder + QLatin1String("/kognitra-print-XXXXXX"));
    if (!trial.open()) {
        failure.cause = CPrintFailure::Cause::FileSystem;
        failure.systemReason = trial.errorString();
        return Painted::Failed;
    }
    trial.close();
    printer.setOutputFileName(trial.fileName());
    Painted painted = paintPages(printer, pager, pages, report);
    if (painted == Painted::Failed) {
        failure.cause = CPrintFailure::Cause::PagesNotWritten;
    } else if (painted == Painted::All && writesPdf(printer) && !isWholePdf(trial.fileName())) {
        failure.cause = CPrintFailure::Cause::Incomplete;
        painted = Painted::Failed;
    }
    printer.setOutputFileName(QString());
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
    explicit CPrintOutput(QPrinter &printer)
        : m_printer(printer), m_named(printer.outputFileName())
    {
        // Printed through a link into the file it points at.
        m_target = saveTarget(m_named);
        if (isRefusedSaveTarget(m_target)) {
            // Refused as a safe write refuses it, in QSaveFile's words.
            QSaveFile refused(m_target);
            refused.open(QIODevice::WriteOnly);
            reason = refused.errorString();
            return;
        }
        removeSaveLeftovers(m_target);
        QFile file(markedTemporaryName(m_target));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            reason = file.errorString();
            return;
        }
        m_part = file.fileName();
        m_printer.setOutputFileName(m_part);
    }
    ~CPrintOutput()
    {
        m_printer.setOutputFileName(m_named);
        if (!m_part.isEmpty())
            QFile::remove(m_part);
    }

    bool usable() const { return !m_part.isEmpty(); }
    // Where the pages are printed until they are put in place.
    const QString &temporary() const { return m_part; }

    bool putInPlace()
    {
        // The file printed over keeps its mode: a private one stays private.
        const QFileInfo existing(m_target);
        QFile printed(m_part);
        if (existing.exists() && !printed.setPermissions(existing.permissions())) {
            reason = printed.errorString();
            return false;
        }
        if (!renameOver(m_part, m_target, &reason))
            return false;
        m_part.clear();
        return true;
    }

    // Why the print could not be written, in the file system's words.
    QString reason;

private:
    QPrinter &m_printer;
    const QString m_named;
    QString m_target;
    QString m_part;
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
                  CPrintProgress *progress, CPrintFailure *failure)
{
    CPrintFailure why;
    auto failed = [failure, &why]() {
        if (failure)
            *failure = why;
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
        why.stage = CPrintFailure::Stage::File;
        CPrintOutput output(printer);
        if (!output.usable()) {
            why.cause = CPrintFailure::Cause::FileSystem;
            why.systemReason = output.reason;
            return failed();
        }
        switch (paintPages(printer, pager, pages, made)) {
        case Painted::Stopped:
            return false;
        case Painted::Failed:
            why.cause = CPrintFailure::Cause::PagesNotWritten;
            return failed();
        case Painted::All:
            break;
        }
        if (writesPdf(printer) && !isWholePdf(output.temporary())) {
            why.cause = CPrintFailure::Cause::Incomplete;
            return failed();
        }
        if (output.putInPlace())
            return true;
        why.cause = CPrintFailure::Cause::FileSystem;
        why.systemReason = output.reason;
        return failed();
    }
    switch (rehearseIntoFile(printer, pager, pages, made, why)) {
    case Painted::Stopped:
        return false;
    case Painted::Failed:
        return failed();
    case Painted::All:
        break;
    }
    // Made once more, now on the printer; nothing can stop it any more.
    const PageReport sent = [progress, total](int done) {
        if (progress)
            progress->pageSent(done, total);
        return true;
    };
    if (paintPages(printer, pager, pages, sent) == Painted::All)
        return true;
    why.stage = CPrintFailure::Stage::Printer;
    why.cause = CPrintFailure::Cause::PagesNotWritten;
    return failed();
}

CPrintProgressDialog::CPrintProgressDialog()
    : m_dialog(makeProgressDialog(nullptr, QCoreApplication::translate("QObject", "Drucken ..."),
                                  QCoreApplication::translate("QObject", "Drucken ..."),
                                  QCoreApplication::translate("QObject", "%v von %m Seiten"), 0))
{
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    // Busy until the pages are known.
    m_dialog->setRange(0, 0);
    m_dialog->show();
    // Painted now, before the document is built.
    QCoreApplication::processEvents();
}

CPrintProgressDialog::~CPrintProgressDialog()
{
    // What was clicked since the last page still meets the modal dialog
    // (it goes only after this), which keeps it from the window below.
    QCoreApplication::processEvents();
    QGuiApplication::restoreOverrideCursor();
}

void CPrintProgressDialog::pageSent(int done, int pages)
{
    // Nothing left to cancel once the printer gets the pages.
    if (auto *cancel = m_dialog->findChild<QPushButton *>())
        cancel->setEnabled(false);
    pagePrinted(done, pages);
}

bool CPrintProgressDialog::pagePrinted(int done, int pages)
{
    if (m_dialog->maximum() != pages)
        m_dialog->setMaximum(pages);
    m_dialog->setValue(done);
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

namespace {

// Why a print failed, for the user and for the error log.
QString shownReason(const CPrintFailure &failure)
{
    switch (failure.cause) {
    case CPrintFailure::Cause::FileSystem:
        return failure.systemReason;
    case CPrintFailure::Cause::PagesNotWritten:
        return QCoreApplication::translate("QObject",
                                           "Die Seiten konnten nicht geschrieben werden.");
    case CPrintFailure::Cause::Incomplete:
        return QCoreApplication::translate(
                "QObject",
                "Die Seiten wurden nicht vollständig geschrieben; vielleicht ist der "
                "Datenträger voll.");
    }
    return QString();
}

QString loggedReason(const CPrintFailure &failure)
{
    switch (failure.cause) {
    case CPrintFailure::Cause::FileSystem:
        return failure.systemReason;
    case CPrintFailure::Cause::PagesNotWritten:
        return QStringLiteral("the pages could not be written");
    case CPrintFailure::Cause::Incomplete:
        return QStringLiteral("the file written is incomplete (a full disk?)");
    }
    return QString();
}

// The temporary folder as Qt finds it, or as TMPDIR names it when it is
// missing.
QString temporaryFolderName()
{
    const QString folder = QDir::tempPath();
    return folder.isEmpty() ? qEnvironmentVariable("TMPDIR") : folder;
}

void tellPrintFailure(const QPrinter &printer, const CPrintFailure &failure)
{
    QString text;
    switch (failure.stage) {
    case CPrintFailure::Stage::None:
        return;
    case CPrintFailure::Stage::File:
        writeErrorLog(QStringLiteral("printLection(): the print to %1 failed: %2")
                              .arg(printer.outputFileName(), loggedReason(failure)));
        text = QCoreApplication::translate(
                       "QObject", "Die Druckdatei konnte nicht geschrieben werden:\n%1")
                       .arg(shownReason(failure));
        break;
    case CPrintFailure::Stage::Rehearsal:
        // The user chose a printer, not a file: the temporary file goes
        // unnamed.
        writeErrorLog(QStringLiteral("printLection(): the pages for the printer \"%1\" could "
                                     "not be made in the temporary folder %2: %3")
                              .arg(printer.printerName(), temporaryFolderName(),
                                   loggedReason(failure)));
        text = QCoreApplication::translate(
                       "QObject", "Der Druck konnte nicht vorbereitet werden, es wurde nichts "
                                  "gedruckt:\n%1")
                       .arg(shownReason(failure));
        break;
    case CPrintFailure::Stage::Printer:
        writeErrorLog(QStringLiteral("printLection(): the printer \"%1\" did not take the pages")
                              .arg(printer.printerName()));
        text = QCoreApplication::translate(
                "QObject", "Die Seiten konnten nicht an den Drucker gesendet werden.");
        break;
    }
    CMXMessenger::instance()->show(nullptr,
                                   QCoreApplication::translate("QObject", "Lektion drucken"),
                                   text, CMXMessenger::Icon::Critical,
                                   {QCoreApplication::translate("QObject", "Ok")});
}

} // namespace

void printWithProgress(QPrinter &printer, const std::vector<CMXLection *> &lections)
{
    CPrintFailure failure;
    {
        CPrintProgressDialog progress;
        if (printLessons(printer, lections, &progress, &failure))
            return;
    }
    tellPrintFailure(printer, failure);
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
