/*
 * Exercises CMXException's two independent message fields (Qt text and narrow std::string) and
 * writeErrorLog, which appends time-stamped entries to a log under the home folder. Every test
 * runs with HOME pointed at a temporary folder, and init deletes the log folder first, so each
 * test starts with no log. Entries are checked by reading the whole file back and parsing it with
 * kEntry from its first byte, so any byte outside a well-formed entry leaves the parse incomplete.
 * Two tests start threads to check that concurrent appends stay whole and that
 * CSingleton::instance yields one object.
 */
#include "encoding/cmxexception.h"
#include "storage/errorlog.h"

#include <QtTest>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

namespace {

// One entry: head line "dd.MM.yyyy, HH:mm:ss [1517] " and the message after
// a tab, both ended by CR LF.
const QRegularExpression kEntry(
    QStringLiteral("(\\d\\d\\.\\d\\d\\.\\d{4}, \\d\\d:\\d\\d:\\d\\d) \\[1517\\] \\r\\n\\t([^\\r\\n]*)\\r\\n"));

QByteArray readLog()
{
    // The path is built here rather than taken from errorLogPath, so a wrong errorLogPath shows up
    // as a missing or different file.
    QFile file(QDir::homePath() + QStringLiteral("/.Kognitra/kognitra_errorlog.log"));
    // A missing log reads as empty, which entriesOf turns into no entries with whole set to true.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// The messages of all entries, in file order; fails on any stray byte.
QStringList entriesOf(const QByteArray &log, bool *whole)
{
    // Latin-1 maps each byte to one character, so match offsets equal byte offsets and 8-bit
    // message bytes still count as message characters.
    const QString text = QString::fromLatin1(log);
    QStringList messages;
    qsizetype at = 0;
    while (at < text.size()) {
        // Anchoring at the offset makes the match start exactly at at, so a stray byte ends the
        // loop instead of being skipped.
        const QRegularExpressionMatch m =
            kEntry.match(text, at, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            break;
        messages << m.captured(2);
        // The next entry must begin right where this one ended.
        at = m.capturedEnd();
    }
    *whole = at == text.size();
    return messages;
}

} // namespace

class TestErrorLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void defaultException();
    void exceptionFromQtText();
    void exceptionFromNarrowText();
    void copiesAndSetMessage();
    void derivedExceptionCaughtByBase();

    void firstEntryCreatesFolderAndFile();
    void entryLayoutAndTime();
    void entriesAppendInCallOrder();
    void emptyMessage();
    void messageWithLineBreaksIsWrittenUnchanged();
    void umlautsInTheSystemEncoding();
    void existingLogIsAppendedTo();
    void logAndFolderArePrivate_data();
    void logAndFolderArePrivate();
    void unwritableHomeDropsTheEntry();
    void appendsFromTwoThreadsNeverInterleave();
    void singletonIsOneObject();

private:
    // HOME points here for every test; the folder is removed with the test object.
    QTemporaryDir m_home;
};

void TestErrorLog::initTestCase()
{
    QVERIFY(m_home.isValid());
    // QDir::homePath reads HOME on Unix; the comparison proves the redirect took effect before any
    // log is written.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QCOMPARE(QDir::homePath(), QDir::cleanPath(m_home.path()));
}

void TestErrorLog::init()
{
    // HOME is set again because unwritableHomeDropsTheEntry points it at a file; removing
    // .Kognitra leaves both folder and log absent.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QDir(m_home.path() + QStringLiteral("/.Kognitra")).removeRecursively();
}

void TestErrorLog::defaultException()
{
    const CMXException e;
    QCOMPARE(e.message, QStringLiteral("CMXException occured, no description was given."));
    // With no argument only the Qt text is filled; the narrow text stays empty.
    QVERIFY(e.narrowMessage.empty());
}

void TestErrorLog::exceptionFromQtText()
{
    const CMXException e(QStringLiteral("Profil \u00e4 fehlt"));
    QCOMPARE(e.message, QStringLiteral("Profil \u00e4 fehlt"));
    QVERIFY(e.narrowMessage.empty());

    const CMXDeserializationException d(QStringLiteral("kurz"));
    QCOMPARE(d.message, QStringLiteral("kurz"));
    QVERIFY(d.narrowMessage.empty());
}

void TestErrorLog::exceptionFromNarrowText()
{
    const CMXException e(std::string("narrow \xe4"));
    // The narrow constructor leaves the Qt text empty; the 8-bit byte is kept exactly as given.
    QVERIFY(e.message.isEmpty());
    QCOMPARE(e.narrowMessage, std::string("narrow \xe4"));
}

void TestErrorLog::copiesAndSetMessage()
{
    CMXException original(std::string("eight bit"));
    // setMessage replaces only the Qt text; the narrow text from the constructor survives, as the
    // copy shows.
    original.setMessage(QStringLiteral("wide"));
    const CMXException copy(original);
    QCOMPARE(copy.message, QStringLiteral("wide"));
    QCOMPARE(copy.narrowMessage, std::string("eight bit"));

    // The copy owns its text, so later changes to the original do not reach it.
    original.setMessage(QStringLiteral("changed"));
    QCOMPARE(copy.message, QStringLiteral("wide"));

    const CMXDeserializationException d(QStringLiteral("short"));
    const CMXDeserializationException dCopy(d);
    QCOMPARE(dCopy.message, QStringLiteral("short"));
}

void TestErrorLog::derivedExceptionCaughtByBase()
{
    QString caught;
    try {
        throw CMXDeserializationException(QStringLiteral("x"));
    } catch (const CMXException &e) {
        caught = e.message;
    }
    QCOMPARE(caught, QStringLiteral("x"));

    bool derivedHandler = false;
    bool baseHandler = false;
    try {
        // A plain CMXException does not match the derived handler and passes through to the outer
        // base handler.
        try {
            throw CMXException(QStringLiteral("plain"));
        } catch (const CMXDeserializationException &) {
            derivedHandler = true;
        }
    } catch (const CMXException &) {
        baseHandler = true;
    }
    QVERIFY(!derivedHandler);
    QVERIFY(baseHandler);
}

void TestErrorLog::firstEntryCreatesFolderAndFile()
{
    const QString folder = m_home.path() + QStringLiteral("/.Kognitra");
    QVERIFY(!QFileInfo::exists(folder));
    // The log path follows the current home folder.
    QCOMPARE(errorLogPath(), QDir::homePath() + QStringLiteral("/.Kognitra/kognitra_errorlog.log"));

    writeErrorLog(QStringLiteral("hello"));

    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/kognitra_errorlog.log")));
    bool whole = false;
    QCOMPARE(entriesOf(readLog(), &whole), QStringList{QStringLiteral("hello")});
    QVERIFY(whole);
}

void TestErrorLog::entryLayoutAndTime()
{
    // The stamp has whole seconds, so one second of margin on each side plus the dropped
    // milliseconds below keep the check from failing at a second boundary.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    writeErrorLog(QStringLiteral("info: saved"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    const QByteArray log = readLog();
    // "dd.MM.yyyy, HH:mm:ss" is 20 characters; everything after it is fixed.
    QCOMPARE(log.size(), 20 + qsizetype(sizeof(" [1517] \r\n\tinfo: saved\r\n")) - 1);
    QCOMPARE(log.mid(20), QByteArray(" [1517] \r\n\tinfo: saved\r\n"));
    const QDateTime stamp =
        QDateTime::fromString(QString::fromLatin1(log.left(20)), QStringLiteral("dd.MM.yyyy, HH:mm:ss"));
    QVERIFY2(stamp.isValid(), log.left(20).constData());
    // Dropping the milliseconds rounds before down to a whole second, for example 12:00:04.700
    // becomes 12:00:04.000.
    QVERIFY(stamp >= before.addMSecs(-before.time().msec()));
    QVERIFY(stamp <= after);
}

void TestErrorLog::entriesAppendInCallOrder()
{
    writeErrorLog(QStringLiteral("first"));
    writeErrorLog(QStringLiteral("second"));
    const QByteArray log = readLog();
    bool whole = false;
    QCOMPARE(entriesOf(log, &whole), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    QVERIFY(whole);
    QVERIFY(log.endsWith("\r\n"));
    // Each entry ends two lines, so two entries give four CR LF pairs; the next check shows no
    // line end was turned into CR CR LF.
    QCOMPARE(log.count("\r\n"), 4);
    QVERIFY(!log.contains("\r\r"));
}

void TestErrorLog::emptyMessage()
{
    // A null QString still yields a complete entry whose message line is empty.
    writeErrorLog(QString());
    const QByteArray log = readLog();
    QVERIFY(log.endsWith(" [1517] \r\n\t\r\n"));
    bool whole = false;
    QCOMPARE(entriesOf(log, &whole), QStringList{QString()});
    QVERIFY(whole);
}

void TestErrorLog::messageWithLineBreaksIsWrittenUnchanged()
{
    const QString message = QStringLiteral("caught at x\r\n\tOffset: 1\nend");
    writeErrorLog(message);
    const QByteArray log = readLog();
    // The embedded CR LF, tab and bare LF are not escaped, so the file holds them byte for byte
    // after the entry's own tab.
    QVERIFY(log.endsWith(QByteArray(" [1517] \r\n\t") + message.toLatin1() + "\r\n"));
}

// The log is read with the system's tools: its text is in the system's
// 8-bit encoding (UTF-8 here), not Latin-1.
void TestErrorLog::umlautsInTheSystemEncoding()
{
    const QString message = QStringLiteral("Profil von J\u00fcrgen M\u00e4\u00dfig nicht lesbar");
    writeErrorLog(message);
    const QByteArray log = readLog();
    // toLocal8Bit gives the bytes in the system encoding, and the next check pins the exact bytes
    // expected on this system.
    QVERIFY(log.endsWith(QByteArray(" [1517] \r\n\t") + message.toLocal8Bit() + "\r\n"));
    QVERIFY(log.contains("J\xc3\xbcrgen M\xc3\xa4\xc3\x9fig"));
}

void TestErrorLog::existingLogIsAppendedTo()
{
    // The inner scope closes the file before writeErrorLog opens it.
    QVERIFY(QDir().mkpath(m_home.path() + QStringLiteral("/.Kognitra")));
    {
        QFile file(errorLogPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("older entries\r\n");
    }
    writeErrorLog(QStringLiteral("new"));
    const QByteArray log = readLog();
    // Existing content is kept in front and the new entry is added after it.
    QVERIFY(log.startsWith("older entries\r\n"));
    QVERIFY(log.endsWith(" [1517] \r\n\tnew\r\n"));
}

void TestErrorLog::logAndFolderArePrivate_data()
{
    // When true, the folder and an empty log already exist with permissions open to group and
    // others.
    QTest::addColumn<bool>("olderWideFiles");
    QTest::newRow("first entry") << false;
    QTest::newRow("log and folder of an older version, readable by all") << true;
}

void TestErrorLog::logAndFolderArePrivate()
{
    QFETCH(bool, olderWideFiles);
    const QString folder = m_home.path() + QStringLiteral("/.Kognitra");
    const QByteArray log = QFile::encodeName(errorLogPath());
    // umask 022 leaves new files readable by group and others by default, so 0700 and 0600 can
    // only come from writeErrorLog itself; the old mask is restored right after.
    const mode_t oldMask = umask(022);
    if (olderWideFiles) {
        QVERIFY(QDir().mkpath(folder));
        QFile old(errorLogPath());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        // Widening an existing folder and log shows that writeErrorLog narrows them too, not just
        // new ones.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        QCOMPARE(::chmod(log.constData(), 0644), 0);
    }
    writeErrorLog(QStringLiteral("names a user"));
    umask(oldMask);

    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &info), 0);
    // Masking with 0777 keeps the permission bits and drops the file type bits.
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
    QCOMPARE(::stat(log.constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    bool whole = false;
    // last() holds for both rows; the older log created above is empty, so there is one entry
    // either way.
    QCOMPARE(entriesOf(readLog(), &whole).last(), QStringLiteral("names a user"));
}

void TestErrorLog::unwritableHomeDropsTheEntry()
{
    // A home that is a plain file: neither the folder nor the log can be
    // made. The entry is dropped without a word to the caller.
    const QString fileHome = m_home.path() + QStringLiteral("/not-a-folder");
    {
        QFile file(fileHome);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // mkpath under a regular file fails, so writeErrorLog must return without throwing and without
    // touching the file.
    qputenv("HOME", QFile::encodeName(fileHome));
    writeErrorLog(QStringLiteral("lost"));
    QVERIFY(!QFileInfo::exists(fileHome + QStringLiteral("/.Kognitra")));
    QFile file(fileHome);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file keeps its single byte, so nothing was appended to it.
    QCOMPARE(file.readAll(), QByteArray("x"));
}

void TestErrorLog::appendsFromTwoThreadsNeverInterleave()
{
    constexpr int kPerThread = 60;
    // Messages longer than a text stream's buffer reach the file in several
    // writes, so only the lock keeps an entry in one piece.
    const QString padding(40000, QLatin1Char('.'));
    // padding is captured by value, so each thread holds its own copy; each thread writes its
    // numbers 0 to 59 in order.
    auto writer = [padding](QChar tag) {
        return [padding, tag] {
            for (int k = 0; k < kPerThread; ++k)
                writeErrorLog(QString(tag) + QString::number(k) + padding);
        };
    };
    QThread *a = QThread::create(writer(QLatin1Char('A')));
    QThread *b = QThread::create(writer(QLatin1Char('B')));
    a->start();
    b->start();
    // wait returns false after 60 s, which fails the test instead of blocking it.
    QVERIFY(a->wait(60000));
    QVERIFY(b->wait(60000));
    delete a;
    delete b;

    bool whole = false;
    const QStringList messages = entriesOf(readLog(), &whole);
    QVERIFY(whole);
    // No entry was lost or merged: 60 from each thread.
    QCOMPARE(messages.size(), 2 * kPerThread);
    int nextA = 0;
    int nextB = 0;
    for (const QString &m : messages) {
        QVERIFY2(m.endsWith(padding), qPrintable(m));
        // The number sits between the tag and the padding; for "A17" plus padding, mid(1, 2) gives
        // "17".
        const int number = m.mid(1, m.size() - 1 - padding.size()).toInt();
        // Entries of the two threads may mix freely, but each thread's own numbers must rise by
        // one.
        if (m.startsWith(QLatin1Char('A')))
            QCOMPARE(number, nextA++);
        else if (m.startsWith(QLatin1Char('B')))
            QCOMPARE(number, nextB++);
        else
            QFAIL(qPrintable(m));
    }
    QCOMPARE(nextA, kPerThread);
    QCOMPARE(nextB, kPerThread);
}

void TestErrorLog::singletonIsOneObject()
{
    CSingleton *seen[2] = {nullptr, nullptr};
    // Both threads call instance at the same time, so a first-use race would show as two different
    // pointers.
    QThread *a = QThread::create([&seen] { seen[0] = CSingleton::instance(); });
    QThread *b = QThread::create([&seen] { seen[1] = CSingleton::instance(); });
    a->start();
    b->start();
    QVERIFY(a->wait(10000));
    QVERIFY(b->wait(10000));
    delete a;
    delete b;
    QVERIFY(seen[0]);
    QCOMPARE(seen[0], seen[1]);
    // The main thread gets the same object afterwards.
    QCOMPARE(CSingleton::instance(), seen[0]);
}

QTEST_GUILESS_MAIN(TestErrorLog)
#include "tst_errorlog.moc"
