/*
 * Records each message box in messages and answers it with the next entry of scriptedAnswers; the
 * messenger installs itself as the instance while it lives.
 */
#include "recordingmessenger.h"

RecordingMessenger::RecordingMessenger()
{
    CMXMessenger::setInstance(this);
}

RecordingMessenger::~RecordingMessenger()
{
    // Clears the instance only if it still points here, so a messenger installed later is not
    // removed.
    if (CMXMessenger::instance() == this)
        CMXMessenger::setInstance(nullptr);
}

QString RecordingMessenger::show(QWidget *parent, const QString &title, const QString &text,
                                 Icon icon, const QStringList &buttons)
{
    messages.append(Message{parent, title, text, icon, buttons});
    if (!scriptedAnswers.isEmpty())
        return scriptedAnswers.takeFirst();
    return buttons.isEmpty() ? QString() : buttons.first();
}
