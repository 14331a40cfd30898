#include "filechooser.h"

#include <QFileDialog>

namespace {

CMXFileChooser *installedChooser = nullptr;

} // namespace

CMXFileChooser::~CMXFileChooser() = default;

QString CMXFileChooser::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString CMXFileChooser::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString CMXFileChooser::existingDirectory(QWidget *parent, const QString &caption,
                                          const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

CMXFileChooser *CMXFileChooser::instance()
{
    static CMXFileChooser realChooser;
    return installedChooser ? installedChooser : &realChooser;
}

void CMXFileChooser::setInstance(CMXFileChooser *chooser)
{
    installedChooser = chooser;
}
