/*
 * Declares the learning methods as QObject subclasses of one abstract base. A run asks
 * arrangeCards for the asking order and processAnswer after each answer, which moves the card
 * between boxes and stamps wrong answers. It calls isFinished or finishedAtEachIndex to tell
 * whether the run may end, and finishMessage or noCardsMessage for the text shown. The random and
 * long-term methods shuffle with shuffleCards, while the sequence method keeps the given order.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

class CMXLection;
class CMXProgramOptions;
class CMXVocable;

// A learning method: asking order, box moves, end of a run and its texts.
class CMXLearnMthBase : public QObject
{
    Q_OBJECT
public:
    // options may stay null; the long-term method then counts no card as due in a run and shows
    // the caller's cardsPerDay in its message.
    explicit CMXLearnMthBase(CMXProgramOptions *owner = nullptr);
    ~CMXLearnMthBase() override;

    // False only for the sequence method, whose answers never raise a card's box.
    virtual bool usesBoxes() const = 0;
    virtual bool isFinished(QList<CMXVocable *> cards, int32_t index) = 0;
    // isFinished at every index of the run, for the closing message; a
    // method whose test looks at the whole run answers in one pass.
    virtual QList<bool> finishedAtEachIndex(const QList<CMXVocable *> &cards);
    virtual void processAnswer(CMXVocable *card, bool right) = 0;
    virtual QString finishMessage(int32_t wrongCards, int32_t wrongAgainCards, int32_t cardCount,
                                  int32_t cardsPerDay) = 0;
    // The base answers -1. The long-term method also answers -1 without options, and otherwise
    // adds the due cards of sub-lessons that have the long-term bit (1 << 2) in their method mask.
    virtual int32_t countDueCards(CMXProgramOptions *options, QList<CMXLection *> subLections,
                                  QList<CMXVocable *> cards);
    virtual QString noCardsMessage();
    // 0 for random, 1 for sequence, 2 for long-term.
    virtual int32_t methodId() const = 0;
    virtual QList<CMXVocable *> arrangeCards(QList<CMXVocable *> cards) = 0;

    // Not deleted by the method; read by the long-term method's end test and closing message.
    CMXProgramOptions *options = nullptr;
};

class CMXLearnMthRandom : public CMXLearnMthBase
{
    Q_OBJECT
public:
    using CMXLearnMthBase::CMXLearnMthBase;
    bool usesBoxes() const override { return true; }
    bool isFinished(QList<CMXVocable *> cards, int32_t index) override;
    void processAnswer(CMXVocable *card, bool right) override;
    QString finishMessage(int32_t wrongCards, int32_t wrongAgainCards, int32_t cardCount,
                          int32_t cardsPerDay) override;
    int32_t methodId() const override { return 0; }
    QList<CMXVocable *> arrangeCards(QList<CMXVocable *> cards) override;
};

class CMXLearnMthSequence : public CMXLearnMthBase
{
    Q_OBJECT
public:
    using CMXLearnMthBase::CMXLearnMthBase;
    bool usesBoxes() const override { return false; }
    bool isFinished(QList<CMXVocable *> cards, int32_t index) override;
    void processAnswer(CMXVocable *card, bool right) override;
    QString finishMessage(int32_t wrongCards, int32_t wrongAgainCards, int32_t cardCount,
                          int32_t cardsPerDay) override;
    int32_t methodId() const override { return 1; }
    QList<CMXVocable *> arrangeCards(QList<CMXVocable *> cards) override;
};

class CMXLearnMthTimed : public CMXLearnMthBase
{
    Q_OBJECT
public:
    using CMXLearnMthBase::CMXLearnMthBase;
    bool usesBoxes() const override { return true; }
    // Ends before the last index only when no card of the run is due and none from index on is
    // wrong once today, the latter checked only while two or more cards remain.
    bool isFinished(QList<CMXVocable *> cards, int32_t index) override;
    QList<bool> finishedAtEachIndex(const QList<CMXVocable *> &cards) override;
    void processAnswer(CMXVocable *card, bool right) override;
    QString finishMessage(int32_t wrongCards, int32_t wrongAgainCards, int32_t cardCount,
                          int32_t cardsPerDay) override;
    int32_t countDueCards(CMXProgramOptions *options, QList<CMXLection *> subLections,
                          QList<CMXVocable *> cards) override;
    QString noCardsMessage() override;
    int32_t methodId() const override { return 2; }
    QList<CMXVocable *> arrangeCards(QList<CMXVocable *> cards) override;
};

// The shuffle of the random and the long-term method.
QList<CMXVocable *> shuffleCards(QList<CMXVocable *> cards);
