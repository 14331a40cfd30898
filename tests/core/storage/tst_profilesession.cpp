// Who may write a profile, and whether this program's copy is still the file.

#include "profiletesting.h"
#include "storage/folderlock.h"
#include "storage/profilesession.h"

#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace profiletesting;

namespace {

// Hands the record's bytes and size to RecordDigest::of unchanged, so each test row can digest a
// QByteArray the same way the session digests what it read.
CProfileSession::RecordDigest digestOf(const QByteArray &record)
{
    return CProfileSession::RecordDigest::of(
        reinterpret_cast<const unsigned char *>(record.constData()),
        static_cast<std::size_t>(record.size()));
}

} // namespace

// Registering Change as a metatype lets QTest::addColumn carry it as a data column, so
// changeOf_data can list the expected result beside the inputs.
Q_DECLARE_METATYPE(CProfileSession::Change)

class TstProfileSession : public QObject
{
    Q_OBJECT

private:
    // One scratch folder serves the whole test case; init empties and remakes it before each test
    // function, so every path from path() starts out with nothing on disk.
    QTemporaryDir scratch;

    QString path(const QString &relative) const { return scratch.filePath(relative); }

private slots:
    void initTestCase()
    {
        // Stops the whole test case when realHomeProblem reports anything, and shows that report
        // as the failure text.
        QVERIFY2(realHomeProblem().isEmpty(), qPrintable(realHomeProblem()));
        QVERIFY(scratch.isValid());
    }

    void init()
    {
        // Removing and then remaking the same path gives every test function an empty scratch
        // folder while path() keeps returning the same locations.
        QVERIFY(QDir(scratch.path()).removeRecursively());
        QVERIFY(QDir().mkpath(scratch.path()));
    }

    void changeOf_data();
    void changeOf();
    void lockIsHeldWhileTheFolderGoes();
    void lockForWritingFollowsTheOpenProfile();
};

void TstProfileSession::changeOf_data()
{
    // target is where the profile is looked for now, relative to the scratch folder; sinceRead
    // names what changeOf does to the files after remember; recordChanged selects the record whose
    // digest is handed to changeOf; change is the expected answer.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("sinceRead");
    QTest::addColumn<bool>("recordChanged");
    QTest::addColumn<CProfileSession::Change>("change");

    using Change = CProfileSession::Change;
    const QString same = QStringLiteral("old/anna/anna.profile");
    const QString moved = QStringLiteral("new/anna/anna.profile");
    QTest::newRow("unchanged") << same << QString() << false << Change::None;
    QTest::newRow("changed here") << same << QString() << true << Change::Here;
    QTest::newRow("saved elsewhere") << same << "replaced" << true << Change::OnDisk;
    // Only the bytes and the time differ here: six bytes are written over the start, so size and
    // path stay the same, yet the answer is OnDisk.
    QTest::newRow("rewritten in place") << same << "rewritten" << false << Change::OnDisk;
    QTest::newRow("removed elsewhere") << same << "removed" << true << Change::OnDisk;
    // The same bytes at a new path give Moved, but a replaced original (next row) or a file
    // already at the new path wins over the move.
    QTest::newRow("moved") << moved << QString() << false << Change::Moved;
    QTest::newRow("moved, saved elsewhere before") << moved << "replaced" << true << Change::OnDisk;
    QTest::newRow("moved onto another file") << moved << "occupied" << true << Change::Occupied;
    // The symbolic link makes linked/anna/anna.profile reach the very file that was read, so
    // nothing counts as changed.
    QTest::newRow("the same file through a linked folder")
        << QStringLiteral("linked/anna/anna.profile") << "linked" << false << Change::None;
    // bert was never remembered: with nothing at his path the change is Here, with a file there it
    // is Occupied.
    QTest::newRow("never read, nothing there")
        << QStringLiteral("old/bert/bert.profile") << QString() << true << Change::Here;
    QTest::newRow("never read, a file there")
        << QStringLiteral("old/bert/bert.profile") << "bert" << true << Change::Occupied;
}

