#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// Shared-style message boxes. The shell installs the real dialog; tests
// install a recorder that answers as scripted.
class CMXMessenger
{
public:
    enum class Icon { NoIcon, Information, Warning, Critical, Question };

    virtual ~CMXMessenger();

    // Shows a modal message with the given buttons and returns the label of
    // the button that was clicked (empty when none was).
    virtual QString show(QWidget *parent, const QString &title, const QString &text, Icon icon,
                         const QStringList &buttons) = 0;
    // The same for a box that gives some buttons a larger minimum size than
    // the usual 100 x 26 pixels (an invalid or missing size keeps that). By
    // default the sizes are dropped.
    virtual QString showSized(QWidget *parent, const QString &title, const QString &text,
                              Icon icon, const QStringList &buttons,
                              const QList<QSize> &minimumSizes);
    // A plain Qt message box without parent, style or icon, with Qt's own OK
    // button. By default it goes through show() with no buttons, so that a
    // recording messenger sees it too.
    virtual void showPlain(const QString &title, const QString &text);

    static CMXMessenger *instance();
    // Installs the messenger (not owned); null restores the silent default.
    static void setInstance(CMXMessenger *messenger);
};
