// Writes the seed corpora of the fuzz targets with the program's own record
// writers: records of several shapes and, for each, cuts at a few places.
// Run from the repository root after a change of a record layout:
//   build/dev/fuzz/fuzz_make_seeds fuzz/corpus
// Inputs that once found a fault are kept by hand in the corpus folders
// (named "regression-..."); this program never removes them.

#include "app/cmxdataholder.h"
#include "cardtext/cardhtml.h"
#include "fuzzsupport.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/csvfile.h"
#include "storage/lessonfile.h"
#include "storage/profilecipher.h"
#include "user/cmxuser.h"
#ifdef KOGNITRA_HAVE_NET
#include "messages.h"
#endif

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Set once by main from its argument; writeSeed puts every seed at corpusRoot/target/name, so it
// must be set before any seed function runs.
QString corpusRoot;
// Counts writeSeed calls, whether or not the file opened; main prints the total at the end.
int written = 0;

// Makes the target's folder on demand and opens the file write-only, which for QFile truncates, so
// a rerun replaces a seed of the same name with the new bytes.
void writeSeed(const QString &target, const QString &name, const ByteVector &bytes)
{
    const QString folder = corpusRoot + QLatin1Char('/') + target;
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char *>(bytes.data()),
                   static_cast<qsizetype>(bytes.size()));
    ++written;
}

// The record itself and cuts of it: the first bytes, and without its end.
void writeWithCuts(const QString &target, const QString &name, const ByteVector &bytes)
{
    writeSeed(target, name, bytes);
    const std::size_t size = bytes.size();
    // Worked example: for a 10-byte record the keeps are 3, 4, 9, 3, 5 and 9, so cut3 and cut9 are
    // each written twice with the same bytes and written grows by six; for a 2-byte record only
    // the 1-byte cut is written, twice.
    for (const std::size_t keep : {std::size_t(3), std::size_t(4), std::size_t(9), size / 3,
                                   size / 2, size - 1}) {
        // Zero would give an empty seed, and a keep at or past the size would be the whole record
        // or reach past it; for an empty record size - 1 wraps to the largest size_t and every
        // keep is skipped.
        if (keep == 0 || keep >= size)
            continue;
        writeSeed(target, QStringLiteral("%1-cut%2").arg(name).arg(keep),
                  ByteVector(bytes.begin(), bytes.begin() + static_cast<long>(keep)));
    }
}

// Shapes 1 and 4 are multiple choice with "(*...*)" right and "(#...#)" wrong options, odd shapes
// get a mnemonic, only shape 0 is inactive, and shapes 2, 3 and 4 add a picture, a sound and a
// mind map; shape 5 is a plain card with a mnemonic and no media.
std::unique_ptr<CMXVocable> card(int shape)
{
    auto c = std::make_unique<CMXVocable>();
    c->setQuestion(QStringLiteral("<p>Haus %1</p>").arg(shape));
    c->setAnswer(shape % 3 == 1 ? QStringLiteral("(*house*)(#mouse#)(#horse#)")
                                : QStringLiteral("house"));
    c->multipleChoice = shape % 3 == 1;
    c->setMnemonic(shape % 2 ? QStringLiteral("Eselsbrücke") : QString());
    c->active = shape != 0;
    if (shape == 2) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 30));
        c->setQuestionImage(image, QStringLiteral("bild.png"));
    }
    if (shape == 3)
        c->setAnswerAudio("RIFF0000WAVE", 12, QStringLiteral("ton.wav"));
    if (shape == 4)
        c->setQuestionMindMap("<map/>", 6, QStringLiteral("karte.mm"));
    return c;
}

// Builds a lesson with cards of shapes 0 to cards - 1 and, for depth above zero, a chain of depth
// nested sublessons, each holding one shape-0 card and named after its parent plus " a": depth 2
// on "Tiere" gives "Tiere a" holding "Tiere a a".
std::unique_ptr<CMXLection> lesson(const QString &name, int cards, int depth,
                                   const std::string &kategorie)
{
    auto l = std::make_unique<CMXLection>(name);
    l->setKategorie(CMXKategorie::forName(kategorie));
    for (int i = 0; i < cards; ++i)
        l->cards.append(card(i));
    if (depth > 0) {
        // The list takes the sublesson and returns a pointer to it, through which the link back to
        // the parent is set; the parent object does not move when l is returned, so that link
        // stays valid.
        CMXLection *sub = l->subLections.append(
                lesson(name + QStringLiteral(" a"), 1, depth - 1, kategorie));
        sub->parentLection = l.get();
    }
    // Keeps the mask within three bits: 0, 1, 3 and 6 cards give masks 0, 1, 3 and 6, and the
    // 5-card lessons of userSeeds give 5.
    l->methodMask = static_cast<uint8_t>(cards % 8);
    return l;
}

