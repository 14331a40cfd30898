#pragma once

#include "ui_cmxusercreatemainwindow.h"

#include <QDialog>

class CMXUser;
class QKeyEvent;

// The dialog in which a new profile is entered: a name and a password typed
// twice. It builds the user record; the main window checks the name, shows
// the messages and stores the profile.
class CMXUserCreateMainWindow : public QDialog
{
    Q_OBJECT
public:
    CMXUserCreateMainWindow();
    ~CMXUserCreateMainWindow() override;

    // A new user record from the fields (the caller owns it; constructing it
    // made it the current user), or null when the two passwords differ.
    // Empties all three fields after a successful build.
    CMXUser *createUserFromInput();
    // True when the two passwords agree but the password's digest form is
    // empty: stored that way the profile would open with any such password.
    bool passwordUnusable() const;

    // Longest name, in bytes of a file name: "<name>.profile.bak" and the
    // six-character suffix of a temporary file must stay within the 255
    // bytes a file name may have.
    static constexpr int kMaxNameBytes = 200;
    enum class NameProblem { None, NotLatin1, TooLong };
    // What keeps the typed name from naming a profile, before the store's
    // own name check (names are stored as Latin-1 and name a file).
    NameProblem nameProblem() const;
    void clearPasswords();
    void clearFields();

    // Starts the help program at the page of this dialog.
    void on_pushButton_clicked();

    Ui::CMXUserCreateMainWindowClass ui;

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
};
