// Load and store times of a large profile against what this machine needs at
// least to do the same with the same bytes, and the memory of each against
// the file size. Runs in a scratch HOME; prints one report.
//
//   bench_profiles [lessons [cards per lesson]] [--attachments]
//
// The limit of a store is one fresh buffer of the file's size, a copy into
// it, enciphering in place and the safe write with its sync to disk; that of
// a load is one fresh buffer, reading the file, deciphering in place and the
// safe write of the backup. Both are also given with the fresh buffer in huge
// pages, as the program asks for them. Goals: each within 1.5x its limit, at
// most one fresh buffer of the file's size touched by each besides the
// records, peak memory within 1.5x (store) and 2.5x (load) the file size,
// serialize and deserialize at 1 GB/s or more.

#include "app/cmxdataholder.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/errorlog.h"
#include "storage/profilecipher.h"
#include "user/cmxuser.h"

#include "benchsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRepeats = 5;
constexpr int kPictureBytes = 200 * 1000;
constexpr int kAudioBytes = 1000 * 1000;

struct Options
{
    int lessons = 200;
    int cardsPerLesson = 100;
    bool attachments = false;
};

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Figure
{
    double ms = 0;
    long faults = 0; // minor page faults of the median run
};

// Median of kRepeats runs; prepare runs untimed before each.
Figure measure(const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<Figure> runs;
    for (int i = 0; i < kRepeats; ++i) {
        prepare();
        const long faultsBefore = minorFaults();
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        runs.push_back({ms, minorFaults() - faultsBefore});
    }
    std::sort(runs.begin(), runs.end(),
              [](const Figure &a, const Figure &b) { return a.ms < b.ms; });
    return runs[runs.size() / 2];
}

Figure measure(const std::function<void()> &work)
{
    return measure([] {}, work);
}

Figure sum(std::initializer_list<Figure> parts)
{
    Figure total;
    for (const Figure &part : parts) {
        total.ms += part.ms;
        total.faults += part.faults;
    }
    return total;
}

// A noisy picture whose JPEG form takes about kPictureBytes.
QImage picture(std::mt19937 &random)
{
    QImage image(300, 300, QImage::Format_RGB32);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(channel(random), channel(random), channel(random));
    }
    return image;
}

// Lessons of cards whose question and answer are new-card template texts
// carrying 20 to 200 characters of content; with attachments, one card in
// ten also has a picture and an audio file.
CMXUser *buildUser(const Options &options)
{
    std::mt19937 random(1517);
    auto *user = new CMXUser;
    user->setName("Benchmark");
    user->setPasswordDigest(passwordDigestOf(QStringLiteral("bench")));
    const CMXKategorie kategorie = CMXKategorie::forName("Englisch");
    const QImage image = options.attachments ? picture(random) : QImage();
    QByteArray audio(kAudioBytes, Qt::Uninitialized);
    for (char &byte : audio)
        byte = static_cast<char>(random());
    int number = 0;
    for (int l = 0; l < options.lessons; ++l) {
        auto filed = std::make_unique<CMXLection>(QStringLiteral("Lektion %1").arg(l + 1));
        CMXLection *lesson = filed.get();
        lesson->setKategorie(kategorie);
        for (int c = 0; c < options.cardsPerLesson; ++c, ++number) {
            CMXVocable *card = newContentCard(*lesson, random);
            if (options.attachments && number % 10 == 0) {
                card->setQuestionImage(image, QStringLiteral("bild%1.jpg").arg(number));
                card->setAnswerAudio(audio.constData(), static_cast<int32_t>(audio.size()),
                                     QStringLiteral("ton%1.mp3").arg(number));
            }
            card->active = true;
        }
        user->addLectionToKategorie(filed);
    }
    return user;
}

Options parse(const QStringList &arguments)
{
    Options options;
    QList<int> numbers;
    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--attachments"))
            options.attachments = true;
        else if (argument.toInt() > 0)
            numbers.append(argument.toInt());
    }
    if (options.attachments)
        options.lessons = 10; // 1000 cards, 100 of them with 1.2 MB attached
    if (numbers.size() > 0)
        options.lessons = numbers.at(0);
    if (numbers.size() > 1)
        options.cardsPerLesson = numbers.at(1);
    return options;
}

void printLine(const char *name, const Figure &figure, double bytes)
{
    std::printf("  %-36s %8.1f ms %8ld faults %7.2f GB/s\n", name, figure.ms, figure.faults,
                bytes / figure.ms / 1e6);
}

} // namespace

