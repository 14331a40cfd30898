// The main window's side of a learning run: starting it, leaving it and the
// marks it leaves behind.

#include "mxdrv2.h"

#include "ui_mxdr.h"

#include "app/cmxdataholder.h"
#include "cmxlearn.h"
#include "cmxusermenu.h"
#include "learning/cmxlearnmethods.h"
#include "learning/cmxlearnvocablemodel.h"
#include "learning/cmxprogramoptions.h"
#include "records/cmxkategorie.h"
#include "user/cmxuser.h"

#include <QPushButton>

void MXDRv2::showLearn()
{
    if (!learnView) {
        // Made where the central layout puts it: moving it there afterwards
        // would style every one of its widgets a second time.
        learnView = new CMXLearn(ui->centralWidget);
        learnView->hide();
        connect(learnView->ui.buttonBack, &QPushButton::clicked, this, &MXDRv2::LearnToUserMenu);
    }

    CMXUser *user = dataHolder->currentUser;
    if (!user)
        return;
    // The category shown in the user view; its selected lessons make the run.
    const std::string category =
        userMenu ? userMenu->currentCategoryName().toLatin1().toStdString() : std::string();
    CMXLearnVocableModel *run = dataHolder->ctrlMain.createLearnModel(category);
    if (!run || run->cards().isEmpty())
        return;

    ui->actionEinstellungen->setEnabled(false);
    learnView->options = &user->options;
    learnView->runModel = run;

    hideUserMenu();
    if (ui->gridLayout->indexOf(learnView) < 0)
        ui->gridLayout->addWidget(learnView);

    learnView->mainWindow = this;
    learnView->resetProgress();
    learnView->updateProgress();

    if (CMXLearnMthBase *method = user->options.currentMethod())
        method->options = &user->options;

    run->cursor = -1;
    learnView->currentVocable = run->next();
    learnView->showCurrentVocable();
    learnView->prepareForAnswer();
    learnView->show();
}

void MXDRv2::hideLearn()
{
    if (learnView) {
        if (learnView->isVisible())
            learnView->hide();
        learnView->resetLearnView();
    }
    updateLearningModeChecks();
    ui->actionEinstellungen->setEnabled(true);
}

void MXDRv2::LearnToUserMenu()
{
    hideLearn();
    if (userMenu) {
        userMenu->show();
        userMenu->rebuildLearnSelectionTree();
    }
}

void MXDRv2::markCardsModified()
{
    m_unsavedCardChanges = true;
    if (userMenu)
        userMenu->setCardsModified(true);
}

// The quiz opens attachments through the user view, which knows the programs.
void MXDRv2::HelperPlayAudio(int side, CMXVocable *card)
{
    if (userMenu)
        userMenu->HelperPlayAudio(side, card);
}

void MXDRv2::HelperDisplayMindMap(int side, CMXVocable *card)
{
    if (userMenu)
        userMenu->HelperDisplayMindMap(side, card);
}
