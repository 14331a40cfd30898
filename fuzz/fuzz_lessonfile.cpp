// A lesson file as the user view loads it: the version check, the record
// and the adoption into a category.

#include "fuzzsupport.h"

#include "cmxlection.h"
#include "lessonfile.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const LessonFile::ReadResult result = LessonFile::decode(bytes);
    if (result.lesson) {
        LessonFile::adoptLoadedLesson(*result.lesson, QStringLiteral("/fuzz.lec"),
                                      QStringLiteral("Vokabeln"));
        ByteVector written;
        result.lesson->serialize(written);
        releaseLessonTrees({result.lesson});
    }
    fuzzsupport::trimErrorLog();
    return 0;
}
