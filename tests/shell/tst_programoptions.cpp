// The program options dialog and the main window's slots that run and save it.

#include "recordingfilechooser.h"
#include "recordinglauncher.h"
#include "shellsandbox.h"
#include "testfiles.h"

#include "app/cmxctrlmain.h"
#include "app/cmxdataholder.h"
#include "cmxdrsettingsmainwindow.h"
#include "cmxuserlogin.h"
#include "mxdrv2.h"
#include "storage/cmxappsettings.h"
#include "storage/errorlog.h"
#include "storage/folderlock.h"
#include "storage/profilecipher.h"
#include "user/cmxuser.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The texts the path fields show when their option is off; the placeholder test expects them to be
// stored as the paths unchanged.
const QString kAudioPlaceholder = "Pfad zum Audio Player angeben";
const QString kMindMapPlaceholder = "Pfad zu FreeMind angeben";
// The warning expected when saving with a path that fails validation; it carries HTML line breaks.
const QString kInvalidPaths =
    "<br>Die Einstellungen konnten nicht gespeichert werden, weil die eingegebenen Pfad- bzw. "
    "Dateinamen nicht korrekt sind oder nicht existieren. Bitte überprüfen Sie Ihre Eingaben!<br>";
// The message expected when a profile cannot be written during a save.
const QString kSaveFailed = "\nBeim Schreiben des Profils trat ein Ausnahmefehler auf.\nBitte versuchen "
                            "Sie es erneut. Sollte es dann nicht\nfunktionieren, kontaktieren Sie "
                            "bitte den Support.";

// A folder with a program, a plain file and a sub-folder.
class Files
{
public:
    // The program gets a shebang line and the owner execute bit, so it passes as a program; the
    // plain file has no execute bit; missing() is never created.
    Files()
    {
        writeFile(program(), "#!/bin/sh\n");
        QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(plainFile(), "text");
        QDir().mkpath(folder());
    }
    QString program() const { return dir.path() + "/player"; }
    QString plainFile() const { return dir.path() + "/notes.txt"; }
    QString folder() const { return dir.path() + "/profiles"; }
    QString missing() const { return dir.path() + "/nothing"; }

    // QTemporaryDir removes the folder and everything in it when Files is destroyed.
    QTemporaryDir dir;
};

// A cipher that cannot encipher: every store fails.
class FailingCipher : public ProfileCipher
{
public:
    // Both overrides report failure: encrypt hands back no buffer and encryptInPlace empties the
    // data, so any profile written through this cipher fails.
    bool encrypt(const ByteVector &, ByteVector **result, const char *, const char *, int) override
    {
        *result = nullptr;
        return false;
    }
    bool encryptInPlace(ByteVector &data, const char *, const char *) override
    {
        data.clear();
        return false;
    }
};

// Runs the options from the main window; action gets the open dialog.
bool runOptions(MXDRv2 &window, const std::function<void(CMXDRSettingsMainWindow &)> &action)
{
    // Returns whether the modal that opened was the options dialog. The action runs inside it, and
    // the dialog is closed afterwards only if the action left it open, as a save that fails
    // validation does; otherwise the main window's call would not return.
    bool shown = false;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<CMXDRSettingsMainWindow *>(modal);
        shown = dialog != nullptr;
        if (dialog)
            action(*dialog);
        if (modal->isVisible())
            modal->close();
    });
    window.showMXDRSettingsMainWindow();
    return shown;
}

} // namespace

class ProgramOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void validatePaths_data();
    void validatePaths();
    void checkingTheMindMapBoxValidatesItsPath();
    void placeholdersAreShownAndStoredWithTheFlagOff();
    void saveStoresTheFields();
    void emptyLessonFolderFallsBackToProfiles();
    void fontSizeBelowOneBecomesTwelve();
    void choosers_data();
    void choosers();
    void iTunesRowMovesUpOnce();
    void restoreStandardProfilesFolder();
    void helpOpensPageSeven();
    void boldButtonShapesTheSample();

    void cancelClosesAndWritesNothing();
    void invalidPathsWriteNothing();
    void savingWritesSettingsAndEveryProfile();
    void failedProfileWriteIsLoggedAndShown();
    void movedFolderTakesTheLoginLockAlong();
};

