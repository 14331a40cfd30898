#include "learning/cmxlearnmethods.h"

#include "learning/cmxprogramoptions.h"
#include "learning/dayclock.h"
#include "learning/randomsource.h"
#include "learning/rankedslots.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kLongTermBit = 1 << 2;

// A run ends at the latest once its last card has been answered; the quiz
// window cannot go past it, so a method that still wants more would leave
// the run hanging.
bool lastCardAnswered(const QList<CMXVocable *> &cards, int32_t index)
{
    return index >= cards.size() - 1;
}

// Answered wrong once today: comes back in the same run.
bool wrongOnceToday(const CMXVocable *card, int32_t today)
{
    return card && card->wrongDay == today && card->wrongCountToday <= 1;
}

// Due by the run's intervals; box 6 cards never count for the end of a run.
bool dueInRun(const CMXVocable *card, int32_t today, const CMXProgramOptions *options)
{
    return options && card && card->box >= 0 && card->box <= 4
           && std::llabs(int64_t(today) - card->lastLearnDay)
                  >= options->workDaysPerBox[static_cast<size_t>(card->box)];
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
        if (card->lastLearnDay == 0
            || (validBox(card->box)
                && int64_t(today) - card->lastLearnDay >= options->daysPerBox[card->box]))
            ++count;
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
    // Each draw moves the card at r modulo n to the end. The list is kept as
    // slots: the first n hold the cards as given, the card moved by draw s
    // goes to slot n + s, and the k-th card is the k-th slot in use. The
    // slots still to come count as in use from the start: they lie behind
    // all n cards, where no draw reaches.
    const qsizetype n = cards.size();
    if (n == 0)
        return cards;
    // Per draw the slot it took, then the card in it.
    struct Moved
    {
        qsizetype from = 0;
        CMXVocable *card = nullptr;
    };
    std::vector<Moved> moved;
    moved.reserve(static_cast<size_t>(n));
    CRankedSlots order(2 * n);
    for (qsizetype step = 0; step < n; ++step) {
        qsizetype k = randomNumber() % n;
        if (k < 0)
            k += n;
        moved.push_back(Moved{order.release(k), nullptr});
    }
    // The cards are looked up in a loop of their own: the look-ups jump all
    // over a long list, and only in a short loop are many of them under way
    // at once instead of one after the other.
    for (Moved &draw : moved)
        draw.card = draw.from < n ? cards.at(draw.from) : moved[static_cast<size_t>(draw.from - n)].card;
    // The slots still in use, in order, fill the list again: first the cards
    // never moved, then the moved ones by their last move.
    CMXVocable **shuffled = cards.data();
    qsizetype filled = 0;
    for (qsizetype slot = 0; slot < n; ++slot) {
        if (order.isTaken(slot))
            shuffled[filled++] = shuffled[slot];
    }
    for (qsizetype step = 0; step < n; ++step) {
        if (order.isTaken(n + step))
            shuffled[filled++] = moved[static_cast<size_t>(step)].card;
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
    return -1;
}

QList<bool> CMXLearnMthBase::finishedAtEachIndex(const QList<CMXVocable *> &cards)
{
    QList<bool> finished;
    finished.reserve(cards.size());
    for (qsizetype i = 0; i < cards.size(); ++i)
        finished.append(isFinished(cards, static_cast<int32_t>(i)));
    return finished;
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

    // The run goes on while one card is wrong once today from the index on
    // (when two or more stand there) or one card of the whole run is due
    // (box 6 cards never count here). One such card is enough, and in a
    // running run it is nearly always the next one: look there first.
    const int32_t today = currentDayNumber();
    const qsizetype n = cards.size();
    const qsizetype first = index < 0 ? 0 : index;
    const bool countAgain = n - first >= 2;
    for (qsizetype i = first; i < n; ++i) {
        const CMXVocable *card = cards.at(i);
        if (countAgain && wrongOnceToday(card, today))
            return false;
        if (dueInRun(card, today, options))
            return false;
    }
    for (qsizetype i = 0; i < first; ++i) {
        if (dueInRun(cards.at(i), today, options))
            return false;
    }
    return true;
}

QList<bool> CMXLearnMthTimed::finishedAtEachIndex(const QList<CMXVocable *> &cards)
{
    // The run ends at the last index, and at an earlier one when no card of
    // the run is due and none from that index on is wrong once today: one
    // due card leaves only the last index, otherwise the run ends at every
    // index after the last wrong-once card. One pass, which stops at the
    // first due card, so that the closing message of a long run is quick.
    const int32_t today = currentDayNumber();
    const qsizetype n = cards.size();
    QList<bool> finished(n, false);
    if (n == 0)
        return finished;
    finished[n - 1] = true;
    qsizetype firstEnd = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const CMXVocable *card = cards.at(i);
        if (dueInRun(card, today, options))
            return finished;
        if (wrongOnceToday(card, today))
            firstEnd = i + 1;
    }
    std::fill(finished.begin() + firstEnd, finished.end(), true);
    return finished;
}

void CMXLearnMthTimed::processAnswer(CMXVocable *card, bool right)
{
    if (!card)
        return;
    const int32_t today = currentDayNumber();
    if (right) {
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
    if (wrongCards > 0 && wrongAgainCards == 0)
        return tr("\nDas Lernen der Lektion wurde abgeschlossen. Es waren jedoch einige Karten "
                  "dabei,\ndie falsch gelernt wurden. Versuchen Sie es doch einfach nochmal!\n\n"
                  "Möchten Sie jetzt zum Hauptmenü zurückkehren?\n\n");
    if (wrongCards > 0)
        return tr("\nLeider wurden eine oder mehrere Karten ein weiteres Mal falsch gelernt.\n"
                  "Für heute stehen diese Karten nicht mehr zum lernen bereit.\n"
                  "Versuchen Sie es morgen einfach nochmal!\n\n"
                  "Möchten Sie jetzt zum Hauptmenü zurückkehren?\n\n");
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
    return shuffleCards(std::move(cards));
}
