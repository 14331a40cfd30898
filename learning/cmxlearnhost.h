#pragma once

class CMXVocable;

// What the quiz window needs from the window that hosts it: leaving the quiz,
// starting the next run, marking the cards as changed and opening a card's
// attachments. The main window implements it; tests record the calls.
class CMXLearnHost
{
public:
    virtual ~CMXLearnHost() = default;

    // Back to the user's main view.
    virtual void LearnToUserMenu() = 0;
    // Builds and shows the next run from the current learn selection.
    virtual void showLearn() = 0;
    // An answer was recorded or a card edited: the card table's modified
    // mark (and the mark that only a save or a discard clears).
    virtual void markCardsModified() = 0;
    // Opens the card's audio file or mind map of a side (0 the question,
    // 1 the answer) in the program the settings name.
    virtual void HelperPlayAudio(int side, CMXVocable *card) = 0;
    virtual void HelperDisplayMindMap(int side, CMXVocable *card) = 0;
};
