#pragma once

#include "ui_cmxusermenu.h"

#include "csvimportprogress.h"
#include "formattoolbar.h"
#include "storage/attachments.h"

// Complete types for the slot signatures (Qt 6 meta types need them).
#include "records/cmxlection.h"
#include "records/cmxvocable.h"

#include <QColor>
#include <QList>
#include <QModelIndex>
#include <QModelIndexList>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QString>
#include <QTextCharFormat>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class CMXAppSettings;
class CMXCardSortFilterProxyModel;
class CMXEventComboBox;
class CMXImageLabel;
class CMXMoveToBoxAction;
class CMXMyAction;
class CMXTableItemDelegate;
class CMXTreeItem;
class CMXTreeItemDelegate;
class CMXTreeModel;
class CMXUserMenuHost;
class CMXVocableModel;
class QAction;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QProcess;
class QPushButton;
class QStandardItem;
class QTextEdit;

// The user's main view: category combo, lesson tree and learn-selection tree
// on the left; the filtered card table, the rich-text card editors with their
// toolbar and the card options on the right.
//
// The implementation is split by concern, one file each:
//   cmxusermenu.cpp                 construction, form slots, modified marks
//   cmxusermenu_trees.cpp           lesson tree, learn-selection items, drops
//   cmxusermenu_learnselection.cpp  learn selection, learn button, method switch
//   cmxusermenu_lessons.cpp         lesson commands (add, rename, delete, move)
//   cmxusermenu_categories.cpp      category combo commands
//   cmxusermenu_cardtable.cpp       card table set-up and the card model calls
//   cmxusermenu_editors.cpp         card editors and rich-text toolbar
//   cmxusermenu_cardcommands.cpp    new, delete, swap, boxes, multiple choice
//   cmxusermenu_menus.cpp           context menus, enabling rules, tooltip
//   cmxusermenu_media.cpp           pictures, audio, mind maps, preview, drops
//   cmxusermenu_lessonfiles.cpp     loading and saving lesson files
//   cmxusermenu_csv.cpp             CSV import and export
//   cmxusermenu_print.cpp           printing the selected lessons
//
// Waiting for the card-table classes: the form's tableViewSelectedLection is
// still a plain QTableView (promote it to CMXTableView in the form), and the
// card-model calls in cmxusermenu_cardtable.cpp work on the shown lesson's
// list directly until CMXVocableModel is created there.
class CMXUserMenu : public QWidget
{
    Q_OBJECT
public:
    explicit CMXUserMenu(QWidget *parent);
    ~CMXUserMenu() override;

    // --- construction and form (cmxusermenu.cpp) ---
    void fillCategoryCombo();
    QString currentCategoryName() const;
    // Adds or removes the editors' change connections; programmatic filling
    // of the editors is bracketed by false and true.
    void connectEditorSignals(bool on);
    // The marks read by the main window's save question.
    bool hasModifiedModels() const;
    void clearModifiedModels();
    // The lesson shown in the card table, null when none.
    CMXLection *shownLection() const;
    // Drops every reference to the user's lessons and cards (log-out; the
    // records may be deleted right after by a discard).
    void forgetUserData();

    // --- lesson trees (cmxusermenu_trees.cpp) ---
    void buildLectionTree();
    void addSubLectionItems(CMXTreeItem *item);
    void addLearnSelectionItems(CMXTreeItem *item);
    void copyCardsIntoLection(const CMXVocable *card, CMXLection *lesson);
    void restoreLearnTreeExpansion();
    void restoreExpansionStates(QStandardItem *item, int row);
    // The lesson-tree item of a lesson, null when it is not shown.
    CMXTreeItem *findLectionItem(const CMXLection *lesson) const;

    // --- learn selection (cmxusermenu_learnselection.cpp) ---
    void rebuildLearnSelectionTree();
    void collectLearnSelection(CMXLection *lesson);
    void collectLearnSelectionRecursive(CMXLection *lesson);
    void updateLearnButton();
    // Detaches and re-attaches the learn-selection model (collapses and repaints).
    void reattachLearnSelectionModel();
    void switchLearningMethod(int methodId);

