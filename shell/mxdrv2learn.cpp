// The main window's side of a learning run: starting it, leaving it and the
// marks it leaves behind.

#include "mxdrv2.h"

#include "ui_mxdr.h"

#include "cmxdataholder.h"
#include "cmxkategorie.h"
#include "cmxlearn.h"
#include "cmxlearnmethods.h"
#include "cmxlearnvocablemodel.h"
#include "cmxprogramoptions.h"
#include "cmxuser.h"

#include <QPushButton>

namespace {

// The category whose selected lessons the run asks.
std::string currentCategoryName(const CMXUser *user)
{
    // Gives an empty name when there is no user or the index is out of range, for example -1, or a
    // value equal to the list size.
    if (!user || user->currentKategorie < 0 || user->currentKategorie >= user->kategorieList.size())
        return std::string();
    return user->kategorieList.at(user->currentKategorie).name;
}

} // namespace

bool MXDRv2::isLearning() const
{
    return learnView && learnView->isVisible();
}

void MXDRv2::showLearn()
{
    // The view is made once and kept hidden until a run with cards is ready.
    if (!learnView) {
        learnView = new CMXLearn(this);
        learnView->hide();
        connect(learnView->ui.buttonBack, &QPushButton::clicked, this, &MXDRv2::LearnToUserMenu);
    }

    CMXUser *user = dataHolder->currentUser;
    if (!user)
        return;
    CMXLearnVocableModel *run = dataHolder->ctrlMain.createLearnModel(currentCategoryName(user));
    // Without a run, or with a run that has no cards, nothing changes and the user's view stays
    // shown.
    if (!run || run->cards().isEmpty())
        return;

    // The learning settings stay disabled while the run lasts. hideLearn enables them again.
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

    // The cursor is reset to -1 before the first next() call of the run.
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
        // The view is reset even when it was already hidden.
        learnView->resetLearnView();
    }
    ui->actionEinstellungen->setEnabled(true);
}

void MXDRv2::LearnToUserMenu()
{
    hideLearn();
}

void MXDRv2::markCardsModified()
{
    // Only sets the flag. Nothing is saved here.
    unsavedCardChanges = true;
}
