// The learning settings dialog and the main window's slots that run it.

#include "recordinglauncher.h"
#include "shellsandbox.h"
#include "usersettingsrun.h"

#include "app/cmxdataholder.h"
#include "cmxuserlogin.h"
#include "cmxusersettingsmainwindow.h"
#include "learning/cmxprogramoptions.h"
#include "mxdrv2.h"
#include "user/cmxuser.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

#include <array>
#include <memory>

namespace {

using Days = std::array<int32_t, 6>;

// Text of the single information box the main window must show when settings are opened with
// nobody logged in.
const QString kChooseUser = "Bitte wählen Sie zuerst einen Benutzer aus!";

// Options as a profile holds them; the caller owns them.
std::unique_ptr<CMXProgramOptions> options(int method, int cardsPerDay, int comboIndex,
                                           Days days = {{2, 4, 8, 16, 32, 64}})
{
    // Both day arrays get the same values, and the default doubles from 2 to 64. Tests can then
    // tell stored days from the standard 1, 3, 10, 30, 50, 80 shown by a fresh dialog.
    auto made = std::make_unique<CMXProgramOptions>();
    made->selectedMethodId = method;
    made->cardsPerDay = cardsPerDay;
    made->cardsPerDayComboIndex = comboIndex;
    made->daysPerBox = days;
    made->workDaysPerBox = days;
    return made;
}

// The texts are listed in box order 0 to 5, so a comparison checks the order as well as the
// values.
QStringList dayTexts(const CMXUserSettingsMainWindow &dialog)
{
    return {dialog.ui.lineEditDay0->text(), dialog.ui.lineEditDay1->text(),
            dialog.ui.lineEditDay2->text(), dialog.ui.lineEditDay3->text(),
            dialog.ui.lineEditDay4->text(), dialog.ui.lineEditDay5->text()};
}

// i must be 0 to 5; the array lookup has no bounds check.
QLineEdit *dayField(CMXUserSettingsMainWindow &dialog, int i)
{
    QLineEdit *const fields[6] = {dialog.ui.lineEditDay0, dialog.ui.lineEditDay1,
                                  dialog.ui.lineEditDay2, dialog.ui.lineEditDay3,
                                  dialog.ui.lineEditDay4, dialog.ui.lineEditDay5};
    return fields[i];
}

} // namespace

class UserSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void constructedState();
    void dayFieldsShowStoredOrStandardDays_data();
    void dayFieldsShowStoredOrStandardDays();
    void roundTripKeepsEverything_data();
    void roundTripKeepsEverything();
    void unlimitedEntryStoresZero();
    void typedNumberBecomesAnEntry();
    void otherMethodsLeaveTheDaysAlone_data();
    void otherMethodsLeaveTheDaysAlone();
    void timedMethodStoresEditedDays();
    void methodChangedOnlyWhenTheMethodChanges();
    void emptiedDayFieldLocksFocusAndSave();
    void unknownLanguageIsSavedAsNone();
    void helpOpensPageFour();

    void notLoggedInShowsTheBoxAndNoDialog();
    void saveFromTheMainWindow();
    void cancelChangesNothing();
};

// Drops the shared data holder after each test, so the users and currentUser set by one
// main-window test never reach the next.
void UserSettingsTest::cleanup()
{
    CMXDataHolder::destroy();
}

void UserSettingsTest::constructedState()
{
    CMXUserSettingsMainWindow dialog;
    QVERIFY(dialog.ui.radioTimed->isChecked());
    QVERIFY(dialog.ui.groupBox_2->isHidden());
    QVERIFY(dialog.ui.radioMemory->isHidden());
    QVERIFY(!dialog.methodChanged);
    QVERIFY(!dialog.editedOptions);
    // Eleven built-in entries, from index 0 "0 (Unbegrenzt)" to index 10 "100".
    QCOMPARE(dialog.ui.comboBoxVocsPerDay->count(), 11);
    QCOMPARE(dialog.ui.comboBoxVocsPerDay->itemText(0), QString("0 (Unbegrenzt)"));
    QCOMPARE(dialog.ui.comboBoxVocsPerDay->itemText(10), QString("100"));
    // Qt's mask "D00" takes a required digit 1-9 followed by up to two optional digits. A day
    // field therefore holds 1 to 999 and never a leading zero.
    QCOMPARE(dialog.ui.lineEditDay3->inputMask(), QString("D00"));
    QCOMPARE(dayTexts(dialog), QStringList({"1", "3", "10", "30", "50", "80"}));
}

