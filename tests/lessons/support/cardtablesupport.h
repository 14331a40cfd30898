#pragma once

// Shared pieces of the card-table tests: a lesson of numbered cards, and the
// recording messenger for what the card table tells the user.

#include "cardtextdocument.h"
#include "recordingmessenger.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "watchedrecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

inline QString paragraphs(const QStringList &lines)
{
    QString html = QStringLiteral("<html><head></head><body>");
    for (const QString &line : lines)
        html += QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
    return html + QStringLiteral("</body></html>");
}

// A lesson whose cards ask "q0", "q1", ... and answer "a0", "a1", ...
// (watched, so that a test sees which are destroyed).
struct CardLesson
{
    explicit CardLesson(int count)
    {
        for (int i = 0; i < count; ++i) {
            CMXVocable *card = lesson.cards.append(std::make_unique<Watched<CMXVocable>>());
            card->setQuestion(paragraphs({QStringLiteral("q%1").arg(i)}));
            card->setAnswer(paragraphs({QStringLiteral("a%1").arg(i)}));
        }
    }

    // The numbers of the cards in list order ("q3" counts as 3).
    QList<int> order() const
    {
        QList<int> numbers;
        for (const CMXVocable *card : lesson.cards)
            numbers.append(CMXCardTextDocument::plainTextOf(card->question()).mid(1).toInt());
        return numbers;
    }

    CMXLection lesson;
};
