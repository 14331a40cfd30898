// Card HTML: the standard card font, and conversions between plain text and
// card rich text that give Qt's own results without building a text
// document for the texts Qt itself writes: a document per text costs tens of
// microseconds, which made CSV export and import of thousands of cards slow.
// Anything outside the shapes handled here goes through Qt.

#include "cardtext/cardhtml.h"
#include "records/cmxvocable.h"

#include <QTextDocumentFragment>

#include <algorithm>
#include <cstring>

namespace {


// Characters that Qt's text documents treat specially (frame and block
// markers, line and paragraph separators, non-breaking spaces, controls,
// surrogates): a text holding one goes through Qt.
bool isOrdinary(char16_t c)
{
    if (c < 0x20)
        return false;
    if (c >= 0x7f && c <= 0xa0)
        return false;
    if (c >= 0xd800 && c <= 0xdfff)
        return false;
    if (c == 0x2028 || c == 0x2029 || c == 0xfeff)
        return false;
    if (c >= 0xfdd0 && c <= 0xfdef)
        return false;
    return c < 0xfff9;
}

// The parts of Qt's rich text of plain text: the head, a paragraph's opening
// tag, an empty paragraph, what stands between two paragraphs and the end.
// Taken from Qt's own output once, and used only when they rebuild it.
struct PlainTextParts
{
    bool usable = false;
    QString head;
    QString open;
    QString emptyParagraph;
    QString separator;
    QString tail;
    // Where in the head the body's attributes go: just after the first
    // "</style></head><body"; -1 when the head has none.
    qsizetype bodyAttributesAt = -1;
};

const QString kBodyStart = QStringLiteral("</style></head><body");

QString viaQt(const QString &plain)
{
    QString html = QTextDocumentFragment::fromPlainText(plain).toHtml();
    html.remove(QStringLiteral("<!--StartFragment-->"));
    html.remove(QStringLiteral("<!--EndFragment-->"));
    return html;
}

// Right-to-left text and explicit direction marks give paragraphs a
// direction of their own in Qt's rich text: left to Qt.
bool setsDirection(QChar c)
{
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI:
        return true;
    default:
        return false;
    }
}

bool simplePlainText(QStringView plain)
{
    for (const QChar c : plain) {
        const char16_t u = c.unicode();
        // Nothing below Hebrew (U+0590) has a direction of its own: the
        // look-up is left out for the Latin texts nearly every card holds.
        if (u != u'\n' && u != u'\t' && (!isOrdinary(u) || (u >= 0x0590 && setsDirection(c))))
            return false;
    }
    return true;
}

// The length of a line with '<', '>', '&' and '"' written as entities.
qsizetype escapedLength(QStringView line)
{
    qsizetype length = line.size();
    for (const QChar c : line) {
        switch (c.unicode()) {
        case u'<':
        case u'>': length += 3; break;
        case u'&': length += 4; break;
        case u'"': length += 5; break;
        default: break;
        }
    }
    return length;
}

QChar *put(QChar *to, QStringView text)
{
    std::copy(text.begin(), text.end(), to);
    return to + text.size();
}

QChar *putEscaped(QChar *to, QStringView line)
{
    for (const QChar c : line) {
        switch (c.unicode()) {
        case u'<': to = put(to, u"&lt;"); break;
        case u'>': to = put(to, u"&gt;"); break;
        case u'&': to = put(to, u"&amp;"); break;
        case u'"': to = put(to, u"&quot;"); break;
        default: *to++ = c;
        }
    }
    return to;
}

