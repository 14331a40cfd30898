// The view's context menus, the enabling rules of their entries, the
// move-to-category menu and the lesson tooltip.

#include "cmxusermenu.h"

#include "app/cmxdataholder.h"
#include "cmxcardsortfilterproxymodel.h"
#include "cmxeventcombobox.h"
#include "cmxmovetoboxaction.h"
#include "cmxmyaction.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxusermenuhost.h"
#include "menuentries.h"
#include "records/cmxkategorie.h"
#include "storage/cmxappsettings.h"
#include "user/cmxuser.h"

#include <QApplication>
#include <QCursor>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QToolTip>

namespace {

// Creates an action owned by parent, so it lives as long as that object and not only as long as
// the menu, and appends it to menu. The icon, if given, is a Latin-1 resource path such as
// ":/img/delete2.png"; with none the entry shows only text. The pointer is returned so the caller
// can connect it and keep it in a member.
QAction *addEntry(QMenu *menu, QObject *parent, const QString &text, const char *icon = nullptr)
{
    auto *action = icon ? new QAction(QIcon(QString::fromLatin1(icon)), text, parent)
                        : new QAction(text, parent);
    menu->addAction(action);
    return action;
}

// A disabled entry that works as a label line inside a submenu; setMediaEntries later replaces its
// text with a file name or a "nothing assigned" message.
QAction *addInfoEntry(QMenu *menu, QObject *parent, const QString &text)
{
    QAction *action = addEntry(menu, parent, text);
    action->setEnabled(false);
    return action;
}

// Gives the action that stands for a submenu inside its parent menu, so a whole submenu can be
// enabled in the same list as plain entries. If the submenu is not built yet, the result is null.
QAction *menuActionOf(QMenu *menu)
{
    return menu ? menu->menuAction() : nullptr;
}

} // namespace

