// Lesson commands of the user's main view: new lessons and sub-lessons,
// renaming in place, deleting and moving lessons to another category.

#include "shellsandbox.h"
#include "usertrees.h"

#include "contexttranslator.h"
#include "filedlesson.h"
#include "watchedrecords.h"

#include "app/cmxdataholder.h"
#include "cmxeventcombobox.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxusermenu.h"
#include "cmxvocablemodel.h"
#include "learning/cmxprogramoptions.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

// kCategory is the category the Fixture's view shows; kTarget is the move target, which already
// holds its own top-level "A2".
const QString kCategory = "Vokabeln";
const QString kTarget = "Ziel";

// Files a Watched lesson under parent, or at top level when parent is null, and gives it one card
// whose question is the name plus " Frage"; deleteLessons relies on every lesson having that first
// card.
CMXLection *addLesson(CMXUser *user, CMXLection *parent, const QString &name,
                      const QString &category = kCategory)
{
    CMXLection *lesson =
        fileNewLesson<Watched<CMXLection>>(user, name, category.toStdString(), parent);
    lesson->cards.append(std::make_unique<Watched<CMXVocable>>())->setQuestion(name + " Frage");
    return lesson;
}

// Matches the category by exact name and dumps its lesson list; the "<no category>" result makes a
// missing category fail the comparison instead of looking like an empty one.
QString lessonsOf(const CMXUser *user, const QString &category)
{
    for (const CMXKategorie &k : user->kategorien()) {
        if (QString::fromStdString(k.name) == category)
            return dumpLessons(k.lectionList);
    }
    return "<no category>";
}

// Categories "Nicht zugewiesen", "Vokabeln" (shown) and "Ziel". Vokabeln
// holds A (A1 (A11 (A111)), A2) and B (A2); Ziel holds A2.
struct Fixture
{
    explicit Fixture(bool withUnassigned = true)
    {
        user = addCurrentUser({kCategory, kTarget}, withUnassigned);
        a = addLesson(user, nullptr, "A");
        a1 = addLesson(user, a, "A1");
        a11 = addLesson(user, a1, "A11");
        a111 = addLesson(user, a11, "A111");
        a2 = addLesson(user, a, "A2");
        b = addLesson(user, nullptr, "B");
        ba2 = addLesson(user, b, "A2");
        targetA2 = addLesson(user, nullptr, "A2", kTarget);

        // The view has no parent and is owned by the fixture. The model tester is attached before
        // fillCategoryCombo, so every change made while the lesson tree is filled is checked
        // against the item-model rules and reported as a QtTest failure.
        view = std::make_unique<CMXUserMenu>(nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(
            view->lectionTreeModel, QAbstractItemModelTester::FailureReportingMode::QtTest);
        view->fillCategoryCombo();
    }

    CMXTreeModel *lessons() const { return view->lectionTreeModel; }
    QTreeView *tree() const { return view->ui.treeLections; }
    QString lessonTree() const { return dumpItems(lessons()->invisibleRootItem()); }
    QString data() const { return dumpLessons(user->currentKategorieLections()); }

    // Walks a "/"-separated path one level at a time, matching display text among the rows under
    // the current parent. For "A/A1/A11" it finds A at the top, then A1 under A, then A11 under
    // A1. When siblings share a name the last row wins, and any step that finds nothing yields an
    // invalid index.
    QModelIndex lessonIndex(const QString &path) const
    {
        QModelIndex parent;
        for (const QString &name : path.split('/')) {
            QModelIndex found;
            for (int row = 0; row < lessons()->rowCount(parent); ++row) {
                const QModelIndex index = lessons()->index(row, 0, parent);
                if (index.data().toString() == name)
                    found = index;
            }
            if (!found.isValid())
                return {};
            parent = found;
        }
        return parent;
    }

    // Calls the view's slotTreeClicked by name, as a click on the tree would; afterwards
    // clickedLectionItem is the item at the path, which makes that lesson the shown one. An
    // unknown path passes an invalid index.
    void click(const QString &path)
    {
        QMetaObject::invokeMethod(view.get(), "slotTreeClicked",
                                  Q_ARG(QModelIndex, lessonIndex(path)));
    }

    // Replaces the selection without touching the clicked item, so the shown lesson and the
    // selected lessons can differ, as the move and delete tests need.
    void select(const QStringList &paths)
    {
        tree()->selectionModel()->clearSelection();
        for (const QString &path : paths)
            tree()->selectionModel()->select(lessonIndex(path), QItemSelectionModel::Select);
    }

    // The tree's in-place editor, null when none is open.
    QLineEdit *nameEditor() const
    {
        // The delegate's editor is a child of the viewport; isVisibleTo skips any hidden line edit
        // that is still there, so only the open editor counts.
        for (QLineEdit *edit : tree()->viewport()->findChildren<QLineEdit *>()) {
            if (edit->isVisibleTo(tree()))
                return edit;
        }
        return nullptr;
    }

    // removeSelected acts only on the tree that has the focus, so the view must be shown and
    // active first. The widget is enabled before setFocus because Qt gives no focus to a disabled
    // widget.
    void showWithFocusOn(QWidget *widget)
    {
        view->show();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        widget->setEnabled(true);
        widget->setFocus();
        QVERIFY(widget->hasFocus());
    }

    CMXUser *user = nullptr;
    CMXLection *a = nullptr, *a1 = nullptr, *a11 = nullptr, *a111 = nullptr, *a2 = nullptr;
    CMXLection *b = nullptr, *ba2 = nullptr, *targetA2 = nullptr;
    std::unique_ptr<CMXUserMenu> view;
    std::unique_ptr<QAbstractItemModelTester> tester;

    // The fixture's lessons by their paths ("A/A1", "Ziel:A2").
    QMap<QString, CMXLection *> lessonsByPath() const
    {
        return {{"A", a},       {"A/A1", a1}, {"A/A1/A11", a11}, {"A/A1/A11/A111", a111},
                {"A/A2", a2},   {"B", b},     {"B/A2", ba2},     {"Ziel:A2", targetA2}};
    }

    // Tester first, then the view whose model it watches. closingWhileANameIsEdited resets both
    // earlier in the same order, and resetting an empty unique_ptr does nothing.
    ~Fixture()
    {
        tester.reset();
        view.reset();
    }
};

// Dump format: each name is followed by its sub-lessons in parentheses, and siblings are separated
// by commas. Ziel's "A2" is absent because only Vokabeln is shown.
const QString kInitialTree = "A(A1(A11(A111)),A2),B(A2)";

} // namespace

class LessonCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each slot ending in _data supplies the rows for the slot of the same name without that
    // suffix.
    void newLessons_data();
    void newLessons();
    void firstLessonOfAUserWithoutCategories();
    void refusedNewLessonLeavesNoItem();
    void messagesGoThroughTheTranslator();
    void givenLessonIsFiledAsIs();
    void subLessonDepth_data();
    void subLessonDepth();
    void rename_data();
    void rename();
    void refusedRenameReopensTheEditor();
    void closingWhileANameIsEdited_data();
    void closingWhileANameIsEdited();
    void deleteLessons_data();
    void deleteLessons();
    void deleteInLearnSelectionOnlyUnselects();
    void moveToCategory();
    void moveStopsAtADuplicate();
    void moveCreatesTheUnassignedCategory();
};

void LessonCommandsTest::newLessons_data()
{
    QTest::addColumn<int>("method");
    QTest::newRow("random") << 0;
    QTest::newRow("fixed order") << 1;
    QTest::newRow("long-term") << 2;
}

void LessonCommandsTest::newLessons()
{
    QFETCH(int, method);
    ShellSandbox box;
    Fixture f;
    f.user->options.setSelectedMethod(method);
    // The combo lists the user's categories in the user's order, so index 2 is "Ziel".
    f.view->kategorieCombo->setCurrentIndex(2); // "Ziel", one lesson "A2"
    QCOMPARE(f.lessonTree(), QString("A2"));
    // Both flags are cleared after the category switch, so the checks at the end prove that adding
    // the lessons set them, not the switch.
    f.lessons()->modified = false;
    f.view->learnSelectionTreeModel->modified = false;

    // Each AddLection picks the first free default name among the shown lessons: the first takes
    // the bare name, and because it stays, the next gets " (1)", then " (2)".
    const QStringList names{"Neue Lektion", "Neue Lektion (1)", "Neue Lektion (2)"};
    for (const QString &name : names) {
        QVERIFY(QMetaObject::invokeMethod(f.view.get(), "AddLection"));
        CMXTreeItem *item = f.view->clickedLectionItem;
        QVERIFY(item);
        QCOMPARE(item->text(), name);
        CMXLection *lesson = item->lection;
        QCOMPARE(lesson->name, name);
        QCOMPARE(item->parentItem, f.view->lectionTreeRoot);
        QVERIFY(!lesson->parentLection);
        QCOMPARE(QString::fromStdString(lesson->kategorie.name), kTarget);
        QVERIFY(f.view->topLectionItems.contains(item));
        // One placeholder card; selected for the box methods whatever is current.
        QCOMPARE(lesson->cards.size(), 1);
        QVERIFY(lesson->cards.first()->question().contains("Neuer Eintrag"));
        // The mask is the same for each of the three rows, whatever method is current.
        QCOMPARE(int(lesson->methodMask), 5);
        // The user types the name at once.
        QLineEdit *editor = f.nameEditor();
        QVERIFY(editor);
        QCOMPARE(f.tree()->currentIndex(), item->index());
        // Escape closes the editor without changing the name, so the next round starts with no
        // editor open and the default names stay as expected.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!f.nameEditor());
    }
    // The new lessons are appended after Ziel's "A2" in the user's data and in the tree alike.
    QCOMPARE(lessonsOf(f.user, kTarget), "A2," + names.join(','));
    QCOMPARE(f.lessonTree(), "A2," + names.join(','));
    QVERIFY(f.lessons()->modified);
    QVERIFY(f.view->learnSelectionTreeModel->modified);
    QVERIFY(box.messenger.messages.isEmpty());
}

