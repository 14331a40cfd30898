// The main window's menu bar through the real window: its entries and keys,
// which entries each view enables, and that an enabled entry always does
// something.

#include "recordingfilechooser.h"
#include "shellsandbox.h"
#include "usersettingsrun.h"

#include "app/cmxdataholder.h"
#include "cmxeventcombobox.h"
#include "cmxlearn.h"
#include "cmxtableview.h"
#include "cmxtreemodel.h"
#include "cmxuserlogin.h"
#include "cmxusermenu.h"
#include "cmxusersettingsmainwindow.h"
#include "filedlesson.h"
#include "learning/cmxprogramoptions.h"
#include "mxdrv2.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "user/cmxuser.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <map>
#include <memory>

namespace {

// Builds a lesson through fileNewLesson, at top level when parent is nullptr or as a sublesson
// otherwise, and fills it with two active cards. They are appended in order, so card 0 is "Hund"
// and card 1 is "Katze". deleteInTheCardTable relies on that order. The lesson is returned so the
// caller can nest sublessons under it or mark it for a method.
CMXLection *fileLesson(CMXUser *user, CMXLection *parent, const char *name, const char *category)
{
    CMXLection *lesson = fileNewLesson(user, QString::fromLatin1(name), category, parent);
    for (const char *question : {"Hund", "Katze"}) {
        // The unique_ptr is moved into the lesson's card list, so the lesson owns each card and
        // only the raw pointer is kept here to set its fields.
        CMXVocable *card = lesson->cards.append(std::make_unique<CMXVocable>());
        card->setQuestion(QString::fromLatin1(question));
        card->setAnswer(QStringLiteral("Antwort"));
        card->active = true;
    }
    return lesson;
}

// Anna ("rose", learning method methodId) with the categories "Nicht
// zugewiesen", "Vokabeln" (current: A with A1, then B, both selected for
// learning) and "Mathe".
void addAnna(int methodId = 0)
{
    // Settings are read before the user is built, on the same holder instance that later receives
    // the new user.
    CMXDataHolder *holder = CMXDataHolder::instance();
    holder->readSettings();
    auto *user = new CMXUser;
    user->setName("Anna");
    user->setPasswordDigest(passwordDigestOf("rose"));
    user->options.selectedMethodId = methodId;
    // Categories are added in a fixed order, so their indexes are 0 for the unassigned one, 1 for
    // "Vokabeln" and 2 for "Mathe". The category tests and move-menu tests compare against exactly
    // this order.
    user->addKategorie(CMXKategorie::unassigned());
    user->addKategorie(CMXKategorie::forName("Vokabeln"));
    user->addKategorie(CMXKategorie::forName("Mathe"));
    // Index 1 makes "Vokabeln" the current category, which is where every lesson below is filed.
    user->currentKategorie = 1;
    CMXLection *a = fileLesson(user, nullptr, "A", "Vokabeln");
    fileLesson(user, a, "A1", "Vokabeln");
    CMXLection *b = fileLesson(user, nullptr, "B", "Vokabeln");
    // Only the top-level lessons A and B are marked for the method, not A1. That is why the learn
    // selection lists exactly "A" and "B".
    a->markForMethod(methodId);
    b->markForMethod(methodId);
    // Destroying the holder right after adding the user ends this setup's use of the singleton
    // before any window is started.
    holder->addNewUser(user);
    CMXDataHolder::destroy();
}

// Adds the test user, starts the main window and tries to make it the active window. Window-level
// shortcuts sent with QTest::keySequence only reach an active window. A failed activation only
// logs a warning, so the key tests would fail on their own checks rather than here.
std::unique_ptr<MXDRv2> startWithAnna(ShellSandbox &box, int methodId = 0)
{
    addAnna(methodId);
    auto window = box.startMainWindow();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("main window not active");
    return window;
}

// Picks combo index 0, which is the only user that addAnna creates. It types the password whose
// digest was stored and clicks login.
void logIn(MXDRv2 &window)
{
    window.loginPage->ui.comboBoxUser->setCurrentIndex(0);
    window.loginPage->ui.lineEdit->setText("rose");
    window.loginPage->ui.ButtonLogin->click();
}

// findChild returns nullptr for an unknown object name, and callers call methods on the result
// directly, so every name passed must exist in the window.
QAction *entry(MXDRv2 &window, const char *name)
{
    return window.findChild<QAction *>(name);
}

// What a user sees when moving over the menu bar.
void hoverMenuBar(MXDRv2 &window)
{
    // Emits the bar's hovered signal for its first entry directly, so whatever the window does on
    // hover runs without moving a real mouse. Tests read enabled states only after calling this.
    emit window.menuBar()->hovered(window.menuBar()->actions().first());
}

// Walks a menu recursively and collects only leaf entries as "Menu/Sub/Entry" paths. Separators
// and hidden actions are skipped, along with everything under a hidden submenu. reachable carries
// the enabled state of every ancestor, so an entry that is enabled itself but sits in a grey
// submenu is left out. For example, the entry "Mathe" inside an enabled "Lektion verschieben"
// would appear as "Lektion/Lektion verschieben/Mathe".
void collectEntries(const QMenu *menu, const QString &path, bool reachable,
                    QList<std::pair<QString, QAction *>> &entries)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QString name = path + '/' + action->text();
        const bool usable = reachable && action->isEnabled();
        // A submenu's own action is never listed; only the entries inside it can be listed.
        if (action->menu()) {
            collectEntries(action->menu(), name, usable, entries);
            continue;
        }
        if (usable)
            entries.append({name, action});
    }
}

// Every entry that can be chosen, as "Menu/Entry" paths.
QList<std::pair<QString, QAction *>> usableEntries(MXDRv2 &window)
{
    // Each top-level action is assumed to carry a menu. The top level is filtered only by its
    // enabled state, not by visibility.
    QList<std::pair<QString, QAction *>> entries;
    for (QAction *top : window.menuBar()->actions())
        collectEntries(top->menu(), top->text(), top->isEnabled(), entries);
    return entries;
}

// Names keep menu order, so the QCOMPARE against kLoginPageEntries and kQuizEntries also checks
// order, not just membership.
QStringList usableNames(MXDRv2 &window)
{
    QStringList names;
    for (const auto &[name, action] : usableEntries(window))
        names << name;
    return names;
}

// Unlike collectEntries, this lists hidden and disabled entries as well, with separators written
// as "-". That way menusInOrder also pins down entries it later asserts to be invisible.
QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Closes every modal window that opens while it lives, counting them.
class ModalCloser
{
public:
    // Polls every 10 ms and closes whatever modal widget is active. The timer only fires while an
    // event loop runs, such as a modal dialog's own loop. The timer is a member, so polling and
    // the connection both end when the closer goes out of scope.
    ModalCloser()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++closed;
                modal->close();
            }
        });
        m_timer.start();
    }
    int closed = 0;

