// The lesson tree and the learn-selection tree of the user's main view:
// building, lesson drops, learn-selection drops, card drops, the learn
// button and the method switch. Drops go through the models' own mimeData
// and dropMimeData, since a real drag cannot run headless.

#include "filedlesson.h"
#include "shellsandbox.h"
#include "usertrees.h"

#include "app/cmxdataholder.h"
#include "cmxcardsortfilterproxymodel.h"
#include "cmxmimedata.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxusermenu.h"
#include "lessontree.h"
#include "cmxvocablemodel.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <memory>

namespace {

// Every lesson of the fixture is filed under this category, and the tests expect the view's
// category combo to show this name after it is filled.
const QString kCategory = "Vokabeln";

// Files a new lesson under parent and gives it the given number of cards. A null parent puts it at
// the top level, as A, B and C show. Each card's question and answer carry the lesson name and its
// index, e.g. "A Frage 2", so a test can tell by text where a card ended up. cardDropKeepsTheOrder
// reads that trailing number back.
CMXLection *addLesson(CMXUser *user, CMXLection *parent, const QString &name, int cards = 1)
{
    CMXLection *lesson = fileNewLesson(user, name, kCategory.toStdString(), parent);
    for (int i = 0; i < cards; ++i) {
        // cards.append takes the unique_ptr and hands back a raw pointer, which is used only to
        // fill in the texts.
        CMXVocable *card = lesson->cards.append(std::make_unique<CMXVocable>());
        card->setQuestion(QString("%1 Frage %2").arg(name).arg(i));
        card->setAnswer(QString("%1 Antwort %2").arg(name).arg(i));
    }
    return lesson;
}

// The user's data and the view around it. The category holds
//   A (A1 (A11), A2), B (C, A2), C
// where B's sub-lessons carry names that occur elsewhere on purpose.
struct TreeFixture
{
    // Data comes first, then the view, then the two model testers, and only then
    // fillCategoryCombo. Attaching the testers before the fill means every row insertion of the
    // first build is already checked.
    TreeFixture()
    {
        // The tests find this category at index 1 of the user's category list. Index 0 is an entry
        // shown as "Nicht zugewiesen" that holds no lessons.
        user = addCurrentUser({kCategory});
        a = addLesson(user, nullptr, "A", 3);
        a1 = addLesson(user, a, "A1");
        a11 = addLesson(user, a1, "A11");
        a2 = addLesson(user, a, "A2");
        b = addLesson(user, nullptr, "B");
        bc = addLesson(user, b, "C");
        // ba2 shares its name with a2, and bc shares its name with the top-level c. The refused
        // lesson drops depend on these clashes.
        ba2 = addLesson(user, b, "A2");
        // C starts without cards so that card drops onto it can be counted from zero.
        c = addLesson(user, nullptr, "C", 0);

        // The view has no parent and is owned by the fixture alone. While it lives, the
        // controller's lessonTreeModel points at its lesson model.
        view = std::make_unique<CMXUserMenu>(nullptr);
        // In QtTest mode, any inconsistent signal or index from the model fails the running test
        // function instead of only logging a warning.
        lessonTester = std::make_unique<QAbstractItemModelTester>(
            view->lectionTreeModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
        learnTester = std::make_unique<QAbstractItemModelTester>(
            view->learnSelectionTreeModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Filling the combo selects the current category and builds the lesson tree. Right after
        // this, lessonTree() equals kInitialTree.
        view->fillCategoryCombo();
    }

    CMXTreeModel *lessons() const { return view->lectionTreeModel; }
    CMXTreeModel *learn() const { return view->learnSelectionTreeModel; }

    // The lesson-tree index of a path like "A/A1".
    QModelIndex lessonIndex(const QString &path) const { return indexIn(lessons(), path); }
    // Paths work in the learn-selection tree too, where long-term labels carry a count suffix.
    QModelIndex learnIndex(const QString &path) const { return indexIn(learn(), path); }

    // Walks the path one segment per level, starting from the root. At each level it takes the row
    // whose display text equals the segment, or starts with the segment plus " (". If several rows
    // match, the last one wins. If a segment is not found, it returns an invalid index, so callers
    // can check that a path exists.
    static QModelIndex indexIn(const QStandardItemModel *model, const QString &path)
    {
        QModelIndex parent;
        for (const QString &name : path.split('/')) {
            QModelIndex found;
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex index = model->index(row, 0, parent);
                // The " (" form lets "A1" match "A1 (2)" but not "A11 (1)", since "A11 (1)" does
                // not start with "A1 (".
                if (index.data().toString() == name || index.data().toString().startsWith(name + " ("))
                    found = index;
            }
            if (!found.isValid())
                return {};
            parent = found;
        }
        return parent;
    }

    // lessonTree() renders the view's items, while data() renders the user's lesson list. Both use
    // kInitialTree's notation, so comparing the two shows whether the view and the data agree.
    QString lessonTree() const { return dumpItems(lessons()->invisibleRootItem()); }
    QString learnTree() const { return dumpItems(learn()->invisibleRootItem()); }
    QString data() const { return dumpLessons(user->currentKategorieLections()); }

    // Lessons dragged from the lesson tree and dropped on a model.
    bool dragLessons(const QStringList &paths, CMXTreeModel *target, const QModelIndex &on)
    {
        // An invalid index from a bad path goes into the list unchanged. The model's mimeData then
        // decides what to carry.
        QModelIndexList indexes;
        for (const QString &path : paths)
            indexes << lessonIndex(path);
        // Qt's mimeData hands the new object to the caller, and dropMimeData does not take it
        // over, so the unique_ptr frees it after the drop.
        std::unique_ptr<QMimeData> data(lessons()->mimeData(indexes));
        // A row and column of -1 is Qt's form for a drop onto the item at `on` itself. An invalid
        // `on` stands for the empty area below the items.
        return target->dropMimeData(data.get(), Qt::CopyAction, -1, -1, on);
    }

    bool dropCardRows(const QByteArray &payload, CMXTreeModel *target, const QModelIndex &on)
    {
        // The object is built with no indexes and the cards kind. The raw payload is then set
        // under the model's own type, so tests can hand in broken or hand-made row lists that a
        // real drag would never produce.
        CMXMimeData data({}, CMXMimeData::kMimeKindCards);
        data.setData(CMXMimeData::mimeType(), payload);
        // MoveAction, unlike the lesson drags above, which use CopyAction.
        return target->dropMimeData(&data, Qt::MoveAction, -1, -1, on);
    }

    void showLesson(const QString &path)
    {
        // The slot is reached by name, as a click in the lesson tree would reach it. It sets the
        // shown lesson whose cards later drops take from.
        QMetaObject::invokeMethod(view.get(), "slotTreeClicked", Q_ARG(QModelIndex, lessonIndex(path)));
        QVERIFY(view->clickedLectionItem);
    }

    // Raw pointers into the user's data, one per lesson of the fixture's tree. They let tests
    // check lessons directly, whatever the view shows.
    CMXUser *user = nullptr;
    CMXLection *a = nullptr, *a1 = nullptr, *a11 = nullptr, *a2 = nullptr;
    CMXLection *b = nullptr, *bc = nullptr, *ba2 = nullptr, *c = nullptr;
    // Members are destroyed in reverse order, so the two testers go before the view that owns the
    // models they watch.
    std::unique_ptr<CMXUserMenu> view;
    std::unique_ptr<QAbstractItemModelTester> lessonTester;
    std::unique_ptr<QAbstractItemModelTester> learnTester;
};

// Names in list order, children in parentheses and siblings separated by commas. Both trees and
// the data start out like this.
const QString kInitialTree = "A(A1(A11),A2),B(C,A2),C";

} // namespace

// Every slot builds its own ShellSandbox and TreeFixture, so no lesson, mark or message carries
// over from one test function to the next.
class LessonTreesTest : public QObject
{
    Q_OBJECT

private slots:
    void treeShowsTheCategoryInListOrder();
    void categoryComboFallsBackToTheFirstEntry();
    void lessonDragCarriesOnlyOurMarker();
    void foreignDataIsRefused();
    void lessonDrop_data();
    void lessonDrop();
    void onlyTheFirstDraggedLessonMoves();
    void shownLessonFollowsItsItem();
    void shownLessonGoneClearsTheTable();
    void refusedMoveToTheTopKeepsTheLesson();
    void controllerTreeOperations();
    void tooltipEscapesTheName();
    void editingANameAlwaysReports();

