#include "csvimportprogress.h"

#include "progressdialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>
#include <climits>

CCsvImportProgressDialog::CCsvImportProgressDialog(QWidget *parent, int showAfterMs)
    : progress(makeProgressDialog(
          parent, QCoreApplication::translate("QObject", "CSV-Import"),
          QCoreApplication::translate("QObject", "Die CSV-Datei wird importiert ..."),
          QCoreApplication::translate("QObject", "%v von %m Zeilen"), showAfterMs)),
      reportEveryMs(std::clamp(showAfterMs, 0, kReportEveryMs))
{
    sinceReport.start();
}

CCsvImportProgressDialog::~CCsvImportProgressDialog()
{
    delete progress;
}

bool CCsvImportProgressDialog::wantsReport(qint64 done) const
{
    return CImportProgress::wantsReport(done) || sinceReport.elapsed() >= reportEveryMs;
}

bool CCsvImportProgressDialog::linesRead(qint64 done, qint64 lines)
{
    const int maximum = int(std::min<qint64>(lines, INT_MAX));
    if (progress->maximum() != maximum)
        progress->setMaximum(maximum);
    // A modal progress dialog that shows takes the waiting events here.
    progress->setValue(int(std::min<qint64>(done, maximum)));
    sinceReport.restart();
    return !progress->wasCanceled();
}
