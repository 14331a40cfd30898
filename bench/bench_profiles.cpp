// Load and store times of a large profile against the raw baseline of
// reading the file's bytes and deciphering them, and the peak memory of each
// against the file size. Runs in a scratch HOME; prints one report.
//
// Goals: load and store each within 2x of the raw baseline, peak memory
// within 4x the file size.

#include "cmxdataholder.h"
#include "cmxkategorie.h"
#include "cmxlection.h"
#include "cmxuser.h"
#include "cmxvocable.h"
#include "errorlog.h"
#include "profilecipher.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kLessons = 200;
constexpr int kCardsPerLesson = 100;
constexpr int kRepeats = 5;

// A value in kB from /proc/self/status ("VmRSS", "VmHWM").
long statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stol(line.substr(prefix.size()));
    }
    return -1;
}

// Runs work once and answers how far the resident set rose above where it
// stood before (bytes). Needs Linux 4.0 or later to reset the peak.
long peakRise(const std::function<void()> &work)
{
    malloc_trim(0);
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
    }
    const long before = statusKb("VmRSS");
    work();
    return (statusKb("VmHWM") - before) * 1024;
}

// Median of kRepeats runs, in milliseconds; prepare runs untimed before each.
double medianMs(const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QString content(std::mt19937 &random)
{
    static const QString letters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ äöüß");
    std::uniform_int_distribution<int> length(20, 200);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(letters.size()) - 1);
    QString text;
    const int n = length(random);
    for (int i = 0; i < n; ++i)
        text += letters.at(pick(random));
    return text;
}

// 200 lessons of 100 cards each; question and answer are new-card template
// texts carrying 20 to 200 characters of content.
CMXUser *buildUser()
{
    std::mt19937 random(1517);
    auto *user = new CMXUser;
    user->setName("Benchmark");
    user->setPasswordDigest(passwordDigestOf(QStringLiteral("bench")));
    const CMXKategorie kategorie = CMXKategorie::forName("Englisch");
    for (int l = 0; l < kLessons; ++l) {
        auto *lesson = new CMXLection(QStringLiteral("Lektion %1").arg(l + 1));
        lesson->setKategorie(kategorie);
        for (int c = 0; c < kCardsPerLesson; ++c) {
            lesson->newCard();
            CMXVocable *card = lesson->cards.last();
            card->setQuestion(card->question().replace(QStringLiteral("Neuer Eintrag"),
                                                       content(random)));
            card->setAnswer(card->answer().replace(QStringLiteral("Neuer Eintrag"),
                                                   content(random)));
            card->active = true;
        }
        user->addLectionToKategorie(lesson);
    }
    return user;
}

} // namespace

int main(int argc, char **argv)
{
    // Never the real home: the error log and the settings go to a scratch folder.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    const QByteArray home = QFile::encodeName(scratch.path() + QStringLiteral("/home"));
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    QDir().mkpath(QString::fromUtf8(home));

    QCoreApplication app(argc, argv);
    CMXDataHolder *h = CMXDataHolder::instance();
    h->appSettings = new CMXAppSettings;
    const QString profiles = scratch.path() + QStringLiteral("/profiles");
    QDir().mkpath(profiles);
    h->appSettings->setProfilesPath(profiles);

    CMXUser *user = buildUser();
    h->currentUser = nullptr;
    h->users.append(user);
    const QString file = h->profileFilePath(QStringLiteral("Benchmark"));

    // serialize / deserialize of the record alone
    ByteVector record;
    const double serializeMs = medianMs([&] { ByteVector().swap(record); },
                                        [&] { user->serialize(record); });
    CMXUser *probe = nullptr;
    const double deserializeMs = medianMs(
        [&] {
            delete probe;
            probe = new CMXUser;
            h->currentUser = probe;
        },
        [&] { probe->deserialize(record, 0); });
    delete probe;
    h->currentUser = nullptr;

    // store
    const double storeMs = medianMs([] {}, [&] { h->storeProfile(user); });
    const qint64 fileSize = QFileInfo(file).size();

    // raw baseline: the file's bytes, deciphered
    ProfileCipher &cipher = h->ctrlMain.cipher();
    const std::string key = h->retrieveKey(3);
    const std::string iv = h->retrieveIV(3);
    auto raw = [&] {
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        ByteVector bytes(static_cast<std::size_t>(in.size()));
        in.read(reinterpret_cast<char *>(bytes.data()), in.size());
        bytes.erase(bytes.begin()); // the mark "3"
        ByteVector *plain = nullptr;
        cipher.decrypt(bytes, &plain, key.c_str(), iv.c_str(), 0);
        cipher.releaseBuffer(plain);
    };
    const double rawMs = medianMs([] {}, raw);

    // parts of a store: enciphering, and writing the file through a
    // temporary file with its commit (which syncs it to the disk)
    const double encryptMs = medianMs([] {}, [&] {
        ByteVector *out = nullptr;
        cipher.encrypt(record, &out, key.c_str(), iv.c_str(), 0);
        cipher.releaseBuffer(out);
    });
    const double writeMs = medianMs([] {}, [&] {
        QSaveFile out(scratch.path() + QStringLiteral("/write-probe"));
        out.open(QIODevice::WriteOnly);
        out.write(reinterpret_cast<const char *>(record.data()),
                  static_cast<qint64>(record.size()));
        out.commit();
    });

    // load (readProfiles, with its backup and log lines)
    h->users.clear(); // keep the built user for the store measurement
    const double loadMs = medianMs(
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
    const long rawPeak = peakRise(raw);

    std::printf("profile: %d lessons x %d cards, file %.1f MB (record %.1f MB)\n", kLessons,
                kCardsPerLesson, fileSize / 1e6, record.size() / 1e6);
    std::printf("median of %d runs:\n", kRepeats);
    std::printf("  serialize        %8.1f ms\n", serializeMs);
    std::printf("  deserialize      %8.1f ms\n", deserializeMs);
    std::printf("  storeProfile     %8.1f ms\n", storeMs);
    std::printf("  readProfiles     %8.1f ms\n", loadMs);
    std::printf("  raw read+decrypt %8.1f ms\n", rawMs);
    std::printf("parts: encrypt %.1f ms, safe write with commit %.1f ms\n", encryptMs, writeMs);
    std::printf("ratios (goal <= 2.0): load/raw %.2f, store/raw %.2f\n", loadMs / rawMs,
                storeMs / rawMs);
    std::printf("peak memory / file size (goal <= 4.0): load %.2f, store %.2f, raw %.2f\n",
                static_cast<double>(loadPeak) / fileSize, static_cast<double>(storePeak) / fileSize,
                static_cast<double>(rawPeak) / fileSize);

    delete user;
    return 0;
}
