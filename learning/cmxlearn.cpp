/*
 * Runs a learning session: it shows the current card, takes the answer and records it through the
 * current learning method. A plain card is answered by self-assessment: revealing the answer shows
 * the right and wrong buttons, which call recordAnswer. A multiple-choice card fills a shuffled
 * check table from its answer; checking marks the options, and the next button records the result
 * the same way. recordAnswer updates the day counters, the card and the cached box tally, then
 * moves to runModel's next card or, at the end, shows MXDRMessageBox. The lesson line, box counts
 * and progress come from the same run model and tally.
 */
#include "cmxlearn.h"

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "cardtextdocument.h"
#include "choiceoptions.h"
#include "cmxeditvocabledialog.h"
#include "cmxlearnhost.h"
#include "cmxmctablewidgetdelegate.h"
#include "growtotext.h"
#include "learning/cmxlearnmethods.h"
#include "learning/cmxlearnvocablemodel.h"
#include "learning/cmxprogramoptions.h"
#include "learning/randomsource.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "user/cmxuser.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableWidgetItem>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace {

// Stored as the item type of each choice row, so on_buttonCheck can tell right options from wrong
// ones after the shuffle.
constexpr int kRightOption = 1;
constexpr int kWrongOption = 0;

int randomIndex(int n)
{
    // In C++ the remainder of a negative number is negative, so n is added: -3 % 5 is -3, which
    // becomes 2. n must be above 0.
    int value = randomNumber() % n;
    return value < 0 ? value + n : value;
}

} // namespace

CMXLearn::CMXLearn(QWidget *parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    // Card text may name any file; only the program's own resources load.
    for (QTextEdit *edit : {ui.textEditLeft_learning, ui.textEditRight, ui.textEditShowAnswer,
                            ui.textEditVocableEselsbruecke})
        CMXCardTextDocument::guard(edit);

    for (QLabel *count : {ui.labelKasten0, ui.labelKasten1, ui.labelKasten2, ui.labelKasten3,
                          ui.labelKasten4, ui.labelKasten5})
        count->setText(QStringLiteral("0"));

    ui.checkBoxShowAnswer->hide();
    ui.tableWidgetMC->hide();
    QTableWidget *table = ui.tableWidgetMC;
    // The choice table has one stretched column and no headers or grid; rows are added for each
    // card.
    table->insertColumn(0);
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setShowGrid(false);
    auto *delegate = new CMXMCTableWidgetDelegate(this);
    // The delegate asks for row heights to be recalculated through this signal.
    connect(delegate, &CMXMCTableWidgetDelegate::sigUpdateItems, this,
            &CMXLearn::slotUpdateMCTVItems);
    table->setItemDelegate(delegate);
    table->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    table->verticalHeader()->resizeSections(QHeaderView::ResizeToContents);

    connect(ui.checkBoxShowEselsbruecke, &QCheckBox::stateChanged, this,
            qOverload<int>(&CMXLearn::ToggleLeftEselsbruecke));
    connect(ui.btn_showLeftEselsbruecke, &QPushButton::toggled, this,
            qOverload<bool>(&CMXLearn::ToggleLeftEselsbruecke));
    connectMediaControls();

    ui.checkBoxShowEselsbruecke->hide();
    ui.label->hide();
    showPicturesAlways = false;
    ui.checkBoxShowBilder->setChecked(false);
    shownCount = 0;

    ui.textEditVocableEselsbruecke->setMaximumHeight(48);
    ui.textEditVocableEselsbruecke->setMinimumHeight(24);
    ui.labelLernStandBox->adjustSize();
    fitTexts();
    // How the lesson line is shortened depends on its width, so eventFilter refills it on every
    // resize.
    ui.labelLectionname->installEventFilter(this);

    connect(ui.textEditRight, &QTextEdit::textChanged, this, &CMXLearn::slotOwnAnswerChanged);
    applyAnswerFont();
}

CMXLearn::~CMXLearn() = default;

bool CMXLearn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.labelLectionname && event->type() == QEvent::Resize)
        fillLessonLine();
    return QWidget::eventFilter(watched, event);
}