void LessonCommandsTest::firstLessonOfAUserWithoutCategories()
{
    ShellSandbox box;
    // The user is registered as current with nothing else set, so it has no categories and the
    // combo starts empty.
    auto *user = new CMXUser;
    CMXDataHolder::instance()->users.append(user);
    CMXDataHolder::instance()->currentUser = user;
    CMXUserMenu view(nullptr);
    view.fillCategoryCombo();
    QCOMPARE(view.kategorieCombo->count(), 0);

    // The lesson goes into the built-in category, which the combo then lists.
    QVERIFY(QMetaObject::invokeMethod(&view, "AddLection"));
    QCOMPARE(user->kategorien().size(), 1);
    QCOMPARE(lessonsOf(user, "Nicht zugewiesen"), QString("Neue Lektion"));
    QCOMPARE(view.kategorieCombo->count(), 1);
    QCOMPARE(view.currentCategoryName(), QString("Nicht zugewiesen"));
    QCOMPARE(dumpItems(view.lectionTreeModel->invisibleRootItem()), QString("Neue Lektion"));
}

void LessonCommandsTest::refusedNewLessonLeavesNoItem()
{
    ShellSandbox box;
    Fixture f;
    // The new name is chosen among the shown lessons, the category from the
    // shown name: here they disagree, and "Ziel" already holds the name.
    addLesson(f.user, nullptr, "Neue Lektion", kTarget);
    // Set directly, so the combo and the tree still show Vokabeln.
    f.view->shownKategorieName = kTarget;
    f.click("B");
    CMXTreeItem *shown = f.view->clickedLectionItem;

    // With no lesson given and an item asked for, insertLection makes the lesson itself; the
    // refusal must leave the tree, the clicked item and the editor state as they were.
    std::unique_ptr<CMXLection> none;
    QVERIFY(!f.view->insertLection(f.view->lectionTreeRoot, QString(), none, true));
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().title, QString("Lektion ist bereits vorhanden"));
    QCOMPARE(box.messenger.messages.first().text,
             QString("Die Lektion ist in der Kategorie schon vorhanden!\n\nBitte fügen Sie eine "
                     "Lektion mit anderem Namen hinzu.\n\n"));
    QCOMPARE(box.messenger.messages.first().icon, CMXMessenger::Icon::Warning);
    QCOMPARE(box.messenger.messages.first().buttons, QStringList{"Ok"});
    QCOMPARE(f.lessonTree(), kInitialTree);
    QCOMPARE(f.view->clickedLectionItem, shown);
    QVERIFY(!f.nameEditor());
    // Ziel keeps only its two lessons: the refused lesson was not filed.
    QCOMPARE(lessonsOf(f.user, kTarget), QString("A2,Neue Lektion"));
}

// The steps below raise five messages: the depth limit at A111, renaming A2 to its sibling's name
// A1, moving A2 into Ziel where an A2 exists, inserting a second top-level B, and the delete
// question. Each title, text and button must start with the context prefix, so any string shown
// untranslated fails.
void LessonCommandsTest::messagesGoThroughTheTranslator()
{
    ShellSandbox box;
    Fixture f;
    ContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const QString ctx = "CMXUserMenu|";

    f.tree()->expandAll();
    f.click("A/A1/A11/A111");
    QMetaObject::invokeMethod(f.view.get(), "AddSubLection");
    QVERIFY(f.lessons()->setData(f.lessonIndex("A/A2"), "A1", Qt::EditRole));
    f.click("B");
    f.select({"A/A2"});
    f.view->MoveLecToNewCat(kTarget);
    auto twin = std::make_unique<CMXLection>("B");
    twin->setKategorie(f.b->kategorie);
    QVERIFY(f.view->insertLection(f.view->lectionTreeRoot, QString(), twin, false) == false);
    // The question's answer is compared in translated form too.
    f.showWithFocusOn(f.tree());
    f.click("B");
    f.select({"B"});
    f.view->removeSelected();
    // Removed before the checks, so nothing raised after this point is translated.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(box.messenger.messages.size(), 5);
    for (const RecordedMessage &m : box.messenger.messages) {
        QVERIFY2(m.title.startsWith(ctx), qPrintable(m.title));
        QVERIFY2(m.text.startsWith(ctx), qPrintable(m.text));
        for (const QString &button : m.buttons)
            QVERIFY2(button.startsWith(ctx), qPrintable(button));
    }
    // B is gone, so the translated answer to the delete question was still taken as consent. A
    // keeps its whole subtree because each of the other four steps was refused.
    QCOMPARE(f.lessonTree(), "A(A1(A11(A111)),A2)");
}

