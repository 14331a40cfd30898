/*
 * Turns the bytes of a Qt-written PDF into one string per page. Objects indexes every object body
 * by its number and inflates the streams. pageTexts finds the page tree and walks its Kids in
 * order. For each page it builds a glyph-to-text table per font from that font's ToUnicode stream
 * (glyphTexts). It then replays the page's Tf, Tj and TJ operators against the font last selected.
 * pageWords runs the same pass and then drops all whitespace.
 */
#pragma once

// The text on each page of a PDF written by Qt, read back through the
// fonts' ToUnicode tables: what a reader of the printed pages sees, without
// depending on the fonts themselves. Reads Qt's own output only (objects
// written out plainly, content streams deflated), not PDF at large.

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtEndian>

namespace pdftext {

// Object bodies keyed by object number; a later object with a number already seen replaces the
// earlier one.
struct Objects
{
    QHash<int, QByteArray> bodies;

    explicit Objects(const QByteArray &pdf)
    {
        // The non-greedy match ends each body at its own endobj; only generation 0 is recognised.
        static const QRegularExpression object(
                QStringLiteral("(\\d+) 0 obj\\b(.*?)\\bendobj"),
                QRegularExpression::DotMatchesEverythingOption);
        // Latin-1 maps each byte to one character, so toLatin1 gives the stream bytes back
        // unchanged.
        const QString text = QString::fromLatin1(pdf);
        auto it = object.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            bodies.insert(match.captured(1).toInt(), match.captured(2).toLatin1());
        }
    }

    // The object a key of the given object refers to ("/Contents 9 0 R").
    int reference(const QByteArray &body, const char *key) const
    {
        // The key is escaped so it matches literally; -1 when absent, and bodies.value(-1) is
        // empty, so every lookup built on it comes back empty.
        const QRegularExpression ref(QRegularExpression::escape(QLatin1String(key))
                                     + QStringLiteral("\\s+(\\d+) 0 R"));
        const QRegularExpressionMatch match = ref.match(QString::fromLatin1(body));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    QByteArray stream(int number) const
    {
        const QByteArray body = bodies.value(number);
        // start + 7 skips the seven characters of "stream\n"; the stream's dictionary lies before
        // start.
        const int start = body.indexOf("stream\n");
        const int end = body.lastIndexOf("endstream");
        if (start < 0 || end < start)
            return {};
        QByteArray data = body.mid(start + 7, end - start - 7);
        if (!body.left(start).contains("/FlateDecode"))
            return data;
        // qUncompress wants the size up front; it grows a guess that is
        // too small.
        QByteArray sized(4, '\0');
        // For 100 compressed bytes the size put in front is 100 * 8 + 64 = 864.
        qToBigEndian<quint32>(quint32(data.size()) * 8 + 64, sized.data());
        return qUncompress(sized + data);
    }
};

// Glyph number to text, from a ToUnicode table (bfchar and bfrange, with
// ranges given as a start value or as a list).
inline QHash<uint, QString> glyphTexts(const QByteArray &cmap)
{
    // Every four hex digits become one UTF-16 code unit, so "00410042" gives "AB"; trailing digits
    // short of four are dropped.
    auto unicode = [](const QString &hex) {
        QString text;
        for (int i = 0; i + 4 <= hex.size(); i += 4)
            text += QChar(char16_t(hex.mid(i, 4).toUInt(nullptr, 16)));
        return text;
    };
    QHash<uint, QString> texts;
    const QString table = QString::fromLatin1(cmap);
    static const QRegularExpression section(
            QStringLiteral("begin(bfchar|bfrange)(.*?)endbf"),
            QRegularExpression::DotMatchesEverythingOption);
    // Hex strings yield their digits; brackets stay as tokens so list-form ranges can be told
    // apart.
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]*)>|\\[|\\]"));
    auto sections = section.globalMatch(table);
    while (sections.hasNext()) {
        const QRegularExpressionMatch match = sections.next();
        const bool ranges = match.captured(1) == QLatin1String("bfrange");
        QStringList tokens;
        auto parts = hex.globalMatch(match.captured(2));
        while (parts.hasNext()) {
            const QRegularExpressionMatch part = parts.next();
            // captured(1) is null only for a bracket; an empty "<>" gives an empty digit string.
            tokens << (part.captured(1).isNull() ? part.captured(0) : part.captured(1));
        }
        for (int i = 0; i < tokens.size();) {
            const uint from = tokens.value(i).toUInt(nullptr, 16);
            // bfchar entries come in pairs: glyph, then its text.
            if (!ranges) {
                texts.insert(from, unicode(tokens.value(i + 1)));
                i += 2;
                continue;
            }
            const uint to = tokens.value(i + 1).toUInt(nullptr, 16);
            i += 2;
            // List form: the entries go to from, from + 1, and so on; the list's length, not to,
            // decides how many.
            if (tokens.value(i) == QLatin1String("[")) {
                ++i;
                for (uint glyph = from; i < tokens.size() && tokens[i] != QLatin1String("]");
                     ++glyph, ++i)
                    texts.insert(glyph, unicode(tokens[i]));
                ++i;
            } else {
                // Start-value form: <0003> <0005> <0041> maps glyphs 3, 4 and 5 to "A", "B" and
                // "C".
                const uint first = tokens.value(i).toUInt(nullptr, 16);
                for (uint glyph = from; glyph <= to; ++glyph)
                    texts.insert(glyph, QString(QChar(char16_t(first + glyph - from))));
                ++i;
            }
        }
    }
    return texts;
}