void CMXLearn::fitTexts()
{
    for (QPushButton *button : {ui.buttonShowAnswer, ui.buttonCorrect, ui.buttonWrong,
                                ui.buttonCheck, ui.buttonNextVocable,
                                ui.btn_showLeftEselsbruecke})
        growToText(button);
    for (QLabel *label : {ui.labelVocInCase_2, ui.labelVocInCase, ui.labelProgressBar})
        growToText(label);

    // The lesson line ends in blanks and may name a long lesson path: it
    // takes the room the header row has and never widens the window.
    QSizePolicy line = ui.labelLectionname->sizePolicy();
    line.setHorizontalPolicy(QSizePolicy::Ignored);
    // The Ignored policy means the label's text width plays no part in the layout's size.
    ui.labelLectionname->setSizePolicy(line);
}

QList<QWidget *> CMXLearn::mediaControls() const
{
    // These controls get the same focus policy as the answer controls in
    // on_buttonShowAnswer_clicked and prepareForAnswer.
    return {ui.btn_playLeftAudio,  ui.btn_showLeftBild,  ui.btn_showLeftMindmap,
            ui.btn_playRightAudio, ui.btn_showRightBild, ui.btn_showRightMindmap,
            ui.checkBoxShowBilder};
}

// ---------------------------------------------------------------------------
// Showing a card

void CMXLearn::applyAnswerFont()
{
    const CardFont font = standardCardFont();
    ui.textEditRight->setFontFamily(font.family);
    ui.textEditRight->setFontPointSize(font.pointSize);
}

void CMXLearn::slotOwnAnswerChanged()
{
    // An emptied box forgets the typed format; the next typing starts again
    // in the standard card font.
    if (ui.textEditRight->document()->isEmpty())
        applyAnswerFont();
}

void CMXLearn::showCurrentVocable()
{
    // No card, or an inactive one, leaves the view as it is.
    if (!currentVocable || !currentVocable->active)
        return;
    showVocable();
    showLessonLine();
    if (showPicturesAlways) {
        // Sides 0 and 1 are shown as well while pictures are set to show always.
        showPictureSide(0);
        showPictureSide(1);
    }
    updateBoxCounts();
}

void CMXLearn::showVocable()
{
    CMXVocable *card = currentVocable;
    ui.textEditLeft_learning->setText(card->question());
    ui.textEditVocableEselsbruecke->setText(card->mnemonic());
    ui.textEditVocableEselsbruecke->setVisible(ui.checkBoxShowEselsbruecke->isChecked());
    enableMediaButtons(card);

    // The card counts boxes from 0 and the screen from 1, so box 0 shows as "1".
    ui.labelVocInCase->setText(QString::number(card->box + 1));

    // The layout of the card's kind shows the answer button of a plain card.
    fillMultipleChoiceTable();
    // The self-assessment buttons stay hidden until ShowHiddenAnswer shows them.
    ui.buttonCorrect->hide();
    ui.buttonWrong->hide();

    ui.textEditRight->setFocus(Qt::OtherFocusReason);
    // Counts the cards shown in this run for updateProgress; resetProgress sets it back to 0.
    ++shownCount;
}

namespace {

QString pathOfLesson(const CMXLection *lesson)
{
    const CMXLection *parent = lesson->parentLection;
    if (!parent)
        return lesson->name;
    // Shows at most two levels: lesson C under B under A reads "..B / C", C under B alone reads "B
    // / C", and a top-level C reads "C".
    return (parent->parentLection ? QStringLiteral("..") : QString()) + parent->name
           + QStringLiteral(" / ") + lesson->name;
}

} // namespace

QString CMXLearn::lessonPath(const CMXVocable *card)
{
    QString path;
    const QList<CMXLection *> lessons = CMXDataHolder::instance()->ctrlMain.selectedLessons();
    // If the card is in several selected lessons, the last one found names the path; a card found
    // in none gives an empty path.
    for (const CMXLection *lesson : lessons) {
        if (!lesson)
            continue;
        for (const CMXVocable *own : lesson->cards) {
            if (own == card)
                path = pathOfLesson(lesson);
        }
    }
    return path;
}

CRunTally &CMXLearn::runTally()
{
    const QList<CMXVocable *> cards = runModel ? runModel->cardList : QList<CMXVocable *>();
    const QList<CMXLection *> lessons = CMXDataHolder::instance()->ctrlMain.runLessons;
    // The tally is rebuilt only when the run's cards or lessons differ from the ones it was built
    // for; otherwise the existing one is reused.
    if (!m_tally.isFor(cards, lessons))
        m_tally.rebuild(cards, lessons);
    return m_tally;
}

