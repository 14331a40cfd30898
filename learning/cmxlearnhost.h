#pragma once

// What the quiz window needs from the window that hosts it: leaving the quiz,
// starting the next run and marking the cards as changed. The main window
// implements it; tests record the calls.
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
};
