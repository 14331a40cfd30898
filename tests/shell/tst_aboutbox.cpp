// The about box and the new-version question of the main window.

#include "shellsandbox.h"

#include "appidentity.h"
#include "cmxaboutbox.h"
#include "mxdrv2.h"
#include "storage/cmxappsettings.h"

#include <QAction>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

// Each slot with a _data partner runs once per row that the partner adds, and fetches the row's
// columns by name.
class AboutBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void aboutEntryOpensOneKeptBox();
    void closeButtonClosesTheBox();
    void updateQuestion_data();
    void updateQuestion();
    void autoUpdateEntryWritesTheFlag_data();
    void autoUpdateEntryWritesTheFlag();
};

void AboutBoxTest::aboutEntryOpensOneKeptBox()
{
    ShellSandbox box;
    auto window = box.startMainWindow();
    auto *entry = window->findChild<QAction *>("actionAbout_Velm_Vocable_Trainer");
    QVERIFY(entry && entry->isEnabled());

    QList<QWidget *> seen;
    for (int i = 0; i < 2; ++i) {
        // A fresh callback is registered before each trigger so one is waiting when that trigger's
        // modal run starts; rejecting ends the run so trigger returns.
        whenModal([&](QWidget *modal) {
            seen << modal;
            static_cast<QDialog *>(modal)->reject();
        });
        entry->trigger();
    }
    QCOMPARE(seen.size(), 2);
    // Both runs saw one widget, so the box is kept between openings and not rebuilt.
    QCOMPARE(seen.at(0), seen.at(1));
    QCOMPARE(seen.at(0), window->aboutBox);

    CMXAboutBox *about = window->aboutBox;
    QCOMPARE(about->windowTitle(), QString("Über Kognitra..."));
    QCOMPARE(about->ui.labelabout->text(), QString("Version 1.51.7"));
    QCOMPARE(about->size(), QSize(381, 319));
    // Equal minimum and maximum sizes mean the box cannot be resized.
    QCOMPARE(about->minimumSize(), about->maximumSize());
    // With no parent the box is a top-level window of its own.
    QVERIFY(!about->parent());
    // The box's style sheet begins with the window's, so it may only add rules after them.
    QVERIFY(about->styleSheet().startsWith(window->styleSheet()));
    QVERIFY(!about->windowIcon().isNull());
    QCOMPARE(about->ui.label_5->text(), QString("<a href=\"%1\">Kognitra im Web...</a>")
                                            .arg(QString::fromLatin1(kMakerWebLink)));
    QVERIFY(about->ui.label_5->openExternalLinks());
    QVERIFY(!about->ui.label_4_logo->pixmap().isNull());
    QVERIFY(!about->ui.label_6->pixmap().isNull());
    QCOMPARE(about->ui.pushButton->text(), QString("Schließen"));
}

void AboutBoxTest::closeButtonClosesTheBox()
{
    ShellSandbox box;
    auto window = box.startMainWindow();
    bool wasOpen = false;
    whenModal([&](QWidget *modal) {
        wasOpen = modal->isVisible();
        // Clicking the close button inside the modal run has to end that run, or slotAbout would
        // not return.
        static_cast<CMXAboutBox *>(modal)->ui.pushButton->click();
    });
    window->slotAbout();
    QVERIFY(wasOpen);
    QVERIFY(!window->aboutBox->isVisible());
}

