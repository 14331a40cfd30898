#pragma once

#include "app/messenger.h"

class QWidget;

// The program's shared-style message box: a modal QMessageBox with the
// glass push-button sheet, one accept-role button per label, each at least
// 100 x 26 pixels (or the size the caller gives) and never narrower than its
// label. main installs it as the messenger.
class CMXMessageBox : public CMXMessenger
{
public:
    QString show(QWidget *parent, const QString &title, const QString &text, Icon icon,
                 const QStringList &buttons) override;
    QString showSized(QWidget *parent, const QString &title, const QString &text, Icon icon,
                      const QStringList &buttons, const QList<QSize> &minimumSizes) override;
    void showPlain(const QString &title, const QString &text) override;

    // The style sheet every shared-style message box carries.
    static QString styleSheet();
};