private:
    QTimer m_timer;
};

// The names of the top-level rows of the learn-selection tree.
QStringList learnSelection(const CMXUserMenu *view)
{
    // Reads only the top-level rows of column 0. A sublesson such as A1 would not appear even if
    // it were shown under A.
    QStringList names;
    const QStandardItemModel *model = view->learnSelectionTreeModel;
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

// Searches only the current user's current category and returns nullptr when nothing matches.
// Tests use that to assert that a lesson has left the category.
CMXLection *lessonNamed(const char *name)
{
    for (CMXLection *lesson : CMXDataHolder::instance()->currentUser->currentKategorieLections()) {
        if (lesson->name == QLatin1String(name))
            return lesson;
    }
    return nullptr;
}

// Selects and clicks a top-level lesson of the view's lesson tree.
void showLesson(CMXUserMenu *view, int row)
{
    // The row is selected and made current first, and then the view's slot is invoked by name as a
    // click would invoke it. QVERIFY fails when the slot cannot be invoked, but it only returns
    // from this helper, so the calling test continues after that failure.
    const QModelIndex index = view->lectionTreeModel->index(row, 0);
    view->ui.treeLections->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    view->ui.treeLections->setCurrentIndex(index);
    QVERIFY(QMetaObject::invokeMethod(view, "slotTreeClicked", Q_ARG(QModelIndex, index)));
}

// The exact ordered list of usable entries while no user is logged in. Compared with kQuizEntries,
// only the first menu differs: creating and deleting a user here, saving and logging out there.
const QStringList kLoginPageEntries = {
    "Datei/Benutzer neu anlegen", "Datei/Benutzer löschen", "Datei/Beenden",
    "Lernstatistik/Lernstatistik", "Lernstatistik/Tagesstatistik zurücksetzen",
    "Optionen/Einstellungen", "Optionen/AutoUpdate", "Hilfe/Hilfe", "Hilfe/Über Kognitra...",
};

const QStringList kQuizEntries = {
    "Datei/Benutzer speichern", "Datei/Abmelden", "Datei/Beenden",
    "Lernstatistik/Lernstatistik", "Lernstatistik/Tagesstatistik zurücksetzen",
    "Optionen/Einstellungen", "Optionen/AutoUpdate", "Hilfe/Hilfe", "Hilfe/Über Kognitra...",
};

} // namespace

// Each test builds its own ShellSandbox and main window, so no test depends on another. The tests
// fall into four groups: menu layout and shortcuts, which entries each view enables or ticks, a
// check that every usable entry has a receiver, and the routing of keys by focus and view.
class MainMenusTest : public QObject
{
    Q_OBJECT

private slots:
    void menusInOrder();
    void entryShortcuts_data();
    void entryShortcuts();
    void windowStyleSheetStylesTheViewsButtons();

    void loginPageEntries();
    void loginPageEntriesAfterLogout();
    void userViewEntriesFollowTheView();
    void categoryRemovalNeedsAUserDefinedCategory_data();
    void categoryRemovalNeedsAUserDefinedCategory();
    void quizEntries();
    void cardMenuMirrorsTheView();
    void learningModeTicks_data();
    void learningModeTicks();
    void viewCheckBoxesTickTheViewMenu();
    void eachLoginTicksTheViewMenuFromTheView_data();
    void eachLoginTicksTheViewMenuFromTheView();
    void viewCardEntriesAreOffWhileTheViewIsHidden();
    void learnSelectionIsRebuiltAfterAQuiz();
    void learnSelectionFollowsAMethodChange_data();
    void learnSelectionFollowsAMethodChange();
    void lessonMenuFillsItsMoveMenu();
    void moveEntryOfTheMenuBar_data();
    void moveEntryOfTheMenuBar();
    void logoutDisablesTheEditors();

    void everyUsableEntryIsConnected_data();
    void everyUsableEntryIsConnected();

    void keysOnTheLoginPage_data();
    void keysOnTheLoginPage();
    void keysInTheUserView_data();
    void keysInTheUserView();
    void underlineInTheCardEditors();
    void deleteInTheCardTable_data();
    void deleteInTheCardTable();
    void keysDuringAQuiz();
    void altF4ClosesCtrlF4LogsOut();
};

// Runs without any user. It fixes the titles, the texts and the separator positions of every menu,
// including entries that are hidden.
void MainMenusTest::menusInOrder()
{
    ShellSandbox box;
    auto window = box.startMainWindow();

    QStringList titles;
    for (QAction *top : window->menuBar()->actions())
        titles << top->text();
    QCOMPARE(titles, (QStringList{"Datei", "Kategorie", "Lektion", "Karte", "Einfügen", "Ansicht",
                                  "Lernmodus", "Lernstatistik", "Optionen", "Hilfe"}));

    // The indexes 0 to 9 follow the titles checked just above, so a renamed or reordered menu
    // fails at the title comparison first.
    const QList<QAction *> tops = window->menuBar()->actions();
    QCOMPARE(menuTexts(tops[0]->menu()),
             (QStringList{"Benutzer neu anlegen", "Benutzer löschen", "-", "Benutzer speichern",
                          "-", "Abmelden", "Beenden"}));
    QCOMPARE(menuTexts(tops[1]->menu()),
             (QStringList{"Neue Kategorie", "Kategorie löschen", "Kategorie umbenennen"}));
    QCOMPARE(menuTexts(tops[2]->menu()),
             (QStringList{"Neue Lektion", "Neue Sublektion", "-", "Lektion laden",
                          "Lektion speichern", "-", "Lektion löschen", "-", "CSV-Tool", "-",
                          "Umbenennen...", "-", "Lektion drucken", "-", "Lektion verschieben"}));
    QCOMPARE(menuTexts(tops[3]->menu()), (QStringList{"Neue Karte", "Karte löschen"}));
    QCOMPARE(menuTexts(tops[4]->menu()),
             (QStringList{"Bild", "MindMap (FreeMind)", "Audiodatei", "-", "Multiple Choice"}));
    QCOMPARE(menuTexts(tops[5]->menu()),
             (QStringList{"Bilder anzeigen", "MindMaps anzeigen", "-", "Eselsbrücke editieren"}));
    QCOMPARE(menuTexts(tops[6]->menu()),
             (QStringList{"Langzeitgedächtnismodus", "Zufallsabfrage", "Prüfungsmodus", "-",
                          "Optionen"}));
    QCOMPARE(menuTexts(tops[7]->menu()),
             (QStringList{"Lernstatistik", "Tagesstatistik zurücksetzen"}));
    QCOMPARE(menuTexts(tops[8]->menu()),
             (QStringList{"Einstellungen", "-", "AutoUpdate", "-", "Senden an Mobiltelefon"}));
    QCOMPARE(menuTexts(tops[9]->menu()), (QStringList{"Hilfe", "-", "Über Kognitra..."}));
    // The multiple-choice submenu sits inside "Einfügen", so it is looked up by object name rather
    // than by position.
    QCOMPARE(menuTexts(window->findChild<QMenu *>("menuMultiple_Choice")),
             (QStringList{"Linke Seite: Richtige Antwort...", "Linke Seite: Falsche Antwort...",
                          "-", "Rechte Seite: Richtige Antwort...",
                          "Rechte Seite: Falsche Antwort..."}));

    // These two entries are still listed by menuTexts above but must not be visible. Pictures are
    // ticked by default.
    QVERIFY(!entry(*window, "actionEselsbr_cke_editieren")->isVisible());
    QVERIFY(!entry(*window, "actionSenden_an_Mobiltelefon")->isVisible());
    QVERIFY(entry(*window, "actionBilder_Anzeigen")->isChecked());
}

