// The user view's context menus: their entries, the enabling rules by focus
// and selection, the media entries of the card menu and the move-to-category
// entries.

#include "userviewfixture.h"
#include "recordinglauncher.h"

#include "cmxmovetoboxaction.h"
#include "cmxmyaction.h"
#include "cmxvocablemodel.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTextDocument>
#include <QToolTip>

#include <functional>

using EntryOf = std::function<QAction *(CMXUserMenu *)>;
// Registering EntryOf as a metatype lets QTest::addColumn<EntryOf> and QFETCH carry the lambdas
// through QVariant; without it the data-driven test does not compile.
Q_DECLARE_METATYPE(EntryOf)

namespace {

// Entry texts of a menu in order; separators as "-", submenus as ">name".
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // The separator test comes first, so a separator never reaches the submenu or text
        // branches.
        if (action->isSeparator())
            texts << "-";
        else if (action->menu())
            texts << '>' + action->text();
        else
            texts << action->text();
    }
    return texts;
}

using States = QMap<QString, bool>;

// Whether the user still holds the lesson: a deleted one is destroyed and
// must not be read.
bool holds(const QList<CMXLection *> &lessons, const CMXLection *lesson)
{
    // Only addresses are compared and lesson is never dereferenced, so a pointer to a destroyed
    // lesson can be passed in. The search descends into subLections depth first and returns false
    // for an empty list.
    for (const CMXLection *each : lessons) {
        if (each == lesson || holds(each->subLections, lesson))
            return true;
    }
    return false;
}

// Walks every category of the user and asks holds() on its top-level lesson list; false when no
// category holds the lesson.
bool userHolds(const UserView &v, const CMXLection *lesson)
{
    for (const CMXKategorie &k : v.user->kategorien()) {
        if (holds(k.lectionList, lesson))
            return true;
    }
    return false;
}

// What the view shows and keeps: the lesson tree, the cards of A (question,
// answer, box, attachments) while A is there, the categories, the learn
// selection and the answer editor.
QStringList viewState(const UserView &v)
{
    // The first line is the tree. Lines that stay equal between two snapshots cancel out in
    // entryReachesItsSlot, so only the changed parts of the view end up in its effect list.
    QStringList state{"tree " + v.tree()};
    // A is checked before its cards are read. After "Lektion bzw. Sublektion löschen" A no longer
    // exists, so its card lines and its category line are left out and show up as "gone:" lines.
    const bool aHeld = userHolds(v, v.a);
    // When A is gone an empty list is walked, so no card lines are produced.
    for (const CMXVocable *card : aHeld ? std::as_const(v.a->cards) : QList<CMXVocable *>()) {
        // The question and answer are stored as HTML; QTextDocument turns them into plain text, so
        // the lines read "A Frage 0/A Antwort 0" and carry no markup.
        QTextDocument question;
        question.setHtml(card->question());
        QTextDocument answer;
        answer.setHtml(card->answer());
        // Each flag prints as 1 or 0 and each pair sits side by side, question first. A card with
        // a question picture only reads "picture 10", and removing the question picture from
        // "picture 11" gives "picture 01".
        state << QString("card %1/%2 box %3 picture %4%5 audio %6%7 mind map %8%9")
                     .arg(question.toPlainText(), answer.toPlainText())
                     .arg(card->box)
                     .arg(card->hasQuestionImage)
                     .arg(card->hasAnswerImage)
                     .arg(card->hasQuestionAudio)
                     .arg(card->hasAnswerAudio)
                     .arg(card->hasQuestionMindMap)
                     .arg(card->hasAnswerMindMap);
    }
    QStringList categories;
    for (int i = 0; i < v.view->kategorieCombo->count(); ++i)
        categories << v.view->kategorieCombo->itemText(i);
    // " editable" marks an editable combo, so entries that only open the combo for typing still
    // change this line even when the item list stays the same.
    state << "categories " + categories.join(',') + (v.view->kategorieCombo->isEditable() ? " editable" : "");
    if (aHeld)
        state << QString("category of A %1").arg(QString::fromLatin1(v.a->kategorie.name.c_str()));
    // Only the row count of the learn selection is kept, for example "learn selection 1" before
    // the entry removes its row.
    state << QString("learn selection %1").arg(v.view->learnSelectionTreeModel->rowCount());
    // With an empty editor the line is just "answer editor ", which the data rows call noAnswer.
    state << "answer editor " + v.view->ui.textEditRight->toPlainText();
    return state;
}

// The entries the enabling rules speak of, by short name. "Lektion kopieren"
// and "Lektion einfügen" are left out: hidden actions stay disabled in Qt.
QMap<QString, QAction *> ruledEntries(const CMXUserMenu *view)
{
    // Submenus are checked through their menuAction, the action that the parent menu shows. Names
    // in a test row that are not keys here, such as "copy" and "paste", are never looked up.
    return {
        {"newLesson", view->actionNewLection},
        {"newSub", view->actionNewSubLection},
        {"save", view->actionSaveLection},
        {"delete", view->actionDeleteLection},
        {"newCard", view->actionNewCard},
        {"deleteCard", view->actionDeleteCard},
        {"swap", view->actionSwapCard},
        {"images", view->cardImagesMenu->menuAction()},
        {"audio", view->cardAudioMenu->menuAction()},
        {"mindMap", view->cardMindMapMenu->menuAction()},
        {"boxes", view->boxMenu->menuAction()},
        {"move", view->moveToCategoryMenu->menuAction()},
        {"print", view->actionPrintLection},
    };
}

} // namespace

