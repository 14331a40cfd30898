// Lesson files: loading a lesson into the tree and saving the selected one.

#include "cmxusermenu.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxusermenuhost.h"
#include "filechooser.h"
#include "storage/errorlog.h"
#include "storage/lessonfile.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>

namespace {

bool isWithin(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return false;
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    return canonicalPath == canonicalFolder
           || canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

// Where the lesson-file choosers open: the lesson folder of the program
// options while it exists, else the home folder. Never the hidden profiles
// folder, which an empty lesson folder in the options falls back to, nor
// the working folder, where Qt's dialog goes for an empty or missing one.
QString lessonFolderOf(const CMXUserMenuHost *host)
{
    const QString folder = host ? host->lessonFolder() : QString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()
        && !isWithin(folder, CMXDataHolder::instance()->profilesFolder()))
        return folder;
    return QDir::homePath();
}

} // namespace

void CMXUserMenu::LoadLection()
{
    const QString path = CMXFileChooser::instance()->openFileName(
        this, tr("Lektion Laden"), lessonFolderOf(mainWindow), tr("Lektionsdatei (*.lec *.qlx)"));
    if (path.isEmpty())
        return;

    LessonFile::ReadResult result = LessonFile::read(path);
    if (result.status == LessonFile::Status::CannotOpen) {
        writeErrorLog(QStringLiteral("When loading lection (LoadLection()) an error occured - the "
                                     "file %1 could not be read.")
                          .arg(path));
        return;
    }
    if (result.status != LessonFile::Status::Ok) {
        // Outside bytes that are no lesson of ours: nothing goes into the tree.
        writeErrorLog(QStringLiteral("LoadLection(): %1 is no readable lesson: %2")
                          .arg(path, result.reason));
        CMXMessenger::instance()->show(this, tr("Lektion laden"),
                                       tr("Die Lektion konnte nicht gelesen werden."),
                                       CMXMessenger::Icon::Warning, {tr("Ok")});
        return;
    }

    std::unique_ptr<CMXLection> lesson = std::move(result.lesson);
    LessonFile::adoptLoadedLesson(*lesson, path, currentCategoryName());
    CMXDataHolder *holder = CMXDataHolder::instance();

    const bool asSubLesson = clickedLectionItem && clickedLectionItem != lectionTreeRoot
                             && clickedLectionItem->lection && !selectedLectionIndexes().isEmpty();
    if (asSubLesson
        && holder->ctrlLection.containsLessonIn(lesson.get(), true, false,
                                                clickedLectionItem->lection->subLections)) {
        CMXMessenger::instance()->show(
            this, tr("Lektion ist bereits vorhanden"),
            tr("Die Lektion ist als Sublektion schon vorhanden!\n\nBitte fügen Sie eine "
               "Lektion mit anderem Namen hinzu.\n\n"),
            CMXMessenger::Icon::Warning, {tr("Ok")});
        return;
    }
    // A lesson that is not filed (its name is taken in the category) goes
    // when this command ends.
    CMXLection *const loaded = lesson.get();
    const bool filed =
        insertLection(asSubLesson ? clickedLectionItem : lectionTreeRoot, QString(), lesson, false);
    if (filed)
        lectionTreeModel->modified = true;

    reattachLearnSelectionModel();
    buildLectionTree();
    rebuildLearnSelectionTree();
    for (CMXTreeItem *item : std::as_const(topLectionItems)) {
        if (filed && item->lection == loaded) {
            const QModelIndex index = item->index();
            ui.treeLections->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
            ui.treeLections->setCurrentIndex(index);
            slotTreeClicked(index);
            break;
        }
    }
    updateWidgetsForProfile();
}

void CMXUserMenu::SaveLection()
{
    if (!clickedLectionItem || !clickedLectionItem->lection || selectedLectionIndexes().isEmpty()) {
        CMXMessenger::instance()->showPlain(tr("Lektion Speichern unter..."),
                                            tr("Bitte wählen Sie zuerst eine Lektion aus!"));
        return;
    }
    const QString path = CMXFileChooser::instance()->saveFileName(
        this, tr("Lektion Speichern"), lessonFolderOf(mainWindow), tr("Lektion Datei (*.lec)"));
    if (path.isEmpty())
        return;

    QString reason;
    if (LessonFile::write(*clickedLectionItem->lection, path, &reason))
        return;
    writeErrorLog(QStringLiteral("When SaveLection(%1), the File could not be opened.").arg(path));
    writeErrorLog(QStringLiteral("SaveLection(): %1").arg(reason));
    CMXMessenger::instance()->show(
        this, tr("Lektion speichern"),
        tr("Die Lektion konnte nicht gespeichert werden:\n%1").arg(reason),
        CMXMessenger::Icon::Critical, {tr("Ok")});
}