QString CMXLearn::currentLessonPath()
{
    bool found = false;
    const CMXLection *lesson = runTally().lessonOf(currentVocable, &found);
    // A card the tally doesn't know falls back to a scan of the selected lessons; a known card
    // without a lesson gets an empty line.
    if (!found)
        return lessonPath(currentVocable);
    return lesson ? pathOfLesson(lesson) : QString();
}

void CMXLearn::showLessonLine()
{
    m_lessonLinePath = currentLessonPath();
    // The full path stays in the tool tip and in m_lessonLinePath, from which every resize refills
    // the shortened line.
    ui.labelLectionname->setToolTip(m_lessonLinePath);
    fillLessonLine();
}

namespace {

// The font the lesson line's markup asks for.
QFont lessonLineFont(const QLabel *line)
{
    // Matches the font that fillLessonLine's markup sets, so the measured width is the width of
    // the text as drawn.
    QFont font = line->font();
    font.setFamilies({QStringLiteral("Helvetica")});
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setPointSize(14);
    return font;
}

} // namespace

void CMXLearn::fillLessonLine()
{
    // A path longer than the line ends in "…" rather than being cut off
    // mid-word; the tool tip names it whole.
    QLabel *line = ui.labelLectionname;
    const QFontMetrics metrics(lessonLineFont(line));
    // QLabel's own indent of a framed label, as it lays the text out.
    int indent = line->indent();
    if (indent < 0 && line->frameWidth() > 0)
        indent = line->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    // The room left for the path after the margins, the indent and the two leading blanks of the
    // markup. For example, width 400, margin 0, indent 3 and blanks of 8 pixels give 389 pixels.
    // Never below 0.
    const int room = line->contentsRect().width() - 2 * line->margin() - std::max(indent, 0)
                     - metrics.horizontalAdvance(QStringLiteral("  "));
    // Lesson names are plain text, never markup of their own.
    const QString path =
        metrics.elidedText(m_lessonLinePath, Qt::ElideRight, std::max(room, 0)).toHtmlEscaped();
    // The pre-wrap style keeps the line's leading and trailing blanks.
    line->setText(
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                       "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                       "<html><head><meta name=\"qrichtext\" content=\"1\" />"
                       "<style type=\"text/css\">\np, li { white-space: pre-wrap; }\n</style>"
                       "</head><body style=\" font-family:'Helvetica'; font-weight:400; "
                       "font-style:normal;\">\n"
                       "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; "
                       "margin-right:0px; -qt-block-indent:0; text-indent:0px;\">"
                       "<span style=\" font-size:14pt;\">  ")
        + path + QStringLiteral("</span>") + QString(26, QLatin1Char(' '))
        + QStringLiteral("</p></body></html>"));
}

void CMXLearn::updateBoxCounts()
{
    std::array<int, 6> counts{};
    // Without a run, every box shows 0.
    if (runModel)
        counts = runTally().boxCounts();
    const std::array<QLabel *, 6> labels{ui.labelKasten0, ui.labelKasten1, ui.labelKasten2,
                                         ui.labelKasten3, ui.labelKasten4, ui.labelKasten5};
    for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->setText(QString::number(counts[i]));
}

// ---------------------------------------------------------------------------
// Self-assessment and recording

void CMXLearn::ShowHiddenAnswer()
{
    // Without a card the answer field keeps its text, but the buttons still switch.
    if (currentVocable)
        ui.textEditShowAnswer->setText(currentVocable->answer());
    ui.buttonCorrect->show();
    ui.buttonWrong->show();
    ui.buttonShowAnswer->hide();
}

void CMXLearn::on_buttonShowAnswer_clicked()
{
    ShowHiddenAnswer();
    // The user's own answer is frozen once the right one shows. The listed widgets then take focus
    // by click only, which keeps them out of the Tab order.
    ui.textEditRight->setReadOnly(true);
    QList<QWidget *> clickOnly{ui.textEditLeft_learning, ui.textEditRight,
                               ui.textEditShowAnswer,    ui.tableWidgetMC,
                               ui.buttonBack,            ui.btnHelp,
                               ui.btn_showLeftEselsbruecke};
    clickOnly += mediaControls();
    for (QWidget *widget : std::as_const(clickOnly))
        widget->setFocusPolicy(Qt::ClickFocus);
}