    void learnSelectionDrop_data();
    void learnSelectionDrop();
    void learnSelectionShowsEachLessonOnce();
    void addButtonSelectsTheMarkedLessons();
    void removeFromLearnSelectionNeedsItsFocus();
    void methodSwitch();
    void learnButton();
    void expansionSurvivesRebuilds();

    void cardPayloadRoundTrip_data();
    void cardPayloadRoundTrip();
    void cardDropMovesCards();
    void cardDropEmptiesALessonWithoutSubLessons();
    void cardDropRefusals_data();
    void cardDropRefusals();
    void cardDropKeepsTheOrder_data();
    void cardDropKeepsTheOrder();
};

void LessonTreesTest::treeShowsTheCategoryInListOrder()
{
    ShellSandbox box;
    TreeFixture f;
    QCOMPARE(f.view->currentCategoryName(), kCategory);
    QCOMPARE(f.lessonTree(), kInitialTree);
    QCOMPARE(f.data(), kInitialTree);
    QCOMPARE(f.view->topLectionItems.size(), 3);
    QCOMPARE(f.lessons()->headerData(0, Qt::Horizontal).toString(), QString("Lektionen"));
    QCOMPARE(f.learn()->headerData(0, Qt::Horizontal).toString(), QString("Lernauswahl"));
    // A lesson moved to the front of the list shows first, whatever the name.
    f.user->kategorieList[1].lectionList.move(2, 0);
    f.view->buildLectionTree();
    QCOMPARE(f.lessonTree(), "C,A(A1(A11),A2),B(C,A2)");
    QVERIFY(f.view->ui.treeLections->hasMouseTracking());

    // Re-attaching the learn-selection model (a method switch) sorts nothing either.
    f.user->options.setSelectedMethod(1);
    // All three are marked for random while fixed order is selected, so the switch to random is
    // what builds the learn tree. It must come out as C, A, B, the list order, not sorted by name.
    for (CMXLection *lesson : {f.c, f.a, f.b})
        lesson->markForMethod(0);
    f.view->SetLearningMethod_Random();
    QCOMPARE(f.learnTree(), "C,A(A1(A11),A2),B(C,A2)");
}

void LessonTreesTest::categoryComboFallsBackToTheFirstEntry()
{
    ShellSandbox box;
    TreeFixture f;
    // Seven is beyond the category list, so the fill falls back to index 0. That entry has no
    // lessons, so the tree stays empty.
    f.user->currentKategorie = 7;
    f.view->fillCategoryCombo();
    QCOMPARE(f.view->currentCategoryName(), QString("Nicht zugewiesen"));
    QCOMPARE(f.user->currentKategorie, 0);
    QCOMPARE(f.lessonTree(), QString());

    // Without categories the combo stays empty.
    f.user->kategorieList.clear();
    // With an empty list there is nothing to fall back to, and the combo shows no name.
    f.view->fillCategoryCombo();
    QCOMPARE(f.view->currentCategoryName(), QString());
}

void LessonTreesTest::lessonDragCarriesOnlyOurMarker()
{
    ShellSandbox box;
    TreeFixture f;
    // Only B is dragged. The object must be our own subclass so that the drop can read the indexes
    // back.
    std::unique_ptr<QMimeData> data(f.lessons()->mimeData({f.lessonIndex("B")}));
    const auto *ours = qobject_cast<const CMXMimeData *>(data.get());
    QVERIFY(ours);
    QCOMPARE(ours->kind(), CMXMimeData::kMimeKindLections);
    QCOMPARE(ours->indexes(), QModelIndexList{f.lessonIndex("B")});
    // Qt starts the drag only for data of one of the model's types.
    QVERIFY(data->hasFormat("application/x-qabstractitemmodeldatalist"));
    // The standard type is announced but carries no bytes. The dragged lessons travel only as the
    // object's own index list.
    QVERIFY(data->data("application/x-qabstractitemmodeldatalist").isEmpty());
    QCOMPARE(f.lessons()->mimeTypes(), QStringList{"application/x-qabstractitemmodeldatalist"});
    // Lessons are only copied by a drag. The drop itself decides whether to move them.
    QCOMPARE(f.lessons()->supportedDragActions(), Qt::CopyAction);
}

void LessonTreesTest::foreignDataIsRefused()
{
    ShellSandbox box;
    TreeFixture f;
    // A plain QMimeData with valid-looking card rows under the accepted type. It is not our
    // subclass, so both models must refuse it without moving cards, setting modified or showing a
    // message.
    QMimeData foreign;
    foreign.setData("application/x-qabstractitemmodeldatalist",
                    CMXMimeData::encodeCardRows({0, 1}));
    // A shown lesson exists, so a refusal cannot come from the lack of a card source.
    f.showLesson("A");
    QVERIFY(!f.lessons()->dropMimeData(&foreign, Qt::MoveAction, -1, -1, f.lessonIndex("C")));
    QVERIFY(!f.learn()->dropMimeData(&foreign, Qt::CopyAction, -1, -1, QModelIndex()));
    QCOMPARE(f.a->cards.size(), 3);
    QCOMPARE(f.c->cards.size(), 0);
    QVERIFY(!f.lessons()->modified);
    QVERIFY(box.messenger.messages.isEmpty());
}

void LessonTreesTest::lessonDrop_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target"); // empty: the area below the items
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("messageTitle");
    QTest::addColumn<QString>("tree");

