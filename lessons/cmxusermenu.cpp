// The user's main view: construction, the small slots of the form and the
// modified marks.

#include "cmxusermenu.h"

#include "app/cmxdataholder.h"
#include "cmxeventcombobox.h"
#include "cmximagelabel.h"
#include "cmxtreeitem.h"
#include "cmxtreeitemdelegate.h"
#include "cmxtreemodel.h"
#include "cmxusermenuhost.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

#include <QColorDialog>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

CMXUserMenu::CMXUserMenu(QWidget *parent)
    : QWidget(parent)
    , chooseColor([](const QColor &initial, QWidget *owner) {
        return QColorDialog::getColor(initial, owner);
    })
{
    ui.setupUi(this);
    // dynamic_cast gives null when the parent is absent or is not a CMXUserMenuHost, so every
    // later use of mainWindow in this file checks it first.
    mainWindow = dynamic_cast<CMXUserMenuHost *>(parent);

    lectionTreeModel = new CMXTreeModel(this);
    // The model gets a back pointer to this view; the learn-selection model below gets the same.
    lectionTreeModel->owner = this;
    // No automatic sorting: the trees show the lessons in list order until the
    // user clicks a header (Qt 6 would otherwise sort at each model change).
    ui.treeLections->header()->setSortIndicator(-1, Qt::AscendingOrder);
    ui.treeLections->setModel(lectionTreeModel);
    // The lesson controller shares this model. The destructor clears that pointer again, but only
    // while it still points at this view's model.
    CMXDataHolder::instance()->ctrlLection.lessonTreeModel = lectionTreeModel;

    learnSelectionTreeModel = new CMXTreeModel(this);
    // The flag tells the two CMXTreeModel instances apart: the first keeps its default, and this
    // one marks the learn-selection tree.
    learnSelectionTreeModel->isLessonTree = false;
    learnSelectionTreeModel->owner = this;
    ui.treeViewLearnTodos->setAcceptDrops(true);
    ui.treeViewLearnTodos->header()->setSortIndicator(-1, Qt::AscendingOrder);
    ui.treeViewLearnTodos->setModel(learnSelectionTreeModel);

    setupCardTable();

    // The category combo is made in code, not in the form, and takes stretch 1 in katLayout. Its
    // context menu and index changes are connected below.
    kategorieCombo = new CMXEventComboBox(this);
    kategorieCombo->setObjectName(QStringLiteral("kategorieCombo"));
    kategorieCombo->setContextMenuPolicy(Qt::CustomContextMenu);
    kategorieCombo->setIconSize(QSize(16, 16));
    kategorieCombo->setMaxVisibleItems(100);
    ui.katLayout->addWidget(kategorieCombo, 1);
    kategorieCombo->show();

    ui.treeViewLearnTodos->setContextMenuPolicy(Qt::CustomContextMenu);
    ui.tableViewSelectedLection->setContextMenuPolicy(Qt::CustomContextMenu);
    ui.textEditRight->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui.treeViewLearnTodos, &QWidget::customContextMenuRequested, this,
            &CMXUserMenu::showContextMenuTodos);
    connect(ui.tableViewSelectedLection, &QWidget::customContextMenuRequested, this,
            &CMXUserMenu::showContextMenuTable);
    connect(kategorieCombo, &QWidget::customContextMenuRequested, this,
            &CMXUserMenu::showContextMenuCategories);
    connect(ui.textEditRight, &QWidget::customContextMenuRequested, this,
            &CMXUserMenu::showContextMenuEditRight);
    QTableView *table = ui.tableViewSelectedLection;
    // Both pressed and activated reach TableValueChangedTo, so a mouse press and a keyboard
    // activation of a cell end in the same slot. Activated also realigns the columns.
    connect(table, &QAbstractItemView::pressed, this, &CMXUserMenu::TableValueChangedTo);
    connect(table, &QAbstractItemView::activated, this, &CMXUserMenu::TableValueChangedTo);
    connect(table, &QAbstractItemView::clicked, this, &CMXUserMenu::RealignTableColumns);
    connect(table, &QAbstractItemView::activated, this, &CMXUserMenu::RealignTableColumns);
    connect(table, &QAbstractItemView::entered, this, &CMXUserMenu::MouseHoverTableItem);
    // Expanding and collapsing both go to the same slot, so the stored states follow every change
    // of the learn-selection tree.
    connect(ui.treeViewLearnTodos, &QTreeView::expanded, this,
            &CMXUserMenu::slotSaveExpansionStates);
    connect(ui.treeViewLearnTodos, &QTreeView::collapsed, this,
            &CMXUserMenu::slotSaveExpansionStates);
    connect(ui.splitter, &QSplitter::splitterMoved, this, &CMXUserMenu::RealignTableColumns);
    connect(ui.lineEditFilterFor, &QLineEdit::textChanged, this, &CMXUserMenu::FilterTableView);
    // Qt 6 has no text variant of currentIndexChanged; the entry's text is
    // what the category slot works with.
    connect(kategorieCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { CategoryChanged(kategorieCombo->itemText(index)); });

    createMenus();

    ui.buttonMoveSpliiterToRight->hide();
    ui.buttonMoveSplitterToLeft->hide();
    // Runs after createMenus, and only when the parent is the host, so the host's menu entries
    // match the view as it was just built.
    if (mainWindow)
        mainWindow->EnableDisableMenuItems();

    // Both preview labels start hidden. Their owner callback hides the preview as soon as the
    // mouse reaches either label.
    previewImageLabel = new CMXImageLabel(this);
    previewImageLabel->owner = [this] { hidePreview(); };
    previewImageLabel->setScaledContents(true);
    previewImageLabel->hide();
    previewCaptionLabel = new CMXImageLabel(this);
    previewCaptionLabel->owner = [this] { hidePreview(); };
    previewCaptionLabel->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fafafa, stop:0.4 #f4f4f4, "
        "stop:0.5 #e7e7e7, stop:1 #fafafa);"));
    previewCaptionLabel->hide();

    ui.textEditLeft->setAcceptDrops(true);
    ui.textEditRight->setAcceptDrops(true);
    ui.textEditLeft->setFocusPolicy(Qt::StrongFocus);
    ui.textEditRight->setFocusPolicy(Qt::StrongFocus);
    ui.textEditVocableDescription->setAcceptDrops(false);
    ui.lineEditFilterFor->setAcceptDrops(false);
    ui.checkBoxVocDesc->setFocusPolicy(Qt::NoFocus);

    buildAddCategoryEditor();

    fillFilterCombo();
    // The toolbar must know its controls before the editor area goes off.
    setupFormatToolbar();
    // The editors stay disabled until a card is loaded. Their change signals are connected only
    // after this set-up, so the set-up's own text changes mark no card as modified.
    disableEditor();
    // No card is loaded yet: nothing to store and no card to mark.
    ui.buttonSaveMisc->setEnabled(false);
    ui.checkBoxMultipleChoice->setEnabled(false);
    connectEditorSignals(true);

    // This must come after both models are created above, because it connects to lectionTreeModel
    // and takes its invisible root.
    setupLessonTrees();

    ui.textEditLeft->installEventFilter(this);
    ui.textEditRight->installEventFilter(this);
    // Drags over an editor arrive at its viewport.
    ui.textEditLeft->viewport()->installEventFilter(this);
    ui.textEditRight->viewport()->installEventFilter(this);

    createShortcuts();
}

