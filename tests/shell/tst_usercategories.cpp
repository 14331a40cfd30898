// Categories in the user's main view: the category combo with its key
// handling, switching, adding and renaming through the combo, removing.

#include "shellsandbox.h"
#include "usertrees.h"

#include "contexttranslator.h"
#include "filedlesson.h"
#include "usermenutesthost.h"

#include "app/cmxdataholder.h"
#include "cmxeventcombobox.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxusermenu.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

// Drives the category combo of the user's main view on a sandboxed user and checks four views
// against each other: the user's category list, the combo entries, the shown category and its
// lesson tree. Fixture builds the user and the view for each test, and its helpers join names with
// commas so that one QCOMPARE checks a whole list in order. Editing starts with the
// WidgetAddCategory or RenameCategory slot, which makes the combo editable, and it ends when a key
// is released on the combo. RemoveCategory asks through the sandbox messenger first. Adding
// through the combo saves once, while renames and removals only mark the view modified.
const QString kUnassigned = "Nicht zugewiesen";

QString latin1(const std::string &text)
{
    // Category names are held as std::string in Latin-1, so a name like Wörter compares equal only
    // when read back with fromLatin1.
    return QString::fromLatin1(text.c_str());
}

CMXLection *addLesson(CMXUser *user, const QString &name, const QString &category)
{
    // The category goes in as Latin-1 bytes, the same form the user's categories hold, and each
    // lesson gets one card in the standard font.
    CMXLection *lesson = fileNewLesson(user, name, category.toLatin1().toStdString());
    lesson->newCard(standardCardFont());
    return lesson;
}

// Categories (with or without "Nicht zugewiesen" first) "Vokabeln" with the
// lessons A and B, "Ziel" with A2, and the empty "Leer". Vokabeln is shown.
struct Fixture
{
    explicit Fixture(bool withUnassigned = true)
    {
        // With withUnassigned the list reads Nicht zugewiesen,Vokabeln,Ziel,Leer, so combo index 1
        // is Vokabeln. Without it, Vokabeln is index 0 and Leer index 2.
        user = addCurrentUser({"Vokabeln", "Ziel", "Leer"}, withUnassigned);
        a = addLesson(user, "A", "Vokabeln");
        b = addLesson(user, "B", "Vokabeln");
        addLesson(user, "A2", "Ziel");

        host = std::make_unique<UserMenuTestHost>();
        view = new CMXUserMenu(host.get());
        view->programOptions = nullptr;
        // The combo is filled only after all the lessons exist, so the shown Vokabeln already
        // lists A and B in its tree when the constructor returns.
        view->fillCategoryCombo();
        // The combo is a raw pointer into the view and stays valid only as long as host keeps the
        // view alive.
        combo = view->kategorieCombo;
    }

    // This is the user's own category order, which can differ from the combo: a rename keeps the
    // category's place here but moves its entry to the end of the combo.
    QString categories() const
    {
        QStringList names;
        for (const CMXKategorie &k : user->kategorien())
            names << latin1(k.name);
        return names.join(',');
    }

    QString entries() const
    {
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names.join(',');
    }

    QString lessonsOf(const QString &category) const
    {
        for (const CMXKategorie &k : user->kategorien()) {
            if (latin1(k.name) == category) {
                QStringList names;
                for (const CMXLection *lesson : k.lectionList)
                    names << lesson->name;
                return names.join(',');
            }
        }
        return "<none>";
    }

    // Reads only the top-level rows of the tree model; these are compared with the lesson names of
    // one category.
    QString lessonTree() const
    {
        QStringList names;
        const QStandardItem *root = view->lectionTreeModel->invisibleRootItem();
        for (int row = 0; row < root->rowCount(); ++row)
            names << root->child(row)->text();
        return names.join(',');
    }

    // The combo, the user's current category and the trees tell the same.
    void verifyShown(const QString &name) const
    {
        QCOMPARE(combo->currentText(), name);
        QCOMPARE(view->shownKategorieName, name);
        // All four views are compared, so a stale currentKategorie or an old lesson tree fails
        // even when the combo text is right.
        QCOMPARE(latin1(user->kategorien().value(user->currentKategorie).name), name);
        QCOMPARE(lessonTree(), lessonsOf(name));
    }

