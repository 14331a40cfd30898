/*
 * Tests how cards store rich text: a new card's text in the standard font, normalizeRichText
 * cutting each text down to its body, applyFont rewriting family and size declarations, and the
 * order in which a lesson's passes visit its cards. Helpers either build the expected texts by
 * hand or let a QTextDocument write them as the card editors do. plainTextOf checks that the
 * visible text survives each pass. Tests that touch the font point
 * CMXDataHolder::instance()->appSettings at a local record or at null; init saves the pointer and
 * cleanup restores it. CardTree supplies the nested lessons for the order test.
 */
#include "app/cmxdataholder.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/cmxappsettings.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The new-card text, spelled out by hand.
QString newCardText(const QString &family, const QString &size)
{
    // The whole document a new card is expected to hold, with the font in the body's style. Family
    // and size are joined by concatenation rather than arg(), so a % inside the family stays
    // literal, as the "percent in family" row needs.
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                          "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                          "<html><head><meta name=\"qrichtext\" content=\"1\" />"
                          "<style type=\"text/css\">\n"
                          "p, li { white-space: pre-wrap; }\n"
                          "</style></head><body style=\" font-family:'")
           + family + QStringLiteral("'; font-size:") + size
           + QStringLiteral("pt; font-weight:400; font-style:normal;\">\n"
                            "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
                            "margin-right:0px; -qt-block-indent:0; text-indent:0px;\">"
                            "Neuer Eintrag</p></body></html>");
}

// What normalization leaves of newCardText: the doctype, head and body style are gone, while the
// paragraph, its own style and the line feed before it are kept.
const QString newCardBody = QStringLiteral(
    "<html><body>\n<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
    "margin-right:0px; -qt-block-indent:0; text-indent:0px;\">Neuer Eintrag</p>"
    "</body></html>");

// Runs normalization on a fresh card's question, with a throwaway counter and no progress
// callback, and returns the question.
QString normalized(const QString &text)
{
    CMXVocable card;
    card.setQuestion(text);
    int counter = 0;
    card.normalizeRichText(counter, {});
    return card.question();
}

// The same for applyFont, with the given family and size.
QString withFont(const QString &text, const QString &family, int size)
{
    CMXVocable card;
    card.setQuestion(text);
    int counter = 0;
    card.applyFont(family, size, counter, {});
    return card.question();
}

// Documents as the card editors write them.
QString documentHtml(const QString &kind)
{
    // Builds the document through a cursor, as an editor would, and returns Qt's full HTML for it.
    // A kind with no branch, such as "empty", inserts nothing, so the document is written with
    // only its empty first block.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    if (kind == QLatin1String("plain")) {
        cursor.insertText(QStringLiteral("Haus"));
    } else if (kind == QLatin1String("styled")) {
        // styled gives three fragments: plain "ein ", bold "fett", and, in a second block, red
        // "rot" in Courier New at 18 points. Later tests count on each of these.
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        red.setFontFamilies({QStringLiteral("Courier New")});
        red.setFontPointSize(18);
        cursor.insertText(QStringLiteral("ein "));
        cursor.insertText(QStringLiteral("fett"), bold);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("rot"), red);
    } else if (kind == QLatin1String("table")) {
        // A 2 by 2 table with only the diagonal cells filled, so empty cells are part of the text
        // too.
        QTextTable *table = cursor.insertTable(2, 2);
        table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Hund"));
        table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("dog"));
    } else if (kind == QLatin1String("list")) {
        cursor.insertList(QTextListFormat::ListDisc);
        cursor.insertText(QStringLiteral("eins"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("zwei"));
    } else if (kind == QLatin1String("markup words")) {
        cursor.insertText(QStringLiteral("<body> und </body> & \"Zitat\" mit ';"));
    } else if (kind == QLatin1String("umlauts")) {
        cursor.insertText(QStringLiteral("Gr\u00fc\u00dfe \u00e4\u00f6\u00fc \u65e5\u672c"));
    }
    return doc.toHtml();
}

// Qt's own reading of a text, used as the yardstick that a pass leaves the visible text unchanged.
QString plainTextOf(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}

// Owns the whole tree through root: lessons and cards are held by their parents' lists, and the
// raw pointers stay valid as long as the CardTree lives. Only ss is inactive.
struct CardTree
{
    // root: sub1 (s1), sub2 (sub2a (ss), s2), r
    std::unique_ptr<CMXLection> root = std::make_unique<CMXLection>(QStringLiteral("root"));
    CMXVocable *s1 = nullptr;
    CMXVocable *ss = nullptr;
    CMXVocable *s2 = nullptr;
    CMXVocable *r = nullptr;