    const QString moved = "Lektion kann nicht verschoben werden";
    const QString present = "Lektion ist bereits vorhanden";
    // Each row drags one lesson path onto another path, or onto the empty area, and states whether
    // the drop is accepted, the warning title expected (empty means none) and the tree that
    // results.
    QTest::newRow("onto itself") << "A" << "A" << false << "" << kInitialTree;
    QTest::newRow("top level onto the empty area") << "A" << "" << false << "" << kInitialTree;
    QTest::newRow("sub-lesson onto its parent") << "A/A1" << "A" << false << present << kInitialTree;
    QTest::newRow("onto its own sub-lesson") << "A" << "A/A1" << false << moved << kInitialTree;
    QTest::newRow("onto a deeper sub-lesson") << "A" << "A/A1/A11" << false << moved << kInitialTree;
    // Target C is the top-level lesson, and B holds a sub-lesson named C.
    QTest::newRow("onto a lesson whose name is below it") << "B" << "C" << false << moved << kInitialTree;
    QTest::newRow("target holds the name") << "B/A2" << "A" << false << present << kInitialTree;
    // B/C cannot go to the top level, because the top-level C already holds that name.
    QTest::newRow("top level holds the name") << "B/C" << "" << false << present << kInitialTree;
    // C goes under A, behind A's existing sub-lessons, and leaves the top level.
    QTest::newRow("top level under a lesson") << "C" << "A" << true << "" << "A(A1(A11),A2,C),B(C,A2)";
    // A1 moves with its own sub-lesson and lands at the end of the top-level list.
    QTest::newRow("sub-lesson to top level") << "A/A1" << "" << true << ""
                                             << "A(A2),B(C,A2),C,A1(A11)";
    // Dropping A onto B/C nests A11 four levels deep, so the move handles any depth.
    QTest::newRow("whole subtree, deeper than three levels")
        << "A" << "B/C" << true << "" << "B(C(A(A1(A11),A2)),A2),C";
}

void LessonTreesTest::lessonDrop()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, accepted);
    QFETCH(QString, messageTitle);
    QFETCH(QString, tree);

    ShellSandbox box;
    TreeFixture f;
    // An empty target means the area below the items. Any other path must resolve, or a mistyped
    // path would quietly become an empty-area drop.
    const QModelIndex on = target.isEmpty() ? QModelIndex() : f.lessonIndex(target);
    QVERIFY(target.isEmpty() || on.isValid());
    QCOMPARE(f.dragLessons({source}, f.lessons(), on), accepted);

    if (messageTitle.isEmpty()) {
        QVERIFY(box.messenger.messages.isEmpty());
    } else {
        // A refusal that shows a message shows exactly one warning, with just an "Ok" button.
        QCOMPARE(box.messenger.messages.size(), 1);
        QCOMPARE(box.messenger.messages.first().title, messageTitle);
        QCOMPARE(box.messenger.messages.first().icon, CMXMessenger::Icon::Warning);
        QCOMPARE(box.messenger.messages.first().buttons, QStringList{"Ok"});
    }
    QCOMPARE(f.lessonTree(), tree);
    // The data says the same as the tree, parents included.
    QCOMPARE(f.data(), tree);
    // modified is set exactly when the drop was accepted. Refusals leave nothing to save.
    QCOMPARE(f.lessons()->modified, accepted);
    // The view's list of top items and the user's top-level list must stay as long as the model's
    // top level after every move.
    QCOMPARE(f.view->topLectionItems.size(), f.lessons()->rowCount());
    QCOMPARE(f.user->lectionList.size(), f.lessons()->rowCount());
}

