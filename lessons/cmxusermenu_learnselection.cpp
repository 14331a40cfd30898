// Learn selection: the learn-selection tree, the learn button and the switch
// of the learning method.

#include "cmxusermenu.h"

#include "app/cmxdataholder.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxusermenuhost.h"
#include "learning/cmxlearnmethods.h"
#include "user/cmxuser.h"

#include <QItemSelectionModel>

namespace {

// The id of the user's current method, -1 without one.
int currentMethodId(const CMXUser *user)
{
    // The result is -1 when there is no user or no current method; callers then skip marking and
    // unmarking.
    const CMXLearnMthBase *method = user ? user->options.currentMethod() : nullptr;
    return method ? method->methodId() : -1;
}

} // namespace

void CMXUserMenu::rebuildLearnSelectionTree()
{
    // The collect functions skip lessons already in the list, so a list left over from an earlier
    // call would keep stale lessons.
    learnSelectionLections.clear();
    learnSelectionTreeModel->removeRows(0, learnSelectionTreeModel->rowCount());

    CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (user) {
        // Each top-level lesson of the category, and its sub-lessons at any depth, is offered to
        // collectLearnSelection, so parents come before their children in the list.
        for (CMXLection *lesson : user->currentKategorieLections()) {
            if (!lesson)
                continue;
            collectLearnSelection(lesson);
            collectLearnSelectionRecursive(lesson);
        }
        // A lesson whose parent is selected too is shown below its parent.
        const QList<CMXLection *> collected = learnSelectionLections;
        learnSelectionLections.clear();
        for (CMXLection *lesson : collected) {
            // Only the direct parent is checked. A collected lesson whose parent is not collected
            // gets a top-level row even if its grandparent is collected.
            if (!collected.contains(lesson->parentLection))
                learnSelectionLections.append(lesson);
        }

        QStandardItem *root = learnSelectionTreeModel->invisibleRootItem();
        for (CMXLection *lesson : learnSelectionLections) {
            auto *item = new CMXTreeItem;
            item->setLection(lesson);
            // A negative count leaves the item's text as setLection made it.
            const int due = lesson->countDueCards(&user->options);
            if (due >= 0)
                item->setText(lesson->name + QStringLiteral(" (") + QString::number(due)
                              + QStringLiteral(")"));
            item->parentItem = root;
            addLearnSelectionItems(item);
            root->appendRow(item);
        }
    }
    updateLearnButton();
    restoreLearnTreeExpansion();
}

void CMXUserMenu::collectLearnSelection(CMXLection *lesson)
{
    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    // Null lessons and duplicates are ignored. A lesson is kept only if its category name matches
    // the shown one and its method mask shares the selected method's bit, e.g. mask 5 with bit 4.
    if (!lesson || learnSelectionLections.contains(lesson))
        return;
    if (QString::fromLatin1(lesson->kategorie.name.c_str()) == shownKategorieName
        && user && (lesson->methodMask & user->options.selectedMethodBit()))
        learnSelectionLections.append(lesson);
}

void CMXUserMenu::collectLearnSelectionRecursive(CMXLection *lesson)
{
    if (!lesson)
        return;
    for (CMXLection *sub : lesson->subLections) {
        collectLearnSelection(sub);
        collectLearnSelectionRecursive(sub);
    }
}

void CMXUserMenu::updateLearnButton()
{
    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (!user)
        return;
    const QList<CMXLection *> lessons = user->currentKategorieLections();
    if (lessons.isEmpty())
        return;
    // A non-empty tree counts once, and each top-level lesson marked for the method adds one. With
    // no user or no lessons, the button keeps its state.
    int count = learnSelectionTreeModel->rowCount() > 0 ? 1 : 0;
    const uint8_t bit = user->options.selectedMethodBit();
    for (const CMXLection *lesson : lessons) {
        if (lesson && (lesson->methodMask & bit))
            ++count;
    }
    ui.buttonLearn->setEnabled(count >= 1);
}

void CMXUserMenu::on_buttonAddToLearnTodos_clicked()
{
    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    const int methodId = currentMethodId(user);
    // Without a selection model nothing is marked, but the tree is still flagged as modified and
    // rebuilt.
    const QModelIndexList selected = ui.treeLections->selectionModel()
                                         ? ui.treeLections->selectionModel()->selectedIndexes()
                                         : QModelIndexList();
    for (const QModelIndex &index : selected) {
        const CMXTreeItem *item = lectionTreeModel->treeItemAt(index);
        if (item && item->lection && user && methodId >= 0)
            item->lection->markForMethod(methodId);
    }
    // The flag is set even when no lesson was marked.
    learnSelectionTreeModel->modified = true;
    rebuildLearnSelectionTree();
}

void CMXUserMenu::DeleteLectionInLowerTree()
{
    QTreeView *tree = ui.treeViewLearnTodos;
    // Unmarking happens only while the lower tree has focus; otherwise only the learn button is
    // updated.
    if (tree->hasFocus()) {
        const CMXUser *user = CMXDataHolder::instance()->currentUser;
        const int methodId = currentMethodId(user);
        QList<CMXLection *> lessons;
        const QModelIndexList selected =
            tree->selectionModel() ? tree->selectionModel()->selectedIndexes() : QModelIndexList();
        for (const QModelIndex &index : selected) {
            const CMXTreeItem *item = learnSelectionTreeModel->treeItemAt(index);
            if (item && item->lection)
                lessons.append(item->lection);
        }
        if (methodId >= 0) {
            for (CMXLection *lesson : lessons)
                lesson->unmarkForMethod(methodId);
        }
        // The view is detached from the model before the rows are rebuilt, so it holds no
        // selection over rows that are about to be removed.
        reattachLearnSelectionModel();
        rebuildLearnSelectionTree();
        learnSelectionTreeModel->modified = true;
    }
    updateLearnButton();
}

void CMXUserMenu::reattachLearnSelectionModel()
{
    QTreeView *tree = ui.treeViewLearnTodos;
    QItemSelectionModel *old = tree->selectionModel();
    // Setting null first is needed because setModel ignores the model the view already has.
    tree->setModel(nullptr);
    tree->setModel(learnSelectionTreeModel);
    // setModel makes a new selection model and leaves the old one in place, so the old one is
    // deleted here.
    delete old;
    tree->viewport()->update();
}

void CMXUserMenu::switchLearningMethod(int methodId)
{
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (!user)
        return;
    user->options.setSelectedMethod(methodId);
    reattachLearnSelectionModel();
    rebuildLearnSelectionTree();
    if (mainWindow)
        mainWindow->updateLearningModeChecks();
}

void CMXUserMenu::SetLearningMethod_Timed()
{
    // Timed and Random remove the current method's marks from the shown lessons before switching;
    // Sequence keeps them.
    CMXDataHolder::instance()->ctrlMain.unmarkLessonsForCurrentMethod(learnSelectionLections);
    switchLearningMethod(2);
}

void CMXUserMenu::SetLearningMethod_Random()
{
    CMXDataHolder::instance()->ctrlMain.unmarkLessonsForCurrentMethod(learnSelectionLections);
    switchLearningMethod(0);
}

void CMXUserMenu::SetLearningMethod_Sequence()
{
    switchLearningMethod(1);
}