// Qt's rich text of plain text, with bodyAttributes given to the body. The
// text is written once into a string of its exact length: an imported
// lesson keeps thousands of these, and every byte more is memory touched.
QString assemble(const PlainTextParts &parts, QStringView plain, QStringView bodyAttributes)
{
    const qsizetype at = bodyAttributes.isEmpty() ? parts.head.size() : parts.bodyAttributesAt;
    qsizetype length = parts.head.size() + bodyAttributes.size() + parts.tail.size();
    qsizetype lines = 0;
    for (const QStringView line : plain.tokenize(u'\n')) {
        if (lines++ > 0)
            length += parts.separator.size();
        length += line.isEmpty() ? parts.emptyParagraph.size()
                                 : parts.open.size() + escapedLength(line) + 4;
    }

    QString html(length, Qt::Uninitialized);
    QChar *to = html.data();
    const QStringView head = parts.head;
    to = put(to, head.left(at));
    to = put(to, bodyAttributes);
    to = put(to, head.mid(at));
    bool first = true;
    for (const QStringView line : plain.tokenize(u'\n')) {
        if (!first)
            to = put(to, parts.separator);
        first = false;
        if (line.isEmpty()) {
            to = put(to, parts.emptyParagraph);
        } else {
            to = put(to, parts.open);
            to = putEscaped(to, line);
            to = put(to, u"</p>");
        }
    }
    to = put(to, parts.tail);
    Q_ASSERT(to == html.constData() + html.size());
    return html;
}

const PlainTextParts &plainTextParts()
{
    static const PlainTextParts parts = [] {
        PlainTextParts p;
        const QString one = viaQt(QStringLiteral("x"));
        const qsizetype x = one.indexOf(QLatin1String(">x</p>"));
        const qsizetype open = x < 0 ? -1 : one.lastIndexOf(QLatin1String("<p "), x);
        if (open < 0)
            return p;
        p.head = one.left(open);
        p.open = one.mid(open, x + 1 - open);
        p.tail = one.mid(x + 6);
        const QString empty = viaQt(QString());
        if (!empty.startsWith(p.head) || !empty.endsWith(p.tail))
            return p;
        p.emptyParagraph = empty.mid(p.head.size(), empty.size() - p.head.size() - p.tail.size());
        const QString two = viaQt(QStringLiteral("x\ny"));
        const qsizetype firstEnd = p.head.size() + p.open.size() + 5;
        const qsizetype second = two.indexOf(p.open, firstEnd);
        if (second < 0)
            return p;
        p.separator = two.mid(firstEnd, second - firstEnd);
        if (const qsizetype body = p.head.indexOf(kBodyStart); body >= 0)
            p.bodyAttributesAt = body + kBodyStart.size();
        p.usable = true;
        for (const QString &probe :
             {QStringLiteral("x"), QString(), QStringLiteral("x\ny"), QStringLiteral("\n\n"),
              QStringLiteral(" a  <b> & \"c\"\t\n\nü € 中\n")}) {
            if (assemble(p, probe, {}) != viaQt(probe))
                p.usable = false;
        }
        return p;
    }();
    return parts;
}

// --- rich text to plain text ------------------------------------------------

