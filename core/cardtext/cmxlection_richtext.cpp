// A lesson's card rich text: the text of a new card, and the reduction and
// the font of every card over a lesson tree.

#include "cardtext/cardhtml.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"

#include <QObject>

#include <memory>

// Builds one HTML document in the given font and uses it for both question and answer, so each
// side shows the same placeholder; the card goes at the end of the lesson's own cards.
void CMXLection::newCard(const CardFont &font)
{
    auto card = std::make_unique<CMXVocable>();
    card->reservedFlag = 1;

    const auto &[family, size] = font;

    // The template goes through tr, so a translation must keep the three markers: %1 family, %2
    // size in points, %3 placeholder text.
    const QString text =
        QObject::tr("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                    "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                    "<html><head><meta name=\"qrichtext\" content=\"1\" />"
                    "<style type=\"text/css\">\n"
                    "p, li { white-space: pre-wrap; }\n"
                    "</style></head><body style=\" font-family:'%1'; font-size:%2pt; "
                    "font-weight:400; font-style:normal;\">\n"
                    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
                    "margin-right:0px; -qt-block-indent:0; text-indent:0px;\">%3</p>"
                    "</body></html>")
            // One call, so a "%2" inside the family is not filled in again.
            .arg(family, QString::number(size), QObject::tr("Neuer Eintrag"));

    card->setQuestion(text);
    card->setAnswer(text);
    // countDueInCards skips inactive cards, so a new card is not counted due until it is
    // activated.
    card->active = false;
    cards.append(std::move(card));
}

// Works depth first, so sub-lessons come before this lesson's own cards, and counter rises once
// per non-null card. For example, with one sub-lesson of 3 cards and 2 own cards, progress sees 1
// to 3, then 4 and 5.
void CMXLection::normalizeCards(int &counter, const CardProgress &progress)
{
    for (CMXLection *sub : subLections) {
        if (sub)
            sub->normalizeCards(counter, progress);
    }
    for (CMXVocable *card : cards) {
        if (card)
            card->normalizeRichText(counter, progress);
    }
}

// Walks the tree and counts in the same order as normalizeCards.
void CMXLection::applyFontToCards(const QString &family, int size, int &counter,
                                  const CardProgress &progress)
{
    for (CMXLection *sub : subLections) {
        if (sub)
            sub->applyFontToCards(family, size, counter, progress);
    }
    for (CMXVocable *card : cards) {
        if (card)
            card->applyFont(family, size, counter, progress);
    }
}
