#pragma once

#include "storage/csvfile.h"

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress of a CSV import as a dialog ("CSV-Import", the lines done of
// all) that appears once the import has taken longer than a moment and whose
// cancel button stops it. Only while it shows do the windows take events:
// before, nothing else can run in the middle of the import.
class CCsvImportProgressDialog : public CsvFile::CImportProgress
{
public:
    static constexpr int kShowAfterMs = 500;
    // The longest wait for a report, however long the lines: the dialog
    // shows in time, and once it shows, windows repaint and the cancel
    // button is heard at this pace. Shorter when it is to show sooner.
    static constexpr int kReportEveryMs = 100;

    explicit CCsvImportProgressDialog(QWidget *parent, int showAfterMs = kShowAfterMs);
    ~CCsvImportProgressDialog() override;
    bool wantsReport(qint64 done) const override;
    bool linesRead(qint64 done, qint64 lines) override;

protected:
    QProgressDialog &dialog() { return *m_dialog; }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_sinceReport;
    const int m_reportEveryMs;
};