// Each block is guarded by its menu pointer, so calling this again builds nothing twice and
// connects no slot a second time. The guard tests only the menu, so the actions of a block are
// assumed to exist exactly when their menu does.
void CMXUserMenu::createMenus()
{
    if (!answerEditorMenu) {
        answerEditorMenu = new QMenu(this);
        // The multiple choice submenu nests inside the right editor's menu;
        // showContextMenuEditRight is the only place shown here that opens that menu.
        multipleChoiceMenu = new QMenu(tr("Multiple Choice"), this);
        answerEditorMenu->addMenu(multipleChoiceMenu);
        actionTrueAnswerRight = addEntry(multipleChoiceMenu, this, tr("Richtige Antwort"));
        actionFakeAnswerRight = addEntry(multipleChoiceMenu, this, tr("Falsche Antwort"));
        connect(actionTrueAnswerRight, &QAction::triggered, this, &CMXUserMenu::AddTrueMCRight);
        connect(actionFakeAnswerRight, &QAction::triggered, this, &CMXUserMenu::AddFakeMCRight);
    }

    if (!categoryMenu) {
        categoryMenu = new QMenu(this);
        actionAddCategory = addEntry(categoryMenu, this, tr("Kategorie hinzufügen"));
        actionRemoveCategory = addEntry(categoryMenu, this, tr("Kategorie löschen"));
        categoryMenu->addSeparator();
        actionRenameCategory = addEntry(categoryMenu, this, tr("Kategorie umbenennen"));
        connect(actionAddCategory, &QAction::triggered, this, &CMXUserMenu::WidgetAddCategory);
        connect(actionRemoveCategory, &QAction::triggered, this, &CMXUserMenu::RemoveCategory);
        connect(actionRenameCategory, &QAction::triggered, this, &CMXUserMenu::RenameCategory);
    }

    if (!learnSelectionMenu) {
        learnSelectionMenu = new QMenu(this);
        actionRemoveFromLearnSelection =
            addEntry(learnSelectionMenu, this, tr("Auswahl aus Lernauswahl entfernen"));
        actionRemoveFromLearnSelection->setShortcut(QKeySequence(Qt::Key_Delete));
        connect(actionRemoveFromLearnSelection, &QAction::triggered, this,
                &CMXUserMenu::DeleteLectionInLowerTree);
    }

    if (!lectionTreeMenu) {
        lectionTreeMenu = new QMenu(this);
        actionNewLection = addEntry(lectionTreeMenu, this, tr("Neue Lektion"), ":/img/addvoc2.png");
        actionNewSubLection =
            addEntry(lectionTreeMenu, this, tr("Neue Sublektion"), ":/img/addsub2.png");
        lectionTreeMenu->addSeparator();
        actionLoadLection = addEntry(lectionTreeMenu, this, tr("Lektion laden..."));
        actionSaveLection = addEntry(lectionTreeMenu, this, tr("Lektion speichern..."));
        actionDeleteLection = addEntry(lectionTreeMenu, this, tr("Lektion bzw. Sublektion löschen"),
                                       ":/img/delete2.png");
        actionDeleteLection->setShortcut(QKeySequence(Qt::Key_Delete));
        lectionTreeMenu->addSeparator();
        actionCopyLection = addEntry(lectionTreeMenu, this, tr("Lektion kopieren"));
        actionPasteLection = addEntry(lectionTreeMenu, this, tr("Lektion einfügen"));
        // Copy and paste are created but start both disabled and hidden in the lesson menu.
        for (QAction *action : {actionCopyLection, actionPasteLection}) {
            action->setEnabled(false);
            action->setVisible(false);
        }
        lectionTreeMenu->addSeparator();
        // The CSV submenu title goes through no translation, unlike the other titles.
        csvMenu = new QMenu(QStringLiteral("CSV-Tool"), this);
        lectionTreeMenu->addMenu(csvMenu);
        actionCsvImport = addEntry(csvMenu, this, QStringLiteral("Import"));
        actionCsvExport = addEntry(csvMenu, this, QStringLiteral("Export"));
        lectionTreeMenu->addSeparator();
        // The move submenu starts disabled; fillMove2CatContextMenu enables and fills it for a
        // selected top-level lesson, and EnableDisableMenuItems also sets it from focus and
        // selection.
        moveToCategoryMenu = new QMenu(tr("Lektion verschieben"), this);
        moveToCategoryMenu->setEnabled(false);
        lectionTreeMenu->addMenu(moveToCategoryMenu);
        lectionTreeMenu->addSeparator();
        actionPrintLection = addEntry(lectionTreeMenu, this, tr("Lektion drucken"));
        actionPrintLection->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
        // Printing stays off until EnableDisableMenuItems finds a selection to print.
        actionPrintLection->setEnabled(false);
        lectionTreeMenu->addSeparator();

        connect(actionNewLection, &QAction::triggered, this, &CMXUserMenu::AddLection);
        connect(actionNewSubLection, &QAction::triggered, this,
                &CMXUserMenu::AddSubLection);
        connect(actionLoadLection, &QAction::triggered, this, &CMXUserMenu::LoadLection);
        connect(actionSaveLection, &QAction::triggered, this, &CMXUserMenu::SaveLection);
        connect(actionDeleteLection, &QAction::triggered, this, &CMXUserMenu::removeSelected);
        connect(actionCsvImport, &QAction::triggered, this, &CMXUserMenu::ImportCSVIntoLection);
        connect(actionCsvExport, &QAction::triggered, this, &CMXUserMenu::ExportLectionAsCSV);
        connect(actionPrintLection, &QAction::triggered, this, &CMXUserMenu::slotPrintLection);
    }

    // createCardTableMenu has no guard of its own, so this check is what keeps a second call from
    // building a second card menu.
    if (!cardTableMenu)
        createCardTableMenu();

    // Put into no menu of the view; the main window enables and disables it.
    if (!actionPrintList)
        actionPrintList = new QAction(QIcon(QStringLiteral(":/img/print.png")),
                                      tr("Liste drucken"), this);
}

