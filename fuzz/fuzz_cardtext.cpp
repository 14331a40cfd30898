// Card texts both ways against Qt's own text documents: the plain text of
// rich text (the card filter, CSV export) and the rich text of plain text
// (CSV import) must be exactly what Qt gives, for any text.

#include "fuzzsupport.h"

#include "cardtext/cardhtml.h"

#include <QGuiApplication>
#include <QTextDocumentFragment>

namespace {

QString qtHtmlOf(const QString &plain)
{
    QString html = QTextDocumentFragment::fromPlainText(plain).toHtml();
    html.remove(QStringLiteral("<!--StartFragment-->"));
    html.remove(QStringLiteral("<!--EndFragment-->"));
    return html;
}

void expectQtsPlainText(const QString &html)
{
    if (plainTextOfHtml(html) != QTextDocumentFragment::fromHtml(html).toPlainText())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::setUp<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // The input as rich text, and as plain text made rich the way Qt writes
    // it, which is the shape the fast reader takes on.
    expectQtsPlainText(text);
    const QString html = htmlOfPlainText(text);
    if (html != qtHtmlOf(text))
        __builtin_trap();
    expectQtsPlainText(html);
    return 0;
}
