#include "storage/csvfile.h"

#include "cardtext/cardhtml.h"
#include "learning/randomsource.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/regularfile.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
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

class CLineParser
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
class CCardMaker
{
public:
    explicit CCardMaker(const CardFont &font)
        : m_bodyStyle(cardBodyStyle(font))
    {
    }

    // The UTF-16 characters of markup that each "</->" of a rich text adds
    // at the least: a paragraph of its own.
    qint64 paragraphMarkup() const
    {
        const qint64 two = cardHtmlOfPlainText(u"a\na", m_bodyStyle).size();
        const qint64 one = cardHtmlOfPlainText(u"aa", m_bodyStyle).size();
        return qMax<qint64>(two - one, 0);
    }

    std::unique_ptr<CMXVocable> make(const LineTexts &texts)
    {
        auto vocable = std::make_unique<CMXVocable>();
        vocable->reservedFlag = 1;
        vocable->multipleChoice = texts.multipleChoice;
        vocable->setQuestion(cardHtmlOfPlainText(withLineBreaks(texts.question), m_bodyStyle));
        // A multiple-choice answer stays plain text, so that its options
        // read as they were typed.
        const QStringView answer = withLineBreaks(texts.answer);
        vocable->setAnswer(texts.multipleChoice ? answer.toString()
                                                : cardHtmlOfPlainText(answer, m_bodyStyle));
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

// The first bytes of a file, up to a limit, a block at a time into one
// buffer: a CSV file is read through it instead of being held whole.
class CBlockReader
{
public:
    static constexpr qsizetype kBlock = 64 * 1024;

    CBlockReader(QIODevice &file, qint64 size)
        : m_file(file), m_left(size)
    {
        m_buffer.resize(kBlock);
    }

    // The next block; false at the end of the bytes or on a read error.
    bool next(QByteArrayView &block)
    {
        qsizetype filled = 0;
        while (filled < kBlock && m_left > 0) {
            const qint64 got =
                m_file.read(m_buffer.data() + filled, std::min<qint64>(kBlock - filled, m_left));
            if (got < 0) {
                m_failed = true;
                return false;
            }
            if (got == 0) {
                m_left = 0; // shorter than it was
                break;
            }
            filled += got;
            m_left -= got;
        }
        block = QByteArrayView(m_buffer.constData(), filled);
        return filled > 0;
    }

    bool failed() const { return m_failed; }

private:
    QIODevice &m_file;
    qint64 m_left;
    QByteArray m_buffer;
    bool m_failed = false;
};

// Decodes a file's lines one at a time into one buffer, each as the file's
// whole text would hold it.
class CLineDecoder
{
public:
    explicit CLineDecoder(bool utf8)
        : m_utf8(utf8)
    {
    }

    // The line's text, its carriage return cut off as a text stream does.
    // last: the bytes after the file's last line feed; false when they hold
    // no text, which is then no line.
    bool decode(QByteArrayView raw, bool last, QStringView &line)
    {
        if (m_utf8) {
            // One decoder for all lines, so that the end of the file reads
            // as it does in the whole text.
            m_line.resize(m_decoder.requiredSpace(raw.size()));
            const QChar *written = m_decoder.appendToBuffer(m_line.data(), raw);
            m_line.resize(written - m_line.constData());
        } else {
            m_line.resize(raw.size());
            QChar *to = m_line.data();
            for (const char c : raw)
                *to++ = QChar(uchar(c));
        }
        if (last && m_line.isEmpty())
            return false;
        line = m_line;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        return true;
    }

private:
    bool m_utf8;
    QStringDecoder m_decoder{QStringConverter::Utf8};
    QString m_line;
};

// The lines of a text as a text stream reads them.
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

// The lines of a file with a byte-order mark, of the encoding it names: its
// text is decoded whole.
template <typename Begin, typename Take>
ReadStatus readMarkedLines(QIODevice &file, qint64 size, QStringConverter::Encoding encoding,
                           qint64 maxLines, Begin begin, Take take)
{
    if (!file.seek(0))
        return ReadStatus::CannotOpen;
    QByteArray bytes;
    bytes.reserve(size);
    CBlockReader reader(file, size);
    QByteArrayView block;
    while (reader.next(block))
        bytes += block;
    if (reader.failed())
        return ReadStatus::CannotOpen;
    QStringDecoder decoder(encoding);
    const QStringList all = lines(decoder(bytes));
    if (all.size() > maxLines)
        return ReadStatus::TooLarge;
    begin(qint64(all.size()));
    for (const QString &line : all)
        if (!take(QStringView(line)))
            break;
    return ReadStatus::Ok;
}

// Reads the first size bytes of a file, calls begin with the number of
// their lines and then take with each line of their text (as lines() gives
// them of the whole text: with a byte-order mark in the encoding it names,
// otherwise UTF-8 when the bytes are valid UTF-8 and Latin-1 when not)
// until it answers false. More than maxLines lines make it TooLarge.
// Without a byte-order mark the file is read twice a block at a time (for
// its encoding and line count, then for its lines), so neither its bytes
// nor its text are ever held whole.
template <typename Begin, typename Take>
ReadStatus readLines(QIODevice &file, qint64 size, qint64 maxLines, Begin begin, Take take)
{
    if (!file.seek(0))
        return ReadStatus::CannotOpen;
    // The bytes the size promised; what a writer appends meanwhile is not
    // read.
    bool utf8 = true;
    qint64 lineFeeds = 0;
    bool lastLineOpen = false; // bytes after the last line feed
    {
        CBlockReader reader(file, size);
        QByteArrayView block;
        QStringDecoder decoder(QStringConverter::Utf8);
        QString decoded;
        bool first = true;
        while (reader.next(block)) {
            if (const auto mark = first ? QStringConverter::encodingForData(block) : std::nullopt)
                return readMarkedLines(file, size, *mark, maxLines, begin, take);
            first = false;
            lineFeeds += block.count('\n');
            lastLineOpen = !block.endsWith('\n');
            if (!utf8)
                continue;
            if (decoded.size() < decoder.requiredSpace(block.size()))
                decoded.resize(decoder.requiredSpace(block.size()));
            decoder.appendToBuffer(decoded.data(), block);
            utf8 = !decoder.hasError();
        }
        if (reader.failed())
            return ReadStatus::CannotOpen;
    }
    // Refused before any line is taken; the last line, which may decode to
    // nothing, is counted as it is taken.
    if (lineFeeds > maxLines)
        return ReadStatus::TooLarge;
    begin(lineFeeds + (lastLineOpen ? 1 : 0));

    if (!file.seek(0))
        return ReadStatus::CannotOpen;
    CBlockReader reader(file, size);
    CLineDecoder decoder(utf8);
    QByteArray pending; // the start of a line that runs on into the next block
    QByteArrayView block;
    QStringView line;
    // Counted again as they are taken: the file may have changed meanwhile.
    qint64 taken = 0;
    while (reader.next(block)) {
        qsizetype from = 0;
        while (from < block.size()) {
            const qsizetype end = block.indexOf('\n', from);
            if (end < 0) {
                pending += block.sliced(from);
                break;
            }
            QByteArrayView raw = block.sliced(from, end - from);
            if (!pending.isEmpty()) {
                pending += raw;
                raw = pending;
            }
            if (decoder.decode(raw, false, line)) {
                if (++taken > maxLines)
                    return ReadStatus::TooLarge;
                if (!take(line))
                    return ReadStatus::Ok;
            }
            pending.resize(0);
            from = end + 1;
        }
    }
    if (reader.failed())
        return ReadStatus::CannotOpen;
    if (!pending.isEmpty() && decoder.decode(pending, true, line)) {
        if (++taken > maxLines)
            return ReadStatus::TooLarge;
        take(line);
    }
    return ReadStatus::Ok;
}

// Calls take with the texts of each line until it answers false or a line
// is malformed, which sets formatError and ends the reading.
template <typename Begin, typename Take>
ReadStatus readLineTexts(QIODevice &file, LineType type, const ImportLimits &limits,
                         bool &formatError, Begin begin, Take take)
{
    const qint64 size = file.size();
    if (size > limits.fileSize)
        return ReadStatus::TooLarge;
    CLineParser parser;
    return readLines(file, size, limits.lines, begin, [&](QStringView line) {
        LineTexts texts;
        if (!parser.parse(line, type, texts)) {
            formatError = true;
            return false;
        }
        return take(texts);
    });
}

// Makes the cards of a file's lines; nothing but Ok keeps any.
CardsRead makeCards(QIODevice &file, LineType type, const CardFont &font,
                    const ImportLimits &limits, CImportProgress *progress)
{
    CardsRead result;
    try {
        CCardMaker maker(font);
        ReadStatus stopped = ReadStatus::Ok;
        qint64 lines = 0;
        qint64 done = 0;
        qint64 stored = 0;
        // An imported card's record besides its texts' characters.
        const qint64 recordWithoutTexts = CMXVocable::plainRecordSize(0, 0, 0);
        const qint64 paragraphMarkup = maker.paragraphMarkup();
        const auto begin = [&](qint64 count) {
            lines = count;
            if (progress && !progress->linesRead(0, lines))
                stopped = ReadStatus::Cancelled;
        };
        const auto take = [&](const LineTexts &texts) {
            if (stopped != ReadStatus::Ok)
                return false;
            // A short line of many line breaks makes a card of gigabytes:
            // refused before it is made.
            const qint64 paragraphs =
                    texts.question.count(kLineBreakMark)
                    + (texts.multipleChoice ? 0 : texts.answer.count(kLineBreakMark));
            if (stored + recordWithoutTexts + 2 * paragraphs * paragraphMarkup
                > limits.storedBytes) {
                stopped = ReadStatus::TooLarge;
                return false;
            }
            std::unique_ptr<CMXVocable> made = maker.make(texts);
            const CMXVocable *card = result.cards.append(std::move(made));
            // The card as the profile stores it.
            stored += CMXVocable::plainRecordSize(card->questionText.size(),
                                                  card->answerText.size(),
                                                  card->mnemonicText.size());
            if (stored > limits.storedBytes) {
                stopped = ReadStatus::TooLarge;
                return false;
            }
            ++done;
            if (progress && progress->wantsReport(done) && !progress->linesRead(done, lines)) {
                stopped = ReadStatus::Cancelled;
                return false;
            }
            return true;
        };
        result.status = readLineTexts(file, type, limits, result.formatError, begin, take);
        if (result.status == ReadStatus::Ok)
            result.status = stopped;
    } catch (const std::bad_alloc &) {
        result.status = ReadStatus::OutOfMemory;
    }
    if (result.status != ReadStatus::Ok)
        result = CardsRead{result.status, {}, false};
    return result;
}

} // namespace

CardsRead readCards(const QString &path, LineType type, const CardFont &font,
                    const ImportLimits &limits, CImportProgress *progress)
{
    QFile file;
    if (openRegularFileForReading(file, path) != FileOpening::Opened)
        return CardsRead{ReadStatus::CannotOpen, {}, false};
    return makeCards(file, type, font, limits, progress);
}

CardsRead readCards(QIODevice &device, LineType type, const CardFont &font,
                    const ImportLimits &limits, CImportProgress *progress)
{
    return makeCards(device, type, font, limits, progress);
}

QByteArray exportBytes(const CMXLection &lesson)
{
    std::ostringstream out;
    lesson.writeCsv(out);
    const std::string bytes = std::move(out).str();
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

} // namespace CsvFile
