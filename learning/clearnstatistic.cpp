/*
 * Shows a fixed-size dialog of learning figures for the current user and the lessons of the
 * current category. The constructor adds up every lesson's statistics into the category labels,
 * fills the day labels from the user's day counters and lists the lessons. Picking a row calls
 * updateLecStatistic, which looks the lesson up again by row index, so the rows must stay in the
 * order of currentLessons. fitToTexts runs last in the constructor, so the fixed size leaves room
 * for the widest date and an ordinary lesson name.
 */
#include "clearnstatistic.h"

#include "app/cmxdataholder.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <QLayout>
#include <QList>
#include <QLocale>
#include <QListWidgetItem>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTimeZone>

#include <algorithm>

namespace {

// Number of box counters shown for each scope; both label arrays and the box lists passed to
// collectStatistics have this length.
constexpr int kBoxes = 6;

CMXUser *currentUser()
{
    return CMXDataHolder::instance()->currentUser;
}

QList<CMXLection *> currentLessons()
{
    const CMXUser *user = currentUser();
    // Without a current user the list is empty, so the dialog shows zero cards and no rows.
    return user ? user->currentKategorieLections() : QList<CMXLection *>();
}

// Rows that ask for no width of their own: the list lays them out as wide
// as itself, so a long name is elided instead of widening the rows.
class CListWideRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Width 0 leaves the row width to the list; only the height comes from the style.
        return {0, QStyledItemDelegate::sizeHint(option, index).height()};
    }
};

} // namespace

CLearnStatistic::CLearnStatistic()
    : QDialog(nullptr)
{
    ui.setupUi(this);

    int right = 0;
    int wrong = 0;
    int latest = 0;
    int total = 0;
    QList<int> boxes(kBoxes, 0);
    for (const CMXLection *lesson : currentLessons()) {
        // A null entry keeps its row, so rows and lessons stay in step.
        if (lesson) {
            lesson->collectStatistics(right, wrong, latest, boxes);
            total += lesson->countActiveCards();
        }
        auto *row = new QListWidgetItem(lesson ? lesson->name : QString(), ui.listWidget);
        row->setToolTip(row->text());
    }
    ui.label_all_last_val->setText(dayNumberToDateText(latest));
    ui.label_all_cnt_val->setText(QString::number(total));
    // The share is of right answers among active cards: 6 right of 8 cards gives "75%". With no
    // right answer the label stays empty rather than showing "0%".
    ui.label_all_right_val->setText(right > 0 ? percentText(total, right) : QString());

    connect(ui.listWidget, &QListWidget::currentRowChanged, this,
            &CLearnStatistic::updateLecStatistic);

    const CMXUser *user = currentUser();
    const int rightToday = user ? user->rightToday : 0;
    // With nothing answered today, percentText gets a total of 0 and returns an empty text.
    const int answered = user ? user->rightToday + user->wrongToday : 0;
    ui.label_session_cnt_val->setText(QString::number(answered));
    ui.label_session_right_val->setText(percentText(answered, rightToday));

    QLabel *const boxLabels[kBoxes] = {ui.label_kasten_all_1, ui.label_kasten_all_2,
                                       ui.label_kasten_all_3, ui.label_kasten_all_4,
                                       ui.label_kasten_all_5, ui.label_kasten_all_6};
    for (int i = 0; i < kBoxes; ++i)
        boxLabels[i]->setText(QString::number(boxes.at(i)));

    fitToTexts();
    // fitToTexts has just activated the layout, so size() already covers the widest texts; the
    // dialog is then fixed at that size.
    setFixedSize(size());
}

