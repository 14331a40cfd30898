// Card rich text: the text of a new card, the reduction of a text to its body
// and the replacement of font family and size, card by card and over a lesson
// tree.

#include "cardhtml.h"
#include "cmxappsettings.h"
#include "cmxdataholder.h"
#include "cmxlection.h"
#include "cmxvocable.h"

#include <QObject>
#include <QRegularExpression>

namespace {

const QString defaultFamilyWithoutSettings = QStringLiteral("Times New Roman");
constexpr int fallbackFontSize = 12;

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

CardFont standardCardFont()
{
    CardFont font{defaultFamilyWithoutSettings, fallbackFontSize};
    if (CMXAppSettings *settings = CMXDataHolder::instance()->appSettings) {
        font.family = settings->defaultFontFamily();
        if (settings->StandardFontSize < 1)
            settings->StandardFontSize = fallbackFontSize;
        font.pointSize = settings->StandardFontSize;
    }
    return font;
}

QString cardHtmlFromPlainText(const QString &plain)
{
    return cardHtmlOfPlainText(plain, cardBodyStyle());
}

void CMXLection::newCard()
{
    auto *card = new CMXVocable;
    card->reservedFlag = 1;

    const auto [family, size] = standardCardFont();

    const QString text =
        QObject::tr("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                    "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                    "<html><head><meta name=\"qrichtext\" content=\"1\" />"
                    "<style type=\"text/css\">\n"
                    "p, li { white-space: pre-wrap; }\n"
                    "</style></head><body style=\" font-family:'%1'; font-size:%2pt; "
                    "font-weight:400; font-style:normal;\">\n"
                    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
                    "margin-right:0px; -qt-block-indent:0; text-indent:0px;\">%3</p>"
                    "</body></html>")
            // One call, so a "%2" inside the family is not filled in again.
            .arg(family, QString::number(size), QObject::tr("Neuer Eintrag"));

    card->setQuestion(text);
    card->setAnswer(text);
    card->active = false;
    cards.append(card);
}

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

void CMXLection::normalizeCards(int &counter, const CardProgress &progress)
{
    for (CMXLection *sub : subLections) {
        if (sub)
            sub->normalizeCards(counter, progress);
    }
    for (CMXVocable *card : cards) {
        if (card)
            card->normalizeRichText(counter, progress);
    }
}

void CMXLection::applyFontToCards(const QString &family, int size, int &counter,
                                  const CardProgress &progress)
{
    for (CMXLection *sub : subLections) {
        if (sub)
            sub->applyFontToCards(family, size, counter, progress);
    }
    for (CMXVocable *card : cards) {
        if (card)
            card->applyFont(family, size, counter, progress);
    }
}