// Fills the card table menu with card entries, then the image, mind map, audio and box submenus.
// The submenus are children of cardTableMenu, while their entries are children of this. Each media
// submenu pairs a disabled info line with add, use and remove entries for the question side and
// then the answer side; setMediaEntries fills in the info lines for one card, and
// EnableDisableMenuItems switches the submenus by selection and options.
void CMXUserMenu::createCardTableMenu()
{
    cardTableMenu = new QMenu(this);
    actionNewCard = addEntry(cardTableMenu, this, tr("Neue Karte"), ":/img/addvoc2.png");
    actionNewCard->setShortcut(QKeySequence(QStringLiteral("Shift+N")));
    actionDeleteCard = addEntry(cardTableMenu, this, tr("Karte löschen"), ":/img/delete2.png");
    actionSwapCard = addEntry(cardTableMenu, this, tr("Karte vertauschen"), ":/img/exchange.png");
    cardTableMenu->addSeparator();
    connect(actionNewCard, &QAction::triggered, this, &CMXUserMenu::NewVocable);
    connect(actionDeleteCard, &QAction::triggered, this,
            &CMXUserMenu::RemoveSelectedVocableInTable);
    connect(actionSwapCard, &QAction::triggered, this, &CMXUserMenu::SwapVoc);

    cardImagesMenu = new QMenu(tr("Bilder für diese Karte"), cardTableMenu);
    cardTableMenu->addMenu(cardImagesMenu);
    actionImageInfoLeft = addInfoEntry(cardImagesMenu, this, tr("Links: Kein Bild zugeordnet"));
    actionAddLeftImage = addEntry(cardImagesMenu, this, tr("Bild zur Frage hinzufügen..."));
    actionDelLeftImage = addEntry(cardImagesMenu, this, tr("Bild von der Frage entfernen"));
    cardImagesMenu->addSeparator();
    actionImageInfoRight = addInfoEntry(cardImagesMenu, this, tr("Rechts: Kein Bild zugeordnet"));
    actionAddRightImage = addEntry(cardImagesMenu, this, tr("Bild zur Antwort hinzufügen..."));
    actionDelRightImage = addEntry(cardImagesMenu, this, tr("Bild von der Antwort entfernen"));
    cardImagesMenu->addSeparator();
    connect(actionAddLeftImage, &QAction::triggered, this, &CMXUserMenu::AddLeftImage);
    connect(actionDelLeftImage, &QAction::triggered, this, &CMXUserMenu::DelLeftImage);
    connect(actionAddRightImage, &QAction::triggered, this, &CMXUserMenu::AddRightImage);
    connect(actionDelRightImage, &QAction::triggered, this, &CMXUserMenu::DelRightImage);
    cardTableMenu->addSeparator();

    cardMindMapMenu = new QMenu(tr("MindMaps für die Karte"), cardTableMenu);
    // The mind map submenu stays disabled until updateMindMapMenuEnabled finds the mind map option
    // switched on.
    cardMindMapMenu->setEnabled(false);
    cardTableMenu->addMenu(cardMindMapMenu);
    actionMindMapInfoLeft = addInfoEntry(cardMindMapMenu, this, tr("Keine Mindmap-Datei geladen"));
    actionAddLeftMindMap = addEntry(cardMindMapMenu, this, tr("Mindmap der Frage zuordnen..."));
    actionDisplayLeftMindMap = addEntry(cardMindMapMenu, this, tr("Bearbeiten / Anzeigen"));
    actionDelLeftMindMap = addEntry(cardMindMapMenu, this, tr("Entfernen"));
    cardMindMapMenu->addSeparator();
    actionMindMapInfoRight =
        addInfoEntry(cardMindMapMenu, this, tr("Keine Mindmap-Datei geladen"));
    actionAddRightMindMap = addEntry(cardMindMapMenu, this, tr("MindMap der Antwort zuordnen..."));
    actionDisplayRightMindMap = addEntry(cardMindMapMenu, this, tr("Bearbeiten / Anzeigen"));
    actionDelRightMindMap = addEntry(cardMindMapMenu, this, tr("Entfernen"));
    connect(actionAddLeftMindMap, &QAction::triggered, this, &CMXUserMenu::AddLeftMindMap);
    connect(actionDisplayLeftMindMap, &QAction::triggered, this,
            &CMXUserMenu::DisplayLeftMindMap);
    connect(actionDelLeftMindMap, &QAction::triggered, this, &CMXUserMenu::DelLeftMindMap);
    connect(actionAddRightMindMap, &QAction::triggered, this, &CMXUserMenu::AddRightMindMap);
    connect(actionDisplayRightMindMap, &QAction::triggered, this,
            &CMXUserMenu::DisplayRightMindMap);
    connect(actionDelRightMindMap, &QAction::triggered, this, &CMXUserMenu::DelRightMindMap);
    cardTableMenu->addSeparator();

    cardAudioMenu = new QMenu(tr("Audiodatei für die Karte"), cardTableMenu);
    // Disabled until updateAudioMenuEnabled finds an audio player or iTunes option set.
    cardAudioMenu->setEnabled(false);
    cardTableMenu->addMenu(cardAudioMenu);
    actionAudioInfoLeft = addInfoEntry(cardAudioMenu, this, tr("Keine Datei angegeben (Links)"));
    actionAddLeftAudio = addEntry(cardAudioMenu, this, tr("Der Frage eine Audiodatei zuordnen"));
    actionPlayLeftAudio = addEntry(cardAudioMenu, this, tr("Audio Wiedergeben"));
    actionRemoveLeftAudio = addEntry(cardAudioMenu, this, tr("Entfernen"));
    cardAudioMenu->addSeparator();
    actionAudioInfoRight = addInfoEntry(cardAudioMenu, this, tr("Keine Datei angegeben (Rechts)"));
    actionAddRightAudio = addEntry(cardAudioMenu, this, tr("Der Antwort eine Audiodatei zuordnen"));
    actionPlayRightAudio = addEntry(cardAudioMenu, this, tr("Audio Wiedergeben"));
    actionRemoveRightAudio = addEntry(cardAudioMenu, this, tr("Entfernen"));
    connect(actionAddLeftAudio, &QAction::triggered, this, &CMXUserMenu::AddLeftAudioFile);
    connect(actionPlayLeftAudio, &QAction::triggered, this, &CMXUserMenu::PlayLeftAudioFile);
    connect(actionRemoveLeftAudio, &QAction::triggered, this, &CMXUserMenu::RemoveLeftAudioFile);
    connect(actionAddRightAudio, &QAction::triggered, this, &CMXUserMenu::AddRightAudioFile);
    connect(actionPlayRightAudio, &QAction::triggered, this, &CMXUserMenu::PlayRightAudioFile);
    connect(actionRemoveRightAudio, &QAction::triggered, this,
            &CMXUserMenu::RemoveRightAudioFile);
    cardTableMenu->addSeparator();

    boxMenu = new QMenu(tr("Kasten"), cardTableMenu);
    cardTableMenu->addMenu(boxMenu);
    // Six entries, one per box number from 0 to 5, so boxActions[i] belongs to box i. Each action
    // carries its number and reports it through sigActivated_2 to slotMoveSelectedCardToNewCase.
    for (unsigned box = 0; box < 6; ++box) {
        auto *action = new CMXMoveToBoxAction(box, this);
        boxMenu->addAction(action);
        boxActions.append(action);
        connect(action, &CMXMoveToBoxAction::sigActivated_2, this,
                &CMXUserMenu::slotMoveSelectedCardToNewCase);
    }
}

