#pragma once

#include <memory>

class QProgressDialog;
class QString;
class QWidget;

// A modal progress dialog of a long task: its bar says "%v of %m" in the
// given words, it appears after showAfterMs and stays until it is deleted,
// and its cancel button ("Abbrechen") only marks it as cancelled.
std::unique_ptr<QProgressDialog> makeProgressDialog(QWidget *parent, const QString &title,
                                                    const QString &label,
                                                    const QString &barFormat, int showAfterMs);