void LessonCommandsTest::givenLessonIsFiledAsIs()
{
    ShellSandbox box;
    Fixture f;
    // A loaded lesson keeps its name, category and bits; a lesson without
    // cards gets the placeholder.
    auto given = std::make_unique<CMXLection>("Geladen");
    CMXLection *loaded = given.get();
    loaded->setKategorie(CMXKategorie::forName(kCategory.toStdString()));
    // The name argument is not applied to a given lesson. insertLection takes ownership and leaves
    // the caller's pointer empty.
    QVERIFY(f.view->insertLection(f.view->lectionTreeRoot, "ignoriert", given, false));
    QVERIFY(!given);
    QCOMPARE(f.data(), "A(A1(A11(A111)),A2),B(A2),Geladen");
    QCOMPARE(loaded->cards.size(), 1);
    // A given lesson keeps its mask of 0, unlike the 5 that newly made lessons get.
    QCOMPARE(int(loaded->methodMask), 0);
    // The last argument false asks for no tree item, so the tree stays as it was while the data
    // gains "Geladen".
    QCOMPARE(f.lessonTree(), kInitialTree); // no item asked for

    // A given lesson whose name is taken is left to the caller.
    auto taken = std::make_unique<Watched<CMXLection>>("A");
    const CMXLection *refused = taken.get();
    taken->setKategorie(CMXKategorie::forName(kCategory.toStdString()));
    taken->newCard(standardCardFont());
    std::unique_ptr<CMXLection> offered = std::move(taken);
    QVERIFY(!f.view->insertLection(f.view->lectionTreeRoot, QString(), offered, false));
    QCOMPARE(offered.get(), refused);
    QVERIFY(isAlive(refused));
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(f.data(), "A(A1(A11(A111)),A2),B(A2),Geladen");

    // Under a lesson: no name check, the parent is set.
    auto subLesson = std::make_unique<CMXLection>("A2");
    CMXLection *sub = subLesson.get();
    QVERIFY(f.view->insertLection(f.lessons()->itemFromIndex(f.lessonIndex("A")), QString(),
                                  subLesson, false));
    QCOMPARE(sub->parentLection, f.a);
    QCOMPARE(dumpLessons(f.a->subLections, f.a), QString("A1(A11(A111)),A2,A2"));
    std::unique_ptr<CMXLection> none;
    // Without a parent item nothing is inserted, even when a new lesson is asked for.
    QVERIFY(!f.view->insertLection(nullptr, QString(), none, true));
}

void LessonCommandsTest::subLessonDepth_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("tree");

    // A111 is already the fourth level, so a child there would exceed the 3 sub-levels allowed;
    // each shallower click accepts the new lesson and appends it after the clicked lesson's
    // existing sub-lessons.
    QTest::newRow("top level") << "B" << true << "A(A1(A11(A111)),A2),B(A2,Neue Lektion)";
    QTest::newRow("level 2") << "A/A2" << true << "A(A1(A11(A111)),A2(Neue Lektion)),B(A2)";
    QTest::newRow("level 3") << "A/A1/A11" << true
                             << "A(A1(A11(A111,Neue Lektion)),A2),B(A2)";
    QTest::newRow("level 4") << "A/A1/A11/A111" << false << kInitialTree;
}

void LessonCommandsTest::subLessonDepth()
{
    QFETCH(QString, clicked);
    QFETCH(bool, added);
    QFETCH(QString, tree);
    ShellSandbox box;
    Fixture f;

    // Without a shown lesson nothing happens.
    QVERIFY(QMetaObject::invokeMethod(f.view.get(), "AddSubLection"));
    QCOMPARE(f.lessonTree(), kInitialTree);
    f.tree()->expandAll();

    f.click(clicked);
    CMXTreeItem *parent = f.view->clickedLectionItem;
    QVERIFY(parent);
    // The click alone does not mark the tree modified; only an accepted sub-lesson does.
    QVERIFY(!f.lessons()->modified);
    QVERIFY(QMetaObject::invokeMethod(f.view.get(), "AddSubLection"));
    QCOMPARE(f.lessonTree(), tree);
    QCOMPARE(f.data(), tree);
    if (added) {
        QVERIFY(box.messenger.messages.isEmpty());
        CMXTreeItem *item = f.view->clickedLectionItem;
        QVERIFY(item != parent);
        // parentItem is compared as a QStandardItem pointer, so the CMXTreeItem must be cast for
        // QCOMPARE to see matching types.
        QCOMPARE(item->parentItem, static_cast<QStandardItem *>(parent));
        QCOMPARE(item->lection->parentLection, parent->lection);
        QCOMPARE(item->lection->cards.size(), 1);
        QCOMPARE(int(item->lection->methodMask), 5);
        QVERIFY(f.tree()->isExpanded(parent->index()));
        QVERIFY(f.nameEditor());
        // Not lost at close without the save question.
        QVERIFY(f.lessons()->modified);
    } else {
        QCOMPARE(box.messenger.messages.size(), 1);
        const RecordedMessage &m = box.messenger.messages.first();
        QCOMPARE(m.title, QString("Information"));
        QCOMPARE(m.text,
                 QString("Die maximale Tiefe von 3 Unterknoten darf nicht überschritten werden.<br>"));
        QCOMPARE(m.icon, CMXMessenger::Icon::Information);
        QCOMPARE(m.buttons, QStringList{"Ok"});
        QVERIFY(!f.lessons()->modified);
    }
}

