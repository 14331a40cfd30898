// Lesson tree and learn-selection items: building, clicking, copying dropped
// cards, expansion states.

#include "cmxusermenu.h"

#include "app/cmxdataholder.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "user/cmxuser.h"

// Rebuilds the lesson tree from the current category's lessons. The top-level items are kept in
// topLectionItems, and each gets its sub-lessons from the model before it goes under the root.
void CMXUserMenu::buildLectionTree()
{
    CMXLection *shown = shownLection();
    // The rows go away in one piece here; the shown lesson is looked up
    // again once the tree stands.
    clickedLectionItem = nullptr;
    // The flag is raised only while the old rows are removed.
    m_rebuildingLectionTree = true;
    lectionTreeModel->removeRows(0, lectionTreeModel->rowCount());
    m_rebuildingLectionTree = false;
    // The model deletes the items it removed, so the list's old pointers are dropped only after
    // that.
    topLectionItems.clear();
    lectionTreeRoot = lectionTreeModel->invisibleRootItem();

    if (const CMXUser *user = CMXDataHolder::instance()->currentUser) {
        // Null lessons are skipped. Each lesson gets a top-level item whose children are built
        // before the item joins the root.
        for (CMXLection *lesson : user->currentKategorieLections()) {
            if (!lesson)
                continue;
            auto *item = new CMXTreeItem;
            item->setLection(lesson);
            item->parentItem = lectionTreeRoot;
            topLectionItems.append(item);
            addSubLectionItems(item);
            lectionTreeRoot->appendRow(item);
        }
    }
    if (shown)
        repointShownLection(shown);
}

// The model builds the sub-lesson items itself.
void CMXUserMenu::addSubLectionItems(CMXTreeItem *item)
{
    lectionTreeModel->buildChildItems(item);
}

// Adds learn-tree children recursively for the sub-lessons that carry the bit of the user's
// selected method. A non-negative due count is appended to the name, for example "Verbs (3)"; a
// negative count leaves the text as setLection set it.
void CMXUserMenu::addLearnSelectionItems(CMXTreeItem *item)
{
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (!item || !item->lection || !user)
        return;
    const uint8_t bit = user->options.selectedMethodBit();
    for (CMXLection *sub : item->lection->subLections) {
        // A sub-lesson without the bit is not shown, nor anything below it.
        if (!sub || !(sub->methodMask & bit))
            continue;
        auto *child = new CMXTreeItem;
        child->setLection(sub);
        const int due = sub->countDueCards(&user->options);
        if (due >= 0)
            child->setText(sub->name + QStringLiteral(" (") + QString::number(due)
                           + QStringLiteral(")"));
        child->parentItem = item;
        item->appendRow(child);
        addLearnSelectionItems(child);
    }
}

// Appends to lesson a new card copied field by field from card; the lesson's card list owns it.
// Media come across through the setters, and only for the sides that have them.
void CMXUserMenu::copyCardsIntoLection(const CMXVocable *card, CMXLection *lesson)
{
    if (!card || !lesson)
        return;
    auto copy = std::make_unique<CMXVocable>();
    copy->active = card->active;
    copy->setQuestion(card->question());
    copy->setAnswer(card->answer());
    copy->setMnemonic(card->mnemonic());
    copy->multipleChoice = card->multipleChoice;
    copy->timesAnswered = card->timesAnswered;
    copy->reverseTimesAnswered = card->reverseTimesAnswered;
    copy->box = card->box;
    copy->reverseBox = card->reverseBox;
    copy->reservedFlag = card->reservedFlag;
    if (card->hasQuestionImage) {
        copy->setQuestionImage(card->questionImage(), card->questionImageName());
        // The stored bytes still belong to the (shared) image: no new JPEG pass.
        copy->questionImageEncoded = card->questionImageEncoded;
        copy->questionImageEncodedKey = card->questionImageEncodedKey;
    }
    if (card->hasAnswerImage) {
        copy->setAnswerImage(card->answerImage(), card->answerImageName());
        copy->answerImageEncoded = card->answerImageEncoded;
        copy->answerImageEncodedKey = card->answerImageEncodedKey;
    }
    // The byte sizes are passed as int32_t, as the setters take them.
    if (card->hasQuestionAudio)
        copy->setQuestionAudio(card->questionAudio.constData(),
                               static_cast<int32_t>(card->questionAudio.size()),
                               card->questionAudioName());
    if (card->hasAnswerAudio)
        copy->setAnswerAudio(card->answerAudio.constData(),
                             static_cast<int32_t>(card->answerAudio.size()),
                             card->answerAudioName());
    if (card->hasQuestionMindMap)
        copy->setQuestionMindMap(card->questionMindMap.constData(),
                                 static_cast<int32_t>(card->questionMindMap.size()),
                                 card->questionMindMapName());
    if (card->hasAnswerMindMap)
        copy->setAnswerMindMap(card->answerMindMap.constData(),
                               static_cast<int32_t>(card->answerMindMap.size()),
                               card->answerMindMapName());
    lesson->cards.append(std::move(copy));
}