    // invokeMethod returns false when the view has no slot of that name, so a renamed slot fails
    // the test instead of passing silently.
    void invoke(const char *slot) { QVERIFY(QMetaObject::invokeMethod(view, slot)); }

    // Types text into the editable combo and presses Return, as a user would.
    void typeAndReturn(const QString &text)
    {
        QVERIFY(combo->isEditable());
        // Typed over the selected text (key clicks know ASCII only).
        combo->lineEdit()->selectAll();
        combo->lineEdit()->insert(text);
        QCOMPARE(combo->lineEdit()->text(), text);
        // keyClick sends both the press and the release; the combo acts on the release, as
        // comboKeys shows.
        QTest::keyClick(combo, Qt::Key_Return);
    }

    CMXUser *user = nullptr;
    CMXLection *a = nullptr, *b = nullptr;
    std::unique_ptr<UserMenuTestHost> host;
    CMXUserMenu *view = nullptr; // owned by host
    CMXEventComboBox *combo = nullptr;
};

const QString kCategories = "Nicht zugewiesen,Vokabeln,Ziel,Leer";

} // namespace

class UserCategoriesTest : public QObject
{
    Q_OBJECT

private slots:
    void comboKeys_data();
    void comboKeys();
    void switching();
    void add_data();
    void add();
    void rename_data();
    void rename();
    void removeAsked();
    void remove_data();
    void remove();
    void removeStopsAtADuplicate();
    void removeAfterRenameRemovesTheRightOne();
    void addFromTheHiddenEditor();
    void messagesGoThroughTheTranslator();
};

void UserCategoriesTest::comboKeys_data()
{
    // Tab, Return and Enter end editing. Escape and any other key leave the combo editable and
    // keep its highlight.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("endsEditing");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("letter") << int(Qt::Key_A) << false;
}

void UserCategoriesTest::comboKeys()
{
    QFETCH(int, key);
    QFETCH(bool, endsEditing);
    CMXEventComboBox combo;
    combo.addItem("Vokabeln");
    combo.setEditable(true);
    // This border is the editing highlight, and ending the edit must clear it.
    combo.setStyleSheet("border: 2px solid #f39972;");
    // Only a release is sent, with no press, so the test checks the combo's reaction to the
    // release alone.
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&combo, &release);
    QCOMPARE(combo.isEditable(), !endsEditing);
    QCOMPARE(combo.styleSheet().isEmpty(), endsEditing);
}

void UserCategoriesTest::switching()
{
    ShellSandbox box;
    Fixture f;
    QCOMPARE(f.entries(), kCategories);
    f.verifyShown("Vokabeln");
    QCOMPARE(f.lessonTree(), QString("A,B"));
    // Selects lesson A so the test can see that switching the category clears the clicked lesson.
    QMetaObject::invokeMethod(f.view, "slotTreeClicked",
                              Q_ARG(QModelIndex, f.view->lectionTreeModel->index(0, 0)));
    QVERIFY(f.view->clickedLectionItem);

    // Index 2 is Ziel in kCategories. Choosing it in the combo switches the shown category and its
    // tree, with no save, no edit mode and no message.
    f.combo->setCurrentIndex(2);
    f.verifyShown("Ziel");
    QVERIFY(!f.view->clickedLectionItem);
    QCOMPARE(f.view->categoryEditMode, 0);
    QCOMPARE(f.host->saves, 0);
    QCOMPARE(f.categories(), kCategories);
    QVERIFY(box.messenger.messages.isEmpty());
}

void UserCategoriesTest::add_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("refused");

    // A new name is appended to both lists and shown, with exactly one save. An existing name only
    // switches to that category, an empty name stays on Vokabeln, and a name outside Latin-1 is
    // refused with one warning.
    QTest::newRow("new name") << "Grammatik" << kCategories + ",Grammatik" << "Grammatik" << 1
                              << false;
    QTest::newRow("Latin-1 letters") << "Wörter" << kCategories + ",Wörter" << "Wörter" << 1
                                     << false;
    QTest::newRow("existing name") << "Ziel" << kCategories << "Ziel" << 0 << false;
    QTest::newRow("empty name") << "" << kCategories << "Vokabeln" << 0 << false;
    QTest::newRow("outside Latin-1") << "Ελληνικά" << kCategories << "Vokabeln" << 0 << true;
}

