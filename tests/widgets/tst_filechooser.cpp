// The real file and folder choosers: Qt's file dialog, with the sizes and
// dates of the files in the program's locale, wide enough for its columns.

#include "filechooser.h"
#include "testfiles.h"
#include "whenmodal.h"

#include <QAbstractProxyModel>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace {

// The texts the dialog's detail list shows in the file's row (name, size,
// type, date), once the folder has been read.
QStringList shownRow(QFileDialog *dialog, const QString &path)
{
    auto *view = dialog->findChild<QTreeView *>();
    auto *files = dialog->findChild<QFileSystemModel *>();
    if (!view || !files)
        return {};
    auto *proxy = qobject_cast<QAbstractProxyModel *>(view->model());
    QStringList row;
    const bool read = QTest::qWaitFor([&] {
        const QModelIndex source = files->index(path);
        const QModelIndex index = proxy ? proxy->mapFromSource(source) : source;
        if (!index.isValid() || index.siblingAtColumn(3).data().toString().isEmpty())
            return false;
        row.clear();
        for (int column = 0; column < 4; ++column)
            row << index.siblingAtColumn(column).data().toString();
        return true;
    });
    return read ? row : QStringList();
}

} // namespace

class FileChooserTest : public QObject
{
    Q_OBJECT

private slots:
    void sizesAndDatesFollowTheProgramLocale_data();
    void sizesAndDatesFollowTheProgramLocale();
    void chosenPathIsReturned_data();
    void chosenPathIsReturned();
    void columnsAreNotCut_data();
    void columnsAreNotCut();
};

void FileChooserTest::sizesAndDatesFollowTheProgramLocale_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("date"); // how the date column starts
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("open, German") << "open" << german << "120,56 KiB" << "04.10.24 13:45";
    QTest::newRow("save, German") << "save" << german << "120,56 KiB" << "04.10.24 13:45";
    // The blank before "PM" differs between Qt's versions of the locale data.
    QTest::newRow("open, English") << "open" << english << "120.56 KiB" << "10/4/24 1:45";
}

// The program sets its locale at start-up, whatever the machine's is.
void FileChooserTest::sizesAndDatesFollowTheProgramLocale()
{
    QFETCH(QString, kind);
    QFETCH(QLocale, locale);
    QFETCH(QString, size);
    QFETCH(QString, date);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("karten.csv");
    writeFile(path, QByteArray(123456, 'x'));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime(QDate(2024, 10, 4), QTime(13, 45)),
                             QFileDevice::FileModificationTime));
    file.close();

    const QLocale before;
    QLocale::setDefault(locale);
    QStringList row;
    whenModal([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            row = shownRow(dialog, path);
            dialog->reject();
        } else {
            modal->close();
        }
    });
    CMXFileChooser *chooser = CMXFileChooser::instance();
    const QString chosen = kind == "open"
                               ? chooser->openFileName(nullptr, "Laden", folder.path(), "*")
                               : chooser->saveFileName(nullptr, "Speichern", folder.path(), "*");
    QLocale::setDefault(before);

    QCOMPARE(chosen, QString());
    QCOMPARE(row.size(), 4);
    QCOMPARE(row.at(0), QStringLiteral("karten.csv"));
    QCOMPARE(row.at(1), size);
    QVERIFY2(row.at(3).startsWith(date), qPrintable(row.at(3)));
}

void FileChooserTest::chosenPathIsReturned_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("open") << "open";
    QTest::newRow("save") << "save";
    QTest::newRow("folder") << "folder";
}

