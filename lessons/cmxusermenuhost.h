#pragma once

#include <QString>

class QMenu;

// What the user's main view needs from the window that holds it. The lessons
// library cannot see the shell, so the main window implements this interface
// and the view reaches it through its parent.
class CMXUserMenuHost
{
public:
    virtual ~CMXUserMenuHost() = default;

    // Recomputes the window's menu entries from the view's state.
    virtual void EnableDisableMenuItems() = 0;
    // Copies the view's check boxes into the window's menu check marks.
    virtual void ToggleMenuEntries() = 0;
    // Writes the current user's profile (reports a failure itself).
    virtual void SaveUserToProfile() = 0;
    // Prints the lessons selected in the view's lesson tree.
    virtual void slotPrintData() = 0;
    // Ticks the learning-mode entry of the current user's method.
    virtual void updateLearningModeChecks() = 0;
    // The window's own "Lektion verschieben" menu, filled with the view's.
    virtual QMenu *moveToCategoryMenu() const = 0;
    // The standard lesson folder, start folder of the lesson-file dialogs.
    virtual QString lessonFolder() const = 0;
};