    // --- lesson commands (cmxusermenu_lessons.cpp) ---
    // Files the given lesson, or a new one when lesson is empty, under
    // parentItem and takes it: the user owns it at top level, else the
    // parent lesson. False when it was not filed; lesson then still holds
    // it (a refused new lesson too, which goes with it).
    bool insertLection(QStandardItem *parentItem, const QString &name,
                       std::unique_ptr<CMXLection> &lesson, bool createItem);
    // Sets renameRefused when the item's text names a sibling lesson.
    bool isDuplicateLectionName(const QModelIndex &index);

    // --- card table (cmxusermenu_cardtable.cpp) ---
    void setupCardTable();
    void fillFilterCombo();
    // The card-model calls of the other concerns.
    void showLectionCards(CMXLection *lesson);
    void resetCardModel();
    CMXVocable *cardAtRow(int row) const;
    void removeCardsFromTable(const QList<CMXVocable *> &cards);
    bool cardsModified() const;
    void setCardsModified(bool on);
    // The card-model index of an index of the table (or of the card model);
    // invalid for anything else.
    QModelIndex cardIndex(const QModelIndex &index) const;
    // The table's index of a card row, invalid while the filter hides it.
    QModelIndex tableIndexOfCard(int row, int column = 0) const;
    // A table cell editor stored its text: load the card, go on to the next
    // row after an answer in a new row.
    void tableCellStored(const QModelIndex &index);

    // --- card editors (cmxusermenu_editors.cpp) ---
    void setupFormatToolbar();
    void commitCurrentCard(int row);
    void loadCardIntoEditor(CMXVocable *card);
    void saveEditorToCard();
    void selectTableRow(int row);
    void clearEditor();
    void disableEditor();
    QTextEdit *currentEditor() const;
    void mergeFormatOnWordOrSelection(const QTextCharFormat &format);
    void updateFormatToolbar();
    void updateToolbarFromCursor(QTextEdit *editor);
    void fontChanged(const QFont &font);
    void colorChanged(const QColor &color);
    void alignmentChanged(Qt::Alignment alignment);
    void moveCursorToEndOfBlock(QTextEdit *editor);
    // Text typed into the empty editor comes in the standard card font.
    void keepCardFontForTyping(QTextEdit *editor);
    // The editors' content into the card: texts, multiple-choice flag.
    void storeEditorsIntoCard(CMXVocable *card);
    // The card's answer into the answer editor: a multiple-choice answer as
    // the plain text it is, any other as rich text.
    void loadAnswerIntoEditor(const CMXVocable &card);
    // Enables or disables the question and answer editors, the mnemonic
    // check box and the formatting toolbar.
    void enableEditorArea(bool on);
    // The card of currentCardRow, null when there is none.
    CMXVocable *currentCard() const;

    // --- card commands (cmxusermenu_cardcommands.cpp) ---
    void markCurrentBoxAction(int box);

    // --- menus (cmxusermenu_menus.cpp) ---
    void createMenus();
    void updateWidgetsForProfile();
    void updateMindMapMenuEnabled();
    void updateAudioMenuEnabled();
    QModelIndexList selectedLectionIndexes() const;
    void createCardTableMenu();
    // The number of card-table rows with a selected cell.
    int selectedCardTableRows() const;
    // The media entries of the card menu for one card.
    void setMediaEntries(const CMXVocable &card);

    // --- media (cmxusermenu_media.cpp) ---
    void readQuestionAudioFile(const QString &fileName);
    void readAnswerAudioFile(const QString &fileName);
    // Write the side's attachment into the private folder for opened
    // attachments; the path, or empty when it could not be written.
    QString writeAudioFile(CMXVocable *card, int side);
    QString writeMindMapFile(CMXVocable *card, int side);
    // The steps shared by audio and mind maps (side 0 the question, any
    // other the answer).
    void readAttachmentFile(Attachments::Kind kind, int side, const QString &fileName);
    // Tells the user that the file is not attached: with it the profile
    // could no longer be stored.
    void refuseAttachmentTooLarge(const QString &fileName);
    void removeAttachment(Attachments::Kind kind, int side);
    QString writeAttachmentFile(Attachments::Kind kind, CMXVocable *card, int side);
    void openAttachment(Attachments::Kind kind, int side, CMXVocable *card,
                        const QString &program);
    // The card that attachments go to: the table's current index, through
    // the filter; null when that gives no card.
    CMXVocable *attachmentCard() const;
    // Hides the hover preview (the mouse moved onto it).
    void hidePreview();

