// Printing one large lesson: into a PDF file, and on a printer, whose pages
// are made twice (a rehearsal into a temporary file, then the printer). For
// each the time, where it goes (by the print's own progress reports) and the
// peak rise of the resident set, against what Qt itself needs for the same
// document: building it, laying it out on the printer's pages and painting
// those pages with Qt's own document printing. Runs in a scratch HOME with
// the offscreen platform; prints one report.
//
//   bench_print [--repeat N] [cards]...    (default 2,000 and 25,000 cards, 3 repetitions)
//
// The printer stands in for one of this platform's printers: Qt's PDF
// engine makes its pages, into the output file when one is set and
// otherwise into a spool file, as the printing system's print engine does
// before it hands that file over. The hand-over is not part of it.

#include "cardtextdocument.h"
#include "lessonprinter.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"

#include "benchsupport.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrintEngine>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextFrame>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

// Hands every call to Qt's PDF engine, but keeps the output file name the
// caller set: while it is empty, the pages go into the spool file.
class SpoolPrintEngine : public QPrintEngine
{
public:
    SpoolPrintEngine(QPrintEngine &pdf, const QString &spool) : pdf(pdf), spool(spool)
    {
        pdf.setProperty(PPK_OutputFileName, spool);
    }

    void setProperty(PrintEnginePropertyKey key, const QVariant &value) override
    {
        if (key == PPK_OutputFileName) {
            named = value.toString();
            pdf.setProperty(key, named.isEmpty() ? spool : named);
            return;
        }
        pdf.setProperty(key, value);
    }
    QVariant property(PrintEnginePropertyKey key) const override
    {
        return key == PPK_OutputFileName ? QVariant(named) : pdf.property(key);
    }
    bool newPage() override { return pdf.newPage(); }
    bool abort() override { return pdf.abort(); }
    int metric(QPaintDevice::PaintDeviceMetric id) const override { return pdf.metric(id); }
    QPrinter::PrinterState printerState() const override { return pdf.printerState(); }

private:
    QPrintEngine &pdf;
    const QString spool;
    QString named;
};

// Qt's PDF engine in a printer of its own, which owns it; built before the
// printer that borrows it and destroyed after.
struct SpoolEngines
{
    explicit SpoolEngines(const QString &spool) : engine(pdfEngine(owner), spool) {}

    static QPrintEngine &pdfEngine(QPrinter &printer)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        return *printer.printEngine();
    }

    QPrinter owner;
    SpoolPrintEngine engine;
};

class SpoolPrinter : private SpoolEngines, public QPrinter
{
public:
    explicit SpoolPrinter(const QString &spool) : SpoolEngines(spool)
    {
        setEngines(&engine, owner.paintEngine());
    }
    SpoolPrinter(const SpoolPrinter &) = delete;
    SpoolPrinter &operator=(const SpoolPrinter &) = delete;
};

// When each page was made and sent, in ns since the print began.
struct PageClock : CPrintProgress
{
    explicit PageClock(const QElapsedTimer &clock) : clock(clock) {}

    bool pagePrinted(int, int total) override
    {
        pages = total;
        made.push_back(clock.nsecsElapsed());
        return true;
    }
    void pageSent(int, int) override { sent.push_back(clock.nsecsElapsed()); }

    const QElapsedTimer &clock;
    int pages = 0;
    std::vector<qint64> made;
    std::vector<qint64> sent;
};

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median time of one page, in ms, over the pages in [from, to) of the
// reports (report i is made after page i).
double pageMs(const std::vector<qint64> &reports, std::size_t from, std::size_t to)
{
    std::vector<double> pages;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < reports.size(); ++i)
        pages.push_back(ms(reports[i] - reports[i - 1]));
    return median(pages);
}

// One print, split where its progress reports fall.
struct PrintRun
{
    double total = 0;
    double beforePages = 0;     // build and layout, until the first report
    double pages = 0;           // from the first report to the last page made
    double betweenPasses = 0;   // the rehearsal's end until the printer begins
    double printerPages = 0;    // the pages painted for the printer
    double end = 0;             // after the last page until the print returns
    double firstTenthPage = 0;  // median ms per page over the first tenth
    double lastTenthPage = 0;   // and over the last tenth
    double peakMb = 0;
    int pageCount = 0;
    qint64 fileBytes = 0;
};

