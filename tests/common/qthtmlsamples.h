#pragma once

// Rich text in the shapes Qt's editor writes and a few it does not, for the
// tests that hold the quick HTML-to-plain-text reading to what Qt reads.

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <iterator>
#include <random>

namespace qthtml {

// The plain text Qt reads from rich text.
inline QString plainText(const QString &html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

// A card text as Qt's editor writes it: the document head with the standard
// card font in the body, and the given paragraphs.
inline QString document(const QString &body)
{
    return QStringLiteral(
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
               "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
               "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
               "p, li { white-space: pre-wrap; }\n"
               "</style></head><body style=\" font-family:'Times New Roman'; font-size:12pt; "
               "font-weight:400; font-style:normal;\">\n")
           + body + QStringLiteral("</body></html>");
}

// One paragraph as Qt's editor writes it.
inline QString paragraph(const QString &inner)
{
    return QStringLiteral("<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
                          "margin-right:0px; -qt-block-indent:0; text-indent:0px;\">")
           + inner + QStringLiteral("</p>");
}

// Plain text as a card stores it after typing or a CSV import, made the
// long way: Qt's rich text of the text, the card font's style given to the
// body, the fragment marks removed.
inline QString cardHtml(const QString &plain, const QString &family, int size)
{
    QString html = QTextDocumentFragment::fromPlainText(plain).toHtml();
    const QString bodyStart = QStringLiteral("</style></head><body");
    html.insert(html.indexOf(bodyStart) + bodyStart.size(),
                QStringLiteral(" style=\" font-family:'") + family
                    + QStringLiteral("'; font-size:") + QString::number(size)
                    + QStringLiteral("pt; font-weight:400; font-style:normal;\""));
    html.remove(QStringLiteral("<!--StartFragment-->"));
    html.remove(QStringLiteral("<!--EndFragment-->"));
    return html;
}

// The new-card text of the program with other content.
inline QString templateText(const QString &escapedContent)
{
    return document(paragraph(escapedContent));
}

// Named texts: Qt's shapes with every kind of content, and the shapes next to
// them that only a text document reads right.
inline QList<QPair<const char *, QString>> samples()
{
    const QString p = QStringLiteral(
        "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
        "-qt-block-indent:0; text-indent:0px;\">");
    const QString empty = QStringLiteral(
        "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; "
        "margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\"><br /></p>");
    const QString head = templateText("@").section('@', 0, 0).chopped(p.size());
    const QString tail = QStringLiteral("</body></html>");
    return {
        {"template", templateText("Neuer Eintrag")},
        {"spans", templateText("ein <span style=\" font-weight:600;\">fettes <span style=\" "
                               "font-style:italic;\">und</span></span> Wort")},
        {"entities", templateText("a &lt;b&gt; &amp; c&nbsp;d &quot;e&quot;")},
        {"numeric entity", templateText("&#228;")},
        {"line breaks", templateText("a<br />b<br /><br />")},
        {"blanks and tabs", templateText("  a  \tb ")},
        {"two paragraphs", head + p + "a</p>\n" + p + "b</p>" + tail},
        {"empty paragraph between", head + p + "a</p>\n" + empty + "\n" + p + "b</p>" + tail},
        {"empty paragraph first", head + empty + "\n" + p + "b</p>" + tail},
        {"empty paragraph last", head + p + "a</p>\n" + empty + tail},
        {"only an empty paragraph", head + empty + tail},
        {"empty paragraph in a damaged style",
         head + QString(empty).replace("-qt-block-indent", "-qt$-block-indent") + tail},
        {"empty paragraph with a broken value",
         head + QString(empty).replace("margin-right:0px", "margin-right:0p%x") + tail},
        {"empty mark as part of another name",
         head + QString(empty).replace("-qt-paragraph-type", "x-qt-paragraph-type") + tail},
        {"empty mark of another kind",
         head + QString(empty).replace("type:empty", "type:full") + tail},
        {"plain empty paragraph first", head + p + "</p>\n" + p + "b</p>" + tail},
        {"white-space in a span",
         templateText("<span style=\" white-space:normal;\">a  b</span>")},
        {"entity cut short", templateText("a &am")},
        {"cut short before the end", templateText("a").chopped(3)},
        {"only the head", head},
        {"bold tag", templateText("<b>a</b>")},
        {"list", head + "<ul><li>eins</li><li>zwei</li></ul>" + tail},
        {"unclosed span", templateText("<span style=\"\">a")},
        {"no body style", templateText("a").replace(QRegularExpression("<body style=\"[^\"]*\">"),
                                                    "<body>")},
        {"text after the end", templateText("a") + "b"},
        {"plain text", "plain  text   answer\n next"},
        {"plain blanks at both ends", "  m  "},
        {"plain blanks only", "   "},
        {"plain tabs and lines", "\ta\n\n\tb\t"},
        {"plain choice", "(*ja\nklar*) (#nein#)"},
        {"plain with entity", "x &amp; y"},
        {"plain with tag", "a<br>b"},
        {"plain with greater-than", "a > b"},
        {"plain carriage return", "a\r\nb"},
        {"empty", ""},
    };
}

// Documents as Qt's editor writes them: paragraphs, empty ones among them,
// runs in bold, italic and other fonts, blanks, tabs and line breaks,
// characters from several scripts.
inline QStringList editedDocuments(int count)
{
    std::mt19937 random(26);
    const QString pieces[] = {"a",  "Wort", " ",  "  ", "\t", "ü",  "€", "中", "<",
                              ">",  "&",    "\"", "'",  ";",  "(*", "*)", "é", "x y", "שלום"};
    QStringList documents;
    for (int n = 0; n < count; ++n) {
        QTextDocument document;
        QTextCursor cursor(&document);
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
                if (random() % 5 == 0)
                    format.setFontPointSize(8 + int(random() % 20));
                QString text = pieces[random() % std::size(pieces)];
                if (random() % 6 == 0)
                    text += QChar(QChar::LineSeparator);
                cursor.insertText(text, format);
            }
        }
        documents << document.toHtml();
    }
    return documents;
}

} // namespace qthtml