// Qt's own string comparison costs several times the reading of a card's
// text; this plain one is what the readers below need.
bool hasAt(QStringView in, qsizetype pos, QStringView text)
{
    return pos >= 0 && in.size() - pos >= text.size()
        && std::memcmp(in.utf16() + pos, text.utf16(), text.size() * sizeof(char16_t)) == 0;
}

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QStringView withoutBlanks(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// A word of a style value in one of the forms Qt writes: a number with or
// without a unit ("0px", "-1.5em", "120%"), a keyword ("italic") or a colour
// ("#ff0000").
bool isPlainStyleWord(QStringView word)
{
    qsizetype at = word.startsWith(u'-') ? 1 : 0;
    if (at < word.size() && isDigit(word[at])) {
        while (at < word.size() && isDigit(word[at]))
            ++at;
        if (at < word.size() && word[at] == u'.') {
            const qsizetype fraction = ++at;
            while (at < word.size() && isDigit(word[at]))
                ++at;
            if (at == fraction)
                return false;
        }
        const QStringView unit = word.sliced(at);
        return unit == u"%" || std::all_of(unit.begin(), unit.end(), isLetter);
    }
    if (word.startsWith(u'#'))
        return word.size() > 1 && std::all_of(word.begin() + 1, word.end(), [](QChar c) {
                   return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
               });
    return at < word.size() && (isLetter(word[at]) || word[at] == u'_')
           && std::all_of(word.begin() + at, word.end(), [](QChar c) {
                  return isLetter(c) || isDigit(c) || c == u'_' || c == u'-';
              });
}

// A style value as Qt's style parser surely takes it: plain words between
// blanks, or one quoted family name of letters (of any script), digits,
// blanks and a few signs.
bool isPlainStyleValue(QStringView value)
{
    value = withoutBlanks(value);
    if (value.size() >= 2 && value.front() == u'\'' && value.back() == u'\'') {
        const QStringView family = value.sliced(1, value.size() - 2);
        return std::all_of(family.begin(), family.end(), [](QChar c) {
            return c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'.';
        });
    }
    bool any = false;
    for (const QStringView word : value.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (!isPlainStyleWord(word))
            return false;
        any = true;
    }
    return any;
}

bool isPlainStyleName(QStringView name)
{
    const qsizetype at = name.startsWith(u'-') ? 1 : 0;
    return at < name.size() && name[at] >= u'a' && name[at] <= u'z'
           && std::all_of(name.begin() + at, name.end(),
                          [](QChar c) { return (c >= u'a' && c <= u'z') || c == u'-'; });
}

bool readDeclaration(QStringView declaration, bool &emptyParagraph)
{
    const qsizetype colon = declaration.indexOf(u':');
    if (colon < 0)
        return false;
    const QStringView name = declaration.first(colon);
    const QStringView value = declaration.sliced(colon + 1);
    if (!isPlainStyleName(name) || !isPlainStyleValue(value) || name == u"white-space")
        return false;
    if (name == u"-qt-paragraph-type") {
        if (withoutBlanks(value) != u"empty")
            return false;
        emptyParagraph = true;
    }
    return true;
}

// Reads a style attribute as Qt surely reads it: declarations of a
// lower-case name and a plain value, each ended by a semicolon but for the
// last. False for anything else, which is left to Qt (a damaged style can
// hide Qt's mark of an empty paragraph from it), and for a white-space rule.
bool readStyle(QStringView style, bool &emptyParagraph)
{
    // The paragraph styles Qt writes for plain text, by far the most
    // frequent: known without reading them.
    static constexpr QStringView kParagraph =
        u" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
        u"-qt-block-indent:0; text-indent:0px;";
    static constexpr QStringView kEmptyMark = u"-qt-paragraph-type:empty;";
    emptyParagraph = hasAt(style, 0, kEmptyMark);
    if ((emptyParagraph ? style.sliced(kEmptyMark.size()) : style) == kParagraph)
        return true;
    emptyParagraph = false;
    qsizetype from = 0;
    while (true) {
        const qsizetype end = style.indexOf(u';', from);
        const QStringView declaration =
            withoutBlanks(style.sliced(from, (end < 0 ? style.size() : end) - from));
        if (end < 0)
            return declaration.isEmpty() || readDeclaration(declaration, emptyParagraph);
        if (!readDeclaration(declaration, emptyParagraph))
            return false;
        from = end + 1;
    }
}

// Reads the body of a text Qt wrote: paragraphs with spans, line breaks and
// the five entities Qt writes, under a style sheet that keeps white space.
// False for anything else.
class CQtBodyReader
{
public:
    explicit CQtBodyReader(QStringView body)
        : m_in(body)
    {
    }

    bool read(QString &out)
    {
        bool firstBlock = true;
        while (m_pos < m_in.size()) {
            if (!firstBlock && !skip(u"\n"))
                return false;
            if (!skip(u"<p style=\""))
                return false;
            const qsizetype styleStart = m_pos;
            bool empty = false;
            if (!skipTo(u'"') || !readStyle(m_in.mid(styleStart, m_pos - styleStart), empty)
                || !skip(u"\">"))
                return false;
            if (!firstBlock)
                out += QLatin1Char('\n');
            if (empty) {
                // Qt's empty paragraph: a line break that stands for nothing.
                if (!skip(u"<br /></p>"))
                    return false;
            } else {
                const qsizetype before = out.size();
                if (!readInline(out))
                    return false;
                // An empty plain paragraph is dropped or kept by Qt depending
                // on where it stands: leave it to Qt.
                if (out.size() == before)
                    return false;
            }
            firstBlock = false;
        }
        return !firstBlock;
    }

private:
    bool skip(QStringView text)
    {
        if (!hasAt(m_in, m_pos, text))
            return false;
        m_pos += text.size();
        return true;
    }

    bool skipTo(char16_t c)
    {
        const qsizetype at = m_in.indexOf(QChar(c), m_pos);
        if (at < 0)
            return false;
        m_pos = at;
        return true;
    }

    // Up to and including the paragraph's "</p>".
    bool readInline(QString &out)
    {
        int spans = 0;
        while (m_pos < m_in.size()) {
            const char16_t c = m_in[m_pos].unicode();
            if (c == u'<') {
                if (skip(u"</p>"))
                    return spans == 0;
                if (skip(u"<br />")) {
                    out += QLatin1Char('\n');
                    continue;
                }
                if (skip(u"</span>")) {
                    if (--spans < 0)
                        return false;
                    continue;
                }
                if (skip(u"<span style=\"")) {
                    const qsizetype styleStart = m_pos;
                    if (!skipTo(u'"'))
                        return false;
                    bool empty = false;
                    if (!readStyle(m_in.mid(styleStart, m_pos - styleStart), empty) || empty
                        || !skip(u"\">"))
                        return false;
                    ++spans;
                    continue;
                }
                return false;
            }
            if (c == u'&') {
                if (skip(u"&lt;"))
                    out += QLatin1Char('<');
                else if (skip(u"&gt;"))
                    out += QLatin1Char('>');
                else if (skip(u"&amp;"))
                    out += QLatin1Char('&');
                else if (skip(u"&quot;"))
                    out += QLatin1Char('"');
                else if (skip(u"&nbsp;"))
                    out += QLatin1Char(' ');
                else
                    return false;
                continue;
            }
            // A run of text up to the next tag or entity, appended at once.
            const qsizetype runStart = m_pos;
            while (m_pos < m_in.size()) {
                const char16_t t = m_in[m_pos].unicode();
                if (t == u'<' || t == u'&')
                    break;
                if (t != u'\t' && t != u' '
                    && (t == u'>' || !isOrdinary(t) || QChar::isSpace(char32_t(t))))
                    return false;
                ++m_pos;
            }
            out += m_in.mid(runStart, m_pos - runStart);
        }
        return false;
    }

    QStringView m_in;
    qsizetype m_pos = 0;
};

// The heads Qt writes before the body's attributes: today's and that of
// texts written by older versions of the program and Qt.
bool stripQtHead(QStringView html, QStringView &body)
{
    static const QString heads[] = {
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                       "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                       "<html><head><meta name=\"qrichtext\" content=\"1\" />"
                       "<style type=\"text/css\">\n"
                       "p, li { white-space: pre-wrap; }\n"
                       "</style></head><body"),
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                       "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                       "<html><head><meta name=\"qrichtext\" content=\"1\" />"
                       "<meta charset=\"utf-8\" /><style type=\"text/css\">\n"
                       "p, li { white-space: pre-wrap; }\n"
                       "hr { height: 1px; border-width: 0; }\n"
                       "li.unchecked::marker { content: \"\\2610\"; }\n"
                       "li.checked::marker { content: \"\\2612\"; }\n"
                       "</style></head><body"),
    };
    for (const QString &head : heads) {
        if (!hasAt(html, 0, head))
            continue;
        QStringView rest = html.mid(head.size());
        // The body's own style: font and colours, nothing that changes text.
        qsizetype end = 0;
        if (hasAt(rest, 0, u" style=\"")) {
            const qsizetype close = rest.indexOf(u'"', 8);
            bool empty = false;
            if (close < 0 || !readStyle(rest.mid(8, close - 8), empty) || empty)
                return false;
            end = close + 1;
        }
        if (!hasAt(rest, end, u">\n"))
            return false;
        rest = rest.mid(end + 2);
        const QStringView tail = u"</body></html>";
        if (!hasAt(rest, rest.size() - tail.size(), tail))
            return false;
        body = rest.left(rest.size() - tail.size());
        return true;
    }
    return false;
}