// Maps each entry's object name to its single expected key. "Del" is deliberately given to both
// lesson deletion and card deletion. keysInTheUserView and deleteInTheCardTable check which of the
// two fires, depending on focus.
void MainMenusTest::entryShortcuts_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("sequence");

    const std::pair<const char *, const char *> rows[] = {
        {"actionSpeichern", "Ctrl+S"},
        {"actionLogout", "Ctrl+F4"},
        {"actionBeenden", "Alt+F4"},
        {"actionLektion_hinzuf_gen", "Ctrl+N"},
        {"actionSublektion_hinzuf_gen", "Ctrl+U"},
        {"actionLektion_laden", "Ctrl+O"},
        {"actionLektion_speichern", "Ctrl+Shift+S"},
        {"actionLektion_l_schen", "Del"},
        {"actionUmbenennen", "F2"},
        {"actionLektion_Drucken", "Ctrl+P"},
        {"actionVokabel_hinzuf_gen", "Shift+N"},
        {"actionVokabel_l_schen", "Del"},
        {"actionBilder_Anzeigen", "Ctrl+Alt+I"},
        {"actionMindMaps_anzeigen", "Ctrl+Alt+M"},
        {"actionEselsbr_cke_editieren", "Ctrl+Alt+E"},
        {"actionZeitbasiert", "Ctrl+Alt+T"},
        {"actionZufallsabfrage", "Ctrl+Alt+R"},
        {"actionSequenzielle_Abfrage", "Ctrl+Alt+S"},
        {"actionEinstellungen", "Ctrl+Alt+O"},
        {"actionKognitra_Einstellungen", "Ctrl+Alt+B"},
    };
    // The object name doubles as the row tag, so a failing row names the entry.
    for (const auto &[object, sequence] : rows)
        QTest::newRow(object) << object << sequence;
}

void MainMenusTest::entryShortcuts()
{
    QFETCH(QString, object);
    QFETCH(QString, sequence);

    ShellSandbox box;
    auto window = box.startMainWindow();
    QAction *action = window->findChild<QAction *>(object);
    QVERIFY(action);
    // The whole shortcut list is compared, so an extra alternate key fails the row as well.
    QCOMPARE(action->shortcuts(), QList<QKeySequence>{QKeySequence(sequence)});
}

void MainMenusTest::windowStyleSheetStylesTheViewsButtons()
{
    ShellSandbox box;
    auto window = box.startMainWindow();
    const QString sheet = window->styleSheet();
    // The sheet must start with this marker comment, and it must also name each formatting button
    // by its object-id selector.
    QVERIFY(sheet.startsWith("/*vokabeln*/"));
    for (const char *button : {"FontBold_Button", "FontItalic_Button", "FontUnderline_Button",
                               "Color_Button", "TextLeft_Button", "TextCenter_Button",
                               "TextRight_Button"})
        QVERIFY2(sheet.contains(QStringLiteral("#%1").arg(button)), button);
}

void MainMenusTest::loginPageEntries()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    hoverMenuBar(*window);
    QCOMPARE(usableNames(*window), kLoginPageEntries);
}

// After logout, the usable entries must match a fresh start exactly, so nothing enabled for the
// user view may stay on.
void MainMenusTest::loginPageEntriesAfterLogout()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    // userMenu is checked for null first because it may not exist before a login.
    QVERIFY(window->userMenu && window->userMenu->isVisible());
    entry(*window, "actionLogout")->trigger();
    QVERIFY(window->loginPage->isVisible());

    hoverMenuBar(*window);
    QCOMPARE(usableNames(*window), kLoginPageEntries);
}

void MainMenusTest::userViewEntriesFollowTheView()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    CMXUserMenu *view = window->userMenu;
    QVERIFY(view && view->isVisible());

    // Lesson A selected in the focused lesson tree.
    view->ui.treeLections->setFocus();
    view->ui.treeLections->setCurrentIndex(view->lectionTreeModel->index(0, 0));
    hoverMenuBar(*window);

    // A missing mirror counts as disabled, so the main entry must then be grey too. Two lambdas
    // with the same body are needed because one takes a QAction and the other a QMenu.
    auto same = [](const QAction *main, const QAction *mirror) {
        return main->isEnabled() == (mirror && mirror->isEnabled());
    };
    auto sameMenu = [](const QAction *main, const QMenu *mirror) {
        return main->isEnabled() == (mirror && mirror->isEnabled());
    };
    QVERIFY(same(entry(*window, "actionLektion_hinzuf_gen"), view->actionNewLection));
    QVERIFY(same(entry(*window, "actionSublektion_hinzuf_gen"), view->actionNewSubLection));
    QVERIFY(same(entry(*window, "actionLektion_laden"), view->actionLoadLection));
    QVERIFY(same(entry(*window, "actionLektion_speichern"), view->actionSaveLection));
    QVERIFY(same(entry(*window, "actionLektion_l_schen"), view->actionDeleteLection));
    QVERIFY(same(entry(*window, "actionKopieren"), view->actionCopyLection));
    QVERIFY(same(entry(*window, "actionEinf_gen"), view->actionPasteLection));
    QVERIFY(same(entry(*window, "actionLektion_Drucken"), view->actionPrintLection));
    QVERIFY(sameMenu(window->findChild<QMenu *>("menuCSV_Tool")->menuAction(), view->csvMenu));
    QVERIFY(sameMenu(window->moveLectionMenu->menuAction(), view->moveToCategoryMenu));
    QVERIFY(sameMenu(window->findChild<QMenu *>("menuBild")->menuAction(), view->cardImagesMenu));
    QVERIFY(sameMenu(window->findChild<QMenu *>("menuAudiodatei")->menuAction(),
                     view->cardAudioMenu));
    QVERIFY(sameMenu(window->findChild<QMenu *>("menuMindMap_FreeMind")->menuAction(),
                     view->cardMindMapMenu));
    // The multiple-choice submenu has no view counterpart; it must be enabled exactly when the
    // editor holds a card.
    QCOMPARE(window->findChild<QMenu *>("menuMultiple_Choice")->menuAction()->isEnabled(),
             view->editorHasCard);

    // Only a subset is checked in each direction, because the lesson and card entries depend on
    // the mirrors compared above.
    const QStringList usable = usableNames(*window);
    for (const char *name :
         {"Datei/Benutzer speichern", "Datei/Abmelden", "Datei/Beenden",
          "Kategorie/Neue Kategorie", "Kategorie/Kategorie umbenennen", "Lektion/Umbenennen...",
          "Ansicht/Bilder anzeigen", "Lernmodus/Langzeitgedächtnismodus",
          "Lernmodus/Zufallsabfrage", "Lernmodus/Prüfungsmodus", "Lernmodus/Optionen",
          "Lernstatistik/Lernstatistik", "Lernstatistik/Tagesstatistik zurücksetzen"})
        QVERIFY2(usable.contains(name), name);
    for (const char *name : {"Datei/Benutzer neu anlegen", "Datei/Benutzer löschen",
                             "Ansicht/MindMaps anzeigen", "Ansicht/Eselsbrücke editieren"})
        QVERIFY2(!usable.contains(name), name);
    QVERIFY(!entry(*window, "actionSenden_an_Mobiltelefon")->isVisible());
}

