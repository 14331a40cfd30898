// The main window's menu bar: wiring its entries to the window and to the
// user's main view, the enabling rules per view, the "Karte" menu that mirrors
// the view's card entries, and the keys that two owners would otherwise share.

#include "mxdrv2.h"

#include "ui_mxdr.h"

#include "app/cmxdataholder.h"
#include "cmxusermenu.h"
#include "keyrouter.h"
#include "menuentries.h"
#include "records/cmxkategorie.h"
#include "user/cmxuser.h"

#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTableView>
#include <QTextEdit>

namespace {

const char kCardMenuSeparator[] = "cardMenuSeparator";

bool enabledIn(const QAction *viewAction)
{
    return viewAction && viewAction->isEnabled();
}

bool enabledIn(const QMenu *viewMenu)
{
    return viewMenu && viewMenu->isEnabled();
}

} // namespace

// Constructor part: the entries whose slots are the window's own, and the
// refresh of the enabling whenever a menu is about to be used.
void MXDRv2::connectMenuRefresh()
{
    connect(ui->menuBar, &QMenuBar::hovered, this, &MXDRv2::EnableDisableMenuItems);
    connect(ui->menuBar, &QMenuBar::triggered, this, &MXDRv2::EnableDisableMenuItems);
    connect(ui->menuLektion, &QMenu::aboutToShow, this, &MXDRv2::EnableDisableMenuItems);
    connect(ui->menuKategorien, &QMenu::aboutToShow, this, &MXDRv2::EnableDisableMenuItems);
    connect(ui->actionLektion_Drucken, &QAction::triggered, this, &MXDRv2::slotPrintData);

    // A shortcut runs on the state its entry has when the key arrives, not on
    // the state of the last time a menu was opened.
    auto *router = new CMXKeyRouter(this);
    router->setBeforeShortcuts([this] { EnableDisableMenuItems(); });
}

// Made once, at the first login; later logins reuse them.
void MXDRv2::connectUserMenuEntries()
{
    // Most of the view's command slots are private: connected by signature.
    const struct
    {
        QAction *action;
        const char *slot;
    } viewEntries[] = {
        {ui->actionNeue_Kategorie, SLOT(WidgetAddCategory())},
        {ui->actionKategorie_l_schen, SLOT(RemoveCategory())},
        {ui->actionKategorie_umbenennen, SLOT(RenameCategory())},
        {ui->actionLektion_hinzuf_gen, SLOT(AddLection())},
        {ui->actionSublektion_hinzuf_gen, SLOT(AddSubLection())},
        {ui->actionLektion_laden, SLOT(LoadLection())},
        {ui->actionLektion_speichern, SLOT(SaveLection())},
        {ui->actionLektion_l_schen, SLOT(removeSelected())},
        {ui->actionImportieren, SLOT(ImportCSVIntoLection())},
        {ui->actionExportieren, SLOT(ExportLectionAsCSV())},
        {ui->actionUmbenennen, SLOT(slotRenameItem())},
        {ui->actionVokabel_hinzuf_gen, SLOT(NewVocable())},
        {ui->actionVokabel_l_schen, SLOT(RemoveSelectedVocableInTable())},
        {ui->actionDer_Frage_ein_Bild_zuordnen, SLOT(AddLeftImage())},
        {ui->actionDer_Antwort_ein_Bild_zuordnen, SLOT(AddRightImage())},
        {ui->actionDer_Frage_eine_Mindmap_zuordnen, SLOT(AddLeftMindMap())},
        {ui->actionDer_Antwort_eine_Mindmap_zuordnen, SLOT(AddRightMindMap())},
        {ui->actionDer_Frage_eine_Audiodatei_zuordnen, SLOT(AddLeftAudioFile())},
        {ui->actionDer_Antwort_eine_Audiodatei_zuordnen, SLOT(AddRightAudioFile())},
        {ui->actionLinksRichtige_Antwort, SLOT(AddTrueMCLeft())},
        {ui->actionLinksFalsche_Antwort, SLOT(AddFakeMCLeft())},
        {ui->actionRechtsRichtige_Antwort, SLOT(AddTrueMCRight())},
        {ui->actionRechtsFalsche_Antwort, SLOT(AddFakeMCRight())},
        {ui->actionZeitbasiert, SLOT(SetLearningMethod_Timed())},
        {ui->actionZufallsabfrage, SLOT(SetLearningMethod_Random())},
        {ui->actionSequenzielle_Abfrage, SLOT(SetLearningMethod_Sequence())},
    };
    for (const auto &entry : viewEntries) {
        const bool made = connect(entry.action, SIGNAL(triggered()), userMenu, entry.slot);
        Q_ASSERT_X(made, "connectUserMenuEntries", entry.slot);
        Q_UNUSED(made);
    }

    // Clicking a ticked mode entry unticks it, and the view may keep the old
    // method: the ticks follow the user's method afterwards either way.
    for (QAction *mode : {ui->actionZeitbasiert, ui->actionZufallsabfrage,
                          ui->actionSequenzielle_Abfrage})
        connect(mode, &QAction::triggered, this, &MXDRv2::updateLearningModeChecks);

    connect(ui->actionBilder_Anzeigen, &QAction::toggled, userMenu, &CMXUserMenu::SetShowPicture);
    connect(ui->actionEselsbr_cke_editieren, &QAction::toggled, userMenu,
            &CMXUserMenu::SetTabstopForEselsbruecke);
    connect(ui->menuLektion, &QMenu::triggered, userMenu, &CMXUserMenu::fillMove2CatContextMenu);

    routeUserMenuKeys();
}

