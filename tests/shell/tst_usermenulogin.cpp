// The user's main view in the real main window: shown after a login with the
// user's categories and lessons, its changes asked about at logout, and after
// "Nein" nothing left of the discarded lessons.

#include "filedlesson.h"
#include "shellsandbox.h"
#include "usertrees.h"
#include "watchedrecords.h"

#include "app/cmxdataholder.h"
#include "cmxeventcombobox.h"
#include "cmximagelabel.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxuserlogin.h"
#include "cmxusermenu.h"
#include "mxdrv2.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

#include <QAction>
#include <QtTest>

#include <memory>

namespace {

// Files a new lesson through fileNewLesson and gives it one card in standardCardFont(). It returns
// the lesson so a later call can pass it as the parent: addAnna files A first and then A1 under
// it.
CMXLection *fileLesson(CMXUser *user, CMXLection *parent, const char *name, const char *category)
{
    CMXLection *lesson = fileNewLesson(user, QString::fromLatin1(name), category, parent);
    lesson->newCard(standardCardFont());
    return lesson;
}

// Anna ("rose") with the categories "Nicht zugewiesen", "Vokabeln" (current:
// A with A1, then B) and "Mathe" (M), written as the program writes a new user.
void addAnna()
{
    // The holder reads its settings before the user is built. Anna is then handed over through
    // addNewUser, and the holder is ended with destroy() once setup is done.
    CMXDataHolder *holder = CMXDataHolder::instance();
    holder->readSettings();
    auto *user = new CMXUser;
    user->setName("Anna");
    user->setPasswordDigest(passwordDigestOf("rose"));
    user->addKategorie(CMXKategorie::unassigned());
    user->addKategorie(CMXKategorie::forName("Vokabeln"));
    user->addKategorie(CMXKategorie::forName("Mathe"));
    // This is an index into the three categories added just above: 0 is "Nicht zugewiesen", 1 is
    // "Vokabeln", 2 is "Mathe". So the first login opens "Vokabeln", which
    // loginShowsTheUsersLessons checks with currentCategoryName().
    user->currentKategorie = 1;
    // The lesson returned for A is kept so A1 can be filed beneath it. The dump then reads
    // "A(A1),B" for Vokabeln and "M" for Mathe.
    CMXLection *a = fileLesson(user, nullptr, "A", "Vokabeln");
    fileLesson(user, a, "A1", "Vokabeln");
    fileLesson(user, nullptr, "B", "Vokabeln");
    fileLesson(user, nullptr, "M", "Mathe");
    holder->addNewUser(user);
    CMXDataHolder::destroy();
}

// A main window of the box with Anna logged in.
auto annaLoggedIn(ShellSandbox &box)
{
    // Anna must be filed before startMainWindow runs, as in every test here, so the window starts
    // with her already on record.
    addAnna();
    auto window = box.startMainWindow();
    logIn(*window, 0, "rose");
    return window;
}

// Serialises the lesson tree from its invisible root. A child list follows its parent in
// parentheses and siblings are separated by commas, as in "A(A1),B". An empty tree gives an empty
// string.
QString lessonTree(const CMXUserMenu *view)
{
    return dumpItems(view->lectionTreeModel->invisibleRootItem());
}

// Same dump for the learn-selection model, whose item texts carry a suffix such as "A (0)".
QString learnTree(const CMXUserMenu *view)
{
    return dumpItems(view->learnSelectionTreeModel->invisibleRootItem());
}

// Collects the item texts in index order; a combo with no items gives an empty list.
QStringList comboEntries(const QComboBox *combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

} // namespace

// Each private slot is one test case, run by QTEST_MAIN in declaration order. A slot ending in
// _data fills the rows for the slot of the same name without the suffix, which then runs once per
// row.
class UserMenuLoginTest : public QObject
{
    Q_OBJECT

private slots:
    void slotsInTheirOrder();
    void formCarriesTheStyledNames_data();
    void formCarriesTheStyledNames();
    void loginShowsTheUsersLessons();
    void categorySwitchShowsItsLessons();
    void cardControlsOffWithoutACard_data();
    void cardControlsOffWithoutACard();
    void learnSelectionChangeAtLogout_data();
    void learnSelectionChangeAtLogout();
    void sessionLessonsAtLogout_data();
    void sessionLessonsAtLogout();
    void resizeHidesThePreview();
};

void UserMenuLoginTest::slotsInTheirOrder()
{
    // The view's slots in meta-object order; 83 to 109 are public.
    const QStringList expected = {
        "TextBoldShortCut()", "TextItalicShortCut()", "TextUnderlineShortCut()", "TextBold()",
        "TextUnderline()", "TextItalic()", "TextFamily(QString)", "TextSize(QString)",
        "TextStyle(int)", "TextColor()", "TextAlignLeft()", "TextAlignCenter()",
        "TextAlignRight()", "LeftText_cursorPositionChanged()",
        "RightText_cursorPositionChanged()", "BridgeText_cursorPositionChanged()",
        "Text_currentCharFormatChanged(QTextCharFormat)", "slotSaveExpansionStates(QModelIndex)",
        "slotEditorClosed(QWidget*)", "on_btnHelp_clicked()", "on_buttonAddToLearnTodos_clicked()",
        "on_checkBoxMultipleChoice_stateChanged(int)", "on_checkBoxVocDesc_stateChanged(int)",
        "on_checkBoxShowImage_stateChanged(int)", "AddCat()", "WidgetAddCategory()",
        "CloseAddCatWidget()", "RemoveCategory()", "RenameCategory()", "ImportCSVIntoLection()",
        "ExportLectionAsCSV()", "on_buttonMoveSpliiterToRight_clicked()",
        "on_buttonMoveSplitterToLeft_clicked()", "on_buttonSaveMisc_clicked()",
        "showContextMenuTodos(QPoint)", "slotTreeContextMenu(QPoint)",
        "showContextMenuTable(QPoint)", "showContextMenuCategories(QPoint)",
        "showContextMenuEditRight(QPoint)", "slotTreeClicked(QModelIndex)",
        "MouseHoverTableItem(QModelIndex)", "DisplayImage()", "NewVocable()",
        "RemoveSelectedVocableInTable()", "AddLection()", "AddSubLection()",
        "DeleteLection()", "LoadLection()", "SaveLection()", "FilterTableView(QString)",
        "UpdateFilter(int)", "CategoryChanged(QString)", "HelperAddImage(int,QString)",
        "HelperAddImage(int)", "AddRightImage()", "AddLeftImage()", "DelLeftImage()",
        "DelRightImage()", "HelperDelImage(int)", "DelImage()", "HelperAddMindMap(int,QString)",
        "HelperAddMindMap(int)", "AddLeftMindMap()", "AddRightMindMap()", "DisplayLeftMindMap()",
        "DisplayRightMindMap()", "HelperDelMindMap(int)", "DelLeftMindMap()", "DelRightMindMap()",
        "HelperAddAudioFile(int)", "AddRightAudioFile()", "AddLeftAudioFile()",
        "HelperRemoveAudio(int)", "RemoveRightAudioFile()", "RemoveLeftAudioFile()",
        "PlayLeftAudioFile()", "PlayRightAudioFile()", "SwapVoc()", "AddTrueMCLeft()",
        "AddTrueMCRight()", "AddFakeMCLeft()", "AddFakeMCRight()",
        "slotTreeLectionsEntered(QModelIndex)", "slotPrintLection()", "RealignTableColumns()",
        "slotTreeDataChanged(QModelIndex,QModelIndex)",
        "slotRemoveLectionFromContainer(CMXLection*)", "slotRenameItem()",
        "EnableDisableMenuItems()", "TableValueChangedTo(QModelIndex)",
        "fillMove2CatContextMenu()", "cardWasModified()", "MiscVocDataSurelyChanged(QString)",
        "SetTabstopForEselsbruecke(bool)", "SetShowPicture(bool)", "SetLearningMethod_Timed()",
        "SetLearningMethod_Random()", "SetLearningMethod_Sequence()", "MoveLecToNewCat(QString)",
        "removeSelected()", "removeSelectedIndices(QModelIndexList)", "HelperPlayAudio(int)",
        "HelperPlayAudio(int,CMXVocable*)", "HelperDisplayMindMap(int,CMXVocable*)",
        "HelperDisplayMindMap(int)", "CurrentCheckBoxStates()",
        "slotExchangeVocables(CMXVocable*,CMXVocable*,int,int)",
        "slotInternallyMoveVocables(std::vector<CMXVocable*>::iterator,std::vector<CMXVocable*>)",
        "DeleteLectionInLowerTree()",
        "clearTextEditWhenCursorPositionChanges(QTextEdit*,QTextEdit*,QTextEdit*)",
        "slotDeleteLastNewVocable(bool)", "showTreeItemTooltip()",
        "slotMoveSelectedCardToNewCase(uint)"};
    // Guards the expected list itself. A missing comma would silently merge two adjacent string
    // literals into one entry, leaving 112 instead of 113.
    QCOMPARE(expected.size(), 113);
    const QMetaObject &meta = CMXUserMenu::staticMetaObject;
    QStringList slotList;
    // Starting at methodOffset() skips every method inherited from QWidget and QObject, so only
    // slots declared by CMXUserMenu are counted.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() != QMetaMethod::Slot)
            continue;
        // The check runs before the append, so number is the index the slot will take in slotList.
        // For example, slotPrintLection() is the 84th slot, so number is 83 and it must be public.
        // clearTextEditWhenCursorPositionChanges(...) is at 109 and is the last public slot;
        // slotDeleteLastNewVocable(bool) at 110 must be private again.
        const int number = int(slotList.size());
        const bool isPublic = number >= 83 && number <= 109;
        QCOMPARE(method.access(), isPublic ? QMetaMethod::Public : QMetaMethod::Private);
        slotList << QString::fromLatin1(method.methodSignature());
    }
    QCOMPARE(slotList, expected);
    // NewVocable() is the one slot whose return type is pinned here, and it must be bool.
    QCOMPARE(QString(meta.method(meta.indexOfSlot("NewVocable()")).typeName()), QString("bool"));
    // destroyed() is declared by QObject, so its index must lie below the offset where
    // CMXUserMenu's own methods begin.
    QVERIFY(meta.indexOfSignal("destroyed()") < meta.methodOffset()); // no signals of its own
}

