// The main window's side of the user's main view: creating it at the first
// login, showing and hiding it, and the calls the view makes back.

#include "mxdrv2.h"

#include "ui_mxdr.h"

#include "app/cmxdataholder.h"
#include "cmximagelabel.h"
#include "cmxusermenu.h"
#include "learning/cmxlearnmethods.h"
#include "lessonprinter.h"
#include "menuentries.h"
#include "user/cmxuser.h"

#include <QMenu>

// Runs once, at the first login. The view's Learn and Log out buttons lead to the window's slots.
// The view gets the program options and the menu entries are connected to it. The shared rename
// entry is also placed in the lesson tree's context menu.
void MXDRv2::createUserMenu()
{
    userMenu = new CMXUserMenu(this);
    connect(userMenu->ui.buttonLearn, &QPushButton::clicked, this, &MXDRv2::showLearn);
    connect(userMenu->ui.buttonLogOut, &QPushButton::clicked, this, &MXDRv2::UserLoggedOut);
    userMenu->programOptions = dataHolder->appSettings;
    connectUserMenuEntries();
    if (userMenu->lectionTreeMenu)
        userMenu->lectionTreeMenu->addAction(ui->actionUmbenennen);
    for (QAction *action : {ui->actionUmbenennen, ui->actionZeitbasiert, ui->actionZufallsabfrage,
                            ui->actionSequenzielle_Abfrage})
        action->setEnabled(true);
}

void MXDRv2::showUserMenuView()
{
    userMenu->fillCategoryCombo();
    // The layout check keeps a repeated login from adding the view to the grid a second time.
    if (ui->gridLayout->indexOf(userMenu) < 0)
        ui->gridLayout->addWidget(userMenu);
    userMenu->show();
    userMenu->RealignTableColumns();

    setEntriesEnabled({userMenu->actionNewLection, userMenu->actionLoadLection,
                       userMenu->csvMenu ? userMenu->csvMenu->menuAction() : nullptr},
                      true);
    ui->actionBilder_Anzeigen->setEnabled(true);
    ui->actionEselsbr_cke_editieren->setEnabled(true);

    userMenu->updateWidgetsForProfile();
}

void MXDRv2::disableUserMenuEntries()
{
    if (!userMenu)
        return;
    if (userMenu->isVisible())
        userMenu->hide();
    // Hides the view and disables its card entries. Its lesson entries keep their state.
    setEntriesEnabled({userMenu->actionNewCard, userMenu->actionDeleteCard,
                       userMenu->actionSwapCard, userMenu->actionPrintList,
                       userMenu->boxMenu ? userMenu->boxMenu->menuAction() : nullptr},
                      false);
}

void MXDRv2::clearUserMenuAtLogout()
{
    if (!userMenu)
        return;
    // After a discard the lessons the view refers to are gone: drop every
    // reference to them, not only the shown lesson.
    userMenu->forgetUserData();
}

void MXDRv2::ToggleMenuEntries()
{
    if (!userMenu)
        return;
    // QList::value returns false for a missing index, so a list shorter than two entries leaves
    // the missing entries unticked.
    const QList<bool> states = userMenu->CurrentCheckBoxStates();
    ui->actionBilder_Anzeigen->setChecked(states.value(0));
    ui->actionEselsbr_cke_editieren->setChecked(states.value(1));
}

void MXDRv2::updateLearningModeChecks()
{
    const CMXUser *user = dataHolder->currentUser;
    if (!userMenu || !user)
        return;
    // The array index is the method id: 0 is random, 1 is sequential, 2 is timed. For example, id
    // 1 ticks only the sequential entry. An id outside 0 to 2 returns after enabling and leaves
    // the ticks as they were.
    QAction *const byMethod[] = {ui->actionZufallsabfrage, ui->actionSequenzielle_Abfrage,
                                 ui->actionZeitbasiert};
    for (QAction *action : byMethod)
        action->setEnabled(true);
    const int id = user->options.selectedMethodId;
    if (id < 0 || id > 2)
        return;
    for (int i = 0; i < 3; ++i)
        byMethod[i]->setChecked(i == id);
}

void MXDRv2::slotPrintData()
{
    if (!userMenu)
        return;
    // Prints the lessons behind the current selection in the lesson view.
    printLection(userMenu->lectionsOfIndexes(userMenu->selectedLectionIndexes()));
}
