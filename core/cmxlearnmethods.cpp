/*
 * Implements three learn methods on a common base: a random run, a fixed-order run and a long-term
 * run. Each one decides when a run ends (isFinished), how an answer moves a card's box and its
 * wrong stamps (processAnswer), which closing text to show, and what order the cards come in. All
 * of them work on the card fields box, lastLearnDay, wrongDay and wrongCountToday, with days taken
 * from currentDayNumber. Only the long-term method counts due cards, walking down into sub-lessons
 * that carry its bit in methodMask.
 */
#include "cmxlearnmethods.h"

#include "cmxlection.h"
#include "cmxprogramoptions.h"
#include "cmxvocable.h"
#include "dayclock.h"
#include "randomsource.h"

#include <cstdlib>
#include <utility>

namespace {

// This bit (value 4) in a sub-lesson's methodMask makes the long-term countDueCards include that
// sub-lesson.
constexpr int32_t kLongTermBit = 1 << 2;

// A run ends at the latest once its last card has been answered; the quiz
// window cannot go past it, so a method that still wants more would leave
// the run hanging.
bool lastCardAnswered(const QList<CMXVocable *> &cards, int32_t index)
{
    // For 5 cards the run ends at index 4. For an empty list, size minus one is -1, so any index
    // of -1 or more ends it.
    return index >= cards.size() - 1;
}

bool validBox(int box)
{
    // Only boxes 0 to 5 are used as an index into daysPerBox; any other box skips the time check.
    return box >= 0 && box <= 5;
}

void stampWrong(CMXVocable *card, int32_t today)
{
    card->lastLearnDay = today;
    card->wrongDay = today;
    card->wrongCountToday += 1;
}

void clearWrong(CMXVocable *card)
{
    card->wrongDay = 0;
    card->wrongCountToday = 0;
}

// Due cards among one lesson's own cards; clears wrong stamps of earlier
// days on the way.
int32_t countDueInCards(const CMXProgramOptions *options, const QList<CMXVocable *> &cards)
{
    const int32_t today = currentDayNumber();
    int32_t count = 0;
    for (CMXVocable *card : cards) {
        if (!card || !card->active)
            continue;
        // The difference is taken in 64 bits so it cannot overflow. For example, box 2 with
        // daysPerBox[2] = 3, last learned today minus 3, gives 3 >= 3 and counts.
        if (card->lastLearnDay == 0
            || (validBox(card->box)
                && int64_t(today) - card->lastLearnDay >= options->daysPerBox[card->box]))
            ++count;
        // A card answered wrong today at most once still counts. Stamps from earlier days,
        // including 0, are cleared instead.
        if (card->wrongDay == today) {
            if (card->wrongCountToday <= 1)
                ++count;
        } else if (card->wrongDay < today) {
            clearWrong(card);
        }
    }
    return count;
}

} // namespace

QList<CMXVocable *> shuffleCards(QList<CMXVocable *> cards)
{
    const qsizetype n = cards.size();
    for (qsizetype step = 0; step < n; ++step) {
        // A negative random number gives a negative remainder; adding n brings it into 0 to n-1
        // (-7 % 3 = -1, which becomes 2). An empty list never reaches the modulo.
        qsizetype k = randomNumber() % n;
        if (k < 0)
            k += n;
        // Each of the n steps moves the card at a random position to the end.
        cards.append(cards.takeAt(k));
    }
    return cards;
}

// --- base -----------------------------------------------------------------

CMXLearnMthBase::CMXLearnMthBase(CMXProgramOptions *owner)
    : options(owner)
{
}

CMXLearnMthBase::~CMXLearnMthBase() = default;

int32_t CMXLearnMthBase::countDueCards(CMXProgramOptions *, QList<CMXLection *>,
                                       QList<CMXVocable *>)
{
    // -1 means the method keeps no due count; the long-term method returns the same when it has no
    // options.
    return -1;
}

QString CMXLearnMthBase::noCardsMessage()
{
    return QStringLiteral("Es befinden sich keine Karteikarten in der Auswahl.\n");
}

// --- random run -------------------------------------------------------------

bool CMXLearnMthRandom::isFinished(QList<CMXVocable *> cards, int32_t index)
{
    return lastCardAnswered(cards, index);
}

void CMXLearnMthRandom::processAnswer(CMXVocable *card, bool right)
{
    if (!card)
        return;
    const int32_t today = currentDayNumber();
    if (right) {
        // A first right answer, or one out of box 1, jumps to box 5.
        int box = (card->timesAnswered <= 1 || card->box == 0) ? 4 : card->box + 1;
        if (box > 5)
            box = 5;
        card->box = static_cast<int8_t>(box);
        card->lastLearnDay = today;
        clearWrong(card);
    } else {
        // A wrong answer lowers the box by one, never below 0.
        card->box = static_cast<int8_t>(card->box > 0 ? card->box - 1 : 0);
        stampWrong(card, today);
    }
}

QString CMXLearnMthRandom::finishMessage(int32_t, int32_t, int32_t, int32_t)
{
    return tr("\nSie haben alle Karten, die für heute dran waren, gelernt! \n\n"
              "Möchten Sie zurück zum Hauptmenü?\n\n");
}

QList<CMXVocable *> CMXLearnMthRandom::arrangeCards(QList<CMXVocable *> cards)
{
    return shuffleCards(std::move(cards));
}

// --- fixed order ------------------------------------------------------------

bool CMXLearnMthSequence::isFinished(QList<CMXVocable *> cards, int32_t index)
{
    return lastCardAnswered(cards, index);
}