// Each test builds its own UserView. Menus are opened through menuShownBy, and slots that are not
// called directly are reached by name through QMetaObject::invokeMethod.
class TestUserMenuMenus : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after every test function and after every data row, so
    // CMXDataHolder::destroy runs between every two runs.
    void cleanup() { CMXDataHolder::destroy(); }

    // Each menu is compared as a whole list, so an entry added, dropped or moved, or a separator
    // in a new place, fails the test.
    void menusHoldTheirEntries()
    {
        UserView v;
        CMXUserMenu *view = v.view;
        QCOMPARE(entries(view->lectionTreeMenu),
                 QStringList({"Neue Lektion", "Neue Sublektion", "-", "Lektion laden...",
                              "Lektion speichern...", "Lektion bzw. Sublektion löschen", "-",
                              "Lektion kopieren", "Lektion einfügen", "-", ">CSV-Tool", "-",
                              ">Lektion verschieben", "-", "Lektion drucken", "-"}));
        QCOMPARE(entries(view->csvMenu), QStringList({"Import", "Export"}));
        QCOMPARE(entries(view->cardTableMenu),
                 QStringList({"Neue Karte", "Karte löschen", "Karte vertauschen", "-",
                              ">Bilder für diese Karte", "-", ">MindMaps für die Karte", "-",
                              ">Audiodatei für die Karte", "-", ">Kasten"}));
        QCOMPARE(entries(view->cardImagesMenu),
                 QStringList({"Links: Kein Bild zugeordnet", "Bild zur Frage hinzufügen...",
                              "Bild von der Frage entfernen", "-", "Rechts: Kein Bild zugeordnet",
                              "Bild zur Antwort hinzufügen...", "Bild von der Antwort entfernen",
                              "-"}));
        QCOMPARE(entries(view->cardAudioMenu),
                 QStringList({"Keine Datei angegeben (Links)",
                              "Der Frage eine Audiodatei zuordnen", "Audio Wiedergeben",
                              "Entfernen", "-", "Keine Datei angegeben (Rechts)",
                              "Der Antwort eine Audiodatei zuordnen", "Audio Wiedergeben",
                              "Entfernen"}));
        QCOMPARE(entries(view->cardMindMapMenu),
                 QStringList({"Keine Mindmap-Datei geladen", "Mindmap der Frage zuordnen...",
                              "Bearbeiten / Anzeigen", "Entfernen", "-",
                              "Keine Mindmap-Datei geladen", "MindMap der Antwort zuordnen...",
                              "Bearbeiten / Anzeigen", "Entfernen"}));
        QCOMPARE(entries(view->categoryMenu),
                 QStringList({"Kategorie hinzufügen", "Kategorie löschen", "-",
                              "Kategorie umbenennen"}));
        QCOMPARE(entries(view->learnSelectionMenu),
                 QStringList({"Auswahl aus Lernauswahl entfernen"}));
        QCOMPARE(entries(view->answerEditorMenu), QStringList({">Multiple Choice"}));
        QCOMPARE(entries(view->multipleChoiceMenu),
                 QStringList({"Richtige Antwort", "Falsche Antwort"}));

        // There are six box actions, and each one's boxIndex equals its position in boxMenu.
        // value() gives nullptr past the end, so a shorter menu fails the compare instead of
        // crashing.
        QCOMPARE(view->boxActions.size(), 6);
        for (int box = 0; box < 6; ++box) {
            QCOMPARE(view->boxActions[box]->boxIndex, unsigned(box));
            QCOMPARE(view->boxMenu->actions().value(box), view->boxActions[box]);
        }

        // Initial states.
        QVERIFY(!view->actionCopyLection->isEnabled() && !view->actionCopyLection->isVisible());
        QVERIFY(!view->actionPasteLection->isEnabled() && !view->actionPasteLection->isVisible());
        QVERIFY(!view->moveToCategoryMenu->isEnabled());
        QVERIFY(!view->actionPrintLection->isEnabled());
        QVERIFY(!view->cardMindMapMenu->isEnabled());
        QVERIFY(!view->cardAudioMenu->isEnabled());
        for (QAction *info : {view->actionImageInfoLeft, view->actionImageInfoRight,
                              view->actionAudioInfoLeft, view->actionAudioInfoRight,
                              view->actionMindMapInfoLeft, view->actionMindMapInfoRight})
            QVERIFY(!info->isEnabled());
        // "Lektion bzw. Sublektion löschen" and "Auswahl aus Lernauswahl entfernen" are both
        // expected to use the Delete key.
        QCOMPARE(view->actionPrintLection->shortcut(), QKeySequence("Ctrl+P"));
        QCOMPARE(view->actionNewCard->shortcut(), QKeySequence("Shift+N"));
        QCOMPARE(view->actionDeleteLection->shortcut(), QKeySequence(Qt::Key_Delete));
        QCOMPARE(view->actionRemoveFromLearnSelection->shortcut(), QKeySequence(Qt::Key_Delete));
        QVERIFY(view->actionPrintList);
        QCOMPARE(view->actionPrintList->text(), QStringLiteral("Liste drucken"));
        // "Liste drucken" exists but belongs to no menu or widget: no object is associated with
        // it.
        QVERIFY(view->actionPrintList->associatedObjects().isEmpty());
    }

    void entriesReachTheirSlots()
    {
        UserView v;
        // "Lektion drucken" goes to the main window.
        v.view->actionPrintLection->setEnabled(true);
        // The print entry starts out disabled and QAction::trigger does nothing on a disabled
        // action, so it is enabled first.
        v.view->actionPrintLection->trigger();
        QCOMPARE(v.host.prints, 1);
        // "Lektion speichern..." without a selected lesson asks for one.
        ViewMessenger messenger;
        v.view->actionSaveLection->trigger();
        QCOMPARE(messenger.titles(), QStringList({"Lektion Speichern unter..."}));
    }

    void entryReachesItsSlot_data()
    {
        // Each row gives a getter for the action, the widget that gets the focus, and the exact
        // list of effects that triggering the action must produce.
        QTest::addColumn<EntryOf>("entry");
        // The widget with the focus: "table", "tree" or "learn".
        QTest::addColumn<QString>("focus");
        // What the entry's slot did: file requests, messages, started
        // programs, prints, and the view's state lines that changed.
        QTest::addColumn<QStringList>("effect");

        // Rows default to table focus because most entries act on the selected card.
        const auto row = [](const char *name, EntryOf entry, const QStringList &effect,
                            const char *focus = "table") {
            QTest::newRow(name) << entry << QString(focus) << effect;
        };
// The data function runs before any view exists, so the macro stores a lambda that looks up the
// member only when entryReachesItsSlot passes its view.
#define ENTRY(member) EntryOf([](CMXUserMenu *view) { return view->member; })
        // The first card of A carries a picture, audio and a mind map on
        // each side; it is selected but not loaded into the editors.
        const QString card = "card A Frage 0/A Antwort 0 box 0 picture 11 audio 11 mind map 11";
        // A card change is reported as the old line gone and then the new line, the same order in
        // which entryReachesItsSlot builds its list.
        const auto cardBecomes = [card](const QString &now) {
            return QStringList{"gone: " + card, now};
        };
        const QString tree = "tree A(A1),B";
        const QString categories = "categories Nicht zugewiesen,Vokabeln,Verben";
        const QString noAnswer = "answer editor ";

        // In the tree line, children are shown in parentheses after their parent. The new lesson
        // lands at the top level after B, while "Neue Sublektion" puts it under the shown lesson
        // A, after A1.
        row("Neue Lektion", ENTRY(actionNewLection), {"gone: " + tree, "tree A(A1),B,Neue Lektion"});
        row("Neue Sublektion", ENTRY(actionNewSubLection),
            {"gone: " + tree, "tree A(A1,Neue Lektion),B"});
        row("Lektion laden...", ENTRY(actionLoadLection), {"open Lektion Laden"});
        row("Lektion speichern...", ENTRY(actionSaveLection), {"save Lektion Speichern"});
        // A goes with its cards.
        row("Lektion bzw. Sublektion löschen", ENTRY(actionDeleteLection),
            {"message Lektion löschen", "gone: " + tree, "gone: " + card,
             "gone: card A Frage 1/A Antwort 1 box 0 picture 00 audio 00 mind map 00",
             "gone: category of A Vokabeln", "tree B"},
            "tree");
        row("CSV Import", ENTRY(actionCsvImport), {"open CSV Import", "message CSV-Import"});
        row("CSV Export", ENTRY(actionCsvExport), {"save CSV-Export", "message CVS-Export"});
        row("Lektion drucken", ENTRY(actionPrintLection), {"print"});
        // value(2) is the third category, Verben. A leaves the tree that is shown, and its
        // category line changes from Vokabeln to Verben.
        row("Lektion verschieben: Verben", ENTRY(moveToCategoryActions.value(2)),
            {"gone: " + tree, "gone: category of A Vokabeln", "tree B", "category of A Verben"});
        // The new card shows "Neuer Eintrag" on both sides and is loaded into the answer editor,
        // which was empty before.
        row("Neue Karte", ENTRY(actionNewCard),
            {"gone: " + noAnswer,
             "card Neuer Eintrag/Neuer Eintrag box 0 picture 00 audio 00 mind map 00",
             "answer editor Neuer Eintrag"});
        row("Karte löschen", ENTRY(actionDeleteCard), {"gone: " + card});
        // Swapping exchanges the question and answer texts, and the answer editor then shows the
        // new answer. The media flags stay 11 on both sides.
        row("Karte vertauschen", ENTRY(actionSwapCard),
            {"gone: " + card, "gone: " + noAnswer,
             "card A Antwort 0/A Frage 0 box 0 picture 11 audio 11 mind map 11",
             "answer editor A Frage 0"});
        row("Bild zur Frage hinzufügen...", ENTRY(actionAddLeftImage), {"open Bild Laden"});
        row("Bild von der Frage entfernen", ENTRY(actionDelLeftImage),
            cardBecomes("card A Frage 0/A Antwort 0 box 0 picture 01 audio 11 mind map 11"));
        row("Bild zur Antwort hinzufügen...", ENTRY(actionAddRightImage), {"open Bild Laden"});
        row("Bild von der Antwort entfernen", ENTRY(actionDelRightImage),
            cardBecomes("card A Frage 0/A Antwort 0 box 0 picture 10 audio 11 mind map 11"));
        row("Mindmap der Frage zuordnen...", ENTRY(actionAddLeftMindMap), {"open MindMap laden"});
        row("Mindmap der Frage anzeigen", ENTRY(actionDisplayLeftMindMap),
            {"start /programme/freemind"});
        row("Mindmap der Frage entfernen", ENTRY(actionDelLeftMindMap),
            cardBecomes("card A Frage 0/A Antwort 0 box 0 picture 11 audio 11 mind map 01"));
        row("MindMap der Antwort zuordnen...", ENTRY(actionAddRightMindMap),
            {"open MindMap laden"});
        row("Mindmap der Antwort anzeigen", ENTRY(actionDisplayRightMindMap),
            {"start /programme/freemind"});
        row("Mindmap der Antwort entfernen", ENTRY(actionDelRightMindMap),
            cardBecomes("card A Frage 0/A Antwort 0 box 0 picture 11 audio 11 mind map 10"));
        row("Audiodatei der Frage zuordnen", ENTRY(actionAddLeftAudio), {"open Audio Datei laden"});
        row("Audio der Frage wiedergeben", ENTRY(actionPlayLeftAudio), {"start /programme/player"});
        row("Audio der Frage entfernen", ENTRY(actionRemoveLeftAudio),
            cardBecomes("card A Frage 0/A Antwort 0 box 0 picture 11 audio 01 mind map 11"));
        row("Audiodatei der Antwort zuordnen", ENTRY(actionAddRightAudio),
            {"open Audio Datei laden"});
        row("Audio der Antwort wiedergeben", ENTRY(actionPlayRightAudio),
            {"start /programme/player"});
        row("Audio der Antwort entfernen", ENTRY(actionRemoveRightAudio),
            cardBecomes("card A Frage 0/A Antwort 0 box 0 picture 11 audio 10 mind map 11"));
        // Box indexes start at zero, so "Kasten 3" is boxActions[2] and it sets box 2.
        row("Kasten 3", ENTRY(boxActions.value(2)),
            cardBecomes("card A Frage 0/A Antwort 0 box 2 picture 11 audio 11 mind map 11"));
        row("Kasten 6", ENTRY(boxActions.value(5)),
            cardBecomes("card A Frage 0/A Antwort 0 box 5 picture 11 audio 11 mind map 11"));
        // The category combo opens for typing the new name.
        row("Kategorie hinzufügen", ENTRY(actionAddCategory),
            {"gone: " + categories, categories + " editable"});
        // Deleting the current category Vokabeln removes it from the combo and moves A to "Nicht
        // zugewiesen".
        row("Kategorie löschen", ENTRY(actionRemoveCategory),
            {"message Kategorie löschen", "gone: " + categories, "gone: category of A Vokabeln",
             "categories Nicht zugewiesen,Verben", "category of A Nicht zugewiesen"});
        row("Kategorie umbenennen", ENTRY(actionRenameCategory),
            {"gone: " + categories, categories + " editable"});
        // Only this row focuses the learn selection, whose single marked lesson the entry removes.
        row("Auswahl aus Lernauswahl entfernen", ENTRY(actionRemoveFromLearnSelection),
            {"gone: learn selection 1", "learn selection 0"}, "learn");
        // The right answer gets two line breaks and a placeholder wrapped in "(*…*)"; the
        // wrong-answer entry below uses "(#…#)" instead.
        row("Multiple Choice: Richtige Antwort", ENTRY(actionTrueAnswerRight),
            {"gone: " + noAnswer,
             noAnswer + "\n\n(*Hier richtige Multiple Choice Antwort einfügen*)"});
        row("Multiple Choice: Falsche Antwort", ENTRY(actionFakeAnswerRight),
            {"gone: " + noAnswer,
             noAnswer + "\n\n(#Hier falsche Multiple Choice Antwort einfügen#)"});
#undef ENTRY
    }

    // The recorders are set up before the view so that every file request, message and program
    // start caused by the trigger is collected.
    void entryReachesItsSlot()
    {
        QFETCH(EntryOf, entry);
        QFETCH(QString, focus);
        QFETCH(QStringList, effect);

        ViewMessenger messenger;
        ViewFileChooser chooser;
        RecordingLauncher launcher;
        UserView v;
        // Both external programs are turned on and given paths, so the "anzeigen" and
        // "wiedergeben" entries show up as "start /programme/freemind" or "start
        // /programme/player".
        v.settings.UseFreeMind = true;
        v.settings.UseAudioPlayer = true;
        v.settings.setFreeMindPath("/programme/freemind");
        v.settings.setAudioPlayerPath("/programme/player");
        // The first card of A gets a picture, audio and a mind map on each side, so every remove
        // entry has something to clear and drops exactly one flag from the matching "11".
        CMXVocable *card = v.a->cards[0];
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        card->setQuestionImage(picture, "/bilder/frage.png");
        card->setQuestionAudio("RIFF", 4, "frage.wav");
        card->setQuestionMindMap("<map/>", 6, "frage.mm");
        card->setAnswerImage(picture, "/bilder/antwort.png");
        card->setAnswerAudio("RIFF", 4, "antwort.wav");
        card->setAnswerMindMap("<map/>", 6, "antwort.mm");
        v.showWindow();
        v.showLesson("A");
        QTableView *table = v.view->ui.tableViewSelectedLection;
        // The table is enabled and row 0 is both selected and current, which makes the card
        // entries act on the first card without loading it into the editors.
        table->setEnabled(true);
        table->selectRow(0);
        table->setCurrentIndex(table->model()->index(0, 0));
        v.view->ui.textEditRight->setEnabled(true);
        // Filling the move menu creates moveToCategoryActions, which the "Lektion verschieben" row
        // reads by index.
        v.view->fillMove2CatContextMenu();
        // B is marked for the user's selected method and the learn tree is rebuilt from that,
        // giving it the one row that is selected next.
        v.b->markForMethod(v.user->options.selectedMethodId);
        v.view->rebuildLearnSelectionTree();
        QTreeView *learn = v.view->ui.treeViewLearnTodos;
        learn->setEnabled(true);
        learn->selectionModel()->select(learn->model()->index(0, 0),
                                        QItemSelectionModel::ClearAndSelect);
        // Any focus other than "tree" or "learn" falls back to the table.
        QWidget *focused = focus == "tree"    ? static_cast<QWidget *>(v.view->ui.treeLections)
                           : focus == "learn" ? static_cast<QWidget *>(learn)
                                              : static_cast<QWidget *>(table);
        focused->setFocus();
        // Focus arrives through the event loop, so QTRY_VERIFY waits for it instead of checking
        // once.
        QTRY_VERIFY(focused->hasFocus());

        const QStringList before = viewState(v);
        QAction *action = entry(v.view);
        QVERIFY(action);
        // The action is force-enabled because trigger ignores disabled actions. This test checks
        // only where an entry leads; the enabling rules are tested separately.
        action->setEnabled(true);
        action->trigger();

        // The order is fixed: file requests as kind and title, then messages, program starts,
        // print, lines gone in their old order, and new lines in their new order. Because the
        // whole list is compared, any extra effect fails the row.
        QStringList seen;
        for (const QStringList &request : std::as_const(chooser.requests))
            seen << request.value(0) + ' ' + request.value(1);
        for (const ViewMessenger::Message &message : std::as_const(messenger.messages))
            seen << "message " + message.title;
        for (const RecordingLauncher::Call &call : std::as_const(launcher.calls))
            seen << "start " + call.program;
        if (v.host.prints)
            seen << "print";
        const QStringList after = viewState(v);
        for (const QString &line : before) {
            if (!after.contains(line))
                seen << "gone: " + line;
        }
        for (const QString &line : after) {
            if (!before.contains(line))
                seen << line;
        }
        QCOMPARE(seen, effect);
    }

    // "changed" maps an entry name to the state EnableDisableMenuItems must give it. Entries not
    // named there must keep whatever state they had before.
    void enablingByFocusAndSelection_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("selectedRows");
        QTest::addColumn<bool>("lessonShown");
        QTest::addColumn<bool>("audioPlayer");
        QTest::addColumn<States>("changed");

        // "off" is applied after "on", so a name in both lists ends up false.
        const auto set = [](const QStringList &on, const QStringList &off) {
            States states;
            for (const QString &name : on)
                states[name] = true;
            for (const QString &name : off)
                states[name] = false;
            return states;
        };
        const QStringList treeEntries = {"save", "delete", "newSub", "copy", "paste",
                                         "newCard", "move", "print"};
        QTest::newRow("tree, lesson selected")
            << "tree" << 1 << true << false << set(QStringList{"newLesson"} + treeEntries, {});
        QTest::newRow("tree, nothing selected")
            << "tree" << 0 << false << false << set({"newLesson"}, treeEntries);
        QTest::newRow("table, one row, no audio player")
            << "table" << 1 << true << false
            << set({"newCard", "deleteCard", "images", "swap", "boxes", "move", "print"},
                   {"audio", "mindMap"});
        QTest::newRow("table, one row, audio player")
            << "table" << 1 << true << true
            << set({"newCard", "deleteCard", "images", "swap", "boxes", "move", "print", "audio"},
                   {"mindMap"});
        QTest::newRow("table, two rows")
            << "table" << 2 << true << true
            << set({"newCard", "deleteCard", "swap", "boxes", "move", "print"},
                   {"images", "audio", "mindMap"});
        QTest::newRow("table, nothing selected, lesson shown")
            << "table" << 0 << true << true
            << set({"newCard"}, {"deleteCard", "images", "audio", "mindMap", "swap", "boxes",
                                 "move", "print"});
        QTest::newRow("table, nothing selected, no lesson")
            << "table" << 0 << false << true
            << set({}, {"newCard", "deleteCard", "images", "audio", "mindMap", "swap", "boxes",
                        "move", "print"});
        // With the learn selection focused, the rules change no ruled entry, so every entry keeps
        // its state.
        QTest::newRow("learn selection") << "learn" << 0 << true << true << States();
        // "other" focuses the filter line edit, a widget that none of the focus rules name.
        const QStringList otherOff = {"save",   "newSub", "copy", "paste", "deleteCard",
                                      "images", "audio",  "mindMap", "swap", "boxes"};
        QTest::newRow("other focus, lesson shown")
            << "other" << 0 << true << true << set({"newLesson", "newCard"}, otherOff);
        QTest::newRow("other focus, no lesson")
            << "other" << 0 << false << true << set({"newLesson"}, QStringList{"newCard"} + otherOff);
    }

    void enablingByFocusAndSelection()
    {
        QFETCH(QString, focus);
        QFETCH(int, selectedRows);
        QFETCH(bool, lessonShown);
        QFETCH(bool, audioPlayer);
        QFETCH(States, changed);

        UserView v;
        v.settings.UseAudioPlayer = audioPlayer;
        CMXUserMenu *view = v.view;
        v.showWindow();
        if (lessonShown)
            v.showLesson("A");
        // The tree selection is cleared when no lesson is shown or the table is the target. With
        // tree focus and a lesson shown, the selection left by showLesson stays.
        if (!lessonShown || focus == "table")
            view->ui.treeLections->selectionModel()->clearSelection();
        QTableView *table = view->ui.tableViewSelectedLection;
        table->setEnabled(true);
        // Rows are selected only for table focus; for any other focus selectedRows has no effect.
        for (int row = 0; row < selectedRows && focus == "table"; ++row)
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select
                                                | QItemSelectionModel::Rows);

        QWidget *target = focus == "tree"    ? static_cast<QWidget *>(view->ui.treeLections)
                          : focus == "table" ? static_cast<QWidget *>(table)
                          : focus == "learn" ? static_cast<QWidget *>(view->ui.treeViewLearnTodos)
                                             : static_cast<QWidget *>(view->ui.lineEditFilterFor);
        // A disabled widget cannot take focus, so the target is enabled before setFocus.
        target->setEnabled(true);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());

        // Twice: from all entries on and from all off, so that an entry the
        // rule does not name is seen to keep its state.
        const QMap<QString, QAction *> all = ruledEntries(view);
        // Example, "table, two rows" starting from all off: print must turn on, while names the
        // rule leaves out, such as newLesson, must stay off.
        for (bool before : {true, false}) {
            for (QAction *action : all) {
                // For a submenu entry both the menu and its menuAction get the starting state, so
                // neither one carries over from the other pass.
                if (action->menu())
                    action->menu()->setEnabled(before);
                action->setEnabled(before);
            }
            view->EnableDisableMenuItems();
            for (auto it = all.cbegin(); it != all.cend(); ++it) {
                const bool expected = changed.value(it.key(), before);
                QVERIFY2(it.value()->isEnabled() == expected,
                         qPrintable(QString("%1 from %2").arg(it.key()).arg(before)));
            }
        }
    }

    // Each row turns on at most one media program, so the mind map and audio submenus can be
    // checked on their own.
    void mediaSubmenusFollowTheProgramOptions_data()
    {
        QTest::addColumn<bool>("freeMind");
        QTest::addColumn<bool>("audioPlayer");
        QTest::addColumn<bool>("iTunes");
        QTest::newRow("none") << false << false << false;
        QTest::newRow("mind maps") << true << false << false;
        QTest::newRow("audio player") << false << true << false;
        QTest::newRow("iTunes") << false << false << true;
    }

    // The submenus read the options only when the update methods run, so both are called after the
    // settings change.
    void mediaSubmenusFollowTheProgramOptions()
    {
        QFETCH(bool, freeMind);
        QFETCH(bool, audioPlayer);
        QFETCH(bool, iTunes);
        UserView v;
        v.settings.UseFreeMind = freeMind;
        v.settings.UseAudioPlayer = audioPlayer;
        v.settings.Use_iTunes = iTunes;
        v.view->updateMindMapMenuEnabled();
        v.view->updateAudioMenuEnabled();
        QCOMPARE(v.view->cardMindMapMenu->isEnabled(), freeMind);
        // The audio submenu is enabled for either the audio player or iTunes.
        QCOMPARE(v.view->cardAudioMenu->isEnabled(), audioPlayer || iTunes);
    }

    // The card's media fields are set directly on the card before the lesson is shown, so the menu
    // has to read them from the card.
    void cardMenuShowsTheCardsMedia()
    {
        UserView v;
        CMXVocable *card = v.a->cards[0];
        card->questionAudio = QByteArray("RIFF");
        card->questionAudioSize = 4;
        card->questionAudioNameText = "hund.wav";
        card->hasQuestionAudio = true;
        card->answerImageNameText = "/daten/tiere/hund.jpg";
        card->hasAnswerImage = true;
        card->answerMindMapNameText = "/programme/lernen/plan.mm";
        card->hasAnswerMindMap = true;
        v.showWindow();
        v.showLesson("A");
        QTableView *table = v.view->ui.tableViewSelectedLection;
        table->setFocus();
        table->selectRow(0);
        table->setCurrentIndex(table->model()->index(0, 0));

        // menuShownBy gives back whichever menu the call pops up, or nullptr when none appears.
        QMenu *shown = menuShownBy([&] {
            QMetaObject::invokeMethod(v.view, "showContextMenuTable", Q_ARG(QPoint, QPoint(5, 5)));
        });
        QCOMPARE(shown, v.view->cardTableMenu);
        CMXUserMenu *view = v.view;
        QCOMPARE(view->actionImageInfoLeft->text(),
                 QStringLiteral("Der Frage wurde noch kein Bild zugeordnet."));
        QVERIFY(!view->actionDelLeftImage->isEnabled());
        // Only the file name is shown: "/daten/tiere/hund.jpg" becomes "hund.jpg". A side without
        // media gets a sentence, and its remove or play entries are disabled.
        QCOMPARE(view->actionImageInfoRight->text(), QStringLiteral("hund.jpg"));
        QVERIFY(view->actionDelRightImage->isEnabled());
        QCOMPARE(view->actionAudioInfoLeft->text(), QStringLiteral("hund.wav"));
        QVERIFY(view->actionPlayLeftAudio->isEnabled() && view->actionRemoveLeftAudio->isEnabled());
        QCOMPARE(view->actionAudioInfoRight->text(),
                 QStringLiteral("Der Antwort wurde noch keine Audiodatei zugeordnet."));
        QVERIFY(!view->actionPlayRightAudio->isEnabled() && !view->actionRemoveRightAudio->isEnabled());
        QCOMPARE(view->actionMindMapInfoLeft->text(),
                 QStringLiteral("Der Frage wurde noch keine MindMap zugeordnet"));
        QVERIFY(!view->actionDisplayLeftMindMap->isEnabled());
        QCOMPARE(view->actionMindMapInfoRight->text(), QStringLiteral("plan.mm"));
        QVERIFY(view->actionDisplayRightMindMap->isEnabled() && view->actionDelRightMindMap->isEnabled());

        // With two rows the entries keep what the last card set.
        table->selectRow(0);
        table->selectionModel()->select(table->model()->index(1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        table->selectionModel()->setCurrentIndex(table->model()->index(1, 0),
                                                 QItemSelectionModel::NoUpdate);
        QCOMPARE(view->selectedCardTableRows(), 2);
        menuShownBy([&] {
            QMetaObject::invokeMethod(v.view, "showContextMenuTable", Q_ARG(QPoint, QPoint(5, 5)));
        });
        // The second card has no audio, yet the left audio text still reads "hund.wav", so with
        // two rows the entries are not refreshed. The images submenu is disabled.
        QCOMPARE(view->actionAudioInfoLeft->text(), QStringLiteral("hund.wav"));
        QVERIFY(!view->cardImagesMenu->isEnabled());
    }

    void acceptedChangesSwallowOneTableMenu()
    {
        UserView v;
        // A set changesAccepted suppresses the next table menu once and is cleared by that
        // request; the following request shows the menu as usual.
        v.view->changesAccepted = true;
        const auto showTableMenu = [&] {
            return menuShownBy([&] {
                QMetaObject::invokeMethod(v.view, "showContextMenuTable",
                                          Q_ARG(QPoint, QPoint(1, 1)));
            });
        };
        QCOMPARE(showTableMenu(), nullptr);
        QVERIFY(!v.view->changesAccepted);
        QCOMPARE(showTableMenu(), v.view->cardTableMenu);
    }

    void answerEditorMenuNeedsALoadedCard()
    {
        UserView v;
        const auto showEditorMenu = [&] {
            return menuShownBy([&] {
                QMetaObject::invokeMethod(v.view, "showContextMenuEditRight",
                                          Q_ARG(QPoint, QPoint(1, 1)));
            });
        };
        // A currentCardRow of -1 means no card is loaded into the editor, and then the answer
        // editor menu does not appear.
        v.view->currentCardRow = -1;
        QCOMPARE(showEditorMenu(), nullptr);
        v.view->currentCardRow = 0;
        QCOMPARE(showEditorMenu(), v.view->answerEditorMenu);
    }

    void builtInCategoryCannotBeDeleted_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("removable");
        // Index 0, "Nicht zugewiesen", cannot be removed; any other category, such as Vokabeln at
        // index 1, can.
        QTest::newRow("Nicht zugewiesen") << 0 << false;
        QTest::newRow("Vokabeln") << 1 << true;
    }

    void builtInCategoryCannotBeDeleted()
    {
        QFETCH(int, category);
        QFETCH(bool, removable);
        UserView v;
        v.view->kategorieCombo->setCurrentIndex(category);
        QMenu *shown = menuShownBy([&] {
            QMetaObject::invokeMethod(v.view, "showContextMenuCategories",
                                      Q_ARG(QPoint, QPoint(1, 1)));
        });
        QCOMPARE(shown, v.view->categoryMenu);
        QCOMPARE(v.view->actionRemoveCategory->isEnabled(), removable);
    }

    void moveMenuOffersEveryCategory()
    {
        UserView v;
        CMXUserMenu *view = v.view;
        v.showLesson("A");
        view->fillMove2CatContextMenu();
        QVERIFY(view->moveToCategoryMenu->isEnabled());
        const QStringList names = {"Nicht zugewiesen", "Vokabeln", "Verben"};
        // The same category names, in combo order, appear in the view's move menu and in the
        // host's move menu.
        QCOMPARE(entries(view->moveToCategoryMenu), names);
        QCOMPARE(entries(v.host.moveMenu.get()), names);

        // A new fill replaces the entries in both menus.
        v.user->addKategorie(CMXKategorie::forName("Neu"));
        // Filling again rebuilds both menus instead of adding to them, so "Neu" appears once and
        // the old entries are not doubled.
        view->fillMove2CatContextMenu();
        QCOMPARE(entries(view->moveToCategoryMenu), names + QStringList{"Neu"});
        QCOMPARE(entries(v.host.moveMenu.get()), names + QStringList{"Neu"});

        // For a sub-lesson the entries of the last fill stay.
        v.user->addKategorie(CMXKategorie::forName("Später"));
        v.showLesson("A/A1");
        // For the sub-lesson A/A1 the fill leaves both menus as they were, so "Später" does not
        // appear.
        view->fillMove2CatContextMenu();
        QCOMPARE(entries(view->moveToCategoryMenu), names + QStringList{"Neu"});

        // An entry names its category.
        QSignalSpy chosen(view->moveToCategoryActions[2], &CMXMyAction::myActivation);
        view->moveToCategoryActions[2]->trigger();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen[0][0].toString(), QStringLiteral("Verben"));
    }

    void treeMenuShowsAfterTheRules()
    {
        UserView v;
        v.showWindow();
        v.showLesson("B");
        v.view->ui.treeLections->setFocus();
        QTRY_VERIFY(v.view->ui.treeLections->hasFocus());
        // Opening the tree menu applies the enabling rules and fills the move menu first, so print
        // and move are on and there are three move entries when the menu appears.
        QMenu *shown = menuShownBy([&] {
            QMetaObject::invokeMethod(v.view, "slotTreeContextMenu", Q_ARG(QPoint, QPoint(1, 1)));
        });
        QCOMPARE(shown, v.view->lectionTreeMenu);
        QVERIFY(v.view->actionPrintLection->isEnabled());
        QVERIFY(v.view->moveToCategoryMenu->isEnabled());
        QCOMPARE(v.view->moveToCategoryActions.size(), 3);
    }

    void mousePressRefreshesTheProfileState_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<bool>("enabled");

        // After setup, Vokabeln at index 1 holds lessons and Verben at index 2 holds none.
        QTest::newRow("category with lessons") << 1 << true;
        QTest::newRow("category without lessons") << 2 << false;
    }

    void mousePressRefreshesTheProfileState()
    {
        QFETCH(int, category);
        QFETCH(bool, enabled);

        UserView v;
        v.view->kategorieCombo->setCurrentIndex(category);
        const QList<QWidget *> widgets{v.view->ui.tableViewSelectedLection,
                                       v.view->ui.treeViewLearnTodos,
                                       v.view->ui.buttonAddToLearnTodos};
        // Each widget starts in the opposite state, so a widget that the press does not update
        // fails its check.
        for (QWidget *widget : widgets)
            widget->setEnabled(!enabled);

        // The press is sent straight to the view, and the global position is mapped from the local
        // point (2, 2).
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), v.view->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v.view, &press);

        for (const QWidget *widget : widgets)
            QVERIFY2(widget->isEnabled() == enabled, qPrintable(widget->objectName()));
    }

    void tooltipCountsTheLessonsOwnCards()
    {
        UserView v;
        // 12 cards of its own and two sub-lessons of 5 each.
        CMXLection *big = v.addLesson(nullptr, "Groß", 12);
        v.addLesson(big, "Eins", 5);
        v.addLesson(big, "Zwei", 5);
        v.view->buildLectionTree();
        QMetaObject::invokeMethod(v.view, "slotTreeLectionsEntered",
                                  Q_ARG(QModelIndex, v.lessonIndex("Groß")));
        QCOMPARE(v.view->treeTooltipText,
                 QStringLiteral("<b>Groß</b><br />Anzahl Karten: <b>12</b>"));
        // Shown after a short delay.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), v.view->treeTooltipText);
        // The tooltip is hidden so that it does not stay visible into the next test.
        QToolTip::hideText();
    }

    // A menu opened before the delay ends keeps its entries uncovered.
    void noTooltipOverAnOpenMenu()
    {
        UserView v;
        v.addLesson(nullptr, "Groß", 12);
        v.view->buildLectionTree();
        QMetaObject::invokeMethod(v.view, "slotTreeLectionsEntered",
                                  Q_ARG(QModelIndex, v.lessonIndex("Groß")));
        // The tree menu opens right after the lesson is entered, before the tooltip delay has run
        // out.
        v.view->lectionTreeMenu->popup(v.view->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(v.view->lectionTreeMenu));
        // 400 ms is enough for the tooltip to appear had the menu not been open, as the previous
        // test shows when no menu is open.
        QTest::qWait(400);
        QVERIFY(!QToolTip::isVisible());
        v.view->lectionTreeMenu->close();
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestUserMenuMenus)
#include "tst_usermenumenus.moc"