// Builds a user whose categories are named "Sprache 0", "Sprache 1" and so on, each holding
// lessons lessons of the same make, and returns the user's serialized bytes; pairs adds one
// reserved pair whose first text holds a '#'.
ByteVector userRecord(const std::string &name, int categories, int lessons, int cards, int depth,
                      bool pairs)
{
    CMXUser user;
    user.setName(name);
    user.setPasswordDigest(passwordDigestOf(QStringLiteral("geheim")));
    for (int k = 0; k < categories; ++k) {
        const std::string kategorie = "Sprache " + std::to_string(k);
        for (int i = 0; i < lessons; ++i) {
            std::unique_ptr<CMXLection> filed =
                    lesson(QStringLiteral("Lektion %1").arg(i), cards, depth, kategorie);
            user.addLectionToKategorie(filed);
        }
    }
    user.windowWidth = 1024;
    user.windowHeight = 768;
    if (pairs)
        user.reservedPairs.append(qMakePair(QStringLiteral("a#b"), QStringLiteral("c")));
    ByteVector bytes;
    user.serialize(bytes);
    // The user is destroyed on return; clearing the holder's current user leaves it pointing at
    // none, as the fuzz targets also do after each user.
    CMXDataHolder::instance()->currentUser = nullptr;
    return bytes;
}

void userSeeds()
{
    int n = 0;
    // Of the 27 combinations, those with no categories but with lessons or cards are skipped,
    // leaving 19; n counts only the kept ones, so depth cycles 0, 1, 2 and pairs alternate over
    // them: (0,0,0) gets depth 0 without pairs, (1,0,0) depth 1 with pairs.
    for (const int categories : {0, 1, 3}) {
        for (const int lessons : {0, 1, 2}) {
            for (const int cards : {0, 2, 5}) {
                if (categories == 0 && (lessons || cards))
                    continue;
                const int depth = (n % 3);
                const ByteVector record =
                    userRecord("Anna", categories, lessons, cards, depth, n % 2);
                // The profiles folder target reads the folder "fuzz".
                const ByteVector profile =
                    userRecord("fuzz", categories, lessons, cards, depth, n % 2);
                // Pairs is left out of the name; names still differ because each kept combination
                // has its own categories, lessons and cards.
                const QString name = QStringLiteral("user-k%1-l%2-c%3-d%4")
                                         .arg(categories)
                                         .arg(lessons)
                                         .arg(cards)
                                         .arg(depth);
                writeWithCuts(QStringLiteral("fuzz_userrecord"), name, record);
                // The profiles folder target: plain, and "3" for enciphered.
                writeSeed(QStringLiteral("fuzz_profilesfolder"), name, profile);
                // The fuzz target removes the leading "3" and enciphers the rest under the
                // built-in key itself, so this seed stores the profile unenciphered.
                ByteVector marked{'3'};
                marked.insert(marked.end(), profile.begin(), profile.end());
                writeSeed(QStringLiteral("fuzz_profilesfolder"), name + QStringLiteral("-enc"),
                          marked);
                ++n;
            }
        }
    }
}

void lessonAndCardSeeds()
{
    // Twelve lessons of 0 to 6 cards at depth 0, 1 or 3, each written with its cuts.
    for (const int cards : {0, 1, 3, 6}) {
        for (const int depth : {0, 1, 3}) {
            const std::unique_ptr<CMXLection> l =
                    lesson(QStringLiteral("Tiere"), cards, depth, "Englisch");
            ByteVector bytes;
            l->serialize(bytes);
            writeWithCuts(QStringLiteral("fuzz_lessonrecord"),
                          QStringLiteral("lesson-c%1-d%2").arg(cards).arg(depth), bytes);
        }
    }
    // One card for each of the six shapes card() distinguishes.
    for (int shape = 0; shape < 6; ++shape) {
        const std::unique_ptr<CMXVocable> c = card(shape);
        ByteVector bytes{0}; // read as a card of a current lesson
        c->serialize(bytes);
        writeWithCuts(QStringLiteral("fuzz_cardrecord"), QStringLiteral("card-%1").arg(shape),
                      bytes);
    }
}

// Converts Qt bytes to the record byte vector; fuzzsupport::bytesOf takes a raw pointer and size
// instead.
ByteVector bytesOf(const QByteArray &array)
{
    return ByteVector(array.begin(), array.end());
}

