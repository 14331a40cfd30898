#include "csvfile.h"

#include "cardhtml.h"
#include "cmxlection.h"
#include "cmxvocable.h"
#include "randomsource.h"
#include "regularfile.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>

#include <new>
#include <sstream>
#include <utility>

namespace CsvFile {

namespace {

const QString kLineBreakMark = QStringLiteral("</->");

QString withLineBreaks(QString text)
{
    return text.replace(kLineBreakMark, QStringLiteral("\n"));
}

// A count is accepted only when it stands in "0123456789": 0 to 9, runs of
// rising digits, or nothing at all (which counts 0).
bool parseCount(const QString &field, int &count)
{
    if (!QStringLiteral("0123456789").contains(field))
        return false;
    count = field.isEmpty() ? 0 : field.toInt();
    return true;
}

} // namespace

QString decode(const QByteArray &bytes)
{
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        return decoder(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

QStringList lines(const QString &text)
{
    QStringList result = text.split(QLatin1Char('\n'));
    // A final line feed ends the last line; it does not start another.
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    for (QString &line : result)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return result;
}

bool parseLine(const QString &line, LineType type, Card &card)
{
    const QStringList fields = line.split(QLatin1Char(';'));
    card = Card();
    if (type == LineType::Plain) {
        if (fields.size() < 2)
            return false;
        card.question = fields[0];
        card.answer = fields[1];
        if (fields.size() >= 3)
            card.mnemonic = fields[2];
        return true;
    }

    int right = 0;
    int wrong = 0;
    if (fields.size() < 4 || !parseCount(fields[2], right) || !parseCount(fields[3], wrong))
        return false;
    // A line that announces more options than it holds is malformed.
    if (fields.size() < 4 + right + wrong)
        return false;

    QStringList options;
    for (int i = 0; i < right; ++i)
        options.append(QStringLiteral("(*") + fields[4 + i] + QStringLiteral("*)"));
    for (int j = 0; j < wrong; ++j)
        options.append(QStringLiteral("(#") + fields[4 + right + j] + QStringLiteral("#)"));
    const int n = options.size();
    for (int k = 0; k < n; ++k) {
        const int a = randomNumber() % n;
        const int b = randomNumber() % n;
        options.swapItemsAt(a, b);
    }
    card.question = fields[0];
    card.mnemonic = fields[1];
    card.answer = options.join(QLatin1Char(' '));
    card.multipleChoice = true;
    return true;
}

ImportResult parse(const QString &text, LineType type)
{
    ImportResult result;
    for (const QString &line : lines(text)) {
        Card card;
        if (!parseLine(line, type, card)) {
            result.formatError = true;
            break;
        }
        result.cards.append(card);
    }
    return result;
}

ImportResult readFile(const QString &path, LineType type, qint64 maxSize)
{
    ImportResult result;
    QFile file;
    if (!openRegularFileForReading(file, path)) {
        result.status = ReadStatus::CannotOpen;
        return result;
    }
    const qint64 size = file.size();
    if (size > maxSize) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    try {
        // The bytes the size promised; what a writer appends meanwhile is
        // not read.
        const QByteArray bytes = file.read(size);
        if (file.error() != QFileDevice::NoError) {
            result.status = ReadStatus::CannotOpen;
            return result;
        }
        file.close();
        return parse(decode(bytes), type);
    } catch (const std::bad_alloc &) {
        result = ImportResult();
        result.status = ReadStatus::OutOfMemory;
        return result;
    }
}

CMXVocable *makeCard(const Card &card)
{
    auto *vocable = new CMXVocable;
    vocable->reservedFlag = 1;
    vocable->multipleChoice = card.multipleChoice;
    vocable->setQuestion(cardHtmlFromPlainText(withLineBreaks(card.question)));
    vocable->setAnswer(cardHtmlFromPlainText(withLineBreaks(card.answer)));
    vocable->setMnemonic(withLineBreaks(card.mnemonic));
    vocable->active = true;
    return vocable;
}

QByteArray exportBytes(const CMXLection &lesson)
{
    std::ostringstream out;
    lesson.writeCsv(out);
    const std::string bytes = std::move(out).str();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

} // namespace CsvFile