void UserMenuLoginTest::formCarriesTheStyledNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");

    // Each row gives an object name, a class name and an expected text. An empty text means only
    // existence and class are checked.
    const QList<QStringList> widgets = {
        {"groupBox", "QGroupBox", ""},
        {"label", "QLabel", "  Hauptmenü"},
        {"btnHelp", "QPushButton", "?"},
        {"buttonLogOut", "QPushButton", ""},
        {"splitter", "QSplitter", ""},
        {"katlabel", "QLabel", "Kategorie:"},
        {"treeLections", "QTreeView", ""},
        {"buttonAddToLearnTodos", "QPushButton", "Hinzufügen zur Lernauswahl"},
        {"treeViewLearnTodos", "QTreeView", ""},
        {"buttonLearn", "QPushButton", "Lernen"},
        {"buttonMoveSplitterToLeft", "QPushButton", ""},
        {"label_2", "QLabel", "Filtern nach"},
        {"filterComboBox", "QComboBox", ""},
        {"lineEditFilterFor", "QLineEdit", ""},
        {"tableViewSelectedLection", "QTableView", ""},
        {"label_4", "QLabel", "Frage"},
        {"label_3", "QLabel", "Antwort"},
        {"Font_ComboBox", "QFontComboBox", ""},
        {"FontSize_comboBox", "QComboBox", ""},
        {"FontBold_Button", "QToolButton", ""},
        {"FontItalic_Button", "QToolButton", ""},
        {"FontUnderline_Button", "QToolButton", ""},
        {"Color_Button", "QToolButton", ""},
        {"Style_comboBox", "QComboBox", ""},
        {"TextLeft_Button", "QToolButton", ""},
        {"TextCenter_Button", "QToolButton", ""},
        {"TextRight_Button", "QToolButton", ""},
        {"widget_2", "QWidget", ""},
        {"widget_3", "QWidget", ""},
        {"widget_4", "QWidget", ""},
        {"widget_5", "QWidget", ""},
        {"textEditLeft", "QTextEdit", ""},
        {"textEditRight", "QTextEdit", ""},
        {"checkBoxVocDesc", "QCheckBox", "Eselsbrücke"},
        {"textEditVocableDescription", "QTextEdit", ""},
        {"buttonMoveSpliiterToRight", "QPushButton", ""},
        {"buttonSaveMisc", "QPushButton", "&Speichern (Alt + S)"},
        {"checkBoxShowImage", "QCheckBox", "Zeige Bild"},
        {"checkBoxMultipleChoice", "QCheckBox", "Multiple Choice"},
    };
    // The object name doubles as the row name, so a failure report names the widget.
    for (const QStringList &w : widgets)
        QTest::newRow(qPrintable(w.at(0))) << w.at(0) << w.at(1) << w.at(2);
}

