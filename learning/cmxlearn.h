#pragma once

#include "ui_cmxlearn.h"

#include "learning/runtally.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>

class CMXImageLabel;
class CMXLearnHost;
class CMXLearnVocableModel;
class CMXProgramOptions;
class CMXVocable;
class QTableWidgetItem;

// The quiz window: asks the cards of a run one after the other, by
// self-assessment or by multiple choice, records every answer on the user,
// on the card and through the current learning method, and ends the run with
// the method's closing question.
class CMXLearn : public QWidget
{
    Q_OBJECT
public:
    explicit CMXLearn(QWidget *parent = nullptr);
    ~CMXLearn() override;

    void resetProgress();
    void updateProgress();
    void showCurrentVocable();
    void prepareForAnswer();
    // Called when the quiz is left: answer fields and option table emptied.
    void resetLearnView();

    Ui::CMXLearnClass ui;

    // Set by the host before a run is shown; none of them is owned.
    CMXProgramOptions *options = nullptr;
    CMXLearnVocableModel *runModel = nullptr;
    CMXLearnHost *mainWindow = nullptr;
    CMXVocable *currentVocable = nullptr;

    // Cards shown in this run.
    int32_t shownCount = 0;

    // The current multiple-choice card: its option items in table order
    // (owned by the table), its option texts and the last check's result.
    QList<QTableWidgetItem *> choiceItems;
    QStringList rightChoices;
    QStringList wrongChoices;
    bool choiceResult = false;

    bool showPicturesAlways = false;

    // Picture windows of the question and the answer side (cmxlearn_media.cpp):
    // made on first use, children of the quiz window.
    CMXImageLabel *leftImageWindow = nullptr;
    CMXImageLabel *rightImageWindow = nullptr;

public slots:
    void slotOwnAnswerChanged();
    void on_EditButton_clicked();
    void on_btnHelp_clicked();
    void on_buttonNextVocable_clicked();
    void on_buttonCheck_clicked();
    void on_buttonShowAnswer_clicked();
    void on_buttonWrong_clicked();
    void on_buttonCorrect_clicked();
    void ShowHiddenAnswer();
    // The end of a run: closing question, then back or on to the next run.
    void MXDRMessageBox(QString text = QString());
    void slotUpdateMCTVItems();
    void ToggleLeftEselsbruecke(int state);
    void ToggleLeftEselsbruecke(bool checked);

    // Pictures, audio and mind maps of the card (cmxlearn_media.cpp). The
    // side is the one whose button has the focus, which a click gives it.
    void HideImage();
    void ShowImage();
    void PlayAudio();
    void ShowMindmap();
    void ToggleShowBilder(int state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TestLearn;

    // The lesson a card is asked from, as the lesson line shows it:
    // "..Parent / Lesson" below two levels, "Parent / Lesson", or "Lesson".
    static QString lessonPath(const CMXVocable *card);

    void applyAnswerFont();
    void showVocable();
    void showLessonLine();
    // The lesson line for its current width.
    void fillLessonLine();
    QString currentLessonPath();
    // The tally of the run on display, built anew when the run changed.
    CRunTally &runTally();
    void updateBoxCounts();
    // Widens what the form made too narrow for this machine's fonts.
    void fitTexts();
    void recordAnswer(bool right);
    void clearAnswerFields();

    // Multiple choice.
    void fillMultipleChoiceTable();
    void emptyChoiceTable();
    void showMultipleChoiceMode();
    void showSelfAssessmentMode();
    void markChoiceItem(QTableWidgetItem *item, int look);

    QList<QWidget *> mediaControls() const;
    void connectMediaControls();
    void enableMediaButtons(const CMXVocable *card);
    void showPictureSide(int side);

    // Box counts and lessons of the run's cards.
    CRunTally m_tally;
    // The lesson path of the card on display, as the lesson line's tool tip.
    QString m_lessonLinePath;
};