CMXUserMenu::~CMXUserMenu()
{
    // The controller must not keep a model that dies with this view.
    CMXCtrlLection &controller = CMXDataHolder::instance()->ctrlLection;
    // A model of another view stays with the controller; only this view's model is taken away.
    if (controller.lessonTreeModel == lectionTreeModel)
        controller.lessonTreeModel = nullptr;
    // QWidget's destructor closes this view and deletes its children once
    // this body is done: an open editor then commits and closes as it loses
    // the focus. Nothing they send may reach the part of the view that is
    // already gone; the edit is dropped.
    const QList<QObject *> children = findChildren<QObject *>();
    // findChildren searches recursively, so every descendant's connections to this view are cut,
    // not only those of direct children.
    for (const QObject *child : children)
        disconnect(child, nullptr, this, nullptr);
}

void CMXUserMenu::setupLessonTrees()
{
    // Both pointers start cleared. The root is set again at the end, once the model's header and
    // delegate are in place.
    lectionTreeRoot = nullptr;
    clickedLectionItem = nullptr;

    QTreeView *lessons = ui.treeLections;
    lessons->setAnimated(true);
    lessons->setHeaderHidden(false);
    lessons->setDragEnabled(true);
    lessons->setAcceptDrops(true);
    lessons->setDragDropMode(QAbstractItemView::DragDrop);
    // The model offers copies only; see CMXTreeModel::supportedDragActions.
    lessons->setDefaultDropAction(Qt::CopyAction);
    lessons->setContextMenuPolicy(Qt::CustomContextMenu);
    lessons->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The tooltip follows the mouse over the items.
    lessons->setMouseTracking(true);
    // The viewport accepts drops too, because drag events reach a view's viewport rather than the
    // view itself.
    lessons->viewport()->setAcceptDrops(true);
    lessons->setDropIndicatorShown(false);

    QTreeView *learn = ui.treeViewLearnTodos;
    learn->setHeaderHidden(false);
    learn->setDragDropMode(QAbstractItemView::DropOnly);
    learn->setDefaultDropAction(Qt::CopyAction);
    learn->viewport()->setAcceptDrops(true);
    learn->setDropIndicatorShown(false);
    learn->setMouseTracking(true);
    ui.tableViewSelectedLection->setDropIndicatorShown(false);

    connect(lessons, &QAbstractItemView::activated, this, &CMXUserMenu::slotTreeClicked);
    connect(lessons, &QAbstractItemView::clicked, this, &CMXUserMenu::slotTreeClicked);
    connect(lessons, &QWidget::customContextMenuRequested, this,
            &CMXUserMenu::slotTreeContextMenu);
    connect(lessons, &QAbstractItemView::entered, this, &CMXUserMenu::slotTreeLectionsEntered);
    connect(learn, &QAbstractItemView::entered, this, &CMXUserMenu::slotTreeLectionsEntered);
    // Changes to tree data, such as an item renamed through the delegate, reach
    // slotTreeDataChanged. The two row signals keep clickedLectionItem valid.
    connect(lectionTreeModel, &QAbstractItemModel::dataChanged, this,
            &CMXUserMenu::slotTreeDataChanged);
    connect(lectionTreeModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &CMXUserMenu::lessonRowsAboutToBeRemoved);
    connect(lectionTreeModel, &QAbstractItemModel::rowsRemoved, this,
            &CMXUserMenu::lessonRowsRemoved);

    treeItemDelegate = new CMXTreeItemDelegate(this);
    lessons->setItemDelegate(treeItemDelegate);
    connect(treeItemDelegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *editor) { slotEditorClosed(editor); });

    lectionTreeRoot = lectionTreeModel->invisibleRootItem();
    lectionTreeModel->setHorizontalHeaderLabels({tr("Lektionen")});
    learnSelectionTreeModel->setHorizontalHeaderLabels({tr("Lernauswahl")});
}

