// The lock that marks a profile as open in one program.

#include "profilelock.h"
#include "profiletesting.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace profiletesting;

// A lock that also tells whether it holds any.
class ProbedLock : public CProfileLock
{
public:
    using CProfileLock::isLocked;
};

class TstProfileLock : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole test case: the profile folders made in initTestCase are shared by
    // all slots, so each slot must leave them unlocked, which destroying its locks at the end of
    // the slot does.
    QTemporaryDir scratch;

    QString folderOf(const QString &name) const { return scratch.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY2(realHomeProblem().isEmpty(), qPrintable(realHomeProblem()));
        QVERIFY(scratch.isValid());
        // No folder "carl" is made; missingFolderIsLogged depends on its absence.
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("anna")));
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("bert")));
    }

    void secondHolderIsToldItIsOpenElsewhere()
    {
        ProbedLock first;
        ProbedLock second;
        QCOMPARE(first.lock(folderOf("anna")), CProfileLock::Result::Locked);
        QVERIFY(first.isLocked());

        // A second lock object in the same process is refused too, not only another process.
        QCOMPARE(second.lock(folderOf("anna")), CProfileLock::Result::OpenElsewhere);
        QVERIFY(!second.isLocked());
        // Locking again what it holds changes nothing.
        QCOMPARE(first.lock(folderOf("anna") + QLatin1Char('/')), CProfileLock::Result::Locked);

        first.unlock();
        QVERIFY(!first.isLocked());
        QCOMPARE(second.lock(folderOf("anna")), CProfileLock::Result::Locked);
    }

    void lockMovesToTheNextProfile()
    {
        CProfileLock program;
        QCOMPARE(program.lock(folderOf("anna")), CProfileLock::Result::Locked);
        // Locking bert gives up anna: another lock then gets anna, while bert stays taken.
        QCOMPARE(program.lock(folderOf("bert")), CProfileLock::Result::Locked);

        CProfileLock other;
        QCOMPARE(other.lock(folderOf("anna")), CProfileLock::Result::Locked);
        CProfileLock third;
        QCOMPARE(third.lock(folderOf("bert")), CProfileLock::Result::OpenElsewhere);
    }

    void goesWithItsHolder()
    {
        {
            CProfileLock program;
            QCOMPARE(program.lock(folderOf("anna")), CProfileLock::Result::Locked);
        }
        // Once the holder is destroyed, no file is left in the folder, hidden files included.
        QCOMPARE(QDir(folderOf("anna")).entryList(QDir::Files | QDir::Hidden), QStringList());
        CProfileLock next;
        QCOMPARE(next.lock(folderOf("anna")), CProfileLock::Result::Locked);
    }

    void lockOfAnEndedProgramIsTakenOver()
    {
        // Built from CProfileLock::fileName so the child's lock file is the one CProfileLock
        // checks.
        const QString lockFile = folderOf("anna") + QLatin1Char('/')
                                 + QString::fromLatin1(CProfileLock::fileName());
        // A program that ends without giving its lock back.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The child takes the lock and leaves through _exit, which skips the QLockFile
            // destructor, so the file stays behind naming a process that has ended.
            QLockFile lock(lockFile);
            lock.setStaleLockTime(0);
            ::_exit(lock.tryLock(0) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(QFileInfo::exists(lockFile));

        CProfileLock program;
        // The leftover file does not stop the lock, since the process that wrote it is gone.
        QCOMPARE(program.lock(folderOf("anna")), CProfileLock::Result::Locked);
    }

    void missingFolderIsLogged()
    {
        clearErrorLog();
        ProbedLock program;
        // A folder that does not exist gives Failed, no lock and one logged message.
        QCOMPARE(program.lock(folderOf("carl")), CProfileLock::Result::Failed);
        QVERIFY(!program.isLocked());
        QCOMPARE(errorLogMessages(),
                 QStringList{QStringLiteral("The profile folder %1 could not be locked; the "
                                            "profile is opened without a lock.")
                                 .arg(folderOf("carl"))});
    }
};

QTEST_GUILESS_MAIN(TstProfileLock)
#include "tst_profilelock.moc"