// slotSaveExpansionStates flips a lesson's flag on every expand or collapse. It is disconnected
// here so that expanding items programmatically does not flip the stored states, and it is
// connected again afterwards.
void CMXUserMenu::restoreLearnTreeExpansion()
{
    QTreeView *tree = ui.treeViewLearnTodos;
    disconnect(tree, &QTreeView::expanded, this, &CMXUserMenu::slotSaveExpansionStates);
    disconnect(tree, &QTreeView::collapsed, this, &CMXUserMenu::slotSaveExpansionStates);
    QStandardItem *root = learnSelectionTreeModel->invisibleRootItem();
    for (int row = 0; row < root->rowCount(); ++row)
        restoreExpansionStates(root->child(row), 0);
    connect(tree, &QTreeView::expanded, this, &CMXUserMenu::slotSaveExpansionStates);
    connect(tree, &QTreeView::collapsed, this, &CMXUserMenu::slotSaveExpansionStates);
}

// Expands item when its lesson is marked expanded, then recurses into every child from row on. An
// item is expanded once per child, so one with no children is never expanded. Items without a
// lesson are not expanded, but their children are still visited.
void CMXUserMenu::restoreExpansionStates(QStandardItem *item, int row)
{
    if (!item)
        return;
    const CMXTreeItem *lessonItem = CMXTreeItem::fromItem(item);
    const bool expand = lessonItem && lessonItem->lection && lessonItem->lection->expanded;
    for (; row < item->rowCount(); ++row) {
        if (expand)
            ui.treeViewLearnTodos->expand(item->index());
        restoreExpansionStates(item->child(row), 0);
    }
}

// Searches the lesson tree breadth first for the item that points to lesson and returns the first
// match. It returns null for a null lesson or when nothing matches.
CMXTreeItem *CMXUserMenu::findLectionItem(const CMXLection *lesson) const
{
    if (!lesson)
        return nullptr;
    QList<QStandardItem *> pending{lectionTreeModel->invisibleRootItem()};
    while (!pending.isEmpty()) {
        QStandardItem *item = pending.takeFirst();
        for (int row = 0; row < item->rowCount(); ++row) {
            QStandardItem *child = item->child(row);
            CMXTreeItem *lessonItem = CMXTreeItem::fromItem(child);
            if (lessonItem && lessonItem->lection == lesson)
                return lessonItem;
            if (child)
                pending.append(child);
        }
    }
    return nullptr;
}

// The editor signals stay disconnected while the card being edited is committed and the editor is
// refilled, so these changes are not taken as user edits. The commit comes before
// clickedLectionItem changes, so the card is saved into the lesson that was shown before.
void CMXUserMenu::slotTreeClicked(const QModelIndex &index)
{
    connectEditorSignals(false);
    commitCurrentCard(currentCardRow);

    clickedLectionItem = lectionTreeModel->treeItemAt(index);
    pendingQuestionText = false;
    pendingAnswerText = false;

    if (CMXLection *lesson = shownLection())
        showLectionCards(lesson);
    else
        resetCardModel();
    // Editing restarts at the first row of the new lesson.
    currentCardRow = 0;
    ui.tableViewSelectedLection->reset();
    RealignTableColumns();
    clearEditor();

    connectEditorSignals(true);
    fillMove2CatContextMenu();
}

// Flips the stored state rather than reading the view's state, so it stays right only while expand
// and collapse events alternate with that flag.
void CMXUserMenu::slotSaveExpansionStates(const QModelIndex &index)
{
    const CMXTreeItem *item = learnSelectionTreeModel->treeItemAt(index);
    if (item && item->lection)
        item->lection->expanded = !item->lection->expanded;
}

// Nothing connects it.
void CMXUserMenu::slotRemoveLectionFromContainer(CMXLection *) {}
