#include "cardplaintext.h"

#include "cardhtml.h"
#include "cardtextdocument.h"
#include "cmxvocable.h"

QString CardPlainText::question(const CMXVocable &card)
{
    return plainOf(cards[&card].question, card.questionText);
}

QString CardPlainText::answer(const CMXVocable &card)
{
    return plainOf(cards[&card].answer, card.answerText);
}

void CardPlainText::forget(const CMXVocable *card)
{
    cards.remove(card);
}

void CardPlainText::clear()
{
    cards.clear();
}

QString CardPlainText::plainOf(Text &text, const QString &html)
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