// Index 0 is the built-in unassigned category, which must not be removable. Index 1 is "Vokabeln",
// already current, and index 2 is "Mathe".
void MainMenusTest::categoryRemovalNeedsAUserDefinedCategory_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("removable");

    QTest::newRow("built-in") << 0 << false;
    QTest::newRow("own, current") << 1 << true;
    QTest::newRow("own, other") << 2 << true;
}

void MainMenusTest::categoryRemovalNeedsAUserDefinedCategory()
{
    QFETCH(int, category);
    QFETCH(bool, removable);

    ShellSandbox box;
    auto window = startWithAnna(box);

    // Before any login the whole menu is off.
    emit window->findChild<QMenu *>("menuKategorien")->aboutToShow();
    for (const char *name : {"actionNeue_Kategorie", "actionKategorie_l_schen",
                             "actionKategorie_umbenennen"})
        QVERIFY2(!entry(*window, name)->isEnabled(), name);

    logIn(*window);
    // Chooses the category through the view's combo box, then re-runs the update before reading
    // the entries.
    window->userMenu->kategorieCombo->setCurrentIndex(category);
    emit window->findChild<QMenu *>("menuKategorien")->aboutToShow();
    QCOMPARE(entry(*window, "actionKategorie_l_schen")->isEnabled(), removable);
    QVERIFY(entry(*window, "actionNeue_Kategorie")->isEnabled());
    QVERIFY(entry(*window, "actionKategorie_umbenennen")->isEnabled());
}

// During a quiz, only kQuizEntries may be usable and none of the three learning modes may be
// ticked. On the way back, the view's entries must return.
void MainMenusTest::quizEntries()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    window->showLearn();
    QVERIFY(window->learnView && window->learnView->isVisible());

    hoverMenuBar(*window);
    QCOMPARE(usableNames(*window), kQuizEntries);
    for (const char *name :
         {"actionZeitbasiert", "actionZufallsabfrage", "actionSequenzielle_Abfrage"})
        QVERIFY2(!entry(*window, name)->isChecked(), name);

    // Back in the view, its entries come back.
    window->LearnToUserMenu();
    hoverMenuBar(*window);
    const QStringList usable = usableNames(*window);
    QVERIFY(usable.contains("Lektion/Umbenennen..."));
    QVERIFY(usable.contains("Lernmodus/Optionen"));
    QVERIFY(usable.contains("Lernmodus/Zufallsabfrage"));
}

// The card menu holds the window's two hidden entries first, then the view's entries. Index 2 must
// be the view's actionNewCard itself, and index 6 the box submenu. The test is skipped when the
// view builds no card actions.
void MainMenusTest::cardMenuMirrorsTheView()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    CMXUserMenu *view = window->userMenu;
    if (!view->actionNewCard)
        QSKIP("the view builds no card entries");

    QMenu *cards = window->findChild<QMenu *>("menuVokabel");
    const QStringList expected = {"Neue Karte", "Karte löschen", "Neue Karte", "Karte löschen",
                                  "Karte vertauschen", "-", "Kasten"};
    QCOMPARE(menuTexts(cards), expected);
    QVERIFY(!entry(*window, "actionVokabel_hinzuf_gen")->isVisible());
    QVERIFY(!entry(*window, "actionVokabel_l_schen")->isVisible());
    QCOMPARE(cards->actions().at(2), view->actionNewCard);
    QCOMPARE(cards->actions().at(6), view->boxMenu->menuAction());

    // Each login lays the menu out again, never twice over.
    entry(*window, "actionLogout")->trigger();
    logIn(*window);
    // The explicit extra update after a fresh login must still leave seven entries, so laying the
    // menu out again must not append the view's entries a second time.
    window->UpdateFileMenu();
    QCOMPARE(menuTexts(cards), expected);
}

// Each method id maps to the single entry it ticks: 0 is random, 1 is fixed order and 2 is
// long-term.
void MainMenusTest::learningModeTicks_data()
{
    QTest::addColumn<int>("methodId");
    QTest::addColumn<QString>("ticked");

    QTest::newRow("random") << 0 << "actionZufallsabfrage";
    QTest::newRow("fixed order") << 1 << "actionSequenzielle_Abfrage";
    QTest::newRow("long-term") << 2 << "actionZeitbasiert";
}

void MainMenusTest::learningModeTicks()
{
    QFETCH(int, methodId);
    QFETCH(QString, ticked);

    ShellSandbox box;
    auto window = startWithAnna(box, methodId);
    const char *modes[] = {"actionZeitbasiert", "actionZufallsabfrage",
                           "actionSequenzielle_Abfrage"};
    // Before login, all three modes are grey and unticked, whatever method the user has stored.
    for (const char *name : modes)
        QVERIFY2(!entry(*window, name)->isEnabled() && !entry(*window, name)->isChecked(), name);

    logIn(*window);
    for (const char *name : modes) {
        QVERIFY2(entry(*window, name)->isEnabled(), name);
        // ticked == name compares the QString with the C string, so exactly one entry must be
        // ticked after login.
        QCOMPARE(entry(*window, name)->isChecked(), ticked == name);
    }

    // Choosing the ticked entry again keeps it ticked.
    window->findChild<QAction *>(ticked)->trigger();
    for (const char *name : modes)
        QCOMPARE(entry(*window, name)->isChecked(), ticked == name);

    // The login page shows none of them.
    entry(*window, "actionLogout")->trigger();
    for (const char *name : modes)
        QVERIFY2(!entry(*window, name)->isEnabled() && !entry(*window, name)->isChecked(), name);
}