void ProgramOptionsTest::cleanup()
{
    // Drops the data holder so each test starts from a fresh one.
    CMXDataHolder::destroy();
}

void ProgramOptionsTest::validatePaths_data()
{
    QTest::addColumn<QString>("profiles");
    QTest::addColumn<bool>("audioOn");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<bool>("mindMapOn");
    QTest::addColumn<QString>("mindMap");
    QTest::addColumn<bool>("valid");
    // Paths name: F folder, P program, T plain file, M missing, "" nothing.
    QTest::newRow("folder only") << "F" << false << "" << false << "" << true;
    QTest::newRow("profiles missing") << "M" << false << "" << false << "" << false;
    QTest::newRow("profiles a file") << "T" << false << "" << false << "" << false;
    QTest::newRow("profiles empty") << "" << false << "" << false << "" << false;
    QTest::newRow("audio program") << "F" << true << "P" << false << "" << true;
    QTest::newRow("audio plain file") << "F" << true << "T" << false << "" << false;
    QTest::newRow("audio missing") << "F" << true << "M" << false << "" << false;
    QTest::newRow("audio a folder") << "F" << true << "F" << false << "" << false;
    QTest::newRow("audio off, path missing") << "F" << false << "M" << false << "" << true;
    QTest::newRow("mind map program") << "F" << false << "" << true << "P" << true;
    QTest::newRow("mind map plain file") << "F" << false << "" << true << "T" << false;
    QTest::newRow("mind map off, path missing") << "F" << false << "" << false << "M" << true;
    QTest::newRow("both programs") << "F" << true << "P" << true << "P" << true;
}

void ProgramOptionsTest::validatePaths()
{
    QFETCH(QString, profiles);
    QFETCH(bool, audioOn);
    QFETCH(QString, audio);
    QFETCH(bool, mindMapOn);
    QFETCH(QString, mindMap);
    QFETCH(bool, valid);
    Files files;
    // Maps each code to a path in the Files folder; any other code, "" included, gives an empty
    // string.
    auto path = [&](const QString &code) {
        if (code == "F")
            return files.folder();
        if (code == "P")
            return files.program();
        if (code == "T")
            return files.plainFile();
        if (code == "M")
            return files.missing();
        return QString();
    };
    CMXAppSettings settings;
    settings.setProfilesPath(path(profiles));
    settings.UseAudioPlayer = audioOn;
    settings.setAudioPlayerPath(path(audio));
    settings.UseFreeMind = mindMapOn;
    settings.setFreeMindPath(path(mindMap));

    CMXDRSettingsMainWindow dialog;
    dialog.hideITunesOption();
    dialog.loadProgramOptions(&settings);
    QCOMPARE(dialog.validatePaths(), valid);
}

void ProgramOptionsTest::checkingTheMindMapBoxValidatesItsPath()
{
    Files files;
    CMXAppSettings settings;
    settings.setProfilesPath(files.folder());
    settings.setFreeMindPath(files.missing());
    CMXDRSettingsMainWindow dialog;
    dialog.loadProgramOptions(&settings);
    QVERIFY(dialog.validatePaths());
    // Before the click the missing path passed because its box was off; checking the box enables
    // the field and makes the same path fail.
    dialog.ui.checkBoxUseFreeMind->click();
    QVERIFY(dialog.ui.lineEditFreeMindPath->isEnabled());
    QVERIFY(!dialog.validatePaths());
}

