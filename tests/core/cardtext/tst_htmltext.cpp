// The conversions between plain text and card rich text must give exactly
// what Qt's text documents give, for every text: CSV files and imported
// cards keep their bytes.

#include "app/cmxdataholder.h"
#include "cardtext/cardhtml.h"
#include "qthtmlsamples.h"
#include "storage/cmxappsettings.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtTest>

#include <random>

namespace {

// The reference HTML for a plain text is Qt's own fragment conversion, with the two fragment
// marker comments removed so it can be compared byte for byte with htmlOfPlainText.
QString qtHtmlOf(const QString &plain)
{
    return QTextDocumentFragment::fromPlainText(plain)
        .toHtml()
        .remove("<!--StartFragment-->")
        .remove("<!--EndFragment-->");
}

// Every character of the basic plane from first, except surrogates, with
// line feeds between groups.
QString characters(char16_t first, int count)
{
    QString text;
    // Each index i counts as a position even when it is skipped. A line feed follows only an added
    // character whose index gives i % 37 == 36, so the first break comes after the 37th character
    // (i = 36). Skipped surrogate indices add no break.
    for (int i = 0; i < count; ++i) {
        const char16_t c = char16_t(first + i);
        // Surrogate code units are left out. A block lying wholly in 0xd800 to 0xdfff therefore
        // yields an empty string.
        if (c >= 0xd800 && c <= 0xdfff)
            continue;
        text += QChar(c);
        if (i % 37 == 36)
            text += QLatin1Char('\n');
    }
    return text;
}

// Where two texts part, for a readable failure.
QByteArray difference(const QString &actual, const QString &expected)
{
    // i stops at the first differing index or at the end of the shorter text. The message then
    // shows up to 40 characters of each from there, so "abc" against "abd" reads at 2: "c" instead
    // of "d".
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    return QStringLiteral("at %1: \"%2\" instead of \"%3\"")
        .arg(i)
        .arg(actual.mid(i, 40), expected.mid(i, 40))
        .toUtf8();
}

// Each argument is evaluated once into a local, and a mismatch reports only where the texts part,
// which matters for the 10000-character and every-character texts. do/while(false) lets the macro
// stand as a single statement after an if.
#define COMPARE_TEXT(actual, expected)                                                             \
    do {                                                                                           \
        const QString a_ = (actual);                                                               \
        const QString e_ = (expected);                                                             \
        QVERIFY2(a_ == e_, difference(a_, e_).constData());                                        \
    } while (false)

} // namespace