// The boxes below the card editors tick their menu entries; ticking
// "Eselsbrücke" also opens the mnemonic editor of the card on display.
void MainMenusTest::viewCheckBoxesTickTheViewMenu()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    CMXUserMenu *view = window->userMenu;
    QAction *pictures = entry(*window, "actionBilder_Anzeigen");
    QAction *mnemonic = entry(*window, "actionEselsbr_cke_editieren");
    showLesson(view, 0);
    CMXTableView *table = view->ui.tableViewSelectedLection;
    // The first card is made current and the table's pressed signal is emitted as a mouse press
    // would emit it. Only then is the editor expected to hold a card.
    const QModelIndex firstCard = view->tableIndexOfCard(0);
    table->setCurrentIndex(firstCard);
    emit table->pressed(firstCard);
    QVERIFY(view->editorHasCard);
    // The box's starting state is read rather than assumed, so the test holds for either default.
    // Two clicks must flip the entry and then restore it.
    const bool shown = view->ui.checkBoxShowImage->isChecked();
    QCOMPARE(pictures->isChecked(), shown);
    QVERIFY(!mnemonic->isChecked());
    QVERIFY(!view->ui.textEditVocableDescription->isEnabled());

    view->ui.checkBoxShowImage->click();
    QCOMPARE(view->ui.checkBoxShowImage->isChecked(), !shown);
    QCOMPARE(pictures->isChecked(), !shown);
    view->ui.checkBoxShowImage->click();
    QCOMPARE(pictures->isChecked(), shown);

    // The mnemonic box drives both the menu tick and whether the description editor is enabled, in
    // both directions.
    view->ui.checkBoxVocDesc->click();
    QVERIFY(mnemonic->isChecked());
    QVERIFY(view->ui.textEditVocableDescription->isEnabled());
    view->ui.checkBoxVocDesc->click();
    QVERIFY(!mnemonic->isChecked());
    QVERIFY(!view->ui.textEditVocableDescription->isEnabled());
}

void MainMenusTest::eachLoginTicksTheViewMenuFromTheView_data()
{
    QTest::addColumn<bool>("showPictures");

    QTest::newRow("pictures shown") << true;
    QTest::newRow("pictures hidden") << false;
}

void MainMenusTest::eachLoginTicksTheViewMenuFromTheView()
{
    QFETCH(bool, showPictures);

    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    QAction *pictures = entry(*window, "actionBilder_Anzeigen");
    // The view's box changes without telling the menu.
    {
        const QSignalBlocker quiet(window->userMenu->ui.checkBoxShowImage);
        window->userMenu->ui.checkBoxShowImage->setChecked(showPictures);
    }
    {
        // The menu's signals are blocked too, so the two are left disagreeing: the view box is set
        // to showPictures and the menu entry to the opposite.
        const QSignalBlocker quiet(pictures);
        pictures->setChecked(!showPictures);
    }

    // The update must take the tick from the view's box, not from the menu's previous state.
    window->UpdateFileMenu();

    QCOMPARE(pictures->isChecked(), showPictures);
}

void MainMenusTest::viewCardEntriesAreOffWhileTheViewIsHidden()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    CMXUserMenu *view = window->userMenu;
    if (!view->actionNewCard)
        QSKIP("the view builds no card entries");
    // The card entries are forced on first, so the check below shows that switching to the quiz
    // turns them off, rather than them having been off already.
    const QList<QAction *> cardEntries = {view->actionNewCard, view->actionDeleteCard,
                                          view->actionSwapCard, view->actionPrintList,
                                          view->boxMenu->menuAction()};
    for (QAction *action : cardEntries)
        action->setEnabled(true);

    window->showLearn();
    QVERIFY(window->learnView->isVisible());

    for (const QAction *action : cardEntries)
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
}

void MainMenusTest::learnSelectionIsRebuiltAfterAQuiz()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    CMXUserMenu *view = window->userMenu;
    QCOMPARE(learnSelection(view), (QStringList{"A", "B"}));
    window->showLearn();
    QVERIFY(window->learnView->isVisible());

    // B leaves the selection while the quiz is shown.
    lessonNamed("B")->methodMask = 0;
    window->LearnToUserMenu();

    QVERIFY(view->isVisible());
    QCOMPARE(learnSelection(view), QStringList{"A"});
}

void MainMenusTest::learnSelectionFollowsAMethodChange_data()
{
    // from is the method the user starts with, radio is the object name of the settings button to
    // click, and before and after are the expected learn selections.
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // A is selected for the random run, B for the fixed order.
    QTest::newRow("random to fixed order") << 0 << "radioSequence" << "A" << "B";
    QTest::newRow("fixed order to random") << 1 << "radioRandom" << "B" << "A";
}

void MainMenusTest::learnSelectionFollowsAMethodChange()
{
    QFETCH(int, from);
    QFETCH(QString, radio);
    QFETCH(QString, before);
    QFETCH(QString, after);

    ShellSandbox box;
    auto window = startWithAnna(box, from);
    logIn(*window);
    CMXUserMenu *view = window->userMenu;
    // addAnna marked A and B for the starting method, so all marks for both methods are cleared
    // first. Afterwards A belongs only to method 0 and B only to method 1, whichever row runs.
    for (const char *name : {"A", "B"}) {
        lessonNamed(name)->unmarkForMethod(0);
        lessonNamed(name)->unmarkForMethod(1);
    }
    lessonNamed("A")->markForMethod(0);
    lessonNamed("B")->markForMethod(1);
    // The marks changed without the view knowing, so the tree is rebuilt before the starting
    // selection is checked.
    view->rebuildLearnSelectionTree();
    QCOMPARE(learnSelection(view), QStringList{before});

    // editUserSettings runs the settings dialog with this lambda, which clicks the method's radio
    // button and saves. The result tells whether the dialog was shown, and the selection must then
    // follow the new method.
    const bool shown = editUserSettings(*window, [&](CMXUserSettingsMainWindow &dialog) {
        dialog.findChild<QRadioButton *>(radio)->click();
        dialog.ui.buttonSave->click();
    });

    QVERIFY(shown);
    QCOMPARE(learnSelection(view), QStringList{after});
}

