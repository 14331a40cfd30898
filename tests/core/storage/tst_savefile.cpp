// The safe write: its marked temporary names, the removal of what a killed
// write of the same path left behind, and what a replaced file keeps.

#include "storage/savefile.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Maps the nine permission bits of an octal Unix mode to Qt's owner, group and other flags, one
// bit at a time. For example, 0640 gives ReadOwner, WriteOwner and ReadGroup, and 0 gives an empty
// set, which replacedFileKeepsItsMode passes as "no mode given". It sets the Owner flags, never
// the User ones.
QFileDevice::Permissions unixMode(int mode)
{
    QFileDevice::Permissions permissions;
    const std::pair<int, QFileDevice::Permission> bits[] = {
        {0400, QFileDevice::ReadOwner}, {0200, QFileDevice::WriteOwner},
        {0100, QFileDevice::ExeOwner},  {0040, QFileDevice::ReadGroup},
        {0020, QFileDevice::WriteGroup}, {0010, QFileDevice::ExeGroup},
        {0004, QFileDevice::ReadOther}, {0002, QFileDevice::WriteOther},
        {0001, QFileDevice::ExeOther}};
    for (const auto &[bit, permission] : bits) {
        if (mode & bit)
            permissions |= permission;
    }
    return permissions;
}

} // namespace

class TstSaveFile : public QObject
{
    Q_OBJECT

private:
    // Holds a fresh temporary folder for each test function and data row; every path a test
    // touches is built inside it with pathOf.
    std::unique_ptr<QTemporaryDir> scratch;

    QString pathOf(const QString &name) const { return scratch->filePath(name); }

private slots:
    void init()
    {
        // Replacing the pointer destroys the previous QTemporaryDir, which removes that folder and
        // all it holds. Each run therefore starts empty, and the directory listings below see only
        // what that run made.
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
    }