void LessonTreesTest::onlyTheFirstDraggedLessonMoves()
{
    ShellSandbox box;
    TreeFixture f;
    // C and B are dragged together onto A, but only C moves. B keeps its place, and the drop still
    // counts as accepted.
    QVERIFY(f.dragLessons({"C", "B"}, f.lessons(), f.lessonIndex("A")));
    QCOMPARE(f.lessonTree(), "A(A1(A11),A2,C),B(C,A2)");
    // The data records the new parent, not only the tree.
    QCOMPARE(f.c->parentLection, f.a);
}

void LessonTreesTest::shownLessonFollowsItsItem()
{
    ShellSandbox box;
    TreeFixture f;
    // A1 is shown before its parent A is moved under C, so the shown item is rebuilt below the
    // moved lesson.
    f.showLesson("A/A1");
    QVERIFY(f.dragLessons({"A"}, f.lessons(), f.lessonIndex("C")));
    // The old item is gone; the pointer names the new item of the same lesson.
    QVERIFY(f.view->clickedLectionItem);
    QCOMPARE(f.view->clickedLectionItem->lection, f.a1);
    QCOMPARE(f.view->clickedLectionItem, f.view->findLectionItem(f.a1));
    // The new item sits at C/A/A1, where the move put it.
    QCOMPARE(f.lessons()->indexFromItem(f.view->clickedLectionItem), f.lessonIndex("C/A/A1"));

    // A rebuild finds it again as well.
    f.view->buildLectionTree();
    QCOMPARE(f.view->clickedLectionItem, f.view->findLectionItem(f.a1));
}

void LessonTreesTest::shownLessonGoneClearsTheTable()
{
    ShellSandbox box;
    TreeFixture f;
    f.showLesson("B/C");
    // Half-typed card text in the editor must not outlive the lesson it belongs to.
    f.view->ui.textEditLeft->setPlainText("halb getippt");
    // Detaching B also takes B/C, the shown lesson, out of the tree. That clears the shown item
    // and empties the editor. The returned pointer owns B until the end of the test.
    const std::unique_ptr<CMXLection> taken =
            f.lessons()->detachLection(f.lessons()->treeItemAt(f.lessonIndex("B")));
    QCOMPARE(taken.get(), f.b);
    QVERIFY(!f.view->clickedLectionItem);
    QVERIFY(!f.view->shownLection());
    QVERIFY(f.view->ui.textEditLeft->toPlainText().isEmpty());
    QCOMPARE(f.data(), "A(A1(A11),A2),C");
    // Handed over, not destroyed: the lesson keeps its own tree.
    QCOMPARE(f.b->subLections.size(), 2);
}

// A sub-lesson whose name the top level holds stays in its place, in the
// data as in the tree.
void LessonTreesTest::refusedMoveToTheTopKeepsTheLesson()
{
    ShellSandbox box;
    TreeFixture f;
    // Moving B/C to the root is refused with one warning, because the root already holds a C. The
    // data and the tree both stay as before.
    f.lessons()->moveLection(f.lessons()->treeItemAt(f.lessonIndex("B/C")),
                             f.view->lectionTreeRoot);
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().title, QString("Lektion ist bereits vorhanden"));
    QCOMPARE(f.data(), kInitialTree);
    QCOMPARE(f.lessonTree(), kInitialTree);
}

void LessonTreesTest::controllerTreeOperations()
{
    ShellSandbox box;
    TreeFixture f;
    // The controller is a singleton whose lessonTreeModel is set to the view's lesson model.
    CMXCtrlLection &controller = CMXDataHolder::instance()->ctrlLection;
    QCOMPARE(controller.lessonTreeModel, f.lessons());
    QStandardItem *root = f.view->lectionTreeRoot;
    QCOMPARE(root, f.lessons()->invisibleRootItem());
    // The children of the invisible root item are the lessons of the current category, in the same
    // order.
    QCOMPARE(LessonTree::childLessons(controller, root), f.user->currentKategorieLections());

    CMXTreeItem *a = f.lessons()->treeItemAt(f.lessonIndex("A"));
    // A has no sub-lesson called "Neue Lektion" yet, so the plain name is free.
    QCOMPARE(LessonTree::newLessonName(controller, a), QString("Neue Lektion"));
    addLesson(f.user, f.a, "Neue Lektion");
    addLesson(f.user, f.a, "Neue Lektion (2)");
    // With "Neue Lektion" and "Neue Lektion (2)" taken, the first free number, 1, is used rather
    // than one past the highest.
    QCOMPARE(LessonTree::newLessonName(controller, a), QString("Neue Lektion (1)"));
    // A null parent item yields the fixed error text instead of a name.
    QCOMPARE(LessonTree::newLessonName(controller, nullptr), QString("?Fehler?"));

    // directOnly: A's own children only; otherwise at any depth.
    QVERIFY(LessonTree::containsLesson(controller, a, f.a1, true, false));
    QVERIFY(!LessonTree::containsLesson(controller, a, f.a11, true, false));
    QVERIFY(LessonTree::containsLesson(controller, a, f.a11, false, false));
    // A top-level "C" exists.
    QVERIFY(LessonTree::containsLesson(controller, root, f.bc, true, false));

    // Without the model there are no children to name or search.
    controller.lessonTreeModel = nullptr;
    QVERIFY(LessonTree::childLessons(controller, a).isEmpty());
    // The model is restored before the view is destroyed below.
    controller.lessonTreeModel = f.lessons();

    // The view leaves no dangling model behind.
    f.view.reset();
    QVERIFY(!controller.lessonTreeModel);
}

