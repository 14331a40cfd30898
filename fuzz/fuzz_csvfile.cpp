// A CSV file as the import reads it: the size guard, the encoding rule, the
// lines, both line layouts and the cards made of them.

#include "fuzzsupport.h"

#include "cardtext/cardhtml.h"
#include "records/cmxvocable.h"
#include "storage/csvfile.h"

#include <QBuffer>
#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The cards' rich text is made through Qt's text documents.
    fuzzsupport::setUp<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const CsvFile::LineType type :
         {CsvFile::LineType::Plain, CsvFile::LineType::MultipleChoice}) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const CsvFile::CardsRead read = CsvFile::readCards(buffer, type, CardFont());
        bool wrong = read.status != CsvFile::ReadStatus::Ok && !read.cards.isEmpty();
        for (const CMXVocable *card : read.cards)
            wrong = wrong || card->multipleChoice != (type == CsvFile::LineType::MultipleChoice);
        if (wrong)
            __builtin_trap();
    }
    const QString path = fuzzsupport::asFile(data, size, QStringLiteral("input.csv"));
    if (!path.isEmpty()) {
        const CsvFile::CardsRead read =
            CsvFile::readCards(path, CsvFile::LineType::Plain, CardFont(),
                               CsvFile::ImportLimits{fuzzsupport::kFileSizeLimit});
        const bool tooLarge = qint64(size) > fuzzsupport::kFileSizeLimit;
        const bool wrong = tooLarge != (read.status == CsvFile::ReadStatus::TooLarge)
                           || (tooLarge && !read.cards.isEmpty());
        if (wrong)
            __builtin_trap();
    }
    return 0;
}