void ProgramOptionsTest::placeholdersAreShownAndStoredWithTheFlagOff()
{
    Files files;
    CMXAppSettings settings;
    settings.setProfilesPath(files.folder());
    CMXDRSettingsMainWindow dialog;
    dialog.hideITunesOption();
    dialog.loadProgramOptions(&settings);
    // With both flags off the fields show the placeholders and are disabled, and the paths still
    // validate.
    QCOMPARE(dialog.ui.lineEditAudioPlayerPath->text(), kAudioPlaceholder);
    QCOMPARE(dialog.ui.lineEditFreeMindPath->text(), kMindMapPlaceholder);
    QVERIFY(!dialog.ui.lineEditAudioPlayerPath->isEnabled());
    QVERIFY(!dialog.ui.lineEditFreeMindPath->isEnabled());
    QVERIFY(dialog.validatePaths());

    dialog.saveProgramOptions(&settings);
    QVERIFY(!settings.UseAudioPlayer);
    QVERIFY(!settings.UseFreeMind);
    // Saving with the flags off stores the placeholder texts themselves as the paths.
    QCOMPARE(settings.audioPlayerPath(), kAudioPlaceholder);
    QCOMPARE(settings.freeMindPath(), kMindMapPlaceholder);
}

void ProgramOptionsTest::saveStoresTheFields()
{
    Files files;
    CMXAppSettings settings;
    settings.setProfilesPath(files.folder());
    settings.setStdLectionSavePath(files.dir.path());
    settings.UseAudioPlayer = true;
    settings.setAudioPlayerPath(files.program());
    settings.setFontFamily("Courier");
    settings.StandardFontSize = 14;

    CMXDRSettingsMainWindow dialog;
    dialog.hideITunesOption();
    dialog.loadProgramOptions(&settings);
    QCOMPARE(dialog.ui.lineEditKognitraProfilesPath->text(), files.folder());
    QCOMPARE(dialog.ui.stdLecPathEdit->text(), files.dir.path());
    QCOMPARE(dialog.ui.DefaultFontSize_comboBox->currentText(), QString("14"));
    QVERIFY(dialog.ui.checkBoxUseAudioPlayer->isChecked());

    // The expected family is what the combo shows after loading, not the value set with
    // setFontFamily.
    const QString family = dialog.ui.DefaultFont_ComboBox->currentText();
    // The size box is edited as text; saving turns "18" into the number 18.
    dialog.ui.DefaultFontSize_comboBox->setEditText("18");
    dialog.ui.checkBoxUseFreeMind->click();
    dialog.ui.lineEditFreeMindPath->setText(files.program());
    // The temporary folder itself is an existing folder, so the profiles path still validates.
    dialog.ui.lineEditKognitraProfilesPath->setText(files.dir.path());
    QVERIFY(dialog.validatePaths());
    dialog.saveProgramOptions(&settings);

    QVERIFY(settings.UseAudioPlayer);
    QCOMPARE(settings.audioPlayerPath(), files.program());
    QVERIFY(settings.UseFreeMind);
    QCOMPARE(settings.freeMindPath(), files.program());
    QCOMPARE(settings.profilesPath(), files.dir.path());
    QCOMPARE(settings.StandardFontFamily, family);
    QCOMPARE(settings.StandardFontSize, 18);
    // With the option hidden, the saved flag is expected to be off.
    QVERIFY(!settings.Use_iTunes);
}

void ProgramOptionsTest::emptyLessonFolderFallsBackToProfiles()
{
    Files files;
    CMXAppSettings settings;
    settings.setProfilesPath(files.folder());
    settings.setStdLectionSavePath(files.dir.path());
    CMXDRSettingsMainWindow dialog;
    dialog.loadProgramOptions(&settings);
    // An emptied lessons field is saved as the profiles folder.
    dialog.ui.stdLecPathEdit->clear();
    dialog.saveProgramOptions(&settings);
    QCOMPARE(settings.stdLectionSavePath(), files.folder());

    // An empty profiles field keeps the stored folder.
    dialog.ui.lineEditKognitraProfilesPath->clear();
    dialog.saveProgramOptions(&settings);
    QCOMPARE(settings.profilesPath(), files.folder());
}

void ProgramOptionsTest::fontSizeBelowOneBecomesTwelve()
{
    CMXAppSettings settings;
    CMXDRSettingsMainWindow dialog;
    dialog.loadProgramOptions(&settings);
    // Loading alone already writes size 12 and the family into the record, before any save.
    QCOMPARE(settings.StandardFontSize, 12);
    QCOMPARE(settings.StandardFontFamily, QString("Times New Roman"));
    QCOMPARE(dialog.ui.DefaultFontSize_comboBox->currentText(), QString("12"));
    // Cancel: the record keeps 12.
    dialog.ui.buttonCancel->click();
    QCOMPARE(settings.StandardFontSize, 12);
}

