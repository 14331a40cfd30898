#include "cardtext/cardhtml.h"
#include "records/cmxvocable.h"

#include <QStringList>

#include <string>
#include <tuple>

namespace {

const std::string kLineFeed = "\n";
const std::string kLineBreakMark = "</->";

// 8-bit form of a text for the CSV file: Latin-1, other characters as "?",
// line feeds as the line-break mark.
std::string csvField(const QString &text)
{
    return replaceAll(text.toLatin1().toStdString(), kLineFeed, kLineBreakMark);
}

QString plainTextOf(const QString &richText)
{
    return plainTextOfHtml(richText);
}

// Cuts the options out of text. The marker search takes position 0 for
// "missing", so the text starts with a blank, and starts with one again
// after each cut.
QStringList cutOptions(QString text, std::pair<int, int> (*findMarkers)(const QString &))
{
    QStringList options;
    auto [start, end] = findMarkers(text);
    while (start != 0) {
        text.remove(0, start);
        text.remove(0, 2);
        const int length = end - start - 2;
        options.append(length < 0 ? text : text.left(length));
        if (end - start > 0)
            text.remove(0, end - start);
        text.prepend(QLatin1Char(' '));
        std::tie(start, end) = findMarkers(text);
    }
    return options;
}

} // namespace

void CMXVocable::writeCsvLine(std::ostream &out) const
{
    const QString q = plainTextOf(questionText);
    // A multiple-choice answer is plain text already: read as HTML, its
    // "<", "&" and line breaks would be lost.
    const QString a = hasPlainTextAnswer(*this) ? answerText : plainTextOf(answerText);
    const QString m = plainTextOf(mnemonicText);

    out << csvField(q) << ';';

    const bool multipleChoiceLine =
            (a.contains(QLatin1String("(*")) && a.contains(QLatin1String("*)")))
            || (a.contains(QLatin1String("(#")) && a.contains(QLatin1String("#)")));
    if (multipleChoiceLine) {
        out << csvField(m) << ';';
        QString t = QLatin1Char(' ') + a;
        t.replace(QLatin1Char('\n'), QLatin1String("</->"));
        const QStringList right = cutOptions(t, findRightChoiceMarkers);
        const QStringList wrong = cutOptions(t, findWrongChoiceMarkers);
        out << std::to_string(right.size()) << ';' << std::to_string(wrong.size()) << ';';
        for (const QString &option : right)
            out << option.toLatin1().toStdString() << ';';
        for (const QString &option : wrong)
            out << option.toLatin1().toStdString() << ';';
    } else {
        out << csvField(a) << ';' << csvField(m) << ';';
    }

    // Numbers as "%d" writes them, whatever the stream's locale; the line
    // ends in CR LF on every platform.
    out << std::to_string(reverseBox) << ';' << std::to_string(reverseTimesAnswered) << ';'
        << std::to_string(box) << ';' << std::to_string(timesAnswered) << "\r\n";
}