void UserCategoriesTest::add()
{
    QFETCH(QString, typed);
    QFETCH(QString, categories);
    QFETCH(QString, shown);
    QFETCH(int, saves);
    QFETCH(bool, refused);
    ShellSandbox box;
    Fixture f;

    // Enters adding mode 1. The editable combo shows the preset text fully selected, so typing
    // replaces it.
    f.invoke("WidgetAddCategory");
    QCOMPARE(f.view->categoryEditMode, 1);
    QVERIFY(f.combo->isEditable());
    QCOMPARE(f.combo->styleSheet(), QString("border: 2px solid #f39972;"));
    QCOMPARE(f.combo->font().family(), QString("Arial"));
    QCOMPARE(f.combo->font().pointSize(), 9);
    QCOMPARE(f.combo->lineEdit()->text(), QString("Neue Kategorie"));
    QCOMPARE(f.combo->lineEdit()->selectedText(), QString("Neue Kategorie"));
    QCOMPARE(f.combo->iconSize(), QSize(10, 10));
    // Nothing changes before Return.
    QCOMPARE(f.categories(), kCategories);

    f.typeAndReturn(typed);
    QCOMPARE(f.categories(), categories);
    QCOMPARE(f.entries(), categories); // one entry per category, in the user's order
    QCOMPARE(f.host->saves, saves);
    QVERIFY(!f.combo->isEditable());
    QVERIFY(f.combo->styleSheet().isEmpty());
    f.verifyShown(shown);
    // After an empty name only the lists and the shown category are checked, not the mode or the
    // icon.
    if (!typed.isEmpty()) {
        QCOMPARE(f.view->categoryEditMode, 0);
        QCOMPARE(f.combo->iconSize(), QSize(0, 0)); // the adding mark is gone
    }
    QCOMPARE(box.messenger.messages.size(), refused ? 1 : 0);
    if (refused) {
        const RecordedMessage &m = box.messenger.messages.first();
        QCOMPARE(m.title, QString("Ungültiger Kategoriename"));
        QCOMPARE(m.icon, CMXMessenger::Icon::Warning);
        QCOMPARE(m.buttons, QStringList{"Ok"});
    }
}

void UserCategoriesTest::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");

    // Renaming keeps Vokabeln at index 1 of the user's list but moves its combo entry to the end.
    // The name of another category, or the category's own name, changes nothing.
    QTest::newRow("new name") << "Wörter" << "Nicht zugewiesen,Wörter,Ziel,Leer"
                              << "Nicht zugewiesen,Ziel,Leer,Wörter" << "Wörter" << false;
    QTest::newRow("name of another category") << "Ziel" << kCategories << kCategories
                                              << "Vokabeln" << false;
    QTest::newRow("its own name") << "Vokabeln" << kCategories << kCategories << "Vokabeln"
                                  << false;
    QTest::newRow("outside Latin-1") << "Ελληνικά" << kCategories << kCategories << "Vokabeln"
                                     << true;
}

void UserCategoriesTest::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, categories);
    QFETCH(QString, entries);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    ShellSandbox box;
    Fixture f;

    // Rename mode 2 remembers index 1, the Vokabeln being renamed, and preselects its name in the
    // editor.
    f.invoke("RenameCategory");
    QCOMPARE(f.view->categoryEditMode, 2);
    QCOMPARE(f.view->previousKategorieIndex, 1);
    QVERIFY(f.combo->isEditable());
    QCOMPARE(f.combo->styleSheet(), QString("border: 2px solid #f39972;"));
    QCOMPARE(f.combo->lineEdit()->selectedText(), QString("Vokabeln"));

    f.typeAndReturn(typed);
    QCOMPARE(f.categories(), categories);
    QCOMPARE(f.entries(), entries);
    QVERIFY(!f.combo->isEditable());
    f.verifyShown(shown);
    // The lessons went with their category, under its new name.
    QCOMPARE(f.lessonsOf(shown), QString("A,B"));
    // Lesson A's own category record carries the new name too, not just the category list.
    QCOMPARE(latin1(f.a->kategorie.name), shown);
    QCOMPARE(f.lessonsOf("Ziel"), QString("A2"));
    // A rename is never saved right away: saves stays 0, and cardsModified reports the change only
    // when the name really differs.
    QCOMPARE(f.host->saves, 0);
    QCOMPARE(box.messenger.messages.size(), refused ? 1 : 0);
    // Saved with the save question at log-out.
    QCOMPARE(f.view->cardsModified(), shown != "Vokabeln");
}