void CMXUserMenu::buildAddCategoryEditor()
{
    // A top-level label holding a small editor; the category commands use the
    // combo's own editing, so it stays hidden.
    addCatWidget = new QLabel(nullptr);
    // Qt::Window makes the label a top-level window of its own. Because this view is its parent,
    // it is still deleted with the view.
    addCatWidget->setParent(this, Qt::Window);
    addCatEdit = new QLineEdit(addCatWidget);
    addCatOkButton = new QPushButton(tr("Ok"), addCatWidget);
    addCatCloseButton = new QPushButton(tr("Abbrechen"), addCatWidget);
    addCatLabel = new QLabel(tr("Neue Kategorie:"), addCatWidget);
    // Every part of the add-category editor starts hidden; the connections below still work if it
    // is ever shown.
    for (QWidget *w : std::initializer_list<QWidget *>{addCatWidget, addCatEdit, addCatOkButton,
                                                       addCatCloseButton, addCatLabel})
        w->hide();
    connect(addCatOkButton, &QPushButton::clicked, this, &CMXUserMenu::AddCat);
    connect(addCatCloseButton, &QPushButton::clicked, this, &CMXUserMenu::CloseAddCatWidget);
}

void CMXUserMenu::createShortcuts()
{
    auto *bold = new QShortcut(QKeySequence(QStringLiteral("Ctrl+B")), this);
    auto *italic = new QShortcut(QKeySequence(QStringLiteral("Ctrl+I")), this);
    auto *underline = new QShortcut(QKeySequence(QStringLiteral("Ctrl+U")), this);
    connect(bold, &QShortcut::activated, this, &CMXUserMenu::TextBoldShortCut);
    connect(italic, &QShortcut::activated, this, &CMXUserMenu::TextItalicShortCut);
    connect(underline, &QShortcut::activated, this, &CMXUserMenu::TextUnderlineShortCut);
}

