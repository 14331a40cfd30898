/*
 * Swaps a text editor's document for one that reads files only for URLs naming compiled-in
 * resources: ownResourcePath turns a URL into such a path or empty, and loadResource opens only
 * that path.
 */
#include "cardtextdocument.h"

#include <QFile>
#include <QTextEdit>
#include <QUrl>

CMXCardTextDocument::CMXCardTextDocument(QObject *parent) : QTextDocument(parent) {}

void CMXCardTextDocument::guard(QTextEdit *editor)
{
    // An editor that already has a guarded document keeps it, so calling this again never replaces
    // its text with an empty document.
    if (!editor || qobject_cast<CMXCardTextDocument *>(editor->document()))
        return;
    // The font is read before the swap, because the new document starts with its own default font.
    const QFont font = editor->document()->defaultFont();
    auto *document = new CMXCardTextDocument(editor);
    document->setDefaultFont(font);
    editor->setDocument(document);
}

QString CMXCardTextDocument::plainTextOf(const QString &html)
{
    CMXCardTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString CMXCardTextDocument::ownResourcePath(const QUrl &url)
{
    // For example "qrc:/img/a.png" becomes ":/img/a.png".
    if (url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0)
        return QLatin1Char(':') + url.path();
    if (url.scheme().isEmpty() && url.path().startsWith(QLatin1String(":/")))
        return url.path();
    return QString();
}

QVariant CMXCardTextDocument::loadResource(int type, const QUrl &name)
{
    Q_UNUSED(type);
    const QString path = ownResourcePath(name);
    // An empty QVariant leaves the resource unloaded.
    if (path.isEmpty())
        return QVariant();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QVariant();
    return file.readAll();
}