void LessonTreesTest::tooltipEscapesTheName()
{
    ShellSandbox box;
    TreeFixture f;
    // The name holds markup, a %2 and an ampersand. The tooltip must escape the markup and keep
    // the %2 exactly as typed.
    f.a->name = "<i>Verben</i> %2 & Co";
    QMetaObject::invokeMethod(f.view.get(), "slotTreeLectionsEntered",
                              Q_ARG(QModelIndex, f.lessonIndex("A")));
    // Only the lesson's own cards count.
    QCOMPARE(f.view->treeTooltipText,
             QString("<b>&lt;i&gt;Verben&lt;/i&gt; %2 &amp; Co</b><br />Anzahl Karten: <b>3</b>"));
    // C, which has no cards, is put into the fixed-order selection so that hovering works in the
    // learn-selection tree too.
    f.user->options.setSelectedMethod(1);
    f.c->markForMethod(1);
    f.view->rebuildLearnSelectionTree();
    QMetaObject::invokeMethod(f.view.get(), "slotTreeLectionsEntered",
                              Q_ARG(QModelIndex, f.learnIndex("C")));
    // Hovering in the learn-selection tree gives the same tooltip form, with C's zero cards.
    QCOMPARE(f.view->treeTooltipText, QString("<b>C</b><br />Anzahl Karten: <b>0</b>"));
}

void LessonTreesTest::editingANameAlwaysReports()
{
    ShellSandbox box;
    TreeFixture f;
    const QModelIndex b = f.lessonIndex("B");
    // The model alone: the view's rename check would accept the name at once.
    QObject::disconnect(f.lessons(), &QAbstractItemModel::dataChanged, f.view.get(),
                        &CMXUserMenu::slotTreeDataChanged);
    QSignalSpy changes(f.lessons(), &QAbstractItemModel::dataChanged);

    // Display-role writes are refused without a signal, so only edits count as renames.
    QVERIFY(!f.lessons()->setData(b, "Neu", Qt::DisplayRole));
    QVERIFY(!f.lessons()->modified);
    QCOMPARE(changes.size(), 0);

    // An edit changes the item's text and reports it, but leaves the lesson's name alone.
    QVERIFY(f.lessons()->setData(b, "Neu", Qt::EditRole));
    QCOMPARE(b.data().toString(), QString("Neu"));
    QCOMPARE(changes.size(), 1);
    QVERIFY(f.lessons()->modified);
    // The lesson's name changes only once the view accepts the new name.
    QCOMPARE(f.b->name, QString("B"));

    // The same text again still reports, so that the rename check runs.
    f.lessons()->modified = false;
    QVERIFY(f.lessons()->setData(b, "Neu", Qt::EditRole));
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.last().at(0).value<QModelIndex>(), b);
    QVERIFY(f.lessons()->modified);
}

void LessonTreesTest::learnSelectionDrop_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("learnTree");

    // Random and long-term share their selection; fixed order has its own bit.
    QTest::newRow("random") << 0 << 5 << "A(A1(A11),A2)";
    QTest::newRow("fixed order") << 1 << 2 << "A(A1(A11),A2)";
    // Long-term labels count the cards of a lesson and everything below it. A shows (6) from its
    // own 3 plus A1's 1, A11's 1 and A2's 1. A1 shows (2) from its own card plus A11's. The
    // tooltip counts only the lesson's own cards.
    QTest::newRow("long-term") << 2 << 5 << "A (6)(A1 (2)(A11 (1)),A2 (1))";
}

void LessonTreesTest::learnSelectionDrop()
{
    QFETCH(int, method);
    QFETCH(int, mask);
    QFETCH(QString, learnTree);

    ShellSandbox box;
    TreeFixture f;
    f.user->options.setSelectedMethod(method);
    f.view->rebuildLearnSelectionTree();
    // No lesson is marked at first, so the tree is empty.
    QCOMPARE(f.learnTree(), QString());

    // A is dropped onto the empty area of the learn tree. This marks A and its whole subtree and
    // leaves B alone.
    QVERIFY(f.dragLessons({"A"}, f.learn(), QModelIndex()));
    for (const CMXLection *lesson : {f.a, f.a1, f.a11, f.a2})
        QCOMPARE(int(lesson->methodMask), mask);
    QCOMPARE(int(f.b->methodMask), 0);
    QCOMPARE(f.learnTree(), learnTree);
    // learnSelectionLections holds only the top lessons of the selection, here A, not its
    // sub-lessons.
    QCOMPARE(f.view->learnSelectionLections, QList<CMXLection *>{f.a});
    QVERIFY(f.learn()->modified);
    // Marking changes what is learned, not the lesson tree, so only the learn model counts as
    // changed.
    QVERIFY(!f.lessons()->modified);
    QVERIFY(f.view->ui.buttonLearn->isEnabled());
}

void LessonTreesTest::learnSelectionShowsEachLessonOnce()
{
    ShellSandbox box;
    TreeFixture f;
    f.user->options.setSelectedMethod(1);
    // Fixed order's mask, as in the learnSelectionDrop data.
    const uint8_t bit = 2;
    // A and its A1 selected, A11 not (nor what is below it), A2 selected; of
    // B only its sub-lesson C.
    f.a->methodMask = bit;
    f.a1->methodMask = bit;
    f.a2->methodMask = bit;
    f.bc->methodMask = bit;
    f.view->rebuildLearnSelectionTree();
    // A11 is unmarked, so it is left out under A1. B is unmarked, so its marked C shows at the top
    // level.
    QCOMPARE(f.learnTree(), "A(A1,A2),C");
    QCOMPARE(f.view->learnSelectionLections, (QList<CMXLection *>{f.a, f.bc}));
}