void CMXUserMenu::connectEditorSignals(bool on)
{
    QTextEdit *left = ui.textEditLeft;
    QTextEdit *right = ui.textEditRight;
    QTextEdit *bridge = ui.textEditVocableDescription;
    // With UniqueConnection, a second call with true adds no second connection, so one text change
    // still calls cardWasModified once. For example, a program filling the editors calls false,
    // sets the texts, then calls true.
    if (on) {
        for (QTextEdit *editor : {left, right, bridge}) {
            connect(editor, &QTextEdit::currentCharFormatChanged, this,
                    &CMXUserMenu::Text_currentCharFormatChanged, Qt::UniqueConnection);
            connect(editor, &QTextEdit::textChanged, this, &CMXUserMenu::cardWasModified,
                    Qt::UniqueConnection);
        }
        connect(left, &QTextEdit::cursorPositionChanged, this,
                &CMXUserMenu::LeftText_cursorPositionChanged, Qt::UniqueConnection);
        connect(right, &QTextEdit::cursorPositionChanged, this,
                &CMXUserMenu::RightText_cursorPositionChanged, Qt::UniqueConnection);
        connect(bridge, &QTextEdit::cursorPositionChanged, this,
                &CMXUserMenu::BridgeText_cursorPositionChanged, Qt::UniqueConnection);
        // QCheckBox::clicked fires only on a user click, not on setChecked, so setting the box
        // from a card marks nothing modified.
        connect(ui.checkBoxMultipleChoice, &QCheckBox::clicked, this,
                &CMXUserMenu::cardWasModified, Qt::UniqueConnection);
        return;
    }
    // This branch removes exactly the set made above. Disconnecting a connection that is not there
    // does nothing, so two calls with false are harmless.
    for (QTextEdit *editor : {left, right, bridge}) {
        disconnect(editor, &QTextEdit::currentCharFormatChanged, this,
                   &CMXUserMenu::Text_currentCharFormatChanged);
        disconnect(editor, &QTextEdit::textChanged, this, &CMXUserMenu::cardWasModified);
    }
    disconnect(left, &QTextEdit::cursorPositionChanged, this,
               &CMXUserMenu::LeftText_cursorPositionChanged);
    disconnect(right, &QTextEdit::cursorPositionChanged, this,
               &CMXUserMenu::RightText_cursorPositionChanged);
    disconnect(bridge, &QTextEdit::cursorPositionChanged, this,
               &CMXUserMenu::BridgeText_cursorPositionChanged);
    disconnect(ui.checkBoxMultipleChoice, &QCheckBox::clicked, this,
               &CMXUserMenu::cardWasModified);
}

void CMXUserMenu::fillCategoryCombo()
{
    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    // Without a current user, the combo keeps its old entries.
    if (!user)
        return;
    const int remembered = user->currentKategorie;
    // Clearing and adding entries change the current index. Each change reaches CategoryChanged
    // through the lambda connected in the constructor.
    kategorieCombo->clear();
    for (const CMXKategorie &kategorie : user->kategorien()) {
        // The category name's bytes are read as Latin-1.
        kategorieCombo->addItem(QString::fromLatin1(kategorie.name.c_str()));
        // The remembered index is set again after each added entry. With remembered 2 and three
        // categories, it is accepted once the third entry exists.
        kategorieCombo->setCurrentIndex(remembered);
    }
    kategorieCombo->setIconSize(QSize(0, 0));
    for (int i = 0; i < kategorieCombo->count(); ++i)
        kategorieCombo->setItemIcon(i, QIcon(QStringLiteral(":/img/spacer.png")));
    // An index below 0 or above 1000 after filling falls back to the first entry.
    if (kategorieCombo->currentIndex() < 0 || kategorieCombo->currentIndex() > 1000)
        kategorieCombo->setCurrentIndex(0);
}

QString CMXUserMenu::currentCategoryName() const
{
    // The entry, not the edit field: while a category is being added or
    // renamed the field holds typed text that names no category yet.
    return kategorieCombo ? kategorieCombo->itemText(kategorieCombo->currentIndex()) : QString();
}

bool CMXUserMenu::hasModifiedModels() const
{
    // True when either tree model or the card table carries a mark. This is what the host's save
    // question reads.
    return lectionTreeModel->modified || learnSelectionTreeModel->modified || cardsModified();
}

void CMXUserMenu::clearModifiedModels()
{
    lectionTreeModel->modified = false;
    learnSelectionTreeModel->modified = false;
    // The card mark is reset through the card-table helper, not through a model flag of its own.
    setCardsModified(false);
}