void UserCategoriesTest::removeAsked()
{
    ShellSandbox box;
    Fixture f;
    // Declining with Nein leaves the lists and the shown category as they were, and marks nothing
    // modified.
    box.messenger.answers = {"Nein"};
    f.invoke("RemoveCategory");
    QCOMPARE(box.messenger.messages.size(), 1);
    const RecordedMessage &m = box.messenger.messages.first();
    QCOMPARE(m.title, QString("Kategorie löschen"));
    QCOMPARE(m.text, QString("Möchten Sie die ausgewählte Kategorie wirklich löschen? <br>Dabei "
                             "werden alle in ihr vorhandenen Einträge in die <br>Kategorie "
                             "\"Nicht zugewiesen\" verschoben.<br><br>Sollte diese Kategorie "
                             "nicht vorhanden sein,<br>\twird sie neu erstellt.<br><br>"
                             "Ausgewählte Kategorie löschen?"));
    QCOMPARE(m.icon, CMXMessenger::Icon::Question);
    QCOMPARE(m.buttons, (QStringList{"Ja", "Nein"}));
    QCOMPARE(f.categories(), kCategories);
    QCOMPARE(f.entries(), kCategories);
    f.verifyShown("Vokabeln");
    QVERIFY(!f.view->cardsModified());
}

void UserCategoriesTest::remove_data()
{
    QTest::addColumn<bool>("withUnassigned");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QString>("unassignedLessons");

    // Removal moves the category's lessons into Nicht zugewiesen and creates that category at the
    // end when it is missing. Index 1 or 3 with it, or 0 or 2 without it, removes Vokabeln or
    // Leer, and afterwards combo entry 0 is shown.
    QTest::newRow("with lessons") << true << 1 << "Nicht zugewiesen,Ziel,Leer" << "A,B";
    QTest::newRow("empty") << true << 3 << "Nicht zugewiesen,Vokabeln,Ziel" << "";
    QTest::newRow("with lessons, unassigned missing")
        << false << 0 << "Ziel,Leer,Nicht zugewiesen" << "A,B";
    QTest::newRow("empty, unassigned missing")
        << false << 2 << "Vokabeln,Ziel,Nicht zugewiesen" << "";
}

void UserCategoriesTest::remove()
{
    QFETCH(bool, withUnassigned);
    QFETCH(int, removed);
    QFETCH(QString, categories);
    QFETCH(QString, unassignedLessons);
    ShellSandbox box;
    Fixture f(withUnassigned);
    f.combo->setCurrentIndex(removed);

    f.invoke("RemoveCategory");
    // No answer is queued, yet removal goes ahead, and no message follows the question.
    QCOMPARE(box.messenger.messages.size(), 1); // the question only
    QCOMPARE(f.categories(), categories);
    QCOMPARE(f.entries(), categories);
    QCOMPARE(f.lessonsOf(kUnassigned), unassignedLessons);
    if (!unassignedLessons.isEmpty())
        QCOMPARE(latin1(f.a->kategorie.name), kUnassigned);
    f.verifyShown(f.combo->itemText(0));
    QCOMPARE(f.combo->currentIndex(), 0);
    QCOMPARE(f.host->saves, 0);
    QVERIFY(f.view->cardsModified());
}

