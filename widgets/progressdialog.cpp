/*
 * Builds a progress dialog with its own bar, whose format shows value and maximum, and hands
 * ownership to the caller.
 */
#include "progressdialog.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>

std::unique_ptr<QProgressDialog> makeProgressDialog(QWidget *parent, const QString &title,
                                                    const QString &label,
                                                    const QString &barFormat, int showAfterMs)
{
    auto progress = std::make_unique<QProgressDialog>(parent);
    progress->setWindowTitle(title);
    progress->setLabelText(label);
    progress->setCancelButtonText(QCoreApplication::translate("QObject", "Abbrechen"));
    // Parented to the dialog, which takes it over through setBar.
    auto *bar = new QProgressBar(progress.get());
    bar->setFormat(barFormat);
    progress->setBar(bar);
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(showAfterMs);
    // Reaching the maximum then neither hides nor resets the dialog, so it keeps its value and
    // cancelled mark.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    return progress;
}
