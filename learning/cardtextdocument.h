#pragma once

#include <QTextDocument>

class QTextEdit;

// A text document for card texts. Card rich text comes from profiles and
// lesson files and may name any file (`<img src="file:///dev/zero">`); such a
// document loads only the program's own ":/" resources and nothing else.
class CMXCardTextDocument : public QTextDocument
{
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

    static bool isAllowedResource(const QUrl &url);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

// Gives the editor a card-text document (the editor owns it).
void guardCardText(QTextEdit *editor);