    CardTree()
    {
        CMXLection *sub1 = addLesson(root.get(), QStringLiteral("sub1"));
        CMXLection *sub2 = addLesson(root.get(), QStringLiteral("sub2"));
        CMXLection *sub2a = addLesson(sub2, QStringLiteral("sub2a"));
        s1 = addCard(sub1, QStringLiteral("s1"), true);
        ss = addCard(sub2a, QStringLiteral("ss"), false);
        s2 = addCard(sub2, QStringLiteral("s2"), true);
        r = addCard(root.get(), QStringLiteral("r"), true);
    }

    static CMXLection *addLesson(CMXLection *parent, const QString &name)
    {
        // The pointer that append returns is used to set the back link to the parent by hand.
        CMXLection *lesson = parent->subLections.append(std::make_unique<CMXLection>(name));
        lesson->parentLection = parent;
        return lesson;
    }
    static CMXVocable *addCard(CMXLection *lesson, const QString &name, bool active)
    {
        CMXVocable *card = lesson->cards.append(std::make_unique<CMXVocable>());
        // The question is wrapped in html and body, the answer only in a bare body tag.
        // passesVisitSubLessonsFirst tells that a card has been processed by how its answer
        // starts.
        card->setQuestion(QStringLiteral("<html><body>%1</body></html>").arg(name));
        card->setAnswer(QStringLiteral("<body>%1</body>").arg(name));
        card->active = active;
        return card;
    }
    // The cards in the order the passes are expected to visit them.
    std::vector<CMXVocable *> all() const { return {s1, ss, s2, r}; }
};

} // namespace

class TestRichText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newCardUsesTheDefaultFont_data();
    void newCardUsesTheDefaultFont();
    void newCardWithoutSettingsRecord();

    void normalizeKeepsOnlyTheBody();
    void normalizeQtWrittenTexts_data();
    void normalizeQtWrittenTexts();

    void applyFontReplacesDeclarations_data();
    void applyFontReplacesDeclarations();
    void applyFontOnAllThreeTexts();
    void applyFontOnQtWrittenText();

    void passesVisitSubLessonsFirst_data();
    void passesVisitSubLessonsFirst();

private:
    // The pointer that init takes from the singleton and cleanup writes back.
    CMXAppSettings *savedSettings = nullptr;
};

// Qt Test calls init before and cleanup after every test function, also after a failed check, so
// each test may point appSettings at its own local record.
void TestRichText::init()
{
    savedSettings = CMXDataHolder::instance()->appSettings;
}

void TestRichText::cleanup()
{
    CMXDataHolder::instance()->appSettings = savedSettings;
}

void TestRichText::newCardUsesTheDefaultFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expectedFamily");
    QTest::addColumn<QString>("expectedSize");
    QTest::addColumn<int>("storedSize");

    // A size of zero or below falls back to 12 points, and storedSize says the record must hold 12
    // afterwards. A set size of 1 is kept.
    QTest::newRow("nothing set") << QString() << 0 << "Times New Roman" << "12" << 12;
    QTest::newRow("negative size") << QString() << -4 << "Times New Roman" << "12" << 12;
    QTest::newRow("set") << "Arial" << 14 << "Arial" << "14" << 14;
    QTest::newRow("smallest size") << "Arial" << 1 << "Arial" << "1" << 1;
    // A placeholder inside the family must not be filled in a second time.
    QTest::newRow("percent in family") << "Fo%2nt%3" << 9 << "Fo%2nt%3" << "9" << 9;
}

void TestRichText::newCardUsesTheDefaultFont()
{
    QFETCH(QString, family);
    QFETCH(int, size);
    QFETCH(QString, expectedFamily);
    QFETCH(QString, expectedSize);
    QFETCH(int, storedSize);

    CMXAppSettings settings;
    settings.setFontFamily(family);
    settings.StandardFontSize = size;
    // Points the singleton at this stack record; cleanup undoes this after the test.
    CMXDataHolder::instance()->appSettings = &settings;

    CMXLection lesson(QStringLiteral("L"));
    // A card already in the lesson shows that newCard appends at the end and leaves earlier cards
    // in place.
    const CMXVocable *existing = lesson.cards.append(std::make_unique<CMXVocable>());
    lesson.newCard(standardCardFont());

    QCOMPARE(lesson.cards.size(), 2);
    QCOMPARE(lesson.cards.first(), existing);
    const CMXVocable *card = lesson.cards.last();

    QCOMPARE(card->question(), newCardText(expectedFamily, expectedSize));
    // Question and answer get the same text. The new card starts inactive, with an empty mnemonic
    // and reservedFlag at 1.
    QCOMPARE(card->answer(), card->question());
    QVERIFY(card->mnemonic().isEmpty());
    QVERIFY(!card->active);
    QCOMPARE(card->reservedFlag, 1);
    // The size that was used must be written back into the record, so a 0 or -4 becomes 12.
    QCOMPARE(settings.StandardFontSize, storedSize);
}