void ProgramOptionsTest::choosers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("startsAtProfiles");
    // Each row: the button, the answer the chooser gives, the field it fills, the kind of request
    // ("open" for a program, "folder" for a folder), its caption, and whether it starts in the
    // stored profiles folder or in the home folder. An empty answer stands for a cancelled
    // chooser.
    QTest::newRow("mind map chosen") << "buttonLocateFreeMindPath" << "/opt/xmind"
                                     << "lineEditFreeMindPath" << "open"
                                     << "MindMap Programm auswählen" << false;
    QTest::newRow("mind map cancelled") << "buttonLocateFreeMindPath" << ""
                                        << "lineEditFreeMindPath" << "open"
                                        << "MindMap Programm auswählen" << false;
    QTest::newRow("audio chosen") << "buttonLocateAudioPlayerPath" << "/usr/bin/vlc"
                                  << "lineEditAudioPlayerPath" << "open"
                                  << "Audio Player auswählen" << false;
    QTest::newRow("audio cancelled") << "buttonLocateAudioPlayerPath" << ""
                                     << "lineEditAudioPlayerPath" << "open"
                                     << "Audio Player auswählen" << false;
    QTest::newRow("profiles chosen") << "buttonKognitraProfilePath" << "/srv/profile"
                                     << "lineEditKognitraProfilesPath" << "folder"
                                     << "Open Directory" << true;
    QTest::newRow("profiles cancelled") << "buttonKognitraProfilePath" << ""
                                        << "lineEditKognitraProfilesPath" << "folder"
                                        << "Open Directory" << true;
    QTest::newRow("lessons chosen") << "stdlecPathSearch" << "/srv/lessons" << "stdLecPathEdit"
                                    << "folder" << "Open Directory" << true;
    QTest::newRow("lessons cancelled") << "stdlecPathSearch" << "" << "stdLecPathEdit"
                                       << "folder" << "Open Directory" << true;
}

void ProgramOptionsTest::choosers()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(QString, field);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(bool, startsAtProfiles);
    RecordingFileChooser chooser;
    // One queued answer; the button click must use it in a single request.
    chooser.answers << answer;
    CMXAppSettings settings;
    settings.setProfilesPath("/home/anna/profile");
    settings.setStdLectionSavePath("/home/anna/lessons");
    settings.UseAudioPlayer = true;
    settings.setAudioPlayerPath("/usr/bin/mpv");
    settings.UseFreeMind = true;
    settings.setFreeMindPath("/usr/bin/freemind");
    CMXDRSettingsMainWindow dialog;
    dialog.hideITunesOption();
    dialog.loadProgramOptions(&settings);
    auto *edit = dialog.findChild<QLineEdit *>(field);
    const QString before = edit->text();

    dialog.findChild<QPushButton *>(button)->click();
    QCOMPARE(chooser.requests.size(), 1);
    QCOMPARE(chooser.requests.at(0).kind, kind);
    QCOMPARE(chooser.requests.at(0).caption, caption);
    if (startsAtProfiles)
        QCOMPARE(chooser.requests.at(0).dir, QString("/home/anna/profile"));
    else
        QCOMPARE(chooser.requests.at(0).dir, QDir::homePath());
    // A cancelled chooser leaves the field as it was; otherwise the field takes the chosen path.
    QCOMPARE(edit->text(), answer.isEmpty() ? before : answer);
}

void ProgramOptionsTest::iTunesRowMovesUpOnce()
{
    CMXAppSettings settings;
    CMXDRSettingsMainWindow dialog;
    // Position and size are taken before the option is hidden; each load must then leave the audio
    // field exactly 15 pixels higher at the same size, so a second load does not move it again.
    const int y = dialog.ui.lineEditAudioPlayerPath->y();
    const QSize size = dialog.ui.lineEditAudioPlayerPath->size();
    dialog.hideITunesOption();
    QVERIFY(dialog.ui.checkBoxUse_iTunesAsAudioPlayer->isHidden());
    for (int showing = 0; showing < 2; ++showing) {
        dialog.loadProgramOptions(&settings);
        QCOMPARE(dialog.ui.lineEditAudioPlayerPath->y(), y - 15);
        QCOMPARE(dialog.ui.lineEditAudioPlayerPath->size(), size);
    }
}