int main(int argc, char **argv)
{
    // Never the real home: the error log and the settings go to a scratch folder.
    QTemporaryDir scratch;
    if (!useScratchHome(scratch))
        return 1;

    QCoreApplication app(argc, argv);
    const Options options = parse(app.arguments());
    CMXDataHolder *h = CMXDataHolder::instance();
    h->appSettings = new CMXAppSettings;
    const QString profiles = scratch.path() + QStringLiteral("/profiles");
    QDir().mkpath(profiles);
    h->appSettings->setProfilesPath(profiles);

    CMXUser *user = buildUser(options);
    h->currentUser = nullptr;
    h->users.append(user);
    const QString file = h->profileFilePath(QStringLiteral("Benchmark"));

    // The first store encodes the pictures once and leaves the file whose
    // bytes every limit line below works on.
    h->storeProfile(user);
    const qint64 fileSize = QFileInfo(file).size();
    const std::size_t size = static_cast<std::size_t>(fileSize);

    // serialize and deserialize of the record alone; serialize into a buffer
    // that is already there, and into a fresh one of the right capacity
    ByteVector record;
    user->serialize(record);
    const double recordBytes = static_cast<double>(record.size());
    const Figure serializeWarm = measure([&] { record.clear(); }, [&] { user->serialize(record); });
    const Figure serializeFresh = measure(
        [&] {
            ByteVector().swap(record);
            malloc_trim(0);
        },
        [&] {
            record.reserve(size);
            user->serialize(record);
        });
    const Figure serializeHuge = measure(
        [&] {
            ByteVector().swap(record);
            malloc_trim(0);
        },
        [&] {
            reserveLargeBuffer(record, size);
            user->serialize(record);
        });
    CMXUser *probe = nullptr;
    const Figure deserialize = measure(
        [&] {
            delete probe;
            probe = new CMXUser;
            h->currentUser = probe;
        },
        [&] { probe->deserialize(record, 0); });
    delete probe;
    h->currentUser = nullptr;

    // the limit lines, on the file's bytes
    ProfileCipher &cipher = h->ctrlMain.cipher();
    const std::string key = h->retrieveKey(3);
    const std::string iv = h->retrieveIV(3);
    ByteVector fileBytes(size);
    {
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        in.read(reinterpret_cast<char *>(fileBytes.data()), fileSize);
    }
    ByteVector warm(size + 16);
    const Figure copyLine = measure([&] {
        std::memcpy(warm.data(), fileBytes.data(), size);
        keep(warm.data());
    });
    // Mapped anew each time, or the limit of a small profile would leave
    // out the page faults its load must pay.
    const Figure freshLine = measure([&] {
        FreshBuffer fresh(size);
        if (!fresh.data)
            return;
        std::memset(fresh.data, 0, size);
        keep(fresh.data);
    });
    const Figure hugeLine = measure([&] {
        ByteVector fresh;
        reserveLargeBuffer(fresh, size);
        fresh.resize(size);
        keep(fresh.data());
    });
    const Figure readLine = measure([&] {
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        in.read(reinterpret_cast<char *>(warm.data()), fileSize);
        keep(warm.data());
    });
    const Figure decryptLine = measure(
        [&] {
            warm.assign(fileBytes.begin() + 1, fileBytes.end());
        },
        [&] { cipher.decryptInPlace(warm, key.c_str(), iv.c_str()); });
    const ByteVector plainBytes = warm;
    const Figure encryptLine =
        measure([&] { warm = plainBytes; },
                [&] { cipher.encryptInPlace(warm, key.c_str(), iv.c_str()); });
    const QString probeFile = scratch.path() + QStringLiteral("/write-probe");
    const Figure writeLine = measure([&] {
        QSaveFile out(probeFile);
        out.open(QIODevice::WriteOnly);
        out.write(reinterpret_cast<const char *>(fileBytes.data()), fileSize);
        out.flush();
        out.commit();
    });
    QFile::remove(probeFile);
    ByteVector().swap(warm);
    ByteVector().swap(fileBytes);
    const Figure storeLimit = sum({freshLine, copyLine, encryptLine, writeLine});
    const Figure loadLimit = sum({freshLine, readLine, decryptLine, writeLine});
    const Figure storeHugeLimit = sum({hugeLine, copyLine, encryptLine, writeLine});
    const Figure loadHugeLimit = sum({hugeLine, readLine, decryptLine, writeLine});

    // the operations themselves
    const Figure store = measure([&] { h->storeProfile(user); });
    h->users.clear(); // keep the built user for the store measurement
    // A load at start-up finds no memory for its records yet: each of their
    // fresh pages costs a fault too. A later load (after a discarding
    // logout) reuses what the previous users left.
    const Figure load = measure(
        [&] {
            h->deleteAllUsers();
            QFile::remove(errorLogPath());
            malloc_trim(0);
        },
        [&] { h->readProfiles(); });
    const Figure reload = measure(
        [&] {
            h->deleteAllUsers();
            QFile::remove(errorLogPath());
        },
        [&] { h->readProfiles(); });
    h->deleteAllUsers();

    // peak memory above the resident set at the start of each operation
    const long loadPeak = peakRise([&] { h->readProfiles(); });
    h->deleteAllUsers();
    const long storePeak = peakRise([&] { h->storeProfile(user); });

    const int cards = options.lessons * options.cardsPerLesson;
    std::printf("profile: %d lessons x %d cards = %d cards%s, file %.1f MB (record %.1f MB)\n",
                options.lessons, options.cardsPerLesson, cards,
                options.attachments ? " (one in ten with a 200 kB picture and 1 MB audio)" : "",
                fileSize / 1e6, recordBytes / 1e6);
    std::printf("median of %d runs; minor page faults of that run; a fresh page costs one fault\n",
                kRepeats);
    std::printf("limit lines, on the file's bytes:\n");
    printLine("copy (warm buffers)", copyLine, fileSize);
    printLine("fresh buffer, first touch", freshLine, fileSize);
    printLine("fresh buffer, huge pages", hugeLine, fileSize);
    printLine("read from page cache", readLine, fileSize);
    printLine("decrypt in place", decryptLine, fileSize);
    printLine("encrypt in place", encryptLine, fileSize);
    printLine("safe write + fsync", writeLine, fileSize);
    std::printf("records:\n");
    printLine("serialize (buffer there)", serializeWarm, recordBytes);
    printLine("serialize (fresh buffer)", serializeFresh, recordBytes);
    printLine("serialize (fresh, huge pages)", serializeHuge, recordBytes);
    printLine("deserialize", deserialize, recordBytes);
    std::printf("operations against their limits (goal: time <= 1.5x limit):\n");
    printLine("storeProfile", store, fileSize);
    printLine("store limit", storeLimit, fileSize);
    printLine("store limit, huge pages", storeHugeLimit, fileSize);
    printLine("readProfiles", load, fileSize);
    printLine("readProfiles, records' memory reused", reload, fileSize);
    printLine("load limit", loadLimit, fileSize);
    printLine("load limit, huge pages", loadHugeLimit, fileSize);
    std::printf("ratios: store/limit %.2f (faults %.2f), load/limit %.2f (faults %.2f)\n",
                store.ms / storeLimit.ms,
                static_cast<double>(store.faults) / static_cast<double>(storeLimit.faults),
                load.ms / loadLimit.ms,
                static_cast<double>(load.faults) / static_cast<double>(loadLimit.faults));
    std::printf("  (reused memory: load/limit %.2f)\n", reload.ms / loadLimit.ms);
    std::printf("against the limits with huge pages: store %.2f, load %.2f (reused memory %.2f)\n",
                store.ms / storeHugeLimit.ms, load.ms / loadHugeLimit.ms,
                reload.ms / loadHugeLimit.ms);
    std::printf("fresh buffers of the file's size (faults / faults of one): store %.2f, load "
                "%.2f, serialize into a fresh buffer %.2f\n",
                static_cast<double>(store.faults) / static_cast<double>(freshLine.faults),
                static_cast<double>(load.faults) / static_cast<double>(freshLine.faults),
                static_cast<double>(serializeFresh.faults) / static_cast<double>(freshLine.faults));
    std::printf("peak memory / file size (goal: store <= 1.5, load <= 2.5): store %.2f, "
                "load %.2f\n",
                static_cast<double>(storePeak) / fileSize,
                static_cast<double>(loadPeak) / fileSize);
    std::printf("per 1000 cards: store %.2f ms, load %.2f ms, load peak %.2f MB\n",
                store.ms * 1000 / cards, load.ms * 1000 / cards, loadPeak / 1e6 * 1000 / cards);

    delete user;
    return 0;
}