void CMXLearn::prepareForAnswer()
{
    // Undoes on_buttonShowAnswer_clicked and on_buttonCheck_clicked for the next card: the answer
    // field becomes editable and the table is enabled again.
    ui.textEditRight->setReadOnly(false);
    for (QWidget *widget : {static_cast<QWidget *>(ui.textEditLeft_learning),
                            static_cast<QWidget *>(ui.textEditShowAnswer),
                            static_cast<QWidget *>(ui.buttonBack),
                            static_cast<QWidget *>(ui.btnHelp)})
        widget->setFocusPolicy(Qt::ClickFocus);
    QList<QWidget *> strong{ui.textEditRight, ui.btn_showLeftEselsbruecke};
    strong += mediaControls();
    for (QWidget *widget : std::as_const(strong))
        widget->setFocusPolicy(Qt::StrongFocus);
    ui.tableWidgetMC->setEnabled(true);
    ui.tableWidgetMC->setFocusPolicy(Qt::StrongFocus);
}

void CMXLearn::on_buttonCorrect_clicked()
{
    recordAnswer(true);
}

void CMXLearn::on_buttonWrong_clicked()
{
    recordAnswer(false);
}

void CMXLearn::clearAnswerFields()
{
    ui.textEditLeft_learning->clear();
    ui.textEditRight->clear();
    ui.textEditShowAnswer->clear();
    updateProgress();
}

void CMXLearn::recordAnswer(bool right)
{
    // Without a card on display there is nothing to record.
    if (!currentVocable || !options || !runModel)
        return;
    CMXLearnMthBase *method = options->currentMethod();

    prepareForAnswer();
    if (CMXUser *user = CMXDataHolder::instance()->currentUser)
        ++(right ? user->rightToday : user->wrongToday);
    ++currentVocable->timesAnswered;
    // The tally must stand for the run before the card moves.
    CRunTally &counted = runTally();
    // The box before the method moves the card; moveCard then shifts one count from that box to
    // the new one.
    const int fromBox = currentVocable->box;
    if (method)
        method->processAnswer(currentVocable, right);
    counted.moveCard(currentVocable, fromBox, currentVocable->box);
    clearAnswerFields();

    // The run ends at its last card at the latest, whatever the method says.
    CMXVocable *following = nullptr;
    // Without a method, or once the method reports the run finished, no next card is taken and the
    // end message follows; a null next card also ends the run.
    if (method && !method->isFinished(runModel->cards(), runModel->cursor))
        following = runModel->next();
    if (following)
        currentVocable = following;
    else
        MXDRMessageBox();

    showCurrentVocable();
    if (mainWindow)
        mainWindow->markCardsModified();
    ui.textEditRight->setFocus(Qt::OtherFocusReason);
}

void CMXLearn::MXDRMessageBox(QString)
{
    int32_t wrongCards = 0;
    int32_t wrongAgainCards = 0;
    const QList<CMXVocable *> cards = runModel ? runModel->cards() : QList<CMXVocable *>();
    CMXLearnMthBase *method = options ? options->currentMethod() : nullptr;
    QString question;
    if (method) {
        // Only cards the method counts as finished enter the two counts: wrongDay of at least 1
        // counts as wrong, and wrongCountToday of at least 2 counts as wrong again.
        const QList<bool> finished = method->finishedAtEachIndex(cards);
        for (qsizetype i = 0; i < cards.size(); ++i) {
            const CMXVocable *card = cards.at(i);
            if (!card || !finished.value(i))
                continue;
            if (card->wrongDay >= 1)
                ++wrongCards;
            if (card->wrongCountToday >= 2)
                ++wrongAgainCards;
        }
        // The method builds the message from the two counts, the run size and the cards per day;
        // the result is then passed through tr.
        question = tr(method->finishMessage(wrongCards, wrongAgainCards,
                                            static_cast<int32_t>(cards.size()),
                                            options->cardsPerDay)
                          .toUtf8()
                          .constData());
    }

    const QString no = tr("Nein");
    const QString answer = CMXMessenger::instance()->show(
        nullptr, tr("Abfrage beendet"), question, CMXMessenger::Icon::NoIcon, {tr("Ja"), no});
    if (mainWindow) {
        mainWindow->LearnToUserMenu();
        // The answer is compared with the shown "Nein" text; that choice opens the learning view
        // again after the user menu.
        if (answer == no)
            mainWindow->showLearn();
    }
    shownCount = 0;
    resetProgress();
}