void UserMenuLoginTest::formCarriesTheStyledNames()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);

    // The sandbox is declared before the view, so it is constructed first and destroyed after the
    // view.
    ShellSandbox box;
    // With a null parent the view stands alone, outside any main window.
    CMXUserMenu view(nullptr);
    QCOMPARE(view.windowTitle(), QString("Lektionsauswahl"));
    QCOMPARE(view.objectName(), QString("CMXUserMenuClass"));
    QWidget *widget = view.findChild<QWidget *>(name);
    QVERIFY(widget);
    // inherits() walks the meta-object chain, so a subclass of the listed Qt class also passes.
    QVERIFY(widget->inherits(qPrintable(className)));
    if (!text.isEmpty())
        QCOMPARE(widget->property("text").toString(), text);
    // No main window as parent: nothing to call back.
    QVERIFY(!view.mainWindow);
}

void UserMenuLoginTest::loginShowsTheUsersLessons()
{
    ShellSandbox box;
    addAnna();
    auto window = box.startMainWindow();
    // The user menu does not exist before the first login.
    QVERIFY(!window->userMenu);
    logIn(*window, 0, "rose");

    CMXUserMenu *view = window->userMenu;
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QVERIFY(window->loginPage->isHidden());
    // The view is placed in the window's central widget, and the login page is hidden instead of
    // destroyed.
    QCOMPARE(static_cast<QWidget *>(view->parent()), window->centralWidget());
    QCOMPARE(view->mainWindow, static_cast<CMXUserMenuHost *>(window.get()));
    // This is a pointer comparison: the view must share the holder's settings object, not hold a
    // copy of it.
    QCOMPARE(view->programOptions, CMXDataHolder::instance()->appSettings);
    QCOMPARE(comboEntries(view->kategorieCombo),
             (QStringList{"Nicht zugewiesen", "Vokabeln", "Mathe"}));
    QCOMPARE(view->currentCategoryName(), QString("Vokabeln"));
    QCOMPARE(lessonTree(view), QString("A(A1),B"));
    QCOMPARE(learnTree(view), QString());
    QVERIFY(view->ui.treeViewLearnTodos->isEnabled());
    // The learn selection is still empty, so Lernen stays off. Compare
    // learnSelectionChangeAtLogout, where the button turns on after a drop.
    QVERIFY(!view->ui.buttonLearn->isEnabled());
    // The long-term method is the default and its entry is ticked.
    QVERIFY(window->findChild<QAction *>("actionZeitbasiert")->isChecked());
    QVERIFY(window->findChild<QAction *>("actionZeitbasiert")->isEnabled());

    // The menu entry switches the view's method.
    window->findChild<QAction *>("actionZufallsabfrage")->trigger();
    // After "Zufallsabfrage" is triggered, the method id on the current user becomes 0. The
    // checked states that follow show the two actions exclude each other.
    QCOMPARE(CMXDataHolder::instance()->currentUser->options.selectedMethodId, 0);
    QVERIFY(window->findChild<QAction *>("actionZufallsabfrage")->isChecked());
    QVERIFY(!window->findChild<QAction *>("actionZeitbasiert")->isChecked());
}

