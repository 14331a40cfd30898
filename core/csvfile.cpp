#include "csvfile.h"

#include "cardhtml.h"
#include "cmxlection.h"
#include "cmxvocable.h"
#include "randomsource.h"
#include "regularfile.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <new>
#include <sstream>
#include <utility>

namespace CsvFile {

namespace {

const QString kLineBreakMark = QStringLiteral("</->");

// A count is accepted only when it stands in "0123456789": 0 to 9, runs of
// rising digits, or nothing at all (which counts 0).
bool parseCount(QStringView field, int &count)
{
    if (!QStringView(u"0123456789").contains(field))
        return false;
    count = field.isEmpty() ? 0 : field.toInt();
    return true;
}

// The texts of one line as views into it; a multiple-choice answer is
// built in a buffer of the reader's, reused from line to line.
struct LineTexts
{
    QStringView question;
    QStringView answer;
    QStringView mnemonic;
    bool multipleChoice = false;
};

class LineParser
{
public:
    // False for a format error. The texts stay valid until the next line.
    bool parse(QStringView line, LineType type, LineTexts &texts)
    {
        m_fields.clear();
        for (const QStringView field : line.tokenize(u';'))
            m_fields.append(field);
        texts = LineTexts();
        if (type == LineType::Plain) {
            if (m_fields.size() < 2)
                return false;
            texts.question = m_fields[0];
            texts.answer = m_fields[1];
            if (m_fields.size() >= 3)
                texts.mnemonic = m_fields[2];
            return true;
        }

        int right = 0;
        int wrong = 0;
        if (m_fields.size() < 4 || !parseCount(m_fields[2], right)
            || !parseCount(m_fields[3], wrong))
            return false;
        // A line that announces more options than it holds is malformed.
        if (m_fields.size() < 4 + right + wrong)
            return false;

        m_options.clear();
        for (int i = 0; i < right + wrong; ++i)
            m_options.append({i < right, m_fields[4 + i]});
        const int n = int(m_options.size());
        for (int k = 0; k < n; ++k) {
            const int a = randomNumber() % n;
            const int b = randomNumber() % n;
            std::swap(m_options[a], m_options[b]);
        }
        // The options joined by single blanks.
        m_answer.resize(0);
        for (int i = 0; i < n; ++i) {
            const auto &[isRight, text] = m_options[i];
            if (i > 0)
                m_answer += QLatin1Char(' ');
            m_answer += isRight ? u"(*" : u"(#";
            m_answer += text;
            m_answer += isRight ? u"*)" : u"#)";
        }
        texts.question = m_fields[0];
        texts.mnemonic = m_fields[1];
        texts.answer = m_answer;
        texts.multipleChoice = true;
        return true;
    }

private:
    QVarLengthArray<QStringView, 16> m_fields;
    QVarLengthArray<std::pair<bool, QStringView>, 16> m_options;
    QString m_answer;
};

// Makes the cards of imported lines. Each stored text is written once at
// its final length; what is needed on the way is kept from card to card, so
// that an import touches little memory besides the cards themselves.
class CardMaker
{
public:
    CardMaker()
        : m_bodyStyle(cardBodyStyle())
    {
    }

    CMXVocable *make(const LineTexts &texts)
    {
        auto *vocable = new CMXVocable;
        vocable->reservedFlag = 1;
        vocable->multipleChoice = texts.multipleChoice;
        vocable->setQuestion(cardHtmlOfPlainText(withLineBreaks(texts.question), m_bodyStyle));
        vocable->setAnswer(cardHtmlOfPlainText(withLineBreaks(texts.answer), m_bodyStyle));
        vocable->setMnemonic(withLineBreaks(texts.mnemonic).toString());
        vocable->active = true;
        return vocable;
    }

private:
    // Every "</->" as a line feed, found left to right.
    QStringView withLineBreaks(QStringView text)
    {
        qsizetype at = text.indexOf(kLineBreakMark);
        if (at < 0)
            return text;
        m_lineBreaks.resize(0);
        qsizetype from = 0;
        while (at >= 0) {
            m_lineBreaks += text.mid(from, at - from);
            m_lineBreaks += QLatin1Char('\n');
            from = at + kLineBreakMark.size();
            at = text.indexOf(kLineBreakMark, from);
        }
        m_lineBreaks += text.mid(from);
        return m_lineBreaks;
    }

