#pragma once

#include <QList>
#include <QObject>

#include <cstdint>

class CMXVocable;

// The cards of one learning run in asking order, with a cursor that stands
// before the first card until next() is called.
class CMXLearnVocableModel : public QObject
{
    Q_OBJECT
public:
    explicit CMXLearnVocableModel(QObject *parent = nullptr);

    CMXVocable *next();
    void setCards(const QList<CMXVocable *> &list);
    QList<CMXVocable *> cards() const { return cardList; }

    CMXVocable *currentCard = nullptr;
    QList<CMXVocable *> cardList;
    int32_t cursor = -1;
};