void UserMenuLoginTest::categorySwitchShowsItsLessons()
{
    ShellSandbox box;
    auto window = annaLoggedIn(box);
    CMXUserMenu *view = window->userMenu;
    // Index 2 is "Mathe", whose only lesson is M. Switching also stores the index as the user's
    // currentKategorie.
    view->kategorieCombo->setCurrentIndex(2);
    QCOMPARE(lessonTree(view), QString("M"));
    QCOMPARE(CMXDataHolder::instance()->currentUser->currentKategorie, 2);
    // addAnna files no lesson under "Nicht zugewiesen", so index 0 gives an empty tree.
    view->kategorieCombo->setCurrentIndex(0);
    QCOMPARE(lessonTree(view), QString());
    // Nothing to show: the card area and the learn selection are off.
    QVERIFY(!view->ui.treeViewLearnTodos->isEnabled());
    QVERIFY(!view->ui.buttonAddToLearnTodos->isEnabled());
}

void UserMenuLoginTest::cardControlsOffWithoutACard_data()
{
    QTest::addColumn<bool>("loggedInBefore");
    // The second row covers a view that outlives a logout and is reused by the next login.
    QTest::newRow("first login of the run") << false;
    QTest::newRow("login after a logout") << true;
}

// "Speichern (Alt + S)" and "Multiple Choice" belong to a card in the
// editors; right after a login there is none.
void UserMenuLoginTest::cardControlsOffWithoutACard()
{
    QFETCH(bool, loggedInBefore);
    ShellSandbox box;
    addAnna();
    auto window = box.startMainWindow();
    // No answer is queued for this logout: nothing has changed, so no question is asked, as the
    // end of learnSelectionChangeAtLogout checks.
    if (loggedInBefore) {
        logIn(*window, 0, "rose");
        window->findChild<QAction *>("actionLogout")->trigger();
    }
    logIn(*window, 0, "rose");

    CMXUserMenu *view = window->userMenu;
    QVERIFY(view);
    // No card is open in the editors after login, so the save button and the multiple-choice box
    // must both be disabled.
    QVERIFY(!view->editorHasCard);
    QVERIFY(!view->ui.buttonSaveMisc->isEnabled());
    QVERIFY(!view->ui.checkBoxMultipleChoice->isEnabled());
}

