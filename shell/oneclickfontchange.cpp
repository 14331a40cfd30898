/*
 * Applies one font family and size to every card in the current user's current category. The
 * constructor collects that category's lessons, sums their active cards and disables Apply when
 * the sum is zero. Apply makes two passes over the same lessons under a progress dialog: first
 * normalizeCards, then applyFontToCards. It then marks the user's options as unsaved and accepts
 * the dialog.
 */
#include "oneclickfontchange.h"

#include "app/messenger.h"
#include "growtotext.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QProgressDialog>

#include <algorithm>
#include <memory>

OneClickFontChange::OneClickFontChange(const QFont &font, int size, CMXUser *user)
    : QDialog(nullptr)
    , m_user(user)
{
    ui.setupUi(this);
    connect(this, &OneClickFontChange::sig_totalCardCount, ui.labelCardCount, &QLabel::setText);

    // The size combo lists the standard font sizes. When the given size is not among them, the
    // third entry is used.
    for (int standard : QFontDatabase::standardSizes())
        ui.comboBoxFSize->addItem(QString::number(standard));
    const int index = ui.comboBoxFSize->findText(QString::number(size), Qt::MatchExactly);
    ui.comboBoxFSize->setCurrentIndex(index >= 0 ? index : 2);
    ui.fontComboBox->setCurrentFont(font);

    if (m_user) {
        for (CMXLection *lesson : m_user->currentKategorieLections()) {
            if (!lesson)
                continue;
            categoryLessons.push_back(lesson);
            totalCards += lesson->countActiveCards();
        }
    }
    // The signal is connected to the count label above, so emitting it here sets the label's text.
    emit sig_totalCardCount(
        QObject::tr("I18N Anzahl der zu ändernden Karten: %1").arg(totalCards));
    if (totalCards < 1)
        ui.buttonApply->setEnabled(false);
}

OneClickFontChange::~OneClickFontChange() = default;

void OneClickFontChange::on_pushButton_clicked()
{
    reject();
}

void OneClickFontChange::on_buttonApply_clicked()
{
    if (!m_user || totalCards < 1)
        return;
    bool ok = false;
    // Parsed in base 10. Text that is not a number brings a warning and changes nothing.
    const int size = ui.comboBoxFSize->currentText().toInt(&ok, 10);
    if (!ok) {
        QMessageBox::warning(this, QObject::tr("I18N Eingaben prüfen"),
                             QObject::tr("I18N Bitte überprüfen Sie den Zahlenwert für die "
                                         "Schriftgröße."),
                             QMessageBox::Ok);
        return;
    }
    const QString family = ui.fontComboBox->currentFont().family();

    // The unique_ptr destroys the progress dialog when the method returns.
    auto progress = std::make_unique<QProgressDialog>();
    progress->setLabelText(QObject::tr("I18N Vorbereitung läuft..."));
    progress->setRange(0, totalCards);
    progress->setWindowModality(Qt::WindowModal);
    // CustomizeWindowHint on its own gives the progress window no title bar buttons. Together with
    // the missing cancel button, the passes cannot be interrupted. The dialog itself is disabled
    // so that input is ignored while processEvents runs.
    progress->setWindowFlags(Qt::CustomizeWindowHint);
    progress->setCancelButton(nullptr);
    progress->setMinimumDuration(0);
    setEnabled(false);
    progress->show();

    QProgressDialog *bar = progress.get();
    // Inactive cards are changed too but not counted in the range.
    const CardProgress report = [this, bar](int count) {
        // Clamped to the range: for example, a count of 120 with 100 active cards shows 100.
        bar->setValue(std::min(count, totalCards));
        QApplication::processEvents();
    };

    // The counter is reset before each pass, so each pass runs the bar from 0 up to the total.
    progressCount = 0;
    for (CMXLection *lesson : categoryLessons) {
        lesson->normalizeCards(progressCount, report);
        report(progressCount);
    }
    progressCount = 0;
    progress->setValue(0);
    progress->setLabelText(QObject::tr("I18N Änderungen werden angewendet..."));
    for (CMXLection *lesson : categoryLessons) {
        lesson->applyFontToCards(family, size, progressCount, report);
        report(progressCount);
    }
    progress->setValue(totalCards);
    // The cards changed in memory: saving or the save question must know.
    m_user->options.savedFlag = 1;

    CMXMessenger::instance()->show(
        nullptr, tr("I18N Änderungen erfolgreich durchgeführt"),
        tr("I18N Die Änderungen an der Textformatierung wurden für alle Karteikarten erfolgreich "
           "durchgeführt."),
        CMXMessenger::Icon::Question, {tr("I18N Ok")});

    progress->close();
    setEnabled(true);
    accept();
}

void OneClickFontChange::showEvent(QShowEvent *event)
{
    // Both buttons are grown to fit their text before the dialog appears.
    growToText(ui.buttonApply);
    growToText(ui.pushButton);
    QDialog::showEvent(event);
}
