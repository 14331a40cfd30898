// Lesson files, CSV import and export and the print request, driven through
// the user view's slots with scripted dialogs.

#include "userviewfixture.h"

#include "app/cmxdataholder.h"
#include "cmxtableview.h"
#include "cmxvocablemodel.h"
#include "encoding/serialization.h"
#include "fifowatchdog.h"
#include "memorylimit.h"
#include "qthtmlsamples.h"
#include "recordingfilechooser.h"
#include "records/cmxvocable.h"
#include "standardtranslation.h"
#include "storage/csvfile.h"
#include "storage/errorlog.h"
#include "testfiles.h"

#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <limits>

namespace {

using qthtml::plainText;

const QString kCsvQuestion = "Welchen Typ der als CSV gespeicherten Lektion möchten Sie importieren?";
const QString kCsvTooLarge = "Die CSV-Datei ist zu groß, um sie zu importieren.<br>Es wurde keine "
                             "Karte importiert.<br><br>Bitte teilen Sie die Datei in kleinere "
                             "Dateien auf.";

// Calls a slot by name through the meta-object system, so the view's private slots can be reached.
// QVERIFY2 records the failure with the slot name and returns from this helper only, so the
// calling test goes on to its next check.
void invoke(CMXUserMenu *view, const char *slot)
{
    QVERIFY2(QMetaObject::invokeMethod(view, slot), slot);
}

// Turns a lesson into the bytes its own serialize writes. Tests use this both to write lesson
// files and as the exact content a save must produce.
QByteArray lessonBytes(CMXLection &lesson)
{
    ByteVector bytes;
    lesson.serialize(bytes);
    // ByteVector's elements are bytes of another type, hence the cast; the size is converted to
    // Qt's qsizetype.
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

// Builds count identical plain lines of 10 bytes each, so csvLines(3) is 30 bytes. The qint64
// count lets callers pass bounds such as CsvFile::kMaxLines + 1.
QByteArray csvLines(qint64 count)
{
    QByteArray bytes;
    for (qint64 i = 0; i < count; ++i)
        bytes += "Hund;dog\r\n";
    return bytes;
}

// A lesson "Neu" with a sub-lesson "Unter", one card each, the first with
// an audio attachment, as a lesson file.
QByteArray newLessonFile(const QString &name = "Neu")
{
    // The name is a parameter so that tests can clash on purpose with the fixture's lessons "A1"
    // and "B".
    CMXLection lesson(name);
    // append takes the unique_ptr and hands back a raw pointer to the stored card for setting it
    // up.
    CMXVocable *card = lesson.cards.append(std::make_unique<CMXVocable>());
    card->setQuestion("Katze");
    card->setAnswer("cat");
    // An active card in box 3, so the load test can check that the box survives the round trip.
    card->active = true;
    card->box = 3;
    // Four bytes of audio with their size and a file name; the load test compares questionAudio to
    // these four bytes.
    card->setQuestionAudio("RIFF", 4, "miau.wav");
    CMXLection *sub = lesson.subLections.append(std::make_unique<CMXLection>("Unter"));
    // The parent link is set by hand, next to the append that stores the sub-lesson.
    sub->parentLection = &lesson;
    sub->newCard(standardCardFont());
    // Files the whole tree under "Anderswo", so a loaded copy can show that this category is
    // replaced by the one on screen.
    lesson.setKategorieRecursive(CMXKategorie::forName("Anderswo"));
    return lessonBytes(lesson);
}

} // namespace

// Each test builds its own UserView fixture and its own scripted ViewFileChooser and
// ViewMessenger. These hand out their queued answers in order and record every request and message
// for the checks.
class TestUserViewFiles : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the folder standing in for HOME outlives every test
    // function.
    QTemporaryDir home;

private slots:
    void initTestCase()
    {
        // The error log goes below HOME.
        QVERIFY(home.isValid());
        // Set before any view exists, so errorLogPath() and QDir::homePath() both point into the
        // temporary folder for the whole run.
        qputenv("HOME", QFile::encodeName(home.path()));
    }
    // Each test starts without a log, so a "contains" check on the log sees only entries written
    // by that test.
    void init() { QFile::remove(errorLogPath()); }
    // Dropping the data-holder singleton keeps state, such as the appSettings one test creates,
    // from leaking into the next test.
    void cleanup() { CMXDataHolder::destroy(); }

    // --- lesson files ---------------------------------------------------

    void savesTheShownLessonAsItsRecord()
    {
        UserView v;
        ViewFileChooser chooser;
        QTemporaryDir dir;
        const QString path = dir.filePath("a.lec");
        chooser.answers << path;
        v.showLesson("A");
        // The chooser request is recorded as kind, title, start folder and filter; value(0) yields
        // an empty list when no request came, so the check fails instead of crashing.
        invoke(v.view, "SaveLection");
        QCOMPARE(chooser.requests.value(0), QStringList({"save", "Lektion Speichern",
                                                         v.host.folder, "Lektion Datei (*.lec)"}));
        // The saved file must equal the lesson's serialization byte for byte.
        QCOMPARE(readFile(path), lessonBytes(*v.a));
    }

