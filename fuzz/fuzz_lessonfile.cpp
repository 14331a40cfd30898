// A lesson file as the user view loads it: the size guard, the version
// check, the record and the adoption into a category.

#include "fuzzsupport.h"

#include "records/cmxlection.h"
#include "storage/lessonfile.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::setUp(argc, argv);
    return 0;
}

namespace {

void check(const LessonFile::ReadResult &result)
{
    if (result.lesson) {
        LessonFile::adoptLoadedLesson(*result.lesson, QStringLiteral("/fuzz.lec"),
                                      QStringLiteral("Vokabeln"));
        ByteVector written;
        result.lesson->serialize(written);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    check(LessonFile::decode(bytes));
    const QString path = fuzzsupport::asFile(data, size, QStringLiteral("input.lec"));
    if (!path.isEmpty()) {
        const LessonFile::ReadResult result = LessonFile::read(path, fuzzsupport::kFileSizeLimit);
        if (qint64(size) >= fuzzsupport::kFileSizeLimit
            && result.status != LessonFile::Status::NotALesson)
            __builtin_trap();
        check(result);
    }
    fuzzsupport::trimErrorLog();
    return 0;
}