void LessonCommandsTest::rename_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("accepted");

    // A name is refused only when a sibling under the same parent already has it exactly; the
    // lessons at top level count as siblings. Keeping a lesson's own name, reusing a name from
    // another branch, and a case-only difference are all accepted.
    QTest::newRow("new name") << "A/A1" << "Verben" << true;
    QTest::newRow("its own name") << "A/A1" << "A1" << true;
    QTest::newRow("name of a lesson elsewhere") << "B/A2" << "A1" << true;
    QTest::newRow("other case than a sibling") << "A/A1" << "a2" << true;
    QTest::newRow("name of a sibling") << "A/A1" << "A2" << false;
    QTest::newRow("name of a top-level sibling") << "B" << "A" << false;
}

void LessonCommandsTest::rename()
{
    QFETCH(QString, path);
    QFETCH(QString, newName);
    QFETCH(bool, accepted);
    ShellSandbox box;
    Fixture f;
    // Marking A and B for method 0 fills the learn selection, so the check below can find the new
    // name in it.
    f.user->options.setSelectedMethod(0);
    f.a->markForMethod(0);
    f.b->markForMethod(0);
    f.view->rebuildLearnSelectionTree();

    const QModelIndex index = f.lessonIndex(path);
    CMXTreeItem *item = f.lessons()->treeItemAt(index);
    const QString oldName = item->lection->name;
    // setData succeeds even when the name is refused; a refusal shows only as the message and the
    // renameRefused flag.
    QVERIFY(f.lessons()->setData(index, newName, Qt::EditRole));

    if (accepted) {
        QVERIFY(box.messenger.messages.isEmpty());
        QCOMPARE(item->lection->name, newName);
        QCOMPARE(item->text(), newName);
        QVERIFY(!f.view->renameRefused);
        // The learn selection shows the new name, the lesson is shown.
        QVERIFY(f.view->learnSelectionTreeModel->findItems(newName, Qt::MatchRecursive).size()
                >= 1);
        QCOMPARE(f.view->clickedLectionItem, item);
        QCOMPARE(f.tree()->selectionModel()->selectedIndexes(), QModelIndexList{index});
    } else {
        QCOMPARE(box.messenger.messages.size(), 1);
        const RecordedMessage &m = box.messenger.messages.first();
        QCOMPARE(m.title, QString("Eintrag bereits vorhanden"));
        QCOMPARE(m.text, QString("Eine Lektion mit diesem Namen ist bereits vorhanden.<br><br>"
                                 "Geben Sie bitte einen anderen Namen ein.<br><br>"));
        QCOMPARE(m.icon, CMXMessenger::Icon::Warning);
        // This warning's button text is "OK", not the "Ok" used by the other messages, and the
        // comparison is exact.
        QCOMPARE(m.buttons, QStringList{"OK"});
        QCOMPARE(item->lection->name, oldName);
        QCOMPARE(item->text(), oldName);
        QVERIFY(f.view->renameRefused);
        QCOMPARE(f.view->clickedLectionItem, item);
    }
    // The tree is marked modified whether the name was taken or refused.
    QCOMPARE(f.lessons()->modified, true);
}

void LessonCommandsTest::refusedRenameReopensTheEditor()
{
    ShellSandbox box;
    Fixture f;
    // The view is shown so that the delegate really opens an editor and key events reach it.
    f.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.view.get()));
    f.tree()->setEnabled(true);
    f.tree()->expandAll();
    const QModelIndex index = f.lessonIndex("A/A1");
    f.tree()->setCurrentIndex(index);

    // "Umbenennen..." opens the editor on the current lesson; the user types
    // the name of a sibling and presses Return.
    QMetaObject::invokeMethod(f.view.get(), "slotRenameItem");
    QPointer<QLineEdit> editor = f.nameEditor();
    QVERIFY(editor);
    editor->setText("A2");
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the name from the event loop, so the message is waited for rather than
    // checked at once.
    QTRY_COMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(f.a1->name, QString("A1"));
    QCOMPARE(index.data().toString(), QString("A1"));
    // The closing editor was emptied and the flag cleared.
    QVERIFY(!f.view->renameRefused);
    // Once the refused editor is gone, a new one opens on the lesson.
    QTRY_VERIFY(editor.isNull() && f.nameEditor());
    QCOMPARE(f.tree()->currentIndex(), index);
    QCOMPARE(f.tree()->selectionModel()->selectedIndexes(), QModelIndexList{index});

    // A free name is taken.
    editor = f.nameEditor();
    editor->setText("Verben");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(f.a1->name, QString("Verben"));
    QCOMPARE(box.messenger.messages.size(), 1);

    // slotEditorClosed leaves an editor alone unless a rename was refused.
    QLineEdit other;
    other.setText("Text");
    QMetaObject::invokeMethod(f.view.get(), "slotEditorClosed", Q_ARG(QWidget *, &other));
    QCOMPARE(other.text(), QString("Text"));
}

