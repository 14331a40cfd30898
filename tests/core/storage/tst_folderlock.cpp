// The lock that marks a folder as in use by one program, and the lock files
// it finds in the way.

#include "profiletesting.h"
#include "storage/folderlock.h"

#include "memorylimit.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace profiletesting;

// Registering Result lets it serve as a data column and in QCOMPARE.
Q_DECLARE_METATYPE(CFolderLock::Result)

// A lock that also tells whether it holds any.
class ProbedLock : public CFolderLock
{
public:
    using CFolderLock::isLocked;
};

class TstFolderLock : public QObject
{
    Q_OBJECT

private:
    // Holds the anna and bert folders for the whole run; each test drops its locks by leaving
    // scope, so tests share only the folders.
    QTemporaryDir scratch;

    QString folderOf(const QString &name) const { return scratch.filePath(name); }

private slots:
    void initTestCase()
    {
        // A non-empty check text is shown as the failure message.
        QVERIFY2(realHomeProblem().isEmpty(), qPrintable(realHomeProblem()));
        QVERIFY(scratch.isValid());
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("anna")));
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("bert")));
    }

    void secondHolderIsToldItIsOpenElsewhere()
    {
        ProbedLock first;
        ProbedLock second;
        QCOMPARE(first.lock(folderOf("anna")), CFolderLock::Result::Locked);
        QVERIFY(first.isLocked());

        // The second object fails even inside the same process, and holds nothing afterwards.
        QCOMPARE(second.lock(folderOf("anna")), CFolderLock::Result::OpenElsewhere);
        QVERIFY(!second.isLocked());
        // Locking again what it holds changes nothing.
        QCOMPARE(first.lock(folderOf("anna") + QLatin1Char('/')), CFolderLock::Result::Locked);

        first.unlock();
        QVERIFY(!first.isLocked());
        // After unlock, the folder can be locked again at once.
        QCOMPARE(second.lock(folderOf("anna")), CFolderLock::Result::Locked);
    }

    void lockMovesToTheNextProfile()
    {
        CFolderLock program;
        QCOMPARE(program.lock(folderOf("anna")), CFolderLock::Result::Locked);
        // Locking bert gives up anna, so other can take anna while bert stays held by program.
        QCOMPARE(program.lock(folderOf("bert")), CFolderLock::Result::Locked);

        CFolderLock other;
        QCOMPARE(other.lock(folderOf("anna")), CFolderLock::Result::Locked);
        CFolderLock third;
        QCOMPARE(third.lock(folderOf("bert")), CFolderLock::Result::OpenElsewhere);
    }

    void goesWithItsHolder()
    {
        {
            CFolderLock program;
            QCOMPARE(program.lock(folderOf("anna")), CFolderLock::Result::Locked);
        }
        // Destroying the holder leaves no file behind, hidden ones included.
        QCOMPARE(QDir(folderOf("anna")).entryList(QDir::Files | QDir::Hidden), QStringList());
        CFolderLock next;
        QCOMPARE(next.lock(folderOf("anna")), CFolderLock::Result::Locked);
    }

    void lockOfAnEndedProgramIsTakenOver()
    {
        const QString lockFile = folderOf("anna") + QLatin1Char('/')
                                 + QString::fromLatin1(CFolderLock::fileName());
        // A program that ends without giving its lock back.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // The child takes the lock and leaves through _exit, which skips QLockFile's destructor,
        // so the lock file stays with a process id that no longer runs.
        if (child == 0) {
            QLockFile lock(lockFile);
            lock.setStaleLockTime(0);
            ::_exit(lock.tryLock(0) ? 0 : 1);
        }
        int status = 0;
        // Reaping the child makes sure its process id is gone before the takeover is tried.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(QFileInfo::exists(lockFile));

        CFolderLock program;
        // The lock of an ended process is taken over instead of reported as held.
        QCOMPARE(program.lock(folderOf("anna")), CFolderLock::Result::Locked);
    }

    void missingFolderFailsQuietly()
    {
        clearErrorLog();
        ProbedLock program;
        // A missing folder is not made without Folder::Make, and the failure writes nothing to the
        // error log.
        QCOMPARE(program.lock(folderOf("carl")), CFolderLock::Result::Failed);
        QVERIFY(!program.isLocked());
        QVERIFY(!QFileInfo::exists(folderOf("carl")));
        QCOMPARE(errorLogMessages(), QStringList());
    }

    void madeFolderGoesWithTheLockWhileEmpty()
    {
        {
            CFolderLock writing;
            // Folder::Make creates the folder and grants no access to group or others.
            QCOMPARE(writing.lock(folderOf("dora"), CFolderLock::Folder::Make),
                     CFolderLock::Result::Locked);
            const QFileDevice::Permissions others =
                QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
            QCOMPARE(QFileInfo(folderOf("dora")).permissions() & others,
                     QFileDevice::Permissions());
        }
        // The folder is removed with the lock when the lock file was all it held.
        QVERIFY(!QFileInfo::exists(folderOf("dora")));
        {
            CFolderLock writing;
            QCOMPARE(writing.lock(folderOf("dora"), CFolderLock::Folder::Make),
                     CFolderLock::Result::Locked);
            writeFile(folderOf("dora") + QStringLiteral("/dora.profile"), "record");
        }
        // Once the folder holds a profile, only the lock file goes and the folder stays.
        QCOMPARE(QDir(folderOf("dora")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("dora.profile")});
    }

    void damagedLockFile_data();
    void damagedLockFile();
};

