// Multiple choice: cutting the options out of the answer, the option table,
// checking a choice and recording it.

#include "quizfixture.h"

#include "choiceoptions.h"
#include "cmxlearn.h"
#include "cmxmctablewidgetdelegate.h"
#include "learning/randomsource.h"
#include "qthtmlsamples.h"
#include "cardtext/cardhtml.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "storage/csvfile.h"
#include "user/cmxuser.h"

#include <QApplication>
#include <QBuffer>
#include <QHeaderView>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QtTest>

namespace {

// The status label is compared against these three texts: the prompt shown while a multiple-choice
// card waits for a check, and the two verdicts shown after the check button.
const QString kChoose = "Bitte wählen Sie aus den gegebenen Möglichkeiten!";
const QString kCorrect = "Ihre Auswahl ist korrekt!";
const QString kWrong = "Ihre Auswahl ist nicht korrekt!";

// A run of one multiple-choice card with this answer, then a plain card.
struct ChoiceQuiz
{
    // The random source is installed before any card is built or the quiz started, so every number
    // drawn on the way comes from the script and is counted in randomCalls; tableRowsAndTypes
    // reads that count straight after construction.
    explicit ChoiceQuiz(const QString &answer, const QList<int> &random = {0})
        : quiz(1)
    {
        setRandomSource(scriptedRandom(random, &randomCalls));
        CMXLection *lesson = quiz.lesson("Quiz");
        // The card pointer is kept so tests can read the multiple-choice card's own counters, such
        // as timesAnswered, after the quiz has moved on.
        card = quiz.card(lesson);
        card->multipleChoice = true;
        card->setAnswer(answer);
        // The plain second card gives the quiz somewhere to go after the choice: choiceLayout
        // checks the self-assessment layout on it, and nextCardRecordsTheChoice expects
        // currentVocable to become cards.at(1).
        quiz.card(lesson);
        quiz.start();
    }

    QTableWidget *table() const { return quiz.learn->ui.tableWidgetMC; }

    // Reads column 0 from top to bottom, so the list shows the order the shuffle left; the table
    // has a single column, as tableRowsAndTypes checks.
    QStringList rowTexts() const
    {
        QStringList texts;
        for (int row = 0; row < table()->rowCount(); ++row)
            texts << table()->item(row, 0)->text();
        return texts;
    }

    // Exactly one row must match the text exactly. A failing QVERIFY here returns from tick only,
    // so the caller goes on, but QtTest has already recorded the failure.
    void tick(const QString &text)
    {
        const QList<QTableWidgetItem *> found = table()->findItems(text, Qt::MatchExactly);
        QVERIFY(found.size() == 1);
        found.first()->setCheckState(Qt::Checked);
    }

    // Filled through the pointer handed to scriptedRandom, so it counts draws across the whole
    // life of the fixture.
    int randomCalls = 0;
    QuizFixture quiz;
    CMXVocable *card = nullptr;
};

// Counts the check boxes drawn; a box drawn for an item view's check mark
// counts once, however the style draws it.
class CheckBoxCounter : public QProxyStyle
{
public:
    // Fusion is wrapped so the count does not depend on the platform's default style; QProxyStyle
    // takes ownership of the base style it is given.
    CheckBoxCounter() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    // depth counts how deeply box primitives are nested during one draw. If the base style draws
    // the item-view check by calling back through the proxy for PE_IndicatorCheckBox, that inner
    // call runs at depth 1 and is not counted again.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const bool box =
            element == PE_IndicatorItemViewItemCheck || element == PE_IndicatorCheckBox;
        // Worked case: the item check arrives at depth 0 and is counted (boxes 1, depth 1); an
        // inner PE_IndicatorCheckBox then sees depth 1 and adds nothing; both calls unwind and
        // depth returns to 0.
        if (box && depth == 0)
            ++boxes;
        depth += box ? 1 : 0;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        depth -= box ? 1 : 0;
    }

    // Mutable because drawPrimitive is const. The test resets it to 0 just before the grab it
    // measures.
    mutable int boxes = 0;

private:
    mutable int depth = 0;
};

} // namespace

class TestMultipleChoice : public QObject
{
    Q_OBJECT

private slots:
    void cutsOptions_data();
    void cutsOptions();