PrintRun printOnce(QPrinter &printer, const std::vector<CMXLection *> &lessons,
                   const QString &output)
{
    QElapsedTimer clock;
    PageClock progress(clock);
    bool printed = false;
    PrintRun run;
    run.peakMb = double(peakRise([&] {
                     clock.start();
                     printed = printLessons(printer, lessons, &progress);
                     run.total = ms(clock.nsecsElapsed());
                 }))
                 / 1048576.0;
    if (!printed || progress.made.empty()) {
        std::fprintf(stderr, "the print failed\n");
        std::exit(1);
    }
    const auto &made = progress.made;
    const auto &sent = progress.sent;
    run.pageCount = progress.pages;
    run.beforePages = ms(made.front());
    run.pages = ms(made.back() - made.front());
    if (!sent.empty()) {
        run.betweenPasses = ms(sent.front() - made.back());
        run.printerPages = ms(sent.back() - sent.front());
        run.end = run.total - ms(sent.back());
    } else {
        run.end = run.total - ms(made.back());
    }
    const std::size_t tenth = std::max<std::size_t>(1, made.size() / 10);
    run.firstTenthPage = pageMs(made, 1, 1 + tenth);
    run.lastTenthPage = pageMs(made, made.size() - tenth, made.size());
    run.fileBytes = QFileInfo(output).size();
    return run;
}

// The median of each figure over the runs.
PrintRun medianOf(const std::vector<PrintRun> &runs)
{
    auto of = [&runs](double PrintRun::*figure) {
        std::vector<double> values;
        for (const PrintRun &run : runs)
            values.push_back(run.*figure);
        return median(values);
    };
    PrintRun m = runs.front();
    for (double PrintRun::*figure :
         {&PrintRun::total, &PrintRun::beforePages, &PrintRun::pages, &PrintRun::betweenPasses,
          &PrintRun::printerPages, &PrintRun::end, &PrintRun::firstTenthPage,
          &PrintRun::lastTenthPage, &PrintRun::peakMb})
        m.*figure = of(figure);
    return m;
}

double measure(int repeats, const std::function<double()> &run)
{
    std::vector<double> runs;
    for (int i = 0; i < repeats; ++i)
        runs.push_back(run());
    return median(runs);
}

// What Qt itself needs for the print document: laid out on the printer's
// pages with 2 cm margins, as Qt's own document printing lays it out, and
// those pages painted by Qt's own document printing (which paints a
// document laid out for the printer as it stands). In ms.
struct QtPrint
{
    double layout = 0;
    double paint = 0;
};

