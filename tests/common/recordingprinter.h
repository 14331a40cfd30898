#pragma once

// A printer device for tests. Like a real printer on this platform it gets
// a print job only when the painter ends, and abort() does nothing; with an
// output file name set it writes the pages into that file instead. It keeps
// every job it got: the text drawn on each page.

#include <QFile>
#include <QList>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>
#include <QVariant>

#include <functional>

class RecordingPrintEngine : public QPaintEngine, public QPrintEngine
{
public:
    RecordingPrintEngine()
        : QPaintEngine(QPaintEngine::AllFeatures),
          layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())
    {
    }

    // What reached the device: one entry per job, the text of each page.
    QList<QStringList> jobs;
    // The files written in place of the device.
    QStringList filesWritten;
    // A device that takes no job: its painter's end() fails.
    bool refuseJobs = false;
    // Run when a job for the device itself ends, before it is taken.
    std::function<void()> whenJobEnds;

    bool begin(QPaintDevice *) override
    {
        pages.clear();
        pageText.clear();
        const QString file = outputFileName();
        if (!file.isEmpty()) {
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            filesWritten << file;
        }
        state = QPrinter::Active;
        return true;
    }

    bool end() override
    {
        pages << pageText;
        state = QPrinter::Idle;
        const QString file = outputFileName();
        if (file.isEmpty()) {
            if (whenJobEnds)
                whenJobEnds();
            if (refuseJobs)
                return false;
            jobs << pages;
            return true;
        }
        // A file that cannot be written whole fails the end, as for a real
        // printer's own format.
        QFile out(file);
        const QByteArray bytes = pages.join(QLatin1Char('\f')).toUtf8();
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && out.write(bytes) == bytes.size() && out.flush();
    }

    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override { pageText += item.text(); }
    QPaintEngine::Type type() const override { return QPaintEngine::User; }

    bool newPage() override
    {
        pages << pageText;
        pageText.clear();
        return true;
    }
    bool abort() override { return false; }
    QPrinter::PrinterState printerState() const override { return state; }

    int metric(QPaintDevice::PaintDeviceMetric id) const override
    {
        const QRect page = layout.paintRectPixels(resolution);
        const QRectF pageMm = layout.paintRect(QPageLayout::Millimeter);
        switch (id) {
        case QPaintDevice::PdmWidth:
            return page.width();
        case QPaintDevice::PdmHeight:
            return page.height();
        case QPaintDevice::PdmWidthMM:
            return qRound(pageMm.width());
        case QPaintDevice::PdmHeightMM:
            return qRound(pageMm.height());
        case QPaintDevice::PdmDpiX:
        case QPaintDevice::PdmDpiY:
        case QPaintDevice::PdmPhysicalDpiX:
        case QPaintDevice::PdmPhysicalDpiY:
            return resolution;
        case QPaintDevice::PdmNumColors:
            return INT_MAX;
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

    void setProperty(PrintEnginePropertyKey key, const QVariant &value) override
    {
        switch (key) {
        case PPK_QPageLayout:
            layout = value.value<QPageLayout>();
            break;
        case PPK_QPageMargins: {
            const auto margins = value.value<QPair<QMarginsF, QPageLayout::Unit>>();
            layout.setUnits(margins.second);
            layout.setMargins(margins.first);
            break;
        }
        case PPK_QPageSize:
            layout.setPageSize(value.value<QPageSize>());
            break;
        default:
            properties.insert(key, value);
        }
    }

    QVariant property(PrintEnginePropertyKey key) const override
    {
        switch (key) {
        case PPK_QPageLayout:
            return QVariant::fromValue(layout);
        case PPK_QPageSize:
            return QVariant::fromValue(layout.pageSize());
        case PPK_QPageMargins:
            return QVariant::fromValue(qMakePair(layout.margins(), layout.units()));
        case PPK_Resolution:
            return resolution;
        case PPK_OutputFileName:
            return outputFileName();
        default:
            return properties.value(key);
        }
    }

private:
    QString outputFileName() const { return properties.value(PPK_OutputFileName).toString(); }

    QPageLayout layout;
    int resolution = 96;
    QMap<PrintEnginePropertyKey, QVariant> properties;
    QPrinter::PrinterState state = QPrinter::Idle;
    QStringList pages;
    QString pageText;
};

namespace recordingprinter_detail {
// Built before the printer and destroyed after it.
struct EngineHolder
{
    RecordingPrintEngine engine;
};
} // namespace recordingprinter_detail

class RecordingPrinter : private recordingprinter_detail::EngineHolder, public QPrinter
{
public:
    RecordingPrinter()
    {
        // The native format, as for a printer the print dialog chose.
        setOutputFormat(QPrinter::NativeFormat);
        setEngines(&engine, &engine);
    }
    RecordingPrinter(const RecordingPrinter &) = delete;
    RecordingPrinter &operator=(const RecordingPrinter &) = delete;

    RecordingPrintEngine &device() { return engine; }
};