void ProgramOptionsTest::restoreStandardProfilesFolder()
{
    CMXDRSettingsMainWindow dialog;
    // The field is filled with the profiles folder under the application data folder.
    dialog.ui.restoreStandard->click();
    QCOMPARE(dialog.ui.lineEditKognitraProfilesPath->text(),
             CMXCtrlMain::appDataFolder() + "/Kognitra/profiles");
}

void ProgramOptionsTest::helpOpensPageSeven()
{
    RecordingLauncher launcher;
    CMXDRSettingsMainWindow dialog;
    dialog.ui.btnHelp->click();
    QCOMPARE(launcher.calls.size(), 1);
    // Help goes through the launcher with exactly the arguments "-show" and "7".
    QCOMPARE(launcher.calls.at(0).arguments, QStringList({"-show", "7"}));
}

// The bold button makes the sample's word bold and, clicked again, normal;
// the button follows the sample's format.
void ProgramOptionsTest::boldButtonShapesTheSample()
{
    CMXDRSettingsMainWindow dialog;
    QTextEdit *sample = dialog.ui.SetDefaultFont_textEdit;
    QToolButton *bold = dialog.ui.DefaultFontBold_Button;
    const auto weightInTheWord = [sample] {
        QTextCursor at(sample->document());
        // Position 2 lies inside the sample word, so the format there is the word's own.
        at.setPosition(2);
        return at.charFormat().fontWeight();
    };
    QCOMPARE(sample->toPlainText(), QString("Schriftart"));
    QCOMPARE(weightInTheWord(), int(QFont::Normal));

    bold->click();
    QVERIFY(bold->isChecked());
    QCOMPARE(weightInTheWord(), int(QFont::Bold));

    bold->click();
    QVERIFY(!bold->isChecked());
    QCOMPARE(weightInTheWord(), int(QFont::Normal));
}

void ProgramOptionsTest::cancelClosesAndWritesNothing()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    // Byte snapshots of the settings and profile files prove that cancelling writes nothing.
    const QByteArray settingsBefore = readFile(box.settingsFile());
    const QByteArray profileBefore = readFile(box.profileFile("Anna"));

    bool closed = false;
    QVERIFY(runOptions(*window, [&](CMXDRSettingsMainWindow &dialog) {
        // A folder that would pass validation is entered before cancelling, so an unchanged
        // profiles path shows that cancel drops it.
        dialog.ui.lineEditKognitraProfilesPath->setText(box.home());
        dialog.ui.buttonCancel->click();
        closed = !dialog.isVisible();
    }));
    QVERIFY(closed);
    QVERIFY(box.messenger.messages.isEmpty());
    QCOMPARE(readFile(box.settingsFile()), settingsBefore);
    QCOMPARE(readFile(box.profileFile("Anna")), profileBefore);
    // The settings held in memory keep the old profiles folder as well.
    QCOMPARE(CMXDataHolder::instance()->appSettings->profilesPath(), box.profilesFolder());
}

void ProgramOptionsTest::invalidPathsWriteNothing()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    const QByteArray settingsBefore = readFile(box.settingsFile());

    bool stayedOpen = false;
    QVERIFY(runOptions(*window, [&](CMXDRSettingsMainWindow &dialog) {
        // A missing folder fails validation: the dialog stays open, one warning is shown and
        // nothing is written; runOptions closes the dialog afterwards.
        dialog.ui.lineEditKognitraProfilesPath->setText(box.home() + "/nothing");
        dialog.ui.buttonSave->click();
        stayedOpen = dialog.isVisible();
    }));
    QVERIFY(stayedOpen);
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.at(0).title, QString("Kognitra Optionen"));
    QCOMPARE(box.messenger.messages.at(0).text, kInvalidPaths);
    QCOMPARE(box.messenger.messages.at(0).icon, CMXMessenger::Icon::Warning);
    QCOMPARE(readFile(box.settingsFile()), settingsBefore);
    QCOMPARE(CMXDataHolder::instance()->appSettings->profilesPath(), box.profilesFolder());
}

