// A card's rich text: the reduction of its texts to their bodies and the
// replacement of their font family and size.

#include "records/cmxvocable.h"

#include <QRegularExpression>

namespace {

// The body content of a text as Qt writes it. The lazy prefix and the
// attribute class keep the capture from collapsing to an empty string, which
// a literal port of the greedy pattern does under QRegularExpression.
const QRegularExpression &htmlBodyPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\A.*?<\\w?body[^>]*>(.*)<\\w?/body\\w?>.*\\z"),
        QRegularExpression::DotMatchesEverythingOption
            | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// A single declaration: it cannot run across ';', a quote or a tag, so card
// text such as "a';b" after a styled tag is left alone.
const QRegularExpression &fontFamilyPattern()
{
    static const QRegularExpression pattern(QStringLiteral("font-family:[^;<>\"]*;"));
    return pattern;
}

const QRegularExpression &fontSizePattern()
{
    static const QRegularExpression pattern(QStringLiteral("font-size:[^;<>\"]*pt;"));
    return pattern;
}

// Replaces every match by the replacement taken literally (QString::replace
// would read "\1" in a family name as a back reference).
QString replaceLiterally(const QString &text, const QRegularExpression &pattern,
                         const QString &replacement)
{
    QString result;
    qsizetype copiedUpTo = 0;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(copiedUpTo, match.capturedStart() - copiedUpTo);
        result += replacement;
        copiedUpTo = match.capturedEnd();
    }
    if (copiedUpTo == 0)
        return text;
    result += QStringView(text).mid(copiedUpTo);
    return result;
}

QString bodyOnly(const QString &text)
{
    const QRegularExpressionMatch match = htmlBodyPattern().match(text);
    if (!match.hasMatch())
        return text;
    return QStringLiteral("<html>") + QStringLiteral("<body>") + match.captured(1)
           + QStringLiteral("</body>") + QStringLiteral("</html>");
}

void advance(int &counter, const CardProgress &progress)
{
    ++counter;
    if (progress)
        progress(counter);
}

} // namespace

void CMXVocable::normalizeRichText(int &counter, const CardProgress &progress)
{
    questionText = bodyOnly(questionText);
    answerText = bodyOnly(answerText);
    mnemonicText = bodyOnly(mnemonicText);
    advance(counter, progress);
}

void CMXVocable::applyFont(const QString &family, int size, int &counter,
                           const CardProgress &progress)
{
    const QString familyDeclaration = QStringLiteral("font-family:'%1';").arg(family);
    const QString sizeDeclaration = QStringLiteral("font-size:%1pt;").arg(size);
    const QString bodyTag =
        QStringLiteral("<body style=\"%1 %2\">").arg(familyDeclaration, sizeDeclaration);

    for (QString *text : {&questionText, &answerText, &mnemonicText}) {
        *text = replaceLiterally(*text, fontFamilyPattern(), familyDeclaration);
        *text = replaceLiterally(*text, fontSizePattern(), sizeDeclaration);
        text->replace(QStringLiteral("<body>"), bodyTag);
    }
    advance(counter, progress);
}