QtPrint qtPrintOnce(const std::vector<CMXLection *> &lessons, const QString &output)
{
    CMXCardTextDocument document;
    buildPrintDocument(document, lessons);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    QElapsedTimer clock;
    clock.start();
    document.setLayoutEnabled(false);
    document.documentLayout()->setPaintDevice(&printer);
    // In screen units, which the layout scales to the printer's.
    const int margin = int(2 / 2.54 * QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    QTextFrameFormat frame = document.rootFrame()->frameFormat();
    frame.setMargin(margin);
    document.rootFrame()->setFrameFormat(frame);
    document.setPageSize(QSizeF(printer.width(), printer.height()));
    document.setLayoutEnabled(true);
    const int pages = document.pageCount();
    keep(&pages);
    QtPrint figures;
    figures.layout = ms(clock.nsecsElapsed());
    clock.restart();
    document.print(&printer);
    figures.paint = ms(clock.nsecsElapsed());
    return figures;
}

void runSize(int cards, int repeats, const QString &folder)
{
    std::mt19937 random(1517);
    CMXLection lesson(QStringLiteral("Lektion 1"));
    for (int c = 0; c < cards; ++c)
        newContentCard(lesson, random)->active = true;
    const std::vector<CMXLection *> lessons{&lesson};
    const QString pdf = folder + QStringLiteral("/print.pdf");
    const QString spool = folder + QStringLiteral("/spool");

    std::printf("\n%d cards, medians of %d repetitions\n", cards, repeats);
    std::fflush(stdout);

    const double build = measure(repeats, [&] {
        CMXCardTextDocument document;
        QElapsedTimer clock;
        clock.start();
        buildPrintDocument(document, lessons);
        return ms(clock.nsecsElapsed());
    });
    std::vector<double> layouts;
    std::vector<double> paints;
    for (int i = 0; i < repeats; ++i) {
        const QtPrint qt = qtPrintOnce(lessons, pdf);
        layouts.push_back(qt.layout);
        paints.push_back(qt.paint);
    }
    const double layout = median(layouts);
    const double paint = median(paints);
    const qint64 qtPdfBytes = QFileInfo(pdf).size();
    QFile::remove(pdf);

    std::vector<PrintRun> pdfRuns;
    std::vector<PrintRun> printerRuns;
    // Alternately, so that a spell of load elsewhere meets both.
    for (int i = 0; i < repeats; ++i) {
        {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            pdfRuns.push_back(printOnce(printer, lessons, pdf));
            QFile::remove(pdf);
        }
        {
            SpoolPrinter printer(spool);
            printerRuns.push_back(printOnce(printer, lessons, spool));
            QFile::remove(spool);
        }
    }
    const PrintRun toPdf = medianOf(pdfRuns);
    const PrintRun toPrinter = medianOf(printerRuns);

    const double perThousand = 1000.0 / cards;
    const double limit = build + layout + paint;
    const double printerLimit = limit + paint;
    auto line = [perThousand](const char *name, double ms) {
        std::printf("    %-28s %10.1f %10.1f\n", name, ms, ms * perThousand);
    };
    std::printf("  %d pages; PDF %.1f MB (Qt's own %.1f MB), spool file %.1f MB\n",
                toPdf.pageCount, double(toPdf.fileBytes) / 1e6, double(qtPdfBytes) / 1e6,
                double(toPrinter.fileBytes) / 1e6);
    std::printf("                                         ms  ms/1000 cards\n");
    std::printf("  limit lines\n");
    line("build the document", build);
    line("Qt's layout of it", layout);
    line("Qt's painting of its pages", paint);
    line("PDF: build, layout, paint", limit);
    line("printer: pages painted twice", printerLimit);
    std::printf("  into a PDF file (%.2fx its limit; peak +%.1f MB, %.2f MB/1000 cards)\n",
                toPdf.total / limit, toPdf.peakMb, toPdf.peakMb * perThousand);
    line("whole", toPdf.total);
    line("until the first page", toPdf.beforePages);
    line("pages painted", toPdf.pages);
    line("file ended, checked, in place", toPdf.end);
    std::printf("    a page: %.2f ms (median of the first tenth %.2f, of the last %.2f)\n",
                toPdf.pages / toPdf.pageCount, toPdf.firstTenthPage, toPdf.lastTenthPage);
    std::printf("  on a printer (%.2fx its limit, %.2fx into a PDF file; peak +%.1f MB, "
                "%.2f MB/1000 cards)\n",
                toPrinter.total / printerLimit, toPrinter.total / toPdf.total, toPrinter.peakMb,
                toPrinter.peakMb * perThousand);
    line("whole", toPrinter.total);
    line("until the first page", toPrinter.beforePages);
    line("rehearsal pages painted", toPrinter.pages);
    line("rehearsal ended, checked", toPrinter.betweenPasses);
    line("printer pages painted", toPrinter.printerPages);
    line("printer job ended", toPrinter.end);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir scratch;
    if (!useScratchHome(scratch))
        return 1;
    useOffscreenUnlessSet();

    QGuiApplication app(argc, argv);
    int repeats = 3;
    std::vector<int> sizes;
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--repeat") && i + 1 < arguments.size())
            repeats = std::max(1, arguments.at(++i).toInt());
        else if (arguments.at(i).toInt() > 0)
            sizes.push_back(arguments.at(i).toInt());
    }
    if (sizes.empty())
        sizes = {2000, 25000};
    for (int cards : sizes)
        runSize(cards, repeats, scratch.path());
    return 0;
}
