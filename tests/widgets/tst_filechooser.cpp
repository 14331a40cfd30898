// The real file choosers: Qt's own dialog opens wide enough for its columns.

#include "filechooser.h"
#include "whenmodal.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

class TestFileChooser : public QObject
{
    Q_OBJECT

private slots:
    void columnsAreNotCut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("open") << "open";
        QTest::newRow("save") << "save";
        QTest::newRow("folder") << "folder";
    }

    // Every column of the detail view as wide as its title and its entries
    // ask (a date as the dialog writes it), and all of them in view.
    void columnsAreNotCut()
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
};

QTEST_MAIN(TestFileChooser)
#include "tst_filechooser.moc"
