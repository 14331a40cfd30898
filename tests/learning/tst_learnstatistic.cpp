// The learning statistics: the answers of the day, the category totals, one
// lesson's column and the reset of the day counters.

#include "categoryfixture.h"

#include "app/cmxdataholder.h"
#include "clearnstatistic.h"

#include <QDate>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QtTest>

#include <ctime>
#include <memory>

namespace {

// The category most tests file their lessons under and then select; "Mathe" is the only other one.
const std::string kSprachen = "Sprachen";

// The lesson list's row texts in display order.
QStringList listRows(const CLearnStatistic &dialog)
{
    QStringList rows;
    for (int i = 0; i < dialog.ui.listWidget->count(); ++i)
        rows << dialog.ui.listWidget->item(i)->text();
    return rows;
}

QStringList texts(std::initializer_list<const QLabel *> labels)
{
    QStringList out;
    for (const QLabel *label : labels)
        out << label->text();
    return out;
}

// The six box labels of the category column, box 1 to box 6.
QStringList allBoxes(const CLearnStatistic &d)
{
    return texts({d.ui.label_kasten_all_1, d.ui.label_kasten_all_2, d.ui.label_kasten_all_3,
                  d.ui.label_kasten_all_4, d.ui.label_kasten_all_5, d.ui.label_kasten_all_6});
}

// The same six box labels for the chosen lesson's column.
QStringList lessonBoxes(const CLearnStatistic &d)
{
    return texts({d.ui.label_kasten_lec_1, d.ui.label_kasten_lec_2, d.ui.label_kasten_lec_3,
                  d.ui.label_kasten_lec_4, d.ui.label_kasten_lec_5, d.ui.label_kasten_lec_6});
}

// The form's own widgets below parent, without the parts of a list view.
QList<QWidget *> formChildren(QWidget *parent)
{
    QList<QWidget *> children;
    // Only direct children: widgetsLieInsideTheDialog walks down the levels itself. Unnamed
    // widgets and Qt's own "qt_" parts are left out.
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->objectName().isEmpty() && !child->objectName().startsWith("qt_"))
            children << child;
    }
    return children;
}

// Gives the name and geometry, in parent coordinates, for failure messages.
QString describe(const QWidget *widget)
{
    const QRect g = widget->geometry();
    return QString("%1 at %2,%3 %4x%5")
        .arg(widget->objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// Expected dates go through the default locale's short format, so they hold in whatever locale the
// test runs.
QString shortDate(int year, int month, int day)
{
    return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat);
}

} // namespace

class LearnStatisticTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void percentText_data();
    void percentText();
    void dayNumberToDateText_data();
    void dayNumberToDateText();
    void dateFollowsTheProgramLocale_data();
    void dateFollowsTheProgramLocale();

    void answersOfTheDay_data();
    void answersOfTheDay();
    void categoryTotalsCountActiveCardsOnly();
    void neverLearnedCategoryShowsNoDateAndNoShare();
    void lessonColumnFollowsTheChosenRow();
    void rowOutsideTheListIsIgnored();
    void resetClearsLabelsAndCounters();
    void noCurrentUserShowsAnEmptyDialog();
    void closeAccepts();
    void longLessonNamesKeepTheSize();
    void ordinaryLessonNameShowsWhole_data();
    void ordinaryLessonNameShowsWhole();
    void widgetsLieInsideTheDialog();
};

void LearnStatisticTest::initTestCase()
{
    // Day numbers are UTC days shown in local time: pin the zone.
    qputenv("TZ", "UTC");
    // tzset makes the C library read the new TZ before any date is converted.
    tzset();
}

void LearnStatisticTest::cleanup()
{
    // The holder is destroyed after every test, so each test starts with no current user;
    // noCurrentUserShowsAnEmptyDialog relies on that.
    CMXDataHolder::destroy();
}