void UserSettingsTest::dayFieldsShowStoredOrStandardDays_data()
{
    QTest::addColumn<Days>("days");
    QTest::addColumn<QStringList>("shown");
    const QStringList standard = {"1", "3", "10", "30", "50", "80"};
    QTest::newRow("never set") << Days{{-1, -1, -1, -1, -1, -1}} << standard;
    // A single zero makes the whole row fall back to the standard days, not only box 2:
    // {2,4,0,16,32,64} shows 1,3,10,30,50,80.
    QTest::newRow("one zero") << Days{{2, 4, 0, 16, 32, 64}} << standard;
    QTest::newRow("stored") << Days{{2, 4, 8, 16, 32, 64}}
                            << QStringList({"2", "4", "8", "16", "32", "64"});
}

void UserSettingsTest::dayFieldsShowStoredOrStandardDays()
{
    QFETCH(Days, days);
    QFETCH(QStringList, shown);
    // Method 2 is the timed method, the one whose day boxes are used.
    auto stored = options(2, 0, 0, days);
    CMXUserSettingsMainWindow dialog;
    dialog.loadUserSettings(stored.get());
    QCOMPARE(dayTexts(dialog), shown);
    // Filling the dialog changes nothing in the options.
    QCOMPARE(stored->daysPerBox, days);
    QCOMPARE(stored->workDaysPerBox, days);
}

void UserSettingsTest::roundTripKeepsEverything_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("cardsPerDay");
    QTest::addColumn<int>("comboIndex");
    QTest::addColumn<QString>("shown");
    QTest::newRow("unlimited") << 2 << 0 << 0 << "0 (Unbegrenzt)";
    // Entry index 4 is the built-in "20".
    QTest::newRow("twenty") << 2 << 20 << 4 << "20";
    // Index 11 lies past the eleven built-in entries, so loading must add "37" as a new entry and
    // make it current.
    QTest::newRow("typed earlier") << 2 << 37 << 11 << "37";
    QTest::newRow("random run") << 0 << 20 << 4 << "20";
    QTest::newRow("fixed order") << 1 << 0 << 0 << "0 (Unbegrenzt)";
}

void UserSettingsTest::roundTripKeepsEverything()
{
    QFETCH(int, method);
    QFETCH(int, cardsPerDay);
    QFETCH(int, comboIndex);
    QFETCH(QString, shown);

    CMXUserSettingsMainWindow dialog;
    // A previous showing left another entry current.
    auto earlier = options(2, 55, 7);
    dialog.loadUserSettings(earlier.get());

    const Days days{{2, 4, 8, 16, 32, 64}};
    auto stored = options(method, cardsPerDay, comboIndex, days);
    // The second load has to replace the 55 at index 7 that the first load made current.
    dialog.loadUserSettings(stored.get());
    QCOMPARE(dialog.ui.comboBoxVocsPerDay->currentText(), shown);
    // The day group is enabled only for the timed method.
    QCOMPARE(dialog.ui.groupBoxTimed->isEnabled(), method == 2);

    // Saving untouched options writes back what was loaded, marks them saved and leaves
    // methodChanged unset.
    dialog.ui.buttonSave->click();
    QCOMPARE(stored->selectedMethodId, method);
    QCOMPARE(stored->cardsPerDay, cardsPerDay);
    QCOMPARE(stored->daysPerBox, days);
    QCOMPARE(stored->workDaysPerBox, days);
    QCOMPARE(int(stored->savedFlag), 1);
    QVERIFY(!dialog.methodChanged);
}

void UserSettingsTest::unlimitedEntryStoresZero()
{
    auto stored = options(2, 20, 4);
    CMXUserSettingsMainWindow dialog;
    dialog.loadUserSettings(stored.get());
    QComboBox *combo = dialog.ui.comboBoxVocsPerDay;
    combo->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the test emits it to run the dialog's handler,
    // as a user's choice would.
    emit combo->activated(0);
    // With the unlimited entry chosen, the combo can no longer be typed into.
    QVERIFY(!combo->isEditable());
    dialog.ui.buttonSave->click();
    QCOMPARE(stored->cardsPerDay, 0);
    QCOMPARE(stored->cardsPerDayComboIndex, 0);
}