void MainMenusTest::lessonMenuFillsItsMoveMenu()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    CMXUserMenu *view = window->userMenu;
    showLesson(view, 0);
    // The move menu lists every category in order, including the lesson's own category "Vokabeln".
    const QStringList categories = {"Nicht zugewiesen", "Vokabeln", "Mathe"};
    QCOMPARE(menuTexts(window->moveLectionMenu), categories);

    // A category made since is offered after the next choice in the menu.
    CMXDataHolder::instance()->currentUser->addKategorie(CMXKategorie::forName("Neu"));
    QMenu *lessonMenu = window->findChild<QMenu *>("menuLektion");
    // Emitting the menu's triggered signal with the rename entry does not run the rename itself;
    // it only exercises what the window does when any lesson-menu entry is chosen.
    emit lessonMenu->triggered(entry(*window, "actionUmbenennen"));

    QCOMPARE(menuTexts(window->moveLectionMenu), categories + QStringList{"Neu"});
}

void MainMenusTest::moveEntryOfTheMenuBar_data()
{
    QTest::addColumn<bool>("lessonSelected");

    QTest::newRow("lesson selected") << true;
    QTest::newRow("nothing selected") << false;
}

// "Lektion verschieben" in the menu bar opens as the lesson tree's own entry
// does, and is grey exactly when that one is.
void MainMenusTest::moveEntryOfTheMenuBar()
{
    QFETCH(bool, lessonSelected);

    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    CMXUserMenu *view = window->userMenu;
    // The lesson pointer is kept from before the move, so its category can still be checked after
    // it has left the current category.
    const CMXLection *lesson = lessonNamed("B");
    // Row 1 is B, because the top-level rows are A and then B.
    showLesson(view, 1);
    if (!lessonSelected)
        view->ui.treeLections->selectionModel()->clearSelection();
    view->ui.treeLections->setFocus();

    // Opened with the mouse, as a user opens it.
    QMenuBar *bar = window->menuBar();
    QMenu *lessonMenu = window->findChild<QMenu *>("menuLektion");
    // The menu is opened with a real click at the centre of its title. QTRY_VERIFY keeps polling
    // until the popup shows or the default timeout runs out.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(lessonMenu->menuAction()).center());
    QTRY_VERIFY(lessonMenu->isVisible());
    QMenu *move = window->moveLectionMenu;
    // The bar entry, the submenu and the view's own move menu must all agree with whether a lesson
    // is selected.
    QCOMPARE(move->menuAction()->isEnabled(), lessonSelected);
    QCOMPARE(move->isEnabled(), lessonSelected);
    QCOMPARE(view->moveToCategoryMenu->isEnabled(), lessonSelected);

    // The mouse is moved onto the entry before clicking, as a user would, so the entry is active
    // when the click lands.
    QTest::mouseMove(lessonMenu, lessonMenu->actionGeometry(move->menuAction()).center());
    QTest::mouseClick(lessonMenu, Qt::LeftButton, {},
                      lessonMenu->actionGeometry(move->menuAction()).center());
    // With nothing selected, the submenu must still be closed after a short wait. The lesson menu
    // is closed so that no popup outlives the test.
    if (!lessonSelected) {
        QTest::qWait(50);
        QVERIFY(!move->isVisible());
        lessonMenu->close();
        return;
    }
    QTRY_VERIFY(move->isVisible());
    QCOMPARE(menuTexts(move), (QStringList{"Nicht zugewiesen", "Vokabeln", "Mathe"}));

    // Index 2 is "Mathe", following the category order checked just above.
    QAction *mathe = move->actions().at(2);
    QTest::mouseMove(move, move->actionGeometry(mathe).center());
    QTest::mouseClick(move, Qt::LeftButton, {}, move->actionGeometry(mathe).center());
    // Choosing a category must close the whole chain of menus. It must also move B out of
    // "Vokabeln" into "Mathe" without showing any message.
    QTRY_VERIFY(!lessonMenu->isVisible());
    QCOMPARE(lesson->kategorie.name, std::string("Mathe"));
    QVERIFY(!lessonNamed("B"));
    QVERIFY(box.messenger.messages.isEmpty());
}

void MainMenusTest::logoutDisablesTheEditors()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    CMXUserMenu *view = window->userMenu;
    // The editors are forced on and the mnemonic box ticked first, so the checks below show that
    // logout itself resets them.
    for (QWidget *widget : {static_cast<QWidget *>(view->ui.textEditLeft),
                            static_cast<QWidget *>(view->ui.textEditRight),
                            static_cast<QWidget *>(view->ui.textEditVocableDescription),
                            static_cast<QWidget *>(view->ui.checkBoxVocDesc)})
        widget->setEnabled(true);
    view->ui.checkBoxVocDesc->setChecked(true);

    entry(*window, "actionLogout")->trigger();

    QVERIFY(window->loginPage->isVisible());
    QVERIFY(!view->ui.textEditLeft->isEnabled());
    QVERIFY(!view->ui.textEditRight->isEnabled());
    QVERIFY(!view->ui.textEditVocableDescription->isEnabled());
    QVERIFY(!view->ui.checkBoxVocDesc->isChecked());
}

// Five states, each with a different set of usable entries: the login page, the user view with
// either the lesson tree or the card table focused, the quiz, and the login page again after a
// logout.
void MainMenusTest::everyUsableEntryIsConnected_data()
{
    QTest::addColumn<QString>("view");

    QTest::newRow("login page") << "login";
    QTest::newRow("user view, lesson tree") << "lessons";
    QTest::newRow("user view, card table") << "cards";
    QTest::newRow("quiz") << "quiz";
    QTest::newRow("after logout") << "logout";
}

void MainMenusTest::everyUsableEntryIsConnected()
{
    QFETCH(QString, view);

    ShellSandbox box;
    auto window = startWithAnna(box);
    // Every state except the plain login page starts from a logged-in user.
    if (view != "login")
        logIn(*window);
    if (view == "lessons") {
        window->userMenu->ui.treeLections->setFocus();
        window->userMenu->ui.treeLections->setCurrentIndex(
            window->userMenu->lectionTreeModel->index(0, 0));
    } else if (view == "cards") {
        window->userMenu->ui.tableViewSelectedLection->setFocus();
    } else if (view == "quiz") {
        window->showLearn();
    } else if (view == "logout") {
        entry(*window, "actionLogout")->trigger();
    }
    hoverMenuBar(*window);

    // Disconnecting tells whether anything was connected; the window goes
    // right after. The menus holding an entry listen to it themselves.
    for (const auto &[name, action] : usableEntries(*window)) {
        // Connections to the menus and widgets showing the entry are removed first. Those exist
        // for every entry and would otherwise count as a receiver.
        for (QObject *holder : action->associatedObjects())
            QObject::disconnect(action, nullptr, holder, nullptr);
        // disconnect with a null receiver returns true only if it removed a connection. A true
        // result here therefore means some code listened to the entry.
        const bool triggers = QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        const bool toggles = QObject::disconnect(action, &QAction::toggled, nullptr, nullptr);
        // Either signal is enough, since a checkable entry may be handled only through toggled.
        QVERIFY2(triggers || toggles, qPrintable(name));
    }
}