void AboutBoxTest::updateQuestion_data()
{
    QTest::addColumn<bool>("updatesOn");
    QTest::addColumn<bool>("chkFlag");
    QTest::addColumn<QList<uint>>("reports");
    QTest::addColumn<QString>("answer");
    // The second number of each question asked.
    QTest::addColumn<QStringList>("asked");
    // Each entry is the argument of one UserUpdAnswer emission, in order.
    QTest::addColumn<QList<bool>>("emitted");
    QTest::addColumn<uint>("newest");
    QTest::addColumn<bool>("shown");

    // The running version is 1517, as the expected question text shows, so 1520 is newer and is
    // asked about; "Ja" yields one true emission.
    QTest::newRow("newer, Ja") << true << true << QList<uint>{1520} << "Ja" << QStringList{"1520"}
                               << QList<bool>{true} << 1520u << true;
    QTest::newRow("newer, Nein") << true << true << QList<uint>{1520} << "Nein"
                                 << QStringList{"1520"} << QList<bool>{false} << 1520u << true;
    // An equal report asks nothing, yet still emits false once and sets updateQuestionShown.
    QTest::newRow("same version") << true << true << QList<uint>{1517} << "" << QStringList{}
                                  << QList<bool>{false} << 1517u << true;
    QTest::newRow("older, then newer")
        << true << true << QList<uint>{1500, 1520} << "" << QStringList{} << QList<bool>{false}
        << 1520u << true;
    // After the first question no second one comes for 1530, though newestVersion still moves on
    // to 1530.
    QTest::newRow("asked once per run")
        << true << true << QList<uint>{1520, 1530} << "Nein" << QStringList{"1520"}
        << QList<bool>{false} << 1530u << true;
    // With updates off, or with chkFlag false, nothing is asked or emitted and newestVersion stays
    // 0.
    QTest::newRow("updates off") << false << true << QList<uint>{1520} << "" << QStringList{}
                                 << QList<bool>{} << 0u << false;
    QTest::newRow("not a check result") << true << false << QList<uint>{1520} << ""
                                        << QStringList{} << QList<bool>{} << 0u << false;
}

void AboutBoxTest::updateQuestion()
{
    QFETCH(bool, updatesOn);
    QFETCH(bool, chkFlag);
    QFETCH(QList<uint>, reports);
    QFETCH(QString, answer);
    QFETCH(QStringList, asked);
    QFETCH(QList<bool>, emitted);
    QFETCH(uint, newest);
    QFETCH(bool, shown);

    ShellSandbox box;
    auto window = box.startMainWindow();
    window->findChild<QAction *>("actionAutoUpdate")->setChecked(updatesOn);
    QCOMPARE(autoUpdateEnabled, updatesOn);
    QSignalSpy answers(window.get(), &MXDRv2::UserUpdAnswer);
    // An empty answer queues nothing, so any question would be answered with its first button,
    // "Ja".
    if (!answer.isEmpty())
        box.messenger.answers << answer;

    // All reports go into the same window one after another, so the once-per-run rule can act
    // between them.
    for (uint version : reports)
        QVERIFY(window->processAfterUpdate(chkFlag, version, 0));

    // Only the first asked.size() messages are checked in detail; comparing the count makes sure
    // there are no others.
    QCOMPARE(box.messenger.messages.size(), asked.size());
    for (int i = 0; i < asked.size(); ++i) {
        const RecordedMessage &m = box.messenger.messages.at(i);
        QCOMPARE(m.title, QString("Neue Version steht zur Verfügung"));
        QCOMPARE(m.text, QString("Sie benutzen Kognitra 1517.\n\nEine neue Version (%1) von "
                                 "Kognitra steht zur Verfügung.\n\nMöchten Sie Ihr Kognitra "
                                 "jetzt aktualisieren?")
                             .arg(asked.at(i)));
        QCOMPARE(m.icon, CMXMessenger::Icon::Question);
        QCOMPARE(m.buttons, QStringList({"Ja", "Nein"}));
    }
    QList<bool> got;
    // The spy keeps each emission's arguments; the first one is the answer flag.
    for (const QList<QVariant> &args : answers)
        got << args.at(0).toBool();
    QCOMPARE(got, emitted);
    QCOMPARE(window->newestVersion, newest);
    QCOMPARE(window->updateQuestionShown, shown);
}

void AboutBoxTest::autoUpdateEntryWritesTheFlag_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("stored");
    QTest::newRow("ticked") << true << "1";
    QTest::newRow("unticked") << false << "0";
}

void AboutBoxTest::autoUpdateEntryWritesTheFlag()
{
    QFETCH(bool, tick);
    QFETCH(QString, stored);
    ShellSandbox box;
    auto window = box.startMainWindow();
    auto *entry = window->findChild<QAction *>("actionAutoUpdate");
    // Start from the other state, stored in the file.
    entry->setChecked(!tick);
    // trigger flips a checkable action, so starting from !tick it lands on tick and writes the
    // flag.
    entry->trigger();
    QCOMPARE(entry->isChecked(), tick);
    QCOMPARE(autoUpdateEnabled, tick);
    QSettings ini(box.settingsFile(), QSettings::IniFormat);
    QCOMPARE(ini.value("GlobUpdFlag").toString(), stored);
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class lives in this
// .cpp file.
QTEST_MAIN(AboutBoxTest)
#include "tst_aboutbox.moc"