void UserSettingsTest::typedNumberBecomesAnEntry()
{
    auto stored = options(2, 20, 4);
    CMXUserSettingsMainWindow dialog;
    dialog.show();
    dialog.loadUserSettings(stored.get());
    QComboBox *combo = dialog.ui.comboBoxVocsPerDay;
    // A numeric entry leaves the combo editable.
    QVERIFY(combo->isEditable());
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "37");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    // Return adds the typed 37 as a twelfth entry, index 11, which the save then stores with it.
    QCOMPARE(combo->count(), 12);
    QCOMPARE(combo->currentIndex(), 11);
    dialog.ui.buttonSave->click();
    QCOMPARE(stored->cardsPerDay, 37);
    QCOMPARE(stored->cardsPerDayComboIndex, 11);
}

void UserSettingsTest::otherMethodsLeaveTheDaysAlone_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("method");
    QTest::newRow("random run") << "radioRandom" << 0;
    QTest::newRow("fixed order") << "radioSequence" << 1;
}

void UserSettingsTest::otherMethodsLeaveTheDaysAlone()
{
    QFETCH(QString, button);
    QFETCH(int, method);
    const Days days{{2, 4, 8, 16, 32, 64}};
    auto stored = options(2, 0, 0, days);
    CMXUserSettingsMainWindow dialog;
    dialog.loadUserSettings(stored.get());
    // The edit to box 2 must be dropped, because the chosen method does not use days.
    dialog.ui.lineEditDay2->setText("99");
    // Finds the radio button by the object name in the data row.
    dialog.findChild<QRadioButton *>(button)->click();
    QVERIFY(!dialog.ui.groupBoxTimed->isEnabled());
    dialog.ui.buttonSave->click();
    QCOMPARE(stored->selectedMethodId, method);
    QCOMPARE(stored->daysPerBox, days);
    QCOMPARE(stored->workDaysPerBox, days);
}

void UserSettingsTest::timedMethodStoresEditedDays()
{
    auto stored = options(0, 0, 0);
    CMXUserSettingsMainWindow dialog;
    dialog.loadUserSettings(stored.get());
    dialog.ui.radioTimed->click();
    QVERIFY(dialog.ui.groupBoxTimed->isEnabled());
    // The day fields show the standard 1, 3, 10, 30, 50, 80 before this click. With box 5 then set
    // to 120, the saved row is 1, 3, 10, 30, 50, 120 in both arrays.
    dialog.ui.pushButton_2->click();
    dialog.ui.lineEditDay5->setText("120");
    dialog.ui.buttonSave->click();
    const Days expected{{1, 3, 10, 30, 50, 120}};
    QCOMPARE(stored->selectedMethodId, 2);
    QCOMPARE(stored->daysPerBox, expected);
    QCOMPARE(stored->workDaysPerBox, expected);
}

void UserSettingsTest::methodChangedOnlyWhenTheMethodChanges()
{
    auto stored = options(2, 0, 0);
    CMXUserSettingsMainWindow dialog;
    dialog.loadUserSettings(stored.get());
    dialog.ui.buttonSave->click();
    QVERIFY(!dialog.methodChanged);
    // Switching from timed to fixed order and saving sets the mark.
    dialog.ui.radioSequence->click();
    dialog.ui.buttonSave->click();
    QVERIFY(dialog.methodChanged);
    // Saving again unchanged leaves the mark for the main window to clear.
    dialog.ui.buttonSave->click();
    QVERIFY(dialog.methodChanged);
}

void UserSettingsTest::emptiedDayFieldLocksFocusAndSave()
{
    auto stored = options(2, 0, 0);
    CMXUserSettingsMainWindow dialog;
    dialog.loadUserSettings(stored.get());
    // Empties each box in turn. While a box is empty, Save is disabled and only that box can take
    // focus, so the user cannot leave it. Typing 7 into it restores focus to all six boxes and
    // enables Save again.
    for (int k = 0; k < 6; ++k) {
        dayField(dialog, k)->setText("");
        QVERIFY(!dialog.ui.buttonSave->isEnabled());
        for (int i = 0; i < 6; ++i)
            QCOMPARE(dayField(dialog, i)->focusPolicy(), i == k ? Qt::StrongFocus : Qt::NoFocus);
        dayField(dialog, k)->setText("7");
        QVERIFY(dialog.ui.buttonSave->isEnabled());
        for (int i = 0; i < 6; ++i)
            QCOMPARE(dayField(dialog, i)->focusPolicy(), Qt::StrongFocus);
    }
}

