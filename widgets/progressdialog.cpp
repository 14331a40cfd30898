#include "progressdialog.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>

QProgressDialog *makeProgressDialog(QWidget *parent, const QString &title, const QString &label,
                                    const QString &barFormat, int showAfterMs)
{
    auto *progress = new QProgressDialog(parent);
    progress->setWindowTitle(title);
    progress->setLabelText(label);
    progress->setCancelButtonText(QCoreApplication::translate("QObject", "Abbrechen"));
    auto *bar = new QProgressBar(progress);
    bar->setFormat(barFormat);
    progress->setBar(bar);
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(showAfterMs);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    return progress;
}