void LessonCommandsTest::closingWhileANameIsEdited_data()
{
    QTest::addColumn<bool>("inAWindow"); // else the view is the window
    QTest::addColumn<QString>("typed");
    // Three typed cases, each run with the view as its own window and with the view inside another
    // window: six rows.
    for (bool inAWindow : {false, true}) {
        const char *where = inAWindow ? "in a window, " : "";
        QTest::addRow("%snothing typed", where) << inAWindow << QString();
        QTest::addRow("%sa free name", where) << inAWindow << "Verben";
        QTest::addRow("%sthe name of a sibling", where) << inAWindow << "A2";
    }
}

// The view goes (the program closes) while the in-place editor is open: the
// editor loses the focus as it is deleted, and what it then sends must reach
// no part of the view that is already gone. The name is left as it was.
void LessonCommandsTest::closingWhileANameIsEdited()
{
    QFETCH(bool, inAWindow);
    QFETCH(QString, typed);
    ShellSandbox box;
    // Made first, gone last: the fixture deletes the view it holds.
    QWidget window;
    Fixture f;
    // setParent hides a widget, which is why the view is shown again after its new window.
    if (inAWindow)
        f.view->setParent(&window);
    QWidget *shown = inAWindow ? &window : static_cast<QWidget *>(f.view.get());
    shown->show();
    f.view->show();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    f.tree()->setEnabled(true);
    f.tree()->expandAll();
    f.tree()->setCurrentIndex(f.lessonIndex("A/A1"));
    QMetaObject::invokeMethod(f.view.get(), "slotRenameItem");
    QPointer<QLineEdit> editor = f.nameEditor();
    QVERIFY(editor);
    // The editor must hold the focus, so that deleting it makes it lose the focus as the view
    // goes.
    editor->setFocus();
    QVERIFY(editor->hasFocus());
    if (!typed.isEmpty())
        QTest::keyClicks(editor, typed);

    // Tester first, as in the fixture's destructor, so it never watches a model whose view is
    // being destroyed.
    f.tester.reset();
    f.view.reset();
    QVERIFY(editor.isNull());
    // Even the free name "Verben" is not stored: text typed but never committed is dropped.
    QCOMPARE(f.a1->name, QString("A1"));
    QVERIFY(box.messenger.messages.isEmpty());
}

void LessonCommandsTest::deleteLessons_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QStringList>("gone"); // the lessons destroyed, with their cards

    // A's whole subtree: every lesson destroyed when A goes.
    const QStringList a{"A", "A/A1", "A/A1/A11", "A/A1/A11/A111", "A/A2"};
    QTest::newRow("Nein") << QStringList{"A"} << "Nein" << kInitialTree << QStringList();
    // "lesson and its own sub-lesson" selects A11, A1 and A together, and "sub-lesson, then its
    // ancestor" selects A111 before A1; in both, the selected descendants go with their ancestor
    // and are destroyed only once. "several" selects B/A2 before B, with A/A2 in between.
    QTest::newRow("top level with its sub-lessons") << QStringList{"A"} << "Ja" << "B(A2)" << a;
    QTest::newRow("sub-lesson") << QStringList{"A/A1/A11"} << "Ja" << "A(A1,A2),B(A2)"
                                << QStringList{"A/A1/A11", "A/A1/A11/A111"};
    QTest::newRow("lesson and its own sub-lesson")
        << QStringList{"A/A1/A11", "A/A1", "A"} << "Ja" << "B(A2)" << a;
    QTest::newRow("sub-lesson, then its ancestor")
        << QStringList{"A/A1/A11/A111", "A/A1"} << "Ja" << "A(A2),B(A2)"
        << QStringList{"A/A1", "A/A1/A11", "A/A1/A11/A111"};
    QTest::newRow("several") << QStringList{"B/A2", "A/A2", "B"} << "Ja" << "A(A1(A11(A111)))"
                             << QStringList{"A/A2", "B", "B/A2"};
}

