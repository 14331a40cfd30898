/*
 * Edits one user's learning options: loadUserSettings keeps the caller's CMXProgramOptions pointer
 * and fills the fields, the save button's UserHitSaveButton writes them back, and with no options
 * loaded both do nothing. The learning method is a radio choice, and only the timed method enables
 * the cards-per-day box and the six day fields, one day count per box. The cards-per-day box
 * switches between a fixed entry 0 meaning unlimited and masked typed numbers. Each edit of a day
 * field rechecks that field and blocks Save while it is empty or zero.
 */
#include "cmxusersettingsmainwindow.h"

#include "app/cmxdataholder.h"
#include "growtotext.h"
#include "learning/cmxprogramoptions.h"
#include "windowhints.h"

#include <QIcon>
#include <QLineEdit>
#include <QStringList>

namespace {

// A first digit from 1 to 9, then up to two optional digits: 1 to 999. ("9"
// would make both further digits required.)
const QString kDayMask = QStringLiteral("D00");

// Standard day counts, one per day field in field order; shown by the reset button and whenever
// the loaded counts are unset or unusable.
const QStringList kStandardDays = {QStringLiteral("1"),  QStringLiteral("3"),
                                   QStringLiteral("10"), QStringLiteral("30"),
                                   QStringLiteral("50"), QStringLiteral("80")};

bool isBadDayText(const QString &text)
{
    // Empty, "0" and "00" hold no usable day count; any other text passes this check.
    return text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("00");
}

int decimalOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Example: "55" gives 55; an empty or unparsable text gives 0.
    return ok ? value : 0;
}

} // namespace

CMXUserSettingsMainWindow::CMXUserSettingsMainWindow()
    : QDialog(nullptr)
{
    ui.setupUi(this);
    fillCardsPerDayCombo();
    // Made editable before the mask is set, since a combo box has a line edit only while it is
    // editable.
    ui.comboBoxVocsPerDay->setEditable(true);
    ui.comboBoxVocsPerDay->lineEdit()->setInputMask(kDayMask);
    ui.groupBox_2->hide();

    connect(ui.buttonSave, &QPushButton::clicked, this,
            &CMXUserSettingsMainWindow::UserHitSaveButton);
    connect(ui.comboboxLanguageSelection, qOverload<int>(&QComboBox::activated), this,
            &CMXUserSettingsMainWindow::LanguageSelected);
    connect(ui.comboBoxVocsPerDay, qOverload<int>(&QComboBox::activated), this,
            &CMXUserSettingsMainWindow::ChangeView);
    connect(ui.radioRandom, &QRadioButton::clicked, this,
            &CMXUserSettingsMainWindow::DeactivateComboBoxDay);
    connect(ui.radioSequence, &QRadioButton::clicked, this,
            &CMXUserSettingsMainWindow::DeactivateComboBoxDay);
    connect(ui.radioTimed, &QRadioButton::clicked, this,
            &CMXUserSettingsMainWindow::ActivatedComboBoxDay);

    ui.radioTimed->setChecked(true);
    ui.radioMemory->hide();
    // Each of the six day fields takes the same 1-to-999 mask as typed card counts.
    for (int i = 0; i < 6; ++i)
        dayField(i)->setInputMask(kDayMask);

    // Fonts wider than the form's leave these texts no room otherwise.
    growToText(ui.pushButton_2);
    growToText(ui.comboBoxVocsPerDay);

    setWindowIcon(QIcon(QStringLiteral(":/img/DesktopLogoSmall.png")));
    centreOnPrimaryScreen(this);
    ui.label_11->adjustSize();
    ui.label_10->adjustSize();
}

CMXUserSettingsMainWindow::~CMXUserSettingsMainWindow() = default;

QLineEdit *CMXUserSettingsMainWindow::dayField(int index) const
{
    QLineEdit *const fields[6] = {ui.lineEditDay0, ui.lineEditDay1, ui.lineEditDay2,
                                  ui.lineEditDay3, ui.lineEditDay4, ui.lineEditDay5};
    // index must be 0 to 5, in the order of the six fields.
    return fields[index];
}

