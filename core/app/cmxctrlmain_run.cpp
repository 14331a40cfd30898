// The learning run: which lessons and cards the quiz asks, in which order.

#include "app/cmxctrlmain.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "learning/cmxlearnmethods.h"
#include "learning/cmxlearnvocablemodel.h"
#include "learning/cmxprogramoptions.h"
#include "learning/dayclock.h"
#include "learning/randomsource.h"
#include "learning/rankedslots.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "user/cmxuser.h"

#include <cstdlib>
#include <utility>

namespace {

void showRunInformation(const QString &text)
{
    CMXMessenger::instance()->show(nullptr, CMXCtrlMain::tr("Information"), text,
                                   CMXMessenger::Icon::Information, {CMXCtrlMain::tr("Ok")});
}

// The daily limit counts for the long-term method only.
bool dailyLimitApplies(const CMXProgramOptions *options)
{
    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    return user && user->options.selectedMethodId == 2 && options && options->cardsPerDay > 0;
}

QList<CMXVocable *> drawDownToLimit(QList<CMXVocable *> list, qsizetype limit)
{
    // Each draw removes the card at r modulo the current size; the cards are
    // kept in place and the k-th remaining one is found among them.
    const qsizetype n = list.size();
    if (n <= limit)
        return list;
    CRankedSlots order(n);
    for (qsizetype remaining = n; remaining > limit; --remaining) {
        qsizetype position = randomNumber() % remaining;
        if (position < 0)
            position += remaining;
        order.release(position);
    }
    CMXVocable **cards = list.data();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (order.isTaken(i))
            cards[kept++] = cards[i];
    }
    list.resize(kept);
    return list;
}

// Every card the lessons and their sub-lessons hold: no run from them is
// longer.
qsizetype cardsHeldBy(const QList<CMXLection *> &lessons)
{
    qsizetype count = 0;
    for (const CMXLection *lesson : lessons) {
        if (lesson)
            count += lesson->cards.size() + cardsHeldBy(lesson->subLections);
    }
    return count;
}

} // namespace

CMXLearnVocableModel *CMXCtrlMain::createLearnModel(const std::string &kategorieName)
{
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (!user)
        return nullptr;

    if (!learnModel)
        learnModel = std::make_unique<CMXLearnVocableModel>();

    // A request that yields nothing must not leave the previous run behind.
    runCards.clear();
    learnModel->setCards(runCards);

    const CMXKategorie kategorie = CMXKategorie::forName(kategorieName);
    CMXProgramOptions *options = &user->options;
    CMXLearnMthBase *method = options->currentMethod();

    runLessons.clear();
    const QList<CMXLection *> lessons = user->currentKategorieLections();
    // Room for the longest run at once: a large run is not copied over and
    // over while it grows.
    runCards.reserve(cardsHeldBy(lessons));
    // The due cards of each lesson are taken right after the due count has
    // walked them, while they are still in the cache; the due test reads
    // nothing the count changes.
    for (CMXLection *lesson : lessons) {
        if (!lesson)
            continue;
        const qsizetype collected = runLessons.size();
        lesson->collectDueLections(runLessons, kategorie, options);
        for (qsizetype i = collected; i < runLessons.size(); ++i) {
            for (CMXVocable *card : std::as_const(runLessons.at(i)->cards)) {
                if (isCardDue(card, options))
                    runCards.append(card);
            }
        }
    }

    if (runLessons.isEmpty()) {
        showRunInformation(tr(method->noCardsMessage().toUtf8().constData()));
        return learnModel.get();
    }

    runCards = method->arrangeCards(std::move(runCards));
    // The due test let active cards only into the run; what is left of the
    // trim is the daily limit, without another walk over every card.
    if (dailyLimitApplies(options))
        runCards = drawDownToLimit(std::move(runCards), options->cardsPerDay);

    if (runCards.isEmpty()) {
        showRunInformation(tr("Es befindet sich keine aktive(n) Karteikarte(n) in der "
                              "ausgewählte(n) Lektion(en).\n"));
        return learnModel.get();
    }

    learnModel->setCards(runCards);
    return learnModel.get();
}

bool CMXCtrlMain::isCardDue(CMXVocable *card, CMXProgramOptions *options) const
{
    if (!card || !card->active)
        return false;
    if (!options || options->selectedMethodId != 2)
        return true;
    if (card->lastLearnDay == 0)
        return true;

    const int32_t today = currentDayNumber();
    if (validBox(card->box)
        && std::abs(static_cast<int64_t>(today) - card->lastLearnDay)
               >= options->workDaysPerBox[static_cast<size_t>(card->box)]) {
        return true;
    }
    // Answered wrong once today: it comes back the same day; a second wrong
    // answer keeps it out until tomorrow.
    return card->wrongDay == today && card->wrongCountToday <= 1;
}

QList<CMXVocable *> CMXCtrlMain::trimToDailyLimit(QList<CMXVocable *> list,
                                                   CMXProgramOptions *options) const
{
    list.removeIf([](const CMXVocable *card) { return !card || !card->active; });
    if (!dailyLimitApplies(options))
        return list;
    return drawDownToLimit(std::move(list), options->cardsPerDay);
}

void CMXCtrlMain::unmarkLessonsForCurrentMethod(const QList<CMXLection *> &lessons)
{
    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (!user)
        return;
    const CMXLearnMthBase *method = user->options.currentMethod();
    if (!method || method->usesBoxes())
        return;
    for (CMXLection *lesson : lessons) {
        if (lesson)
            lesson->unmarkForMethod(method->methodId());
    }
}