void LessonTreesTest::addButtonSelectsTheMarkedLessons()
{
    ShellSandbox box;
    TreeFixture f;
    f.user->options.setSelectedMethod(0);
    // B and A/A2 are selected in the lesson tree. The button acts on that selection.
    QItemSelectionModel *selection = f.view->ui.treeLections->selectionModel();
    selection->select(f.lessonIndex("B"), QItemSelectionModel::Select);
    selection->select(f.lessonIndex("A/A2"), QItemSelectionModel::Select);
    // A disabled button ignores click(), so the button is enabled directly.
    f.view->ui.buttonAddToLearnTodos->setEnabled(true);
    f.view->ui.buttonAddToLearnTodos->click();
    // B passes its mark to its sub-lessons. A2 is marked alone, and its parent A is not.
    QCOMPARE(int(f.b->methodMask), 5);
    QCOMPARE(int(f.bc->methodMask), 5);
    QCOMPARE(int(f.a2->methodMask), 5);
    QCOMPARE(int(f.a->methodMask), 0);
    // A2 shows at the top level because A is unmarked. It comes before B, since A precedes B in
    // the list.
    QCOMPARE(f.learnTree(), "A2,B(C,A2)");
    QVERIFY(f.learn()->modified);
}

void LessonTreesTest::removeFromLearnSelectionNeedsItsFocus()
{
    ShellSandbox box;
    TreeFixture f;
    f.user->options.setSelectedMethod(0);
    f.a->markForMethod(0);
    f.b->markForMethod(0);
    f.view->rebuildLearnSelectionTree();
    // The window is shown and made active so that setFocus can really move the keyboard focus.
    f.view->show();
    QVERIFY(QTest::qWaitForWindowActive(f.view.get()));
    QTreeView *tree = f.view->ui.treeViewLearnTodos;
    tree->setEnabled(true);
    // A is selected in the learn tree for both removal attempts.
    tree->selectionModel()->select(f.learnIndex("A"), QItemSelectionModel::Select);

    // With the focus elsewhere nothing changes.
    f.view->ui.treeLections->setFocus();
    // The learn tree does not have the focus, so removing has no effect even though A is selected
    // there.
    f.view->DeleteLectionInLowerTree();
    QCOMPARE(f.learnTree(), "A(A1(A11),A2),B(C,A2)");
    QVERIFY(!f.learn()->modified);

    tree->setFocus();
    QVERIFY(tree->hasFocus());
    // With the focus in the learn tree, A and its subtree leave the selection, and their masks are
    // cleared.
    f.view->DeleteLectionInLowerTree();
    QCOMPARE(f.learnTree(), "B(C,A2)");
    // Random and long-term lose it together.
    QCOMPARE(int(f.a->methodMask), 0);
    QCOMPARE(int(f.a11->methodMask), 0);
    QVERIFY(f.learn()->modified);
}

void LessonTreesTest::methodSwitch()
{
    ShellSandbox box;
    TreeFixture f;
    f.user->options.setSelectedMethod(1);
    // A's subtree is marked for fixed order, and C only for random.
    f.a->markForMethod(1);
    f.c->markForMethod(0);
    f.view->rebuildLearnSelectionTree();
    QCOMPARE(f.learnTree(), "A(A1(A11),A2)");

    // Leaving fixed order drops its selection of the listed lessons.
    f.view->SetLearningMethod_Random();
    QCOMPARE(f.user->options.selectedMethodId, 0);
    QCOMPARE(int(f.a->methodMask), 0);
    QCOMPARE(f.learnTree(), "C");

    // Long-term shows C with its card count, and C's mask shows that it is marked for long-term as
    // well.
    f.view->SetLearningMethod_Timed();
    QCOMPARE(f.user->options.selectedMethodId, 2);
    QCOMPARE(f.learnTree(), "C (0)");
    QCOMPARE(int(f.c->methodMask), 5);

    // C carries no fixed-order mark, so the tree is empty. C keeps its mask for the other methods.
    f.view->SetLearningMethod_Sequence();
    QCOMPARE(f.user->options.selectedMethodId, 1);
    QCOMPARE(f.learnTree(), QString());
    QCOMPARE(int(f.c->methodMask), 5);
    // A switch is no change to save.
    QVERIFY(!f.learn()->modified);
    QVERIFY(!f.lessons()->modified);
}

void LessonTreesTest::learnButton()
{
    ShellSandbox box;
    TreeFixture f;
    f.user->options.setSelectedMethod(2);
    f.view->rebuildLearnSelectionTree();
    // The button is off while nothing is selected for the method.
    QVERIFY(!f.view->ui.buttonLearn->isEnabled());

    f.a2->markForMethod(2);
    f.view->rebuildLearnSelectionTree();
    QVERIFY(f.view->ui.buttonLearn->isEnabled());

    // Unmarking A2 and rebuilding turns the button off again.
    f.a2->unmarkForMethod(2);
    f.view->rebuildLearnSelectionTree();
    QVERIFY(!f.view->ui.buttonLearn->isEnabled());

    // A top-level lesson carrying the bit counts even before a rebuild.
    f.c->markForMethod(2);
    // updateLearnButton alone, with no rebuild, must see C's new mark.
    f.view->updateLearnButton();
    QVERIFY(f.view->ui.buttonLearn->isEnabled());
}

void LessonTreesTest::expansionSurvivesRebuilds()
{
    ShellSandbox box;
    TreeFixture f;
    f.user->options.setSelectedMethod(0);
    // A is marked and shown in the learn tree, so its items can be expanded there.
    f.a->markForMethod(0);
    f.view->rebuildLearnSelectionTree();
    QTreeView *tree = f.view->ui.treeViewLearnTodos;
    // Expanding and collapsing write the state onto the lessons themselves, in their expanded
    // flags.
    tree->expand(f.learnIndex("A"));
    QVERIFY(f.a->expanded);
    tree->expand(f.learnIndex("A/A1"));
    QVERIFY(f.a1->expanded);
    tree->collapse(f.learnIndex("A/A1"));
    QVERIFY(!f.a1->expanded);

    // The rebuild creates new items, and they take their expansion back from the lessons: A is
    // open, A1 closed.
    f.view->rebuildLearnSelectionTree();
    QVERIFY(tree->isExpanded(f.learnIndex("A")));
    QVERIFY(!tree->isExpanded(f.learnIndex("A/A1")));
    QVERIFY(f.a->expanded);
}