class TestHtmlText : public QObject
{
    Q_OBJECT

private slots:
    // These rows cover the characters and layouts the two conversions must treat alike: emptiness,
    // line breaks of each kind, blanks and tabs, markup characters, surrogates, control and
    // direction characters, and a long text.
    void plainTextToHtml_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("empty") << "";
        QTest::newRow("word") << "Hund";
        QTest::newRow("lines") << "a\nb\nc";
        QTest::newRow("empty lines") << "\n\na\n\n";
        QTest::newRow("only a line feed") << "\n";
        QTest::newRow("blanks") << "  zwei  Blanks ";
        QTest::newRow("tabs") << "\tTab\t";
        QTest::newRow("markup characters") << "<b>&amp;</b> \"q\" 'r'";
        QTest::newRow("umlauts and beyond") << "Grüße € 中 é";
        QTest::newRow("carriage return") << "a\r\nb\rc";
        QTest::newRow("non-breaking space") << QString("a") + QChar(0xa0) + "b";
        QTest::newRow("separators") << QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c";
        QTest::newRow("surrogate pair") << QString::fromUtf8("a\xf0\x9f\x98\x80 b");
        QTest::newRow("lone surrogate") << QString("a") + QChar(0xd800) + "b";
        QTest::newRow("object replacement") << QString("a") + QChar(0xfffc) + "b";
        QTest::newRow("frame markers") << QString("a") + QChar(0xfdd0) + QChar(0xfdd1) + "b";
        QTest::newRow("control characters") << QString("a\x01\x1f\x7f") + QChar(0x85) + "b";
        QTest::newRow("right to left") << "שלום world";
        QTest::newRow("direction mark") << QString("abc") + QChar(0x202e) + "def";
        QTest::newRow("long") << QString(10000, QLatin1Char('x'));
    }

    // Both directions are checked: the own HTML against Qt's, and the own reading of Qt's HTML
    // against qthtml::plainText on the same input.
    void plainTextToHtml()
    {
        QFETCH(QString, plain);
        QCOMPARE(htmlOfPlainText(plain), qtHtmlOf(plain));
        // And back, through the rich text Qt wrote.
        QCOMPARE(plainTextOfHtml(qtHtmlOf(plain)), qthtml::plainText(qtHtmlOf(plain)));
    }

    // Walks the whole basic plane in 128 blocks of 512 code units. The blocks at 0xd800, 0xda00,
    // 0xdc00 and 0xde00 lie wholly in the surrogate range and come out empty, so they test the
    // empty text. The third comparison feeds plain text, not HTML, into plainTextOfHtml.
    void everyCharacterBothWays()
    {
        for (int first = 0; first < 0x10000; first += 512) {
            const QString plain = characters(char16_t(first), 512);
            COMPARE_TEXT(htmlOfPlainText(plain), qtHtmlOf(plain));
            const QString html = qtHtmlOf(plain);
            COMPARE_TEXT(plainTextOfHtml(html), qthtml::plainText(html));
            COMPARE_TEXT(plainTextOfHtml(plain), qthtml::plainText(plain));
        }
    }

    // What a typed cell or an imported field is stored as, for the fonts of
    // the settings and for texts that only Qt converts.
    void cardTextInTheStandardFont_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<bool>("settings");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("storedFamily");
        QTest::addColumn<int>("storedSize");

        // One text with leading blanks, markup characters, quotes, a tab, non-Latin characters and
        // line feeds in several places, shared by the rows that vary only the font.
        const QString rich = QStringLiteral(" a <b>\n\n&\"c\"\tü € 中\n");
        // With no settings record, and equally with an empty family and zero size, the stored text
        // is expected in Times New Roman at 12 points.
        QTest::newRow("no settings record") << "Hund" << false << "" << 0 << "Times New Roman" << 12;
        QTest::newRow("nothing set") << rich << true << "" << 0 << "Times New Roman" << 12;
        QTest::newRow("set") << rich << true << "Arial" << 14 << "Arial" << 14;
        QTest::newRow("empty text") << "" << true << "Arial" << 14 << "Arial" << 14;
        QTest::newRow("only line feeds") << "\n\n" << true << "Arial" << 9 << "Arial" << 9;
        QTest::newRow("long") << QString(5000, QLatin1Char('x')) << true << "Arial" << 72
                              << "Arial" << 72;
        QTest::newRow("control character") << "a\x01b\r\nc" << true << "Arial" << 9 << "Arial"
                                           << 9;
        QTest::newRow("right to left") << "שלום\nworld" << true << "Arial" << 9 << "Arial" << 9;
        // Placeholders and marks inside the family: filled in once, and the
        // marks taken out as from the rest of the text.
        QTest::newRow("placeholders in family") << "x" << true << "Fo%2nt%1" << 9 << "Fo%2nt%1"
                                                << 9;
        QTest::newRow("fragment mark in family")
                << "x" << true << "a<!--StartFragment-->b<!--EndFragment-->" << 9
                << "a<!--StartFragment-->b<!--EndFragment-->" << 9;
        QTest::newRow("quotes in family") << "x" << true << "O'Neil \"Sans\"" << 9
                                          << "O'Neil \"Sans\"" << 9;
    }

    void cardTextInTheStandardFont()
    {
        QFETCH(QString, plain);
        QFETCH(bool, settings);
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(QString, storedFamily);
        QFETCH(int, storedSize);

        // The record lives on this stack frame. The singleton's pointer is therefore put back
        // right after the conversion, before any check can return from the function and leave it
        // pointing at the record.
        CMXAppSettings record;
        record.setFontFamily(family);
        record.StandardFontSize = size;
        CMXAppSettings *const saved = CMXDataHolder::instance()->appSettings;
        CMXDataHolder::instance()->appSettings = settings ? &record : nullptr;
        const QString html = cardHtmlFromPlainText(plain, standardCardFont());
        CMXDataHolder::instance()->appSettings = saved;

        COMPARE_TEXT(html, qthtml::cardHtml(plain, storedFamily, storedSize));
        // The record must afterwards hold the size that was stored: in the "nothing set" row the 0
        // becomes 12.
        if (settings)
            QCOMPARE(record.StandardFontSize, storedSize);
    }

    void htmlToPlainText_data()
    {
        QTest::addColumn<QString>("html");
        // One row per named sample that qthtml::samples returns, each checked against Qt's own
        // reading of it.
        for (const auto &[name, html] : qthtml::samples())
            QTest::newRow(name) << html;
    }

    void htmlToPlainText()
    {
        QFETCH(QString, html);
        QCOMPARE(plainTextOfHtml(html), qthtml::plainText(html));
    }

    void editedDocumentsAsQtReadsThem()
    {
        // Each document that qthtml::editedDocuments(300) returns is read both ways, and QCOMPARE
        // stops at the first one that differs.
        for (const QString &html : qthtml::editedDocuments(300))
            QCOMPARE(plainTextOfHtml(html), qthtml::plainText(html));
    }
};

QTEST_MAIN(TestHtmlText)
#include "tst_htmltext.moc"