void TestRichText::newCardWithoutSettingsRecord()
{
    // With no settings record at all, the new card still gets Times New Roman at 12 points, and
    // there is no record to write the size to.
    CMXDataHolder::instance()->appSettings = nullptr;
    CMXLection lesson(QStringLiteral("L"));
    lesson.newCard(standardCardFont());
    QCOMPARE(lesson.cards.size(), 1);
    const CMXVocable *card = lesson.cards.first();
    QCOMPARE(card->question(), newCardText(QStringLiteral("Times New Roman"), QStringLiteral("12")));
    QVERIFY(!card->active);
}

void TestRichText::normalizeKeepsOnlyTheBody()
{
    CMXVocable card;
    const QString text = newCardText(QStringLiteral("Times New Roman"), QStringLiteral("12"));
    card.setQuestion(text);
    card.setAnswer(QStringLiteral("nur Text ohne Tag"));
    card.setMnemonic(QStringLiteral("<html><body style=\"x\"><p>a</p></body></html>"));
    // The counter starts at 7 and must end at 8: it counts one per card, not one per text changed.
    int counter = 7;
    card.normalizeRichText(counter, {});

    // The question loses its doctype, head and body style. The answer without any tag stays as it
    // is, and the mnemonic keeps its paragraph while its body loses the style.
    QCOMPARE(card.question(), newCardBody);
    QCOMPARE(card.answer(), QStringLiteral("nur Text ohne Tag"));
    QCOMPARE(card.mnemonic(), QStringLiteral("<html><body><p>a</p></body></html>"));
    QCOMPARE(counter, 8);

    // A reduced text stays as it is.
    QCOMPARE(normalized(newCardBody), newCardBody);
    QCOMPARE(normalized(QString()), QString());
}

void TestRichText::normalizeQtWrittenTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("fragments");

    // Each row lists pieces of Qt's markup that must survive normalization, such as span styles,
    // table and list tags, and escaped markup characters.
    QTest::newRow("plain") << "plain" << QStringList{QStringLiteral(">Haus</p>")};
    QTest::newRow("styled") << "styled"
                            << QStringList{QStringLiteral("ein <span style=\" font-weight:700;\">"
                                                          "fett</span></p>"),
                                           QStringLiteral("font-family:'Courier New';"),
                                           QStringLiteral("color:#ff0000;\">rot</span>")};
    QTest::newRow("table") << "table"
                           << QStringList{QStringLiteral("<table"), QStringLiteral(">Hund</p>"),
                                          QStringLiteral(">dog</p>")};
    QTest::newRow("list") << "list"
                          << QStringList{QStringLiteral("<ul"), QStringLiteral(">eins</li>"),
                                         QStringLiteral(">zwei</li>")};
    QTest::newRow("markup words")
        << "markup words"
        << QStringList{QStringLiteral("&lt;body&gt; und &lt;/body&gt; &amp; &quot;Zitat&quot;")};
    QTest::newRow("umlauts") << "umlauts" << QStringList{QStringLiteral("\u00e4\u00f6\u00fc")};
    QTest::newRow("empty") << "empty" << QStringList{QStringLiteral("<p")};
}

void TestRichText::normalizeQtWrittenTexts()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, fragments);

    const QString html = documentHtml(kind);
    // Confirms that the input has a styled body, so the row really tests its removal.
    QVERIFY(html.contains(QLatin1String("<body style=")));
    const QString result = normalized(html);

    // The result must start with the bare body tag, a line feed and a tag, and end with the
    // closing tags. Head, doctype and the white-space rule must be gone.
    QVERIFY2(result.startsWith(QLatin1String("<html><body>\n<")), qPrintable(result));
    QVERIFY2(result.endsWith(QLatin1String("</body></html>")), qPrintable(result));
    QVERIFY(!result.contains(QLatin1String("<head>")));
    QVERIFY(!result.contains(QLatin1String("DOCTYPE")));
    QVERIFY(!result.contains(QLatin1String("white-space")));
    for (const QString &fragment : fragments)
        QVERIFY2(result.contains(fragment), qPrintable(fragment + QLatin1String(" in ") + result));
    // Qt must read the same plain text from the result as from the input, and a second
    // normalization must change nothing.
    QCOMPARE(plainTextOf(result), plainTextOf(html));
    QCOMPARE(normalized(result), result);
}