void LessonTreesTest::cardPayloadRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<int>>("rows");

    const QByteArray marker("\x05\x4C\x3C\x2E", 4); // 88882222, big-endian
    // Each row lists the bytes, whether they decode, and the rows expected. The marker alone is a
    // valid empty list.
    QTest::newRow("marker only") << marker << true << QList<int>{};
    QTest::newRow("rows") << CMXMimeData::encodeCardRows({2, 0, 7}) << true << QList<int>{2, 0, 7};
    // Empty input has no marker at all.
    QTest::newRow("empty") << QByteArray() << false << QList<int>{};
    QTest::newRow("wrong marker") << QByteArray("\x00\x00\x00\x01", 4) << false << QList<int>{};
    // The marker followed by two stray bytes, too few for a whole row.
    QTest::newRow("cut inside a row") << marker + QByteArray("\x00\x00", 2) << false << QList<int>{};
    QTest::newRow("little-endian marker") << QByteArray("\x2E\x3C\x4C\x05", 4) << false
                                          << QList<int>{};
}

void LessonTreesTest::cardPayloadRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(QList<int>, rows);
    // A sentinel value, so the test shows that decoding replaces the output list even when it
    // fails.
    QList<int> decoded{99};
    QCOMPARE(CMXMimeData::decodeCardRows(bytes, &decoded), valid);
    QCOMPARE(decoded, rows);
    if (valid)
        QCOMPARE(CMXMimeData::encodeCardRows(rows), bytes);
}

void LessonTreesTest::cardDropMovesCards()
{
    ShellSandbox box;
    TreeFixture f;
    // Every stored field of the first card is set, so the copy in C can be checked field by field.
    CMXVocable *first = f.a->cards.at(0);
    first->box = 3;
    first->reverseBox = 2;
    first->timesAnswered = 7;
    first->reverseTimesAnswered = 4;
    first->lastLearnDay = 20000;
    first->wrongDay = 19999;
    first->wrongCountToday = 2;
    first->multipleChoice = true;
    first->setMnemonic("Eselsbrücke");
    first->setQuestionAudio("RIFF", 4, "hund.wav");
    first->setAnswerMindMap("<map/>", 6, "plan.mm");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    first->setQuestionImage(picture, "C:/Bilder/hund.jpg");
    CMXVocable *middle = f.a->cards.at(1);

    f.showLesson("A");
    // Text typed into the editor for a card that is about to move.
    f.view->ui.textEditLeft->setPlainText("unterwegs");
    // Row 2 twice and a row without a card: each card moves once.
    const QByteArray payload = CMXMimeData::encodeCardRows({0, 2, 2, 9});
    // The drop removes the cards itself and answers false.
    QVERIFY(!f.dropCardRows(payload, f.lessons(), f.lessonIndex("C")));

    // Rows 0 and 2 leave A. Only the middle card, row 1, stays.
    QCOMPARE(f.a->cards, QList<CMXVocable *>{middle});
    QCOMPARE(f.c->cards.size(), 2);
    // The first card that arrived in C is row 0, with its texts, media and boxes kept.
    const CMXVocable *copy = f.c->cards.at(0);
    QCOMPARE(copy->question(), QString("A Frage 0"));
    QCOMPARE(copy->answer(), QString("A Antwort 0"));
    QCOMPARE(copy->mnemonic(), QString("Eselsbrücke"));
    QCOMPARE(int(copy->box), 3);
    QCOMPARE(int(copy->reverseBox), 2);
    QCOMPARE(copy->timesAnswered, 7);
    QCOMPARE(copy->reverseTimesAnswered, 4);
    QVERIFY(copy->multipleChoice);
    QCOMPARE(copy->questionAudio, QByteArray("RIFF"));
    QCOMPARE(copy->questionAudioName(), QString("hund.wav"));
    QCOMPARE(copy->answerMindMap, QByteArray("<map/>"));
    QVERIFY(copy->hasQuestionImage);
    QCOMPARE(copy->questionImage(), picture);
    QCOMPARE(copy->questionImageName(), QString("C:/Bilder/hund.jpg"));
    // Due again as if never learned.
    QCOMPARE(copy->lastLearnDay, 0);
    QCOMPARE(copy->wrongDay, 0);
    QCOMPARE(copy->wrongCountToday, 0);
    // Row 2 follows in second place, and the repeated 2 and the empty row 9 add nothing.
    QCOMPARE(f.c->cards.at(1)->question(), QString("A Frage 2"));

    QVERIFY(f.lessons()->modified);
    // Nothing typed can land on a moved card.
    QVERIFY(f.view->ui.textEditLeft->toPlainText().isEmpty());
}

// Only a lesson with sub-lessons keeps a card back: one without gives up
// every card and is left empty.
void LessonTreesTest::cardDropEmptiesALessonWithoutSubLessons()
{
    ShellSandbox box;
    TreeFixture f;
    // A11 now holds two cards, and dropping both rows empties it. The same drop from A, which has
    // sub-lessons, is refused in cardDropRefusals.
    CMXVocable *second = f.a11->cards.append(std::make_unique<CMXVocable>());
    second->setQuestion("A11 Frage 1");
    QVERIFY(f.a11->subLections.isEmpty());
    f.showLesson("A/A1/A11");

    QVERIFY(!f.dropCardRows(CMXMimeData::encodeCardRows({0, 1}), f.lessons(), f.lessonIndex("C")));

    QVERIFY(f.a11->cards.isEmpty());
    QCOMPARE(f.c->cards.size(), 2);
    QCOMPARE(f.c->cards.at(0)->question(), QString("A11 Frage 0"));
    QCOMPARE(f.c->cards.at(1)->question(), QString("A11 Frage 1"));
    // A11 stays shown with no cards left, so the table is empty.
    QCOMPARE(f.view->cardFilterModel->rowCount(), 0);
    QVERIFY(f.lessons()->modified);
    QVERIFY(box.messenger.messages.isEmpty());
}

