#include "countingnew.h"
#include "fifowatchdog.h"
#include "lessonrecordbytes.h"
#include "memorylimit.h"
#include "profiletesting.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/lessonfile.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A version 148 lesson "Tiere" with one card and no sub-lessons, filed under
// the category "Alt".
QByteArray oneCardLesson()
{
    Bytes r;
    r.u32(148).str(std::string(32, '0')).qstr("Tiere");
    r.u32(1).add(cardRecord148("Hund", "dog", "", 0, 0, 2, 3, true, 19000, 0));
    r.u32(0).u8(5).add(emptyCategoryRecord("Alt", true));
    return toArray(r.bytes);
}

// A version 148 lesson "Laute" with one card whose question carries the
// audio file "hund.wav" (four bytes), filed under "Tiere", selected for the
// box methods.
QByteArray audioLesson()
{
    Bytes card;
    card.u32(148).qstr("Hund").qstr("dog").qstr("bellt");
    card.u8(1).i32(4).u8(3).i32(7);          // reverse box and count, box and count
    card.boolean(false).boolean(true);        // not multiple choice, active
    card.i32(19500).i32(19400).i32(2);        // last learned, wrong day, wrong today
    card.boolean(false).boolean(false);       // no pictures
    card.boolean(true).str(QByteArray("RIFF", 4)).qstr("hund.wav"); // question audio
    card.boolean(false);                      // no answer audio
    card.boolean(false).boolean(false);       // no mind maps
    card.i32(1);                              // reserved flag

    Bytes r;
    r.u32(148).str(std::string(32, '0')).qstr("Laute");
    r.u32(1).add(card);
    r.u32(0).u8(5).add(emptyCategoryRecord("Tiere", true));
    return toArray(r.bytes);
}

// A version 148 lesson with one card and the given sub-lessons, filed under
// "Alt", whose category record carries the given lessons.
ByteVector lessonCarrying(const QString &name, const std::vector<ByteVector> &subLessons,
                          const std::vector<ByteVector> &carried)
{
    Bytes r;
    r.u32(148).str(std::string(32, '0')).qstr(name);
    r.u32(1).add(cardRecord148(name, "answer", "", 0, 0, 1, 1, true, 19000, 0));
    r.u32(static_cast<uint32_t>(subLessons.size()));
    for (const ByteVector &sub : subLessons)
        r.add(sub);
    r.u8(5).u32(100).str("Alt").boolean(true).u32(static_cast<uint32_t>(carried.size()));
    for (const ByteVector &lesson : carried)
        r.add(lesson);
    return r.bytes;
}

} // namespace

class TestLessonFile : public QObject
{
    Q_OBJECT

private slots:
    void decodesAHandWrittenLesson()
    {
        const LessonFile::ReadResult result = LessonFile::decode(oneCardLesson());
        QCOMPARE(result.status, LessonFile::Status::Ok);
        QCOMPARE(result.lesson->name, QStringLiteral("Tiere"));
        QCOMPARE(result.lesson->cards.size(), 1);
        QCOMPARE(result.lesson->cards[0]->box, int8_t(2));
        QCOMPARE(result.lesson->methodMask, uint8_t(5));
    }

    void bytesAfterTheRecordAreLoggedAndIgnored()
    {
        profiletesting::clearErrorLog();
        const LessonFile::ReadResult result = LessonFile::decode(oneCardLesson() + "pad");
        QCOMPARE(result.status, LessonFile::Status::Ok);
        QCOMPARE(result.lesson->name, QStringLiteral("Tiere"));
        QCOMPARE(profiletesting::errorLogMessages(),
                 QStringList{QStringLiteral("3 bytes after the record ignored")});
    }

