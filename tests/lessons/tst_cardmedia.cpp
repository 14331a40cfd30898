// Pictures, audio files and mind maps of cards in the user view: attaching
// them by chooser and by drop, removing them, opening them in the configured
// programs, and the hover preview.

#include "app/cmxdataholder.h"
#include "cardtablesupport.h"
#include "cmxcardsortfilterproxymodel.h"
#include "cmximagelabel.h"
#include "cmxtableview.h"
#include "cmxtreeitem.h"
#include "cmxusermenu.h"
#include "cmxvocablemodel.h"
#include "fifowatchdog.h"
#include "memorylimit.h"
#include "recordingfilechooser.h"
#include "recordinglauncher.h"
#include "recordingmessenger.h"
#include "records/cmxlection.h"
#include "storage/attachments.h"
#include "storage/cmxappsettings.h"
#include "testfiles.h"
#include "user/cmxuser.h"
#include "usermenutesthost.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

const QString kApplicationDir = QStringLiteral("/opt/kognitra");
const QString kAudioPlayer = QStringLiteral("/usr/bin/audioplayer");
const QString kMindMapProgram = QStringLiteral("/usr/bin/mindmapper");

// Invokes a no-argument slot by name and fails with the slot's name if the slot does not exist.
// Qt's QVERIFY2 returns only from this helper, so the calling test goes on after a failure here.
void invoke(QObject *object, const char *slot)
{
    QVERIFY2(QMetaObject::invokeMethod(object, slot), slot);
}

// Lists every entry of a folder, hidden ones included and "." and ".." left out. Tests compare
// these listings taken before and after a step to see that nothing new was written there.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// What a card holds of one kind on one side.
struct Attachment
{
    // Whether the card's flag for this kind and side is set; the flag alone decides it, not the
    // name or the bytes.
    bool present = false;
    QString name;
    // The data the card holds, cut to its recorded size. It stays empty for pictures, since
    // pictures are compared by their decoded size instead.
    QByteArray bytes;
};

// Side 0 reads the question fields and any other side reads the answer fields. For audio and mind
// maps the buffer is cut with left() to the stored size, so bytes past that size are not compared.
// For example, a 30-byte buffer with a size of 18 yields its first 18 bytes. Any kind other than
// "picture" or "audio" is treated as a mind map.
Attachment attachmentOf(const CMXVocable &card, const QString &kind, int side)
{
    const bool q = side == 0;
    if (kind == QLatin1String("picture"))
        return {q ? card.hasQuestionImage : card.hasAnswerImage,
                q ? card.questionImageName() : card.answerImageName(), QByteArray()};
    if (kind == QLatin1String("audio"))
        return {q ? card.hasQuestionAudio : card.hasAnswerAudio,
                q ? card.questionAudioName() : card.answerAudioName(),
                q ? card.questionAudio.left(card.questionAudioSize)
                  : card.answerAudio.left(card.answerAudioSize)};
    return {q ? card.hasQuestionMindMap : card.hasAnswerMindMap,
            q ? card.questionMindMapName() : card.answerMindMapName(),
            q ? card.questionMindMap.left(card.questionMindMapSize)
              : card.answerMindMap.left(card.answerMindMapSize)};
}

// Makes a user the current one whose profile may still grow by exactly room
// bytes: one of its cards holds nearly 2 GiB of audio, in memory that is
// never touched and so never taken.
std::unique_ptr<CMXUser> currentUserWithRoom(qint64 room)
{
    auto user = std::make_unique<CMXUser>();
    user->setName("Gross");
    auto lesson = std::make_unique<CMXLection>(QStringLiteral("Gross"));
    lesson->setKategorie(CMXKategorie::forName("Alles"));
    CMXVocable *card = lesson->cards.append(std::make_unique<CMXVocable>());
    card->hasQuestionAudio = true;
    card->questionAudioNameText = QStringLiteral("gross.wav");
    // The card pointer is still used after the lesson is handed to the user, so the card must stay
    // valid there.
    user->addLectionToKategorie(lesson);
    // The record size is taken after the lesson with its card is added, so the card's audio block,
    // still empty, is already counted. For example, with a limit L and a record size R, the fill
    // is L - room - R bytes, which leaves exactly room bytes. The test at the storable-profile
    // check confirms this through profileRoom.
    const qint64 fill = CMXDataHolder::kMaxProfileRecordSize - room - user->recordSize();
    card->questionAudio = QByteArray(fill, Qt::Uninitialized);
    // The size field, not the buffer length, is what attachmentOf reads. The cast keeps the fill
    // within the card's 32-bit size.
    card->questionAudioSize = static_cast<int32_t>(fill);
    return user;
}

} // namespace