void CMXUserSettingsMainWindow::fillCardsPerDayCombo()
{
    ui.comboBoxVocsPerDay->addItems({tr("0 (Unbegrenzt)"), QStringLiteral("5"),
                                     QStringLiteral("10"), QStringLiteral("15"),
                                     QStringLiteral("20"), QStringLiteral("30"),
                                     QStringLiteral("40"), QStringLiteral("55"),
                                     QStringLiteral("70"), QStringLiteral("90"),
                                     QStringLiteral("100")});
}

void CMXUserSettingsMainWindow::loadUserSettings(CMXProgramOptions *options)
{
    // Kept even when null, so that the save slots then change nothing.
    editedOptions = options;
    if (!options)
        return;
    ui.comboboxLanguageSelection->setCurrentIndex(options->languageIndex);
    ui.lineEditUsername->setText(QString());
    ui.lineEditUserPassword->setText(QStringLiteral("******"));

    switch (options->selectedMethodId) {
    case 0:
        ui.radioRandom->setChecked(true);
        DeactivateComboBoxDay();
        break;
    case 1:
        ui.radioSequence->setChecked(true);
        DeactivateComboBoxDay();
        break;
    case 2:
        ui.radioTimed->setChecked(true);
        ActivatedComboBoxDay();
        break;
    case 3:
        // The memory method's button has been hidden since the constructor, yet a stored method 3
        // still checks it.
        ui.radioMemory->setChecked(true);
        DeactivateComboBoxDay();
        break;
    default:
        break;
    }

    showCardsPerDay(options->cardsPerDay);

    QStringList days;
    for (int32_t value : options->daysPerBox)
        days << QString::number(value);
    // Example: six stored -1 counts mean never set, and a stored 0 gives the text "0", which is
    // bad. Either way all six fields show the standard counts instead of the stored ones.
    const bool neverSet = days.count(QStringLiteral("-1")) == days.size();
    bool anyBad = false;
    for (const QString &day : days)
        anyBad = anyBad || isBadDayText(day);
    if (neverSet || anyBad) {
        ResetTimedSettings();
    } else {
        for (int i = 0; i < 6; ++i)
            dayField(i)->setText(days.at(i));
    }
    // Nothing is written to the options here: a cancelled dialog leaves them
    // as they were.
}

// Shows the stored number as the current entry, so that saving again without
// a change stores the same number: 0 is entry 0, a number of the list is its
// entry, any other number becomes an entry of its own (as if typed).
void CMXUserSettingsMainWindow::showCardsPerDay(int cardsPerDay)
{
    QComboBox *combo = ui.comboBoxVocsPerDay;
    int index = 0;
    if (cardsPerDay > 0) {
        const QString text = QString::number(cardsPerDay);
        index = combo->findText(text, Qt::MatchExactly);
        // Below 1 covers not found (-1); entry 0 never matches a positive number. Example: 40 is
        // found as entry 6, while 25 is appended as entry 11 of twelve.
        if (index < 1) {
            combo->addItem(text);
            index = combo->count() - 1;
        }
    }
    combo->setCurrentIndex(index);
    // Called directly because setCurrentIndex does not emit activated, the signal ChangeView is
    // connected to.
    ChangeView(index);
}

void CMXUserSettingsMainWindow::ChangeView(int index)
{
    QComboBox *combo = ui.comboBoxVocsPerDay;
    // Made editable first: coming from entry 0 the box is not editable, and lineEdit() would be
    // null.
    combo->setEditable(true);
    if (index == 0) {
        combo->lineEdit()->setInputMask(QString());
        combo->lineEdit()->setText(combo->itemText(0));
        // Entry 0 shows its fixed text unmasked and cannot be edited; any other entry takes typed
        // numbers under the day mask.
        combo->setEditable(false);
    } else {
        combo->lineEdit()->setInputMask(kDayMask);
    }
}

void CMXUserSettingsMainWindow::setActiveTimedOptions(bool on)
{
    ui.groupBoxTimed->setEnabled(on);
    ui.comboBoxVocsPerDay->setEnabled(on);
    ui.labelVocsPerDay->setEnabled(on);
}

void CMXUserSettingsMainWindow::DeactivateComboBoxDay()
{
    setActiveTimedOptions(false);
}