// The share is rounded to the nearest percent: 2/3 = 66.7 gives 67%, 1/8 = 12.5 gives 13%. A part
// above the total is capped at 100%, and a total of zero or less gives an empty text.
void LearnStatisticTest::percentText_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two of three") << 3 << 2 << "67%";
    QTest::newRow("one of four") << 4 << 1 << "25%";
    QTest::newRow("none") << 5 << 0 << "0%";
    QTest::newRow("all") << 7 << 7 << "100%";
    QTest::newRow("more than all is capped") << 2 << 5 << "100%";
    QTest::newRow("half rounds") << 8 << 1 << "13%";
    QTest::newRow("no total") << 0 << 0 << "";
    QTest::newRow("negative total") << -1 << 3 << "";
}

void LearnStatisticTest::percentText()
{
    QFETCH(int, total);
    QFETCH(int, part);
    QFETCH(QString, expected);
    QCOMPARE(CLearnStatistic::percentText(total, part), expected);
}

void LearnStatisticTest::dayNumberToDateText_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("expected");
    // Days below 11000 show no date; 11000 is the first day shown.
    QTest::newRow("never") << 0 << QByteArray("UTC") << "";
    QTest::newRow("just before the limit") << 10999 << QByteArray("UTC") << "";
    QTest::newRow("the limit") << 11000 << QByteArray("UTC") << shortDate(2000, 2, 13);
    QTest::newRow("later") << 20000 << QByteArray("UTC") << shortDate(2024, 10, 4);
    // Midnight UTC is still the evening before five hours west of it.
    QTest::newRow("later, five hours west of UTC")
        << 20000 << QByteArray("XWT5") << shortDate(2024, 10, 3);
}

void LearnStatisticTest::dayNumberToDateText()
{
    QFETCH(int, day);
    QFETCH(QByteArray, zone);
    QFETCH(QString, expected);

    // Back to the pinned zone however the row ends.
    struct ZoneGuard
    {
        // The destructor runs however the row ends, even when QCOMPARE returns early, so later
        // rows and tests see UTC again.
        ~ZoneGuard()
        {
            qputenv("TZ", "UTC");
            tzset();
        }
    } restore;
    qputenv("TZ", zone);
    tzset();

    QCOMPARE(CLearnStatistic::dayNumberToDateText(day), expected);
}

void LearnStatisticTest::dateFollowsTheProgramLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "04.10.24";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "10/4/24";
}

// The program sets its locale at start-up, whatever the machine's is.
void LearnStatisticTest::dateFollowsTheProgramLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    const QLocale before;
    // The default locale is set back before comparing, so a failing row cannot leave it changed
    // for the rows after it.
    QLocale::setDefault(locale);
    const QString shown = CLearnStatistic::dayNumberToDateText(20000);
    QLocale::setDefault(before);
    QCOMPARE(shown, expected);
}

void LearnStatisticTest::answersOfTheDay_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("share");
    // The count is right plus wrong and the share is right out of that count; with no answers the
    // count is "0" and the share is empty.
    QTest::newRow("three, two right") << 2 << 1 << "3" << "67%";
    QTest::newRow("none") << 0 << 0 << "0" << "";
    QTest::newRow("all wrong") << 0 << 4 << "4" << "0%";
}

void LearnStatisticTest::answersOfTheDay()
{
    QFETCH(int, right);
    QFETCH(int, wrong);
    CategoryFixture fixture;
    fixture.user->rightToday = right;
    fixture.user->wrongToday = wrong;

    CLearnStatistic dialog;
    // QTEST compares against the current row's column of that name.
    QTEST(dialog.ui.label_session_cnt_val->text(), "count");
    QTEST(dialog.ui.label_session_right_val->text(), "share");
}