void UserSettingsTest::unknownLanguageIsSavedAsNone()
{
    auto stored = options(2, 0, 0);
    // The dialog offers no language at index 5, so saving writes -1.
    stored->languageIndex = 5;
    CMXUserSettingsMainWindow dialog;
    dialog.loadUserSettings(stored.get());
    dialog.ui.buttonSave->click();
    QCOMPARE(stored->languageIndex, -1);
}

void UserSettingsTest::helpOpensPageFour()
{
    RecordingLauncher launcher;
    CMXUserSettingsMainWindow dialog;
    // The help button must start exactly one process, with the arguments "-show 4".
    dialog.ui.btnHelp->click();
    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(launcher.calls.at(0).arguments, QStringList({"-show", "4"}));
}

void UserSettingsTest::notLoggedInShowsTheBoxAndNoDialog()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    // Nobody current, then a user current on the login page only (as right
    // after creating one): neither is logged in.
    for (bool current : {false, true}) {
        // The profile added above is users[0]. Making it current without a login must still count
        // as not logged in.
        CMXDataHolder::instance()->currentUser =
            current ? CMXDataHolder::instance()->users.at(0) : nullptr;
        box.messenger.messages.clear();
        window->ShowUserSettingsMainWindow();
        QCOMPARE(box.messenger.messages.size(), 1);
        QCOMPARE(box.messenger.messages.at(0).title, QString("Benutzereinstellungen"));
        QCOMPARE(box.messenger.messages.at(0).text, kChooseUser);
        QCOMPARE(box.messenger.messages.at(0).icon, CMXMessenger::Icon::Information);
        // Passes whether the dialog was never created or exists but stays hidden.
        QVERIFY(!window->userSettingsWindow || !window->userSettingsWindow->isVisible());
    }
}

void UserSettingsTest::saveFromTheMainWindow()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    logIn(*window, 0, "rose");
    CMXUser *anna = CMXDataHolder::instance()->currentUser;
    QVERIFY(anna);
    // Starting from the timed method makes the click on random a real change, so the main window
    // has a method change to act on.
    anna->options.selectedMethodId = 2;

    const bool shown = editUserSettings(*window, [](CMXUserSettingsMainWindow &dialog) {
        dialog.ui.radioRandom->click();
        dialog.ui.buttonSave->click();
    });
    QVERIFY(shown);
    QVERIFY(!window->userSettingsWindow->isVisible());
    QCOMPARE(anna->options.selectedMethodId, 0);
    QCOMPARE(int(anna->options.savedFlag), 1);
    // A successful save shows no message box.
    QVERIFY(box.messenger.messages.isEmpty());
    // The main window took the method change and moved the check mark.
    QVERIFY(!window->userSettingsWindow->methodChanged);
    // The random menu entry becomes checked and the timed one is cleared.
    QVERIFY(window->findChild<QAction *>("actionZufallsabfrage")->isChecked());
    QVERIFY(!window->findChild<QAction *>("actionZeitbasiert")->isChecked());
}

void UserSettingsTest::cancelChangesNothing()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    logIn(*window, 0, "rose");
    // A reference, so the checks below read the logged-in user's own options after the dialog
    // closes.
    CMXProgramOptions &stored = CMXDataHolder::instance()->currentUser->options;
    const Days days{{2, 4, 8, 16, 32, 64}};
    stored.daysPerBox = days;
    stored.workDaysPerBox = days;
    stored.cardsPerDay = 30;
    stored.cardsPerDayComboIndex = 5;

    // Read before the helper rejects whatever is still open.
    bool closedByCancel = false;
    QVERIFY(editUserSettings(*window, [&](CMXUserSettingsMainWindow &dialog) {
        dialog.ui.radioSequence->click();
        dialog.ui.lineEditDay0->setText("9");
        dialog.ui.buttonCancel->click();
        // The dialog must be closed by Cancel itself, before the helper's own reject.
        closedByCancel = !dialog.isVisible();
    }));
    QVERIFY(closedByCancel);
    QVERIFY(!window->userSettingsWindow->isVisible());
    QCOMPARE(stored.selectedMethodId, 2);
    QCOMPARE(stored.daysPerBox, days);
    QCOMPARE(stored.workDaysPerBox, days);
    QCOMPARE(stored.cardsPerDay, 30);
    // Cancel must not mark the options saved; 0 here means no save ran.
    QCOMPARE(int(stored.savedFlag), 0);
}

QTEST_MAIN(UserSettingsTest)
#include "tst_usersettings.moc"
