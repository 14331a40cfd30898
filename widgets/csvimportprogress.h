#pragma once

#include "csvfile.h"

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

    explicit CCsvImportProgressDialog(QWidget *parent, int showAfterMs = kShowAfterMs);
    ~CCsvImportProgressDialog() override;
    bool linesRead(qint64 done, qint64 lines) override;

protected:
    QProgressDialog &dialog() { return *progress; }

private:
    QProgressDialog *progress;
};