// Text without markup read as HTML: runs of white space become one blank,
// and none is kept at the start.
bool readUnmarkedText(QStringView text, QString &out)
{
    out.reserve(text.size());
    bool blank = true; // at the start, white space is dropped
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u' ' || c == u'\n' || c == u'\t') {
            if (!blank)
                out += QLatin1Char(' ');
            blank = true;
            continue;
        }
        // Other white space (such as U+3000) Qt may fold as well: its way.
        if (c == u'<' || c == u'&' || c == u'>' || !isOrdinary(c) || ch.isSpace())
            return false;
        out += ch;
        blank = false;
    }
    return true;
}

} // namespace

QString htmlOfPlainText(const QString &plain)
{
    const PlainTextParts &parts = plainTextParts();
    if (!parts.usable || !simplePlainText(plain))
        return viaQt(plain);
    return assemble(parts, plain, {});
}

QString cardHtmlFromPlainText(const QString &plain, const CardFont &font)
{
    return cardHtmlOfPlainText(plain, cardBodyStyle(font));
}

QString cardBodyStyle(const CardFont &font)
{
    QString style = QStringLiteral(" style=\" font-family:'%1'; font-size:%2pt; font-weight:400; "
                                   "font-style:normal;\"")
                        .arg(font.family, QString::number(font.pointSize));
    // Taken out of the whole card text, as Qt's fragment marks are; only a
    // family could hold them.
    style.remove(QStringLiteral("<!--StartFragment-->"));
    style.remove(QStringLiteral("<!--EndFragment-->"));
    return style;
}