    void savingNeedsAShownAndSelectedLesson()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        // No lesson is shown, so the slot must complain before any file dialog opens.
        invoke(v.view, "SaveLection");
        QCOMPARE(messenger.messages.size(), 1);
        QCOMPARE(messenger.messages[0].title, QStringLiteral("Lektion Speichern unter..."));
        QCOMPARE(messenger.messages[0].text, QStringLiteral("Bitte wählen Sie zuerst eine Lektion aus!"));
        QCOMPARE(messenger.messages[0].icon, CMXMessenger::Icon::NoIcon);
        QVERIFY(chooser.requests.isEmpty());
    }

    void failedSaveIsToldAndLogged()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        QTemporaryDir dir;
        // A folder that does not exist, so opening the file for writing fails.
        chooser.answers << dir.filePath("fehlt/a.lec");
        v.showLesson("A");
        invoke(v.view, "SaveLection");
        QCOMPARE(messenger.titles(), QStringList({"Lektion speichern"}));
        QCOMPARE(messenger.messages[0].icon, CMXMessenger::Icon::Critical);
        // The log holds bytes, hence the path encoded with QFile::encodeName, the same way the
        // check on the unreadable file does.
        QVERIFY(readFile(errorLogPath()).contains("When SaveLection(" + QFile::encodeName(dir.filePath("fehlt/a.lec")) + "), the File could not be opened."));
    }

    void loadsATopLevelLessonIntoTheShownCategory()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        QTemporaryDir dir;
        const QString path = dir.filePath("neu.lec");
        writeFile(path, newLessonFile());
        chooser.answers << path;
        // Cleared first, so the check after the load proves that the load itself set the flag.
        v.view->lectionTreeModel->modified = false;

        invoke(v.view, "LoadLection");
        // Loading, unlike saving, also accepts the .qlx suffix.
        QCOMPARE(chooser.requests.value(0), QStringList({"open", "Lektion Laden", v.host.folder,
                                                         "Lektionsdatei (*.lec *.qlx)"}));
        QVERIFY(messenger.messages.isEmpty());
        // tree() lists siblings separated by commas, with children in parentheses; the new lesson
        // comes after A and B.
        QCOMPARE(v.tree(), QStringLiteral("A(A1),B,Neu(Unter)"));
        QVERIFY(v.view->lectionTreeModel->modified);

        // Filed under the shown category, whatever the file said.
        CMXLection *loaded = v.user->currentKategorieLections().value(2);
        QVERIFY(loaded);
        QCOMPARE(loaded->name, QStringLiteral("Neu"));
        QCOMPARE(loaded->kategorie.name, std::string("Vokabeln"));
        QCOMPARE(loaded->subLections.value(0)->kategorie.name, std::string("Vokabeln"));
        QCOMPARE(loaded->cards.size(), 1);
        // QCOMPARE needs equal types, so the expected box is given as int8_t.
        QCOMPARE(loaded->cards[0]->box, int8_t(3));
        QCOMPARE(loaded->cards[0]->questionAudio, QByteArray("RIFF"));

        // Selected and shown.
        QVERIFY(v.view->clickedLectionItem);
        QCOMPARE(v.view->clickedLectionItem->lection, loaded);
        QCOMPARE(v.view->selectedLectionIndexes().value(0), v.lessonIndex("Neu"));
        QCOMPARE(v.view->vocableModel->cardCount(), 1);
    }

    void loadWhileTheCategoryIsEdited_data()
    {
        QTest::addColumn<QString>("command");
        // Both commands leave the category box in editing mode.
        QTest::newRow("adding") << "WidgetAddCategory";
        QTest::newRow("renaming") << "RenameCategory";
    }

    // The edit field of the category box holds typed text; the lesson goes
    // into the category of the current entry all the same.
    void loadWhileTheCategoryIsEdited()
    {
        QFETCH(QString, command);
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        QTemporaryDir dir;
        const QString path = dir.filePath("neu.lec");
        writeFile(path, newLessonFile());
        chooser.answers << path;
        invoke(v.view, qPrintable(command));
        // Typed but never committed, so the current entry is still "Vokabeln".
        v.view->kategorieCombo->setEditText("Getippt");

        invoke(v.view, "LoadLection");
        QVERIFY(messenger.messages.isEmpty());
        QCOMPARE(v.tree(), QStringLiteral("A(A1),B,Neu(Unter)"));
        CMXLection *loaded = v.user->currentKategorieLections().value(2);
        QVERIFY(loaded);
        QCOMPARE(loaded->kategorie.name, std::string("Vokabeln"));
        // The typed text must not turn into a new category.
        QVERIFY(!v.user->hasKategorie(CMXKategorie::forName("Getippt")));
        QCOMPARE(v.view->currentCategoryName(), QStringLiteral("Vokabeln"));
    }

    void loadsASubLessonBelowTheSelectedOne()
    {
        UserView v;
        ViewFileChooser chooser;
        QTemporaryDir dir;
        const QString path = dir.filePath("neu.lec");
        writeFile(path, newLessonFile());
        chooser.answers << path;
        // A slash path names a sub-lesson, here A1 below A.
        v.showLesson("A/A1");

        invoke(v.view, "LoadLection");
        // Deeper than the usual three levels is allowed here.
        QCOMPARE(v.tree(), QStringLiteral("A(A1(Neu(Unter))),B"));
        // The inserted lesson's parent link points at the lesson that was selected.
        QCOMPARE(v.a1->subLections.value(0)->parentLection, v.a1);
        // Inserted, but not selected or shown.
        QCOMPARE(v.view->clickedLectionItem->lection, v.a1);
    }

    void refusesADirectSubLessonOfTheSameName()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        QTemporaryDir dir;
        const QString path = dir.filePath("a1.lec");
        writeFile(path, newLessonFile("A1"));
        // Two loads follow, and each one takes one answer from the queue.
        chooser.answers << path << path;
        v.showLesson("A");

        invoke(v.view, "LoadLection");
        QCOMPARE(messenger.titles(), QStringList({"Lektion ist bereits vorhanden"}));
        QCOMPARE(v.tree(), QStringLiteral("A(A1),B"));

        // The same name deeper down does not block it.
        v.showLesson("B");
        invoke(v.view, "LoadLection");
        QCOMPARE(v.tree(), QStringLiteral("A(A1),B(A1(Unter))"));
    }

    void topLevelNameTakenInsertsNothing()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        QTemporaryDir dir;
        const QString path = dir.filePath("b.lec");
        writeFile(path, newLessonFile("B"));
        chooser.answers << path;
        invoke(v.view, "LoadLection");
        QCOMPARE(messenger.titles(), QStringList({"Lektion ist bereits vorhanden"}));
        QCOMPARE(v.tree(), QStringLiteral("A(A1),B"));
        // Still two top-level lessons in the category: the refused load left nothing half
        // inserted.
        QCOMPARE(v.user->currentKategorieLections().size(), 2);
    }

    void oldImportedLessonTakesThePath()
    {
        UserView v;
        ViewFileChooser chooser;
        QTemporaryDir dir;
        const QString path = dir.filePath("alt.lec");
        // A version 102 record: the name "Imported", two dropped strings, no cards.
        QByteArray bytes("\x66\0\0\0" "\x01\0\0\0" "a" "\x01\0\0\0" "b" "\0\0\0\0", 18);
        // The explicit length of 18 given above keeps the embedded zero bytes, which a plain C
        // string literal would cut off.
        writeFile(path, bytes);
        chooser.answers << path;
        invoke(v.view, "LoadLection");
        // The old record's name is replaced by the full path of the file it was read from.
        QCOMPARE(v.user->currentKategorieLections().value(2)->name, path);
    }

    void refusesWhatIsNoLesson_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = newLessonFile();
        // Each row is a different kind of broken input: empty, cut short, an unknown version, or a
        // patched count.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("two bytes") << good.left(2);
        QTest::newRow("version 0") << QByteArray(8, '\0');
        QTest::newRow("version 1518") << QByteArray("\xee\x05\0\0\0\0\0\0", 8);
        // Cut halfway, which lands inside the card data, according to the row name.
        QTest::newRow("cut in the card") << good.left(good.size() / 2);
        // Only the last byte is missing, so everything but the very end of the record parses.
        QTest::newRow("cut at the end") << good.left(good.size() - 1);
        QByteArray huge = good;
        // Patches four bytes at a fixed offset of the good file, the field the row name calls the
        // card count, with a huge value. The reader must refuse it instead of trying to allocate
        // that many cards.
        huge.replace(4 + 4 + 32 + 4 + 6, 4, QByteArray("\xff\xff\xff\x7f", 4));
        QTest::newRow("oversized card count") << huge;
    }

    void refusesWhatIsNoLesson()
    {
        QFETCH(QByteArray, bytes);
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        QTemporaryDir dir;
        const QString path = dir.filePath("kaputt.lec");
        writeFile(path, bytes);
        chooser.answers << path;
        // Cleared so the last checks can show that a refused file leaves the tree unmodified.
        v.view->lectionTreeModel->modified = false;

        invoke(v.view, "LoadLection");
        // Every row must end in exactly one message, with no tree change and an entry in the log
        // naming the file.
        QCOMPARE(messenger.messages.size(), 1);
        QCOMPARE(messenger.messages[0].title, QStringLiteral("Lektion laden"));
        QCOMPARE(messenger.messages[0].text, QStringLiteral("Die Lektion konnte nicht gelesen werden."));
        QCOMPARE(v.tree(), QStringLiteral("A(A1),B"));
        QCOMPARE(v.user->currentKategorieLections().size(), 2);
        QVERIFY(!v.view->lectionTreeModel->modified);
        QVERIFY(readFile(errorLogPath()).contains("kaputt.lec"));
    }

    void unreadableFileIsOnlyLogged()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        QTemporaryDir dir;
        const QString path = dir.filePath("fehlt.lec");
        // The path is never created, so reading fails before any parsing starts.
        chooser.answers << path;
        invoke(v.view, "LoadLection");
        // Unlike a malformed file, a missing one shows no message and is only logged.
        QVERIFY(messenger.messages.isEmpty());
        QVERIFY(readFile(errorLogPath()).contains(
            "When loading lection (LoadLection()) an error occured - the file "
            + QFile::encodeName(path) + " could not be read."));
        QCOMPARE(v.tree(), QStringLiteral("A(A1),B"));
    }

    // The lesson folder of the program options while there is one; the home
    // folder otherwise, never the hidden profiles folder (which an empty
    // field in the options stores) nor the working folder.
    void lessonChoosersStartFolder_data()
    {
        // The folder column is relative to a temporary folder; taken says whether the chooser must
        // start there.
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("taken");
        // Five rows for each of the two slots, named through addRow's printf-style format.
        for (const char *slot : {"LoadLection", "SaveLection"}) {
            const QString name = QString::fromLatin1(slot);
            QTest::addRow("%s, lesson folder", slot) << name << "lessons" << true;
            // An empty folder becomes a null QString, the way an empty options field is held.
            QTest::addRow("%s, none set", slot) << name << "" << false;
            QTest::addRow("%s, profiles folder", slot) << name << "profiles" << false;
            QTest::addRow("%s, a profile's folder", slot) << name << "profiles/Anna" << false;
            // Named but never created, so it must not be used as the start folder.
            QTest::addRow("%s, missing folder", slot) << name << "lessons/fehlt" << false;
        }
    }

    void lessonChoosersStartFolder()
    {
        QFETCH(QString, slot);
        QFETCH(QString, folder);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        // The folders are created before the view, so they exist when the slots look at them.
        QVERIFY(QDir(dir.path()).mkpath("profiles/Anna"));
        QVERIFY(QDir(dir.path()).mkpath("lessons"));
        UserView v;
        CMXDataHolder *holder = CMXDataHolder::instance();
        // appSettings may still be null in a fresh holder; a new one is dropped by cleanup() along
        // with the holder.
        if (!holder->appSettings)
            holder->appSettings = new CMXAppSettings;
        holder->appSettings->setProfilesPath(dir.filePath("profiles"));
        v.host.folder = folder.isEmpty() ? QString() : dir.filePath(folder);
        // This chooser records each request with a dir field, which the checks below read.
        RecordingFileChooser chooser;
        v.showLesson("A");

        invoke(v.view, qPrintable(slot));
        QCOMPARE(chooser.requests.size(), 1);
        // A taken folder is used as it stands; any other case falls back to the home folder, which
        // initTestCase set to the temporary one.
        QCOMPARE(chooser.requests[0].dir, taken ? v.host.folder : QDir::homePath());
        // A separate guard that the working folder is never the start folder, whichever row runs.
        QVERIFY(chooser.requests[0].dir != QDir::currentPath());
    }

    // No answers are queued, so both choosers come back without a path; nothing else may happen.
    void cancelledDialogsDoNothing()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        v.showLesson("A");
        invoke(v.view, "LoadLection");
        invoke(v.view, "SaveLection");
        QCOMPARE(chooser.requests.size(), 2);
        QVERIFY(messenger.messages.isEmpty());
        QCOMPARE(v.tree(), QStringLiteral("A(A1),B"));
    }

    // --- CSV ------------------------------------------------------------

    void importsPlainLinesIntoTheShownLesson()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        QTemporaryDir dir;
        const QString path = dir.filePath("k.csv");
        // Three lines: a bare pair, a pair with extra fields, and one whose question holds the
        // line-break marker "</->".
        writeFile(path, "Hund;dog\r\nHund;dog;Haustier;2;0;3;5\r\na</->b;c\r\n");
        chooser.answers << path;
        // The messenger picks the dialog button whose text matches this answer.
        messenger.answers << "Vokabeln ohne Multiple Choice";
        v.showLesson("B");
        v.view->lectionTreeModel->modified = false;

        invoke(v.view, "ImportCSVIntoLection");
        // A successful import shows only the type question, with no message afterwards.
        QCOMPARE(messenger.messages.size(), 1);
        QCOMPARE(messenger.messages[0].title, QStringLiteral("CSV-Import"));
        QVERIFY(messenger.messages[0].text.contains(kCsvQuestion));
        QCOMPARE(messenger.messages[0].buttons,
                 QStringList({"Multiple Choice-Vokabeln", "Vokabeln ohne Multiple Choice",
                              "Abbrechen"}));
        // The button sizes are fixed, and the check compares them exactly.
        QCOMPARE(messenger.messages[0].buttonSizes,
                 QList<QSize>({{150, 26}, {160, 26}, {100, 26}}));
        QCOMPARE(chooser.requests.value(0).mid(0, 2), QStringList({"open", "CSV Import"}));
        // The CSV chooser starts in the home folder, not in the lesson folder.
        QCOMPARE(chooser.requests.value(0).value(2), QDir::homePath());
        QCOMPARE(chooser.requests.value(0).value(3), QStringLiteral("CSV Datei (*.csv)"));
        QVERIFY(v.view->lectionTreeModel->modified);

        // B's own card plus the three imported ones.
        QCOMPARE(v.b->cards.size(), 4);
        // B's own card sits at index 0, so index 2 is the second imported line.
        const CMXVocable *second = v.b->cards[2];
        QCOMPARE(plainText(second->question()), QStringLiteral("Hund"));
        QCOMPARE(plainText(second->answer()), QStringLiteral("dog"));
        QCOMPARE(second->mnemonic(), QStringLiteral("Haustier"));
        // The imported card is in box 0 and active, whatever numbers its line carried.
        QCOMPARE(second->box, int8_t(0));
        QVERIFY(second->active);
        // The marker "</->" becomes a line break in the card's text.
        QCOMPARE(plainText(v.b->cards[3]->question()), QStringLiteral("a\nb"));
        // The table shows the new cards.
        QCOMPARE(v.view->clickedLectionItem->lection, v.b);
        QCOMPARE(v.view->vocableModel->cardCount(), 4);
    }

    void importsMultipleChoiceLines()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        QTemporaryDir dir;
        const QString path = dir.filePath("mc.csv");
        // The umlaut is the single Latin-1 byte, which the check below expects back as "ü" inside
        // an option marker.
        writeFile(path, "Farbe?;Tipp;2;1;rot;blau;gr\xfcn;0;0;1;3\r\n");
        chooser.answers << path;
        messenger.answers << "Multiple Choice-Vokabeln";
        v.showLesson("B");
        invoke(v.view, "ImportCSVIntoLection");
        QCOMPARE(v.b->cards.size(), 2);
        const CMXVocable *card = v.b->cards[1];
        QVERIFY(card->multipleChoice);
        QCOMPARE(card->mnemonic(), QStringLiteral("Tipp"));
        const QString answer = plainText(card->answer());
        // Each of the three options must appear in the answer wrapped in the marker the list gives
        // it.
        for (const char *option : {"(*rot*)", "(*blau*)", "(#grün#)"})
            QVERIFY2(answer.contains(option), qPrintable(answer));
    }

    void formatErrorKeepsTheCardsBefore()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        QTemporaryDir dir;
        const QString path = dir.filePath("k.csv");
        // The middle line has no separator. The first line is imported before the error, and the
        // third is never reached.
        writeFile(path, "eins;one\r\nkaputt\r\ndrei;three\r\n");
        chooser.answers << path;
        messenger.answers << "Vokabeln ohne Multiple Choice";
        v.showLesson("B");
        invoke(v.view, "ImportCSVIntoLection");
        QCOMPARE(messenger.titles(), QStringList({"CSV-Import", "CSV Format nicht interpretierbar"}));
        QCOMPARE(messenger.messages[1].text,
                 QStringLiteral("Format der ausgewählten *.csv-Datei ist Falsch\noder\npasst nicht "
                                "zur dieser Import-Option!\n"));
        QCOMPARE(messenger.messages[1].icon, CMXMessenger::Icon::Critical);
        // One card from before plus "eins"; the table shows the same count as the lesson.
        QCOMPARE(v.b->cards.size(), 2);
        QCOMPARE(v.view->vocableModel->cardCount(), 2);
    }

    void importStopsEarly_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("lessonShown");
        QTest::addColumn<QStringList>("titles");
        // Both rows stop before any file dialog opens: by cancel, or because no lesson is shown.
        // The second row's title is expected as the source texts give it.
        QTest::newRow("cancelled") << "Abbrechen" << true << QStringList{"CSV-Import"};
        QTest::newRow("no lesson") << "Vokabeln ohne Multiple Choice" << false
                                   << QStringList{"CSV-Import", "CVS-Import"};
    }

    void importStopsEarly()
    {
        QFETCH(QString, answer);
        QFETCH(bool, lessonShown);
        QFETCH(QStringList, titles);
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        messenger.answers << answer;
        if (lessonShown)
            v.showLesson("B");
        // Cleared so the check at the end shows that the slot set it even though nothing was
        // imported.
        v.view->lectionTreeModel->modified = false;
        invoke(v.view, "ImportCSVIntoLection");
        QCOMPARE(messenger.titles(), titles);
        QVERIFY(chooser.requests.isEmpty());
        QCOMPARE(v.b->cards.size(), 1);
        // Still asks to save at the end.
        QVERIFY(v.view->lectionTreeModel->modified);
    }

    // A well-formed file the import cannot take whole is refused as too
    // large, never as malformed, and nothing of it is imported.
    void tooLargeImportIsToldAndImportsNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A row with a positive sparseSize makes a sparse file of that size instead of writing
        // bytes.
        QTest::addColumn<qint64>("sparseSize"); // 0: the bytes
        QTest::addColumn<qint64>("memory");     // headroom of the address space; 0: no limit
        // One byte past the file-size bound; a sparse file keeps the test from filling the disk.
        QTest::newRow("file over its size bound")
                << QByteArray() << CsvFile::kMaxFileSize + 1 << qint64(0);
        QTest::newRow("more lines than an import takes")
                << csvLines(CsvFile::kMaxLines + 1) << qint64(0) << qint64(0);
        // 90000 lines make a file of 900000 bytes, read with only 64 MiB (64 << 20 bytes) of
        // address space left.
        QTest::newRow("more than memory holds")
                << csvLines(90000) << qint64(0) << (qint64(64) << 20);
    }

    void tooLargeImportIsToldAndImportsNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, sparseSize);
        QFETCH(qint64, memory);
        // The row that limits memory cannot run under a sanitizer, since its own reservations
        // exceed the limit.
        if (memory > 0 && kSanitized)
            QSKIP("a sanitizer reserves more address space than the limit leaves");
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        messenger.answers << "Vokabeln ohne Multiple Choice";
        QTemporaryDir dir;
        const QString path = dir.filePath("gross.csv");
        if (sparseSize > 0)
            QVERIFY(makeSparseFile(path, sparseSize));
        else
            writeFile(path, bytes);
        chooser.answers << path;
        v.showLesson("B");
        v.view->lectionTreeModel->modified = false;
        // However slow the machine, no progress shows: a window made with
        // little memory left is not what this test is about.
        v.view->m_csvProgressShowAfterMs = std::numeric_limits<int>::max();
        if (memory > 0) {
            // The limit object lives only in this block, around the one import call.
            AddressSpaceLimit limitMemory(memory);
            QVERIFY(limitMemory.isSet());
            invoke(v.view, "ImportCSVIntoLection");
        } else {
            invoke(v.view, "ImportCSVIntoLection");
        }
        // The type question, then the too-large warning under the same title.
        QCOMPARE(messenger.titles(), QStringList({"CSV-Import", "CSV-Import"}));
        QCOMPARE(messenger.messages[1].text, kCsvTooLarge);
        QCOMPARE(messenger.messages[1].icon, CMXMessenger::Icon::Warning);
        QCOMPARE(messenger.messages[1].buttons, QStringList{"Ok"});
        // The import is all or nothing: B keeps only its own card.
        QCOMPARE(v.b->cards.size(), 1);
        QCOMPARE(v.view->vocableModel->cardCount(), 1);
        QVERIFY(v.view->lectionTreeModel->modified);
    }

    // An import that would make the profile larger than it can be stored
    // imports nothing; one that just fits imports all.
    void importMustLeaveTheProfileStorable_data()
    {
        QTest::addColumn<qint64>("over"); // bytes beyond what the profile can take
        QTest::newRow("to the last byte") << qint64(0);
        QTest::newRow("a byte too many") << qint64(1);
    }

    void importMustLeaveTheProfileStorable()
    {
        QFETCH(qint64, over);
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        messenger.answers << "Vokabeln ohne Multiple Choice";
        QTemporaryDir dir;
        const QString path = dir.filePath("k.csv");
        writeFile(path, csvLines(3));
        chooser.answers << path;
        qint64 imported = 0;
        // Reads the same file straight through CsvFile, to learn how many bytes the three cards
        // will add to the profile record.
        const CsvFile::CardsRead read =
                CsvFile::readCards(path, CsvFile::LineType::Plain, standardCardFont());
        QCOMPARE(read.cards.size(), 3);
        for (CMXVocable *card : read.cards)
            imported += card->recordSize();
        // An attachment, never touched, fills the profile up to the room wanted.
        CMXVocable *filled = v.a->cards.first();
        // Flagged as having audio, so that the bytes below count in the record size.
        filled->hasQuestionAudio = true;
        // The fill leaves the profile exactly imported - over bytes of room. For example, with
        // imported = 300 and over = 1, room is 299, one byte short of the three cards.
        const qint64 fill = CMXDataHolder::kMaxProfileRecordSize - (imported - over)
                            - v.user->recordSize();
        // Uninitialized, because only the size of the audio matters, never its content.
        filled->questionAudio = QByteArray(fill, Qt::Uninitialized);
        filled->questionAudioSize = static_cast<int32_t>(fill);
        // Checks the premise before the import: the room left is exactly what the row asks for.
        QCOMPARE(CMXDataHolder::profileRoom(v.user), imported - over);
        v.showLesson("B");

        invoke(v.view, "ImportCSVIntoLection");

        // One byte short refuses the whole import; an exact fit takes all three cards and leaves
        // no room.
        if (over > 0) {
            QCOMPARE(messenger.titles(), QStringList({"CSV-Import", "CSV-Import"}));
            QCOMPARE(messenger.messages[1].text, kCsvTooLarge);
            QCOMPARE(v.b->cards.size(), 1);
        } else {
            QCOMPARE(messenger.titles(), QStringList({"CSV-Import"}));
            QCOMPARE(v.b->cards.size(), 4);
            QCOMPARE(CMXDataHolder::profileRoom(v.user), qint64(0));
        }
    }

    // A long import shows its progress; cancelled there, it imports nothing
    // and leaves the view as it was: the same card current, in the editors.
    void cancelledImportInsertsNothing()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        messenger.answers << "Vokabeln ohne Multiple Choice";
        QTemporaryDir dir;
        const QString path = dir.filePath("k.csv");
        writeFile(path, csvLines(1000));
        chooser.answers << path;
        v.showLesson("A");
        CMXTableView *table = v.view->ui.tableViewSelectedLection;
        // A has two cards; the second one becomes current through a press, as a click would make
        // it.
        const QModelIndex secondCard = v.view->tableIndexOfCard(1);
        table->setCurrentIndex(secondCard);
        // The press signal is what loads the card into the editors, as the next check shows.
        emit table->pressed(secondCard);
        QCOMPARE(v.view->ui.textEditLeft->toPlainText(), QStringLiteral("A Frage 1"));
        // Long enough at once.
        v.view->m_csvProgressShowAfterMs = 0;
        bool shown = false;
        // The timer fires only when the event loop runs, which happens inside the import call
        // while its dialog is up; it then notes whether the dialog is visible and clicks the
        // dialog's button.
        QTimer::singleShot(0, v.view, [&] {
            auto *dialog = v.view->findChild<QProgressDialog *>();
            QVERIFY(dialog);
            shown = dialog->isVisible();
            auto *cancel = dialog->findChild<QPushButton *>();
            QVERIFY(cancel);
            cancel->click();
        });
        invoke(v.view, "ImportCSVIntoLection");
        QVERIFY(shown);
        QCOMPARE(messenger.titles(), QStringList({"CSV-Import"}));
        // Cancelling keeps A at its two cards and leaves the current row, table index and both
        // editors as they were before the import.
        QCOMPARE(v.a->cards.size(), 2);
        QCOMPARE(v.view->vocableModel->cardCount(), 2);
        QCOMPARE(v.view->currentCardRow, 1);
        QCOMPARE(table->currentIndex(), v.view->tableIndexOfCard(1));
        QVERIFY(v.view->editorHasCard);
        QCOMPARE(v.view->ui.textEditLeft->toPlainText(), QStringLiteral("A Frage 1"));
        QCOMPARE(v.view->ui.textEditRight->toPlainText(), QStringLiteral("A Antwort 1"));
        // The dialog is gone with the import.
        QVERIFY(!v.view->findChild<QProgressDialog *>());

        // Not cancelled, the same file is imported whole.
        chooser.answers << path;
        messenger.answers << "Vokabeln ohne Multiple Choice";
        invoke(v.view, "ImportCSVIntoLection");
        // The two old cards plus all 1000 lines.
        QCOMPARE(v.a->cards.size(), 1002);
    }

    // Progress is told by time too, not only every few hundred lines: a file
    // of few long lines, each of many line breaks, shows the dialog and
    // hears its cancel button.
    void fewLongLinesShowTheProgress()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        messenger.answers << "Vokabeln ohne Multiple Choice";
        QTemporaryDir dir;
        const QString path = dir.filePath("lang.csv");
        QByteArray breaks;
        // 400 markers per field, so each of the 174 lines is long but the line count stays small.
        for (int i = 0; i < 400; ++i)
            breaks += "Zeile</->";
        QByteArray bytes;
        for (int i = 0; i < 174; ++i)
            bytes += breaks + ';' + breaks + "\r\n";
        writeFile(path, bytes);
        chooser.answers << path;
        v.showLesson("B");
        v.view->m_csvProgressShowAfterMs = 0;
        // Stays -1 unless the dialog was visible when the timer fired.
        int shownAt = -1;
        QTimer::singleShot(0, v.view, [&] {
            auto *dialog = v.view->findChild<QProgressDialog *>();
            QVERIFY(dialog);
            if (dialog->isVisible())
                shownAt = dialog->value();
            dialog->findChild<QPushButton *>()->click();
        });
        invoke(v.view, "ImportCSVIntoLection");
        // Shown after some lines but before the last of the 174, so time alone brought the dialog
        // up; the cancel then left B with one card.
        QVERIFY(shownAt > 0);
        QVERIFY(shownAt < 174);
        QCOMPARE(v.b->cards.size(), 1);
    }

    // --- files that are no ordinary lesson or CSV files -------------------

    void fifoIsNotRead_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::newRow("lesson file") << "LoadLection";
        QTest::newRow("CSV import") << "ImportCSVIntoLection";
    }

    void fifoIsNotRead()
    {
        QFETCH(QString, slot);
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        messenger.answers << "Vokabeln ohne Multiple Choice";
        QTemporaryDir dir;
        const QString path = dir.filePath("pipe");
        // Creates a named pipe at the path; the watchdog reports whether a call blocked waiting
        // for a writer.
        FifoWatchdog fifo(path);
        QVERIFY(fifo.made());
        chooser.answers << path;
        v.showLesson("B");
        // Either slot must return without reading the pipe and must change neither the tree nor B.
        QVERIFY2(fifo.runsWithoutBlocking([&] { invoke(v.view, slot.toLatin1().constData()); }),
                 "reading waited for a writer");
        QCOMPARE(v.tree(), QStringLiteral("A(A1),B"));
        QCOMPARE(v.b->cards.size(), 1);
    }

    // Refused by their size before anything is read, with the message of a
    // file that cannot be read or is too large.
    void overLargeFilesAreRefused_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QStringList>("titles");
        // The lesson load shows one message; the CSV import shows its type question first and then
        // the refusal.
        QTest::newRow("lesson file") << "LoadLection" << QStringList{"Lektion laden"};
        QTest::newRow("CSV import") << "ImportCSVIntoLection"
                                    << QStringList{"CSV-Import", "CSV-Import"};
    }

    void overLargeFilesAreRefused()
    {
        QFETCH(QString, slot);
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        messenger.answers << "Vokabeln ohne Multiple Choice";
        QTemporaryDir dir;
        const QString path = dir.filePath("gross");
        // A sparse file of 40 GiB (40 << 30 bytes), far beyond what the limit below leaves room to
        // read.
        QVERIFY(makeSparseFile(path, qint64(40) << 30));
        chooser.answers << path;
        v.showLesson("B");
        {
            // With 256 MiB of address space, passing shows that the file was refused by its size
            // and not read.
            AddressSpaceLimit limitMemory(qint64(256) << 20);
            invoke(v.view, slot.toLatin1().constData());
        }
        // QTEST compares against the row's "titles" column.
        QTEST(messenger.titles(), "titles");
        QCOMPARE(v.tree(), QStringLiteral("A(A1),B"));
        QCOMPARE(v.b->cards.size(), 1);
    }

    void exportsTheShownLessonsActiveCards()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        QTemporaryDir dir;
        const QString path = dir.filePath("b.csv");
        chooser.answers << path;
        CMXVocable *card = v.b->cards[0];
        card->setQuestion("grün");
        // Two paragraphs, which the export joins with the marker "</->".
        card->setAnswer("<p>green</p><p>vert</p>");
        card->box = 2;
        card->timesAnswered = 5;
        CMXVocable *choice = v.b->cards.append(std::make_unique<CMXVocable>());
        choice->setQuestion("Ja?");
        choice->setAnswer("(*ja*) (#nein#)");
        choice->active = true;
        CMXVocable *inactive = v.b->cards.append(std::make_unique<CMXVocable>());
        inactive->setQuestion("still");
        // Inactive, so this card must not appear in the export.
        inactive->active = false;
        v.showLesson("B");

        invoke(v.view, "ExportLectionAsCSV");
        // The export first shows a warning under the title as the source texts give it, before the
        // save dialog.
        QCOMPARE(messenger.titles(), QStringList({"CVS-Export"}));
        QCOMPARE(messenger.messages[0].icon, CMXMessenger::Icon::Warning);
        QCOMPARE(chooser.requests.value(0).mid(0, 2), QStringList({"save", "CSV-Export"}));
        QCOMPARE(chooser.requests.value(0).value(2), QDir::homePath());
        QCOMPARE(chooser.requests.value(0).value(3), QStringLiteral("CSV Datei (*.csv)"));
        // Only the two active cards, in lesson order, written as Latin-1 with CRLF line ends; the
        // multiple-choice card has its own field layout.
        QCOMPARE(readFile(path), QByteArray("gr\xfcn;green</->vert;;0;0;2;5\r\n"
                                           "Ja?;;1;1;ja;nein;0;0;0;0\r\n"));

        // Read back, the Latin-1 text keeps its umlaut.
        chooser.answers << path;
        messenger.answers << "Vokabeln ohne Multiple Choice";
        // A has two cards, so index 2 is the first card read back from the export.
        v.showLesson("A");
        invoke(v.view, "ImportCSVIntoLection");
        QCOMPARE(plainText(v.a->cards.value(2)->question()), QStringLiteral("grün"));
    }

    void failedExportIsToldAndLogged()
    {
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        QTemporaryDir dir;
        chooser.answers << dir.filePath("fehlt/b.csv");
        v.showLesson("B");
        invoke(v.view, "ExportLectionAsCSV");
        // The warning first, then a critical message when the file cannot be written.
        QCOMPARE(messenger.titles(), QStringList({"CVS-Export", "CSV-Export"}));
        QCOMPARE(messenger.messages[1].icon, CMXMessenger::Icon::Critical);
        QVERIFY(readFile(errorLogPath()).contains("fehlt/b.csv"));
    }

    // The program's translation names the format CSV wherever the source
    // texts say "CVS".
    void csvTitlesWithTheStandardTranslation()
    {
        // Installs the program's German translation for this test; isLoaded() shows that it was
        // found.
        StandardTranslation german;
        QVERIFY(german.isLoaded());
        UserView v;
        ViewFileChooser chooser;
        ViewMessenger messenger;
        messenger.answers << "Vokabeln ohne Multiple Choice";
        // No lesson is shown yet, so the import stops after its two messages; the export follows
        // with B shown.
        invoke(v.view, "ImportCSVIntoLection");
        v.showLesson("B");
        invoke(v.view, "ExportLectionAsCSV");
        QCOMPARE(messenger.titles(), QStringList({"CSV-Import", "CSV-Import", "CSV-Export"}));
        // The export warning's text must say CSV and never CVS.
        QVERIFY2(messenger.messages[2].text.contains("CSV-Format")
                     && !messenger.messages[2].text.contains("CVS"),
                 qPrintable(messenger.messages[2].text));
    }

    // --- printing --------------------------------------------------------

    void printRequestGoesToTheMainWindowWithTheSelectedLessons()
    {
        UserView v;
        // Nothing is selected, yet the request still reaches the main window once.
        invoke(v.view, "slotPrintLection");
        QCOMPARE(v.host.prints, 1);

        QItemSelectionModel *selection = v.view->ui.treeLections->selectionModel();
        selection->select(v.lessonIndex("B"), QItemSelectionModel::Select);
        selection->select(v.lessonIndex("A/A1"), QItemSelectionModel::Select);
        const std::vector<CMXLection *> lessons =
            v.view->lectionsOfIndexes(v.view->selectedLectionIndexes());
        // The two selected lessons come back as records, B first and then A1.
        QCOMPARE(lessons, (std::vector<CMXLection *>{v.b, v.a1}));
    }
};

// QTEST_MAIN supplies main() with an application object; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestUserViewFiles)
#include "tst_userviewfiles.moc"