    // --- CSV (cmxusermenu_csv.cpp) ---
    void showCsvFormatError();
    // A file over the import's bounds, or more than memory holds.
    void showCsvTooLarge();

    // --- printing (cmxusermenu_print.cpp) ---
    // The lessons of lesson-tree indexes, in their order; indexes of no
    // lesson are left out.
    std::vector<CMXLection *> lectionsOfIndexes(const QModelIndexList &indexes) const;

    // ======================================================================
    // Members

    Ui::CMXUserMenuClass ui;

    // Program settings record, set by the main window before the first refresh.
    CMXAppSettings *programOptions = nullptr;
    // The parent when it is the main window, else null.
    CMXUserMenuHost *mainWindow = nullptr;

    // Card table.
    CMXVocableModel *vocableModel = nullptr;
    CMXCardSortFilterProxyModel *cardFilterModel = nullptr;
    CMXTableItemDelegate *tableDelegate = nullptr;

    // Lesson trees.
    CMXTreeModel *lectionTreeModel = nullptr;
    CMXTreeModel *learnSelectionTreeModel = nullptr;
    // The invisible root item of lectionTreeModel: parent of every top-level
    // lesson item. A plain item, not a lesson item.
    QStandardItem *lectionTreeRoot = nullptr;
    QList<CMXTreeItem *> topLectionItems;
    CMXTreeItemDelegate *treeItemDelegate = nullptr;
    // Item of the lesson whose cards the table shows; null when none. Kept
    // pointing at a live item whenever lesson-tree rows go away.
    CMXTreeItem *clickedLectionItem = nullptr;

    // Categories.
    QString shownKategorieName;
    CMXEventComboBox *kategorieCombo = nullptr;
    // 0 switch, 1 adding, 2 renaming.
    int categoryEditMode = 0;
    int previousKategorieIndex = -1;
    QLabel *addCatWidget = nullptr;
    QLabel *addCatLabel = nullptr;
    QLineEdit *addCatEdit = nullptr;
    QPushButton *addCatOkButton = nullptr;
    QPushButton *addCatCloseButton = nullptr;

    // Learn selection: the lessons shown at top level of the learn-selection
    // tree, in the order of collection.
    QList<CMXLection *> learnSelectionLections;

    // Lesson commands.
    bool renameRefused = false;

    // Card editors.
    int currentCardRow = -1;
    bool editorsModified = false;
    QString pendingTableText;
    bool pendingQuestionText = false;
    bool pendingAnswerText = false;
    bool skipNextModification = false;
    QTextEdit *lastCursorEditor = nullptr;
    bool changesAccepted = false;
    bool editorHasCard = false;
    CMXFormatToolbar formatToolbar;