void UserMenuLoginTest::learnSelectionChangeAtLogout_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("learnTreeAfterRelogin");
    // After "Ja" the dropped selection is read back from file with A1 still nested under A. After
    // "Nein" nothing of it remains.
    QTest::newRow("Ja") << "Ja" << "A (0)(A1 (0))";
    QTest::newRow("Nein") << "Nein" << "";
}

void UserMenuLoginTest::learnSelectionChangeAtLogout()
{
    QFETCH(QString, answer);
    QFETCH(QString, learnTreeAfterRelogin);

    ShellSandbox box;
    auto window = annaLoggedIn(box);
    CMXUserMenu *view = window->userMenu;

    // Lesson A dragged onto the learn selection, then shown in the table.
    const QModelIndex a = view->lectionTreeModel->index(0, 0);
    // mimeData() returns a new object owned by the caller. The unique_ptr deletes it once the drop
    // has read it.
    std::unique_ptr<QMimeData> data(view->lectionTreeModel->mimeData({a}));
    // Row and column -1 with an invalid parent drop onto the top level. A brings its child A1 with
    // it, as the next check shows.
    QVERIFY(view->learnSelectionTreeModel->dropMimeData(data.get(), Qt::CopyAction, -1, -1,
                                                        QModelIndex()));
    QCOMPARE(learnTree(view), QString("A (0)(A1 (0))"));
    // A non-empty learn selection switches Lernen on.
    QVERIFY(view->ui.buttonLearn->isEnabled());
    // slotTreeClicked is a private slot (number 39 in slotsInTheirOrder), so it is reached by name
    // through the meta-object.
    QMetaObject::invokeMethod(view, "slotTreeClicked", Q_ARG(QModelIndex, a));
    QVERIFY(view->clickedLectionItem);

    // The answer must be queued before logout, because the question is asked during the trigger.
    box.messenger.answers << answer;
    window->findChild<QAction *>("actionLogout")->trigger();
    // Exactly one question is asked, with title "Beenden", whichever answer is given.
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().title, QString("Beenden"));
    QCOMPARE(box.messenger.messages.first().text, QString("\nMöchten Sie die Änderungen speichern?\n"));

    // Logged out: the view keeps no lesson, whether the records survived or not.
    QVERIFY(!CMXDataHolder::instance()->currentUser);
    // These checks run for both answers: the logout clears the clicked item, both models, the item
    // lists and the modified state. It also disables the editor and hides the view.
    QVERIFY(!view->clickedLectionItem);
    QVERIFY(!view->shownLection());
    QCOMPARE(view->lectionTreeModel->rowCount(), 0);
    QCOMPARE(view->learnSelectionTreeModel->rowCount(), 0);
    QVERIFY(view->topLectionItems.isEmpty());
    QVERIFY(view->learnSelectionLections.isEmpty());
    QVERIFY(!view->hasModifiedModels());
    QVERIFY(!view->ui.textEditLeft->isEnabled());
    QVERIFY(view->isHidden());
    QVERIFY(!window->loginPage->isHidden());

    // The next login shows what is on file, through the same view.
    logIn(*window, 0, "rose");
    // The second login reuses the same view object instead of creating a new one.
    QCOMPARE(window->userMenu, view);
    QCOMPARE(lessonTree(view), QString("A(A1),B"));
    QCOMPARE(learnTree(view), learnTreeAfterRelogin);
    // Nothing changed since: no question at the next logout.
    box.messenger.messages.clear();
    window->findChild<QAction *>("actionLogout")->trigger();
    QVERIFY(box.messenger.messages.isEmpty());
}

