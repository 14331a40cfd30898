#pragma once

#include "records/cmxvocable.h"
#include "records/ownedlist.h"

#include <QList>
#include <QString>

class CMXLection;
class QIODevice;
struct CardFont;

// CSV card files: one card a line, fields split at every ";" with no
// quoting, line breaks inside a text written as "</->".
namespace CsvFile {

enum class LineType { MultipleChoice, Plain };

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
// after a card whenever it wants to be (by default every
// kLinesBetweenReports lines); answers whether to go on. An import that
// does not go on keeps no cards.
class CImportProgress
{
public:
    static constexpr qint64 kLinesBetweenReports = 256;

    virtual ~CImportProgress() = default;
    // Asked after each card: whether linesRead is to be told now.
    virtual bool wantsReport(qint64 done) const { return done % kLinesBetweenReports == 0; }
    virtual bool linesRead(qint64 done, qint64 lines) = 0;
};

// TooLarge: over one of the limits; Cancelled: the progress did not go on.
enum class ReadStatus { Ok, CannotOpen, TooLarge, OutOfMemory, Cancelled };

// The new cards of a file, made line by line as the file is read: active,
// the question and a plain line's answer as rich text in the given font,
// the mnemonic as plain text; a multiple-choice answer is plain text that
// holds its options between their markers, shuffled. The file's text:
// a byte-order mark decides; otherwise valid UTF-8 is UTF-8 and anything
// else Latin-1 (what the export writes); its lines as a text stream reads
// them. Anything but Ok keeps no cards, also a read error part-way.
struct CardsRead
{
    ReadStatus status = ReadStatus::Ok;
    COwnedList<CMXVocable> cards;
    // A line that does not fit the layout ends the import; the cards of the
    // lines before it are kept.
    bool formatError = false;
};
// Only a regular file is read.
CardsRead readCards(const QString &path, LineType type, const CardFont &font,
                    const ImportLimits &limits = {}, CImportProgress *progress = nullptr);
// The same from an open device that can seek, read from its start.
CardsRead readCards(QIODevice &device, LineType type, const CardFont &font,
                    const ImportLimits &limits = {}, CImportProgress *progress = nullptr);

// The lesson's own active cards as CSV lines (8-bit, CR LF).
QByteArray exportBytes(const CMXLection &lesson);

} // namespace CsvFile
