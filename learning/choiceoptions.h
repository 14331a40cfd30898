#pragma once

#include <QString>
#include <QStringList>

// The options of a multiple-choice answer: each right option stands between
// "(*" and "*)", each wrong one between "(#" and "#)". Line breaks inside an
// option become blanks; everything else between the markers is kept as is.
// An answer stored as a rich-text document gives the options of its text.
QStringList rightChoiceOptions(const QString &answer);
QStringList wrongChoiceOptions(const QString &answer);

// Every text between open and the next close after it, left to right; an
// opening marker without a closing one after it ends the search.
QStringList cutChoiceOptions(const QString &text, const QString &open, const QString &close);
