#include "csvimportprogress.h"

#include "contexttranslator.h"

#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The progress with its dialog in reach.
class InspectedProgress : public CCsvImportProgressDialog
{
public:
    using CCsvImportProgressDialog::CCsvImportProgressDialog;
    using CCsvImportProgressDialog::dialog;
};

class TestCsvImportProgress : public QObject
{
    Q_OBJECT

private slots:
    void textsAndLook()
    {
        ContextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        QWidget parent;
        InspectedProgress progress(&parent);
        QProgressDialog &dialog = progress.dialog();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("QObject|CSV-Import"));
        QCOMPARE(dialog.labelText(), QStringLiteral("QObject|Die CSV-Datei wird importiert ..."));
        const QProgressBar *bar = dialog.findChild<QProgressBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->format(), QStringLiteral("QObject|%v von %m Zeilen"));
        const auto *cancel = dialog.findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("QObject|Abbrechen"));
        QCOMPARE(dialog.parentWidget(), &parent);
        // Nothing else takes input while the cards are made.
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog.minimumDuration(), CCsvImportProgressDialog::kShowAfterMs);
    }

    // Before its time the dialog stays hidden and no event runs in the
    // middle of the import.
    void quickImportShowsNothing()
    {
        InspectedProgress progress(nullptr, 3600 * 1000);
        bool ran = false;
        QTimer::singleShot(0, &progress.dialog(), [&ran] { ran = true; });
        for (qint64 done = 0; done <= 1000; done += 250)
            QVERIFY(progress.linesRead(done, 1000));
        QVERIFY(!progress.dialog().isVisible());
        QVERIFY(!ran);
    }

    // Reports are wanted every few hundred lines, and after a while however
    // few the lines: a file of few long lines still shows the dialog in
    // time and hears its cancel button.
    void reportsAreWantedByLinesAndByTime()
    {
        InspectedProgress progress(nullptr, 3600 * 1000);
        QVERIFY(progress.linesRead(0, 1000));
        QVERIFY(progress.wantsReport(256));
        QVERIFY(progress.wantsReport(512));
        QTest::qSleep(CCsvImportProgressDialog::kReportEveryMs);
        QVERIFY(progress.wantsReport(1));

        // To show at once, the dialog wants to hear of every line.
        InspectedProgress atOnce(nullptr, 0);
        QVERIFY(atOnce.linesRead(0, 1000));
        QVERIFY(atOnce.wantsReport(1));
        QVERIFY(atOnce.linesRead(1, 1000));
        QVERIFY(atOnce.dialog().isVisible());
    }

    // Once it shows, the event queue runs between reports: windows repaint,
    // a click on the cancel button arrives and stops the import.
    void longImportShowsAndCanBeCancelled()
    {
        InspectedProgress progress(nullptr, 0);
        QProgressDialog &dialog = progress.dialog();
        QVERIFY(progress.linesRead(0, 600));
        QVERIFY(progress.linesRead(256, 600));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.maximum(), 600);
        QCOMPARE(dialog.value(), 256);
        bool ran = false;
        QTimer::singleShot(0, &dialog, [&ran] { ran = true; });
        QVERIFY(progress.linesRead(512, 600));
        QVERIFY(ran);
        QCOMPARE(dialog.findChild<QProgressBar *>()->text(), QStringLiteral("512 von 600 Zeilen"));
        auto *cancel = dialog.findChild<QPushButton *>();
        QTimer::singleShot(0, cancel, &QPushButton::click);
        QVERIFY(!progress.linesRead(600, 600));
    }
};

QTEST_MAIN(TestCsvImportProgress)
#include "tst_csvimportprogress.moc"