void CLearnStatistic::fitToTexts()
{
    ensurePolished();
    // The dates of the lesson column come later: the value column keeps
    // room for the widest date of the year.
    const QFontMetrics metrics = ui.label_lec_last_val->fontMetrics();
    int dateWidth = 0;
    for (int month = 1; month <= 12; ++month) {
        // Days counted from 1970-01-01, the same base dayNumberToDateText uses; the 28th exists in
        // every month.
        const int day = static_cast<int>(QDate(2026, month, 28).toJulianDay()
                                         - QDate(1970, 1, 1).toJulianDay());
        dateWidth = std::max(dateWidth, metrics.horizontalAdvance(dayNumberToDateText(day)));
    }
    for (QLabel *value : {ui.label_lec_last_val, ui.label_all_last_val})
        value->setMinimumWidth(std::max(value->minimumWidth(), dateWidth));

    // Lesson names never size the dialog: a row is as wide as the list, a
    // longer name ends in "…" and shows whole as the row's tool tip. The
    // list keeps room for an ordinary name beside its scroll bar.
    QListWidget *list = ui.listWidget;
    // The delegate is created as a child of the list.
    list->setItemDelegate(new CListWideRows(list));
    QStyleOptionViewItem row;
    row.initFrom(list);
    row.font = list->font();
    row.features = QStyleOptionViewItem::HasDisplay;
    row.text = QStringLiteral("Unregelmäßige Verben");
    const int ordinaryName =
        list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), list).width();
    list->setMinimumWidth(std::max(list->minimumWidth(),
                                   ordinaryName + 2 * list->frameWidth()
                                       + list->verticalScrollBar()->sizeHint().width()));

    // Applies the new minimum widths at once, so the size() taken by the caller already includes
    // them.
    layout()->activate();
}

CLearnStatistic::~CLearnStatistic() = default;

QString CLearnStatistic::percentText(int total, int part)
{
    if (total < 1)
        return QString();
    // Capped at 100 when part exceeds total. For example, total 3 and part 2 give 66.67, printed
    // with no decimals as "67%".
    const double share = std::min(100.0, static_cast<double>(part) / total * 100.0);
    return QString::number(share, 'f', 0) + QLatin1Char('%');
}

QString CLearnStatistic::dayNumberToDateText(int day)
{
    if (day < 11000)
        return QString();
    const QDateTime moment =
        QDateTime::fromSecsSinceEpoch(static_cast<qint64>(day) * 86400, QTimeZone::utc());
    // The program's locale, which follows its translation.
    return QLocale().toString(moment.toLocalTime().date(), QLocale::ShortFormat);
}

void CLearnStatistic::on_pushButton_2_clicked()
{
    accept();
}

void CLearnStatistic::on_groupBox_3_toggled(bool)
{
}

void CLearnStatistic::on_pushButton_clicked()
{
    // Clears both the labels and the user's counters, so the dialog also shows zero the next time
    // it opens.
    ui.label_session_cnt_val->setText(QString::number(0));
    ui.label_session_right_val->setText(QString());
    if (CMXUser *user = currentUser()) {
        user->wrongToday = 0;
        user->rightToday = 0;
    }
}

void CLearnStatistic::updateLecStatistic(int currentRow)
{
    const QList<CMXLection *> lessons = currentLessons();
    // Rows map to lessons by index, as the constructor keeps them. A cleared selection (-1), a row
    // past the end or a null lesson leaves the labels as they are.
    if (currentRow < 0 || currentRow >= lessons.size() || !lessons.at(currentRow))
        return;
    const CMXLection *lesson = lessons.at(currentRow);

    int right = 0;
    int wrong = 0;
    int latest = 0;
    QList<int> boxes(kBoxes, 0);
    lesson->collectStatistics(right, wrong, latest, boxes);
    const int count = lesson->countActiveCards();

    ui.label_lec_last_val->setText(dayNumberToDateText(latest));
    ui.label_lec_cnt_val->setText(QString::number(count));
    // Same rule as for the category: the label stays empty when there is no right answer.
    ui.label_lec_right_val->setText(right > 0 ? percentText(count, right) : QString());
    QLabel *const boxLabels[kBoxes] = {ui.label_kasten_lec_1, ui.label_kasten_lec_2,
                                       ui.label_kasten_lec_3, ui.label_kasten_lec_4,
                                       ui.label_kasten_lec_5, ui.label_kasten_lec_6};
    for (int i = 0; i < kBoxes; ++i)
        boxLabels[i]->setText(QString::number(boxes.at(i)));
}
