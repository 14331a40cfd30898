#pragma once

#include "messenger.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Test messenger: installs itself while it lives, records every message box
// and answers with a scripted button label (the first button when none is
// scripted).
class RecordingMessenger : public CMXMessenger
{
public:
    struct Message
    {
        QWidget *parent = nullptr;
        QString title;
        QString text;
        Icon icon = Icon::NoIcon;
        QStringList buttons;
    };

    RecordingMessenger();
    ~RecordingMessenger() override;
    RecordingMessenger(const RecordingMessenger &) = delete;
    RecordingMessenger &operator=(const RecordingMessenger &) = delete;

    QString show(QWidget *parent, const QString &title, const QString &text, Icon icon,
                 const QStringList &buttons) override;

    // Answers given in order to the next boxes.
    QStringList scriptedAnswers;
    QList<Message> messages;
};