    void handWrittenLessonWithAudioBothWays()
    {
        const QByteArray bytes = audioLesson();
        const LessonFile::ReadResult result = LessonFile::decode(bytes);
        QCOMPARE(result.status, LessonFile::Status::Ok);
        CMXLection &lesson = *result.lesson;
        QCOMPARE(lesson.name, QStringLiteral("Laute"));
        QCOMPARE(lesson.kategorie.name, std::string("Tiere"));
        QCOMPARE(lesson.cards.size(), 1);
        const CMXVocable &card = *lesson.cards[0];
        QCOMPARE(card.questionText, QStringLiteral("Hund"));
        QCOMPARE(card.answerText, QStringLiteral("dog"));
        QCOMPARE(card.mnemonicText, QStringLiteral("bellt"));
        QCOMPARE(card.reverseBox, int8_t(1));
        QCOMPARE(card.reverseTimesAnswered, 4);
        QCOMPARE(card.box, int8_t(3));
        QCOMPARE(card.timesAnswered, 7);
        QVERIFY(card.active);
        QCOMPARE(card.lastLearnDay, 19500);
        QCOMPARE(card.wrongDay, 19400);
        QCOMPARE(card.wrongCountToday, 2);
        QVERIFY(card.hasQuestionAudio);
        QCOMPARE(card.questionAudio, QByteArray("RIFF"));
        QCOMPARE(card.questionAudioSize, 4);
        QCOMPARE(card.questionAudioNameText, QStringLiteral("hund.wav"));
        QVERIFY(!card.hasAnswerAudio);
        QVERIFY(!card.hasQuestionImage && !card.hasQuestionMindMap);

        // Written back, the record is the same bytes.
        QTemporaryDir dir;
        const QString path = dir.filePath("laute.lec");
        QVERIFY(LessonFile::write(lesson, path));
        QCOMPARE(readFile(path), bytes);
    }