// The lesson widgets are enabled only when a current user exists and the current category holds at
// least one lesson.
void CMXUserMenu::updateWidgetsForProfile()
{
    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    const bool hasLessons = user && !user->currentKategorieLections().isEmpty();
    ui.tableViewSelectedLection->setEnabled(hasLessons);
    ui.treeViewLearnTodos->setEnabled(hasLessons);
    ui.buttonAddToLearnTodos->setEnabled(hasLessons);
    // When lessons exist, the editors are not switched back on here; they keep whatever state
    // other code gave them.
    if (hasLessons) {
        // The learn button follows the learn selection, not merely the lessons.
        updateLearnButton();
        return;
    }
    ui.buttonLearn->setEnabled(false);
    // The type is spelled out because a braced list of different widget pointer types cannot be
    // deduced as one initializer_list.
    for (QWidget *w : std::initializer_list<QWidget *>{ui.textEditLeft, ui.textEditRight,
                                                       ui.textEditVocableDescription,
                                                       ui.checkBoxVocDesc})
        w->setEnabled(false);
}

// Enables the mind map submenu exactly when the UseFreeMind option is set. It does nothing before
// the options or the menu exist.
void CMXUserMenu::updateMindMapMenuEnabled()
{
    if (programOptions && cardMindMapMenu)
        setEntriesEnabled({cardMindMapMenu->menuAction()}, programOptions->UseFreeMind);
}