void CMXUserSettingsMainWindow::ActivatedComboBoxDay()
{
    setActiveTimedOptions(true);
}

void CMXUserSettingsMainWindow::UserHitSaveButton()
{
    CMXProgramOptions *options = editedOptions;
    if (!options)
        return;
    options->languageIndex = ui.comboboxLanguageSelection->currentIndex();

    const int32_t before = options->selectedMethodId;
    if (ui.radioRandom->isChecked())
        options->selectedMethodId = 0;
    else if (ui.radioSequence->isChecked())
        options->selectedMethodId = 1;
    else if (ui.radioTimed->isChecked())
        options->selectedMethodId = 2;
    else if (ui.radioMemory->isChecked())
        options->selectedMethodId = 3;
    // Set only on a change and never cleared here, so it tells whether any save since construction
    // changed the method.
    if (options->selectedMethodId != before)
        methodChanged = true;

    const int index = ui.comboBoxVocsPerDay->currentIndex();
    options->cardsPerDayComboIndex = index;
    // currentText includes a typed number. Example: "55" stores 55; a text that does not parse
    // stores 0, as entry 0 does by rule.
    options->cardsPerDay = index == 0 ? 0 : decimalOrZero(ui.comboBoxVocsPerDay->currentText());

    // Day counts are written only for the timed method; otherwise the stored counts stay as they
    // were. Each count goes to both daysPerBox and workDaysPerBox.
    if (options->selectedMethodId == 2) {
        for (int i = 0; i < 6; ++i) {
            const int32_t days = decimalOrZero(dayField(i)->text());
            options->daysPerBox[i] = days;
            options->workDaysPerBox[i] = days;
        }
    }
}

void CMXUserSettingsMainWindow::on_buttonSave_clicked()
{
    // Marks the options as saved; the values themselves are written by UserHitSaveButton.
    if (editedOptions)
        editedOptions->savedFlag = 1;
}

void CMXUserSettingsMainWindow::LanguageSelected(int index)
{
    // Writes the language as soon as it is chosen, before Save.
    if (editedOptions)
        editedOptions->languageIndex = index;
}

void CMXUserSettingsMainWindow::ResetTimedSettings()
{
    for (int i = 0; i < 6; ++i)
        dayField(i)->setText(kStandardDays.at(i));
}

void CMXUserSettingsMainWindow::on_pushButton_2_clicked()
{
    ResetTimedSettings();
}

void CMXUserSettingsMainWindow::on_btnHelp_clicked()
{
    CMXDataHolder::instance()->showHelp(4);
}

// An emptied or zero day field keeps the focus and blocks Save until it
// holds a day count again.
void CMXUserSettingsMainWindow::checkDayField(int field)
{
    const bool bad = isBadDayText(dayField(field)->text());
    for (int i = 0; i < 6; ++i) {
        // While a field is bad, every other field refuses focus, so neither Tab nor a click can
        // leave it. Example: emptying field 2 makes fields 0, 1, 3, 4 and 5 unfocusable and
        // disables Save; typing "7" gives all six fields focus again and enables Save.
        if (i != field)
            dayField(i)->setFocusPolicy(bad ? Qt::NoFocus : Qt::StrongFocus);
    }
    if (bad) {
        dayField(field)->setFocusPolicy(Qt::StrongFocus);
        dayField(field)->setFocus();
    }
    ui.buttonSave->setEnabled(!bad);
}

void CMXUserSettingsMainWindow::on_lineEditDay0_textChanged(const QString &)
{
    checkDayField(0);
}

void CMXUserSettingsMainWindow::on_lineEditDay1_textChanged(const QString &)
{
    checkDayField(1);
}

void CMXUserSettingsMainWindow::on_lineEditDay2_textChanged(const QString &)
{
    checkDayField(2);
}

void CMXUserSettingsMainWindow::on_lineEditDay3_textChanged(const QString &)
{
    checkDayField(3);
}

void CMXUserSettingsMainWindow::on_lineEditDay4_textChanged(const QString &)
{
    checkDayField(4);
}

void CMXUserSettingsMainWindow::on_lineEditDay5_textChanged(const QString &)
{
    checkDayField(5);
}
