// A CSV file as the import reads it: the size guard, the encoding rule, the
// lines and both line layouts.

#include "fuzzsupport.h"

#include "csvfile.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = CsvFile::decode(bytes);
    for (const CsvFile::LineType type :
         {CsvFile::LineType::Plain, CsvFile::LineType::MultipleChoice}) {
        const CsvFile::ImportResult result = CsvFile::parse(text, type);
        for (const CsvFile::Card &card : result.cards)
            if (type == CsvFile::LineType::MultipleChoice && !card.multipleChoice)
                __builtin_trap();
    }
    const QString path = fuzzsupport::asFile(data, size, QStringLiteral("input.csv"));
    if (!path.isEmpty()) {
        const CsvFile::ImportResult read =
            CsvFile::readFile(path, CsvFile::LineType::Plain, fuzzsupport::kFileSizeLimit);
        const bool tooLarge = qint64(size) > fuzzsupport::kFileSizeLimit;
        if (tooLarge != (read.status == CsvFile::ReadStatus::TooLarge)
            || (tooLarge && !read.cards.isEmpty()))
            __builtin_trap();
    }
    return 0;
}
