#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CMXLection;
class CMXVocable;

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

enum class ReadStatus { Ok, CannotOpen, TooLarge, OutOfMemory };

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
// Reads and parses a file: only a regular file of at most maxSize bytes.
// Running out of memory keeps no cards.
ImportResult readFile(const QString &path, LineType type, qint64 maxSize = kMaxFileSize);

// The new cards of a file, as makeCard gives them for the lines readFile
// reads, made line by line as the file is read. The caller owns the cards.
struct CardsRead
{
    ReadStatus status = ReadStatus::Ok;
    QList<CMXVocable *> cards;
    bool formatError = false;
};
CardsRead readCards(const QString &path, LineType type, qint64 maxSize = kMaxFileSize);

// A new card of an imported line: active, question and answer as rich text
// in the standard card font, the mnemonic as plain text.
CMXVocable *makeCard(const Card &card);

// The lesson's own active cards as CSV lines (8-bit, CR LF).
QByteArray exportBytes(const CMXLection &lesson);

} // namespace CsvFile
