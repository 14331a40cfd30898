// The conversions between plain text and card rich text must give exactly
// what Qt's text documents give, for every text: CSV files and imported
// cards keep their bytes.

#include "cardhtml.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtTest>

#include <random>

namespace {

// Qt's reference for plain text to rich text: the fragment's HTML with the StartFragment and
// EndFragment comments cut out, so it can be compared with htmlOfPlainText directly.
QString qtHtmlOf(const QString &plain)
{
    return QTextDocumentFragment::fromPlainText(plain)
        .toHtml()
        .remove("<!--StartFragment-->")
        .remove("<!--EndFragment-->");
}

// Qt's reference for rich text to plain text.
QString qtPlainTextOf(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

// The new-card text of the program with other content.
QString templateText(const QString &escapedContent)
{
    // The content goes into the open paragraph unchanged, so callers pass markup that is already
    // escaped.
    return QStringLiteral(
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
               "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
               "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
               "p, li { white-space: pre-wrap; }\n"
               "</style></head><body style=\" font-family:'Times New Roman'; font-size:12pt; "
               "font-weight:400; font-style:normal;\">\n"
               "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
               "margin-right:0px; -qt-block-indent:0; text-indent:0px;\">")
           + escapedContent + QStringLiteral("</p></body></html>");
}

// Every character of the basic plane from first, except surrogates, with
// line feeds between groups.
QString characters(char16_t first, int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        const char16_t c = char16_t(first + i);
        // Surrogates are skipped so no text holds a lone half of a pair; the lone-surrogate row
        // covers that case by itself.
        if (c >= 0xd800 && c <= 0xdfff)
            continue;
        text += QChar(c);
        // A line feed follows the characters at indices 36, 73, 110 and so on. A skipped surrogate
        // at such an index also skips its line feed, because continue comes first.
        if (i % 37 == 36)
            text += QLatin1Char('\n');
    }
    return text;
}

// Where two texts part, for a readable failure.
QByteArray difference(const QString &actual, const QString &expected)
{
    // i stops at the first differing position, or at the shorter length when one text begins the
    // other; up to 40 characters of each from there are shown.
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    return QStringLiteral("at %1: \"%2\" instead of \"%3\"")
        .arg(i)
        .arg(actual.mid(i, 40), expected.mid(i, 40))
        .toUtf8();
}

// Each argument is evaluated once into a local, and do/while(false) makes the macro a single
// statement. On a mismatch the message shows where the texts part instead of both whole texts.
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
        // A long text checks that size changes nothing in the conversion.
        QTest::newRow("long") << QString(10000, QLatin1Char('x'));
    }

    void plainTextToHtml()
    {
        QFETCH(QString, plain);
        // The result must equal Qt's byte for byte, not just look the same.
        QCOMPARE(htmlOfPlainText(plain), qtHtmlOf(plain));
        // And back, through the rich text Qt wrote.
        QCOMPARE(plainTextOfHtml(qtHtmlOf(plain)), qtPlainTextOf(qtHtmlOf(plain)));
    }

    void everyCharacterBothWays()
    {
        // 128 blocks of 512 code units cover the whole basic plane from 0 to 0xFFFF.
        for (int first = 0; first < 0x10000; first += 512) {
            const QString plain = characters(char16_t(first), 512);
            COMPARE_TEXT(htmlOfPlainText(plain), qtHtmlOf(plain));
            const QString html = qtHtmlOf(plain);
            COMPARE_TEXT(plainTextOfHtml(html), qtPlainTextOf(html));
            // Raw text is also fed in as if it were HTML, which covers characters such as < and &
            // outside any markup.
            COMPARE_TEXT(plainTextOfHtml(plain), qtPlainTextOf(plain));
        }
    }

    void htmlToPlainText_data()
    {
        QTest::addColumn<QString>("html");
        const QString p = QStringLiteral(
            "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
            "-qt-block-indent:0; text-indent:0px;\">");
        // An empty paragraph as Qt writes it: the empty paragraph type and a lone br.
        const QString empty = QStringLiteral(
            "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; "
            "margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><br /></p>");
        // The template's opening up to and including the body tag. It is made by cutting the
        // template at "@" and chopping the paragraph opening p that ends that part, so rows can
        // place several paragraphs between head and tail.
        const QString head = templateText("@").section('@', 0, 0).chopped(p.size());
        const QString tail = QStringLiteral("</body></html>");
        QTest::newRow("template") << templateText("Neuer Eintrag");
        QTest::newRow("spans") << templateText(
            "ein <span style=\" font-weight:600;\">fettes <span style=\" font-style:italic;\">"
            "und</span></span> Wort");
        QTest::newRow("entities") << templateText("a &lt;b&gt; &amp; c&nbsp;d &quot;e&quot;");
        QTest::newRow("numeric entity") << templateText("&#228;");
        QTest::newRow("line breaks") << templateText("a<br />b<br /><br />");
        QTest::newRow("blanks and tabs") << templateText("  a  \tb ");
        QTest::newRow("two paragraphs") << head + p + "a</p>\n" + p + "b</p>" + tail;
        QTest::newRow("empty paragraph between") << head + p + "a</p>\n" + empty + "\n" + p + "b</p>" + tail;
        QTest::newRow("empty paragraph first") << head + empty + "\n" + p + "b</p>" + tail;
        QTest::newRow("empty paragraph last") << head + p + "a</p>\n" + empty + tail;
        QTest::newRow("only an empty paragraph") << head + empty + tail;
        QTest::newRow("plain empty paragraph first") << head + p + "</p>\n" + p + "b</p>" + tail;
        QTest::newRow("white-space in a span")
            << templateText("<span style=\" white-space:normal;\">a  b</span>");
        QTest::newRow("bold tag") << templateText("<b>a</b>");
        QTest::newRow("list") << head + "<ul><li>eins</li><li>zwei</li></ul>" + tail;
        // Broken documents follow: an unclosed span, no body style, and text after the closing
        // html tag. Whatever Qt makes of them is the expected result.
        QTest::newRow("unclosed span") << templateText("<span style=\"\">a");
        QTest::newRow("no body style") << templateText("a").replace(
            QRegularExpression("<body style=\"[^\"]*\">"), "<body>");
        QTest::newRow("text after the end") << templateText("a") + "b";
        // These rows hold text with no document structure at all, and they must still match what
        // Qt reads from them.
        QTest::newRow("plain text") << "plain  text   answer\n next";
        QTest::newRow("plain blanks at both ends") << "  m  ";
        QTest::newRow("plain blanks only") << "   ";
        QTest::newRow("plain tabs and lines") << "\ta\n\n\tb\t";
        QTest::newRow("plain choice") << "(*ja\nklar*) (#nein#)";
        QTest::newRow("plain with entity") << "x &amp; y";
        QTest::newRow("plain with tag") << "a<br>b";
        QTest::newRow("plain with greater-than") << "a > b";
        QTest::newRow("plain carriage return") << "a\r\nb";
        QTest::newRow("empty") << "";
    }

    void htmlToPlainText()
    {
        QFETCH(QString, html);
        QCOMPARE(plainTextOfHtml(html), qtPlainTextOf(html));
    }

    // Documents as Qt's editor writes them: paragraphs, empty ones among
    // them, runs in bold, italic and other fonts, blanks, tabs and line
    // breaks, characters from several scripts.
    void editedDocumentsAsQtReadsThem()
    {
        // Fixed seed: the mt19937 sequence is fixed by the standard and only its raw output is
        // used with %, so the same 300 documents are built on every platform and run.
        std::mt19937 random(26);
        const QString pieces[] = {"a",  "Wort", " ",  "  ", "\t", "ü",  "€", "中", "<",
                                  ">",  "&",    "\"", "'",  ";",  "(*", "*)", "é", "x y", "שלום"};
        for (int n = 0; n < 300; ++n) {
            QTextDocument document;
            QTextCursor cursor(&document);
            // Each document has 1 to 4 blocks, each with 0 to 4 runs, so empty blocks occur too.
            const int blocks = 1 + int(random() % 4);
            for (int b = 0; b < blocks; ++b) {
                if (b > 0)
                    cursor.insertBlock();
                const int runs = int(random() % 5);
                for (int r = 0; r < runs; ++r) {
                    QTextCharFormat format;
                    if (random() % 3 == 0)
                        format.setFontWeight(QFont::Bold);
                    if (random() % 4 == 0)
                        format.setFontItalic(true);
                    // Point sizes from 8 to 27.
                    if (random() % 5 == 0)
                        format.setFontPointSize(8 + int(random() % 20));
                    QString text = pieces[random() % std::size(pieces)];
                    // About one run in six ends with a line separator, which gives a line break
                    // inside the block.
                    if (random() % 6 == 0)
                        text += QChar(QChar::LineSeparator);
                    cursor.insertText(text, format);
                }
            }
            // The whole document's HTML, not a fragment, so Qt's head, body style and paragraph
            // styles are all part of the input.
            const QString html = document.toHtml();
            QCOMPARE(plainTextOfHtml(html), qtPlainTextOf(html));
        }
    }
};

QTEST_MAIN(TestHtmlText)
#include "tst_htmltext.moc"