    void tableRowsAndTypes();
    void importedLineShowsItsOptionsAsTyped();
    void choiceLayout();
    void check_data();
    void check();
    void nextCardRecordsTheChoice_data();
    void nextCardRecordsTheChoice();
    void rowsAreAtLeast24High();
    void eachOptionHasOneCheckBox();
};

// Right options sit between "(*" and "*)", wrong ones between "(#" and "#)"; both lists keep the
// order in which the options appear in the answer.
void TestMultipleChoice::cutsOptions_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("right");
    QTest::addColumn<QStringList>("wrong");

    QTest::newRow("one right, two wrong, three lines")
        << "(*Berlin*)\n(#Bonn#)\n(#Hamburg#)" << QStringList{"Berlin"}
        << QStringList{"Bonn", "Hamburg"};
    QTest::newRow("blanks inside the markers are kept")
        << "(* Berlin *)" << QStringList{" Berlin "} << QStringList{};
    QTest::newRow("options written one after the other")
        << "(*eins*)(*zwei*)(#drei#)(#vier#)" << QStringList{"eins", "zwei"}
        << QStringList{"drei", "vier"};
    QTest::newRow("option at the very start") << "(*ja*) (#nein#)" << QStringList{"ja"}
                                              << QStringList{"nein"};
    // A line break inside an option becomes a single space.
    QTest::newRow("line break inside an option") << "(*zwei\nZeilen*)"
                                                 << QStringList{"zwei Zeilen"} << QStringList{};
    QTest::newRow("characters outside Latin-1")
        << "(*Привет €*)\n(#日本#)" << QStringList{"Привет €"} << QStringList{"日本"};
    QTest::newRow("no markers") << "Berlin ist die Hauptstadt" << QStringList{}
                                << QStringList{};
    // An opener without its closer yields nothing, yet a complete pair after it is still found.
    QTest::newRow("closing marker missing") << "(*offen (#zu#)" << QStringList{}
                                            << QStringList{"zu"};
    // A closer that comes before any opener is skipped, and the pair after it counts.
    QTest::newRow("closing marker before the opening one")
        << "*) vorher (*nachher*)" << QStringList{"nachher"} << QStringList{};
    // The right option keeps the wrong pair as literal text, and that same pair also counts as a
    // wrong option, so one piece of text can land in both lists.
    QTest::newRow("wrong pair inside a right option")
        << "(*a (#b#) c*)" << QStringList{"a (#b#) c"} << QStringList{"b"};
    QTest::newRow("empty option") << "(**)" << QStringList{""} << QStringList{};
    // Plain-text answers are taken literally: "<", ">", tags and entities such as "&lt;" stay
    // exactly as typed.
    QTest::newRow("markup characters typed into the options")
        << "(*x<y*) (#x>y#)\n(#<b>Tom</b> & Jerry#) (#&lt;#)" << QStringList{"x<y"}
        << QStringList{"x>y", "<b>Tom</b> & Jerry", "&lt;"};
    // Cards stored before multiple-choice answers were kept as plain text.
    QTest::newRow("answer stored as rich text")
        << qthtml::document(qthtml::paragraph("(*Tom &amp; Jerry*)") + "\n"
                            + qthtml::paragraph("(#x&lt;y#) (#a&gt;b#)"))
        << QStringList{"Tom & Jerry"} << QStringList{"x<y", "a>b"};
    // With rich text, the paragraph break inside an option becomes a space, as a line break does
    // in plain text.
    QTest::newRow("rich text option over two paragraphs")
        << qthtml::document(qthtml::paragraph("(*ja") + "\n" + qthtml::paragraph("klar*)"))
        << QStringList{"ja klar"} << QStringList{};
}

// Both functions receive the same answer string, so each data row checks the right and the wrong
// cut side by side.
void TestMultipleChoice::cutsOptions()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, right);
    QFETCH(QStringList, wrong);

    QCOMPARE(rightChoiceOptions(answer), right);
    QCOMPARE(wrongChoiceOptions(answer), wrong);
}

