#pragma once

#include <QTextDocument>

class QTextEdit;

// A document for card rich text. Card text may name any file
// (<img src="file:///dev/zero">, a pipe, a style sheet on a network share);
// Qt would open and read it while laying the text out. This document serves
// only the program's own compiled-in resources (":/..." and "qrc:/...") and
// refuses everything else.
class CMXCardTextDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit CMXCardTextDocument(QObject *parent = nullptr);

    // Gives the editor a guarded document (owned by the editor) in place of
    // its own, keeping the editor's default font.
    static void guard(QTextEdit *editor);

    // Plain text of a card text taken as HTML (paragraphs become line feeds);
    // nothing the text names is loaded.
    static QString plainTextOf(const QString &html);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    friend class TestCardTextDocument;

    // The path of a compiled-in resource the URL names, empty for any other.
    static QString ownResourcePath(const QUrl &url);
};
