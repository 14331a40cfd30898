#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class CMXLection;
class QPrinter;
class QProgressDialog;
class QTextDocument;

// Lessons printed as two-column tables, question beside answer.
// The page layout rests on Qt GUI's non-public qt_defaultDpiX/qt_defaultDpiY
// (the resolution a text document is laid out in): on a Qt upgrade check that
// both still exist and mean that, and that the printed pages stay the same.

// Told once the pages are known (done 0) and after each page made;
// answers whether to go on. A print that does not go on leaves no output
// behind.
class CPrintProgress
{
public:
    virtual ~CPrintProgress() = default;
    virtual bool pagePrinted(int done, int pages) = 0;
    // A printer gets the pages only after all of them were made: told when
    // it begins to get them (done 0) and after each page. That can no
    // longer be stopped.
    virtual void pageSent(int done, int pages)
    {
        Q_UNUSED(done);
        Q_UNUSED(pages);
    }
};

// CPrintProgress as a dialog ("Drucken ...", the pages done of all) whose
// cancel button stops the print until the printer gets the pages; the
// windows are repainted between pages. The dialog is up, modal, from its
// construction to its end, with a busy cursor: building and laying out a
// large print takes seconds without a page done, and a click meanwhile
// must not reach the window below.
class CPrintProgressDialog : public CPrintProgress
{
public:
    CPrintProgressDialog();
    ~CPrintProgressDialog() override;
    bool pagePrinted(int done, int pages) override;
    void pageSent(int done, int pages) override;

protected:
    QProgressDialog &dialog() { return *m_dialog; }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

// The background of the header cells.
QColor printHeaderColor();

// Builds the document: per lesson a heading and a table of its own active
// cards. Card text loads no outside resources; the document keeps no undo
// history.
void buildPrintDocument(QTextDocument &document, const std::vector<CMXLection *> &lections);

// Where and why a print failed.
struct CPrintFailure
{
    enum class Stage {
        None,      // printed, cancelled, or nothing to print
        File,      // the print into the file the user chose
        Rehearsal, // the pages made ahead of a printer, in the temporary folder
        Printer,   // the printer getting the pages
    };
    enum class Cause {
        FileSystem,      // systemReason says why
        PagesNotWritten, // the printer would not begin, take a page or end
        Incomplete,      // the file written is not whole (a full disk)
    };
    Stage stage = Stage::None;
    Cause cause = Cause::PagesNotWritten;
    // The file system's own words.
    QString systemReason;
};

// Prints the lessons on the printer, the pages its page ranges choose; with
// no lesson or no page in the ranges nothing is printed (not even a blank
// page). Returns whether anything was printed: false as well when the
// progress cancelled the print or it failed; then failure (when given) says
// where and why, and is left alone otherwise. A file printed over is
// replaced only by a whole new one.
bool printLessons(QPrinter &printer, const std::vector<CMXLection *> &lections,
                  CPrintProgress *progress = nullptr, CPrintFailure *failure = nullptr);

// Prints on a chosen printer, showing the pages done in a dialog that can
// cancel; a failed print is told to the user and logged.
void printWithProgress(QPrinter &printer, const std::vector<CMXLection *> &lections);

// Asks for a printer with Qt's print dialog and prints the lessons with
// printWithProgress; false when the print dialog was cancelled.
bool printLection(const std::vector<CMXLection *> &lections);