void LearnStatisticTest::categoryTotalsCountActiveCardsOnly()
{
    CategoryFixture fixture;
    CMXLection *verbs = fixture.lesson("Verben", kSprachen);
    // The third argument is the box from 0, so these cards fill boxes 1, 2, 2, 6, 3: the totals
    // checked below.
    fixture.card(verbs, true, 0, 12000);       // right
    fixture.card(verbs, true, 1, 12000, 1);    // wrong today
    fixture.card(verbs, true, 1);              // never learned
    fixture.card(verbs, false, 3, 19000);      // inactive: counts nowhere
    // A sub-lesson of Verben: its card counts in the totals, but it gets no row of its own in the
    // list.
    CMXLection *irregular = fixture.lesson("unregelmäßig", kSprachen, verbs);
    fixture.card(irregular, true, 5, 12500);   // right, in a sub-lesson
    CMXLection *nouns = fixture.lesson("Nomen", kSprachen);
    fixture.card(nouns, true, 2, 11500);       // right
    CMXLection *other = fixture.lesson("Formeln", "Mathe");
    fixture.card(other, true, 4, 20000);       // another category
    fixture.selectKategorie(kSprachen);

    CLearnStatistic dialog;
    QCOMPARE(listRows(dialog), QStringList({"Verben", "Nomen"}));
    // Five active cards in Sprachen; three are right, so 3/5 gives 60%. The last date is 12500, as
    // 19000 is on an inactive card and 20000 is in Mathe.
    QCOMPARE(dialog.ui.label_all_cnt_val->text(), QString("5"));
    QCOMPARE(dialog.ui.label_all_right_val->text(), QString("60%"));
    QCOMPARE(dialog.ui.label_all_last_val->text(), CLearnStatistic::dayNumberToDateText(12500));
    QCOMPARE(allBoxes(dialog), QStringList({"1", "2", "1", "0", "0", "1"}));
    // Nothing is chosen yet: the lesson column stays empty.
    QCOMPARE(dialog.ui.listWidget->currentRow(), -1);
    QCOMPARE(dialog.ui.label_lec_cnt_val->text(), QString());
    // 837 x 401 is the least size: wider fonts widen the dialog, which is
    // then fixed at the size it opens at.
    QVERIFY2(dialog.width() >= 837 && dialog.height() >= 401,
             qPrintable(QString("%1x%2").arg(dialog.width()).arg(dialog.height())));
    // Minimum equal to maximum equal to size: the dialog cannot be resized.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.minimumSize(), dialog.size());
}

void LearnStatisticTest::neverLearnedCategoryShowsNoDateAndNoShare()
{
    CategoryFixture fixture;
    CMXLection *lesson = fixture.lesson("Alt", kSprachen);
    // Neither card has a day of 11000 or more, so the category shows no last date and no share.
    fixture.card(lesson, true, 0);
    fixture.card(lesson, true, 2, 10999);
    fixture.selectKategorie(kSprachen);

    CLearnStatistic dialog;
    QCOMPARE(dialog.ui.label_all_cnt_val->text(), QString("2"));
    QCOMPARE(dialog.ui.label_all_right_val->text(), QString());
    QCOMPARE(dialog.ui.label_all_last_val->text(), QString());
    QCOMPARE(allBoxes(dialog), QStringList({"1", "0", "1", "0", "0", "0"}));
}

// Eins has four active cards with one right, so 25%. Its last date is 12001, as 13000 belongs to
// the inactive card. Its boxes are 0, 1, 1, 3 from 0.
void LearnStatisticTest::lessonColumnFollowsTheChosenRow()
{
    CategoryFixture fixture;
    CMXLection *first = fixture.lesson("Eins", kSprachen);
    fixture.card(first, true, 0, 12000);
    fixture.card(first, true, 1);
    fixture.card(first, true, 1);
    fixture.card(first, true, 3, 12001, 2);
    fixture.card(first, false, 3, 13000);
    CMXLection *second = fixture.lesson("Zwei", kSprachen);
    fixture.card(second, true, 4);
    fixture.selectKategorie(kSprachen);

    CLearnStatistic dialog;
    dialog.ui.listWidget->setCurrentRow(0);
    QCOMPARE(dialog.ui.label_lec_cnt_val->text(), QString("4"));
    QCOMPARE(dialog.ui.label_lec_right_val->text(), QString("25%"));
    QCOMPARE(dialog.ui.label_lec_last_val->text(), CLearnStatistic::dayNumberToDateText(12001));
    QCOMPARE(lessonBoxes(dialog), QStringList({"1", "2", "0", "1", "0", "0"}));

    dialog.ui.listWidget->setCurrentRow(1);
    // Zwei's only card was never learned: one card in box 5, with no share and no date.
    QCOMPARE(dialog.ui.label_lec_cnt_val->text(), QString("1"));
    QCOMPARE(dialog.ui.label_lec_right_val->text(), QString());
    QCOMPARE(dialog.ui.label_lec_last_val->text(), QString());
    QCOMPARE(lessonBoxes(dialog), QStringList({"0", "0", "0", "0", "1", "0"}));
}