namespace {

enum class Plant { Empty, Garbage, Large, OtherHost, OtherMachine, Folder, FullFolder,
                   DanglingLink, Fifo, LinkToZero };

// Puts a lock file of that kind at path.
void plant(Plant kind, const QString &path)
{
    // mkfifo needs the path in the file system's encoding.
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Plant::Empty:
        writeFile(path, QByteArray());
        break;
    case Plant::Garbage:
        writeFile(path, "\x7f\x01 kein Prozess\n");
        break;
    case Plant::Large:
        // A valid first line with this process's id, then 5000 bytes, so only the size marks it
        // damaged.
        writeFile(path, QByteArray::number(::getpid()) + '\n' + QByteArray(5000, 'x'));
        break;
    case Plant::OtherHost:
        writeFile(path, "4242\nkognitra\nlaptop-im-buero\n");
        break;
    case Plant::OtherMachine:
        // This host's name, another machine's id: Qt treats it as held there.
        writeFile(path, "4242\nkognitra\n" + QSysInfo::machineHostName().toUtf8()
                            + "\n0123456789abcdef0123456789abcdef\n");
        break;
    case Plant::Folder:
        // QVERIFY in a void helper returns from plant only; the failure is still recorded for the
        // test.
        QVERIFY(QDir().mkpath(path));
        break;
    case Plant::FullFolder:
        writeFile(path + QStringLiteral("/inside"), "x");
        break;
    case Plant::DanglingLink:
        // The link points at a path that does not exist.
        QVERIFY(QFile::link(path + QStringLiteral(".nowhere"), path));
        break;
    case Plant::Fifo:
        // Opening a FIFO to read blocks until a writer comes, which is why the attempt runs in a
        // child.
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        break;
    case Plant::LinkToZero:
        // Reading through this link never reaches an end.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    }
}

// What a lock attempt came to, made in a child process: one that waits on a
// FIFO or reads a device without end is killed there and fails the test
// instead of stopping it.
struct ChildAttempt
{
    // True only when the child exited with status 0 in time; result stays -1 otherwise.
    bool finished = false;
    int result = -1;
    QString otherHost;
};

ChildAttempt lockInChild(const QString &folder)
{
    int answer[2];
    // On a failed pipe or fork the default attempt is returned, which the test reports as hung or
    // crashed.
    if (::pipe(answer) != 0)
        return {};
    const pid_t child = ::fork();
    if (child < 0)
        return {};
    if (child == 0) {
        ::close(answer[0]);
        // The limit of 256 << 20 bytes keeps a child that reads without end from using up the
        // machine's memory.
        const AddressSpaceLimit limit(qint64(256) << 20);
        CFolderLock lock;
        const CFolderLock::Result result = lock.lock(folder);
        // The answer is the result as an integer, a newline, then the other host name in UTF-8.
        const QByteArray text = QByteArray::number(static_cast<int>(result)) + '\n'
                                + lock.otherHost().toUtf8();
        // told is set only when every byte was written; _exit keeps the child from running the
        // test process's exit handlers.
        const bool told = ::write(answer[1], text.constData(), text.size()) == text.size();
        ::_exit(told ? 0 : 1);
    }
    ::close(answer[1]);
    ChildAttempt attempt;
    int status = 0;
    // Polls up to 200 times at 50 ms, about ten seconds in all.
    for (int wait = 0; wait < 200 && !attempt.finished; ++wait) {
        attempt.finished = ::waitpid(child, &status, WNOHANG) == child;
        if (!attempt.finished)
            QTest::qSleep(50);
    }
    // A hung child is killed and reaped so it leaves no zombie behind.
    if (!attempt.finished) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    QByteArray text(256, '\0');
    // The write end was closed in the parent, so the read ends at end of file even if the child
    // wrote nothing; a failed read gives -1, which the resize turns into 0.
    const ssize_t got = ::read(answer[0], text.data(), text.size());
    ::close(answer[0]);
    text.resize(qMax<ssize_t>(got, 0));
    // A killed or failing child counts as not finished even if it wrote part of an answer.
    attempt.finished = attempt.finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (attempt.finished) {
        const QList<QByteArray> lines = text.split('\n');
        // value returns an empty array for a missing line, giving 0 and an empty host name.
        attempt.result = lines.value(0).toInt();
        attempt.otherHost = QString::fromUtf8(lines.value(1));
    }
    return attempt;
}

} // namespace