void LessonCommandsTest::deleteLessons()
{
    QFETCH(QStringList, selected);
    QFETCH(QString, answer);
    QFETCH(QString, tree);
    QFETCH(QStringList, gone);
    ShellSandbox box;
    Fixture f;
    // Every lesson is in the learn selection too.
    f.user->options.setSelectedMethod(0);
    f.a->markForMethod(0);
    f.b->markForMethod(0);
    f.view->rebuildLearnSelectionTree();
    f.tree()->expandAll();
    f.showWithFocusOn(f.tree());
    // B/A2 is the shown lesson while other lessons are selected, so the checks below can see
    // whether the shown item survives.
    f.click("B/A2");
    f.select(selected);
    // The queued answer is what the delete question gets.
    box.messenger.answers = {answer};
    const QMap<QString, CMXLection *> lessons = f.lessonsByPath();
    // Each lesson's first card is recorded before the delete, so the loop below can tell which
    // cards were destroyed; Ziel's A2 is never selected and must stay alive.
    QMap<QString, CMXVocable *> cards;
    for (auto it = lessons.cbegin(); it != lessons.cend(); ++it)
        cards[it.key()] = it.value()->cards.first();

    f.view->removeSelected();
    QCOMPARE(box.messenger.messages.size(), 1);
    const RecordedMessage &m = box.messenger.messages.first();
    QCOMPARE(m.title, QString("Lektion löschen"));
    QCOMPARE(m.text, QString("Möchten Sie die ausgewählte(n) Lektion(en) mitsamt Sublektionen "
                             "wirklich löschen?\n\n"));
    QCOMPARE(m.icon, CMXMessenger::Icon::Question);
    QCOMPARE(m.buttons, (QStringList{"Ja", "Nein"}));
    QCOMPARE(f.lessonTree(), tree);
    QCOMPARE(f.data(), tree);
    // Only "Ja" changes the tree and marks it modified.
    QCOMPARE(f.lessons()->modified, answer == "Ja");
    // Removed top-level lessons leave the user's lesson list too.
    if (answer == "Ja" && selected.contains("A"))
        QVERIFY(!f.user->lectionList.contains(f.a));
    // The deleted lessons are destroyed with their cards, nothing else is.
    for (auto it = cards.cbegin(); it != cards.cend(); ++it) {
        QVERIFY2(isAlive(lessons.value(it.key())) == !gone.contains(it.key()),
                 qPrintable(it.key()));
        QVERIFY2(isAlive(it.value()) == !gone.contains(it.key()), qPrintable(it.key()));
    }
    // Nothing of the view points at them any more.
    for (CMXLection *lesson : f.view->learnSelectionLections)
        QVERIFY(isAlive(lesson));
    QCOMPARE(dumpItems(f.view->learnSelectionTreeModel->invisibleRootItem()).count("<no lesson>"),
             0);
    // The learn selection starts with the two top-level lessons A and B, and loses one row for
    // each of them deleted; in "several" B goes, leaving 1.
    QCOMPARE(f.view->learnSelectionTreeModel->rowCount(),
             2 - int(gone.contains("A")) - int(gone.contains("B")));
    QVERIFY(!f.view->vocableModel->lection || isAlive(f.view->vocableModel->lection));
    // The shown lesson's item went with it or is still the same.
    if (f.view->clickedLectionItem)
        QCOMPARE(f.view->clickedLectionItem->lection, f.ba2);
    // The view goes on working with what is left.
    f.click(f.lessonTree().section('(', 0, 0).section(',', 0, 0));
    QVERIFY(f.view->shownLection() && isAlive(f.view->shownLection()));
    // Rebuilding both trees from the user's data must give the same dump, so model and data agree
    // after the delete.
    f.view->rebuildLearnSelectionTree();
    f.view->buildLectionTree();
    QCOMPARE(f.lessonTree(), tree);
}

void LessonCommandsTest::deleteInLearnSelectionOnlyUnselects()
{
    ShellSandbox box;
    Fixture f;
    f.user->options.setSelectedMethod(0);
    f.a->markForMethod(0);
    // Only A is marked, so the learn selection has one row.
    f.view->rebuildLearnSelectionTree();
    QTreeView *learn = f.view->ui.treeViewLearnTodos;
    f.showWithFocusOn(learn);
    f.click("A");
    learn->selectionModel()->select(learn->model()->index(0, 0), QItemSelectionModel::Select);

    // With the focus on the learn selection, removing only unmarks A: no question is asked, the
    // lesson stays, and its mask drops to 0.
    f.view->removeSelected();
    QVERIFY(box.messenger.messages.isEmpty());
    QCOMPARE(f.lessonTree(), kInitialTree);
    QCOMPARE(f.data(), kInitialTree);
    QCOMPARE(int(f.a->methodMask), 0);
    QCOMPARE(f.view->learnSelectionTreeModel->rowCount(), 0);

    // Without the focus on a tree nothing is removed.
    f.a->markForMethod(0);
    f.view->rebuildLearnSelectionTree();
    f.view->kategorieCombo->setFocus();
    f.view->removeSelected();
    QVERIFY(box.messenger.messages.isEmpty());
    QCOMPARE(f.view->learnSelectionTreeModel->rowCount(), 1);
}

