#pragma once

#include "app/messenger.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

struct RecordedMessage
{
    QString title;
    QString text;
    CMXMessenger::Icon icon = CMXMessenger::Icon::NoIcon;
    QStringList buttons;
    QWidget *parent = nullptr;
};

// Stands in for the message boxes while it lives: keeps every message and
// answers with the scripted labels in turn, then with each box's first
// button.
class RecordingMessenger : public CMXMessenger
{
public:
    RecordingMessenger() { CMXMessenger::setInstance(this); }
    ~RecordingMessenger() override
    {
        if (CMXMessenger::instance() == this)
            CMXMessenger::setInstance(nullptr);
    }
    RecordingMessenger(const RecordingMessenger &) = delete;
    RecordingMessenger &operator=(const RecordingMessenger &) = delete;

    QString show(QWidget *parent, const QString &title, const QString &text, Icon icon,
                 const QStringList &buttons) override
    {
        messages.append({title, text, icon, buttons, parent});
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons.value(0);
    }

    QList<RecordedMessage> messages;
    // Answers given in order to the next boxes.
    QStringList answers;
};