void TestRichText::applyFontReplacesDeclarations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // A bare body tag gains a style attribute with family and size. An existing one has only its
    // family and size replaced and keeps its other declarations.
    QTest::newRow("bare body tag")
        << "<html><body><p>x</p></body></html>"
        << "<html><body style=\"font-family:'Arial'; font-size:14pt;\"><p>x</p></body></html>";
    QTest::newRow("styled body tag kept")
        << "<html><body style=\" font-family:'Times New Roman'; font-size:12pt; "
           "font-weight:400;\"><p>x</p></body></html>"
        << "<html><body style=\" font-family:'Arial'; font-size:14pt; "
           "font-weight:400;\"><p>x</p></body></html>";
    // Text after a tag that looks like the end of a declaration is left alone: only declarations
    // inside style attributes change.
    QTest::newRow("stray quote after tag")
        << "<p><span style=\" font-family:'Courier'; color:#ff0000;\">a';b</span></p>"
        << "<p><span style=\" font-family:'Arial'; color:#ff0000;\">a';b</span></p>";
    QTest::newRow("stray pt after tag")
        << "<p><span style=\" font-size:10pt; color:#ff0000;\">5pt;x</span></p>"
        << "<p><span style=\" font-size:14pt; color:#ff0000;\">5pt;x</span></p>";
    // Every family and size declaration in a style is replaced, and a list of families becomes the
    // one quoted family.
    QTest::newRow("several in one style")
        << "<span style=\" font-family:'A'; font-size:9pt; font-family:'B','C';\">t</span>"
        << "<span style=\" font-family:'Arial'; font-size:14pt; font-family:'Arial';\">t</span>";
    // An unquoted family is written quoted.
    QTest::newRow("unquoted family") << "<span style=\"font-family:Verdana;\">t</span>"
                                     << "<span style=\"font-family:'Arial';\">t</span>";
    // Only sizes in points are replaced; a pixel size stays as it is.
    QTest::newRow("pixel size untouched") << "<span style=\" font-size:12px;\">t</span>"
                                          << "<span style=\" font-size:12px;\">t</span>";
    QTest::newRow("plain text") << "kein Markup" << "kein Markup";
    // Every body tag gets the style, not only the first.
    QTest::newRow("every body tag")
        << "<body>a</body><body>b</body>"
        << "<body style=\"font-family:'Arial'; font-size:14pt;\">a</body>"
           "<body style=\"font-family:'Arial'; font-size:14pt;\">b</body>";
}

void TestRichText::applyFontReplacesDeclarations()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(withFont(text, QStringLiteral("Arial"), 14), expected);
}

void TestRichText::applyFontOnAllThreeTexts()
{
    CMXVocable card;
    card.setQuestion(QStringLiteral("<body>q</body>"));
    card.setAnswer(QStringLiteral("<span style=\" font-family:'X'; font-size:8pt;\">a</span>"));
    card.setMnemonic(QStringLiteral("<body>m</body>"));
    int counter = 0;
    QList<int> reported;
    // A family that looks like a back reference is taken literally.
    card.applyFont(QStringLiteral("Sans\\1 $1"), 20, counter,
                   [&reported](int value) { reported.append(value); });

    // Question and mnemonic had bare body tags and gain the style attribute, while the answer's
    // span has its family and size replaced in place.
    const QString body = QStringLiteral("<body style=\"font-family:'Sans\\1 $1'; font-size:20pt;\">");
    QCOMPARE(card.question(), body + QStringLiteral("q</body>"));
    QCOMPARE(card.answer(),
             QStringLiteral("<span style=\" font-family:'Sans\\1 $1'; font-size:20pt;\">a</span>"));
    QCOMPARE(card.mnemonic(), body + QStringLiteral("m</body>"));
    // One card gives one count, and the callback is called once with the counter's new value, 1.
    QCOMPARE(counter, 1);
    QCOMPARE(reported, QList<int>{1});
}

