#pragma once

#include "ui_cmxdrsettingsmainwindow.h"

#include <QDialog>
#include <QFont>
#include <QString>
#include <QTextCharFormat>

#include <memory>

class CMXAppSettings;
class CMXUser;

// The program-wide options of the settings record: profiles folder, external
// audio player and mind-map program, standard lesson folder and the standard
// card font. It reads and writes the record only; the main window validates,
// writes "Kognitra.ini" and stores the profiles.
class CMXDRSettingsMainWindow : public QDialog
{
    Q_OBJECT
public:
    CMXDRSettingsMainWindow();
    ~CMXDRSettingsMainWindow() override;

    void loadProgramOptions(CMXAppSettings *settings);
    void saveProgramOptions(CMXAppSettings *settings);
    // The profiles folder exists, and each enabled program path names an
    // existing executable file.
    bool validatePaths() const;
    // Hides the iTunes choice and moves the audio-player row up into its place.
    void hideITunesOption();

    void setMindMapPath(const QString &path);
    void setAudioPlayerPath(const QString &path);
    void enableMindMapPath(bool b);
    void enableAudioPlayerPath(bool b);
    // Starts the help program at the page of this dialog.
    void on_pushButton_clicked();

    Ui::CMXDRSettingsMainWindowClass ui;
    // The user whose cards the one-font dialog changes: the logged-in user,
    // or null while nobody is logged in. Set by the main window.
    CMXUser *fontChangeUser = nullptr;
    bool useITunes = false;

public slots:
    void on_pushButtonFormat_clicked();
    void DefaultTextFamily(const QString &family);
    void DefaultTextSize(const QString &size);
    void DefaultTextBold();
    void DefaultTextItalic();
    void DefaultTextUnderline();
    void DefaultText_mergeFormatOnWordOrSelection(const QTextCharFormat &format);
    void DefaultText_fontChanged(const QFont &font);
    void DefaultText_currentCharFormatChanged(const QTextCharFormat &format);
    void Set_iTunesUsage(bool b);
    void on_stdlecPathSearch_clicked();
    void on_buttonCancel_clicked();
    void on_buttonKognitraProfilePath_clicked();
    void on_buttonLocateAudioPlayerPath_clicked();
    void on_buttonLocateFreeMindPath_clicked();
    void SetFreeMindUsage(bool b);
    void SetAudioPlayerUsage(bool b);
    void slotRestoreStandard();

private:
    std::unique_ptr<QTextCharFormat> sampleFormat;
};
