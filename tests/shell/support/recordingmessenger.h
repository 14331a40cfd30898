#pragma once

#include "messenger.h"

#include <QList>
#include <QString>
#include <QStringList>

struct RecordedMessage
{
    QString title;
    QString text;
    CMXMessenger::Icon icon = CMXMessenger::Icon::NoIcon;
    QStringList buttons;
};

// Stands in for the message boxes: keeps every message and answers with the
// scripted labels in turn, then with each box's first button.
class RecordingMessenger : public CMXMessenger
{
public:
    QString show(QWidget *parent, const QString &title, const QString &text, Icon icon,
                 const QStringList &buttons) override;

    QList<RecordedMessage> messages;
    QStringList answers;
};