// ---------------------------------------------------------------------------
// Progress, mnemonic, editing, help

void CMXLearn::resetProgress()
{
    shownCount = 0;
    ui.progressBar->reset();
    ui.progressBar->setMaximum(100);
    updateProgress();
}

void CMXLearn::updateProgress()
{
    const qsizetype n = runModel ? runModel->cardList.size() : 0;
    if (n > 0)
        ui.progressBar->setValue(static_cast<int>(double(shownCount) * 100.0 / double(n)));
    ui.labelProgressBar->setText(tr("<b>Fortschritt</b>: (") + QString::number(shownCount)
                                 + tr(" von ") + QString::number(n) + QStringLiteral(")"));
}

void CMXLearn::ToggleLeftEselsbruecke(bool checked)
{
    // Only sets the check box; its stateChanged signal does the showing, so both controls stay in
    // step.
    ui.checkBoxShowEselsbruecke->setChecked(checked);
}

void CMXLearn::ToggleLeftEselsbruecke(int state)
{
    const bool shown = state != 0;
    ui.textEditVocableEselsbruecke->setVisible(shown);
    ui.btn_showLeftEselsbruecke->setText(shown ? tr("Eselsbrücke ausblenden")
                                               : tr("Eselsbrücke anzeigen"));
}

void CMXLearn::on_EditButton_clicked()
{
    if (!currentVocable)
        return;
    CMXEditVocableDialog dialog(this);
    dialog.vocable = currentVocable;
    dialog.loadVocable();
    const bool accepted = dialog.exec() == QDialog::Accepted;

    // The answer field is refreshed only when the answer is already revealed, that is, when the
    // show button is hidden. The texts are reloaded from the card even after Abbrechen.
    if (!ui.buttonShowAnswer->isVisible())
        ui.textEditShowAnswer->setText(currentVocable->answer());
    ui.textEditLeft_learning->setText(currentVocable->question());
    ui.textEditVocableEselsbruecke->setText(currentVocable->mnemonic());
    // An edited card must not be lost without the save question.
    if (accepted && mainWindow)
        mainWindow->markCardsModified();
}

void CMXLearn::on_btnHelp_clicked()
{
    CMXDataHolder::instance()->showHelp(6);
}

void CMXLearn::resetLearnView()
{
    prepareForAnswer();
    ui.textEditShowAnswer->clear();
    ui.textEditRight->clear();
    emptyChoiceTable();
}

// ---------------------------------------------------------------------------
// Multiple choice

void CMXLearn::emptyChoiceTable()
{
    QTableWidget *table = ui.tableWidgetMC;
    table->clearSelection();
    // clearContents deletes the table's items, so the pointers in choiceItems are dropped right
    // after.
    table->clearContents();
    choiceItems.clear();
}