void TestMultipleChoice::tableRowsAndTypes()
{
    // Three options: a = 2, b = 0 swaps rows 2 and 0, then 1 and 1, then 0 and 2.
    ChoiceQuiz quiz("(*Berlin*)\n(#Bonn#)\n(#Hamburg#)", {2, 0, 1, 1, 0, 2, 1, 2});

    // Three swaps of two draws each use six numbers; the trailing 1 and 2 in the script stay
    // unused.
    QCOMPARE(quiz.randomCalls, 6);
    // Trace: Berlin, Bonn, Hamburg; swapping rows 2 and 0 gives Hamburg, Bonn, Berlin; swapping 1
    // with 1 changes nothing; swapping 0 and 2 restores Berlin, Bonn, Hamburg.
    QCOMPARE(quiz.rowTexts(), (QStringList{"Berlin", "Bonn", "Hamburg"}));
    QCOMPARE(quiz.table()->columnCount(), 1);
    // The row holding the right option has item type 1 and the wrong options type 0, so the type
    // follows the option's kind and not its row.
    QCOMPARE(quiz.table()->item(0, 0)->type(), 1);
    QCOMPARE(quiz.table()->item(1, 0)->type(), 0);
    QCOMPARE(quiz.table()->item(2, 0)->type(), 0);
    for (int row = 0; row < 3; ++row) {
        QTableWidgetItem *item = quiz.table()->item(row, 0);
        QCOMPARE(item->checkState(), Qt::Unchecked);
        QVERIFY(item->flags() & Qt::ItemIsUserCheckable);
    }
    QCOMPARE(quiz.quiz.learn->rightChoices, QStringList{"Berlin"});
    QCOMPARE(quiz.quiz.learn->wrongChoices, (QStringList{"Bonn", "Hamburg"}));

    // The first scripted swap exchanges rows 1 and 2, which gives Berlin, Hamburg, Bonn.
    ChoiceQuiz swapped("(*Berlin*)\n(#Bonn#)\n(#Hamburg#)", {1, 2});
    QCOMPARE(swapped.rowTexts(), (QStringList{"Berlin", "Hamburg", "Bonn"}));
}

// A multiple-choice line of a CSV file, imported and asked: the quiz offers
// each option as the file has it.
void TestMultipleChoice::importedLineShowsItsOptionsAsTyped()
{
    // With every draw 0, each swap exchanges row 0 with itself, so the rows keep the order in
    // which the options were parsed.
    setRandomSource([] { return 0; });
    QBuffer file;
    // The line holds one right option and three wrong ones; the "</->" in the last field comes
    // back as a line break, which the table then shows as a space ("zwei Zeilen").
    file.setData("Wer?;;1;3;Tom & Jerry;x<y;a > b;zwei</->Zeilen\r\n");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const CsvFile::CardsRead read =
            CsvFile::readCards(file, CsvFile::LineType::MultipleChoice, CardFont());
    QCOMPARE(read.cards.size(), 1);
    const QString answer = read.cards[0]->answer();
    QVERIFY(read.cards[0]->multipleChoice);

    ChoiceQuiz quiz(answer);
    // The options arrive exactly as the file had them, with "&" and "<" shown literally.
    QCOMPARE(quiz.rowTexts(), (QStringList{"Tom & Jerry", "x<y", "a > b", "zwei Zeilen"}));
    QCOMPARE(quiz.quiz.learn->rightChoices, QStringList{"Tom & Jerry"});
}

void TestMultipleChoice::choiceLayout()
{
    ChoiceQuiz quiz("(*ja*) (#nein#)");
    const Ui::CMXLearnClass &ui = quiz.quiz.learn->ui;

    QVERIFY(ui.tableWidgetMC->isVisible());
    QVERIFY(ui.buttonCheck->isVisible());
    QVERIFY(ui.labelMCCheckResult->isVisible());
    // Before any check, the label shows the prompt and not a verdict.
    QCOMPARE(ui.labelMCCheckResult->text(), kChoose);
    QVERIFY(ui.labelShowAnswer->isVisible());
    for (QWidget *hidden : {static_cast<QWidget *>(ui.textEditRight),
                            static_cast<QWidget *>(ui.textEditShowAnswer),
                            static_cast<QWidget *>(ui.buttonShowAnswer),
                            static_cast<QWidget *>(ui.buttonCorrect),
                            static_cast<QWidget *>(ui.buttonWrong),
                            static_cast<QWidget *>(ui.buttonNextVocable),
                            static_cast<QWidget *>(ui.labelownAnswer),
                            static_cast<QWidget *>(ui.spacerlabel)})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));

    // The plain card after it brings the self-assessment layout back.
    quiz.tick("ja");
    // The check must come before the next-card button, which is hidden until a check has been
    // made.
    ui.buttonCheck->click();
    ui.buttonNextVocable->click();
    QVERIFY(!ui.tableWidgetMC->isVisible());
    QVERIFY(ui.textEditRight->isVisible());
    QVERIFY(ui.buttonShowAnswer->isVisible());
    QVERIFY(!ui.buttonCheck->isVisible());
    QVERIFY(!ui.labelMCCheckResult->isVisible());
    // Moving to the plain card empties the option table, so no rows are carried over to the next
    // card.
    QCOMPARE(ui.tableWidgetMC->rowCount(), 0);
}

