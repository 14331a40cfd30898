// CSV import into the shown lesson and export of its cards.

#include "cmxusermenu.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "filechooser.h"
#include "records/cmxvocable.h"
#include "storage/csvfile.h"
#include "storage/errorlog.h"
#include "storage/savefile.h"

#include <QDir>
#include <QItemSelectionModel>

#include <algorithm>
#include <new>

void CMXUserMenu::ImportCSVIntoLection()
{
    // Leaving the profile asks to save, even when the import is cancelled.
    lectionTreeModel->modified = true;

    const QString multipleChoice = tr("Multiple Choice-Vokabeln");
    const QString plain = tr("Vokabeln ohne Multiple Choice");
    const QString answer = CMXMessenger::instance()->showSized(
        this, QStringLiteral("CSV-Import"),
        tr("<br>Welchen Typ der als CSV gespeicherten Lektion möchten Sie importieren?<br><br>"),
        CMXMessenger::Icon::Question, {multipleChoice, plain, tr("Abbrechen")},
        {QSize(150, 26), QSize(160, 26), QSize(100, 26)});
    if (answer != multipleChoice && answer != plain)
        return;
    const CsvFile::LineType type =
        answer == multipleChoice ? CsvFile::LineType::MultipleChoice : CsvFile::LineType::Plain;

    // Without a shown lesson no line could be filed: the same warning.
    if (selectedLectionIndexes().isEmpty() || !clickedLectionItem
        || !clickedLectionItem->lection) {
        CMXMessenger::instance()->show(this, tr("CVS-Import"),
                                       tr("Bitte wählen Sie zunächst eine Lektion aus, in die "
                                          "<br>eine CSV-Datei importiert werden kann."),
                                       CMXMessenger::Icon::Warning, {tr("Ok")});
        return;
    }

    const QString path = CMXFileChooser::instance()->openFileName(
        this, tr("CSV Import"), QDir::homePath(), tr("CSV Datei (*.csv)"));
    if (path.isEmpty())
        return;
    // The cards are made as the file is read; nothing else runs meanwhile
    // but the progress, which shows when the import takes longer.
    // Nothing imported may make the profile too large to be stored.
    CsvFile::ImportLimits limits;
    limits.storedBytes = std::clamp<qint64>(
        CMXDataHolder::profileRoom(CMXDataHolder::instance()->currentUser), 0,
        limits.storedBytes);
    CsvFile::CardsRead result;
    {
        CCsvImportProgressDialog progress(this, m_csvProgressShowAfterMs);
        result = CsvFile::readCards(path, type, standardCardFont(), limits, &progress);
    }
    switch (result.status) {
    case CsvFile::ReadStatus::Ok:
        break;
    case CsvFile::ReadStatus::CannotOpen:
    case CsvFile::ReadStatus::Cancelled:
        return;
    case CsvFile::ReadStatus::TooLarge:
    case CsvFile::ReadStatus::OutOfMemory:
        // Nothing is imported.
        showCsvTooLarge();
        return;
    }
    CMXTreeItem *target = clickedLectionItem;
    try {
        target->lection->cards.append(std::move(result.cards));
    } catch (const std::bad_alloc &) {
        // The cards go with the result.
        showCsvTooLarge();
        return;
    }
    if (result.formatError)
        showCsvFormatError();

    // The table shows the lesson again, with the new cards, also after a
    // format error: it must not go on showing a list that has grown.
    const QModelIndex index = target->index();
    ui.treeLections->selectionModel()->select(index, QItemSelectionModel::Select);
    slotTreeClicked(index);
}

void CMXUserMenu::ExportLectionAsCSV()
{
    CMXMessenger::instance()->show(
        this, tr("CVS-Export"),
        tr("<b>Achtung:</b> Unicode-Zeichensätze und Text-Formate<br>gehen beim Export in das "
           "CVS-Format verloren.<br><br><b>Hinweis:</b> Zeilenumbrüche werden übernommen "
           "und<br>können in Kognitra wieder eingelesen werden.<br>"),
        CMXMessenger::Icon::Warning, {tr("Ok")});

    const QString path = CMXFileChooser::instance()->saveFileName(
        this, tr("CSV-Export"), QDir::homePath(), tr("CSV Datei (*.csv)"));
    if (path.isEmpty())
        return;

    const CMXLection *lesson = shownLection();
    const QByteArray bytes = lesson ? CsvFile::exportBytes(*lesson) : QByteArray();
    QString reason;
    if (writeFileSafely(path, bytes, &reason))
        return;
    writeErrorLog(QStringLiteral("ExportLectionAsCSV(): %1 could not be written: %2")
                      .arg(path, reason));
    CMXMessenger::instance()->show(
        this, QStringLiteral("CSV-Export"),
        tr("Die CSV-Datei konnte nicht geschrieben werden:\n%1").arg(reason),
        CMXMessenger::Icon::Critical, {tr("Ok")});
}

void CMXUserMenu::showCsvTooLarge()
{
    CMXMessenger::instance()->show(
        this, tr("CSV-Import"),
        tr("Die CSV-Datei ist zu groß, um sie zu importieren.<br>Es wurde keine Karte "
           "importiert.<br><br>Bitte teilen Sie die Datei in kleinere Dateien auf."),
        CMXMessenger::Icon::Warning, {tr("Ok")});
}

void CMXUserMenu::showCsvFormatError()
{
    CMXMessenger::instance()->show(
        this, QStringLiteral("CSV Format nicht interpretierbar"),
        QStringLiteral("Format der ausgewählten *.csv-Datei ist Falsch\noder\npasst nicht zur "
                       "dieser Import-Option!\n"),
        CMXMessenger::Icon::Critical, {tr("Ok")});
}
