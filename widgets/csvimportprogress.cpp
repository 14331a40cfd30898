/*
 * Shows a CSV import's progress in a progress dialog. A report is due when the base class asks for
 * one or when the report interval has passed since the last one. linesRead then updates the dialog
 * and restarts that timer, and its result tells the import whether to go on.
 */
#include "csvimportprogress.h"

#include "progressdialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>
#include <climits>

CCsvImportProgressDialog::CCsvImportProgressDialog(QWidget *parent, int showAfterMs)
    : m_dialog(makeProgressDialog(
          parent, QCoreApplication::translate("QObject", "CSV-Import"),
          QCoreApplication::translate("QObject", "Die CSV-Datei wird importiert ..."),
          QCoreApplication::translate("QObject", "%v von %m Zeilen"), showAfterMs)),
      m_reportEveryMs(std::clamp(showAfterMs, 0, kReportEveryMs))
{
    m_sinceReport.start();
}

CCsvImportProgressDialog::~CCsvImportProgressDialog() = default;

bool CCsvImportProgressDialog::wantsReport(qint64 done) const
{
    return CImportProgress::wantsReport(done) || m_sinceReport.elapsed() >= m_reportEveryMs;
}

bool CCsvImportProgressDialog::linesRead(qint64 done, qint64 lines)
{
    // QProgressDialog counts in int, so larger line counts are capped at INT_MAX, and done never
    // exceeds the maximum.
    const int maximum = int(std::min<qint64>(lines, INT_MAX));
    if (m_dialog->maximum() != maximum)
        m_dialog->setMaximum(maximum);
    // A modal progress dialog that shows takes the waiting events here.
    m_dialog->setValue(int(std::min<qint64>(done, maximum)));
    m_sinceReport.restart();
    // Returns false once the user has pressed cancel, which stops the import.
    return !m_dialog->wasCanceled();
}