void MainMenusTest::keysOnTheLoginPage_data()
{
    QTest::addColumn<QString>("sequence");

    // Every shortcut from entryShortcuts except Alt+F4 and Ctrl+Alt+B.
    for (const char *sequence :
         {"Ctrl+S", "Ctrl+F4", "Ctrl+N", "Ctrl+U", "Ctrl+O", "Ctrl+Shift+S", "Del", "F2",
          "Ctrl+P", "Shift+N", "Ctrl+Alt+I", "Ctrl+Alt+M", "Ctrl+Alt+E", "Ctrl+Alt+T",
          "Ctrl+Alt+R", "Ctrl+Alt+S", "Ctrl+Alt+O"})
        QTest::newRow(sequence) << sequence;
}

// Nothing but the window's own settings answers a key before a login.
void MainMenusTest::keysOnTheLoginPage()
{
    QFETCH(QString, sequence);

    ShellSandbox box;
    auto window = startWithAnna(box);
    // Every action in the window gets a spy on triggered. Each spy is stored at the same index as
    // its action, so the loop below can name the action that fired.
    QList<QAction *> actions = window->findChildren<QAction *>();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QAction *action : actions)
        spies.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));

    window->loginPage->ui.comboBoxUser->setFocus();
    // The closer catches any dialog a key might open. closed must stay 0, so opening a dialog
    // counts as a failure just like a triggered entry.
    ModalCloser closer;
    QTest::keySequence(window.get(), QKeySequence(sequence));

    for (size_t i = 0; i < spies.size(); ++i)
        QVERIFY2(spies[i]->isEmpty(), qPrintable(actions[int(i)]->objectName()));
    QCOMPARE(closer.closed, 0);
    QVERIFY(box.messenger.messages.isEmpty());
    QVERIFY(window->loginPage->isVisible());
    QVERIFY(window->isVisible());
}

// An empty entry means the key must trigger nothing at all; both such keys belong to entries that
// userViewEntriesFollowTheView expects to be unusable in this view. The "view:" prefix names an
// action of the view rather than of the window, so Shift+N must reach the view's new-card entry,
// not the window's hidden one.
void MainMenusTest::keysInTheUserView_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("entry");

    QTest::newRow("Ctrl+S") << "Ctrl+S" << "actionSpeichern";
    QTest::newRow("Ctrl+N") << "Ctrl+N" << "actionLektion_hinzuf_gen";
    QTest::newRow("Ctrl+U") << "Ctrl+U" << "actionSublektion_hinzuf_gen";
    QTest::newRow("Ctrl+O") << "Ctrl+O" << "actionLektion_laden";
    QTest::newRow("Ctrl+Shift+S") << "Ctrl+Shift+S" << "actionLektion_speichern";
    QTest::newRow("Del") << "Del" << "actionLektion_l_schen";
    QTest::newRow("F2") << "F2" << "actionUmbenennen";
    QTest::newRow("Ctrl+P") << "Ctrl+P" << "actionLektion_Drucken";
    QTest::newRow("Shift+N") << "Shift+N" << "view:actionNewCard";
    QTest::newRow("Ctrl+Alt+I") << "Ctrl+Alt+I" << "actionBilder_Anzeigen";
    QTest::newRow("Ctrl+Alt+M") << "Ctrl+Alt+M" << "";
    QTest::newRow("Ctrl+Alt+E") << "Ctrl+Alt+E" << "";
    QTest::newRow("Ctrl+Alt+T") << "Ctrl+Alt+T" << "actionZeitbasiert";
    QTest::newRow("Ctrl+Alt+R") << "Ctrl+Alt+R" << "actionZufallsabfrage";
    QTest::newRow("Ctrl+Alt+S") << "Ctrl+Alt+S" << "actionSequenzielle_Abfrage";
    QTest::newRow("Ctrl+Alt+O") << "Ctrl+Alt+O" << "actionEinstellungen";
    QTest::newRow("Ctrl+Alt+B") << "Ctrl+Alt+B" << "actionKognitra_Einstellungen";
}

// With lesson A selected in the focused lesson tree, each key runs exactly
// its entry, without a menu having been opened first.
void MainMenusTest::keysInTheUserView()
{
    QFETCH(QString, sequence);
    QFETCH(QString, entry);

    ShellSandbox box;
    RecordingFileChooser files;
    auto window = startWithAnna(box);
    logIn(*window);
    CMXUserMenu *view = window->userMenu;
    QVERIFY(view && view->isVisible());

    QAction *expected = nullptr;
    if (entry.startsWith("view:")) {
        // mid(5) strips "view:". When the view's action has no matching object name, the member
        // pointer is used instead, and the test is skipped if that is null too.
        expected = view->findChild<QAction *>(entry.mid(5));
        if (!expected && entry == "view:actionNewCard")
            expected = view->actionNewCard;
        if (!expected)
            QSKIP("the view builds no card entries");
    } else if (!entry.isEmpty()) {
        expected = window->findChild<QAction *>(entry);
        QVERIFY(expected);
    }
    // These entries follow the view's own lesson entries.
    const std::map<QString, QAction *CMXUserMenu::*> mirrors = {
        {"actionLektion_hinzuf_gen", &CMXUserMenu::actionNewLection},
        {"actionSublektion_hinzuf_gen", &CMXUserMenu::actionNewSubLection},
        {"actionLektion_laden", &CMXUserMenu::actionLoadLection},
        {"actionLektion_speichern", &CMXUserMenu::actionSaveLection},
        {"actionLektion_l_schen", &CMXUserMenu::actionDeleteLection},
        {"actionLektion_Drucken", &CMXUserMenu::actionPrintLection},
    };
    // view->*mirror->second reads the member through the pointer-to-member stored in the map; null
    // means the view built no such action.
    if (const auto mirror = mirrors.find(entry); mirror != mirrors.end() && !(view->*mirror->second))
        QSKIP("the view builds no lesson entries");

    // The spies are attached only after login, so only the key press itself is counted.
    QList<QAction *> actions = window->findChildren<QAction *>();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QAction *action : actions)
        spies.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));

    view->ui.treeLections->setFocus();
    view->ui.treeLections->setCurrentIndex(view->lectionTreeModel->index(0, 0));
    QVERIFY(view->ui.treeLections->hasFocus());
    // Queues "Nein" as the answer to a question the key might ask through the sandbox messenger,
    // so a question gets an answer instead of waiting.
    box.messenger.answers << "Nein";
    ModalCloser closer;
    // The key goes to the tree widget itself. The expected entry must fire exactly once and every
    // other action not at all, which also settles the "Del" overlap between lesson and card
    // deletion.
    QTest::keySequence(view->ui.treeLections, QKeySequence(sequence));

    for (size_t i = 0; i < spies.size(); ++i) {
        QAction *action = actions[int(i)];
        QVERIFY2(int(spies[i]->size()) == (action == expected ? 1 : 0),
                 qPrintable(action->objectName() + ' ' + action->text()));
    }
}