void TestMultipleChoice::check_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("correct");
    // Options shown as right (green) and as wrong choices (dark red).
    QTest::addColumn<QStringList>("green");
    QTest::addColumn<QStringList>("red");

    const QString answer = "(*Rom*)\n(*Paris*)\n(#Bonn#)\n(#Genf#)";
    QTest::newRow("all right options") << answer << QStringList{"Rom", "Paris"} << true
                                       << QStringList{"Rom", "Paris"} << QStringList{};
    QTest::newRow("one right option missing")
        << answer << QStringList{"Rom"} << false << QStringList{"Rom", "Paris"} << QStringList{};
    QTest::newRow("all right and one wrong")
        << answer << QStringList{"Rom", "Paris", "Genf"} << false << QStringList{"Rom", "Paris"}
        << QStringList{"Genf"};
    QTest::newRow("nothing ticked") << answer << QStringList{} << false
                                    << QStringList{"Rom", "Paris"} << QStringList{};
    // A choice counts as correct when the ticked set equals the set of right options, so with no
    // right option, ticking nothing is correct.
    QTest::newRow("only wrong options, nothing ticked")
        << "(#Bonn#) (#Genf#)" << QStringList{} << true << QStringList{} << QStringList{};
    // With no markers the table has no rows, and an empty choice is correct.
    QTest::newRow("no markers at all") << "Rom" << QStringList{} << true << QStringList{}
                                       << QStringList{};
}

void TestMultipleChoice::check()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, ticked);
    QFETCH(bool, correct);
    QFETCH(QStringList, green);
    QFETCH(QStringList, red);

    ChoiceQuiz quiz(answer);
    for (const QString &text : std::as_const(ticked))
        quiz.tick(text);
    // A row is selected before the check so the loop below can see that the check clears the
    // selection on every coloured row.
    quiz.table()->selectRow(0);
    const Ui::CMXLearnClass &ui = quiz.quiz.learn->ui;

    ui.buttonCheck->click();

    QCOMPARE(ui.labelMCCheckResult->text(), correct ? kCorrect : kWrong);
    QCOMPARE(quiz.quiz.learn->choiceResult, correct);
    QVERIFY(!ui.buttonCheck->isVisible());
    QVERIFY(ui.buttonNextVocable->isVisible());
    QVERIFY(!ui.tableWidgetMC->isEnabled());
    // Return goes on to the next card; nothing else takes the focus.
    QCOMPARE(quiz.quiz.learn->focusWidget(), ui.buttonNextVocable);
    for (const QWidget *widget : {static_cast<QWidget *>(ui.textEditLeft_learning),
                                  static_cast<QWidget *>(ui.buttonBack),
                                  static_cast<QWidget *>(ui.btn_showLeftEselsbruecke),
                                  static_cast<QWidget *>(ui.checkBoxShowBilder),
                                  static_cast<QWidget *>(ui.tableWidgetMC)})
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);

    // Coloured rows must carry the application font in bold; rows left unmarked must keep the
    // default QFont.
    QFont bold = QApplication::font();
    bold.setWeight(QFont::Bold);
    QStringList shownGreen;
    QStringList shownRed;
    for (int row = 0; row < quiz.table()->rowCount(); ++row) {
        QTableWidgetItem *item = quiz.table()->item(row, 0);
        const QColor text = item->foreground().color();
        // Right options are marked green whether they were ticked or not, as "one right option
        // missing" shows; ticked wrong options are marked dark red on white; unticked wrong
        // options stay plain.
        if (text == QColor(0, 120, 0)) {
            shownGreen << item->text();
            QCOMPARE(item->background().color(), QColor(210, 255, 210));
        } else if (text == QColor(120, 0, 0)) {
            shownRed << item->text();
            QCOMPARE(item->background().color(), QColor(Qt::white));
        } else {
            QCOMPARE(item->font(), QFont());
            continue;
        }
        QCOMPARE(item->font(), bold);
        QVERIFY(!item->isSelected());
    }
    // Both sides are sorted so the comparison does not depend on the row order left by the
    // shuffle.
    shownGreen.sort();
    shownRed.sort();
    green.sort();
    red.sort();
    QCOMPARE(shownGreen, green);
    QCOMPARE(shownRed, red);
    // A check records nothing yet.
    QCOMPARE(quiz.quiz.user->rightToday + quiz.quiz.user->wrongToday, 0);
}

