// Opening a picked file only when it is a regular one, and reading it into
// a buffer: all of it or nothing.

#include "fifowatchdog.h"
#include "storage/lessonfile.h"
#include "storage/regularfile.h"
#include "testfiles.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <vector>

Q_DECLARE_METATYPE(FileOpening)

class TstRegularFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    // Only a regular file is opened, none of the others waits for anything,
    // and each refusal says why.
    void opensOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FileOpening>("opening");
        QTest::addColumn<QString>("reason"); // empty: left as it was

        const QString notRegular = QStringLiteral("not a regular file");
        QTest::newRow("regular file") << "file" << FileOpening::Opened << "";
        QTest::newRow("link to a regular file") << "link" << FileOpening::Opened << "";
        QTest::newRow("missing file") << "missing" << FileOpening::Failed
                                      << QString::fromLocal8Bit(std::strerror(ENOENT));
        QTest::newRow("folder") << "folder" << FileOpening::Folder << notRegular;
        QTest::newRow("FIFO") << "fifo" << FileOpening::NotRegular << notRegular;
        QTest::newRow("character device") << "device" << FileOpening::NotRegular << notRegular;
    }

    void opensOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString file = dir.filePath("lesson.lec");
        writeFile(file, "0123456789");
        QString path = dir.filePath(kind);
        if (kind == "file")
            path = file;
        else if (kind == "link")
            QVERIFY(QFile::link(file, path));
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "device")
            path = QStringLiteral("/dev/null");
        FifoWatchdog fifo(dir.filePath("fifo"));
        QVERIFY(fifo.made());

        QFile opened;
        QString reason;
        FileOpening opening = FileOpening::Failed;
        QVERIFY2(fifo.runsWithoutBlocking(
                         [&] { opening = openRegularFileForReading(opened, path, &reason); }),
                 "opening waited for a writer");

        QTEST(opening, "opening");
        QTEST(reason, "reason");
        QCOMPARE(opened.isOpen(), opening == FileOpening::Opened);
        if (opened.isOpen())
            QCOMPARE(opened.readAll(), QByteArray("0123456789"));
    }

    // count stands for the size taken when the file was opened; a larger
    // count than the file holds is a file that shrank meanwhile.
    void appendsAllOrNothing_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("read");
        QTest::newRow("the whole file") << qint64(10) << true;
        QTest::newRow("its beginning") << qint64(4) << true;
        QTest::newRow("shrank by one byte") << qint64(11) << false;
        QTest::newRow("shrank to a tenth") << qint64(100) << false;
    }

    void appendsAllOrNothing()
    {
        QFETCH(qint64, count);
        QFETCH(bool, read);
        const QString path = scratch.filePath("lesson.lec");
        writeFile(path, "0123456789");
        QFile file;
        QCOMPARE(openRegularFileForReading(file, path), FileOpening::Opened);
        std::vector<unsigned char> bytes = {'>'};

        QString reason;
        QCOMPARE(appendFromFile(file, count, bytes, &reason), read);

        const QByteArray expected = read ? ">" + QByteArray("0123456789").left(int(count))
                                         : QByteArray(">");
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())),
                 expected);
        if (!read)
            QCOMPARE(reason, QStringLiteral("the file became shorter while it was read (10 of "
                                            "%1 bytes)")
                                 .arg(count));
    }

    // Files of the kernel's sysfs give their size as a page and deliver a
    // few bytes: the same as a file that shrank after it was opened.
    void lessonFileThatDeliversLessThanItsSizeIsRefused()
    {
        const QString path = QStringLiteral("/sys/devices/system/cpu/online");
        const QFileInfo info(path);
        QFile file(path);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly)
            || file.readAll().size() >= info.size())
            QSKIP("no file here is shorter than its size");

        const LessonFile::ReadResult result = LessonFile::read(path);

        QCOMPARE(result.status, LessonFile::Status::CannotOpen);
        QVERIFY(!result.lesson);
        QVERIFY2(result.reason.startsWith("the file became shorter while it was read"),
                 qPrintable(result.reason));
    }
};

QTEST_GUILESS_MAIN(TstRegularFile)
#include "tst_regularfile.moc"
