#pragma once

// A logged-in user with lessons and cards, a run over them and the quiz
// window on it, with the host, the messages, today's day and the random
// numbers recorded or scripted.

#include "cmxlearnhost.h"
#include "recordingmessenger.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CMXLearn;
class CMXLearnVocableModel;
class CMXLection;
class CMXUser;
class CMXVocable;

constexpr int kToday = 20000;

// Records what the quiz asks of its host: "back", "next run", "modified",
// "audio <side>" and "mind map <side>" (opening the current card's files).
class RecordingHost : public CMXLearnHost
{
public:
    void LearnToUserMenu() override;
    void showLearn() override;
    void markCardsModified() override;
    void HelperPlayAudio(int side, CMXVocable *card) override;
    void HelperDisplayMindMap(int side, CMXVocable *card) override;

    QStringList calls;
    // The cards handed to the two openers, in order.
    QList<CMXVocable *> openedCards;
    // Runs at showLearn (the next run); none by default.
    std::function<void()> onShowLearn;
};

class QuizFixture
{
public:
    explicit QuizFixture(int methodId);
    ~QuizFixture();
    QuizFixture(const QuizFixture &) = delete;
    QuizFixture &operator=(const QuizFixture &) = delete;

    // A lesson of the user's category (or a sub-lesson of parent).
    CMXLection *lesson(const QString &name, CMXLection *parent = nullptr);
    // A card of the lesson; question "Frage n", answer "Antwort n".
    CMXVocable *card(CMXLection *lesson, int box = 0);

    // Starts a run over the given cards in this order (the lessons of the
    // run are the fixture's lessons), as the main window starts one.
    void start(const QList<CMXVocable *> &cards);
    void start();

    // Reveal and judge the current card.
    void answer(bool right);

    CMXUser *user = nullptr;
    QList<CMXLection *> lessons;
    QList<CMXVocable *> cards;
    std::unique_ptr<CMXLearnVocableModel> run;
    std::unique_ptr<CMXLearn> learn;
    RecordingHost host;
    RecordingMessenger messenger;
};

// Answers the numbers in turn, from the start again after the last; counts
// the calls.
std::function<int()> scriptedRandom(const QList<int> &numbers, int *calls = nullptr);