void LearnStatisticTest::rowOutsideTheListIsIgnored()
{
    CategoryFixture fixture;
    CMXLection *lesson = fixture.lesson("Eins", kSprachen);
    fixture.card(lesson, true, 2);
    fixture.selectKategorie(kSprachen);

    CLearnStatistic dialog;
    dialog.ui.listWidget->setCurrentRow(0);
    // Row -1, the row one past the last (1) and row 99 all leave the column showing row 0's
    // values.
    for (int row : {-1, 1, 99}) {
        dialog.updateLecStatistic(row);
        QCOMPARE(dialog.ui.label_lec_cnt_val->text(), QString("1"));
        QCOMPARE(lessonBoxes(dialog), QStringList({"0", "0", "1", "0", "0", "0"}));
    }
}

void LearnStatisticTest::resetClearsLabelsAndCounters()
{
    CategoryFixture fixture;
    fixture.user->rightToday = 5;
    fixture.user->wrongToday = 2;

    {
        CLearnStatistic dialog;
        QCOMPARE(dialog.ui.label_session_cnt_val->text(), QString("7"));
        // The reset button zeroes both the labels and the user's day counters.
        dialog.ui.pushButton->click();
        QCOMPARE(dialog.ui.label_session_cnt_val->text(), QString("0"));
        QCOMPARE(dialog.ui.label_session_right_val->text(), QString());
        QCOMPARE(fixture.user->rightToday, 0);
        QCOMPARE(fixture.user->wrongToday, 0);
    }
    // A new dialog reads the counters from the user, so the reset shows again here.
    CLearnStatistic reopened;
    QCOMPARE(reopened.ui.label_session_cnt_val->text(), QString("0"));
    QCOMPARE(reopened.ui.label_session_right_val->text(), QString());
}

void LearnStatisticTest::noCurrentUserShowsAnEmptyDialog()
{
    // Holds only because cleanup destroyed the holder after the test before.
    QVERIFY(!CMXDataHolder::instance()->currentUser);
    CLearnStatistic dialog;
    QCOMPARE(dialog.ui.listWidget->count(), 0);
    QCOMPARE(dialog.ui.label_all_cnt_val->text(), QString("0"));
    QCOMPARE(dialog.ui.label_session_cnt_val->text(), QString("0"));
    // Reset and updateLecStatistic(0) run without a user; the lesson column stays empty.
    dialog.ui.pushButton->click();
    dialog.updateLecStatistic(0);
    QCOMPARE(dialog.ui.label_lec_cnt_val->text(), QString());
}

void LearnStatisticTest::closeAccepts()
{
    CLearnStatistic dialog;
    dialog.show();
    // The second button accepts the dialog and closes it.
    dialog.ui.pushButton_2->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
}

// The dialog's size comes from its own texts: lesson names of any length
// leave it as wide as short ones do. A long name ends in "…" in its row and
// shows whole as the row's tool tip.
void LearnStatisticTest::longLessonNamesKeepTheSize()
{
    QSize shortNames;
    {
        CategoryFixture fixture;
        fixture.card(fixture.lesson("Eins", kSprachen), true, 0);
        fixture.card(fixture.lesson("Zwei", kSprachen), true, 0);
        fixture.selectKategorie(kSprachen);
        CLearnStatistic dialog;
        shortNames = dialog.size();
    }

    CategoryFixture fixture;
    const QString longName =
        "Unregelmäßige Verben der dritten Konjugation mit allen Ausnahmen, Sonderfällen und "
        "Beispielen aus der Literatur des neunzehnten und zwanzigsten Jahrhunderts";
    fixture.card(fixture.lesson(longName, kSprachen), true, 0);
    fixture.card(fixture.lesson("Zwei", kSprachen), true, 0);
    fixture.selectKategorie(kSprachen);
    CLearnStatistic dialog;
    QCOMPARE(dialog.size(), shortNames);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListWidget *list = dialog.ui.listWidget;
    QCOMPARE(list->item(0)->text(), longName);
    QCOMPARE(list->item(0)->toolTip(), longName);
    QCOMPARE(list->item(1)->toolTip(), QString("Zwei"));
    // The long name does not widen the list: no horizontal scroll bar, and the row ends inside the
    // viewport, cut with "…" at the right.
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QCOMPARE(list->textElideMode(), Qt::ElideRight);
    const QRect row = list->visualItemRect(list->item(0));
    QVERIFY2(row.right() < list->viewport()->width(),
             qPrintable(QString("%1 in %2").arg(row.right()).arg(list->viewport()->width())));
}

