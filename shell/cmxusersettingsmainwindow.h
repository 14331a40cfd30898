#pragma once

#include "ui_cmxusersettingsmainwindow.h"

#include <QDialog>
#include <QString>

class CMXProgramOptions;
class QLineEdit;

// The logged-in user's learning settings: the learning method and, for the
// long-term method, the due days of the six boxes and the cards per day. It
// edits the user's options in place, and only when Save is clicked.
class CMXUserSettingsMainWindow : public QDialog
{
    Q_OBJECT
public:
    CMXUserSettingsMainWindow();
    ~CMXUserSettingsMainWindow() override;

    // Fills the dialog from the options and edits them from now on.
    void loadUserSettings(CMXProgramOptions *options);

    Ui::CMXUserSettingsMainWindowClass ui;
    // The options being edited (not owned); null until the first load.
    CMXProgramOptions *editedOptions = nullptr;
    // Set by a Save that changed the method; the main window clears it.
    bool methodChanged = false;

public slots:
    void on_lineEditDay5_textChanged(const QString &text);
    void on_lineEditDay4_textChanged(const QString &text);
    void on_lineEditDay3_textChanged(const QString &text);
    void on_lineEditDay2_textChanged(const QString &text);
    void on_lineEditDay1_textChanged(const QString &text);
    void on_lineEditDay0_textChanged(const QString &text);
    void on_btnHelp_clicked();
    void on_pushButton_2_clicked();
    void on_buttonSave_clicked();
    void DeactivateComboBoxDay();
    void ActivatedComboBoxDay();
    void UserHitSaveButton();
    void LanguageSelected(int index);
    void ResetTimedSettings();
    void ChangeView(int index);

private:
    void fillCardsPerDayCombo();
    void showCardsPerDay(int cardsPerDay);
    void setActiveTimedOptions(bool on);
    void checkDayField(int field);
    QLineEdit *dayField(int index) const;
};
