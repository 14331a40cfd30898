/*
 * Lets card text load only the program's own resources, a qrc URL or a scheme-less path starting
 * ":/"; anything else loads as an empty QVariant, and guardCardText gives an editor such a
 * document.
 */
#include "cardtextdocument.h"

#include <QTextEdit>
#include <QUrl>

bool CMXCardTextDocument::isAllowedResource(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return true;
    // ":/img/x.png" parses as a relative URL whose path starts with ":/".
    return url.scheme().isEmpty() && url.path().startsWith(QLatin1String(":/"));
}

QVariant CMXCardTextDocument::loadResource(int type, const QUrl &name)
{
    if (!isAllowedResource(name))
        return QVariant();
    return QTextDocument::loadResource(type, name);
}

void guardCardText(QTextEdit *editor)
{
    if (!editor)
        return;
    auto *document = new CMXCardTextDocument(editor);
    // Copied over so card text keeps the font of the editor's previous document.
    document->setDefaultFont(editor->document()->defaultFont());
    editor->setDocument(document);
}