void CMXLearn::fillMultipleChoiceTable()
{
    QTableWidget *table = ui.tableWidgetMC;
    emptyChoiceTable();
    // The rows are removed as well, so the table is rebuilt from nothing for every card.
    table->setRowCount(0);

    // Chooses the widget set for the card's kind; with no card, neither mode is switched and the
    // table stays empty.
    if (currentVocable && !currentVocable->multipleChoice)
        showSelfAssessmentMode();
    if (currentVocable && currentVocable->multipleChoice) {
        showMultipleChoiceMode();
        // The options come from the answer's "(*...*)" and "(#...#)" markers; an answer without
        // markers gives no rows.
        rightChoices = rightChoiceOptions(currentVocable->answer());
        wrongChoices = wrongChoiceOptions(currentVocable->answer());
        for (const QString &option : std::as_const(rightChoices)) {
            auto *item = new QTableWidgetItem(option, kRightOption);
            item->setCheckState(Qt::Unchecked);
            choiceItems.append(item);
        }
        for (const QString &option : std::as_const(wrongChoices)) {
            auto *item = new QTableWidgetItem(option, kWrongOption);
            item->setCheckState(Qt::Unchecked);
            choiceItems.append(item);
        }

        const int n = static_cast<int>(choiceItems.size());
        for (int i = 0; i < n; ++i) {
            // n swaps of two random positions shuffle the options; a and b may be the same
            // position.
            const int a = randomIndex(n);
            const int b = randomIndex(n);
            choiceItems.swapItemsAt(a, b);
        }
        for (int i = 0; i < n; ++i) {
            table->insertRow(i);
            // The table takes ownership of each item; choiceItems keeps plain pointers for the
            // shuffle.
            table->setItem(i, 0, choiceItems.at(i));
        }
    }
    table->verticalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

namespace {

// Every show lays the window out at once; a widget of one kind of card shown
// while those of the other are still there would widen the window for good.
void switchWidgets(std::initializer_list<QWidget *> hidden,
                   std::initializer_list<QWidget *> shown)
{
    for (QWidget *widget : hidden)
        widget->hide();
    for (QWidget *widget : shown)
        widget->show();
}

} // namespace

void CMXLearn::showMultipleChoiceMode()
{
    prepareForAnswer();
    ui.labelMCCheckResult->setText(tr("Bitte wählen Sie aus den gegebenen Möglichkeiten!"));
    switchWidgets({ui.textEditRight, ui.textEditShowAnswer, ui.buttonShowAnswer, ui.buttonCorrect,
                   ui.buttonWrong, ui.spacerlabel, ui.labelownAnswer, ui.buttonNextVocable},
                  {ui.tableWidgetMC, ui.buttonCheck, ui.labelMCCheckResult});
}

void CMXLearn::showSelfAssessmentMode()
{
    switchWidgets({ui.tableWidgetMC, ui.buttonCheck, ui.labelMCCheckResult, ui.buttonNextVocable},
                  {ui.textEditRight, ui.textEditShowAnswer, ui.labelShowAnswer,
                   ui.buttonShowAnswer, ui.buttonCorrect, ui.buttonWrong, ui.spacerlabel,
                   ui.labelownAnswer});
}

void CMXLearn::markChoiceItem(QTableWidgetItem *item, int look)
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Bold);
    // Look 0 marks a ticked wrong option in dark red on white; any other value marks a right
    // option in dark green on light green.
    if (look == 0) {
        item->setForeground(QColor(120, 0, 0));
        item->setBackground(Qt::white);
    } else {
        item->setForeground(QColor(0, 120, 0));
        item->setBackground(QColor(210, 255, 210));
    }
    item->setFont(font);
    item->setSelected(false);
}

void CMXLearn::on_buttonCheck_clicked()
{
    const qsizetype rightCount = rightChoices.size();
    qsizetype checkedRight = 0;
    qsizetype checkedWrong = 0;
    QTableWidget *table = ui.tableWidgetMC;
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *item = table->item(row, 0);
        if (!item)
            continue;
        const bool ticked = item->checkState() == Qt::Checked;
        if (item->type() == kWrongOption) {
            if (ticked) {
                markChoiceItem(item, 0);
                ++checkedWrong;
            }
        } else if (item->type() == kRightOption) {
            // Every right option is shown as right, ticked or not; a wrong option is marked only
            // if it was ticked.
            markChoiceItem(item, 1);
            if (ticked)
                ++checkedRight;
        }
    }

    // The answer is correct only with every right option ticked and no wrong one: with two right
    // options, ticking both plus one wrong option gives false.
    choiceResult = checkedRight == rightCount && checkedWrong == 0;
    ui.labelMCCheckResult->setText(choiceResult ? tr("Ihre Auswahl ist korrekt!")
                                                : tr("Ihre Auswahl ist nicht korrekt!"));

    ui.buttonCheck->hide();
    ui.buttonNextVocable->show();
    ui.buttonNextVocable->setFocus(Qt::OtherFocusReason);
    for (QWidget *widget : {static_cast<QWidget *>(ui.textEditLeft_learning),
                            static_cast<QWidget *>(ui.buttonBack),
                            static_cast<QWidget *>(ui.btn_showLeftEselsbruecke),
                            static_cast<QWidget *>(ui.checkBoxShowBilder),
                            static_cast<QWidget *>(table)})
        widget->setFocusPolicy(Qt::NoFocus);
    // The table stays locked until prepareForAnswer enables it for the next card.
    table->setEnabled(false);
}

void CMXLearn::on_buttonNextVocable_clicked()
{
    // Records the checked result through the same path as the self-assessment buttons.
    if (choiceResult)
        on_buttonCorrect_clicked();
    else
        on_buttonWrong_clicked();
    ui.buttonNextVocable->hide();
}

void CMXLearn::slotUpdateMCTVItems()
{
    ui.tableWidgetMC->verticalHeader()->resizeSections(QHeaderView::ResizeToContents);
}