    // Menus and their actions.
    QMenu *learnSelectionMenu = nullptr;
    QMenu *lectionTreeMenu = nullptr;
    QMenu *csvMenu = nullptr;
    QMenu *moveToCategoryMenu = nullptr;
    QList<CMXMyAction *> moveToCategoryActions;
    QMenu *cardTableMenu = nullptr;
    QMenu *cardImagesMenu = nullptr;
    QMenu *cardMindMapMenu = nullptr;
    QMenu *cardAudioMenu = nullptr;
    QMenu *boxMenu = nullptr;
    QList<CMXMoveToBoxAction *> boxActions;
    QMenu *categoryMenu = nullptr;
    QMenu *answerEditorMenu = nullptr;
    QMenu *multipleChoiceMenu = nullptr;
    QString treeTooltipText;
    // answer editor
    QAction *actionTrueAnswerRight = nullptr;
    QAction *actionFakeAnswerRight = nullptr;
    // categories
    QAction *actionAddCategory = nullptr;
    QAction *actionRemoveCategory = nullptr;
    QAction *actionRenameCategory = nullptr;
    // learn selection
    QAction *actionRemoveFromLearnSelection = nullptr;
    // lesson tree
    QAction *actionNewLection = nullptr;
    QAction *actionNewSubLection = nullptr;
    QAction *actionLoadLection = nullptr;
    QAction *actionSaveLection = nullptr;
    QAction *actionDeleteLection = nullptr;
    QAction *actionCopyLection = nullptr;
    QAction *actionPasteLection = nullptr;
    QAction *actionCsvImport = nullptr;
    QAction *actionCsvExport = nullptr;
    QAction *actionPrintLection = nullptr;
    // card table
    QAction *actionNewCard = nullptr;
    QAction *actionDeleteCard = nullptr;
    QAction *actionSwapCard = nullptr;
    QAction *actionImageInfoLeft = nullptr;
    QAction *actionAddLeftImage = nullptr;
    QAction *actionDelLeftImage = nullptr;
    QAction *actionImageInfoRight = nullptr;
    QAction *actionAddRightImage = nullptr;
    QAction *actionDelRightImage = nullptr;
    QAction *actionMindMapInfoLeft = nullptr;
    QAction *actionAddLeftMindMap = nullptr;
    QAction *actionDisplayLeftMindMap = nullptr;
    QAction *actionDelLeftMindMap = nullptr;
    QAction *actionMindMapInfoRight = nullptr;
    QAction *actionAddRightMindMap = nullptr;
    QAction *actionDisplayRightMindMap = nullptr;
    QAction *actionDelRightMindMap = nullptr;
    QAction *actionAudioInfoLeft = nullptr;
    QAction *actionAddLeftAudio = nullptr;
    QAction *actionPlayLeftAudio = nullptr;
    QAction *actionRemoveLeftAudio = nullptr;
    QAction *actionAudioInfoRight = nullptr;
    QAction *actionAddRightAudio = nullptr;
    QAction *actionPlayRightAudio = nullptr;
    QAction *actionRemoveRightAudio = nullptr;
    // "Liste drucken": in no menu of the view; the main window disables it.
    QAction *actionPrintList = nullptr;