// A name of ordinary length fits its row, also beside the scroll bar of a
// long list.
void LearnStatisticTest::ordinaryLessonNameShowsWhole_data()
{
    QTest::addColumn<int>("lessons");
    QTest::newRow("one lesson") << 1;
    // Sixty lessons are enough to make the list scroll, which takes width from the rows.
    QTest::newRow("a list that scrolls") << 60;
}

void LearnStatisticTest::ordinaryLessonNameShowsWhole()
{
    QFETCH(int, lessons);
    const QString name = "Unregelmäßige Verben";
    CategoryFixture fixture;
    fixture.card(fixture.lesson(name, kSprachen), true, 0);
    for (int i = 1; i < lessons; ++i)
        fixture.card(fixture.lesson(QString("Lektion %1").arg(i), kSprachen), true, 0);
    fixture.selectKategorie(kSprachen);
    CLearnStatistic dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QListWidget *list = dialog.ui.listWidget;
    QCOMPARE(list->verticalScrollBar()->isVisible(), lessons > 1);

    // What the row needs to show the name without "…".
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    option.widget = list;
    const QStyledItemDelegate plain;
    const QModelIndex first = list->model()->index(0, 0);
    const int need = plain.sizeHint(option, first).width();
    const int shown = list->visualRect(first).width();
    QVERIFY2(shown >= need, qPrintable(QString("%1 wide, needs %2").arg(shown).arg(need)));
}

// Every widget of the form lies inside its parent, shows its text whole and
// keeps clear of its neighbours.
void LearnStatisticTest::widgetsLieInsideTheDialog()
{
    CategoryFixture fixture;
    CMXLection *lesson = fixture.lesson("Verben", kSprachen);
    fixture.card(lesson, true, 0, 12000);
    fixture.card(lesson, true, 5, 12500);
    fixture.selectKategorie(kSprachen);
    fixture.user->rightToday = 2;
    fixture.user->wrongToday = 1;
    CLearnStatistic dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.ui.listWidget->setCurrentRow(0);
    // Lets queued events run so the lesson column and layouts have settled before any geometry is
    // read.
    QCoreApplication::processEvents();

    // A breadth-first walk from the dialog down through every level, collecting all faults so one
    // run reports each misplaced widget.
    QStringList faults;
    QList<QWidget *> parents{&dialog};
    while (!parents.isEmpty()) {
        QWidget *parent = parents.takeFirst();
        const QList<QWidget *> children = formChildren(parent);
        for (qsizetype i = 0; i < children.size(); ++i) {
            QWidget *child = children.at(i);
            if (!child->isVisible())
                faults << child->objectName() + " hidden";
            // The child's geometry is in parent coordinates and so compares with the parent's own
            // rect.
            if (!parent->rect().contains(child->geometry()))
                faults << describe(child) + " outside " + describe(parent);
            // A label or button below its size hint in either direction cannot show its text
            // whole.
            if ((qobject_cast<QLabel *>(child) || qobject_cast<QPushButton *>(child))
                && (child->width() < child->sizeHint().width()
                    || child->height() < child->sizeHint().height()))
                faults << describe(child) + QString(" needs %1x%2")
                                                .arg(child->sizeHint().width())
                                                .arg(child->sizeHint().height());
            // Only siblings are compared, and each pair once, as j starts after i.
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                if (child->geometry().intersects(children.at(j)->geometry()))
                    faults << describe(child) + " overlaps " + describe(children.at(j));
            }
            parents << child;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

QTEST_MAIN(LearnStatisticTest)
#include "tst_learnstatistic.moc"