    // The rows are for the file "a[1].lec". A leftover is that name plus the marker, optionally
    // followed by a dot and exactly six letters or digits, and then optionally by one more such
    // dot-and-six part or by ".lock". Names that are longer, shorter or punctuated differently are
    // not leftovers, and neither are another file's names.
    void leftoverNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leftover");
        // of a write of "a[1].lec"
        QTest::newRow("complete, not yet renamed") << "a[1].lec.kognitra-save" << true;
        QTest::newRow("a write's own name") << "a[1].lec.kognitra-save.aB3xY9" << true;
        QTest::newRow("a write's own name being linked in")
            << "a[1].lec.kognitra-save.aB3xY9.Qw3rT6" << true;
        QTest::newRow("the settings' lock on a write's own name")
            << "a[1].lec.kognitra-save.aB3xY9.lock" << true;
        QTest::newRow("a lock without a write's own name") << "a[1].lec.kognitra-save.lock"
                                                           << false;
        QTest::newRow("the file's own lock") << "a[1].lec.lock" << false;
        QTest::newRow("three random parts") << "a[1].lec.kognitra-save.aB3xY9.Qw3rT6.Zx9cV8"
                                            << false;
        QTest::newRow("short second random part") << "a[1].lec.kognitra-save.aB3xY9.Qw3rT"
                                                  << false;
        QTest::newRow("the file itself") << "a[1].lec" << false;
        QTest::newRow("older unmarked naming") << "a[1].lec.aB3xY9" << false;
        QTest::newRow("the user's copy") << "a[1].lec.backup" << false;
        QTest::newRow("five random letters") << "a[1].lec.kognitra-save.aB3xY" << false;
        QTest::newRow("seven random letters") << "a[1].lec.kognitra-save.aB3xY9z" << false;
        QTest::newRow("not letters and digits") << "a[1].lec.kognitra-save.aB-xY9" << false;
        QTest::newRow("no dot before the random part") << "a[1].lec.kognitra-saveXaB3xY9" << false;
        QTest::newRow("another file's") << "a1.lec.kognitra-save.aB3xY9" << false;
        // If the name were read as a regular expression, "[1]" would match "1" and this name would
        // count as a leftover. The row expects false, so the file name must be compared as literal
        // text.
        QTest::newRow("a name the pattern would match") << "a1.lec.kognitra-save" << false;
    }

    void leftoverNames()
    {
        QFETCH(QString, name);
        QTEST(isSaveLeftover(name, QStringLiteral("a[1].lec")), "leftover");
    }

    void temporaryNamesAreFreshAndMarked()
    {
        // The blank and the brackets check that the name is used as plain text.
        const QString path = pathOf("Tiere [alt].lec");
        // Puts one possible random name on disk already, so a generator that handed out an
        // existing name would fail the exists check below.
        writeFile(path + QStringLiteral(".kognitra-save.Ab12Cd"), "taken");
        QSet<QString> names;
        for (int i = 0; i < 50; ++i) {
            const QString name = markedTemporaryName(path);
            const QFileInfo info(name);
            QCOMPARE(info.absolutePath(), QFileInfo(path).absolutePath());
            QVERIFY2(isSaveLeftover(info.fileName(), QStringLiteral("Tiere [alt].lec")),
                     qPrintable(name));
            // Each generated name has the length of the file name plus the marker, a dot and six
            // characters, the same as the taken name above.
            QCOMPARE(info.fileName().size(), QStringLiteral("Tiere [alt].lec.kognitra-save.Ab12Cd").size());
            QVERIFY(!info.exists());
            names.insert(name);
        }
        // Fifty insertions give fifty entries, so no name came back twice.
        QCOMPARE(names.size(), 50);
    }

    void writeRemovesLeftoversOfTheSamePath()
    {
        // The three leftover shapes: the marked name alone, with one random part, and with two.
        const QStringList leftovers = {"Tiere [alt].lec.kognitra-save",
                                       "Tiere [alt].lec.kognitra-save.Ab12Cd",
                                       "Tiere [alt].lec.kognitra-save.Ab12Cd.x9Y8z7"};
        // These must survive: an unmarked name, the marked name of another file, and the marked
        // name of another extension.
        const QStringList kept = {"Tiere [alt].lec.Ab12Cd", "Tiere [alt].lec.kopie1",
                                  "Tiere.lec.kognitra-save.Ab12Cd",
                                  "Tiere [alt].csv.kognitra-save.Ab12Cd"};
        for (const QString &name : leftovers + kept) {
            writeFile(pathOf(name), "left");
            // The leftovers are aged with makeOld so the write treats them as abandoned;
            // writeSparesYoungMarkedFilesOfOtherWrites shows that young marked files stay.
            makeOld(pathOf(name));
        }
        // A folder and a link whose names fit the marker plus a six-character part. The link
        // points to a path that does not exist. The checks below expect both to stay, so a
        // matching name alone does not get an entry removed.
        QVERIFY(QDir(scratch->path()).mkdir("Tiere [alt].lec.kognitra-save.Folder"));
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
        // Sorting makes the comparison independent of the listing's order.
        lessonFiles.sort();
        // filter matches by substring, so the ".csv" file and the "Tiere.lec" file do not appear.
        // Only the target and the two unmarked kept names are expected; no temporary file of the
        // write is left.
        QCOMPARE(lessonFiles, QStringList({"Tiere [alt].lec", "Tiere [alt].lec.Ab12Cd",
                                           "Tiere [alt].lec.kopie1"}));
    }

    // Another program may have linked its complete file under its marked
    // name a moment ago and be about to rename it.
    void writeSparesYoungMarkedFilesOfOtherWrites_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("age");
        // A file made just now, in any of the three marked shapes, or one aged 30, may belong to a
        // write that is still running. Each row expects it to keep its bytes. At age 0, makeOld is
        // not called at all.
        QTest::newRow("a write's own name") << "Tiere.lec.kognitra-save.Ab12Cd" << 0;
        QTest::newRow("older versions' name") << "Tiere.lec.kognitra-save" << 0;
        QTest::newRow("being linked in") << "Tiere.lec.kognitra-save.Ab12Cd.x9Y8z7" << 0;
        QTest::newRow("half a minute old") << "Tiere.lec.kognitra-save.Ab12Cd" << 30;
    }

    void writeSparesYoungMarkedFilesOfOtherWrites()
    {
        QFETCH(QString, name);
        QFETCH(int, age);
        const QString path = pathOf("Tiere.lec");
        const QString other = pathOf(name);
        writeFile(other, "the other program's lesson");
        if (age > 0)
            makeOld(other, age);

        QString reason;
        QVERIFY2(writeFileSafely(path, QByteArray("lesson"), &reason), qPrintable(reason));

        QCOMPARE(readFile(path), QByteArray("lesson"));
        // The other program's file still holds its own bytes, so the write neither removed nor
        // replaced it.
        QCOMPARE(readFile(other), QByteArray("the other program's lesson"));
    }

    // Two writers of one path each rename their own complete file.
    void interleavedWritesEachPutTheirOwnBytes()
    {
        const QString path = pathOf("Tiere.lec");
        writeFile(path, "old");
        // first is opened and written but not committed, so its bytes wait in its own temporary
        // file while the second write runs in full.
        QSaveFile first(path);
        QVERIFY(openForReplacing(first));
        QVERIFY(writeAll(first, QByteArray("first")));

        QString reason;
        // The second write has to leave first's fresh temporary file in place and still replace
        // the target.
        QVERIFY2(writeFileSafely(path, QByteArray("second"), &reason), qPrintable(reason));
        QCOMPARE(readFile(path), QByteArray("second"));

        // Committing first after the second write makes its bytes win: each writer renames its own
        // complete file, and the last rename decides the content.
        QVERIFY2(commitSaveFile(first, {}, &reason), qPrintable(reason));
        QCOMPARE(readFile(path), QByteArray("first"));
        // Hidden files are listed too, so a dot-named temporary file would also show; only the
        // target may remain.
        QCOMPARE(QDir(scratch->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Tiere.lec"});
    }

    void failedRenameSaysWhyAndLeavesNothing()
    {
        const QString path = pathOf("Tiere.lec");
        QSaveFile out(path);
        QVERIFY(openForReplacing(out));
        QVERIFY(writeAll(out, QByteArray("lesson")));
        // Meanwhile a folder takes the file's place: the rename cannot
        // replace it.
        writeFile(path + QStringLiteral("/inside"), "kept");

        QString reason;
        // The commit must fail, because the rename cannot replace a folder that holds a file.
        QVERIFY(!commitSaveFile(out, {}, &reason));

        // The reason is the system's text for the is-a-directory error, decoded from the local
        // 8-bit encoding.
        QCOMPARE(reason, QString::fromLocal8Bit(
                             std::make_error_code(std::errc::is_a_directory).message()));
        // The folder and the file inside it are untouched by the failed commit.
        QCOMPARE(readFile(path + QStringLiteral("/inside")), QByteArray("kept"));
        // No file at all is left in the scratch folder, so the temporary file was removed after
        // the failure; the folder itself is not listed as a file.
        QCOMPARE(QDir(scratch->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void replacedFileKeepsItsMode_data()
    {
        QTest::addColumn<int>("oldMode");
        QTest::addColumn<int>("givenMode");
        QTest::addColumn<int>("newMode");
        // With the mask 022 set below, a newly made file would get 0644. The first three rows
        // expect the old mode instead, and the last row expects the given 0600 to win over the old
        // 0644.
        QTest::newRow("private stays private") << 0600 << 0 << 0600;
        QTest::newRow("shared with the group") << 0640 << 0 << 0640;
        QTest::newRow("read by all") << 0644 << 0 << 0644;
        QTest::newRow("mode given") << 0644 << 0600 << 0600;
    }

    void replacedFileKeepsItsMode()
    {
        QFETCH(int, oldMode);
        QFETCH(int, givenMode);
        QFETCH(int, newMode);
        const QString path = pathOf("Tiere.pdf");
        writeFile(path, "old");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(oldMode)), 0);
        // A new file would be readable by all.
        const mode_t oldMask = ::umask(022);
        QSaveFile out(path);
        const bool written = openForReplacing(out) && writeAll(out, QByteArray("new"))
                             && commitSaveFile(out, unixMode(givenMode));
        ::umask(oldMask);

        QVERIFY(written);
        QCOMPARE(readFile(path), QByteArray("new"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        // Only the permission bits are compared; masking with 0777 drops the file-type bits of
        // st_mode.
        QCOMPARE(int(status.st_mode & 0777), newMode);
    }

    void replacesLikeQSaveFile_data()
    {
        QTest::addColumn<QString>("target");
        // Only the readonly and folder rows are refused.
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
        if (target == QLatin1String("existing") || target == QLatin1String("readonly"))
            writeFile(path, "old");
        // The owner may only read, so replacing the file has to fail.
        if (target == QLatin1String("readonly"))
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        if (target == QLatin1String("link")) {
            writeFile(linked, "old");
            // path becomes a link to linked, which holds the old bytes.
            QVERIFY(QFile::link(linked, path));
        }
        if (target == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        const bool refused = target == QLatin1String("readonly")
                             || target == QLatin1String("folder");
        // Root may write a file whatever its mode, so the readonly row could not be refused there.
        if (refused && ::geteuid() == 0 && target == QLatin1String("readonly"))
            QSKIP("root may write any file");

        QString reason;
        // The write succeeds exactly when the row is not refused.
        QCOMPARE(writeFileSafely(path, QByteArray("new"), &reason), !refused);

        if (refused) {
            QVERIFY(!reason.isEmpty());
            if (target == QLatin1String("readonly"))
                QCOMPARE(readFile(path), QByteArray("old"));
            // The folder stays a folder, and the readonly path does not turn into one.
            QVERIFY(QFileInfo(path).isDir() == (target == QLatin1String("folder")));
        } else if (target == QLatin1String("link")) {
            // Writing through the link keeps path a link and puts the new bytes into the linked
            // file.
            QVERIFY(QFileInfo(path).isSymLink());
            QCOMPARE(readFile(linked), QByteArray("new"));
        } else {
            QCOMPARE(readFile(path), QByteArray("new"));
        }
        // In every row, no marked file is left among the files, hidden ones included.
        QCOMPARE(QDir(scratch->path()).entryList(QDir::Files | QDir::Hidden).filter("kognitra-save"),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TstSaveFile)
#include "tst_savefile.moc"
