#include "csvimportprogress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>

#include <algorithm>
#include <climits>

CCsvImportProgressDialog::CCsvImportProgressDialog(QWidget *parent, int showAfterMs)
    : progress(new QProgressDialog(parent))
{
    progress->setWindowTitle(QCoreApplication::translate("QObject", "CSV-Import"));
    progress->setLabelText(QCoreApplication::translate("QObject", "Die CSV-Datei wird importiert ..."));
    progress->setCancelButtonText(QCoreApplication::translate("QObject", "Abbrechen"));
    auto *bar = new QProgressBar(progress);
    bar->setFormat(QCoreApplication::translate("QObject", "%v von %m Zeilen"));
    progress->setBar(bar);
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(showAfterMs);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
}

CCsvImportProgressDialog::~CCsvImportProgressDialog()
{
    delete progress;
}

bool CCsvImportProgressDialog::linesRead(qint64 done, qint64 lines)
{
    const int maximum = int(std::min<qint64>(lines, INT_MAX));
    if (progress->maximum() != maximum)
        progress->setMaximum(maximum);
    // A modal progress dialog that shows takes the waiting events here.
    progress->setValue(int(std::min<qint64>(done, maximum)));
    return !progress->wasCanceled();
}