void ProgramOptionsTest::savingWritesSettingsAndEveryProfile()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    box.addProfile("Bert", "sesam");
    auto window = box.startMainWindow();
    // The new folder is created first, because a profiles path must exist to pass validation.
    const QString moved = box.home() + "/elsewhere";
    QVERIFY(QDir().mkpath(moved));

    bool closed = false;
    QVERIFY(runOptions(*window, [&](CMXDRSettingsMainWindow &dialog) {
        dialog.ui.lineEditKognitraProfilesPath->setText(moved);
        dialog.ui.buttonSave->click();
        closed = !dialog.isVisible();
    }));
    QVERIFY(closed);
    QVERIFY(box.messenger.messages.isEmpty());
    QSettings written(box.settingsFile(), QSettings::IniFormat);
    // The settings file is read as INI under these keys.
    QCOMPARE(written.value("KognitraProfilesPath").toString(), moved);
    QCOMPARE(written.value("KognitraStdLectionSavePath").toString(),
             CMXDataHolder::instance()->appSettings->stdLectionSavePath());
    // Every profile is written into the new folder, each under a subfolder named after it with the
    // name plus ".profile".
    QVERIFY(QFile::exists(moved + "/Anna/Anna.profile"));
    QVERIFY(QFile::exists(moved + "/Bert/Bert.profile"));
}

void ProgramOptionsTest::failedProfileWriteIsLoggedAndShown()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    auto window = box.startMainWindow();
    // Installed after the main window has started, so only the writes made during the save go
    // through the failing cipher.
    CMXDataHolder::instance()->ctrlMain.cipherService = std::make_unique<FailingCipher>();
    // Moved, so that the profile is written.
    const QString moved = box.home() + "/elsewhere";
    QVERIFY(QDir().mkpath(moved));

    QVERIFY(runOptions(*window, [&](CMXDRSettingsMainWindow &dialog) {
        dialog.ui.lineEditKognitraProfilesPath->setText(moved);
        dialog.ui.buttonSave->click();
    }));
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.at(0).text, kSaveFailed);
    // The error log must hold an entry marked with the saving function's name.
    QVERIFY(readFile(errorLogPath()).contains("(SaveKognitraSettings())"));
}

void ProgramOptionsTest::movedFolderTakesTheLoginLockAlong()
{
    ShellSandbox box;
    box.addProfile("Anna", "rose");
    box.addProfile("Bert", "sesam");
    auto window = box.startMainWindow();
    // Logs in with the first profile and its password, so that profile's folder is held open by
    // this program.
    logIn(*window, 0, "rose");
    QVERIFY(CMXDataHolder::instance()->currentUser);
    const QString moved = box.home() + "/elsewhere";
    QVERIFY(QDir().mkpath(moved));
    // The old log is removed so that the check at the end sees only entries from this save.
    QFile::remove(errorLogPath());

    QVERIFY(runOptions(*window, [&](CMXDRSettingsMainWindow &dialog) {
        dialog.ui.lineEditKognitraProfilesPath->setText(moved);
        dialog.ui.buttonSave->click();
    }));

    QVERIFY(QFile::exists(moved + "/Anna/Anna.profile"));
    QVERIFY(QFile::exists(moved + "/Bert/Bert.profile"));
    // A second program finds Anna open in the new folder; the old one is free.
    CFolderLock second;
    // A second lock in the new folder reports the profile as open elsewhere, while the old folder
    // can now be locked, so the running program's lock moved with the folder.
    QCOMPARE(second.lock(moved + "/Anna"), CFolderLock::Result::OpenElsewhere);
    QCOMPARE(second.lock(box.profilesFolder() + "/Anna"), CFolderLock::Result::Locked);
    // Bert's folder was locked while written, not opened.
    QVERIFY2(!readFile(errorLogPath()).contains("lock"), readFile(errorLogPath()).constData());
}

QTEST_MAIN(ProgramOptionsTest)
#include "tst_programoptions.moc"