// Keys that mean one thing in a widget of the view and another elsewhere.
void MXDRv2::routeUserMenuKeys()
{
    auto *router = findChild<CMXKeyRouter *>(QString(), Qt::FindDirectChildrenOnly);
    if (!router)
        return;

    // Ctrl+U underlines in the card editors and makes a sub-lesson elsewhere;
    // the view's window-wide underline shortcut would cancel the menu's.
    const QKeySequence underline(QStringLiteral("Ctrl+U"));
    QShortcut *underlineShortcut = nullptr;
    for (QShortcut *shortcut : userMenu->findChildren<QShortcut *>()) {
        if (shortcut->key() == underline)
            underlineShortcut = shortcut;
    }
    if (underlineShortcut) {
        underlineShortcut->setEnabled(false);
        for (QTextEdit *editor : {userMenu->ui.textEditLeft, userMenu->ui.textEditRight,
                                  userMenu->ui.textEditVocableDescription})
            router->claim(editor, underline, [underlineShortcut] {
                emit underlineShortcut->activated();
            });
    }

    // Del deletes the selected cards in the card table and lessons elsewhere.
    router->claim(userMenu->ui.tableViewSelectedLection, QKeySequence(Qt::Key_Delete), [this] {
        userMenu->EnableDisableMenuItems();
        if (userMenu->actionDeleteCard && userMenu->actionDeleteCard->isEnabled())
            userMenu->actionDeleteCard->trigger();
    });
}