void TstProfileSession::changeOf()
{
    QFETCH(QString, target);
    QFETCH(QString, sinceRead);
    QFETCH(bool, recordChanged);
    QFETCH(CProfileSession::Change, change);
    // Every row starts from the same state: anna read from old/anna/anna.profile, holding "record
    // of anna".
    const QString read = path(QStringLiteral("old/anna/anna.profile"));
    const QByteArray record("record of anna");
    writeFile(read, record);
    CProfileSession session;
    // The stamp is taken right after writing and the digest from the same bytes, so as long as
    // nothing touches the file the session's copy matches it.
    session.remember(QStringLiteral("anna"), read, CProfileSession::FileStamp::at(read),
                     digestOf(record));

    if (sinceRead == QLatin1String("replaced")) {
        // Swaps the file's content for a different record through the replaceFile helper.
        replaceFile(read, "record of anna, saved elsewhere");
    } else if (sinceRead == QLatin1String("rewritten")) {
        QFile file(read);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Six bytes over the start of a 14-byte file leave its size at 14.
        QCOMPARE(file.write("RECORD"), 6);
        file.close();
        // As in the store tests, makeOld with -10 gives the file a time later than the one stamped
        // at remember, however coarse the clock.
        makeOld(read, -10);
    } else if (sinceRead == QLatin1String("removed")) {
        QVERIFY(QFile::remove(read));
    } else if (sinceRead == QLatin1String("occupied")) {
        writeFile(path(target), "another anna");
    } else if (sinceRead == QLatin1String("linked")) {
        // Links scratch/linked to scratch/old, so the linked target names the remembered file
        // through another path.
        QVERIFY(QFile::link(path(QStringLiteral("old")), path(QStringLiteral("linked"))));
    } else if (sinceRead == QLatin1String("bert")) {
        writeFile(path(target), "bert");
    }
    // Only the two bert rows ask about a profile the session never remembered.
    const QString name = target.contains(QLatin1String("bert")) ? QStringLiteral("bert")
                                                                : QStringLiteral("anna");
    // A changed record here stands for the program's own edits: its digest no longer equals the
    // one remembered.
    const QByteArray written = recordChanged ? QByteArray("record of anna, changed") : record;

    // changeOf weighs the name, the path it would write and the digest of what it would write
    // against what remember recorded.
    QCOMPARE(session.changeOf(name, path(target), digestOf(written)), change);
}

void TstProfileSession::lockIsHeldWhileTheFolderGoes()
{
    const QString folder = path(QStringLiteral("anna"));
    writeFile(folder + QStringLiteral("/anna.profile"), "record");
    writeFile(folder + QStringLiteral("/media/bild.png"), "png");
    CProfileSession session;
    // open takes the folder lock for anna; closeRemovingFolder below must give it up only after
    // the folder is gone.
    QCOMPARE(session.open(QStringLiteral("anna"), folder), CFolderLock::Result::Locked);

    bool lockedWhileRemoving = false;
    // The callback runs while the session still holds the lock: it empties the folder and records
    // whether openElsewhere still sees the folder as locked at that moment.
    session.closeRemovingFolder([&] {
        QVERIFY(QDir(folder + QStringLiteral("/media")).removeRecursively());
        QVERIFY(QFile::remove(folder + QStringLiteral("/anna.profile")));
        lockedWhileRemoving = openElsewhere(folder);
    });

    QVERIFY(lockedWhileRemoving);
    // The callback only emptied the folder; the folder itself is gone after closeRemovingFolder
    // returns.
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!session.isOpen(QStringLiteral("anna")));
}

void TstProfileSession::lockForWritingFollowsTheOpenProfile()
{
    const QString old = path(QStringLiteral("old/anna"));
    const QString moved = path(QStringLiteral("new/anna"));
    QVERIFY(QDir().mkpath(old));
    QVERIFY(QDir().mkpath(path(QStringLiteral("new"))));
    CProfileSession session;
    // The session holds old/anna; the test then moves where anna is written to new/anna.
    QCOMPARE(session.open(QStringLiteral("anna"), old), CFolderLock::Result::Locked);
    // Not needed for the open profile.
    CFolderLock writing;

    {
        // Another program has a profile of that name open in the new folder.
        CFolderLock otherProgram;
        // Folder::Make lets the other lock create new/anna, which does not exist yet.
        QCOMPARE(otherProgram.lock(moved, CFolderLock::Folder::Make), CFolderLock::Result::Locked);
        // While another lock holds the new folder, lockForWriting refuses with OpenElsewhere, and
        // the next check shows the session still holds the old folder.
        QCOMPARE(session.lockForWriting(QStringLiteral("anna"), moved, writing),
                 CFolderLock::Result::OpenElsewhere);
        QVERIFY(openElsewhere(old));
    }
    // Once otherProgram's lock goes out of scope, the folder it made is no longer there either.
    QVERIFY(!QFileInfo::exists(moved));

    // With the new folder free, the lock moves: the new folder is held, the old one released, and
    // anna counts as open still.
    QCOMPARE(session.lockForWriting(QStringLiteral("anna"), moved, writing),
             CFolderLock::Result::Locked);
    QVERIFY(openElsewhere(moved));
    QVERIFY(!openElsewhere(old));
    QVERIFY(session.isOpen(QStringLiteral("anna")));
    session.close();
    // close releases the folder that lockForWriting moved the session to.
    QVERIFY(!openElsewhere(moved));

    // Any other profile is locked by the writing lock, its folder made.
    const QString bert = path(QStringLiteral("new/bert"));
    // bert is not the session's open profile, so lockForWriting puts the lock into writing and
    // makes new/bert for it.
    QCOMPARE(session.lockForWriting(QStringLiteral("bert"), bert, writing),
             CFolderLock::Result::Locked);
    QVERIFY(openElsewhere(bert));
    writing.unlock();
    // Unlocking the writing lock also takes away the folder it made.
    QVERIFY(!QFileInfo::exists(bert));
}

QTEST_GUILESS_MAIN(TstProfileSession)
#include "tst_profilesession.moc"
