/*
 * Holds one run's cards and steps a cursor through them.
 */
#include "learning/cmxlearnvocablemodel.h"

CMXLearnVocableModel::CMXLearnVocableModel(QObject *parent)
    : QObject(parent)
{
}

CMXVocable *CMXLearnVocableModel::next()
{
    ++cursor;
    // Past the end, currentCard and the result become null.
    currentCard = (cursor >= 0 && cursor < cardList.size()) ? cardList.at(cursor) : nullptr;
    return currentCard;
}

void CMXLearnVocableModel::setCards(const QList<CMXVocable *> &list)
{
    cardList = list;
    cursor = -1;
}