// Audio needs either player option: with UseAudioPlayer false and Use_iTunes true the submenu is
// still enabled.
void CMXUserMenu::updateAudioMenuEnabled()
{
    if (programOptions && cardAudioMenu)
        setEntriesEnabled({cardAudioMenu->menuAction()},
                          programOptions->UseAudioPlayer || programOptions->Use_iTunes);
}

// Returns an empty list when the tree has no selection model yet. Otherwise there is one index per
// selected cell, so a row with several columns can appear more than once.
QModelIndexList CMXUserMenu::selectedLectionIndexes() const
{
    return ui.treeLections->selectionModel() ? ui.treeLections->selectionModel()->selectedIndexes()
                                             : QModelIndexList();
}

// ---------------------------------------------------------------------------
// Showing the menus: scroll areas report the point in their viewport.

void CMXUserMenu::showContextMenuTodos(const QPoint &point)
{
    // Views report the point in viewport coordinates, so it is mapped to the screen from the
    // viewport. exec blocks until the menu closes.
    learnSelectionMenu->exec(ui.treeViewLearnTodos->viewport()->mapToGlobal(point));
}

// The entries are refreshed right before the menu opens. The move submenu is filled second so that
// its enabling for a top-level lesson takes effect after EnableDisableMenuItems has set it.
void CMXUserMenu::slotTreeContextMenu(const QPoint &point)
{
    EnableDisableMenuItems();
    fillMove2CatContextMenu();
    lectionTreeMenu->exec(ui.treeLections->viewport()->mapToGlobal(point));
}

// Only a user-defined category may be removed: the entry is enabled when the combo's current name
// maps to such a category.
void CMXUserMenu::showContextMenuCategories(const QPoint &point)
{
    bool removable = false;
    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    // With no user or an empty combo the remove entry stays disabled. The point is mapped from the
    // combo itself, since it is not a scroll area.
    if (user && kategorieCombo->count() > 0) {
        const std::string name = kategorieCombo->currentText().toLatin1().toStdString();
        removable = user->isKategorieUserDefined(CMXKategorie::forName(name));
    }
    actionRemoveCategory->setEnabled(removable);
    categoryMenu->exec(kategorieCombo->mapToGlobal(point));
}

// A currentCardRow of -1 means no card is being edited, so no menu opens; the profile widgets are
// still refreshed first.
void CMXUserMenu::showContextMenuEditRight(const QPoint &point)
{
    updateWidgetsForProfile();
    if (currentCardRow == -1)
        return;
    answerEditorMenu->exec(ui.textEditRight->viewport()->mapToGlobal(point));
}

// A set changesAccepted flag makes this right click do nothing else: the flag is cleared and the
// next right click opens the menu as usual.
void CMXUserMenu::showContextMenuTable(const QPoint &point)
{
    // The right click only answered the question about pending changes.
    if (changesAccepted) {
        changesAccepted = false;
        return;
    }
    updateWidgetsForProfile();
    // The row count is taken before the entries are updated. Only a single selected row gets its
    // media texts refreshed; otherwise, or when the current index or card cannot be found, the
    // info lines keep their earlier texts.
    const int rows = selectedCardTableRows();
    EnableDisableMenuItems();
    if (rows == 1 && cardFilterModel) {
        const QModelIndex current = cardIndex(ui.tableViewSelectedLection->currentIndex());
        if (const CMXVocable *card = current.isValid() ? cardAtRow(current.row()) : nullptr)
            setMediaEntries(*card);
    }
    cardTableMenu->exec(ui.tableViewSelectedLection->viewport()->mapToGlobal(point));
}

// Counts distinct rows, not cells: selected cells (2,0), (2,1) and (5,0) give 2. With no selection
// model the count is 0.
int CMXUserMenu::selectedCardTableRows() const
{
    const QItemSelectionModel *selection = ui.tableViewSelectedLection->selectionModel();
    if (!selection)
        return 0;
    QSet<int> rows;
    for (const QModelIndex &index : selection->selectedIndexes())
        rows.insert(index.row());
    return int(rows.size());
}