// Lesson files as the view saves them, and CSV files as the export writes
// them (plus a UTF-8 one with a byte-order mark, as other programs write).
void lessonFileAndCsvSeeds()
{
    // Every lesson is saved to the same path, rewritten each time and read back at once; a lesson
    // whose write fails leaves no seed.
    QTemporaryDir dir;
    for (const int cards : {1, 5}) {
        for (const int depth : {0, 2}) {
            const std::unique_ptr<CMXLection> l =
                    lesson(QStringLiteral("Verben"), cards, depth, "Deutsch");
            const QString path = dir.filePath(QStringLiteral("l.lec"));
            if (LessonFile::write(*l, path)) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    writeWithCuts(QStringLiteral("fuzz_lessonfile"),
                                  QStringLiteral("lec-c%1-d%2").arg(cards).arg(depth),
                                  bytesOf(file.readAll()));
            }
        }
    }
    // A very old record: its lesson is named "Imported".
    writeSeed(QStringLiteral("fuzz_lessonfile"), QStringLiteral("lec-v102"),
              ByteVector{102, 0, 0, 0, 1, 0, 0, 0, 'a', 1, 0, 0, 0, 'b', 0, 0, 0, 0});

    // A lesson padded to just below and to the readers' size limit in the
    // fuzz targets: decoded, and refused before reading.
    {
        const std::unique_ptr<CMXLection> l = lesson(QStringLiteral("Gross"), 1, 0, "Deutsch");
        ByteVector bytes;
        l->serialize(bytes);
        const std::size_t limit = std::size_t(fuzzsupport::kFileSizeLimit);
        // Zero bytes pad the record to 4095 and then 4096 bytes; fuzz_lessonfile requires a file
        // of 4096 bytes or more to come back as not a lesson, so only the first seed is decoded,
        // and resize also shortens a longer record.
        bytes.resize(limit - 1, 0);
        writeSeed(QStringLiteral("fuzz_lessonfile"), QStringLiteral("lec-below-size-limit"), bytes);
        bytes.resize(limit, 0);
        writeSeed(QStringLiteral("fuzz_lessonfile"), QStringLiteral("lec-at-size-limit"), bytes);
    }

    // Shapes 1 to 4 give two multiple-choice and two plain cards with picture, sound and mind map
    // among them; the card added next brings non-ASCII letters.
    CMXLection csv(QStringLiteral("CSV"));
    for (int shape = 1; shape < 5; ++shape)
        csv.cards.append(card(shape));
    CMXVocable *umlauts = csv.cards.append(std::make_unique<CMXVocable>());
    umlauts->setQuestion(QStringLiteral("<p>grün</p><p>Straße</p>"));
    umlauts->setAnswer(QStringLiteral("green; street"));
    umlauts->active = true;
    const QByteArray exported = CsvFile::exportBytes(csv);
    writeWithCuts(QStringLiteral("fuzz_csvfile"), QStringLiteral("csv-export"),
                  bytesOf(exported));
    // Each exported byte is taken as one Latin-1 character and written as UTF-8 after the three
    // bytes of the UTF-8 byte-order mark.
    writeSeed(QStringLiteral("fuzz_csvfile"), QStringLiteral("csv-utf8-bom"),
              bytesOf("\xef\xbb\xbf" + QString::fromLatin1(exported).toUtf8()));
    // CSV lines up to the size limit in the fuzz targets, and one byte more.
    QByteArray lines;
    // Whole exports are stacked while the total stays within the limit, then 'x' pads to exactly
    // 4096 bytes: a 300-byte export goes in 13 times, 3900 bytes, and 196 x follow.
    while (lines.size() + exported.size() <= fuzzsupport::kFileSizeLimit)
        lines += exported;
    lines += QByteArray(fuzzsupport::kFileSizeLimit - lines.size(), 'x');
    // fuzz_csvfile traps unless a file over 4096 bytes reads as too large with no cards, so this
    // 4096-byte seed must be read and the next, one byte longer, refused.
    writeSeed(QStringLiteral("fuzz_csvfile"), QStringLiteral("csv-at-size-limit"), bytesOf(lines));
    writeSeed(QStringLiteral("fuzz_csvfile"), QStringLiteral("csv-above-size-limit"),
              bytesOf(lines + "x"));
}

#ifdef KOGNITRA_HAVE_NET
// Each message is serialized and passed through encodeMessageVerification, as the factory receives
// a reply; the create-account seed alone is written as serialized only.
void messageSeeds()
{
    const QString target = QStringLiteral("fuzz_servermessage");
    auto framed = [](CBaseMessage &m) {
        ByteVector bytes;
        m.serialize(bytes);
        encodeMessageVerification(bytes);
        return bytes;
    };
    CLoginMessage login;
    login.accountName = "anna";
    login.accountPassword = "geheim";
    login.accountFlag = true;
    login.accountValue = 7;
    writeWithCuts(target, QStringLiteral("login"), framed(login));

    CCreateAccountMessage create;
    create.accountName = "bert";
    create.accountPassword = "pw";
    ByteVector createBytes;
    create.serialize(createBytes);
    writeWithCuts(target, QStringLiteral("create-account"), createBytes);

    CLectionMessage lectionMessage;
    // The lesson goes into the message as its serialized record bytes.
    lesson(QStringLiteral("Tiere"), 2, 1, "Englisch")->serialize(lectionMessage.lectionBytes);
    writeWithCuts(target, QStringLiteral("lesson"), framed(lectionMessage));

    // File lists of zero, one and two holders; in the two-holder list only the second carries
    // program options.
    for (const int files : {0, 1, 2}) {
        CFileListMessage list;
        list.account.accountName = "anna";
        for (int i = 0; i < files; ++i) {
            auto *holder = new CServerFileHolder;
            holder->headerInfo.fileName = "datei" + std::to_string(i) + ".lec";
            holder->headerInfo.firstNumber = 1;
            holder->contents = ByteVector{1, 2, 3, 4};
            if (i == 1)
                holder->options = new CMXProgramOptions;
            list.files.append(holder);
        }
        list.listShort = 3;
        list.listWord = 9;
        writeWithCuts(target, QStringLiteral("file-list-%1").arg(files), framed(list));
    }
}