// Data-driven tests of the view's media slots. Each test builds a fresh View, so no state passes
// from one test to the next except the files in the scratch and private folders.
class TestCardMedia : public QObject
{
    Q_OBJECT

private:
    // The view in a window with one lesson of three cards; card 1 is current.
    struct View
    {
        // Members are built in declaration order, so the chooser, launcher, settings and lesson
        // exist before the view. When the test ends, host is destroyed first and takes the view
        // with it as its child. So the view never outlives the settings and cards it points to.
        View()
            : cards(3)
        {
            // The launcher's recorded program is compared with these two paths in the opening
            // tests.
            settings.setAudioPlayerPath(kAudioPlayer);
            settings.setFreeMindPath(kMindMapProgram);
            host.resize(1000, 800);
            view = new CMXUserMenu(&host);
            // The view reads its program paths from this fixture-owned settings object.
            view->programOptions = &settings;
            item = new CMXTreeItem;
            item->parentItem = view->lectionTreeRoot;
            // The item is made a child of the tree root before it receives the lesson, so
            // item->index() is valid for the click below.
            view->lectionTreeRoot->appendRow(item);
            item->setLection(&cards.lesson);
            view->resize(1000, 800);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            // Clicking the tree item loads the lesson into the card table. tableIndexOfCard has no
            // rows to point at before this.
            QVERIFY(QMetaObject::invokeMethod(view, "slotTreeClicked",
                                              Q_ARG(QModelIndex, item->index())));
            // Card 1 becomes current. The modified flag is then cleared so each test sees only the
            // changes it makes itself.
            pressCard(1);
            view->setCardsModified(false);
        }

        void pressCard(int row, int column = 0)
        {
            // Sets the table's current index and then calls the view's change handler directly, as
            // a mouse click on that cell would do.
            const QModelIndex index = view->tableIndexOfCard(row, column);
            view->ui.tableViewSelectedLection->setCurrentIndex(index);
            view->TableValueChangedTo(index);
        }

        // The mouse entering a cell of the card table.
        void hover(int row, int column)
        {
            // Emits the table's entered signal for the cell, which is what the hover preview tests
            // drive.
            emit view->ui.tableViewSelectedLection->entered(view->tableIndexOfCard(row, column));
        }

        // Returns the lesson's card at this row. The default row 1 is the card made current by the
        // constructor.
        CMXVocable &card(int row = 1) { return *cards.lesson.cards[row]; }
        QString code(int row = 1)
        {
            // Returns the text of column 2 of the card's row, which shows the media codes (see
            // codeOf). It is empty when the card holds nothing.
            return view->vocableModel->index(row, 2).data().toString();
        }

        // A drag of the URLs entering the editor and dropped on it; whether
        // the entry was accepted.
        bool dropOn(QTextEdit *editor, const QList<QUrl> &urls)
        {
            // The MIME data lives on the stack through both events, because each event only points
            // at it.
            QMimeData data;
            data.setUrls(urls);
            const QPoint at = editor->viewport()->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            // The drop is sent even when the enter event was refused. The tests of drops that
            // attach nothing rely on the drop still reaching the viewport.
            QCoreApplication::sendEvent(editor->viewport(), &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(editor->viewport(), &drop);
            // Only the enter event's acceptance is reported. A refused attachment can still return
            // true here.
            return enter.isAccepted();
        }

        // Side 0 is the left (question) editor and any other value is the right (answer) editor.
        QTextEdit *editor(int side) { return side == 0 ? view->ui.textEditLeft : view->ui.textEditRight; }

        RecordingFileChooser chooser;
        RecordingLauncher launcher;
        CMXAppSettings settings;
        CardLesson cards;
        CMXTreeItem *item = nullptr;
        UserMenuTestHost host;
        CMXUserMenu *view = nullptr;
    };

    // Scratch folder for the source files that tests attach.
    QTemporaryDir files;
    // The temporary folder of the program under test: no other program
    // writes there, so anything that appears beside the private folder is ours.
    QTemporaryDir temporaryFolder;
    // These three paths are set and written once in initTestCase and shared by all tests.
    QString picturePath;
    QString audioPath;
    QString mindMapPath;

    // Makes the kind's file in the scratch folder; its path.
    QString fileOfKind(const QString &kind)
    {
        // The files already exist from initTestCase; this only returns a path. Any kind other than
        // picture or audio gives the mind map.
        if (kind == QLatin1String("picture"))
            return picturePath;
        if (kind == QLatin1String("audio"))
            return audioPath;
        return mindMapPath;
    }

    // Gives the name a card is expected to store for the file. A picture keeps its full path, and
    // audio takes whatever Attachments::audioStoredName gives. A mind map keeps only its file name
    // under the application folder: for example, ".../Daten/plan.mm" becomes
    // "/opt/kognitra/plan.mm".
    static QString storedNameOf(const QString &kind, const QString &path)
    {
        if (kind == QLatin1String("picture"))
            return path;
        if (kind == QLatin1String("audio"))
            return Attachments::audioStoredName(path);
        return kApplicationDir + QLatin1Char('/') + QFileInfo(path).fileName();
    }

    // For example, audio on side 1 gives "A(r) ", and the trailing space is part of the expected
    // text. Any side other than 0 counts as the right side.
    static QString codeOf(const QString &kind, int side)
    {
        const QString letter = kind == QLatin1String("picture") ? "B"
                               : kind == QLatin1String("audio") ? "A"
                                                                : "M";
        return letter + (side == 0 ? "(l) " : "(r) ");
    }