    void refusesWhatIsNoLesson_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<LessonFile::Status>("status");
        const QByteArray good = oneCardLesson();
        QTest::newRow("empty") << QByteArray() << LessonFile::Status::NotALesson;
        QTest::newRow("three bytes") << good.left(3) << LessonFile::Status::NotALesson;
        QTest::newRow("version 0") << toArray(Bytes().u32(0).u32(0).bytes)
                                   << LessonFile::Status::NotALesson;
        QTest::newRow("version 1518") << toArray(Bytes().u32(1518).u32(0).bytes)
                                      << LessonFile::Status::NotALesson;
        QTest::newRow("version word only") << good.left(4) << LessonFile::Status::Malformed;
        QTest::newRow("cut in the name") << good.left(45) << LessonFile::Status::Malformed;
        QTest::newRow("cut in the card") << good.left(good.size() / 2)
                                         << LessonFile::Status::Malformed;
        QTest::newRow("cut before the category") << good.left(good.size() - 10)
                                                 << LessonFile::Status::Malformed;
        QByteArray huge = good;
        // The card count claims far more cards than the bytes can hold.
        huge.replace(4 + 4 + 32 + 4 + 10, 4, QByteArray("\xff\xff\xff\x7f", 4));
        QTest::newRow("oversized card count") << huge << LessonFile::Status::Malformed;
    }

    void refusesWhatIsNoLesson()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(LessonFile::Status, status);
        const LessonFile::ReadResult result = LessonFile::decode(bytes);
        QCOMPARE(result.status, status);
        QVERIFY(!result.lesson);
        QVERIFY(!result.reason.isEmpty());
    }

    void importedLessonTakesThePathAndTheCategory()
    {
        // A version 102 record: name "Imported", two dropped strings, no cards.
        const QByteArray bytes = toArray(Bytes().u32(102).str("a").str("b").u32(0).bytes);
        const LessonFile::ReadResult result = LessonFile::decode(bytes);
        QCOMPARE(result.status, LessonFile::Status::Ok);
        QCOMPARE(result.lesson->name, QStringLiteral("Imported"));

        CMXLection *sub =
                result.lesson->subLections.append(std::make_unique<CMXLection>("Unter"));
        LessonFile::adoptLoadedLesson(*result.lesson, "/daten/alt.lec", "Verben");
        QCOMPARE(result.lesson->name, QStringLiteral("/daten/alt.lec"));
        QCOMPARE(result.lesson->kategorie.name, std::string("Verben"));
        QCOMPARE(sub->kategorie.name, std::string("Verben"));

        LessonFile::adoptLoadedLesson(*sub, "/x.lec", "Verben");
        QCOMPARE(sub->name, QStringLiteral("Unter"));
    }

    void writesAndReadsBack()
    {
        QTemporaryDir dir;
        const LessonFile::ReadResult original = LessonFile::decode(oneCardLesson());
        CMXLection *sub =
                original.lesson->subLections.append(std::make_unique<CMXLection>("Katzen"));
        sub->parentLection = original.lesson.get();

        const QString path = dir.filePath("tiere.lec");
        QString reason;
        QVERIFY2(LessonFile::write(*original.lesson, path, &reason), qPrintable(reason));
        QCOMPARE(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup),
                 QFileDevice::Permissions());

        const LessonFile::ReadResult back = LessonFile::read(path);
        QCOMPARE(back.status, LessonFile::Status::Ok);
        QCOMPARE(back.lesson->name, QStringLiteral("Tiere"));
        QCOMPARE(back.lesson->subLections.size(), 1);
        QCOMPARE(back.lesson->subLections[0]->name, QStringLiteral("Katzen"));
        QCOMPARE(back.lesson->cards[0]->questionText, original.lesson->cards[0]->questionText);
    }

    // Megabytes of card text: every text comes back whole and in its own
    // card; a file cut short is refused with nothing kept.
    void largeLessonReadsBackWhole_data()
    {
        QTest::addColumn<int>("cutBytes");
        QTest::newRow("whole") << 0;
        QTest::newRow("cut short at the end") << 3;
    }

    void largeLessonReadsBackWhole()
    {
        QFETCH(int, cutBytes);
        CMXLection lesson("Gross");
        for (int i = 0; i < 700; ++i) {
            CMXVocable *card = lesson.cards.append(std::make_unique<CMXVocable>());
            card->setQuestion(QStringLiteral("Frage %1 ").arg(i) + QString(400 + i, QChar(0x20ac)));
            card->setAnswer(QString(300 + 7 * i, QChar(u'a' + i % 26)) + QChar(0xd83d) + QChar(0xde00));
            if (i % 3)
                card->setMnemonic(QStringLiteral("Hilfe %1").arg(i));
            card->box = static_cast<int8_t>(i % 6);
        }
        ByteVector record;
        lesson.serialize(record);
        QVERIFY(record.size() > (std::size_t(2) << 20));
        record.resize(record.size() - cutBytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("gross.lec");
        writeFile(path, toArray(record));

        const LessonFile::ReadResult back = LessonFile::read(path);
        if (cutBytes) {
            QCOMPARE(back.status, LessonFile::Status::Malformed);
            QVERIFY(!back.lesson);
        } else {
            QCOMPARE(back.status, LessonFile::Status::Ok);
            QCOMPARE(back.lesson->cards.size(), lesson.cards.size());
            for (int i = 0; i < lesson.cards.size(); ++i) {
                const CMXVocable *read = back.lesson->cards[i];
                const CMXVocable *written = lesson.cards[i];
                QCOMPARE(read->questionText, written->questionText);
                QCOMPARE(read->answerText, written->answerText);
                QCOMPARE(read->mnemonicText, written->mnemonicText);
                QCOMPARE(read->box, written->box);
            }
        }
    }

    void missingFileCannotBeOpened()
    {
        QTemporaryDir dir;
        const LessonFile::ReadResult result = LessonFile::read(dir.filePath("fehlt.lec"));
        QCOMPARE(result.status, LessonFile::Status::CannotOpen);
        QVERIFY(!result.lesson);
    }

    void refusesAFifoWithoutWaiting()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("pipe.lec");
        FifoWatchdog fifo(path);
        QVERIFY(fifo.made());
        LessonFile::ReadResult result;
        QVERIFY2(fifo.runsWithoutBlocking([&] { result = LessonFile::read(path); }),
                 "reading waited for a writer");
        QCOMPARE(result.status, LessonFile::Status::CannotOpen);
        QVERIFY(!result.lesson);
    }

    // The size is judged before anything is read: a sparse file of 40 GiB
    // would otherwise be read into memory.
    void sizeLimitComesBeforeReading_data()
    {
        QTest::addColumn<qint64>("sparseSize"); // 0: a real lesson file
        QTest::addColumn<qint64>("limitAbove"); // limit minus the file's size; -1: the default
        QTest::addColumn<LessonFile::Status>("status");
        QTest::newRow("one byte below the limit") << qint64(0) << qint64(1) << LessonFile::Status::Ok;
        QTest::newRow("at the limit") << qint64(0) << qint64(0) << LessonFile::Status::NotALesson;
        QTest::newRow("sparse at the default limit")
                << LessonFile::kMaxFileSize << qint64(-1) << LessonFile::Status::NotALesson;
        QTest::newRow("sparse 40 GiB") << (qint64(40) << 30) << qint64(-1)
                                       << LessonFile::Status::NotALesson;
    }

    void sizeLimitComesBeforeReading()
    {
        QFETCH(qint64, sparseSize);
        QFETCH(qint64, limitAbove);
        QTemporaryDir dir;
        const QString path = dir.filePath("gross.lec");
        if (sparseSize > 0)
            QVERIFY(makeSparseFile(path, sparseSize));
        else
            writeFile(path, oneCardLesson());
        const qint64 size = QFileInfo(path).size();
        const qint64 limit = limitAbove < 0 ? LessonFile::kMaxFileSize : size + limitAbove;
        // Far less memory than the files: reading one would fail.
        LessonFile::ReadResult result;
        {
            AddressSpaceLimit limitMemory(qint64(256) << 20);
            result = LessonFile::read(path, limit);
        }
        QTEST(result.status, "status");
    }

    // Running out of memory on a file or a record too large for this machine
    // is a lesson that cannot be read, not the end of the program.
    void outOfMemoryIsNoLesson_data()
    {
        QTest::addColumn<bool>("whileReading");
        QTest::newRow("reading the file") << true;
        QTest::newRow("decoding the record") << false;
    }

    void outOfMemoryIsNoLesson()
    {
        if (kSanitized)
            QSKIP("a sanitizer reserves more address space than the limit leaves");
        QFETCH(bool, whileReading);
        QTemporaryDir dir;
        const QString path = dir.filePath("gross.lec");
        ByteVector record;
        if (whileReading) {
            // Under the size limit, but more than memory allows.
            QVERIFY(makeSparseFile(path, qint64(3) << 29));
        } else {
            // A question of 64 MiB, which the decoder copies into a string.
            CMXLection lesson("Gross");
            lesson.cards.append(std::make_unique<CMXVocable>())
                    ->setQuestion(QString(32 << 20, QLatin1Char('x')));
            lesson.serialize(record);
        }
        LessonFile::ReadResult result;
        {
            AddressSpaceLimit limitMemory(qint64(48) << 20);
            result = whileReading ? LessonFile::read(path) : LessonFile::decode(record);
        }
        QCOMPARE(result.status, LessonFile::Status::Malformed);
        QVERIFY(!result.lesson);
        QVERIFY(result.reason.contains("memory"));
    }

    // Memory may run out at any allocation while a lesson with over a
    // megabyte of card text is read: the lesson is then refused as out of
    // memory, the program goes on and nothing read stays behind.
    void outOfMemoryAtAnyAllocationIsNoLesson()
    {
        CMXLection lesson("Viel Text");
        for (int i = 0; i < 12; ++i) {
            CMXVocable *card = lesson.cards.append(std::make_unique<CMXVocable>());
            card->setQuestion(QString(40000 + i, QChar(0x20ac)));
            card->setAnswer(QString(9000 + i, QChar(u'a' + i)));
        }
        ByteVector record;
        lesson.serialize(record);
        QVERIFY(record.size() > (std::size_t(1) << 20));
        // Whatever is made once per program is made before counting.
        LessonFile::decode(record);

        bool reached = true;
        for (long n = 1; reached; ++n) {
            const long live = CountingNew::liveCount();
            LessonFile::ReadResult result;
            {
                CountingNew::FailNth fail(n);
                result = LessonFile::decode(record);
                reached = CountingNew::FailNth::reached();
            }
            if (result.status == LessonFile::Status::Ok) {
                QCOMPARE(result.lesson->cards.size(), lesson.cards.size());
                for (int i = 0; i < lesson.cards.size(); ++i) {
                    QCOMPARE(result.lesson->cards[i]->questionText, lesson.cards[i]->questionText);
                    QCOMPARE(result.lesson->cards[i]->answerText, lesson.cards[i]->answerText);
                }
                result.lesson.reset();
            } else {
                QVERIFY2(reached, qPrintable(result.reason));
                QCOMPARE(result.status, LessonFile::Status::Malformed);
                QVERIFY(!result.lesson);
                QVERIFY(result.reason.contains("memory"));
            }
            QCOMPARE(CountingNew::liveCount().load(), live);
        }
    }

    // Lessons carried in the category records of a loaded lesson and of its
    // sub-lessons are released as soon as the file is read, with what they
    // hold, and counted in the log; the lesson itself is whole.
    void carriedLessonsAreReleased()
    {
        const ByteVector record = lessonCarrying(
            QStringLiteral("Tiere"),
            {lessonCarrying(QStringLiteral("Unter"), {},
                            {lessonCarrying(QStringLiteral("Fremd 3"), {}, {})})},
            {lessonCarrying(QStringLiteral("Fremd 1"), {},
                            {lessonCarrying(QStringLiteral("Innen"), {}, {})}),
             lessonCarrying(QStringLiteral("Fremd 2"),
                            {lessonCarrying(QStringLiteral("Fremd 2 unten"), {}, {})}, {})});
        QTemporaryDir dir;
        const QString path = dir.filePath("tiere.lec");
        writeFile(path, toArray(record));
        // Whatever is made once per program is made before counting.
        LessonFile::read(path);
        profiletesting::clearErrorLog();

        const long live = CountingNew::liveCount();
        LessonFile::ReadResult result = LessonFile::read(path);
        QCOMPARE(result.status, LessonFile::Status::Ok);
        CMXLection *lesson = result.lesson.get();
        QCOMPARE(lesson->name, QStringLiteral("Tiere"));
        QCOMPARE(lesson->cards.size(), 1);
        QCOMPARE(lesson->subLections.size(), 1);
        QCOMPARE(lesson->subLections[0]->name, QStringLiteral("Unter"));
        QCOMPARE(lesson->kategorie.name, std::string("Alt"));
        QVERIFY(lesson->kategorie.lectionList.isEmpty());
        QVERIFY(lesson->subLections[0]->kategorie.lectionList.isEmpty());
        const QStringList log = profiletesting::errorLogMessages();
        QVERIFY2(log.contains(QStringLiteral(
                     "info: 3 lessons carried in the lesson's category records ignored")),
                 qPrintable(log.join(QLatin1Char('\n'))));

        // Filed as a user's load files it, then destroyed with its tree:
        // nothing of the file is left.
        LessonFile::adoptLoadedLesson(*lesson, path, QStringLiteral("Neu"));
        result.lesson.reset();
        QCOMPARE(CountingNew::liveCount().load(), live);
    }

    void failedWriteKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("tiere.lec");
        const QByteArray old("old bytes");
        writeFile(path, old);

        const LessonFile::ReadResult lesson = LessonFile::decode(oneCardLesson());
        // Files may not grow beyond 16 bytes: the write fails part-way, as
        // on a full disk.
        QString reason;
        bool written = false;
        {
            const FileSizeLimit limit(16);
            written = LessonFile::write(*lesson.lesson, path, &reason);
        }

        QVERIFY(!written);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(readFile(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"tiere.lec"});
    }
};

QTEST_GUILESS_MAIN(TestLessonFile)
#include "tst_lessonfile.moc"
