#pragma once

#include <QString>

class CMXVocable;

// A card font: by default the standard card font while the program settings
// name none.
struct CardFont
{
    QString family = QStringLiteral("Times New Roman");
    int pointSize = 12;
};

// Plain text as card rich text in the given font: the text a user types
// into a card table cell, or a field of an imported CSV line.
QString cardHtmlFromPlainText(const QString &plain, const CardFont &font);

// The same in two steps, for many texts at once: the body's style attribute
// of the font, and the card rich text of plain text with it.
QString cardBodyStyle(const CardFont &font);
QString cardHtmlOfPlainText(QStringView plain, const QString &bodyStyle);

// Qt's rich text of plain text: what QTextDocumentFragment::fromPlainText
// and toHtml give, without the fragment's start and end marks.
QString htmlOfPlainText(const QString &plain);

// The plain text of rich text: what QTextDocumentFragment::fromHtml and
// toPlainText give.
QString plainTextOfHtml(const QString &html);

// The plain text of rich text in the shapes Qt itself writes (and of text
// without markup), read without a text document; false where only a
// document reads it right. Where it is true, a text document and a document
// fragment give the same text.
bool plainTextOfQtHtml(const QString &html, QString &plain);

// Whether a card text is a rich-text document as Qt and the font passes
// write it: "<!DOCTYPE HTML" or "<html" first (after white space, in any
// case). Text that merely holds tags is not.
bool isRichTextDocument(QStringView text);

// A multiple-choice answer is plain text: its options stand between their
// markers as typed, "<", "&" and line breaks included. Answers stored as
// rich text before (imported from CSV, typed into a table cell) stay rich
// text until they are stored again.
bool hasPlainTextAnswer(const CMXVocable &card);