void LessonTreesTest::cardDropRefusals_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("target"); // "learn:" for the learn-selection tree

    // Each row lists the shown lesson, the payload, and the target path, where empty means the
    // area below the items. Here eight zero bytes carry no valid marker.
    QTest::newRow("no marker") << "A" << QByteArray("\x00\x00\x00\x00\x00\x00\x00\x00", 8) << "C";
    QTest::newRow("onto no lesson") << "A" << CMXMimeData::encodeCardRows({0}) << "";
    // A drop onto the lesson the cards come from.
    QTest::newRow("onto its own lesson") << "A" << CMXMimeData::encodeCardRows({0}) << "A";
    // All three of A's cards would leave a lesson with sub-lessons empty.
    QTest::newRow("every card of a lesson with sub-lessons")
        << "A" << CMXMimeData::encodeCardRows({0, 1, 2}) << "C";
    // The marker and only part of one row.
    QTest::newRow("cut payload") << "A" << CMXMimeData::encodeCardRows({0}).left(6) << "C";
    // A has three cards, so rows 5 and -1 name none of them.
    QTest::newRow("no card in the rows") << "A" << CMXMimeData::encodeCardRows({5, -1}) << "C";
}

void LessonTreesTest::cardDropRefusals()
{
    QFETCH(QString, shown);
    QFETCH(QByteArray, payload);
    QFETCH(QString, target);

    ShellSandbox box;
    TreeFixture f;
    f.showLesson(shown);
    // A copy of A's card pointers, to prove that neither the cards nor their order changed.
    const QList<CMXVocable *> before = f.a->cards;
    const QModelIndex on = target.isEmpty() ? QModelIndex() : f.lessonIndex(target);
    QVERIFY(!f.dropCardRows(payload, f.lessons(), on));
    QCOMPARE(f.a->cards, before);
    QCOMPARE(f.c->cards.size(), 0);
    QVERIFY(!f.lessons()->modified);
    QVERIFY(box.messenger.messages.isEmpty());
}

void LessonTreesTest::cardDropKeepsTheOrder_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("target");
    QTest::addColumn<QList<int>>("left");

    // Each row lists the payload rows, the order they should reach C in behind C's own card, and
    // A's remaining rows, out of ten cards.
    QTest::newRow("one block") << QList<int>{2, 3, 4, 5} << QList<int>{2, 3, 4, 5}
                               << QList<int>{0, 1, 6, 7, 8, 9};
    QTest::newRow("scattered, payload order")
        << QList<int>{7, 1, 5, 6} << QList<int>{7, 1, 5, 6}
        << QList<int>{0, 2, 3, 4, 8, 9};
    QTest::newRow("first and last") << QList<int>{9, 0} << QList<int>{9, 0}
                                    << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    // The repeated 9 moves once, and -1 and 20 are skipped, so only 9 and then 0 arrive.
    QTest::newRow("repeated and outside rows")
        << QList<int>{9, 9, -1, 20, 0} << QList<int>{9, 0}
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    // A keeps exactly one card, which is allowed because A has sub-lessons.
    QTest::newRow("all but one") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}
                                 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} << QList<int>{9};
}

// The moved cards land in payload order behind the target's cards; the
// cards left behind keep their order, and the table shows exactly them.
void LessonTreesTest::cardDropKeepsTheOrder()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, target);
    QFETCH(QList<int>, left);

    ShellSandbox box;
    TreeFixture f;
    // A is filled up to ten cards, numbered 0 to 9 by their question texts.
    for (int i = 3; i < 10; ++i) {
        CMXVocable *card = f.a->cards.append(std::make_unique<CMXVocable>());
        card->setQuestion(QString("A Frage %1").arg(i));
    }
    // C already holds a card, numbered 99, so the moved cards have to land behind it.
    CMXVocable *kept = f.c->cards.append(std::make_unique<CMXVocable>());
    kept->setQuestion("C Frage 99");
    f.showLesson("A");
    // The testers watch the card model and its filter proxy while rows are removed.
    QAbstractItemModelTester cardTester(f.view->vocableModel,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester filterTester(f.view->cardFilterModel,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The lowercase filter still matches every "Frage" card, so the proxy's row count has to
    // follow the removals.
    f.view->ui.lineEditFilterFor->setText("frage");

    QVERIFY(!f.dropCardRows(CMXMimeData::encodeCardRows(rows), f.lessons(), f.lessonIndex("C")));

    // Turns cards into their trailing numbers, e.g. "A Frage 7" gives 7.
    const auto numbers = [](const QList<CMXVocable *> &cards) {
        QList<int> list;
        for (const CMXVocable *card : cards)
            list.append(card->question().section(' ', -1).toInt());
        return list;
    };
    // C's own card stays first, followed by the moved cards in payload order.
    QCOMPARE(numbers(f.c->cards), QList<int>{99} + target);
    QCOMPARE(numbers(f.a->cards), left);
    QCOMPARE(f.view->vocableModel->rowCount(), left.size());
    QCOMPARE(f.view->cardFilterModel->rowCount(), left.size());
    // The filtered table shows exactly the remaining cards, in their kept order.
    for (int row = 0; row < left.size(); ++row)
        QCOMPARE(f.view->cardFilterModel->index(row, 0).data().toString(),
                 QString("A Frage %1").arg(left[row]));
    QVERIFY(f.view->vocableModel->modified);
}

// QTEST_MAIN provides main() and runs the private slots in declared order. The .moc include
// supplies the meta-object code for the Q_OBJECT class defined in this source file.
QTEST_MAIN(LessonTreesTest)
#include "tst_lessontrees.moc"
