// The quiz window's pictures, audio and mind maps: a button per kind and
// side, the two picture windows and "Bilder immer anzeigen".

#include "cmxlearn.h"

#include "cmximagelabel.h"
#include "cmxlearnhost.h"
#include "records/cmxvocable.h"

#include <QPixmap>

// The picture buttons show a picture on press and hide it on release, so a picture stays up only
// while its button is held. Audio and mind map act on press for the question side and on release
// for the answer side.
void CMXLearn::connectMediaControls()
{
    // The question side acts when a button is pressed, the answer side when
    // it is released.
    connect(ui.btn_showLeftBild, &QPushButton::pressed, this, &CMXLearn::ShowImage);
    connect(ui.btn_showLeftBild, &QPushButton::released, this, &CMXLearn::HideImage);
    connect(ui.btn_showRightBild, &QPushButton::pressed, this, &CMXLearn::ShowImage);
    connect(ui.btn_showRightBild, &QPushButton::released, this, &CMXLearn::HideImage);
    connect(ui.btn_playLeftAudio, &QPushButton::pressed, this, &CMXLearn::PlayAudio);
    connect(ui.btn_playRightAudio, &QPushButton::released, this, &CMXLearn::PlayAudio);
    connect(ui.btn_showLeftMindmap, &QPushButton::pressed, this, &CMXLearn::ShowMindmap);
    connect(ui.btn_showRightMindmap, &QPushButton::released, this, &CMXLearn::ShowMindmap);
    connect(ui.checkBoxShowBilder, &QCheckBox::stateChanged, this, &CMXLearn::ToggleShowBilder);
}

// The card must not be null. Picture buttons stay off while "Bilder immer anzeigen" is on, because
// both picture windows are then kept open.
void CMXLearn::enableMediaButtons(const CMXVocable *card)
{
    ui.btn_playLeftAudio->setEnabled(card->hasQuestionAudio);
    ui.btn_playRightAudio->setEnabled(card->hasAnswerAudio);
    ui.btn_showLeftBild->setEnabled(card->hasQuestionImage && !showPicturesAlways);
    ui.btn_showRightBild->setEnabled(card->hasAnswerImage && !showPicturesAlways);
    ui.btn_showLeftMindmap->setEnabled(card->hasQuestionMindMap);
    ui.btn_showRightMindmap->setEnabled(card->hasAnswerMindMap);
}

// The side is taken from which button has the focus. Nothing happens when no host is set or when
// neither button has the focus.
void CMXLearn::PlayAudio()
{
    if (!mainWindow)
        return;
    if (ui.btn_playLeftAudio->hasFocus())
        mainWindow->HelperPlayAudio(0, currentVocable);
    if (ui.btn_playRightAudio->hasFocus())
        mainWindow->HelperPlayAudio(1, currentVocable);
}

void CMXLearn::ShowMindmap()
{
    if (!mainWindow)
        return;
    if (ui.btn_showLeftMindmap->hasFocus())
        mainWindow->HelperDisplayMindMap(0, currentVocable);
    if (ui.btn_showRightMindmap->hasFocus())
        mainWindow->HelperDisplayMindMap(1, currentVocable);
}

void CMXLearn::ShowImage()
{
    if (ui.btn_showLeftBild->hasFocus())
        showPictureSide(0);
    if (ui.btn_showRightBild->hasFocus())
        showPictureSide(1);
}

// The windows are only hidden, never deleted. Either one is still null until showPictureSide first
// runs.
void CMXLearn::HideImage()
{
    for (CMXImageLabel *window : {leftImageWindow, rightImageWindow}) {
        if (window)
            window->hide();
    }
}

// Both windows are made together, so HideImage and ToggleShowBilder find both once any picture has
// been shown. Side 0 is the question; any other value is the answer.
void CMXLearn::showPictureSide(int side)
{
    if (!leftImageWindow)
        leftImageWindow = new CMXImageLabel(this);
    if (!rightImageWindow)
        rightImageWindow = new CMXImageLabel(this);
    CMXImageLabel *window = side == 0 ? leftImageWindow : rightImageWindow;
    window->clear();
    window->hide();
    window->setScaledContents(false);
    window->setStyleSheet(QStringLiteral(
        "QLabel{background-color:white; border: 2px solid #B7D4FE; border-radius:4px;}"));
    window->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    // At most half as high as the box it belongs to.
    const QWidget *box = side == 0 ? static_cast<QWidget *>(ui.textEditLeft_learning)
                                   : static_cast<QWidget *>(ui.textEditShowAnswer);
    // Integer halving: a box 301 pixels high gives a window 150 high. The window sits 2 pixels
    // inside the box's top-left corner and is as wide as the box.
    const int height = box->height() / 2;
    window->setGeometry(box->x() + 2, box->y() + 2, box->width(), height);
    window->setFixedHeight(height);

    // The window is sized and styled even without a card; only the picture is skipped.
    const CMXVocable *card = currentVocable;
    if (!card)
        return;
    const QImage picture = side == 0 ? card->questionImage() : card->answerImage();
    QImage shown = picture;
    // Pictures are only ever scaled down, never up. An 800×600 picture in a 400×150 window becomes
    // 200×150, while the full pixmap keeps all 800×600.
    if (picture.width() > window->width() || picture.height() > window->height())
        shown = picture.scaled(window->width(), window->height(), Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    window->setPixmap(QPixmap::fromImage(shown));
    window->setFullPixmap(QPixmap::fromImage(picture));
    window->name = side == 0 ? card->questionImageName() : card->answerImageName();

    QVBoxLayout *column = side == 0 ? ui.verticalLayout_8 : ui.verticalLayout_9;
    // The indexOf check keeps the window from being added to its column a second time.
    if (column->indexOf(window) < 0)
        column->addWidget(window);
    // The window is shown when the card has a picture on either side, not only on this one.
    if (card->hasQuestionImage || card->hasAnswerImage)
        window->show();
}

void CMXLearn::ToggleShowBilder(int state)
{
    // Any non-zero state counts as on, so a partly checked box also shows pictures always.
    if (state != 0) {
        showPicturesAlways = true;
        ui.btn_showLeftBild->setEnabled(false);
        ui.btn_showRightBild->setEnabled(false);
        showPictureSide(0);
        showPictureSide(1);
        return;
    }
    showPicturesAlways = false;
    // A button whose side has no picture keeps its state.
    if (currentVocable && currentVocable->hasQuestionImage)
        ui.btn_showLeftBild->setEnabled(true);
    if (currentVocable && currentVocable->hasAnswerImage)
        ui.btn_showRightBild->setEnabled(true);
    HideImage();
    // The windows are taken out of their columns but stay children of the quiz window. The next
    // showPictureSide adds them back.
    if (rightImageWindow)
        ui.verticalLayout_9->removeWidget(rightImageWindow);
    if (leftImageWindow)
        ui.verticalLayout_8->removeWidget(leftImageWindow);
}
