#pragma once

#include <QHash>
#include <QString>

class CMXVocable;

// The plain text of cards' questions and answers, for the card table filter.
// Turning HTML into plain text lays out a whole document, far too slow to do
// for every row at every key. Each text is converted once (the shapes Qt
// writes without a document at all) and kept with the HTML it came from; since the kept copy shares the card's string data, the
// card's string still has the same data only while it is unchanged (any
// change detaches it), so whatever changes a card's text (editors, table
// cells, swaps, font passes, direct assignment) is seen on the next lookup.
class CCardPlainText
{
public:
    QString question(const CMXVocable &card);
    QString answer(const CMXVocable &card);

    // Drops what is kept for a card that is about to be deleted.
    void forget(const CMXVocable *card);
    void clear();

private:
    struct Text
    {
        QString html;
        QString plain;
        bool filled = false;
    };
    struct Sides
    {
        Text question;
        Text answer;
    };

    static QString plainOf(Text &text, const QString &html);

    QHash<const CMXVocable *, Sides> m_cards;
};