// Fills the card's media submenus. Each info line shows only the file name of the stored path, so
// "/a/b/pic.jpg" becomes "pic.jpg", or a message when nothing is assigned. The remove, play and
// display entries are enabled only when that side has a file. The add entries are not touched.
void CMXUserMenu::setMediaEntries(const CMXVocable &card)
{
    const auto fileName = [](const QString &path) { return QFileInfo(path).fileName(); };

    actionImageInfoLeft->setText(card.hasQuestionImage
                                     ? fileName(card.questionImageNameText)
                                     : tr("Der Frage wurde noch kein Bild zugeordnet."));
    actionDelLeftImage->setEnabled(card.hasQuestionImage);
    actionImageInfoRight->setText(card.hasAnswerImage
                                      ? fileName(card.answerImageNameText)
                                      : tr("Der Antwort wurde noch kein Bild zugeordnet."));
    actionDelRightImage->setEnabled(card.hasAnswerImage);

    actionAudioInfoLeft->setText(card.hasQuestionAudio
                                     ? fileName(card.questionAudioNameText)
                                     : tr("Der Frage wurde noch keine Audiodatei zugeordnet."));
    setEntriesEnabled({actionPlayLeftAudio, actionRemoveLeftAudio}, card.hasQuestionAudio);
    actionAudioInfoRight->setText(card.hasAnswerAudio
                                      ? fileName(card.answerAudioNameText)
                                      : tr("Der Antwort wurde noch keine Audiodatei zugeordnet."));
    setEntriesEnabled({actionPlayRightAudio, actionRemoveRightAudio}, card.hasAnswerAudio);

    actionMindMapInfoLeft->setText(card.hasQuestionMindMap
                                       ? fileName(card.questionMindMapNameText)
                                       : tr("Der Frage wurde noch keine MindMap zugeordnet"));
    setEntriesEnabled({actionDisplayLeftMindMap, actionDelLeftMindMap}, card.hasQuestionMindMap);
    actionMindMapInfoRight->setText(card.hasAnswerMindMap
                                        ? fileName(card.answerMindMapNameText)
                                        : tr("Der Antwort wurde noch keine MindMap zugeordnet"));
    setEntriesEnabled({actionDisplayRightMindMap, actionDelRightMindMap}, card.hasAnswerMindMap);
}

// ---------------------------------------------------------------------------
// Enabling by focus and selection

void CMXUserMenu::EnableDisableMenuItems()
{
    // These can be null when a submenu has not been built yet.
    QAction *const imagesMenu = menuActionOf(cardImagesMenu);
    QAction *const audioMenu = menuActionOf(cardAudioMenu);
    QAction *const mindMapMenu = menuActionOf(cardMindMapMenu);
    QAction *const boxes = menuActionOf(boxMenu);
    QAction *const moveMenu = menuActionOf(moveToCategoryMenu);
    // A card can be added only when a lesson item has been clicked.
    const bool lessonShown = clickedLectionItem != nullptr;

    // The widget holding focus decides the rules. The lesson tree, the card table and the learn
    // tree each end the method, and any other widget falls through to the defaults at the end.
    if (ui.treeLections->hasFocus()) {
        // In the tree, every lesson entry follows whether anything is selected; a new top-level
        // lesson is always possible.
        const bool any = !selectedLectionIndexes().isEmpty();
        setEntriesEnabled({actionNewLection}, true);
        setEntriesEnabled({actionSaveLection, actionDeleteLection, actionNewSubLection,
                           actionCopyLection, actionPasteLection, actionNewCard, moveMenu,
                           actionPrintLection},
                          any);
        return;
    }

    if (ui.tableViewSelectedLection->hasFocus()) {
        const int rows = selectedCardTableRows();
        // One row enables the single-card entries including images, while audio and mind maps
        // follow the program options. Several rows keep the actions that work on many cards but
        // switch off the per-card media submenus. No row leaves only a new card, and only if a
        // lesson is shown.
        if (rows == 1) {
            setEntriesEnabled({actionNewCard, actionDeleteCard, imagesMenu, actionSwapCard, boxes,
                               moveMenu, actionPrintLection},
                              true);
            updateAudioMenuEnabled();
            updateMindMapMenuEnabled();
        } else if (rows > 1) {
            setEntriesEnabled({actionNewCard, actionDeleteCard, actionSwapCard, boxes, moveMenu,
                               actionPrintLection},
                              true);
            setEntriesEnabled({imagesMenu, audioMenu, mindMapMenu}, false);
        } else {
            setEntriesEnabled({actionNewCard}, lessonShown);
            setEntriesEnabled({actionDeleteCard, imagesMenu, audioMenu, mindMapMenu,
                               actionSwapCard, boxes, moveMenu, actionPrintLection},
                              false);
        }
        return;
    }

    // Focus in the learn tree leaves every entry as the previous call set it.
    if (ui.treeViewLearnTodos->hasFocus())
        return;

    // The defaults do not touch delete lesson, the move submenu or printing, so these keep their
    // last state.
    setEntriesEnabled({actionNewLection}, true);
    setEntriesEnabled({actionNewCard}, lessonShown);
    setEntriesEnabled({actionSaveLection, actionNewSubLection, actionCopyLection,
                       actionPasteLection, actionDeleteCard, imagesMenu, audioMenu, mindMapMenu,
                       actionSwapCard, boxes},
                      false);
}

