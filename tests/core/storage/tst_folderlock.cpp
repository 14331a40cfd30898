// The lock that marks a profile as open in one program.

#include "folderlock.h"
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
class ProbedLock : public CFolderLock
{
public:
    using CFolderLock::isLocked;
};

class TstFolderLock : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir scratch;

    QString folderOf(const QString &name) const { return scratch.filePath(name); }

private slots:
    void initTestCase()
    {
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

        QCOMPARE(second.lock(folderOf("anna")), CFolderLock::Result::OpenElsewhere);
        QVERIFY(!second.isLocked());
        // Locking again what it holds changes nothing.
        QCOMPARE(first.lock(folderOf("anna") + QLatin1Char('/')), CFolderLock::Result::Locked);

        first.unlock();
        QVERIFY(!first.isLocked());
        QCOMPARE(second.lock(folderOf("anna")), CFolderLock::Result::Locked);
    }

    void lockMovesToTheNextProfile()
    {
        CFolderLock program;
        QCOMPARE(program.lock(folderOf("anna")), CFolderLock::Result::Locked);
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
        if (child == 0) {
            QLockFile lock(lockFile);
            lock.setStaleLockTime(0);
            ::_exit(lock.tryLock(0) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(QFileInfo::exists(lockFile));

        CFolderLock program;
        QCOMPARE(program.lock(folderOf("anna")), CFolderLock::Result::Locked);
    }

    void missingFolderIsLogged()
    {
        clearErrorLog();
        ProbedLock program;
        QCOMPARE(program.lock(folderOf("carl")), CFolderLock::Result::Failed);
        QVERIFY(!program.isLocked());
        QCOMPARE(errorLogMessages(),
                 QStringList{QStringLiteral("The profile folder %1 could not be locked; the "
                                            "profile is opened without a lock.")
                                 .arg(folderOf("carl"))});
    }
};

QTEST_GUILESS_MAIN(TstFolderLock)
#include "tst_folderlock.moc"