QString cardHtmlOfPlainText(QStringView plain, const QString &bodyStyle)
{
    const PlainTextParts &parts = plainTextParts();
    if (parts.usable && parts.bodyAttributesAt >= 0 && simplePlainText(plain))
        return assemble(parts, plain, bodyStyle);
    QString html = htmlOfPlainText(plain.toString());
    const qsizetype at = html.indexOf(kBodyStart);
    if (at >= 0)
        html.insert(at + kBodyStart.size(), bodyStyle);
    return html;
}

bool plainTextOfQtHtml(const QString &html, QString &plain)
{
    // One buffer for every text, as long as its longest: growing each
    // text's own string character by character cost more than the reading.
    thread_local QString out;
    out.resize(0);
    out.reserve(html.size());
    QStringView body;
    const bool read = stripQtHead(html, body) ? CQtBodyReader(body).read(out)
                                              : readUnmarkedText(html, out);
    if (read)
        plain = QString(out.constData(), out.size());
    return read;
}

QString plainTextOfHtml(const QString &html)
{
    QString plain;
    if (plainTextOfQtHtml(html, plain))
        return plain;
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

bool isRichTextDocument(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    const QStringView start = text.mid(at);
    return start.startsWith(u"<!DOCTYPE HTML", Qt::CaseInsensitive)
           || start.startsWith(u"<html", Qt::CaseInsensitive);
}

bool hasPlainTextAnswer(const CMXVocable &card)
{
    return card.multipleChoice && !isRichTextDocument(card.answerText);
}
