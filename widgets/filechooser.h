#pragma once

#include <QString>

class QWidget;

// File and folder choosers. The program uses Qt's dialogs; tests install a
// recorder that answers as scripted. An empty result means "cancelled".
class CMXFileChooser
{
public:
    virtual ~CMXFileChooser();

    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter);
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter);
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir);

    static CMXFileChooser *instance();
    // Installs the chooser (not owned); null restores the real one.
    static void setInstance(CMXFileChooser *chooser);
};