    static QByteArray bytesOfKind(const QString &kind)
    {
        // The length is given explicitly because the bytes contain zeros, and the one-argument
        // constructor would stop at the first of them.
        if (kind == QLatin1String("audio"))
            return QByteArray("RIFF\0\0\0\0WAVE-sound", 18);
        if (kind == QLatin1String("mindmap"))
            return QByteArray("<map version=\"1.0.1\"><node TEXT=\"Plan\"/></map>");
        // Empty for pictures, to match attachmentOf, which returns no bytes for pictures.
        return QByteArray();
    }

    // Adds six rows, one per kind and side, named for example "audio answer".
    void sidesAndKinds()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("side");
        for (const char *kind : {"picture", "audio", "mindmap"}) {
            for (int side : {0, 1})
                QTest::addRow("%s %s", kind, side == 0 ? "question" : "answer")
                    << QString::fromLatin1(kind) << side;
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(files.isValid());
        QVERIFY(temporaryFolder.isValid());
        QVERIFY(QDir(temporaryFolder.path()).mkpath("tmp"));
        // TMPDIR must be set before privateFolder is first asked. Its result is then checked to
        // lie directly inside this run's own temporary folder.
        qputenv("TMPDIR", QFile::encodeName(temporaryFolder.filePath("tmp")));
        QCOMPARE(QFileInfo(Attachments::privateFolder()).absolutePath(),
                 QFileInfo(temporaryFolder.filePath("tmp")).absoluteFilePath());
        // This folder is the prefix that storedNameOf expects for mind map names.
        CMXDataHolder::instance()->ctrlMain.setApplicationDir(kApplicationDir);
        // The upper-case name checks that a picture is accepted by extension regardless of case.
        // The 40 by 30 image is the size that later checks compare against.
        picturePath = files.filePath("Tier/HUND.JPG");
        QVERIFY(QDir(files.path()).mkpath("Tier"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(picturePath, "JPG"));
        audioPath = files.filePath("Musik/a.wav");
        QVERIFY(QDir(files.path()).mkpath("Musik"));
        writeFile(audioPath, bytesOfKind("audio"));
        mindMapPath = files.filePath("Daten/plan.mm");
        QVERIFY(QDir(files.path()).mkpath("Daten"));
        writeFile(mindMapPath, bytesOfKind("mindmap"));
    }

    // The program keeps the folder for the external programs; a test run does not.
    void cleanupTestCase() { QDir(Attachments::privateFolder()).removeRecursively(); }

    void attachByChooser_data() { sidesAndKinds(); }
    void attachByChooser()
    {
        QFETCH(QString, kind);
        QFETCH(int, side);
        View v;
        // The card starts inactive so that the test can see attaching makes it active again.
        v.card().active = false;
        const QString path = fileOfKind(kind);
        // The recording chooser hands out these answers in order, one per request. With no answers
        // it acts as if the user cancelled.
        v.chooser.answers = {path};
        const char *slot = kind == "picture" ? (side == 0 ? "AddLeftImage" : "AddRightImage")
                           : kind == "audio" ? (side == 0 ? "AddLeftAudioFile" : "AddRightAudioFile")
                                             : (side == 0 ? "AddLeftMindMap" : "AddRightMindMap");
        invoke(v.view, slot);

        QCOMPARE(v.chooser.requests.size(), 1);
        const Attachment attached = attachmentOf(v.card(), kind, side);
        QVERIFY(attached.present);
        QCOMPARE(attached.name, storedNameOf(kind, path));
        QCOMPARE(attached.bytes, bytesOfKind(kind));
        QVERIFY(!attachmentOf(v.card(), kind, 1 - side).present);
        QVERIFY(v.card().active);
        QVERIFY(v.view->cardsModified());
        QCOMPARE(v.code(), codeOf(kind, side));
        QCOMPARE(v.code(0), QString());
        // Checks that the picture was decoded, not just named, by comparing its size with the 40
        // by 30 image from initTestCase.
        if (kind == "picture")
            QCOMPARE((side == 0 ? v.card().questionImage() : v.card().answerImage()).size(),
                     QSize(40, 30));
    }

    void choosersAskWithTheirTitles()
    {
        View v;
        // No answers are queued, so each of the three choosers is cancelled. Requests are recorded
        // in the order the slots ran.
        invoke(v.view, "AddLeftImage");
        invoke(v.view, "AddRightAudioFile");
        invoke(v.view, "AddLeftMindMap");
        QCOMPARE(v.chooser.requests.size(), 3);
        QCOMPARE(v.chooser.requests[0].caption, QStringLiteral("Bild Laden"));
        QCOMPARE(v.chooser.requests[0].filter,
                 QStringLiteral("Alle Unterstützten Formate (*.jpg *.jpeg *.png *.gif *.bmp)"));
        QCOMPARE(v.chooser.requests[1].caption, QStringLiteral("Audio Datei laden"));
        QCOMPARE(v.chooser.requests[1].filter, QStringLiteral("Audio Datei (*.*)"));
        QCOMPARE(v.chooser.requests[2].caption, QStringLiteral("MindMap laden"));
        // All three start in the home folder, none at the root.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(v.chooser.requests[i].dir, QDir::homePath());
        QCOMPARE(v.chooser.requests[2].filter,
                 QStringLiteral("FreeMind- Mindmap (*.mm);;XMind- Mindmap (*.xmind);;"
                                "Alle Dateien (*.*)"));
        // Each was cancelled: nothing changed.
        QCOMPARE(v.code(), QString());
        QVERIFY(!v.view->cardsModified());
    }

    void attachByDrop_data() { sidesAndKinds(); }
    void attachByDrop()
    {
        QFETCH(QString, kind);
        QFETCH(int, side);
        View v;
        // The editor's content is kept so the test can show the drop changed the card only, not
        // the editor text.
        const QString before = v.editor(side)->toHtml();
        const QString path = fileOfKind(kind);
        QVERIFY(v.dropOn(v.editor(side), {QUrl::fromLocalFile(path)}));
        // The enter event records which editor took the drag, and the drop then attaches to that
        // side.
        QCOMPARE(v.view->dropSide, side);

        QVERIFY(v.chooser.requests.isEmpty());
        const Attachment attached = attachmentOf(v.card(), kind, side);
        QVERIFY(attached.present);
        QCOMPARE(attached.name, storedNameOf(kind, path));
        QCOMPARE(attached.bytes, bytesOfKind(kind));
        QVERIFY(!attachmentOf(v.card(), kind, 1 - side).present);
        QCOMPARE(v.code(), codeOf(kind, side));
        // The editor itself takes nothing from the drop.
        QCOMPARE(v.editor(side)->toHtml(), before);
    }

    void dropsThatAttachNothing_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        // Three rows that should attach nothing: a file of a kind the view does not attach, a URL
        // that is not a local file, and a drag with no URLs.
        QTest::newRow("text file") << QList<QUrl>{QUrl::fromLocalFile("/tmp/notes.txt")};
        QTest::newRow("remote picture") << QList<QUrl>{QUrl("http://example.org/hund.jpg")};
        QTest::newRow("no urls") << QList<QUrl>{};
    }
    void dropsThatAttachNothing()
    {
        QFETCH(QList<QUrl>, urls);
        View v;
        // The result is not checked, since whether the enter event is accepted does not matter
        // here; only the card must stay unchanged.
        v.dropOn(v.editor(1), urls);
        QCOMPARE(v.code(), QString());
        QVERIFY(!v.view->cardsModified());
    }