// Whole replies as the client receives them: around the reply target's size
// cap of 4096 bytes, empty, and not a message at all.
void replySeeds()
{
    const QString target = QStringLiteral("fuzz_serverreply");
    auto framed = [](CBaseMessage &m) {
        ByteVector bytes;
        m.serialize(bytes);
        encodeMessageVerification(bytes);
        return bytes;
    };
    CLoginMessage login;
    login.accountName = "anna";
    login.accountPassword = "geheim";
    writeSeed(target, QStringLiteral("login"), framed(login));
    for (const std::size_t size : {std::size_t(2000), std::size_t(4096), std::size_t(4097)}) {
        CLectionMessage lectionMessage;
        // The name carries the requested size; the payload is 16 bytes shorter than it.
        lectionMessage.lectionBytes.assign(size - 16, 0x41);
        writeSeed(target, QStringLiteral("lesson-bytes-%1").arg(size), framed(lectionMessage));
    }
    writeSeed(target, QStringLiteral("empty"), ByteVector());
    writeSeed(target, QStringLiteral("not-a-message"), ByteVector(40, 0x5A));
}
#endif

// Card texts: plain texts, the rich text the program writes for them, and
// a document as Qt's editor writes it (paragraphs, spans, line breaks).
void cardTextSeeds()
{
    // Each plain text gives a plain-N seed and a rich-N seed made by htmlOfPlainText, numbered
    // from 1, so six texts give twelve seeds.
    const QString target = QStringLiteral("fuzz_cardtext");
    const QString plains[] = {
        QString(),
        QStringLiteral("Neuer Eintrag"),
        QStringLiteral("a\nb\n\nc"),
        QStringLiteral("\n\n"),
        QStringLiteral(" a  <b> & \"c\"\t\n\n\u00fc \u20ac \u4e2d\n"),
        QStringLiteral("x &amp; y"),
    };
    int number = 0;
    for (const QString &plain : plains) {
        ++number;
        writeSeed(target, QStringLiteral("plain-%1").arg(number), bytesOf(plain.toUtf8()));
        writeSeed(target, QStringLiteral("rich-%1").arg(number),
                  bytesOf(htmlOfPlainText(plain).toUtf8()));
    }
    writeSeed(target, QStringLiteral("card-in-standard-font"),
              bytesOf(cardHtmlOfPlainText(u"Hund", cardBodyStyle(standardCardFont())).toUtf8()));

    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("ein "));
    cursor.insertText(QStringLiteral("fettes"), bold);
    // Qt writes the line separator as a line break inside the paragraph, and the two blocks
    // inserted next leave an empty paragraph before "  zwei  ".
    cursor.insertText(QStringLiteral(" Wort") + QChar(QChar::LineSeparator) + QStringLiteral("&<>\""));
    cursor.insertBlock();
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("  zwei  "));
    writeSeed(target, QStringLiteral("edited-document"), bytesOf(document.toHtml().toUtf8()));
}

} // namespace

int main(int argc, char **argv)
{
    // Exactly one argument, the corpus root, is taken; anything else prints the usage and exits
    // with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <fuzz/corpus folder>\n");
        return 2;
    }
    // As fuzzsupport::setUp does, HOME and the XDG folders point into a temporary directory, so
    // whatever the record writers store stays out of the real home; the directory is removed when
    // main returns.
    QTemporaryDir scratch;
    const QByteArray home = QFile::encodeName(scratch.path());
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // pictures are encoded through Qt's image writers
    corpusRoot = QString::fromLocal8Bit(argv[1]);

    userSeeds();
    lessonAndCardSeeds();
    lessonFileAndCsvSeeds();
    cardTextSeeds();
#ifdef KOGNITRA_HAVE_NET
    messageSeeds();
    replySeeds();
#endif
    std::printf("fuzz_make_seeds: %d inputs written below %s\n", written, argv[1]);
    return 0;
}