// ---------------------------------------------------------------------------
// Move to another category

void CMXUserMenu::fillMove2CatContextMenu()
{
    // Acts only when a lesson is selected and the clicked item sits directly under the root, that
    // is, a top-level lesson. Otherwise the submenu keeps its current state and its earlier
    // entries.
    if (selectedLectionIndexes().isEmpty() || !clickedLectionItem
        || clickedLectionItem->parentItem != lectionTreeRoot)
        return;
    setEntriesEnabled({moveToCategoryMenu->menuAction()}, true);

    // The same action objects also sit in the main window's move menu, so they are removed from
    // both menus before they go. Their deletion waits for the event loop, so the objects still
    // exist after this call returns.
    QMenu *windowMenu = mainWindow ? mainWindow->moveToCategoryMenu() : nullptr;
    for (CMXMyAction *action : std::as_const(moveToCategoryActions)) {
        moveToCategoryMenu->removeAction(action);
        if (windowMenu)
            windowMenu->removeAction(action);
        action->deleteLater();
    }
    moveToCategoryActions.clear();

    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (!user)
        return;
    // One folder icon from the platform's icon provider is shared by every entry.
    const QIcon folder = QFileIconProvider().icon(QFileIconProvider::Folder);
    // One entry per category of the user, in the user's order; the std::string name is read as
    // Latin-1. With no user, the old entries are gone and the submenu stays empty but enabled.
    for (const CMXKategorie &kategorie : user->kategorien()) {
        auto *action = new CMXMyAction(QString::fromLatin1(kategorie.name.c_str()), this);
        action->setIcon(folder);
        moveToCategoryActions.append(action);
    }
    // Every action is built first; this loop then connects each one to MoveLecToNewCat and adds it
    // to both menus.
    for (CMXMyAction *action : std::as_const(moveToCategoryActions)) {
        connect(action, &CMXMyAction::myActivation, this, &CMXUserMenu::MoveLecToNewCat);
        moveToCategoryMenu->addAction(action);
        if (windowMenu)
            windowMenu->addAction(action);
    }
}

// ---------------------------------------------------------------------------
// Lesson tooltip

void CMXUserMenu::slotTreeLectionsEntered(const QModelIndex &index)
{
    // The slot serves both trees: the lesson tree's model is asked first, then the learn selection
    // model.
    const CMXTreeItem *item = lectionTreeModel->treeItemAt(index);
    if (!item)
        item = learnSelectionTreeModel->treeItemAt(index);
    // Items without a lesson show no tooltip and leave the stored text unchanged.
    if (!item || !item->lection)
        return;
    // The name is shown as rich text: escaped, and filled in one pass so that
    // a "%2" in it stays text.
    treeTooltipText = tr("<b>%1</b><br />Anzahl Karten: <b>%2</b>")
                          .arg(item->lection->name.toHtmlEscaped(),
                               QString::number(item->lection->cards.size()));
    // The text waits in treeTooltipText for 200 ms. Each hovered item starts its own timer, and
    // every timer shows whatever text was stored last.
    QTimer::singleShot(200, this, &CMXUserMenu::showTreeItemTooltip);
}

void CMXUserMenu::showTreeItemTooltip()
{
    // A menu opened during the delay would be covered where the mouse is.
    if (QApplication::activePopupWidget())
        return;
    // The tooltip appears at the cursor's position when the timer fires, not where the item was
    // entered.
    QToolTip::showText(QCursor::pos(), treeTooltipText);
}