void TestRichText::applyFontOnQtWrittenText()
{
    // Both passes as the font dialog runs them, on what the editors write.
    CMXVocable card;
    // styled brings Courier New at 18 points and a bold span; markup words brings escaped markup
    // characters. Their plain texts are taken before the passes so they can be compared after
    // them.
    card.setQuestion(documentHtml(QStringLiteral("styled")));
    card.setAnswer(documentHtml(QStringLiteral("markup words")));
    const QString questionPlain = plainTextOf(card.question());
    const QString answerPlain = plainTextOf(card.answer());
    int counter = 0;
    card.normalizeRichText(counter, {});
    // normalizeRichText runs first and strips the body style, so applyFont then adds a fresh style
    // to the bare body tag. Each pass adds one to the counter, giving 2.
    card.applyFont(QStringLiteral("DejaVu Serif"), 16, counter, {});
    QCOMPARE(counter, 2);

    // Courier and 18pt vanish because applyFont replaces the family and size declarations in every
    // span, not only in the body.
    for (const QString &text : {card.question(), card.answer()}) {
        QVERIFY2(text.startsWith(QLatin1String(
                     "<html><body style=\"font-family:'DejaVu Serif'; font-size:16pt;\">")),
                 qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("Courier")));
        QVERIFY(!text.contains(QLatin1String("18pt")));
    }
    QCOMPARE(plainTextOf(card.question()), questionPlain);
    QCOMPARE(plainTextOf(card.answer()), answerPlain);

    // Reads the question back as Qt would and checks, for each fragment, that any family or point
    // size it carries is the new one.
    QTextDocument doc;
    doc.setHtml(card.question());
    int fragments = 0;
    int withFamily = 0;
    int withSize = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.hasProperty(QTextFormat::FontFamilies)) {
                QCOMPARE(format.fontFamilies().toStringList(),
                         QStringList{QStringLiteral("DejaVu Serif")});
                ++withFamily;
            }
            if (format.hasProperty(QTextFormat::FontPointSize)) {
                QCOMPARE(format.fontPointSize(), 16.0);
                ++withSize;
            }
            ++fragments;
        }
    }
    // The styled document has three fragments, "ein ", "fett" and "rot", and at least one of them
    // must carry each property.
    QCOMPARE(fragments, 3);
    QVERIFY(withFamily > 0);
    QVERIFY(withSize > 0);
}

void TestRichText::passesVisitSubLessonsFirst_data()
{
    QTest::addColumn<bool>("fontPass");
    QTest::newRow("normalize") << false;
    QTest::newRow("apply font") << true;
}

void TestRichText::passesVisitSubLessonsFirst()
{
    QFETCH(bool, fontPass);

    CardTree tree;
    const std::vector<CMXVocable *> cards = tree.all();
    std::vector<QString> before;
    for (CMXVocable *card : cards)
        before.push_back(card->question());

    QList<int> reported;
    std::vector<CMXVocable *> order;
    // Called once per card with the counter's new value. Each call scans all cards and records, in
    // the order seen, those that now differ from how CardTree built them: a changed question, or
    // an answer that the normalize pass wrapped in html or the font pass gave a styled body.
    const CardProgress progress = [&](int value) {
        reported.append(value);
        for (size_t i = 0; i < cards.size(); ++i) {
            const bool changed = cards[i]->question() != before[i]
                                 || cards[i]->answer().startsWith(QLatin1String("<html>"))
                                 || cards[i]->answer().startsWith(QLatin1String("<body style"));
            if (changed && std::find(order.begin(), order.end(), cards[i]) == order.end())
                order.push_back(cards[i]);
        }
    };

    // Starting at 10, four cards give 14 and reports 11 to 14, one per card, the inactive ss
    // included.
    int counter = 10;
    if (fontPass)
        tree.root->applyFontToCards(QStringLiteral("Arial"), 11, counter, progress);
    else
        tree.root->normalizeCards(counter, progress);

    QCOMPARE(counter, 14);
    QCOMPARE(reported, (QList<int>{11, 12, 13, 14}));
    // Sub-lessons depth first, then the lesson's own cards; the inactive card
    // counts like the others.
    QCOMPARE(order, (std::vector<CMXVocable *>{tree.s1, tree.ss, tree.s2, tree.r}));
    // The answer of ss shows which pass ran: a styled body after the font pass, an html wrapper
    // after normalizing.
    if (fontPass)
        QCOMPARE(tree.ss->answer(),
                 QStringLiteral("<body style=\"font-family:'Arial'; font-size:11pt;\">ss</body>"));
    else
        QCOMPARE(tree.ss->answer(), QStringLiteral("<html><body>ss</body></html>"));

    // Without a progress callback the pass still counts.
    int plainCounter = 0;
    // The tree has already been processed once; a second normalizing pass with an empty callback
    // still counts all four cards.
    tree.root->normalizeCards(plainCounter, {});
    QCOMPARE(plainCounter, 4);
}

QTEST_MAIN(TestRichText)
#include "tst_richtext.moc"
