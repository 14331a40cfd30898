/*
 * Settings dialog for the paths of a mind-map program, an audio player, the profiles and lesson
 * folders, and the default text font. loadProgramOptions fills the widgets from a CMXAppSettings
 * and saveProgramOptions writes them back, turning a tool off when its path is empty or its box
 * unchecked; validatePaths checks the paths held by the enabled fields. The iTunes choice, kept in
 * useITunes, disables the audio player box and its path widgets. The font widgets and a sample
 * text edit stay in step through sampleFormat: each font change merges it into the sample, and the
 * sample's format changes push back into the widgets.
 */
#include "cmxdrsettingsmainwindow.h"

#include "app/cmxctrlmain.h"
#include "app/cmxdataholder.h"
#include "filechooser.h"
#include "growtotext.h"
#include "oneclickfontchange.h"
#include "storage/cmxappsettings.h"
#include "windowhints.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QTextCursor>

#include <cmath>

namespace {

// Text that is no whole decimal number yields 0, e.g. "12pt" gives 0 and "14" gives 14.
int decimalOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// On this platform a program is an executable file of any name.
bool isProgramFile(const QString &path)
{
    // A directory fails even when it carries execute permission.
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// Program files carry ".exe" only on Windows.
#ifdef Q_OS_WIN
const char *const kMindMapFilter = QT_TRANSLATE_NOOP(
    "CMXDRSettingsMainWindow",
    "Freemind (freemind.exe);; XMind (xmind.exe);; Anderes Programm (*.exe)");
const char *const kAudioPlayerFilter =
    QT_TRANSLATE_NOOP("CMXDRSettingsMainWindow", "Audio Player Exe (*.exe)");
#else
// QT_TRANSLATE_NOOP only marks the text for the translation tools under this class's context; the
// locate slots translate it with tr when they pass it to the chooser.
const char *const kMindMapFilter = QT_TRANSLATE_NOOP(
    "CMXDRSettingsMainWindow",
    "Freemind (freemind freemind.sh);; XMind (xmind XMind);; Anderes Programm (*)");
const char *const kAudioPlayerFilter =
    QT_TRANSLATE_NOOP("CMXDRSettingsMainWindow", "Audio Player (*)");
#endif

} // namespace

CMXDRSettingsMainWindow::CMXDRSettingsMainWindow()
    : QDialog(nullptr)
    , sampleFormat(std::make_unique<QTextCharFormat>())
{
    ui.setupUi(this);
    setFixedSize(size());
    // Path widgets start disabled; loadProgramOptions enables them from the stored flags.
    enableMindMapPath(false);
    ui.buttonLocateAudioPlayerPath->setEnabled(false);
    ui.lineEditAudioPlayerPath->setEnabled(false);

    // clicked, not toggled: only user clicks reach these slots, so the setChecked calls in
    // loadProgramOptions do not run them.
    connect(ui.checkBoxUseFreeMind, &QCheckBox::clicked, this,
            &CMXDRSettingsMainWindow::SetFreeMindUsage);
    connect(ui.checkBoxUseAudioPlayer, &QCheckBox::clicked, this,
            &CMXDRSettingsMainWindow::SetAudioPlayerUsage);
    connect(ui.checkBoxUse_iTunesAsAudioPlayer, &QCheckBox::clicked, this,
            &CMXDRSettingsMainWindow::Set_iTunesUsage);
    connect(ui.restoreStandard, &QPushButton::clicked, this,
            &CMXDRSettingsMainWindow::slotRestoreStandard);
    // Not named after a form object: the help button is connected here.
    connect(ui.btnHelp, &QPushButton::clicked, this, &CMXDRSettingsMainWindow::on_pushButton_clicked);
    // Fonts wider than the form's leave the label no room otherwise.
    growToText(ui.restoreStandard);

    setWindowIcon(QIcon(QStringLiteral(":/img/DesktopLogoSmall.png")));
    centreOnPrimaryScreen(this);

    // textActivated fires only on a user's choice, so setCurrentFont in loadProgramOptions does
    // not reach this slot and the merge is done there directly.
    connect(ui.DefaultFont_ComboBox, &QComboBox::textActivated, this,
            &CMXDRSettingsMainWindow::DefaultTextFamily);
    QComboBox *sizes = ui.DefaultFontSize_comboBox;
    sizes->setEditable(true);
    for (int standard : QFontDatabase::standardSizes())
        sizes->addItem(QString::number(standard));
    connect(sizes, &QComboBox::textActivated, this, &CMXDRSettingsMainWindow::DefaultTextSize);
    // findText gives -1 when the application's point size is not a standard size (or is -1 for a
    // pixel-sized font), which leaves no size selected.
    sizes->setCurrentIndex(sizes->findText(QString::number(QApplication::font().pointSize())));

    connect(ui.DefaultFontBold_Button, &QToolButton::clicked, this,
            &CMXDRSettingsMainWindow::DefaultTextBold);
    connect(ui.DefaultFontItalic_Button, &QToolButton::clicked, this,
            &CMXDRSettingsMainWindow::DefaultTextItalic);
    connect(ui.DefaultFontUnderline_Button, &QToolButton::clicked, this,
            &CMXDRSettingsMainWindow::DefaultTextUnderline);
    // Moving the cursor or changing the sample's format updates the family, size and style
    // buttons.
    connect(ui.SetDefaultFont_textEdit, &QTextEdit::currentCharFormatChanged, this,
            &CMXDRSettingsMainWindow::DefaultText_currentCharFormatChanged);

    ui.label_13->adjustSize();
    ui.label_12->adjustSize();
    ui.label_11->adjustSize();
    ui.label_10->adjustSize();
}

CMXDRSettingsMainWindow::~CMXDRSettingsMainWindow() = default;

void CMXDRSettingsMainWindow::hideITunesOption()
{
    ui.checkBoxUse_iTunesAsAudioPlayer->hide();
    useITunes = false;
    ui.checkBoxUseAudioPlayer->setEnabled(true);
    ui.checkBoxUseAudioPlayer->setChecked(false);
    ui.buttonLocateAudioPlayerPath->setEnabled(false);
    ui.lineEditAudioPlayerPath->setEnabled(false);
    // Shifted up by 15 pixels into the room the hidden box leaves; each call shifts them again.
    for (QWidget *widget : {static_cast<QWidget *>(ui.checkBoxUseAudioPlayer),
                            static_cast<QWidget *>(ui.lineEditAudioPlayerPath),
                            static_cast<QWidget *>(ui.buttonLocateAudioPlayerPath)})
        widget->move(widget->x(), widget->y() - 15);
}

void CMXDRSettingsMainWindow::loadProgramOptions(CMXAppSettings *settings)
{
    if (!settings)
        return;
    if (settings->UseAudioPlayer) {
        ui.lineEditAudioPlayerPath->setEnabled(true);
        // useITunes still holds its value from before this load here, since it is read from the
        // settings only further down.
        ui.buttonLocateAudioPlayerPath->setEnabled(!useITunes);
        ui.checkBoxUseAudioPlayer->setChecked(true);
    } else {
        ui.lineEditAudioPlayerPath->setEnabled(false);
        ui.buttonLocateAudioPlayerPath->setEnabled(false);
        ui.checkBoxUseAudioPlayer->setChecked(false);
    }
    // An empty stored path is shown as an instruction text in the field.
    ui.lineEditAudioPlayerPath->setText(settings->audioPlayerPath().isEmpty()
                                            ? tr("Pfad zum Audio Player angeben")
                                            : settings->audioPlayerPath());

    useITunes = settings->Use_iTunes;
    ui.checkBoxUse_iTunesAsAudioPlayer->setChecked(useITunes);
    // With iTunes chosen the audio player box cannot be ticked.
    ui.checkBoxUseAudioPlayer->setEnabled(!useITunes);

    enableMindMapPath(settings->UseFreeMind);
    ui.checkBoxUseFreeMind->setChecked(settings->UseFreeMind);
    ui.lineEditFreeMindPath->setText(settings->freeMindPath().isEmpty()
                                         ? tr("Pfad zu FreeMind angeben")
                                         : settings->freeMindPath());

    ui.lineEditKognitraProfilesPath->setText(settings->profilesPath());
    ui.stdLecPathEdit->setText(settings->stdLectionSavePath());

    const QString family = settings->defaultFontFamily();
    sampleFormat->setFontFamilies({family});
    DefaultText_mergeFormatOnWordOrSelection(*sampleFormat);

    // A stored size below 1 becomes 12 in the settings object itself before it is shown.
    if (settings->StandardFontSize < 1)
        settings->StandardFontSize = 12;

    ui.DefaultFont_ComboBox->setCurrentFont(QFont(family));
    const QString size = QString::number(settings->StandardFontSize);
    ui.DefaultFontSize_comboBox->setEditText(size);
    // setEditText emits no textActivated, so the size is applied to the sample by hand.
    DefaultTextSize(size);
}

void CMXDRSettingsMainWindow::saveProgramOptions(CMXAppSettings *settings)
{
    if (!settings)
        return;
    // An empty path or unticked box turns the tool off in the dialog as well, so the stored use
    // flag is never true with an empty path; the path text is saved in either case.
    if (ui.lineEditFreeMindPath->text().isEmpty() || !ui.checkBoxUseFreeMind->isChecked()) {
        ui.checkBoxUseFreeMind->setChecked(false);
        enableMindMapPath(false);
    }
    settings->UseFreeMind = ui.checkBoxUseFreeMind->isChecked();
    settings->setFreeMindPath(ui.lineEditFreeMindPath->text());

    if (ui.lineEditAudioPlayerPath->text().isEmpty() || !ui.checkBoxUseAudioPlayer->isChecked()) {
        ui.checkBoxUseAudioPlayer->setChecked(false);
        enableAudioPlayerPath(false);
    }
    settings->UseAudioPlayer = ui.checkBoxUseAudioPlayer->isChecked();
    settings->setAudioPlayerPath(ui.lineEditAudioPlayerPath->text());

    const QString profiles = ui.lineEditKognitraProfilesPath->text();
    // An empty profiles field leaves the stored profiles path as it was.
    if (!profiles.isEmpty())
        settings->setProfilesPath(profiles);
    settings->Use_iTunes = useITunes;

    const QString lessons = ui.stdLecPathEdit->text();
    // An empty lesson folder falls back to the profiles path, which has been updated just above,
    // so this order matters.
    settings->setStdLectionSavePath(lessons.isEmpty() ? settings->profilesPath() : lessons);

    settings->setFontFamily(ui.DefaultFont_ComboBox->currentText());
    // A size box without a whole number stores 0, which the next loadProgramOptions turns into 12.
    settings->StandardFontSize = decimalOrZero(ui.DefaultFontSize_comboBox->currentText());
}

bool CMXDRSettingsMainWindow::validatePaths() const
{
    if (!QFileInfo(ui.lineEditKognitraProfilesPath->text()).isDir())
        return false;
    // The tool paths are checked only while their fields are enabled, that is while the tool is in
    // use; the profiles folder must always exist.
    if (ui.lineEditAudioPlayerPath->isEnabled()
        && !isProgramFile(ui.lineEditAudioPlayerPath->text()))
        return false;
    if (ui.lineEditFreeMindPath->isEnabled() && !isProgramFile(ui.lineEditFreeMindPath->text()))
        return false;
    return true;
}

void CMXDRSettingsMainWindow::setMindMapPath(const QString &path)
{
    ui.lineEditFreeMindPath->setText(path);
}

void CMXDRSettingsMainWindow::setAudioPlayerPath(const QString &path)
{
    ui.lineEditAudioPlayerPath->setText(path);
}

void CMXDRSettingsMainWindow::enableMindMapPath(bool b)
{
    ui.buttonLocateFreeMindPath->setEnabled(b);
    ui.lineEditFreeMindPath->setEnabled(b);
}

void CMXDRSettingsMainWindow::enableAudioPlayerPath(bool b)
{
    ui.lineEditAudioPlayerPath->setEnabled(b);
    // The locate button also needs iTunes to be off.
    ui.buttonLocateAudioPlayerPath->setEnabled(b && !useITunes);
}

void CMXDRSettingsMainWindow::SetFreeMindUsage(bool b)
{
    enableMindMapPath(b);
}

void CMXDRSettingsMainWindow::SetAudioPlayerUsage(bool b)
{
    enableAudioPlayerPath(b);
}

void CMXDRSettingsMainWindow::Set_iTunesUsage(bool b)
{
    useITunes = b;
    // Both ticking and unticking iTunes untick the audio player box and disable its path widgets;
    // unticking makes only the box usable again.
    ui.checkBoxUseAudioPlayer->setEnabled(!b);
    ui.checkBoxUseAudioPlayer->setChecked(false);
    ui.buttonLocateAudioPlayerPath->setEnabled(false);
    ui.lineEditAudioPlayerPath->setEnabled(false);
}

// A cancelled chooser answers with an empty path: the field keeps its own.
void CMXDRSettingsMainWindow::on_buttonLocateFreeMindPath_clicked()
{
    const QString path = CMXFileChooser::instance()->openFileName(
        this, tr("MindMap Programm auswählen"), QDir::homePath(), tr(kMindMapFilter));
    if (!path.isEmpty())
        setMindMapPath(path);
}

void CMXDRSettingsMainWindow::on_buttonLocateAudioPlayerPath_clicked()
{
    const QString path = CMXFileChooser::instance()->openFileName(
        this, tr("Audio Player auswählen"), QDir::homePath(), tr(kAudioPlayerFilter));
    if (!path.isEmpty())
        setAudioPlayerPath(path);
}

void CMXDRSettingsMainWindow::on_buttonKognitraProfilePath_clicked()
{
    const QString path = CMXFileChooser::instance()->existingDirectory(
        this, tr("Open Directory"), ui.lineEditKognitraProfilesPath->text());
    if (!path.isEmpty())
        ui.lineEditKognitraProfilesPath->setText(path);
}

void CMXDRSettingsMainWindow::on_stdlecPathSearch_clicked()
{
    // The chooser starts in the profiles folder, not in the lesson folder field's value.
    const QString path = CMXFileChooser::instance()->existingDirectory(
        this, tr("Open Directory"), ui.lineEditKognitraProfilesPath->text());
    if (!path.isEmpty())
        ui.stdLecPathEdit->setText(path);
}

void CMXDRSettingsMainWindow::slotRestoreStandard()
{
    // Only the profiles field is reset; every other field keeps its value.
    ui.lineEditKognitraProfilesPath->setText(CMXCtrlMain::appDataFolder()
                                             + QStringLiteral("/Kognitra/profiles"));
}

void CMXDRSettingsMainWindow::on_buttonCancel_clicked()
{
    // Hiding keeps every edit in the widgets until the next loadProgramOptions overwrites them.
    hide();
}

void CMXDRSettingsMainWindow::on_pushButton_clicked()
{
    CMXDataHolder::instance()->showHelp(7);
}

void CMXDRSettingsMainWindow::on_pushButtonFormat_clicked()
{
    // The size goes to the dialog as 0 when the size box holds no whole number.
    const int size = decimalOrZero(ui.DefaultFontSize_comboBox->currentText());
    OneClickFontChange dialog(ui.DefaultFont_ComboBox->currentFont(), size, fontChangeUser);
    dialog.setStyleSheet(styleSheet());
    dialog.exec();
}

void CMXDRSettingsMainWindow::DefaultTextFamily(const QString &family)
{
    sampleFormat->setFontFamilies({family});
    DefaultText_mergeFormatOnWordOrSelection(*sampleFormat);
}

void CMXDRSettingsMainWindow::DefaultTextSize(const QString &size)
{
    const int points = decimalOrZero(size);
    // A point size below 1 is no size: Qt would warn and ignore it.
    if (points > 0)
        sampleFormat->setFontPointSize(points);
    DefaultText_mergeFormatOnWordOrSelection(*sampleFormat);
}

void CMXDRSettingsMainWindow::DefaultTextBold()
{
    // The weight follows the button's state at the moment of the click.
    sampleFormat->setFontWeight(ui.DefaultFontBold_Button->isChecked() ? QFont::Bold
                                                                        : QFont::Normal);
    DefaultText_mergeFormatOnWordOrSelection(*sampleFormat);
}

void CMXDRSettingsMainWindow::DefaultTextItalic()
{
    sampleFormat->setFontItalic(ui.DefaultFontItalic_Button->isChecked());
    DefaultText_mergeFormatOnWordOrSelection(*sampleFormat);
}

void CMXDRSettingsMainWindow::DefaultTextUnderline()
{
    sampleFormat->setFontUnderline(ui.DefaultFontUnderline_Button->isChecked());
    DefaultText_mergeFormatOnWordOrSelection(*sampleFormat);
}

void CMXDRSettingsMainWindow::DefaultText_mergeFormatOnWordOrSelection(
    const QTextCharFormat &format)
{
    QTextEdit *sample = ui.SetDefaultFont_textEdit;
    QTextCursor cursor = sample->textCursor();
    // Without a selection the word under the cursor takes the format.
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // The cursor merge restyles the existing text; the current format makes text typed next use it
    // too.
    sample->mergeCurrentCharFormat(format);
}

void CMXDRSettingsMainWindow::DefaultText_currentCharFormatChanged(const QTextCharFormat &format)
{
    DefaultText_fontChanged(format.font());
}

void CMXDRSettingsMainWindow::DefaultText_fontChanged(const QFont &font)
{
    QComboBox *families = ui.DefaultFont_ComboBox;
    const int familyIndex = families->findText(font.family());
    // A family missing from the list leaves the current choice unchanged.
    if (familyIndex >= 0)
        families->setCurrentIndex(familyIndex);
    QComboBox *sizes = ui.DefaultFontSize_comboBox;
    // Fractional sizes are rounded, e.g. 10.5 points looks up "11"; a size not in the list leaves
    // the box as it is.
    const int sizeIndex =
        sizes->findText(QString::number(static_cast<int>(std::lround(font.pointSizeF()))));
    if (sizeIndex >= 0)
        sizes->setCurrentIndex(sizeIndex);
    // Any weight heavier than Normal, such as Medium or DemiBold, shows as bold.
    ui.DefaultFontBold_Button->setChecked(font.weight() > QFont::Normal);
    ui.DefaultFontItalic_Button->setChecked(font.italic());
    ui.DefaultFontUnderline_Button->setChecked(font.underline());
}
