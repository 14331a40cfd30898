// What the benchmarks share: memory figures from /proc, fresh buffers and
// the card texts of the large profiles. Each benchmark is one program of its
// own, so everything here is inline.
#pragma once

#include "cardtext/cardhtml.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>

// Keeps the compiler from dropping work whose result nobody reads.
inline void keep(const void *data)
{
    asm volatile("" : : "r"(data) : "memory");
}

// Memory mapped anew: below 32 MB the C library would hand out heap memory
// it already holds, whose pages cost no fault.
struct FreshBuffer
{
    explicit FreshBuffer(std::size_t size)
        : size(size)
    {
        void *p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        data = p == MAP_FAILED ? nullptr : static_cast<char *>(p);
    }
    ~FreshBuffer()
    {
        if (data)
            munmap(data, size);
    }
    FreshBuffer(const FreshBuffer &) = delete;
    FreshBuffer &operator=(const FreshBuffer &) = delete;

    std::size_t size;
    char *data;
};

// A value in kB from /proc/self/status ("VmRSS", "VmHWM").
inline long statusKb(const char *field)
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

// Sets VmHWM back to the present resident set. Needs Linux 4.0 or later.
inline void resetPeak()
{
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
}

// Runs work once and answers how far the resident set rose above where it
// stood before (bytes).
inline long peakRise(const std::function<void()> &work)
{
    malloc_trim(0);
    resetPeak();
    const long before = statusKb("VmRSS");
    work();
    return (statusKb("VmHWM") - before) * 1024;
}

// 20 to 200 letters, blanks and umlauts, as card content.
inline QString content(std::mt19937 &random)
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

// A new card whose question and answer are the new-card template text with
// content in place of its placeholder, question first.
inline CMXVocable *newContentCard(CMXLection &lesson, std::mt19937 &random)
{
    lesson.newCard(CardFont());
    CMXVocable *card = lesson.cards.last();
    card->setQuestion(card->question().replace(QStringLiteral("Neuer Eintrag"), content(random)));
    card->setAnswer(card->answer().replace(QStringLiteral("Neuer Eintrag"), content(random)));
    return card;
}

// The windows are drawn offscreen unless a platform is asked for.
inline void useOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Never the real home: HOME and the XDG data and config folders point into
// the scratch folder, so that the error log and the settings go there; so
// do the temporary folder and Qt's runtime folder. False, and said, when
// the scratch folder could not be made.
inline bool useScratchHome(const QTemporaryDir &scratch)
{
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        return false;
    }
    const QByteArray home = QFile::encodeName(scratch.path() + QStringLiteral("/home"));
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    QDir().mkpath(QString::fromUtf8(home));
    const QString temporary = scratch.filePath(QStringLiteral("tmp"));
    const QString runtime = scratch.filePath(QStringLiteral("run"));
    QDir().mkpath(temporary);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("TMPDIR", QFile::encodeName(temporary));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    return true;
}