// Registering Plant lets it serve as a data column.
Q_DECLARE_METATYPE(Plant)

void TstFolderLock::damagedLockFile_data()
{
    QTest::addColumn<Plant>("kind");
    // old selects the rows whose lock file is aged; removedLog is the reason expected in the error
    // log, and empty means the file must stay.
    QTest::addColumn<bool>("old");
    QTest::addColumn<CFolderLock::Result>("result");
    QTest::addColumn<QString>("otherHost");
    QTest::addColumn<QString>("removedLog");

    // Files that are not old come out as OpenElsewhere, since a program may still be writing them.
    const auto locked = CFolderLock::Result::Locked;
    const auto elsewhere = CFolderLock::Result::OpenElsewhere;
    // Young, each may be a lock that a program is writing right now.
    QTest::newRow("empty, young") << Plant::Empty << false << elsewhere << QString() << QString();
    QTest::newRow("empty") << Plant::Empty << true << locked << QString() << "empty";
    QTest::newRow("garbage, young") << Plant::Garbage << false << elsewhere << QString()
                                    << QString();
    QTest::newRow("garbage") << Plant::Garbage << true << locked << QString()
                             << "no process id in it";
    QTest::newRow("larger than a lock file")
        << Plant::Large << true << locked << QString() << "larger than a lock file";
    QTest::newRow("folder, young") << Plant::Folder << false << elsewhere << QString() << QString();
    QTest::newRow("folder") << Plant::Folder << true << locked << QString() << "a folder";
    // A folder with something in it cannot be removed, so it stays and its lock is reported as
    // held elsewhere.
    QTest::newRow("folder with something in it")
        << Plant::FullFolder << true << elsewhere << QString() << QString();
    QTest::newRow("dangling link") << Plant::DanglingLink << true << locked << QString()
                                   << "a symbolic link";
    QTest::newRow("FIFO, young") << Plant::Fifo << false << elsewhere << QString() << QString();
    QTest::newRow("FIFO") << Plant::Fifo << true << locked << QString() << "a FIFO";
    QTest::newRow("link to /dev/zero, young")
        << Plant::LinkToZero << false << elsewhere << QString() << QString();
    QTest::newRow("link to /dev/zero") << Plant::LinkToZero << true << locked << QString()
                                       << "a symbolic link";
    // Maybe a running program on a home folder that two computers share.
    QTest::newRow("other host") << Plant::OtherHost << true << elsewhere
                                << QStringLiteral("laptop-im-buero") << QString();
    QTest::newRow("other machine under this host name")
        << Plant::OtherMachine << true << elsewhere << QSysInfo::machineHostName() << QString();
}

void TstFolderLock::damagedLockFile()
{
    QFETCH(Plant, kind);
    QFETCH(bool, old);
    QFETCH(CFolderLock::Result, result);
    QFETCH(QString, otherHost);
    QFETCH(QString, removedLog);
    // A fresh folder for each row keeps one row's damaged file away from the next.
    QTemporaryDir scratchFolder;
    const QString folder = scratchFolder.filePath(QStringLiteral("anna"));
    QVERIFY(QDir().mkpath(folder));
    const QString lockFile =
        folder + QLatin1Char('/') + QString::fromLatin1(CFolderLock::fileName());
    plant(kind, lockFile);
    // Only rows marked old are passed to makeOld; the others keep a freshly made file.
    if (old)
        makeOld(lockFile, 2 * 60);
    // Clearing first leaves only the child attempt's messages.
    clearErrorLog();

    const ChildAttempt attempt = lockInChild(folder);

    QVERIFY2(attempt.finished, "the lock attempt hung or crashed");
    QCOMPARE(static_cast<CFolderLock::Result>(attempt.result), result);
    QCOMPARE(attempt.otherHost, otherHost);
    const QStringList log = errorLogMessages();
    if (removedLog.isEmpty()) {
        // exists follows links and is false for a dangling one, so isSymLink covers that case.
        QVERIFY(QFileInfo::exists(lockFile) || QFileInfo(lockFile).isSymLink());
        if (kind == Plant::FullFolder)
            QVERIFY2(log.size() == 1
                         && log.first().contains(QStringLiteral("could not be removed")),
                     qPrintable(log.join(QLatin1Char('\n'))));
        else
            QCOMPARE(log, QStringList());
        return;
    }
    // The damaged file went and the child's own lock took its place.
    QCOMPARE(log, QStringList{QStringLiteral("The damaged lock file %1 (%2) was removed.")
                                  .arg(lockFile, removedLog)});
    // A regular file now stands at the path, not a link, and no helper file is left beside it.
    QVERIFY(QFileInfo(lockFile).isFile() && !QFileInfo(lockFile).isSymLink());
    QVERIFY(!QFileInfo::exists(lockFile + QStringLiteral(".rmlock")));
}

QTEST_GUILESS_MAIN(TstFolderLock)
#include "tst_folderlock.moc"
