#include "cardplaintext.h"

#include "cardtext/cardhtml.h"
#include "cardtextdocument.h"
#include "records/cmxvocable.h"

QString CCardPlainText::question(const CMXVocable &card)
{
    return plainOf(m_cards[&card].question, card.questionText);
}

QString CCardPlainText::answer(const CMXVocable &card)
{
    // A multiple-choice answer is plain text already.
    if (hasPlainTextAnswer(card))
        return card.answerText;
    return plainOf(m_cards[&card].answer, card.answerText);
}

void CCardPlainText::forget(const CMXVocable *card)
{
    m_cards.remove(card);
}

void CCardPlainText::clear()
{
    m_cards.clear();
}

QString CCardPlainText::plainOf(Text &text, const QString &html)
{
    // Same data and length: the very string that was converted (see the class).
    if (!text.filled || text.html.constData() != html.constData()
        || text.html.size() != html.size()) {
        text.html = html;
        if (!plainTextOfQtHtml(html, text.plain))
            text.plain = CMXCardTextDocument::plainTextOf(html);
        text.filled = true;
    }
    return text.plain;
}
