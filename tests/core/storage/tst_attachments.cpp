/*
 * Tests the attachment storage code: sorting files into kinds by extension, turning stored names
 * into file names, making, locking and removing the per-run private folder, writing temporary
 * copies and starting an external program on them, and reading files whole within size and memory
 * limits. initTestCase points TMPDIR at a fresh temporary folder before any test, so every folder
 * the code makes lands there. Each test runs with a RecordingLauncher installed, so starting a
 * program only records the call. The private folder is shared from test to test until a test
 * removes it.
 */
#include "fifowatchdog.h"
#include "memorylimit.h"
#include "profiletesting.h"
#include "storage/attachments.h"
#include "storage/folderlock.h"
#include "storage/processlauncher.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

// Lets the two enums be columns of data-driven tests, read back by QFETCH and QTEST.
Q_DECLARE_METATYPE(Attachments::Kind)
Q_DECLARE_METATYPE(Attachments::ReadResult)

namespace {

// How the program names the folder of a run's opened attachments, before
// six letters or digits.
const QString kRunFolderPrefix = QStringLiteral("kognitra-opened-attachments-");

// Records each startDetached call without starting a process and always reports success, so a test
// can check the program and the arguments the code asked for.
class RecordingLauncher : public CMXProcessLauncher
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
    };
    // Holds calls in the order they were made; cleanup empties it after each test.
    QList<Start> starts;
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        starts.append({program, arguments});
        return true;
    }
};

} // namespace

class TestAttachments : public QObject
{
    Q_OBJECT

private:
    // Installed as the process launcher in init and removed again in cleanup.
    RecordingLauncher launcher;
    // The temporary folder of the code under test: nothing else writes
    // there, so anything beside the private folder was written by it.
    QTemporaryDir temporaryFolder;

private slots:
    // Must run before the first call into Attachments, so that the temporary folder the code reads
    // from TMPDIR is the "tmp" folder inside temporaryFolder.
    void initTestCase()
    {
        QVERIFY(temporaryFolder.isValid());
        QVERIFY(QDir(temporaryFolder.path()).mkpath("tmp"));
        qputenv("TMPDIR", QFile::encodeName(temporaryFolder.filePath("tmp")));
    }
    void init() { CMXProcessLauncher::setInstance(&launcher); }
    // The program keeps the folder for the external programs; a test run does not.
    void cleanupTestCase() { QDir(Attachments::privateFolder()).removeRecursively(); }
    // Removes the launcher after each test so that no later code reaches the member after the test
    // object is gone.
    void cleanup()
    {
        CMXProcessLauncher::setInstance(nullptr);
        launcher.starts.clear();
    }