void UserMenuLoginTest::sessionLessonsAtLogout_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("saved") << "Ja" << true;
    QTest::newRow("discarded") << "Nein" << false;
}

void UserMenuLoginTest::sessionLessonsAtLogout()
{
    QFETCH(QString, answer);
    QFETCH(bool, kept);

    ShellSandbox box;
    auto window = annaLoggedIn(box);
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    // A lesson with a card and a sub-lesson, made in this session.
    CMXLection *made = fileNewLesson<Watched<CMXLection>>(user, "Neu", "Vokabeln");
    // append takes ownership from the unique_ptr and returns a raw pointer, which stays usable
    // only as long as the lesson lives.
    CMXVocable *card = made->cards.append(std::make_unique<Watched<CMXVocable>>());
    CMXLection *sub = fileNewLesson<Watched<CMXLection>>(user, "Unter", "Vokabeln", made);
    // The lessons were filed on the user directly rather than through the view. savedFlag is set
    // by hand before logout, and the test then expects exactly one question.
    user->options.savedFlag = 1;

    box.messenger.answers << answer;
    window->findChild<QAction *>("actionLogout")->trigger();
    QCOMPARE(box.messenger.messages.size(), 1);
    // Saved, they stay with their user; discarded, they are destroyed.
    QCOMPARE(isAlive(made), kept);
    QCOMPARE(isAlive(card), kept);
    QCOMPARE(isAlive(sub), kept);
}

void UserMenuLoginTest::resizeHidesThePreview()
{
    ShellSandbox box;
    auto window = annaLoggedIn(box);
    CMXUserMenu *view = window->userMenu;
    // Both labels are shown first, so their hidden state afterwards can only come from the resize.
    view->previewImageLabel->show();
    view->previewCaptionLabel->show();
    // The window grows by 40 by 30 pixels, and after it both preview labels must be hidden.
    window->resize(window->size() + QSize(40, 30));
    QVERIFY(view->previewImageLabel->isHidden());
    QVERIFY(view->previewCaptionLabel->isHidden());
}

// QTEST_MAIN provides main(), creates the application object and runs every test slot. The class
// is declared in this .cpp with Q_OBJECT, so the generated moc file is included at the end.
QTEST_MAIN(UserMenuLoginTest)
#include "tst_usermenulogin.moc"
