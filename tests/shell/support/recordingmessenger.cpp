/*
 * Logs every message shown, then answers with the next queued answer, or else with the first
 * button.
 */
#include "recordingmessenger.h"

QString RecordingMessenger::show(QWidget *, const QString &title, const QString &text, Icon icon,
                                 const QStringList &buttons)
{
    messages.append({title, text, icon, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    return buttons.value(0);
}