void MXDRv2::EnableDisableMenuItems()
{
    if (!userMenu) {
        setEntriesEnabled({ui->actionNeue_Kategorie, ui->actionKategorie_l_schen,
                           ui->actionKategorie_umbenennen, ui->actionSenden_an_Mobiltelefon},
                          false);
        return;
    }

    if (!userMenu->isVisible()) {
        setEntriesEnabled(
            {ui->actionLektion_hinzuf_gen, ui->actionSublektion_hinzuf_gen,
             ui->actionLektion_laden, ui->actionLektion_speichern, ui->actionLektion_l_schen,
             ui->actionKopieren, ui->actionEinf_gen, ui->menuCSV_Tool->menuAction(),
             moveLectionMenu->menuAction(), ui->menuAudiodatei->menuAction(),
             ui->menuBild->menuAction(), ui->menuMindMap_FreeMind->menuAction(),
             ui->menuMultiple_Choice->menuAction(), ui->actionVokabel_hinzuf_gen,
             ui->actionVokabel_l_schen, ui->actionBilder_Anzeigen, ui->actionMindMaps_anzeigen,
             ui->actionEselsbr_cke_editieren, ui->actionNeue_Kategorie,
             ui->actionKategorie_l_schen, ui->actionKategorie_umbenennen,
             ui->actionLektion_Drucken, ui->actionSenden_an_Mobiltelefon,
             // Renaming works on the lesson tree, which is not shown.
             ui->actionUmbenennen},
            false);
        return;
    }

    CMXUserMenu *view = userMenu;
    view->EnableDisableMenuItems();

    ui->actionLektion_hinzuf_gen->setEnabled(enabledIn(view->actionNewLection));
    setEntriesEnabled({ui->menuMultiple_Choice->menuAction()}, view->editorHasCard);
    ui->actionSublektion_hinzuf_gen->setEnabled(enabledIn(view->actionNewSubLection));
    ui->actionLektion_laden->setEnabled(enabledIn(view->actionLoadLection));
    ui->actionLektion_speichern->setEnabled(enabledIn(view->actionSaveLection));
    ui->actionLektion_l_schen->setEnabled(enabledIn(view->actionDeleteLection));
    ui->actionKopieren->setEnabled(enabledIn(view->actionCopyLection));
    ui->actionEinf_gen->setEnabled(enabledIn(view->actionPasteLection));
    setEntriesEnabled({ui->menuCSV_Tool->menuAction()}, enabledIn(view->csvMenu));
    setEntriesEnabled({moveLectionMenu->menuAction()}, enabledIn(view->moveToCategoryMenu));
    ui->actionVokabel_hinzuf_gen->setEnabled(enabledIn(view->actionNewCard));
    ui->actionVokabel_l_schen->setEnabled(enabledIn(view->actionDeleteCard));
    setEntriesEnabled({ui->menuAudiodatei->menuAction()}, enabledIn(view->cardAudioMenu));
    setEntriesEnabled({ui->menuBild->menuAction()}, enabledIn(view->cardImagesMenu));
    setEntriesEnabled({ui->menuMindMap_FreeMind->menuAction()},
                      enabledIn(view->cardMindMapMenu));
    setEntriesEnabled({ui->menuKategorien->menuAction()}, true);
    ui->actionNeue_Kategorie->setEnabled(true);
    ui->actionKategorie_umbenennen->setEnabled(true);
    ui->actionUmbenennen->setEnabled(true);

    const CMXUser *user = isLoggedIn() ? dataHolder->currentUser : nullptr;
    const bool removable = user && !user->kategorien().isEmpty()
        && user->isKategorieUserDefined(
            CMXKategorie::forName(view->currentCategoryName().toLatin1().toStdString()));
    ui->actionKategorie_l_schen->setEnabled(removable);

    ui->actionLektion_Drucken->setEnabled(enabledIn(view->actionPrintLection));
    ui->actionSenden_an_Mobiltelefon->setVisible(false);
}

void MXDRv2::UpdateFileMenu()
{
    // The view's card entries take the place of the form's own two, so that
    // the view's enabling shows in both menus.
    ui->actionVokabel_hinzuf_gen->setVisible(false);
    ui->actionVokabel_l_schen->setVisible(false);

    if (userMenu) {
        QMenu *menu = ui->menuVokabel;
        auto *separator = menu->findChild<QAction *>(QLatin1String(kCardMenuSeparator),
                                                     Qt::FindDirectChildrenOnly);
        if (!separator) {
            separator = new QAction(menu);
            separator->setObjectName(QLatin1String(kCardMenuSeparator));
            separator->setSeparator(true);
        }
        QList<QAction *> entries = {userMenu->actionNewCard, userMenu->actionDeleteCard,
                                    userMenu->actionSwapCard, separator,
                                    userMenu->boxMenu ? userMenu->boxMenu->menuAction() : nullptr};
        entries.removeAll(nullptr);
        // Removed first, so a repeated call appends them in the same order
        // instead of listing them twice.
        for (QAction *entry : std::as_const(entries))
            menu->removeAction(entry);
        menu->addActions(entries);
    }

    updateLearningModeChecks();
    ToggleMenuEntries();
    // The entries show the logged-in state at once, not only at the first
    // look into a menu.
    EnableDisableMenuItems();
}