// The text of each page in page order, glyph by glyph as drawn (the glyphs
// Qt places one by one; spaces are not drawn).
inline QStringList pageTexts(const QByteArray &pdf)
{
    const Objects objects(pdf);
    // Stays -1 when nothing matches; the empty body then yields no Kids and no pages.
    int pagesObject = -1;
    for (auto it = objects.bodies.cbegin(); it != objects.bodies.cend(); ++it)
        if (it.value().contains("/Type /Pages"))
            pagesObject = it.key();
    static const QRegularExpression kidsList(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression kid(QStringLiteral("(\\d+) 0 R"));
    static const QRegularExpression fontEntry(QStringLiteral("/(\\w+) (\\d+) 0 R"));
    static const QRegularExpression fontDictionary(QStringLiteral("/Font\\s*<<([^>]*)>>"));
    static const QRegularExpression operation(
            QStringLiteral("/(\\w+) [0-9.]+ Tf|<([0-9A-Fa-f]*)>\\s*Tj|\\[([^\\]]*)\\]\\s*TJ"));
    static const QRegularExpression hexString(QStringLiteral("<([0-9A-Fa-f]*)>"));

    QStringList pages;
    const QRegularExpressionMatch kids =
            kidsList.match(QString::fromLatin1(objects.bodies.value(pagesObject)));
    auto pageRefs = kid.globalMatch(kids.captured(1));
    while (pageRefs.hasNext()) {
        const QByteArray page = objects.bodies.value(pageRefs.next().captured(1).toInt());
        const QByteArray resources =
                objects.bodies.value(objects.reference(page, "/Resources"));
        // Tables keyed by the resource name that Tf uses in the content stream.
        QHash<QString, QHash<uint, QString>> fonts;
        auto fontRefs = fontEntry.globalMatch(
                fontDictionary.match(QString::fromLatin1(resources)).captured(1));
        while (fontRefs.hasNext()) {
            const QRegularExpressionMatch font = fontRefs.next();
            const QByteArray body = objects.bodies.value(font.captured(2).toInt());
            fonts.insert(font.captured(1),
                         glyphTexts(objects.stream(objects.reference(body, "/ToUnicode"))));
        }
        const QString content =
                QString::fromLatin1(objects.stream(objects.reference(page, "/Contents")));
        QString text;
        QHash<uint, QString> current;
        auto show = [&](const QString &hex) {
            // Glyphs are two bytes, four hex digits each; a glyph missing from the current table,
            // or any glyph shown before a Tf, adds nothing.
            for (int i = 0; i + 4 <= hex.size(); i += 4)
                text += current.value(hex.mid(i, 4).toUInt(nullptr, 16));
        };
        auto ops = operation.globalMatch(content);
        while (ops.hasNext()) {
            const QRegularExpressionMatch op = ops.next();
            if (!op.captured(1).isNull()) {
                // An unknown font name selects an empty table.
                current = fonts.value(op.captured(1));
            } else if (!op.captured(2).isNull()) {
                show(op.captured(2));
            } else {
                auto strings = hexString.globalMatch(op.captured(3));
                while (strings.hasNext())
                    show(strings.next().captured(1));
            }
        }
        pages << text;
    }
    return pages;
}

// The same with every space and line break removed.
inline QStringList pageWords(const QByteArray &pdf)
{
    QStringList pages = pageTexts(pdf);
    // This also removes whitespace that the ToUnicode tables themselves map glyphs to.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (QString &page : pages)
        page.remove(space);
    return pages;
}

} // namespace pdftext