void MainMenusTest::underlineInTheCardEditors()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    CMXUserMenu *view = window->userMenu;

    QShortcut *underline = nullptr;
    // The view's own Ctrl+U shortcut is found by its key; if there are several, the last match is
    // used.
    for (QShortcut *shortcut : view->findChildren<QShortcut *>()) {
        if (shortcut->key() == QKeySequence("Ctrl+U"))
            underline = shortcut;
    }
    QVERIFY(underline);
    QSignalSpy underlined(underline, &QShortcut::activated);
    QSignalSpy subLesson(entry(*window, "actionSublektion_hinzuf_gen"), &QAction::triggered);

    for (QTextEdit *editor : {view->ui.textEditLeft, view->ui.textEditRight,
                              view->ui.textEditVocableDescription}) {
        // Each editor is enabled before focusing it, since Qt gives no focus to a disabled widget.
        // Every press in an editor must reach the underline shortcut, never the sub-lesson entry.
        editor->setEnabled(true);
        editor->setFocus();
        QVERIFY(editor->hasFocus());
        QTest::keySequence(editor, QKeySequence("Ctrl+U"));
    }
    QCOMPARE(underlined.size(), 3);
    QCOMPARE(subLesson.size(), 0);

    // In the lesson tree the same key belongs to the menu entry.
    view->ui.treeLections->setFocus();
    view->ui.treeLections->setCurrentIndex(view->lectionTreeModel->index(0, 0));
    QTest::keySequence(view->ui.treeLections, QKeySequence("Ctrl+U"));
    QCOMPARE(underlined.size(), 3);
    // In the tree, Ctrl+U must leave the underline count at 3. The sub-lesson entry is expected to
    // fire only if the view built its own sub-lesson action.
    if (view->actionNewSubLection)
        QCOMPARE(subLesson.size(), 1);
}

void MainMenusTest::deleteInTheCardTable_data()
{
    // The modifiers are stored as an int so that they fit a plain test-data column; they are cast
    // back when the key is sent.
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Del") << int(Qt::NoModifier);
    QTest::newRow("Del on the keypad") << int(Qt::KeypadModifier);
}

void MainMenusTest::deleteInTheCardTable()
{
    QFETCH(int, modifiers);

    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    CMXUserMenu *view = window->userMenu;
    if (!view->actionDeleteCard)
        QSKIP("the view builds no card entries");

    // Spies on the view's card deletion and on both lesson deletions show which of the actions
    // sharing "Del" fired.
    QSignalSpy cardDeleted(view->actionDeleteCard, &QAction::triggered);
    QSignalSpy lessonDeleted(entry(*window, "actionLektion_l_schen"), &QAction::triggered);
    QSignalSpy viewLessonDeleted(view->actionDeleteLection, &QAction::triggered);

    // B holds "Hund" and "Katze"; "Katze" is selected.
    showLesson(view, 1);
    CMXLection *lesson = lessonNamed("B");
    QCOMPARE(lesson->cards.size(), 2);
    // Card 0 is "Hund", which fileLesson appended first, and it must be the only card left after
    // "Katze" is deleted.
    CMXVocable *kept = lesson->cards.at(0);
    QTableView *table = view->ui.tableViewSelectedLection;
    table->setEnabled(true);
    table->setFocus();
    QVERIFY(table->hasFocus());
    // Through the selection model: selectRow would read the keyboard
    // modifiers that earlier key clicks left behind.
    const QModelIndex katze = table->model()->index(1, 0);
    table->selectionModel()->setCurrentIndex(
        katze, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Exactly one row must be selected before the key press, so the deletion can only remove
    // "Katze".
    QCOMPARE(view->selectedCardTableRows(), 1);

    QTest::keyClick(table, Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));

    // Only the card action fires, with either form of Del. The lesson stays in place and no
    // message appears.
    QCOMPARE(cardDeleted.size(), 1);
    QCOMPARE(lessonDeleted.size(), 0);
    QCOMPARE(viewLessonDeleted.size(), 0);
    QCOMPARE(lesson->cards, QList<CMXVocable *>{kept});
    QVERIFY(lessonNamed("B"));
    QVERIFY(box.messenger.messages.isEmpty());
}

void MainMenusTest::keysDuringAQuiz()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);
    window->showLearn();
    QVERIFY(window->learnView->isVisible());

    // The spies are attached after the quiz opens, so only the keys below are counted.
    QList<QAction *> actions = window->findChildren<QAction *>();
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QAction *action : actions)
        spies.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));

    // The lesson entries wait for the way back to the view.
    window->learnView->setFocus();
    // Ctrl+S, Ctrl+F4 and Alt+F4 are left out of this list. None of the listed keys may trigger
    // any entry or leave the quiz.
    for (const char *sequence : {"Ctrl+N", "Ctrl+U", "Ctrl+O", "Ctrl+Shift+S", "Del", "F2",
                                 "Ctrl+P", "Shift+N", "Ctrl+Alt+I", "Ctrl+Alt+T", "Ctrl+Alt+O"})
        QTest::keySequence(window.get(), QKeySequence(sequence));

    for (size_t i = 0; i < spies.size(); ++i)
        QVERIFY2(spies[i]->isEmpty(), qPrintable(actions[int(i)]->objectName()));
    QVERIFY(window->learnView->isVisible());
}

void MainMenusTest::altF4ClosesCtrlF4LogsOut()
{
    ShellSandbox box;
    auto window = startWithAnna(box);
    logIn(*window);

    window->userMenu->ui.treeLections->setFocus();
    // Ctrl+F4 must log out: the login page shows and the holder has no current user.
    QTest::keySequence(window.get(), QKeySequence("Ctrl+F4"));
    QVERIFY(window->loginPage->isVisible());
    QVERIFY(!CMXDataHolder::instance()->currentUser);

    logIn(*window);
    // With savedFlag set to 1 and "Nein" queued as the answer, Alt+F4 is expected to raise exactly
    // one save question before the window closes.
    CMXDataHolder::instance()->currentUser->options.savedFlag = 1;
    box.messenger.answers << "Nein";
    QTest::keySequence(window.get(), QKeySequence("Alt+F4"));
    // Logged out first, with the question about the changes, then closed.
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().text,
             QString("\nMöchten Sie die Änderungen speichern?\n"));
    QVERIFY(!window->isVisible());
}

// QTEST_MAIN creates the application and runs the private slots in the order they are declared.
// Each data function feeds the slot of the same name.
QTEST_MAIN(MainMenusTest)
#include "tst_mainmenus.moc"