CMXLection *CMXUserMenu::shownLection() const
{
    return clickedLectionItem ? clickedLectionItem->lection : nullptr;
}

void CMXUserMenu::forgetUserData()
{
    // The editor and the card model let go of the cards before any tree items are removed, so
    // nothing is left pointing into the user's records.
    clearEditor();
    resetCardModel();
    clickedLectionItem = nullptr;
    m_lessonLosingItem = nullptr;
    // The flag makes the two row-removal slots ignore this bulk removal. clickedLectionItem is
    // already null, so there is nothing to re-point.
    m_rebuildingLectionTree = true;
    lectionTreeModel->removeRows(0, lectionTreeModel->rowCount());
    m_rebuildingLectionTree = false;
    // The learn-selection model needs no flag, because only lectionTreeModel is connected to the
    // row-removal slots.
    learnSelectionTreeModel->removeRows(0, learnSelectionTreeModel->rowCount());
    topLectionItems.clear();
    learnSelectionLections.clear();
    // Any pending hover preview loses its cell.
    hoveredIndex = QModelIndex();
}

// ---------------------------------------------------------------------------
// Keeping clickedLectionItem on a live item

void CMXUserMenu::lessonRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    // The flag guards rebuilds, so this check only handles single lesson removals.
    if (!clickedLectionItem || m_rebuildingLectionTree)
        return;
    // Is the shown item one of the rows, or below one of them?
    for (QModelIndex index = clickedLectionItem->index(); index.isValid();
         index = index.parent()) {
        // The loop walks up from the shown item through its ancestors. For example, if the shown
        // item is row 0 under top-level row 3, removing rows 2 to 4 of the root matches at row 3.
        // The lesson is kept instead of the item, because the item is about to be deleted.
        if (index.parent() == parent && index.row() >= first && index.row() <= last) {
            m_lessonLosingItem = clickedLectionItem->lection;
            clickedLectionItem = nullptr;
            return;
        }
    }
}

void CMXUserMenu::lessonRowsRemoved()
{
    if (!m_lessonLosingItem || m_rebuildingLectionTree)
        return;
    CMXLection *lesson = m_lessonLosingItem;
    m_lessonLosingItem = nullptr;
    // After the rows are gone, the lesson is looked up again. If it still has an item somewhere,
    // for example elsewhere in the tree, the table keeps showing it.
    repointShownLection(lesson);
}

void CMXUserMenu::repointShownLection(CMXLection *lesson)
{
    // A null lesson and a lesson with no tree item both leave clickedLectionItem null, and both
    // lead to the clearing below.
    clickedLectionItem = lesson ? findLectionItem(lesson) : nullptr;
    if (clickedLectionItem)
        return;
    // The lesson left the tree: nothing may be edited into its cards any more.
    clearEditor();
    resetCardModel();
}

// ---------------------------------------------------------------------------
// Small slots of the form

void CMXUserMenu::on_btnHelp_clicked()
{
    CMXDataHolder::instance()->showHelp(3);
}

void CMXUserMenu::on_checkBoxMultipleChoice_stateChanged(int)
{
    // The three check-box slots only forward the change to the host, and only when the parent is
    // the host.
    if (mainWindow)
        mainWindow->ToggleMenuEntries();
}

void CMXUserMenu::on_checkBoxVocDesc_stateChanged(int)
{
    if (mainWindow)
        mainWindow->ToggleMenuEntries();
}

void CMXUserMenu::on_checkBoxShowImage_stateChanged(int)
{
    if (mainWindow)
        mainWindow->ToggleMenuEntries();
}

void CMXUserMenu::SetTabstopForEselsbruecke(bool on)
{
    // The mnemonic editor's enabled state and its check box always move together.
    ui.textEditVocableDescription->setEnabled(on);
    ui.checkBoxVocDesc->setChecked(on);
}

void CMXUserMenu::SetShowPicture(bool on)
{
    ui.checkBoxShowImage->setChecked(on);
}

QList<bool> CMXUserMenu::CurrentCheckBoxStates()
{
    // The order is image, mnemonic, multiple choice. Callers read the list by position.
    return {ui.checkBoxShowImage->isChecked(), ui.checkBoxVocDesc->isChecked(),
            ui.checkBoxMultipleChoice->isChecked()};
}

void CMXUserMenu::on_buttonMoveSpliiterToRight_clicked() {}

void CMXUserMenu::on_buttonMoveSplitterToLeft_clicked() {}

void CMXUserMenu::DeleteLection() {}
