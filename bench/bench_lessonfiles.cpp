// Lesson files and CSV files of one large lesson: the time of each against
// what this machine needs at least for the same bytes, and the peak memory of
// the lesson file save and load against the file size. Runs in a scratch
// HOME with the offscreen platform; prints one report.
//
//   bench_lessonfiles [cards]          (default 5,000)
//
// Lesson file limits: save = a fresh buffer of the file's size, a copy of the
// bytes into it and the safe write with its sync to disk; load = a fresh
// buffer and reading the file into it. Goals: save and load each within 1.5x
// their limit, peak memory within 1.5x (save) and 2.5x (load) the file size;
// CSV export and import of 5,000 cards under 80 ms each.

#include "app/cmxdataholder.h"
#include "encoding/serialization.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/cmxappsettings.h"
#include "storage/csvfile.h"
#include "storage/lessonfile.h"
#include "storage/savefile.h"

#include "benchsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kRepeats = 5;

// Median of kRepeats runs in ms; prepare runs untimed before each. With
// trim, memory freed before is given back first, so that the work touches
// fresh pages as at its first run in a program.
double measure(const std::function<void()> &prepare, const std::function<void()> &work,
               bool trim = true)
{
    std::vector<double> runs;
    for (int i = 0; i < kRepeats; ++i) {
        prepare();
        if (trim)
            malloc_trim(0);
        QElapsedTimer timer;
        timer.start();
        work();
        runs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

double measure(const std::function<void()> &work)
{
    return measure([] {}, work);
}

// New-card template texts with 20 to 200 characters of content, one card in
// four with a bold word and a second paragraph, one in ten a plain-text
// multiple-choice answer, every card a mnemonic.
std::unique_ptr<CMXLection> buildLesson(int cards)
{
    std::mt19937 random(1517);
    auto lesson = std::make_unique<CMXLection>(QStringLiteral("Lektion"));
    for (int c = 0; c < cards; ++c) {
        lesson->newCard(standardCardFont());
        CMXVocable *card = lesson->cards.last();
        QString question = content(random);
        if (c % 4 == 0)
            question += QStringLiteral("<span style=\" font-weight:600;\">fett</span></p>\n"
                                       "<p style=\" margin-top:0px; margin-bottom:0px;\">zwei");
        card->setQuestion(card->question().replace(QStringLiteral("Neuer Eintrag"), question));
        if (c % 10 == 0)
            card->setAnswer(QStringLiteral("(*ja*) (#nein#) (#%1#)").arg(content(random)));
        else
            card->setAnswer(card->answer().replace(QStringLiteral("Neuer Eintrag"),
                                                   content(random)));
        card->setMnemonic(content(random));
        card->active = true;
    }
    return lesson;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir scratch;
    if (!useScratchHome(scratch))
        return 1;
    useOffscreenUnlessSet();

    QGuiApplication app(argc, argv);
    const int cards = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 5000;
    CMXDataHolder::instance()->appSettings = new CMXAppSettings;

    const std::unique_ptr<CMXLection> lesson = buildLesson(cards);
    const QString path = scratch.filePath(QStringLiteral("lektion.lec"));
    LessonFile::write(*lesson, path);
    const qint64 fileSize = QFileInfo(path).size();
    const std::size_t size = static_cast<std::size_t>(fileSize);
    std::printf("lesson: %d cards, lesson file %.1f MB\n", cards, double(fileSize) / 1e6);
    std::printf("median of %d runs\n", kRepeats);

    ByteVector fileBytes(size);
    {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        in.read(reinterpret_cast<char *>(fileBytes.data()), fileSize);
    }
    const QString copyPath = scratch.filePath(QStringLiteral("kopie.lec"));
    const double saveLimit = measure([&] {
        FreshBuffer fresh(size);
        std::memcpy(fresh.data, fileBytes.data(), size);
        writeFileSafely(copyPath, fresh.data, size);
    });
    const double loadLimit = measure([&] {
        FreshBuffer fresh(size);
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        in.read(fresh.data, fileSize);
        keep(fresh.data);
    });
    const double save = measure([&] { LessonFile::write(*lesson, copyPath); });
    LessonFile::ReadResult loaded;
    const double load = measure([&] { loaded = {}; }, [&] { loaded = LessonFile::read(path); });
    loaded = {};
    const long savePeak = peakRise([&] { LessonFile::write(*lesson, copyPath); });
    const long loadPeak = peakRise([&] { loaded = LessonFile::read(path); });
    loaded = {};

    std::printf("lesson file:\n");
    std::printf("  save %8.1f ms, limit %8.1f ms, ratio %.2f (goal <= 1.5)\n", save, saveLimit,
                save / saveLimit);
    std::printf("  load %8.1f ms, limit %8.1f ms, ratio %.2f (goal <= 2)\n", load, loadLimit,
                load / loadLimit);
    std::printf("  peak memory / file size: save %.2f (goal <= 1.5), load %.2f (goal <= 2.5)\n",
                double(savePeak) / double(fileSize), double(loadPeak) / double(fileSize));

    QByteArray csv;
    const double exportTime = measure([&] { csv = CsvFile::exportBytes(*lesson); });
    COwnedList<CMXVocable> imported;
    const auto importPrepare = [&] { imported.clear(); };
    // The import reads the file and makes the cards as it goes.
    const QString csvPath = scratch.filePath(QStringLiteral("lektion.csv"));
    writeFileSafely(csvPath, csv);
    const auto importWork = [&] {
        imported = CsvFile::readCards(csvPath, CsvFile::LineType::Plain, standardCardFont()).cards;
    };
    const double importTime = measure(importPrepare, importWork);
    const double importWarm = measure(importPrepare, importWork, false);
    imported.clear();
    std::printf("CSV of %d cards (%.1f MB), goal under 80 ms each at 5,000:\n", cards,
                double(csv.size()) / 1e6);
    std::printf("  export %8.1f ms\n", exportTime);
    std::printf("  import %8.1f ms into fresh pages, %.1f ms into memory freed before\n",
                importTime, importWarm);

    return 0;
}
