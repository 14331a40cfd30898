// The safe write: its marked temporary names and the removal of what a
// killed write of the same path left behind.

#include "savefile.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

class TstSaveFile : public QObject
{
    Q_OBJECT

private:
    // init makes this anew for every test case. Replacing the pointer destroys the previous
    // QTemporaryDir, which removes its folder, so no case sees files another one left.
    std::unique_ptr<QTemporaryDir> scratch;

    // This can only be used once init has run, because scratch is null before that.
    QString pathOf(const QString &name) const { return scratch->filePath(name); }

private slots:
    // Qt Test calls init before every test function, and before each row of a data-driven one, so
    // every case starts in an empty folder.
    void init()
    {
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
    }

    // Each row asks whether a name is left over from writing "a[1].lec". A leftover is the target
    // name and the marker suffix, then optionally a dot and exactly six letters or digits; the
    // five- and seven-letter rows pin that length. The brackets check that the target is matched
    // literally. Read as a pattern, "a[1].lec" would match "a1.lec", because "[1]" is a class
    // holding "1" and "." is any character. That is why the last two rows must be refused.
    void leftoverNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leftover");
        // of a write of "a[1].lec"
        QTest::newRow("complete, not yet renamed") << "a[1].lec.kognitra-save" << true;
        QTest::newRow("being linked in") << "a[1].lec.kognitra-save.aB3xY9" << true;
        QTest::newRow("the file itself") << "a[1].lec" << false;
        QTest::newRow("older unmarked naming") << "a[1].lec.aB3xY9" << false;
        QTest::newRow("the user's copy") << "a[1].lec.backup" << false;
        QTest::newRow("five random letters") << "a[1].lec.kognitra-save.aB3xY" << false;
        QTest::newRow("seven random letters") << "a[1].lec.kognitra-save.aB3xY9z" << false;
        QTest::newRow("not letters and digits") << "a[1].lec.kognitra-save.aB-xY9" << false;
        QTest::newRow("no dot before the random part") << "a[1].lec.kognitra-saveXaB3xY9" << false;
        QTest::newRow("another file's") << "a1.lec.kognitra-save.aB3xY9" << false;
        QTest::newRow("a name the pattern would match") << "a1.lec.kognitra-save" << false;
    }

    void leftoverNames()
    {
        QFETCH(QString, name);
        // QTEST compares the result with the row's "leftover" column and names the failing row.
        QTEST(isSaveLeftover(name, QStringLiteral("a[1].lec")), "leftover");
    }

    // The blank and the brackets in the name check, again, that the target is matched literally
    // when leftovers are searched for. The kept names differ from the target in name, extension or
    // marker, or lack the marker.
    void writeRemovesLeftoversOfTheSamePath()
    {
        const QStringList leftovers = {"Tiere [alt].lec.kognitra-save",
                                       "Tiere [alt].lec.kognitra-save.Ab12Cd"};
        const QStringList kept = {"Tiere [alt].lec.Ab12Cd", "Tiere [alt].lec.kopie1",
                                  "Tiere.lec.kognitra-save.Ab12Cd",
                                  "Tiere [alt].csv.kognitra-save.Ab12Cd"};
        for (const QString &name : leftovers + kept)
            writeFile(pathOf(name), "left");
        // This folder and the link below have names that fit the leftover form, six characters
        // after the dot, yet both must survive the write. So the name alone does not decide what
        // is removed.
        QVERIFY(QDir(scratch->path()).mkdir("Tiere [alt].lec.kognitra-save.Folder"));
        // Nothing named "elsewhere" is ever created, so this link dangles, and it must still be a
        // link after the write.
        QVERIFY(QFile::link(pathOf("elsewhere"), pathOf("Tiere [alt].lec.kognitra-save.Link12")));

        QString reason;
        QVERIFY2(writeFileSafely(pathOf("Tiere [alt].lec"), QByteArray("lesson"), &reason),
                 qPrintable(reason));

        QCOMPARE(readFile(pathOf("Tiere [alt].lec")), QByteArray("lesson"));
        for (const QString &name : leftovers)
            QVERIFY2(!QFileInfo::exists(pathOf(name)), qPrintable(name));
        for (const QString &name : kept)
            QCOMPARE(readFile(pathOf(name)), QByteArray("left"));
        QVERIFY(QFileInfo(pathOf("Tiere [alt].lec.kognitra-save.Folder")).isDir());
        QVERIFY(QFileInfo(pathOf("Tiere [alt].lec.kognitra-save.Link12")).isSymLink());
        // Nothing of the write itself stays behind.
        QStringList lessonFiles =
            QDir(scratch->path()).entryList(QDir::Files).filter(QStringLiteral("Tiere [alt].lec"));
        // entryList is filtered by substring, so the list holds every regular file whose name
        // contains the target name. Sorting makes the comparison independent of directory order,
        // and any temporary file of the write would show up as an extra entry.
        lessonFiles.sort();
        QCOMPARE(lessonFiles, QStringList({"Tiere [alt].lec", "Tiere [alt].lec.Ab12Cd",
                                           "Tiere [alt].lec.kopie1"}));
    }

    // There are five kinds of target: a missing file, an existing one, a symlink to another file,
    // a read-only file and a folder. Only the last two are expected to be refused.
    void replacesLikeQSaveFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("new file") << "new";
        QTest::newRow("existing file") << "existing";
        QTest::newRow("through a link") << "link";
        QTest::newRow("read-only file") << "readonly";
        QTest::newRow("folder") << "folder";
    }

    void replacesLikeQSaveFile()
    {
        QFETCH(QString, target);
        const QString path = pathOf("file.csv");
        const QString linked = pathOf("linked.csv");
        // The target is prepared for each row before the write. The read-only file first gets
        // content and then loses its write permission.
        if (target == QLatin1String("existing") || target == QLatin1String("readonly"))
            writeFile(path, "old");
        if (target == QLatin1String("readonly"))
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        if (target == QLatin1String("link")) {
            writeFile(linked, "old");
            QVERIFY(QFile::link(linked, path));
        }
        if (target == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        const bool refused = target == QLatin1String("readonly")
                             || target == QLatin1String("folder");
        // geteuid is 0 for root, whose writes ignore the permission bits, so the read-only refusal
        // cannot be checked there.
        if (refused && ::geteuid() == 0 && target == QLatin1String("readonly"))
            QSKIP("root may write any file");

        QString reason;
        // Success must match the row's expectation exactly, and a refusal must come with a reason
        // text.
        QCOMPARE(writeFileSafely(path, QByteArray("new"), &reason), !refused);

        if (refused) {
            QVERIFY(!reason.isEmpty());
            if (target == QLatin1String("readonly"))
                QCOMPARE(readFile(path), QByteArray("old"));
            // A refused write must leave the folder a folder, and must not turn the read-only file
            // into one.
            QVERIFY(QFileInfo(path).isDir() == (target == QLatin1String("folder")));
        } else if (target == QLatin1String("link")) {
            // Writing through a link changes the file it points to and keeps the link itself.
            QVERIFY(QFileInfo(path).isSymLink());
            QCOMPARE(readFile(linked), QByteArray("new"));
        } else {
            QCOMPARE(readFile(path), QByteArray("new"));
        }
        // No file whose name holds the marker may remain, after success or after refusal, and
        // hidden files are listed too.
        QCOMPARE(QDir(scratch->path()).entryList(QDir::Files | QDir::Hidden).filter("kognitra-save"),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TstSaveFile)
#include "tst_savefile.moc"
