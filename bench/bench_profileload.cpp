// Loading time of profiles with many categories, or many lessons in one
// category, from 1,000 to 10,000 entries. Filing a read lesson or category
// looks its name up; the times must grow linearly with the count (a doubling
// of the count about doubles the time), not with its square.
//
// Three shapes of plain profile files, each loaded through readProfiles in a
// scratch HOME:
//   categories  a current record (version 150) with N empty categories;
//   lessons     an older record (version 147) with N lessons in one category
//               (older records file each lesson by its category's name);
//   names       an older record (version 147) with N category names.

#include "app/cmxdataholder.h"
#include "user/cmxuser.h"

#include "benchsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

namespace {

class Bytes
{
public:
    Bytes &u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        return *this;
    }
    Bytes &u8(uint8_t v)
    {
        out.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes &str(const std::string &s)
    {
        u32(static_cast<uint32_t>(s.size()));
        out.append(s.data(), static_cast<qsizetype>(s.size()));
        return *this;
    }
    Bytes &qstr(const QString &s)
    {
        u32(static_cast<uint32_t>(s.size() * 2));
        for (const QChar c : s)
            u8(static_cast<uint8_t>(c.unicode() & 0xff)).u8(static_cast<uint8_t>(c.unicode() >> 8));
        return *this;
    }
    // Learning options of the given layout, all zero.
    Bytes &options(bool withVersion)
    {
        if (withVersion)
            u32(100);
        for (int i = 0; i < 17; ++i)
            u32(0);
        return *this;
    }
    QByteArray out;
};

QByteArray categoriesProfile(int count)
{
    Bytes b;
    b.u32(150).str("Bench").str("").options(true).u32(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i)
        b.u32(100).str("Kategorie " + std::to_string(i)).u8(1).u32(0);
    b.u32(0).u32(0).u32(0).u32(0);
    return b.out;
}

QByteArray lessonsProfile(int count)
{
    Bytes b;
    b.u32(147).str("Bench").str("").u32(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        b.u32(147);
        b.out.append(QByteArray(32, '0'));
        b.qstr(QStringLiteral("Lektion %1").arg(i)).u32(0).u32(0).u32(0).u32(0).str("Englisch").u32(
            0);
    }
    b.options(false).u32(1).str("Englisch").u32(0).u32(0).u32(0).u32(0);
    return b.out;
}

QByteArray namesProfile(int count)
{
    Bytes b;
    b.u32(147).str("Bench").str("").u32(0).options(false).u32(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i)
        b.str("Kategorie " + std::to_string(i));
    b.u32(0).u32(0).u32(0).u32(0);
    return b.out;
}

double loadMs(CMXDataHolder *h, const QString &profiles, const QByteArray &profile)
{
    QDir(profiles).removeRecursively();
    QDir().mkpath(profiles + QStringLiteral("/Bench"));
    QFile file(h->profileFilePath(QStringLiteral("Bench")));
    if (!file.open(QIODevice::WriteOnly) || file.write(profile) != profile.size())
        return -1;
    file.close();
    h->deleteAllUsers();
    QElapsedTimer timer;
    timer.start();
    const bool ok = h->readProfiles() && h->users.size() == 1;
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    h->deleteAllUsers();
    return ok ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    // Never the real home: the error log and the settings go to a scratch folder.
    QTemporaryDir scratch;
    if (!useScratchHome(scratch))
        return 1;

    QCoreApplication app(argc, argv);
    CMXDataHolder *h = CMXDataHolder::instance();
    h->appSettings = new CMXAppSettings;
    const QString profiles = scratch.path() + QStringLiteral("/profiles");
    h->appSettings->setProfilesPath(profiles);

    struct Shape
    {
        const char *name;
        QByteArray (*make)(int);
    };
    const Shape shapes[] = {{"categories", categoriesProfile},
                            {"lessons", lessonsProfile},
                            {"names", namesProfile}};
    std::printf("%-12s %8s %12s %14s\n", "shape", "count", "load ms", "ms per 1,000");
    for (const Shape &shape : shapes) {
        for (const int count : {1000, 2000, 5000, 10000}) {
            const double ms = loadMs(h, profiles, shape.make(count));
            std::printf("%-12s %8d %12.1f %14.2f\n", shape.name, count, ms,
                        ms * 1000.0 / count);
        }
    }
    CMXDataHolder::destroy();
    return 0;
}