void CMXLearnMthSequence::processAnswer(CMXVocable *card, bool right)
{
    if (!card)
        return;
    // The fixed-order method never raises a box. A right answer only clears the wrong stamps; a
    // wrong one raises a negative box to 0 and stamps the card.
    if (right) {
        clearWrong(card);
    } else {
        if (card->box < 0)
            card->box = 0;
        stampWrong(card, currentDayNumber());
    }
}

QString CMXLearnMthSequence::finishMessage(int32_t, int32_t, int32_t, int32_t)
{
    return tr("\nSie haben alle Karten, die für heute dran waren, gelernt! \n\n"
              "Möchten Sie zurück zum Hauptmenü?\n\n");
}

QList<CMXVocable *> CMXLearnMthSequence::arrangeCards(QList<CMXVocable *> cards)
{
    return cards;
}

// --- long-term memory ---------------------------------------------------------

bool CMXLearnMthTimed::isFinished(QList<CMXVocable *> cards, int32_t index)
{
    if (lastCardAnswered(cards, index))
        return true;

    const int32_t today = currentDayNumber();
    const qsizetype n = cards.size();
    // A negative index is read as the start of the list.
    const qsizetype first = index < 0 ? 0 : index;

    // Cards answered wrong once today come back in the same run.
    int32_t again = 0;
    // Wrong-once cards are counted only while at least two cards remain from index onward. For
    // example, index 3 of 10 with one such card later gives again = 1, so the run goes on.
    if (n - first >= 2) {
        for (qsizetype i = first; i < n; ++i) {
            const CMXVocable *card = cards.at(i);
            if (card && card->wrongDay == today && card->wrongCountToday <= 1)
                ++again;
        }
    }

    // Box 6 cards never count here.
    int32_t due = 0;
    if (options) {
        for (const CMXVocable *card : std::as_const(cards)) {
            if (!card || card->box < 0 || card->box > 4)
                continue;
            // The absolute value makes a lastLearnDay after today count as well. Without options,
            // due stays 0.
            if (std::llabs(int64_t(today) - card->lastLearnDay)
                >= options->workDaysPerBox[card->box])
                ++due;
        }
    }

    return again + due == 0;
}

void CMXLearnMthTimed::processAnswer(CMXVocable *card, bool right)
{
    if (!card)
        return;
    const int32_t today = currentDayNumber();
    if (right) {
        // A right answer moves the card up one box, capped at 5. A wrong answer sends it back to
        // box 0, which is stricter than the random run.
        card->box = static_cast<int8_t>(card->box < 5 ? card->box + 1 : 5);
        card->lastLearnDay = today;
        clearWrong(card);
    } else {
        card->box = 0;
        stampWrong(card, today);
    }
}

QString CMXLearnMthTimed::finishMessage(int32_t wrongCards, int32_t wrongAgainCards,
                                        int32_t cardCount, int32_t cardsPerDay)
{
    // The checks run in order: wrong but none wrong again, then wrong again, then the daily limit.
    if (wrongCards > 0 && wrongAgainCards == 0)
        return tr("\nDas Lernen der Lektion wurde abgeschlossen. Es waren jedoch einige Karten "
                  "dabei,\ndie falsch gelernt wurden. Versuchen Sie es doch einfach nochmal!\n\n"
                  "Möchten Sie jetzt zum Hauptmenü zurückkehren?\n\n");
    if (wrongCards > 0)
        return tr("\nLeider wurden eine oder mehrere Karten ein weiteres Mal falsch gelernt.\n"
                  "Für heute stehen diese Karten nicht mehr zum lernen bereit.\n"
                  "Versuchen Sie es morgen einfach nochmal!\n\n"
                  "Möchten Sie jetzt zum Hauptmenü zurückkehren?\n\n");
    // A cardsPerDay of 0 turns the limit text off. For example, 30 cards against 20 a day shows
    // it, with the number taken from options when options exist.
    if (cardsPerDay != 0 && cardCount > cardsPerDay) {
        const int32_t limit = options ? options->cardsPerDay : cardsPerDay;
        return tr("<br>Sie haben alle Karten, die für heute dran waren, gelernt! <br><br>"
                  "In den Einstellungen für die Lernmethode wurde angegeben,<br>"
                  "Dass an einem Tag <b>%1</b> Vokabeln gelernt werden sollen.<br>"
                  "Es befinden sich noch einige weitere in den ausgewählten<br>"
                  "Lektionen.<br><br>Trotzdem zum Hauptmenü zurückkehren?<br><br>")
            .arg(limit);
    }
    return tr("\nSie haben alle Karten, die für heute dran waren, gelernt! \n\n"
              "Möchten Sie zurück zum Hauptmenü?\n\n");
}

int32_t CMXLearnMthTimed::countDueCards(CMXProgramOptions *opts,
                                        QList<CMXLection *> subLections,
                                        QList<CMXVocable *> cards)
{
    if (!opts)
        return -1;
    // The lesson's own cards come first, then each sub-lesson marked with the long-term bit adds
    // its own countDueCards.
    int32_t count = countDueInCards(opts, cards);
    for (CMXLection *sub : std::as_const(subLections)) {
        if (sub && (sub->methodMask & kLongTermBit))
            count += sub->countDueCards(opts);
    }
    return count;
}

QString CMXLearnMthTimed::noCardsMessage()
{
    return tr("Für heute sind keine Karteikarten fällig.\n");
}

QList<CMXVocable *> CMXLearnMthTimed::arrangeCards(QList<CMXVocable *> cards)
{
    // The long-term and random runs shuffle; the fixed-order run keeps the order it is given.
    return shuffleCards(std::move(cards));
}