void UserCategoriesTest::removeStopsAtADuplicate()
{
    ShellSandbox box;
    Fixture f;
    // Nicht zugewiesen already holds a lesson named B, so moving Vokabeln's B clashes.
    addLesson(f.user, "B", kUnassigned);
    f.invoke("RemoveCategory");

    // The first message is the removal question and the second is the failure.
    QCOMPARE(box.messenger.messages.size(), 2);
    const RecordedMessage &m = box.messenger.messages.at(1);
    QCOMPARE(m.title, QString("Löschen der Kategorie fehlgeschlagen"));
    QCOMPARE(m.text, QString("Mindestens eine Lektion ist in der Kategorie schon vorhanden!\n\n"
                             "Bitte ändern Sie den Namen der Lektion.\n\n"));
    QCOMPARE(m.icon, CMXMessenger::Icon::Warning);
    QCOMPARE(m.buttons, QStringList{"Ok"});
    // The category stays; A, moved before B, stays moved.
    QCOMPARE(f.categories(), kCategories);
    QCOMPARE(f.entries(), kCategories);
    // Lessons move one at a time in Vokabeln's order. A moves first and stays moved, then B hits
    // the clash, so Nicht zugewiesen ends as B,A and Vokabeln keeps only B.
    QCOMPARE(f.lessonsOf(kUnassigned), QString("B,A"));
    f.verifyShown("Vokabeln");
    QCOMPARE(f.lessonTree(), QString("B"));
    QVERIFY(f.view->cardsModified());
}

void UserCategoriesTest::removeAfterRenameRemovesTheRightOne()
{
    ShellSandbox box;
    Fixture f;
    f.invoke("RenameCategory");
    f.typeAndReturn("Wörter");
    // Wörter now sits at combo index 3 but at index 1 in the user's list. Removing by the combo
    // index would take Leer instead.
    QCOMPARE(f.entries(), QString("Nicht zugewiesen,Ziel,Leer,Wörter"));
    f.verifyShown("Wörter");

    f.invoke("RemoveCategory");
    QCOMPARE(f.categories(), QString("Nicht zugewiesen,Ziel,Leer"));
    QCOMPARE(f.entries(), QString("Nicht zugewiesen,Ziel,Leer"));
    // Leer still exists and is empty, which shows that the renamed category was the one removed.
    QCOMPARE(f.lessonsOf(kUnassigned), QString("A,B"));
    QCOMPARE(f.lessonsOf("Leer"), QString());
    f.verifyShown(kUnassigned);
}

void UserCategoriesTest::addFromTheHiddenEditor()
{
    ShellSandbox box;
    Fixture f;
    // The separate editor adds a category the same way: text in addCatEdit, confirmed through
    // AddCat, is appended and shown, and the editor is hidden.
    f.view->addCatEdit->setText("Grammatik");
    f.view->addCatWidget->show();
    f.invoke("AddCat");
    QCOMPARE(f.categories(), kCategories + ",Grammatik");
    QCOMPARE(f.entries(), kCategories + ",Grammatik");
    QVERIFY(!f.view->addCatWidget->isVisible());
    f.verifyShown("Grammatik");
    QVERIFY(f.view->cardsModified());

    f.view->addCatWidget->show();
    // CloseAddCatWidget hides the editor again.
    f.invoke("CloseAddCatWidget");
    QVERIFY(!f.view->addCatWidget->isVisible());
}

void UserCategoriesTest::messagesGoThroughTheTranslator()
{
    ShellSandbox box;
    Fixture f;
    // Every title, text and button must come out with the CMXUserMenu| prefix the checks below
    // expect, which shows that each one was looked up in that context.
    ContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The built-in category's name would be looked up too; the answer is
    // compared in translated form.
    box.messenger.answers = {"CMXUserMenu|Nein"};
    // The translated Nein declines the removal and the Greek rename is refused. That makes two
    // messages in all, and the categories stay as they were.
    f.invoke("RemoveCategory");
    f.invoke("RenameCategory");
    f.typeAndReturn("Ελληνικά");
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(box.messenger.messages.size(), 2);
    for (const RecordedMessage &m : box.messenger.messages) {
        QVERIFY2(m.title.startsWith("CMXUserMenu|"), qPrintable(m.title));
        QVERIFY2(m.text.startsWith("CMXUserMenu|"), qPrintable(m.text));
        for (const QString &button : m.buttons)
            QVERIFY2(button.startsWith("CMXUserMenu|"), qPrintable(button));
    }
    QCOMPARE(f.categories(), kCategories);
}

QTEST_MAIN(UserCategoriesTest)
#include "tst_usercategories.moc"