    void severalDroppedFilesAttachTheFirst()
    {
        View v;
        // Only the first URL counts: the audio file comes first, so the code is "A(r) " and the
        // picture is ignored.
        QVERIFY(v.dropOn(v.editor(1), {QUrl::fromLocalFile(audioPath),
                                       QUrl::fromLocalFile(picturePath)}));
        QCOMPARE(v.code(), QStringLiteral("A(r) "));
    }

    void dragsOverTheEditors()
    {
        View v;
        QMimeData text;
        text.setText("plain");
        QDragEnterEvent left(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v.editor(0)->viewport(), &left);
        // The question editor refuses a drag that carries only text.
        QVERIFY(!left.isAccepted());
        // The answer editor takes any drag, but only one with files sets the side.
        v.view->dropSide = 0;
        QDragEnterEvent right(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v.editor(1)->viewport(), &right);
        QVERIFY(right.isAccepted());
        QCOMPARE(v.view->dropSide, 0);

        // A disabled editor is left alone.
        v.editor(1)->setEnabled(false);
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(audioPath)});
        QDragEnterEvent disabled(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton,
                                 Qt::NoModifier);
        QCoreApplication::sendEvent(v.editor(1)->viewport(), &disabled);
        QCOMPARE(v.view->dropSide, 0);
    }

    void dropWithoutCurrentCardAttachesNothing()
    {
        View v;
        // Clearing the table's current index leaves no card current. All three rows are then
        // checked for an attachment.
        v.view->ui.tableViewSelectedLection->setCurrentIndex(QModelIndex());
        v.dropOn(v.editor(0), {QUrl::fromLocalFile(audioPath)});
        for (int row = 0; row < 3; ++row)
            QCOMPARE(v.code(row), QString());
        QVERIFY(!v.view->cardsModified());
    }

    void remove_data() { sidesAndKinds(); }
    void remove()
    {
        QFETCH(QString, kind);
        QFETCH(int, side);
        View v;
        // Both sides get the same kind first, so the test can show that removing one side keeps
        // the other.
        for (int s : {0, 1}) {
            QVERIFY(v.dropOn(v.editor(s), {QUrl::fromLocalFile(fileOfKind(kind))}));
        }
        // The flag is cleared after the drops so it reflects only the removal.
        v.view->setCardsModified(false);
        const char *slot = kind == "picture" ? (side == 0 ? "DelLeftImage" : "DelRightImage")
                           : kind == "audio" ? (side == 0 ? "RemoveLeftAudioFile" : "RemoveRightAudioFile")
                                             : (side == 0 ? "DelLeftMindMap" : "DelRightMindMap");
        invoke(v.view, slot);
        const Attachment removed = attachmentOf(v.card(), kind, side);
        QVERIFY(!removed.present);
        QCOMPARE(removed.name, QString());
        QVERIFY(removed.bytes.isEmpty());
        QVERIFY(attachmentOf(v.card(), kind, 1 - side).present);
        // After the removal the code shows only the side that still holds the kind.
        QCOMPARE(v.code(), codeOf(kind, 1 - side));
        QVERIFY(v.view->cardsModified());
        if (kind == "picture")
            QVERIFY((side == 0 ? v.card().questionImage() : v.card().answerImage()).isNull());
    }

    // A side other than 0 and 1 removes nothing; pictures and mind maps
    // still mark the lesson modified, audio does not.
    void removeOtherSide_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<bool>("marked");
        QTest::newRow("picture") << "picture" << "HelperDelImage" << true;
        QTest::newRow("audio") << "audio" << "HelperRemoveAudio" << false;
        QTest::newRow("mindmap") << "mindmap" << "HelperDelMindMap" << true;
    }

    void removeOtherSide()
    {
        QFETCH(QString, kind);
        QFETCH(QString, slot);
        QFETCH(bool, marked);
        View v;
        for (int s : {0, 1}) {
            QVERIFY(v.dropOn(v.editor(s), {QUrl::fromLocalFile(fileOfKind(kind))}));
        }
        v.view->setCardsModified(false);
        // The helper slots take the side as an int argument, so invokeMethod is given Q_ARG here
        // rather than going through invoke().
        QVERIFY(QMetaObject::invokeMethod(v.view, slot.toLatin1().constData(), Q_ARG(int, 2)));
        QVERIFY(attachmentOf(v.card(), kind, 0).present);
        QVERIFY(attachmentOf(v.card(), kind, 1).present);
        QCOMPARE(v.view->cardsModified(), marked);
    }

    void undecodablePictureIsNotAttached()
    {
        View v;
        const QString broken = files.filePath("broken.png");
        writeFile(broken, "not a picture");
        // A valid picture is attached first, so the test can show that the broken file replaces
        // neither its name nor its image.
        QVERIFY(v.dropOn(v.editor(0), {QUrl::fromLocalFile(picturePath)}));
        v.view->setCardsModified(false);
        v.chooser.answers = {broken};
        invoke(v.view, "AddLeftImage");
        QCOMPARE(v.card().questionImageName(), picturePath);
        QCOMPARE(v.card().questionImage().size(), QSize(40, 30));
        QVERIFY(!v.view->cardsModified());
    }

    void unreadableFilesChangeNothing_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::newRow("audio") << "AddLeftAudioFile";
        QTest::newRow("mind map") << "AddRightMindMap";
    }
    void unreadableFilesChangeNothing()
    {
        QFETCH(QString, slot);
        View v;
        // 2 GiB without taking the space: too large to be held.
        const QString huge = files.filePath("huge.wav");
        {
            QFile file(huge);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Resizing an empty file to 2^31 bytes (2147483648) creates it without writing any
            // data.
            QVERIFY(file.resize(qint64(1) << 31));
        }
        // Each call takes the next answer: the first gets the huge file and the second a file that
        // does not exist. Both are tried with the same slot.
        v.chooser.answers = {huge, files.filePath("missing.mm")};
        invoke(v.view, slot.toLatin1().constData());
        invoke(v.view, slot.toLatin1().constData());
        QCOMPARE(v.code(), QString());
        QVERIFY(!v.view->cardsModified());
        QFile::remove(huge);
    }

    // An attachment is read into one buffer that the card keeps: with room
    // for the file once it is attached; with less, memory running out is a
    // file that cannot be read, and the program goes on.
    void attachUnderAMemoryLimit_data()
    {
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<bool>("attached");
        // The two rows are 160 MiB (167772160 bytes), which fits once under the 256 MiB limit, and
        // 1 GiB (1073741824 bytes), which cannot.
        QTest::newRow("room for the file once") << (qint64(160) << 20) << true;
        QTest::newRow("more than memory allows") << (qint64(1) << 30) << false;
    }
    void attachUnderAMemoryLimit()
    {
        QFETCH(qint64, fileSize);
        QFETCH(bool, attached);
        if (kSanitized)
            QSKIP("a sanitizer reserves more address space than the limit leaves");
        RecordingMessenger messenger;
        const QString path = files.filePath("Musik/gross.wav");
        // The file is sparse, so the test pays nothing for its size on disk.
        QVERIFY(makeSparseFile(path, fileSize));
        {
            View v;
            v.chooser.answers = {path};
            {
                // The limit is scoped to the single slot call, so it is lifted again before the
                // checks and before the View is destroyed.
                AddressSpaceLimit limit(qint64(256) << 20);
                QVERIFY(limit.isSet());
                invoke(v.view, "AddLeftAudioFile");
            }
            QCOMPARE(v.card().hasQuestionAudio, attached);
            QCOMPARE(v.card().questionAudio.size(), attached ? fileSize : 0);
            QCOMPARE(v.view->cardsModified(), attached);
            QCOMPARE(v.code(), attached ? QStringLiteral("A(l) ") : QString());
        }
        // Running out of memory is not reported to the user, so the messenger created before the
        // View must have recorded nothing.
        QVERIFY(messenger.messages.isEmpty());
        QFile::remove(path);
    }

    // An attachment that would make the profile larger than it can be stored
    // (every later save would fail) is refused with a message; one that
    // fills it to the last byte is attached.
    void attachmentMustLeaveTheProfileStorable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("side");
        QTest::addColumn<qint64>("over"); // bytes beyond what the profile can take
        for (const char *kind : {"picture", "audio", "mindmap"}) {
            QTest::addRow("%s, to the last byte", kind) << QString::fromLatin1(kind) << 1 << qint64(0);
            QTest::addRow("%s, a byte too many", kind) << QString::fromLatin1(kind) << 0 << qint64(1);
        }
    }
    void attachmentMustLeaveTheProfileStorable()
    {
        QFETCH(QString, kind);
        QFETCH(int, side);
        QFETCH(qint64, over);
        const QString path = fileOfKind(kind);
        // For pictures, the card stores a fresh encoding, so the size that counts is the
        // re-encoded image, not the JPEG file on disk.
        qint64 bytes = bytesOfKind(kind).size();
        if (kind == "picture") {
            QImageReader reader(path);
            bytes = encodePicture(reader.read()).size();
            QVERIFY(bytes > 0);
        }
        // The block of the card's record instead of an absent one.
        const qint64 name = storedNameOf(kind, path).size();
        // Counts the growth of the record: a present block with these bytes and this name, minus
        // an absent block.
        const qint64 added = CMXVocable::blockRecordSize(true, bytes, name)
                             - CMXVocable::blockRecordSize(false, 0, 0);
        RecordingMessenger messenger;
        View v;
        // With over at 0 the attachment fills the profile exactly, and with over at 1 it is one
        // byte short. The data rows use side 1 for the fitting case and side 0 for the failing
        // one.
        const std::unique_ptr<CMXUser> user = currentUserWithRoom(added - over);
        QCOMPARE(CMXDataHolder::profileRoom(user.get()), added - over);
        // The enter event is accepted either way, and the refusal shows up only in the card and
        // the message.
        QVERIFY(v.dropOn(v.editor(side), {QUrl::fromLocalFile(path)}));

        const Attachment attachment = attachmentOf(v.card(), kind, side);
        if (over > 0) {
            QVERIFY(!attachment.present);
            QCOMPARE(v.code(), QString());
            QVERIFY(!v.view->cardsModified());
            QCOMPARE(messenger.messages.size(), 1);
            const RecordedMessage &message = messenger.messages.at(0);
            QCOMPARE(message.title, QStringLiteral("Anhang zu groß"));
            QCOMPARE(message.text,
                     QStringLiteral("Die Datei %1 kann nicht angehängt werden: Mit ihr würde das "
                                    "Profil größer, als es gespeichert werden kann.")
                         .arg(path));
            QCOMPARE(message.icon, CMXMessenger::Icon::Warning);
            QCOMPARE(message.buttons, QStringList{QStringLiteral("Ok")});
            // The message must be raised with the view as its parent.
            QCOMPARE(message.parent, v.view);
        } else {
            QVERIFY(attachment.present);
            QCOMPARE(v.code(), codeOf(kind, side));
            QVERIFY(messenger.messages.isEmpty());
        }
    }

    // What a side holds makes room for its replacement: a file of the same
    // size replaces it in a profile that cannot grow by a byte.
    void replacementFitsInAFullProfile_data() { sidesAndKinds(); }
    void replacementFitsInAFullProfile()
    {
        QFETCH(QString, kind);
        QFETCH(int, side);
        const QString path = fileOfKind(kind);
        RecordingMessenger messenger;
        View v;
        // The first drop happens while there is ample room. Only after that is the profile filled
        // so it cannot grow by a byte.
        QVERIFY(v.dropOn(v.editor(side), {QUrl::fromLocalFile(path)}));
        QVERIFY(attachmentOf(v.card(), kind, side).present);
        v.view->setCardsModified(false);
        const std::unique_ptr<CMXUser> user = currentUserWithRoom(0);

        // Dropping the same file again must succeed, because the old attachment's bytes already
        // count in the record and a same-size replacement needs no growth.
        QVERIFY(v.dropOn(v.editor(side), {QUrl::fromLocalFile(path)}));

        QVERIFY(messenger.messages.isEmpty());
        QVERIFY(v.view->cardsModified());
        const Attachment attachment = attachmentOf(v.card(), kind, side);
        QVERIFY(attachment.present);
        QCOMPARE(attachment.name, storedNameOf(kind, path));
        QCOMPARE(attachment.bytes, bytesOfKind(kind));
    }

    // A FIFO picked in a chooser is no file to read: the window must not
    // wait for a writer.
    void fifoAttachesNothing_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::newRow("picture") << "AddLeftImage";
        QTest::newRow("audio") << "AddRightAudioFile";
        QTest::newRow("mind map") << "AddLeftMindMap";
    }
    void fifoAttachesNothing()
    {
        QFETCH(QString, slot);
        View v;
        // The local folder removes the FIFO when the test ends. The ".mm" name is used for all
        // three slots.
        QTemporaryDir dir;
        const QString path = dir.filePath("pipe.mm");
        FifoWatchdog fifo(path);
        QVERIFY(fifo.made());
        v.chooser.answers = {path};
        // The watchdog runs the slot and reports whether it returned, which would not happen if
        // opening the FIFO waited for a writer.
        QVERIFY2(fifo.runsWithoutBlocking([&] { invoke(v.view, slot.toLatin1().constData()); }),
                 "reading waited for a writer");
        QCOMPARE(v.code(), QString());
        QVERIFY(!v.view->cardsModified());
    }

    void openingStartsTheProgramOnTheBytes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("audio question") << "audio" << 0 << "PlayLeftAudioFile" << kAudioPlayer << "a.wav";
        QTest::newRow("audio answer") << "audio" << 1 << "PlayRightAudioFile" << kAudioPlayer << "a.wav";
        QTest::newRow("mind map question") << "mindmap" << 0 << "DisplayLeftMindMap" << kMindMapProgram << "plan.mm";
        QTest::newRow("mind map answer") << "mindmap" << 1 << "DisplayRightMindMap" << kMindMapProgram << "plan.mm";
    }
    void openingStartsTheProgramOnTheBytes()
    {
        QFETCH(QString, kind);
        QFETCH(int, side);
        QFETCH(QString, slot);
        View v;
        // Only one side gets the file, so the opposite slot below has nothing to open.
        QVERIFY(v.dropOn(v.editor(side), {QUrl::fromLocalFile(fileOfKind(kind))}));
        // The other side has nothing to open.
        const QByteArray other = side == 0 ? kind == "audio" ? "PlayRightAudioFile" : "DisplayRightMindMap"
                                           : kind == "audio" ? "PlayLeftAudioFile" : "DisplayLeftMindMap";
        invoke(v.view, other.constData());
        QVERIFY(v.launcher.calls.isEmpty());

        invoke(v.view, slot.toLatin1().constData());
        QCOMPARE(v.launcher.calls.size(), 1);
        // QTEST compares the value with the row's "program" column.
        QTEST(v.launcher.calls[0].program, "program");
        QCOMPARE(v.launcher.calls[0].arguments.size(), 1);
        // The single argument is the path of a file written from the card's bytes. It must lie
        // directly in the private folder and carry the attachment's file name.
        const QFileInfo written(v.launcher.calls[0].arguments[0]);
        QVERIFY(written.isAbsolute());
        QTEST(written.fileName(), "fileName");
        QCOMPARE(written.absolutePath(), Attachments::privateFolder());
        QFile file(written.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The written file holds exactly the card's bytes.
        QCOMPARE(file.readAll(), bytesOfKind(kind));
    }

    void storedNamesStayInThePrivateFolder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("backslash climb") << "x\\..\\y";
        QTest::newRow("slash climb") << "../../z";
    }
    void storedNamesStayInThePrivateFolder()
    {
        QFETCH(QString, stored);
        View v;
        const QByteArray sound("sound");
        // The same odd name is given to a question audio and an answer mind map, so both open
        // paths are checked with each row.
        v.card().setQuestionAudio(sound.constData(), sound.size(), stored);
        v.card().setAnswerMindMap(sound.constData(), sound.size(), stored);
        const QString folder = Attachments::privateFolder();
        const QString parent = QFileInfo(folder).absolutePath();
        // The listings of the parent and grandparent folders are taken before opening, so that a
        // name climbing out of the private folder would show up as a new entry.
        const QStringList parentBefore = entriesOf(parent);
        const QStringList grandParentBefore = entriesOf(QFileInfo(parent).absolutePath());

        invoke(v.view, "PlayLeftAudioFile");
        invoke(v.view, "DisplayRightMindMap");
        QCOMPARE(v.launcher.calls.size(), 2);
        for (const auto &call : v.launcher.calls) {
            QCOMPARE(call.arguments.size(), 1);
            QCOMPARE(QFileInfo(call.arguments[0]).absolutePath(), folder);
            // Even an empty or ".." name leads to a regular file in the private folder.
            QVERIFY(QFileInfo(call.arguments[0]).isFile());
        }
        QCOMPARE(entriesOf(parent), parentBefore);
        QCOMPARE(entriesOf(QFileInfo(parent).absolutePath()), grandParentBefore);
    }

    void failedWriteStartsNothing()
    {
        View v;
        QVERIFY(v.dropOn(v.editor(0), {QUrl::fromLocalFile(audioPath)}));
        // A folder in the way of the file: the write fails, and no older file
        // of that name is played instead.
        const QString blocked = QDir(Attachments::privateFolder()).filePath("a.wav");
        // Any a.wav left by an earlier test is removed first, and a folder takes its place so
        // writing must fail.
        QFile::remove(blocked);
        QVERIFY(QDir().mkpath(blocked));
        invoke(v.view, "PlayLeftAudioFile");
        QVERIFY(v.launcher.calls.isEmpty());
        // Once the folder is gone, the same slot writes the file and launches.
        QVERIFY(QDir(blocked).removeRecursively());
        invoke(v.view, "PlayLeftAudioFile");
        QCOMPARE(v.launcher.calls.size(), 1);
    }

    void quizCardsOpenThroughTheView()
    {
        View v;
        CMXVocable other;
        const QByteArray sound("other sound");
        other.setAnswerAudio(sound.constData(), sound.size(), "b.wav");
        // The card is outside the lesson. Its side 0 has no audio, the null card holds nothing,
        // and it has no answer mind map, so only the answer audio launches.
        v.view->HelperPlayAudio(0, &other);
        QVERIFY(v.launcher.calls.isEmpty());
        v.view->HelperPlayAudio(1, &other);
        v.view->HelperPlayAudio(1, nullptr);
        v.view->HelperDisplayMindMap(1, &other);
        QCOMPARE(v.launcher.calls.size(), 1);
        QCOMPARE(QFileInfo(v.launcher.calls[0].arguments.value(0)).fileName(),
                 QStringLiteral("b.wav"));
    }

    // --- hover preview -----------------------------------------------------

    void previewShowsThePictureOfTheHoveredSide()
    {
        View v;
        v.view->ui.checkBoxShowImage->setChecked(true);
        QImage wide(200, 50, QImage::Format_RGB32);
        wide.fill(Qt::red);
        // The name contains markup characters and a folder part. The caption shows only the file
        // name, with "<" and "&" escaped.
        v.card().setQuestionImage(wide, "C:/Daten/Tier/<b>wide&amp.png");
        v.card(0).setAnswerImage(wide, "/x/answer.png");

        v.hover(1, 0);
        invoke(v.view, "DisplayImage");
        QVERIFY(v.view->previewImageLabel->isVisible());
        QVERIFY(v.view->previewCaptionLabel->isVisible());
        // The name is shown as text, not as markup.
        QCOMPARE(v.view->previewCaptionLabel->text(),
                 QStringLiteral(" Frage (<i>&lt;b&gt;wide&amp;amp.png</i>)"));
        // The pixmap keeps the 4:1 ratio of the 200 by 50 picture and fills the label in one
        // dimension.
        const QSize label = v.view->previewImageLabel->size();
        const QSize shown = v.view->previewImageLabel->pixmap().size();
        QVERIFY(shown.width() == label.width() || shown.height() == label.height());
        QCOMPARE(shown.width() / 4, shown.height());

        // The third column keeps a preview of a card with pictures.
        v.hover(1, 2);
        invoke(v.view, "DisplayImage");
        QVERIFY(v.view->previewImageLabel->isVisible());

        // A side without a picture hides it.
        v.hover(1, 1);
        invoke(v.view, "DisplayImage");
        QVERIFY(!v.view->previewImageLabel->isVisible());
        QVERIFY(!v.view->previewCaptionLabel->isVisible());

        v.hover(0, 1);
        invoke(v.view, "DisplayImage");
        QCOMPARE(v.view->previewCaptionLabel->text(),
                 QStringLiteral(" Antwort (<i>answer.png</i>)"));

        // The third column of a card without pictures hides it.
        v.hover(2, 2);
        invoke(v.view, "DisplayImage");
        QVERIFY(!v.view->previewImageLabel->isVisible());

        // The mouse moving onto the preview hides it.
        v.hover(1, 0);
        invoke(v.view, "DisplayImage");
        QVERIFY(v.view->previewImageLabel->isVisible());
        // The enter event is sent straight to the preview label, as the mouse reaching it would
        // do.
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QCoreApplication::sendEvent(v.view->previewImageLabel, &enter);
        QVERIFY(!v.view->previewImageLabel->isVisible());
        QVERIFY(!v.view->previewCaptionLabel->isVisible());
    }

    void previewWaitsASecondAndShowsTheCellEnteredLast()
    {
        View v;
        v.view->ui.checkBoxShowImage->setChecked(true);
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        v.card(0).setQuestionImage(picture, "first.png");
        v.card(2).setQuestionImage(picture, "last.png");
        QElapsedTimer sinceHover;
        sinceHover.start();
        // Two cells are entered one after the other; only the last one should be shown once the
        // delay ends.
        v.hover(0, 0);
        v.hover(2, 0);
        QTest::qWait(200);
        // Hidden while the second is not up; a stalled machine may be past it
        // already (coarse timers may fire up to 5 % early).
        if (sinceHover.elapsed() < 900)
            QVERIFY(!v.view->previewImageLabel->isVisible());
        // QTRY_VERIFY keeps polling until the preview appears or its default timeout runs out.
        QTRY_VERIFY(v.view->previewImageLabel->isVisible());
        QVERIFY(v.view->previewCaptionLabel->text().contains("last.png"));
    }

    void previewNeedsTheCheckBoxAndALiveCell()
    {
        View v;
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        v.card().setQuestionImage(picture, "p.png");
        // The check box is still off here, so hovering shows nothing even though the card holds a
        // picture.
        v.hover(1, 0);
        invoke(v.view, "DisplayImage");
        QVERIFY(!v.view->previewImageLabel->isVisible());

        // The lesson leaves the table before the delay ends: nothing to show.
        v.view->ui.checkBoxShowImage->setChecked(true);
        // Resetting the model drops the hovered cell, so DisplayImage finds nothing to show even
        // with the check box on.
        v.view->resetCardModel();
        invoke(v.view, "DisplayImage");
        QVERIFY(!v.view->previewImageLabel->isVisible());
    }
};

// Generates the test program's main, which runs every private slot of TestCardMedia in order.
QTEST_MAIN(TestCardMedia)
#include "tst_cardmedia.moc"
