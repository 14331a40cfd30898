// The main window's slots for the learning settings, the program options and
// the learning statistics.

#include "mxdrv2.h"

#include "ui_mxdr.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "clearnstatistic.h"
#include "cmxdrsettingsmainwindow.h"
#include "cmxtreemodel.h"
#include "cmxusermenu.h"
#include "cmxusersettingsmainwindow.h"
#include "encoding/exceptiontext.h"
#include "storage/errorlog.h"
#include "user/cmxuser.h"
#include "windowhints.h"

namespace {

// Shows an information box with no parent window and a single Ok button. The entries that need a
// logged-in user call it, with their own dialog title.
void askToChooseUser(const QString &title)
{
    CMXMessenger::instance()->show(nullptr, title,
                                   MXDRv2::tr("Bitte wählen Sie zuerst einen Benutzer aus!"),
                                   CMXMessenger::Icon::Information, {MXDRv2::tr("Ok")});
}

} // namespace

// Qt::UniqueConnection turns a repeated connect of the same signal, receiver and slot into a
// no-op. Running this wiring twice therefore never makes a slot fire twice.
void MXDRv2::connectSettingsActions()
{
    // Unique: the menu wiring may connect the same entries as well.
    const auto unique = Qt::UniqueConnection;
    connect(ui->actionEinstellungen, &QAction::triggered, this,
            &MXDRv2::ShowUserSettingsMainWindow, unique);
    connect(ui->actionKognitra_Einstellungen, &QAction::triggered, this,
            &MXDRv2::showMXDRSettingsMainWindow, unique);
    connect(ui->actionLernstatistik, &QAction::triggered, this, &MXDRv2::openLearnStatistic,
            unique);
    connect(ui->actionTagesstatistik_zur_cksetzen, &QAction::triggered, this,
            &MXDRv2::resetStatistics, unique);
    connect(ui->actionSenden_an_Mobiltelefon, &QAction::triggered, this,
            &MXDRv2::showMXMobilePhone, unique);
}

// ---------------------------------------------------------------------------
// Learning settings

void MXDRv2::ShowUserSettingsMainWindow()
{
    // The dialog is made at the first use and kept for later calls. Its style sheet is the
    // window's sheet followed by its own, so its own rules come later and win where both set the
    // same property.
    if (!userSettingsWindow) {
        userSettingsWindow = new CMXUserSettingsMainWindow;
        userSettingsWindow->setStyleSheet(styleSheet() + userSettingsWindow->styleSheet());
        setDialogWindowHints(userSettingsWindow);
        connect(userSettingsWindow->ui.buttonSave, &QPushButton::clicked, this,
                &MXDRv2::SaveUserSettings);
        connect(userSettingsWindow->ui.buttonCancel, &QPushButton::clicked, this,
                &MXDRv2::CancelUserSettings);
    }
    // A user made on the login page is current without being logged in.
    if (!isLoggedIn()) {
        askToChooseUser(tr("Benutzereinstellungen"));
        return;
    }
    // The dialog gets the address of the current user's options and runs modally. The Save and
    // Cancel slots only hide it, which ends exec().
    userSettingsWindow->loadUserSettings(&dataHolder->currentUser->options);
    userSettingsWindow->exec();
}

void MXDRv2::SaveUserSettings()
{
    if (!userSettingsWindow)
        return;
    // Hiding first ends the modal exec() in ShowUserSettingsMainWindow before the view is rebuilt.
    userSettingsWindow->hide();
    // Another method selects other lessons: the learn selection is rebuilt.
    if (userMenu && userSettingsWindow->methodChanged) {
        // The flag is cleared so that a later save without a method change does not rebuild the
        // tree again.
        userSettingsWindow->methodChanged = false;
        QTreeView *tree = userMenu->ui.treeViewLearnTodos;
        // Detaching the model and attaching it again makes the tree view drop its old rows and
        // state before the selection is rebuilt.
        tree->setModel(nullptr);
        tree->setModel(userMenu->learnSelectionTreeModel);
        tree->update();
        userMenu->rebuildLearnSelectionTree();
    }
    // Runs on every save, so the mode ticks in the menu follow the method chosen in the dialog.
    updateLearningModeChecks();
}

void MXDRv2::CancelUserSettings()
{
    if (userSettingsWindow)
        userSettingsWindow->hide();
}

void MXDRv2::HideUserSettingsMainWindow()
{
    if (userSettingsWindow)
        userSettingsWindow->hide();
}

// ---------------------------------------------------------------------------
// Program options

void MXDRv2::showMXDRSettingsMainWindow()
{
    // Made once, like the learning settings dialog. The iTunes option is hidden only at creation,
    // since the dialog is kept afterwards.
    if (!optionsWindow) {
        optionsWindow = new CMXDRSettingsMainWindow;
        optionsWindow->setStyleSheet(styleSheet() + optionsWindow->styleSheet());
        setDialogWindowHints(optionsWindow);
        optionsWindow->hideITunesOption();
        connect(optionsWindow->ui.buttonSave, &QPushButton::clicked, this,
                &MXDRv2::SaveKognitraSettings);
    }
    // Only a logged-in user is handed over. A user who is current but not logged in, such as one
    // made on the login page, gives null.
    optionsWindow->fontChangeUser = isLoggedIn() ? dataHolder->currentUser : nullptr;
    // The options are loaded from the shared application settings at every opening, not only at
    // the first.
    optionsWindow->loadProgramOptions(dataHolder->appSettings);
    optionsWindow->exec();
}

void MXDRv2::hideMXDRSettingsMainWindow()
{
    if (optionsWindow && optionsWindow->isVisible())
        optionsWindow->hide();
}

void MXDRv2::SaveKognitraSettings()
{
    if (!optionsWindow)
        return;
    CMXMessenger *messenger = CMXMessenger::instance();
    // On a failed check nothing is stored and the dialog stays open, so the paths can be
    // corrected.
    if (!optionsWindow->validatePaths()) {
        messenger->show(nullptr, tr("Kognitra Optionen"),
                        tr("<br>Die Einstellungen konnten nicht gespeichert werden, weil die "
                           "eingegebenen Pfad- bzw. Dateinamen nicht korrekt sind oder nicht "
                           "existieren. Bitte überprüfen Sie Ihre Eingaben!<br>"),
                        CMXMessenger::Icon::Warning, {tr("Ok")});
        return;
    }
    // The options go into the shared settings first, then writeSettings persists them, then the
    // dialog closes. A failure to store the profiles is reported afterwards and does not undo the
    // saved options.
    optionsWindow->saveProgramOptions(dataHolder->appSettings);
    writeSettings();
    hideMXDRSettingsMainWindow();

    // Every profile goes to the (possibly new) profiles folder.
    try {
        dataHolder->storeAllProfiles();
    } catch (const CMXException &e) {
        reportProfileWriteFailure(exceptionText(e) + QStringLiteral(" (SaveKognitraSettings())"));
    }
}

// ---------------------------------------------------------------------------
// Statistics

void MXDRv2::openLearnStatistic()
{
    if (!isLoggedIn()) {
        askToChooseUser(tr("Lernstatistik"));
        return;
    }
    CLearnStatistic statistic;
    statistic.setWindowTitle(tr("Lernstatistik"));
    statistic.exec();
}

void MXDRv2::resetStatistics()
{
    // Without a login nothing happens. Only today's right and wrong counters are zeroed, and
    // nothing is written to disk here.
    if (!isLoggedIn())
        return;
    CMXUser *user = dataHolder->currentUser;
    user->rightToday = 0;
    user->wrongToday = 0;
}

void MXDRv2::showMXMobilePhone()
{
}