void LessonCommandsTest::moveToCategory()
{
    ShellSandbox box;
    Fixture f;
    f.tree()->expandAll();

    // Without a shown lesson nothing happens.
    f.select({"A"});
    f.view->MoveLecToNewCat(kTarget);
    QCOMPARE(f.data(), kInitialTree);
    QVERIFY(!f.view->cardsModified());

    // A top-level lesson with its sub-lesson (which goes with it) and a
    // sub-lesson that becomes a top-level lesson of the target.
    f.click("B");
    // A11 is selected as well as its ancestor A, yet it ends up still under A1 in Ziel: it travels
    // with A instead of arriving as a lesson of its own.
    f.select({"A/A1/A11", "A", "B"});
    f.view->MoveLecToNewCat(kTarget);
    QVERIFY(box.messenger.messages.isEmpty());
    QCOMPARE(f.data(), QString());
    QCOMPARE(f.lessonTree(), QString());
    // The moved lessons are appended after Ziel's own "A2", in the order A, then B.
    QCOMPARE(lessonsOf(f.user, kTarget), "A2,A(A1(A11(A111)),A2),B(A2)");
    for (CMXLection *lesson : {f.a, f.a1, f.a111, f.b, f.ba2})
        QCOMPARE(QString::fromStdString(lesson->kategorie.name), kTarget);
    // The view stays on Vokabeln, which is now empty, and no lesson is shown any more.
    QCOMPARE(f.view->currentCategoryName(), kCategory);
    QCOMPARE(f.view->shownKategorieName, kCategory);
    QVERIFY(!f.view->clickedLectionItem);
    QVERIFY(f.view->cardsModified());

    // Back again, a sub-lesson on its own.
    f.view->kategorieCombo->setCurrentIndex(2);
    f.tree()->expandAll();
    f.click("A/A1");
    f.select({"A/A1"});
    // A1 moved alone arrives in Vokabeln as a top-level lesson with its own subtree, and it leaves
    // A's list of sub-lessons.
    f.view->MoveLecToNewCat(kCategory);
    QCOMPARE(lessonsOf(f.user, kCategory), QString("A1(A11(A111))"));
    QVERIFY(!f.a1->parentLection);
    QCOMPARE(dumpLessons(f.a->subLections, f.a), QString("A2"));
    QCOMPARE(f.lessonTree(), "A2,A(A2),B(A2)");
}

void LessonCommandsTest::moveStopsAtADuplicate()
{
    ShellSandbox box;
    Fixture f;
    f.tree()->expandAll();
    f.click("A");
    // B moves; A's sub-lesson "A2" meets Ziel's "A2"; A1 would have followed.
    f.select({"B", "A/A2", "A/A1"});
    f.view->MoveLecToNewCat(kTarget);

    QCOMPARE(box.messenger.messages.size(), 1);
    const RecordedMessage &m = box.messenger.messages.first();
    QCOMPARE(m.title, QString("Lektion verschieben"));
    QCOMPARE(m.text, QString("\nEine Lektion war schon vorhanden. \nVerschieben von Lektionen "
                             "wurde abgebrochen.\n"));
    QCOMPARE(m.icon, CMXMessenger::Icon::Warning);
    QCOMPARE(m.buttons, QStringList{"Ok"});
    // The earlier move stays, and the tree shows it.
    QCOMPARE(lessonsOf(f.user, kTarget), QString("A2,B(A2)"));
    QCOMPARE(f.data(), "A(A1(A11(A111)),A2)");
    QCOMPARE(f.lessonTree(), "A(A1(A11(A111)),A2)");
    QCOMPARE(f.view->currentCategoryName(), kCategory);
    QVERIFY(f.view->cardsModified());

    // Moving a top-level lesson into its own category finds its own name.
    f.click("A");
    f.select({"A"});
    // A is the only top-level lesson of Vokabeln; asking to move it there counts its own name as
    // taken, so a second warning appears and nothing moves.
    f.view->MoveLecToNewCat(kCategory);
    QCOMPARE(box.messenger.messages.size(), 2);
    QCOMPARE(f.data(), "A(A1(A11(A111)),A2)");
}

void LessonCommandsTest::moveCreatesTheUnassignedCategory()
{
    ShellSandbox box;
    // Without "Nicht zugewiesen" the user has only Vokabeln and Ziel, so the combo starts with two
    // entries.
    Fixture f(false);
    QCOMPARE(f.view->kategorieCombo->count(), 2);
    f.click("B");
    f.select({"B"});
    // Moving to "Nicht zugewiesen" creates that category for the user, with B and its sub-lesson
    // in it.
    f.view->MoveLecToNewCat("Nicht zugewiesen");
    QVERIFY(box.messenger.messages.isEmpty());
    QCOMPARE(lessonsOf(f.user, "Nicht zugewiesen"), QString("B(A2)"));
    // The combo lists the user's categories in the user's order.
    QCOMPARE(f.view->kategorieCombo->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.view->kategorieCombo->itemText(i),
                 QString::fromStdString(f.user->kategorien().at(i).name));
    // The view stays on Vokabeln, now holding only A's subtree.
    QCOMPARE(f.view->currentCategoryName(), kCategory);
    QCOMPARE(f.lessonTree(), "A(A1(A11(A111)),A2)");
}

QTEST_MAIN(LessonCommandsTest)
#include "tst_lessoncommands.moc"