// The chooser hands back what the user picked in the dialog.
void FileChooserTest::chosenPathIsReturned()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath("Lektionen"));
    writeFile(folder.filePath("a.lec"), "x");
    const QString expected = kind == "open"   ? folder.filePath("a.lec")
                             : kind == "save" ? folder.filePath("neu.lec")
                                              : folder.filePath("Lektionen");
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        // The dialog reads its folder on a thread of Qt's own, and
        // selectFile() leaves the name field alone while it has the focus,
        // which it gets when the window is activated: so the name is typed
        // into the field, as a user does, once the folder is read.
        auto *files = dialog->findChild<QFileSystemModel *>();
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const bool chosen =
                files && name
                && QTest::qWaitFor([&] { return files->rowCount(files->index(folder.path())) > 0; })
                && QTest::qWaitFor([&] {
                       if (kind == "folder")
                           dialog->setDirectory(expected);
                       else
                           name->setText(QFileInfo(expected).fileName());
                       return dialog->selectedFiles() == QStringList{expected};
                   });
        if (chosen)
            QMetaObject::invokeMethod(dialog, "accept");
        // A dialog that did not take the choice fails the test, not hangs it.
        if (dialog->isVisible())
            dialog->reject();
    });
    CMXFileChooser *chooser = CMXFileChooser::instance();
    QString chosen;
    if (kind == "open")
        chosen = chooser->openFileName(nullptr, "Laden", folder.path(), "*.lec");
    else if (kind == "save")
        chosen = chooser->saveFileName(nullptr, "Speichern", folder.path(), "*.lec");
    else
        chosen = chooser->existingDirectory(nullptr, "Ordner", folder.path());
    QCOMPARE(chosen, expected);
}

void FileChooserTest::columnsAreNotCut_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("open") << "open";
    QTest::newRow("save") << "save";
    QTest::newRow("folder") << "folder";
}

// Every column of the detail view as wide as its title and its entries
// ask (a date as the dialog writes it), and all of them in view.
void FileChooserTest::columnsAreNotCut()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Ordner"));
    QFile file(dir.filePath("Lektion.lec"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    bool seen = false;
    whenModal([&](QWidget *modal) {
        const auto close = qScopeGuard([modal] { static_cast<QDialog *>(modal)->reject(); });
        seen = true;
        auto *view = modal->findChild<QTreeView *>("treeView");
        QVERIFY(view && view->isVisible());
        // The entries come in the background.
        QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) > 0);
        QHeaderView *header = view->header();
        // What a plain tree view of the same entries asks for each column.
        QTreeView plain;
        plain.setFont(view->font());
        plain.setModel(view->model());
        plain.setRootIndex(view->rootIndex());
        plain.header()->setStretchLastSection(false);
        // The first column too narrow, or all of them too wide for the
        // view; empty when everything fits.
        const auto cut = [&]() -> QString {
            int total = 0;
            for (int column = 0; column < header->count(); ++column) {
                if (header->isSectionHidden(column))
                    continue;
                plain.resizeColumnToContents(column);
                const int width = header->sectionSize(column);
                const int asked = plain.header()->sectionSize(column);
                if (width < asked)
                    return QStringLiteral("%1: %2 of %3")
                        .arg(header->model()->headerData(column, Qt::Horizontal).toString())
                        .arg(width)
                        .arg(asked);
                total += width;
            }
            if (total > view->viewport()->width())
                return QStringLiteral("%1 in %2").arg(total).arg(view->viewport()->width());
            return QString();
        };
        // The view fits its columns to the entries as they come.
        QTRY_VERIFY2(cut().isEmpty(), qPrintable(cut()));
        QVERIFY(modal->width() <= modal->screen()->availableGeometry().width());
    });
    CMXFileChooser *chooser = CMXFileChooser::instance();
    QString chosen;
    if (kind == "open")
        chosen = chooser->openFileName(nullptr, "Lektion Laden", dir.path(), "Lektionsdatei (*.lec)");
    else if (kind == "save")
        chosen = chooser->saveFileName(nullptr, "Lektion Speichern", dir.path(), "Lektion Datei (*.lec)");
    else
        chosen = chooser->existingDirectory(nullptr, "Ordner", dir.path());
    QVERIFY(seen);
    QVERIFY(chosen.isEmpty());
}

QTEST_MAIN(FileChooserTest)
#include "tst_filechooser.moc"