    // The MP3 and JPG rows show that the extension is matched without regard to case. A name with
    // an unknown extension, or with none, gives Kind::None.
    void kindByExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Attachments::Kind>("kind");
        QTest::newRow("wav") << "C:/Musik/a.wav" << Attachments::Kind::Audio;
        QTest::newRow("MP3") << "/x/LIED.MP3" << Attachments::Kind::Audio;
        QTest::newRow("mid") << "x.mid" << Attachments::Kind::Audio;
        QTest::newRow("JPG") << "C:/Daten/HUND.JPG" << Attachments::Kind::Picture;
        QTest::newRow("jpeg png gif bmp") << "a.bmp" << Attachments::Kind::Picture;
        QTest::newRow("mind map") << "/d/plan.mm" << Attachments::Kind::MindMap;
        QTest::newRow("text") << "/d/notes.txt" << Attachments::Kind::None;
        QTest::newRow("no extension") << "/d/README" << Attachments::Kind::None;
    }

    void kindByExtension()
    {
        QFETCH(QString, path);
        QTEST(Attachments::kindOfFile(path), "kind");
    }

    // A Windows drive path is cut down to its file name, while a Unix path is kept whole. A
    // trailing slash gives an empty name. The mind map name joins the given folder with the file
    // name.
    void storedNames()
    {
        QCOMPARE(Attachments::audioStoredName("C:/Daten/Tier/hund.wav"), QStringLiteral("hund.wav"));
        QCOMPARE(Attachments::audioStoredName("/home/a/b.wav"), QStringLiteral("/home/a/b.wav"));
        QCOMPARE(Attachments::audioStoredName("a/"), QString());
        QCOMPARE(Attachments::mindMapStoredName("C:/Programme/Lernen", "C:/Daten/plan.mm"),
                 QStringLiteral("C:/Programme/Lernen/plan.mm"));
    }

    // Only the last component is kept, whichever separator is used, and ".." is not resolved:
    // "x\\..\\y" gives "y", not a path. Empty, ".", ".." or a trailing separator leaves no usable
    // name, so the result is "attachment".
    void safeFileNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "a.wav" << "a.wav";
        QTest::newRow("windows path") << "C:\\Musik\\a.wav" << "a.wav";
        QTest::newRow("unix path") << "/opt/app/plan.mm" << "plan.mm";
        QTest::newRow("empty") << "" << "attachment";
        QTest::newRow("dot dot") << ".." << "attachment";
        QTest::newRow("dot") << "." << "attachment";
        QTest::newRow("backslash climb") << "x\\..\\y" << "y";
        QTest::newRow("slash climb") << "../../z" << "z";
        QTest::newRow("trailing slash") << "dir/" << "attachment";
        QTest::newRow("trailing climb") << "a/.." << "attachment";
    }

    void safeFileNames()
    {
        QFETCH(QString, stored);
        QTEST(Attachments::safeFileName(stored), "name");
    }

    // Two calls must give the same path, and the folder's permission bits must be exactly 0700,
    // owner only.
    void privateFolderIsOnlyTheUsers()
    {
        const QString folder = Attachments::privateFolder();
        QVERIFY(!folder.isEmpty());
        QCOMPARE(Attachments::privateFolder(), folder);
        struct stat info{};
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
        // Masking with 0777 keeps the permission bits and drops the file type and the setuid,
        // setgid and sticky bits.
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
    }

    void writesNothingOutsideThePrivateFolder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << "";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("backslash climb") << "x\\..\\y";
        QTest::newRow("slash climb") << "../../z";
    }

    // For each dangerous stored name, the file is written directly inside the private folder and
    // nothing appears where joining the name to the folder would have led.
    void writesNothingOutsideThePrivateFolder()
    {
        QFETCH(QString, stored);
        const QString folder = Attachments::privateFolder();
        // Where a writer that trusted the name would have put the file.
        const QString naive = QDir::cleanPath(folder + QLatin1Char('/')
                                              + QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/')));
        const QString path = Attachments::writeTemporary(stored, "bytes");
        QVERIFY(!path.isEmpty());
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
        // When the naive path is the real result or lies inside the folder, it is a place the code
        // may write to, so there is nothing to check.
        if (naive != path && !naive.startsWith(folder + QLatin1Char('/')))
            QVERIFY2(!QFileInfo(naive).isFile(), qPrintable(naive));
    }

    // openWith writes the bytes under the safe name into the private folder and starts the program
    // once, with that absolute path as its only argument.
    void playingStartsTheProgramOnceOnTheBytes()
    {
        QVERIFY(Attachments::openWith("/usr/bin/player", "C:/Musik/a.wav", "RIFF-data"));
        QCOMPARE(launcher.starts.size(), 1);
        QCOMPARE(launcher.starts[0].program, QStringLiteral("/usr/bin/player"));
        QCOMPARE(launcher.starts[0].arguments.size(), 1);
        const QString path = launcher.starts[0].arguments[0];
        QVERIFY(QFileInfo(path).isAbsolute());
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("a.wav"));
        // Comparing against absolutePath also requires privateFolder to be absolute and to have no
        // trailing slash.
        QCOMPARE(QFileInfo(path).absolutePath(), Attachments::privateFolder());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("RIFF-data"));
    }

    // The busy.wav folder stays in the private folder until runFolderGoesAtTheEnd removes the
    // whole folder.
    void failedWriteStartsNothing()
    {
        // A folder in the way of the file name: the write fails.
        QVERIFY(QDir(Attachments::privateFolder()).mkpath("busy.wav"));
        QVERIFY(!Attachments::openWith("/usr/bin/player", "busy.wav", "x"));
        QVERIFY(launcher.starts.isEmpty());
    }

    // removePrivateFolder deletes the folder together with the file just written in it, and the
    // next privateFolder call makes a different folder.
    void runFolderGoesAtTheEnd()
    {
        const QString folder = Attachments::privateFolder();
        QVERIFY(!Attachments::writeTemporary("a.wav", "RIFF").isEmpty());
        Attachments::removePrivateFolder();
        QVERIFY(!QFileInfo::exists(folder));
        const QString next = Attachments::privateFolder();
        QVERIFY(QFileInfo(next).isDir());
        QVERIFY(next != folder);
    }

    // Builds folders of many kinds in the temp folder, ages most of them with makeOld, and checks
    // which of them removeFoldersOfEarlierRuns deletes. Only 000000 and aB3xYz are removed: each
    // has the prefix, a six-letter-or-digit suffix, the lock of an ended program, an old date and
    // only files in it. The plain .hidden file does not save 000000.
    void foldersOfEarlierRunsAreRemoved()
    {
        const QDir temp(QDir::tempPath());
        const QString ours = Attachments::privateFolder();
        QVERIFY(QFileInfo(ours).fileName().startsWith(kRunFolderPrefix));
        QVERIFY(!Attachments::writeTemporary("keep.wav", "RIFF").isEmpty());
        // Path of a folder named as a run's, from the prefix and a suffix.
        auto runFolder = [&](const QString &name) {
            return temp.filePath(kRunFolderPrefix + name);
        };
        // Plants the lock of a program that has ended, plus one attachment, as a run that did not
        // clean up would leave them.
        auto endedRun = [&](const QString &name) {
            plantLockOfEndedProgram(runFolder(name) + "/.kognitra-lock");
            writeFile(runFolder(name) + "/a.wav", "RIFF");
        };
        // Runs that ended without cleaning up: their lock and what they opened.
        const QStringList earlier = {runFolder("aB3xYz"), runFolder("000000")};
        endedRun("aB3xYz");
        endedRun("000000");
        writeFile(runFolder("000000") + "/.hidden", "x");
        // One that holds what no run puts there: only the run's own files go.
        endedRun("Mixed1");
        writeFile(runFolder("Mixed1") + "/sub/notes.txt", "mine");
        QVERIFY(QFile::link(runFolder("Mixed1") + "/sub/notes.txt", runFolder("Mixed1") + "/link"));
        // Named like a run's folder, but without its lock file.
        writeFile(runFolder("NoLock") + "/a.wav", "RIFF");
        // Folders of the user's own whose names begin like the program's.
        writeFile(temp.filePath("kognitra-backup/profil.bak"), "backup");
        writeFile(temp.filePath("kognitra-aB3xYz/sub/picture.png"), "PNG");
        // A running program holds the lock in its folder.
        QVERIFY(temp.mkpath(runFolder("InUse1")));
        CFolderLock running;
        QCOMPARE(running.lock(runFolder("InUse1")), CFolderLock::Result::Locked);
        // A link to a folder of an ended run is not followed.
        endedRun("Target");
        QVERIFY(QFile::link(runFolder("Target"), runFolder("Link12")));
        const QStringList names = {"aB3xYz", "000000", "Mixed1", "NoLock", "InUse1"};
        for (const QString &name : names)
            makeOld(runFolder(name));
        makeOld(temp.filePath("kognitra-backup"));
        makeOld(temp.filePath("kognitra-aB3xYz"));
        makeOld(ours);
        // Made by another program a moment ago and not yet locked.
        endedRun("Young1");
        makeOld(runFolder("Young1"), 4 * 60);
        // Each name fails the pattern: a suffix of three or seven characters, a capital K, a dot
        // in the suffix, or another prefix. Every one is kept even though its lock is stale and
        // its date is old.
        const QStringList otherNames = {kRunFolderPrefix + "abc", kRunFolderPrefix + "abc1234",
                                        "Kognitra-opened-attachments-abcdef",
                                        kRunFolderPrefix + "ab.def", "kognitra-abcdef"};
        for (const QString &name : otherNames) {
            plantLockOfEndedProgram(temp.filePath(name + "/.kognitra-lock"));
            makeOld(temp.filePath(name));
        }
        writeFile(runFolder("File12"), "x");
        profiletesting::clearErrorLog();

        // Any warning mentioning the lock file fails the test, so lock handling has to stay
        // silent.
        QTest::failOnWarning(QRegularExpression("lock file"));
        QStringList removed = Attachments::removeFoldersOfEarlierRuns(temp.path());

        // The order of removal is not fixed; after sorting, "000000" comes before "aB3xYz" because
        // digits sort before letters.
        removed.sort();
        QCOMPARE(removed, QStringList({runFolder("000000"), runFolder("aB3xYz")}));
        for (const QString &folder : earlier)
            QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
        // In Mixed1 the lock and a.wav are gone, but the subfolder and the symbolic link stay, so
        // the folder is kept and one message is logged.
        QCOMPARE(QDir(runFolder("Mixed1")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot),
                 QStringList({"link", "sub"}));
        QCOMPARE(readFile(runFolder("Mixed1") + "/sub/notes.txt"), QByteArray("mine"));
        QCOMPARE(profiletesting::errorLogMessages(),
                 QStringList{"The folder " + runFolder("Mixed1")
                             + " of an earlier run was kept: it holds what Kognitra does not put "
                               "there."});
        QCOMPARE(readFile(runFolder("NoLock") + "/a.wav"), QByteArray("RIFF"));
        QCOMPARE(readFile(temp.filePath("kognitra-backup/profil.bak")), QByteArray("backup"));
        QCOMPARE(readFile(temp.filePath("kognitra-aB3xYz/sub/picture.png")), QByteArray("PNG"));
        // InUse1 is held by a live CFolderLock, Young1 was aged only by 4 * 60, Target was not
        // aged at all, and File12 is a file, not a folder. All four remain.
        for (const QString &name : QStringList{"InUse1", "Young1", "Target", "File12"})
            QVERIFY2(QFileInfo::exists(runFolder(name)), qPrintable(name));
        QVERIFY(QFileInfo::exists(runFolder("Target") + "/a.wav"));
        // Link12 is a link to a folder of an ended run; it is neither removed nor followed.
        QVERIFY(QFileInfo(runFolder("Link12")).isSymLink());
        for (const QString &name : otherNames)
            QVERIFY2(QFileInfo::exists(temp.filePath(name)), qPrintable(name));
        // Our own folder was aged too, but this run holds its lock, so its file stays.
        QVERIFY(QFileInfo::exists(QDir(ours).filePath("keep.wav")));
    }

    // A second program's start-up cleanup finds this run's folder locked.
    void runFolderIsLocked()
    {
        // A stale lock time of 0 means QLockFile never treats the lock as stale, so the failure
        // means a live holder: the lock on the folder is held while this run lasts.
        const QString ours = Attachments::privateFolder();
        QLockFile otherProgram(QDir(ours).filePath(".kognitra-lock"));
        otherProgram.setStaleLockTime(0);
        QVERIFY(!otherProgram.tryLock(0));
        QCOMPARE(otherProgram.error(), QLockFile::LockFailedError);
    }

    // Builds a path of exactly 4050 characters: parts of 200 'd' until less than 201 are left,
    // then a part of 'e' that fills the rest, taking one character for its slash. A run folder
    // inside it gives 4050 + 1 + 34 = 4085 characters, while its lock file needs 4100.
    void unlockableFolderIsNotUsed()
    {
        Attachments::removePrivateFolder();
        // The folder's path fits the system's limit, its lock file's does
        // not.
        QString deep = temporaryFolder.filePath("deep");
        while (deep.size() < 4050 - 201)
            deep += QLatin1Char('/') + QString(200, QLatin1Char('d'));
        deep += QLatin1Char('/') + QString(4050 - deep.size() - 1, QLatin1Char('e'));
        QCOMPARE(deep.size(), 4050);
        QVERIFY(QDir().mkpath(deep + "/kognitra-opened-attachments-Probe1"));
        // If the lock file can be made, this system allows longer paths and the test has nothing
        // to show.
        if (QFile(deep + "/kognitra-opened-attachments-Probe1/.kognitra-lock")
                .open(QIODevice::WriteOnly))
            QSKIP("this system takes longer paths");
        QVERIFY(QDir().rmdir(deep + "/kognitra-opened-attachments-Probe1"));
        // TMPDIR is restored right after the two calls so that the final privateFolder call, and
        // the tests after it, use the normal folder.
        const QByteArray tmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(deep));
        profiletesting::clearErrorLog();

        const QString folder = Attachments::privateFolder();
        const QString written = Attachments::writeTemporary("a.wav", "RIFF");
        qputenv("TMPDIR", tmp);

        // The code gives up without leaving anything behind: no path is returned, nothing is
        // written, and the deep folder is empty again.
        QCOMPARE(folder, QString());
        QCOMPARE(written, QString());
        QCOMPARE(QDir(deep).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        const QStringList log = profiletesting::errorLogMessages();
        // Two attempts each log a lock failure naming the run folder, then one message says the
        // folder could not be made.
        QCOMPARE(log.size(), 3);
        const QRegularExpression notLocked(
            "^The folder " + QRegularExpression::escape(deep)
            + "/kognitra-opened-attachments-[A-Za-z0-9]{6} for opened attachments could not be "
              "locked; it is not "
              "used\\.$");
        QVERIFY2(notLocked.match(log.at(0)).hasMatch(), qPrintable(log.at(0)));
        QVERIFY2(notLocked.match(log.at(1)).hasMatch(), qPrintable(log.at(1)));
        QCOMPARE(log.at(2), QString("The folder for opened attachments could not be made."));
        // The next call tries again.
        QVERIFY(QFileInfo(Attachments::privateFolder()).isDir());
    }

    // readWhole fills the bytes only on success. For a missing file it reports Unreadable and
    // leaves the old content in place.
    void readsWholeFilesOnly()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("a.wav"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0123456789");
        file.close();
        QByteArray bytes;
        QCOMPARE(Attachments::readWhole(file.fileName(), bytes), Attachments::ReadResult::Read);
        QCOMPARE(bytes, QByteArray("0123456789"));

        QByteArray untouched("old");
        QCOMPARE(Attachments::readWhole(dir.filePath("missing.wav"), untouched),
                 Attachments::ReadResult::Unreadable);
        QCOMPARE(untouched, QByteArray("old"));
    }

    // A file over the size the caller gives, or over 2 GiB, is refused unread;
    // one that there is not enough memory for cannot be read, and the
    // program goes on. Either way the bytes stay as they were.
    void readsWithinLimits_data()
    {
        // fileSize is made as a sparse file, so even 1 GiB takes hardly any disk.
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<qint64>("maxSize"); // -1: the default
        QTest::addColumn<qint64>("memory");  // headroom left to allocate; 0: no limit
        QTest::addColumn<Attachments::ReadResult>("result");
        QTest::addColumn<QString>("logged");
        using R = Attachments::ReadResult;
        // The limit includes its own value: 10 bytes against 10 are read, 10 against 9 are
        // refused. The default refuses exactly 2^31 bytes. 1 GiB under a 256 MiB address space
        // limit fails for lack of memory.
        QTest::newRow("at the size given") << qint64(10) << qint64(10) << qint64(0) << R::Read
                                           << QString();
        QTest::newRow("a byte over the size given")
            << qint64(10) << qint64(9) << qint64(0) << R::TooLarge << "is too large (10 bytes).";
        QTest::newRow("2 GiB") << (qint64(1) << 31) << qint64(-1) << qint64(0) << R::TooLarge
                               << "is too large (2147483648 bytes).";
        QTest::newRow("more than memory allows")
            << (qint64(1) << 30) << qint64(-1) << (qint64(256) << 20) << R::Unreadable
            << "could not be read: not enough memory for 1073741824 bytes.";
    }

    // The message logged for each refusal must start with the file's path, and the bytes must be
    // unchanged.
    void readsWithinLimits()
    {
        QFETCH(qint64, fileSize);
        QFETCH(qint64, maxSize);
        QFETCH(qint64, memory);
        QFETCH(QString, logged);
        if (memory > 0 && kSanitized)
            QSKIP("a sanitizer reserves more address space than the limit leaves");
        QTemporaryDir dir;
        const QString path = dir.filePath("a.wav");
        QVERIFY(makeSparseFile(path, fileSize));
        profiletesting::clearErrorLog();

        QByteArray bytes("old");
        Attachments::ReadResult result;
        {
            // The limit is set only when the row asks for one, and it is lifted at the end of the
            // block, before the checks allocate.
            std::unique_ptr<AddressSpaceLimit> limit;
            if (memory > 0) {
                limit = std::make_unique<AddressSpaceLimit>(memory);
                QVERIFY(limit->isSet());
            }
            result = maxSize < 0 ? Attachments::readWhole(path, bytes)
                                 : Attachments::readWhole(path, bytes, maxSize);
        }
        QTEST(result, "result");
        if (result == Attachments::ReadResult::Read) {
            // A sparse file reads back as zeros, so the expected bytes are fileSize zero bytes.
            QCOMPARE(bytes, QByteArray(fileSize, '\0'));
        } else {
            QCOMPARE(bytes, QByteArray("old"));
            QCOMPARE(profiletesting::errorLogMessages(),
                     QStringList{QStringLiteral("The attachment %1 ").arg(path) + logged});
        }
    }

    // Opening a FIFO for reading normally waits for a writer; runsWithoutBlocking checks that
    // readWhole returns without one, reports Unreadable, and leaves the bytes alone.
    void refusesAFifoWithoutWaiting()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pipe.wav");
        FifoWatchdog fifo(path);
        QVERIFY(fifo.made());
        QByteArray untouched("old");
        Attachments::ReadResult read = Attachments::ReadResult::Read;
        QVERIFY2(fifo.runsWithoutBlocking([&] { read = Attachments::readWhole(path, untouched); }),
                 "reading waited for a writer");
        QCOMPARE(read, Attachments::ReadResult::Unreadable);
        QCOMPARE(untouched, QByteArray("old"));
    }
};

// Runs the tests under a QCoreApplication. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAttachments)
#include "tst_attachments.moc"
