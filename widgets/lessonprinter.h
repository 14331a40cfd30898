#pragma once

#include <QColor>

#include <vector>

class CMXLection;
class QPrinter;
class QTextDocument;

// Lessons printed as two-column tables, question beside answer.

// The background of the header cells.
QColor printHeaderColor();

// Builds the document: per lesson a heading and a table of its own active
// cards. Card text loads no outside resources.
void buildPrintDocument(QTextDocument &document, const std::vector<CMXLection *> &lections);

// Prints the lessons on the printer; with no lesson nothing is printed (not
// even a blank page). Returns whether anything was printed.
bool printLessons(QPrinter &printer, const std::vector<CMXLection *> &lections);

// Asks for a printer with Qt's print dialog and prints the lessons; false
// when the dialog was cancelled.
bool printLection(const std::vector<CMXLection *> &lections);