    QString m_bodyStyle;
    QString m_lineBreaks;
};

// Whether the bytes decode as UTF-8 without error, judged as decode() does,
// a block at a time into one small buffer instead of the whole text.
bool decodesAsUtf8(QByteArrayView bytes)
{
    constexpr qsizetype kBlock = 16384;
    QStringDecoder utf8(QStringConverter::Utf8);
    QString buffer;
    for (qsizetype at = 0; at < bytes.size(); at += kBlock) {
        const QByteArrayView block = bytes.sliced(at, std::min(kBlock, bytes.size() - at));
        const qsizetype space = utf8.requiredSpace(block.size());
        if (buffer.size() < space)
            buffer.resize(space);
        utf8.appendToBuffer(buffer.data(), block);
        if (utf8.hasError())
            return false;
    }
    return !utf8.hasError();
}

// Calls take with each line of the file's text (as lines() gives them)
// until it answers false. Without a byte-order mark the lines are decoded
// one at a time into one buffer: the file's text is never held whole.
template <typename Take>
void forEachLine(const QByteArray &bytes, Take take)
{
    if (QStringConverter::encodingForData(bytes)) {
        for (const QString &line : lines(decode(bytes)))
            if (!take(QStringView(line)))
                return;
        return;
    }
    const bool utf8 = decodesAsUtf8(bytes);
    // One decoder for all lines, so that the end of the file reads as it
    // does in the whole text.
    QStringDecoder decoder(QStringConverter::Utf8);
    QString line;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool last = end < 0;
        if (last)
            end = bytes.size();
        const QByteArrayView raw(bytes.constData() + start, end - start);
        if (utf8) {
            line.resize(decoder.requiredSpace(raw.size()));
            const QChar *written = decoder.appendToBuffer(line.data(), raw);
            line.resize(written - line.constData());
        } else {
            line.resize(raw.size());
            QChar *to = line.data();
            for (const char c : raw)
                *to++ = QChar(uchar(c));
        }
        // A final line feed ends the last line; it does not start another.
        if (last && line.isEmpty())
            return;
        QStringView view(line);
        if (view.endsWith(QLatin1Char('\r')))
            view.chop(1);
        if (!take(view))
            return;
        start = end + 1;
    }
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
    LineParser parser;
    LineTexts texts;
    card = Card();
    if (!parser.parse(line, type, texts))
        return false;
    card.question = texts.question.toString();
    card.answer = texts.answer.toString();
    card.mnemonic = texts.mnemonic.toString();
    card.multipleChoice = texts.multipleChoice;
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

namespace {

// Opens and reads a file of at most maxSize bytes; status says why not.
ReadStatus readBytes(const QString &path, qint64 maxSize, QByteArray &bytes)
{
    QFile file;
    if (!openRegularFileForReading(file, path))
        return ReadStatus::CannotOpen;
    const qint64 size = file.size();
    if (size > maxSize)
        return ReadStatus::TooLarge;
    // The bytes the size promised; what a writer appends meanwhile is not
    // read.
    bytes = file.read(size);
    if (file.error() != QFileDevice::NoError)
        return ReadStatus::CannotOpen;
    return ReadStatus::Ok;
}

} // namespace

ImportResult readFile(const QString &path, LineType type, qint64 maxSize)
{
    ImportResult result;
    try {
        QByteArray bytes;
        result.status = readBytes(path, maxSize, bytes);
        if (result.status != ReadStatus::Ok)
            return result;
        LineParser parser;
        forEachLine(bytes, [&](QStringView line) {
            LineTexts texts;
            if (!parser.parse(line, type, texts)) {
                result.formatError = true;
                return false;
            }
            result.cards.append(Card{texts.question.toString(), texts.answer.toString(),
                                     texts.mnemonic.toString(), texts.multipleChoice});
            return true;
        });
        return result;
    } catch (const std::bad_alloc &) {
        result = ImportResult();
        result.status = ReadStatus::OutOfMemory;
        return result;
    }
}

CardsRead readCards(const QString &path, LineType type, qint64 maxSize)
{
    CardsRead result;
    try {
        QByteArray bytes;
        result.status = readBytes(path, maxSize, bytes);
        if (result.status != ReadStatus::Ok)
            return result;
        LineParser parser;
        CardMaker maker;
        forEachLine(bytes, [&](QStringView line) {
            LineTexts texts;
            if (!parser.parse(line, type, texts)) {
                result.formatError = true;
                return false;
            }
            result.cards.append(maker.make(texts));
            return true;
        });
        return result;
    } catch (const std::bad_alloc &) {
        qDeleteAll(result.cards);
        result = CardsRead();
        result.status = ReadStatus::OutOfMemory;
        return result;
    }
}

CMXVocable *makeCard(const Card &card)
{
    return CardMaker().make({card.question, card.answer, card.mnemonic, card.multipleChoice});
}

QByteArray exportBytes(const CMXLection &lesson)
{
    std::ostringstream out;
    lesson.writeCsv(out);
    const std::string bytes = std::move(out).str();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

} // namespace CsvFile
