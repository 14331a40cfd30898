#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CMXLection;
class CMXVocable;
class QIODevice;

// CSV card files: one card a line, fields split at every ";" with no
// quoting, line breaks inside a text written as "</->".
namespace CsvFile {

enum class LineType { MultipleChoice, Plain };

// The texts of one imported line, still plain text; a multiple-choice answer
// holds its options between their markers, shuffled.
struct Card
{
    QString question;
    QString answer;
    QString mnemonic;
    bool multipleChoice = false;
};

// A CSV file is held several times over while it is decoded and split: a
// file this large is refused before anything is read. Far more than any
// lesson's cards.
constexpr qint64 kMaxFileSize = qint64(64) << 20;

// What one import may make. An imported card is stored as its record: the
// UTF-16 of its three texts, the question and the answer as rich text of
// some 600 characters each around their words, so that a line of short
// words costs about 2.5 KB stored (and 3 KB in memory). One import takes at
// most a quarter of the largest profile the store writes (2 GiB): at most
// kMaxLines lines (some 250 MB of short words), and records of at most
// kMaxStoredBytes, which lines of long texts or many line breaks reach first.
constexpr qint64 kMaxLines = 100000;
constexpr qint64 kMaxStoredBytes = qint64(512) << 20;

struct ImportLimits
{
    qint64 fileSize = kMaxFileSize;
    qint64 lines = kMaxLines;
    qint64 storedBytes = kMaxStoredBytes;
};

// Told the number of lines before the first card is made (done 0), then
// every few hundred lines; answers whether to go on. An import that does
// not go on keeps no cards.
class ImportProgress
{
public:
    virtual ~ImportProgress() = default;
    virtual bool linesRead(qint64 done, qint64 lines) = 0;
};

// TooLarge: over one of the limits; Cancelled: the progress did not go on.
enum class ReadStatus { Ok, CannotOpen, TooLarge, OutOfMemory, Cancelled };

struct ImportResult
{
    ReadStatus status = ReadStatus::Ok;
    QList<Card> cards;
    // A line that does not fit the layout ends the import; the cards of the
    // lines before it are kept.
    bool formatError = false;
};

// The text of a CSV file: a byte-order mark decides; otherwise valid UTF-8
// is UTF-8 and anything else Latin-1 (what the export writes).
QString decode(const QByteArray &bytes);
// The lines of a text as a text stream reads them.
QStringList lines(const QString &text);

// Parses one line; false for a format error.
bool parseLine(const QString &line, LineType type, Card &card);
ImportResult parse(const QString &text, LineType type);
// Reads and parses a file: only a regular file of at most maxSize bytes,
// with no bound on its lines. Running out of memory keeps no cards.
ImportResult readFile(const QString &path, LineType type, qint64 maxSize = kMaxFileSize);

// The new cards of a file, as makeCard gives them for the lines readFile
// reads, made line by line as the file is read. The caller owns the cards.
// Anything but Ok keeps no cards, also a read error part-way.
struct CardsRead
{
    ReadStatus status = ReadStatus::Ok;
    QList<CMXVocable *> cards;
    bool formatError = false;
};
CardsRead readCards(const QString &path, LineType type, qint64 maxSize = kMaxFileSize);
CardsRead readCards(const QString &path, LineType type, const ImportLimits &limits,
                    ImportProgress *progress = nullptr);
// The same from an open device that can seek, read from its start.
CardsRead readCards(QIODevice &device, LineType type, const ImportLimits &limits = {},
                    ImportProgress *progress = nullptr);

// A new card of an imported line: active, question and answer as rich text
// in the standard card font, the mnemonic as plain text.
CMXVocable *makeCard(const Card &card);

// The lesson's own active cards as CSV lines (8-bit, CR LF).
QByteArray exportBytes(const CMXLection &lesson);

} // namespace CsvFile
