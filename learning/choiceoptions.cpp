#include "choiceoptions.h"

#include "cardtext/cardhtml.h"
#include "cardtextdocument.h"

namespace {

// The text the options stand in: a multiple-choice answer is plain text,
// but one stored as rich text (imported from CSV or typed into a table cell
// before) is read for its text, so that "&amp;" reads "&".
QString choiceText(const QString &answer)
{
    if (!isRichTextDocument(answer))
        return answer;
    QString plain;
    if (plainTextOfQtHtml(answer, plain))
        return plain;
    return CMXCardTextDocument::plainTextOf(answer);
}

QString flattened(const QString &answer)
{
    return choiceText(answer).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

QStringList cutChoiceOptions(const QString &text, const QString &open, const QString &close)
{
    QStringList options;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text.indexOf(open, from);
        if (start < 0)
            break;
        const qsizetype textStart = start + open.size();
        const qsizetype end = text.indexOf(close, textStart);
        if (end < 0)
            break;
        options.append(text.mid(textStart, end - textStart));
        from = end + close.size();
    }
    return options;
}

QStringList rightChoiceOptions(const QString &answer)
{
    return cutChoiceOptions(flattened(answer), QStringLiteral("(*"), QStringLiteral("*)"));
}

QStringList wrongChoiceOptions(const QString &answer)
{
    return cutChoiceOptions(flattened(answer), QStringLiteral("(#"), QStringLiteral("#)"));
}