    // Media.
    int dropSide = 0;
    // Persistent: the preview timer fires after the table may have changed.
    QPersistentModelIndex hoveredIndex;
    CMXImageLabel *previewImageLabel = nullptr;
    CMXImageLabel *previewCaptionLabel = nullptr;
    QProcess *mindMapProcess = nullptr;
    QProcess *audioProcess = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    // 0 to 82
    void TextBoldShortCut();
    void TextItalicShortCut();
    void TextUnderlineShortCut();
    void TextBold();
    void TextUnderline();
    void TextItalic();
    void TextFamily(const QString &family);
    void TextSize(const QString &size);
    void TextStyle(int styleIndex);
    void TextColor();
    void TextAlignLeft();
    void TextAlignCenter();
    void TextAlignRight();
    void LeftText_cursorPositionChanged();
    void RightText_cursorPositionChanged();
    void BridgeText_cursorPositionChanged();
    void Text_currentCharFormatChanged(const QTextCharFormat &format);
    void slotSaveExpansionStates(const QModelIndex &index);
    void slotEditorClosed(QWidget *editor);
    void on_btnHelp_clicked();
    void on_buttonAddToLearnTodos_clicked();
    void on_checkBoxMultipleChoice_stateChanged(int state);
    void on_checkBoxVocDesc_stateChanged(int state);
    void on_checkBoxShowImage_stateChanged(int state);
    void AddCat();
    void WidgetAddCategory();
    void CloseAddCatWidget();
    void RemoveCategory();
    void RenameCategory();
    void ImportCSVIntoLection();
    void ExportLectionAsCSV();
    void on_buttonMoveSpliiterToRight_clicked();
    void on_buttonMoveSplitterToLeft_clicked();
    void on_buttonSaveMisc_clicked();
    void showContextMenuTodos(const QPoint &point);
    void slotTreeContextMenu(const QPoint &point);
    void showContextMenuTable(const QPoint &point);
    void showContextMenuCategories(const QPoint &point);
    void showContextMenuEditRight(const QPoint &point);
    void slotTreeClicked(const QModelIndex &index);
    void MouseHoverTableItem(const QModelIndex &index);
    void DisplayImage();
    bool NewVocable();
    void RemoveSelectedVocableInTable();
    void AddLection();
    void AddSubLection();
    void DeleteLection();
    void LoadLection();
    void SaveLection();
    void FilterTableView(const QString &text);
    void UpdateFilter(int index);
    void CategoryChanged(const QString &kategorieName);
    void HelperAddImage(int side, const QString &fileName);
    void HelperAddImage(int side);
    void AddRightImage();
    void AddLeftImage();
    void DelLeftImage();
    void DelRightImage();
    void HelperDelImage(int side);
    void DelImage();
    void HelperAddMindMap(int side, const QString &fileName);
    void HelperAddMindMap(int side);
    void AddLeftMindMap();
    void AddRightMindMap();
    void DisplayLeftMindMap();
    void DisplayRightMindMap();
    void HelperDelMindMap(int side);
    void DelLeftMindMap();
    void DelRightMindMap();
    void HelperAddAudioFile(int side);
    void AddRightAudioFile();
    void AddLeftAudioFile();
    void HelperRemoveAudio(int side);
    void RemoveRightAudioFile();
    void RemoveLeftAudioFile();
    void PlayLeftAudioFile();
    void PlayRightAudioFile();
    void SwapVoc();
    void AddTrueMCLeft();
    void AddTrueMCRight();
    void AddFakeMCLeft();
    void AddFakeMCRight();
    void slotTreeLectionsEntered(const QModelIndex &index);

public slots:
    // 83 to 109
    void slotPrintLection();
    void RealignTableColumns();
    void slotTreeDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void slotRemoveLectionFromContainer(CMXLection *lesson);
    void slotRenameItem();
    void EnableDisableMenuItems();
    void TableValueChangedTo(const QModelIndex &index);
    void fillMove2CatContextMenu();
    void cardWasModified();
    void MiscVocDataSurelyChanged(const QString &text);
    void SetTabstopForEselsbruecke(bool on);
    void SetShowPicture(bool on);
    void SetLearningMethod_Timed();
    void SetLearningMethod_Random();
    void SetLearningMethod_Sequence();
    void MoveLecToNewCat(const QString &kategorieName);
    void removeSelected();
    void removeSelectedIndices(const QModelIndexList &indexes);
    void HelperPlayAudio(int side);
    void HelperPlayAudio(int side, CMXVocable *card);
    void HelperDisplayMindMap(int side, CMXVocable *card);
    void HelperDisplayMindMap(int side);
    QList<bool> CurrentCheckBoxStates();
    void slotExchangeVocables(CMXVocable *first, CMXVocable *second, int firstRow, int secondRow);
    void slotInternallyMoveVocables(std::vector<CMXVocable *>::iterator position,
                                    std::vector<CMXVocable *> cards);
    void DeleteLectionInLowerTree();
    void clearTextEditWhenCursorPositionChanges(QTextEdit *left, QTextEdit *right,
                                                QTextEdit *bridge);

private slots:
    // 110 to 112
    void slotDeleteLastNewVocable(bool within);
    void showTreeItemTooltip();
    void slotMoveSelectedCardToNewCase(uint box);

private:
    // The lesson-file tests choose how soon the CSV import's progress shows;
    // the editor tests answer the colour chooser.
    friend class TestUserViewFiles;
    friend class TestCardEditors;

    void setupLessonTrees();
    void buildAddCategoryEditor();
    void createShortcuts();
    // Keeps clickedLectionItem on a live item when lesson-tree rows go away.
    void lessonRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void lessonRowsRemoved();
    // Shows the lesson in the table again, or clears the table when its item is gone.
    void repointShownLection(CMXLection *lesson);

    // Lesson whose item was in rows being removed; re-pointed afterwards.
    CMXLection *m_lessonLosingItem = nullptr;
    bool m_rebuildingLectionTree = false;

    // CSV import: how long an import runs before its progress shows.
    int m_csvProgressShowAfterMs = CCsvImportProgressDialog::kShowAfterMs;

    // Picks a text colour; Qt's colour dialog unless a test replaces it.
    // An invalid colour means the choice was cancelled.
    std::function<QColor(const QColor &initial, QWidget *parent)> chooseColor;
};