void TestMultipleChoice::nextCardRecordsTheChoice_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("right");

    QTest::newRow("correct choice") << QStringList{"ja"} << true;
    QTest::newRow("wrong choice") << QStringList{"ja", "nein"} << false;
}

void TestMultipleChoice::nextCardRecordsTheChoice()
{
    QFETCH(QStringList, ticked);
    QFETCH(bool, right);

    ChoiceQuiz quiz("(*ja*) (#nein#)");
    for (const QString &text : std::as_const(ticked))
        quiz.tick(text);
    const Ui::CMXLearnClass &ui = quiz.quiz.learn->ui;
    ui.buttonCheck->click();
    ui.buttonNextVocable->click();

    QCOMPARE(quiz.quiz.user->rightToday, right ? 1 : 0);
    QCOMPARE(quiz.quiz.user->wrongToday, right ? 0 : 1);
    QCOMPARE(quiz.card->timesAnswered, 1);
    // Recording the choice reports exactly one change to the host, namely "modified".
    QCOMPARE(quiz.quiz.host.calls, QStringList{"modified"});
    QCOMPARE(quiz.quiz.learn->currentVocable, quiz.quiz.cards.at(1));
    // On the next card the table is enabled again and the next-card button is hidden.
    QVERIFY(ui.tableWidgetMC->isEnabled());
    QVERIFY(!ui.buttonNextVocable->isVisible());
}

void TestMultipleChoice::rowsAreAtLeast24High()
{
    ChoiceQuiz quiz("(*a*) (#b#) (#ein Text, der so lang ist, dass er in der schmalen Spalte "
                    "über mehrere Zeilen umbrechen muss, ganz sicher#)");
    // The table is narrowed to 120 pixels with word wrap on, so the long wrong option must break
    // over several lines.
    quiz.table()->setWordWrap(true);
    quiz.table()->resize(120, 300);
    // Pending layout events are processed before the row heights are recomputed, so the heights
    // are measured on the resized table.
    QApplication::processEvents();
    quiz.quiz.learn->slotUpdateMCTVItems();
    for (int row = 0; row < quiz.table()->rowCount(); ++row)
        QVERIFY(quiz.table()->rowHeight(row) >= 24);

    // The delegate is also checked on its own with a default option and a single character, so the
    // 24-pixel floor does not rest on the text being long.
    CMXMCTableWidgetDelegate delegate;
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), "x");
    QStyleOptionViewItem option;
    QVERIFY(delegate.sizeHint(option, model.index(0, 0)).height() >= 24);
}

void TestMultipleChoice::eachOptionHasOneCheckBox()
{
    auto *counter = new CheckBoxCounter;
    const QString beforeName = QApplication::style()->name();
    QApplication::setStyle(counter); // owned by the application
    // The previous style is recreated by name rather than kept as a pointer, because
    // QApplication::setStyle deletes the style it replaces once the application owns it.
    const auto restore = qScopeGuard(
        [beforeName] { QApplication::setStyle(QStyleFactory::create(beforeName)); });

    ChoiceQuiz quiz("(*rot*) (*blau*) (#grün#)");
    QCOMPARE(quiz.table()->rowCount(), 3);
    quiz.tick("blau");
    quiz.table()->resize(300, 200);
    // Building the quiz and ticking an option may already have painted, so the counter is reset to
    // measure only the grab.
    counter->boxes = 0;
    quiz.table()->viewport()->grab();
    // Three options give three boxes; the ticked one is not counted twice.
    QCOMPARE(counter->boxes, 3);
}

QTEST_MAIN(TestMultipleChoice)
#include "tst_multiplechoice.moc"
