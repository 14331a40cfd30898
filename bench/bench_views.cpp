// The real windows offscreen on a large profile: for each action the time
// from the click or key until the event queue is empty (paint included) and
// the peak rise of the resident set. Runs in a scratch HOME.
//
//   bench_views [--size N]... [--limit SECONDS] [--only TEXT]
//
// The profile: 200 lessons in one category, the first holding a quarter of
// the cards, the others sharing the rest; every card new and so due; every
// lesson selected for the long-term method; a fixed day and a fixed sequence
// of random numbers. Without --size it runs 2,000, 20,000 and 100,000 cards.
// An action whose figure at the previous size, grown with the size (the end
// of a run: with its square), would pass the limit (60 s by default) is
// skipped and says so. With --only, the actions that can be skipped run only
// when their name contains TEXT (logging in and the quiz always run).

#include "app/cmxdataholder.h"
#include "app/messenger.h"
#include "cmxeventcombobox.h"
#include "cmxlearn.h"
#include "cmxtableview.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxuserlogin.h"
#include "cmxusermenu.h"
#include "cmxvocablemodel.h"
#include "filechooser.h"
#include "learning/cmxlearnvocablemodel.h"
#include "learning/dayclock.h"
#include "learning/randomsource.h"
#include "lessonprinter.h"
#include "mxdrv2.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "startup.h"
#include "user/cmxuser.h"

#include "benchsupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMap>
#include <QMimeData>
#include <QPrinter>
#include <QSaveFile>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int32_t kToday = 20000;
constexpr int kLessons = 200;
constexpr int kAnswers = 50;
const char *const kPassword = "bench";

// Answers every message box with the scripted labels in turn, then with its
// first button; keeps the titles.
class BenchMessenger : public CMXMessenger
{
public:
    QString show(QWidget *, const QString &title, const QString &, Icon,
                 const QStringList &buttons) override
    {
        titles.append(title);
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons.value(0);
    }
    QStringList titles;
    QStringList answers;
};

class BenchChooser : public CMXFileChooser
{
public:
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return next();
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return next();
    }
    QString existingDirectory(QWidget *, const QString &, const QString &) override
    {
        return next();
    }
    QStringList answers;

private:
    QString next() { return answers.isEmpty() ? QString() : answers.takeFirst(); }
};

// Runs everything that is queued, paint events and deferred deletes
// included, until nothing more arrives.
void drain()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

struct Figure
{
    double ms = 0;
    double peakMb = 0;
    long faults = 0; // minor page faults: fresh pages touched
};

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The time of work plus the queue it leaves behind, and how far the
// resident set rose above where it stood before.
Figure timed(const std::function<void()> &work)
{
    drain();
    malloc_trim(0);
    resetPeak();
    const long before = statusKb("VmRSS");
    const long faultsBefore = minorFaults();
    QElapsedTimer timer;
    timer.start();
    work();
    drain();
    Figure figure;
    figure.ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    figure.faults = minorFaults() - faultsBefore;
    figure.peakMb = static_cast<double>(statusKb("VmHWM") - before) / 1024.0;
    return figure;
}

// The resident set when the pages are laid out (before the first page is
// painted) and after the last page: whether painting adds to the layout.
struct PrintMemory : CPrintProgress
{
    bool pagePrinted(int done, int total) override
    {
        pages = total;
        if (done == 0)
            laidOutKb = statusKb("VmRSS");
        if (done == total)
            lastPageKb = statusKb("VmRSS");
        return true;
    }
    long startKb = 0;
    long laidOutKb = 0;
    long lastPageKb = 0;
    int pages = 0;
};

// Figures of the previous size, for the decision to skip.
struct Previous
{
    int cards = 0;
    QMap<QString, double> ms;
};

class Report
{
public:
    Report(int cards, const Previous &previous, double limitSeconds, const QString &only)
        : m_cards(cards), m_previous(previous), m_limit(limitSeconds), m_only(only)
    {
    }

    // False when the action would take too long at this size, its figure
    // at the previous size grown with the given power of the size.
    bool allowed(const QString &name, int power = 1)
    {
        if (!name.contains(m_only))
            return false;
        if (!m_previous.cards || !m_previous.ms.contains(name))
            return true;
        const double ratio = double(m_cards) / m_previous.cards;
        const double expected = m_previous.ms.value(name) * std::pow(ratio, power) / 1000.0;
        if (expected <= m_limit)
            return true;
        std::printf("  %-52s skipped, over %.0f s (%.1f s at %d cards, %s)\n",
                    qPrintable(name), m_limit, m_previous.ms.value(name) / 1000.0,
                    m_previous.cards, power == 2 ? "squared" : "grown linearly");
        std::fflush(stdout);
        return false;
    }

    void line(const QString &name, const Figure &figure, const QString &note = QString())
    {
        std::printf("  %-52s %10.1f ms %9.1f MB  %s\n", qPrintable(name), figure.ms,
                    figure.peakMb, qPrintable(note));
        std::fflush(stdout);
        figures.ms.insert(name, figure.ms);
    }

    void note(const QString &text)
    {
        std::printf("  %s\n", qPrintable(text));
        std::fflush(stdout);
    }

    Previous figures;

private:
    int m_cards;
    const Previous &m_previous;
    double m_limit;
    QString m_only;
};

// Writes the profile: kLessons lessons in the unassigned category, the first
// one a quarter of the cards, all selected for the long-term method; and
// empty categories to switch to and to load lesson files into.
constexpr const char *kEmptyCategories[] = {"Zweite", "Dritte", "Vierte"};

void writeProfile(int cards)
{
    std::mt19937 random(1517);
    CMXDataHolder *holder = CMXDataHolder::instance();
    holder->readSettings();
    auto *user = new CMXUser;
    user->addKategorie(CMXKategorie::unassigned());
    for (const char *name : kEmptyCategories)
        user->addKategorie(CMXKategorie::forName(name));
    user->setName("Bench");
    user->setPasswordDigest(passwordDigestOf(QString::fromLatin1(kPassword)));
    const int big = cards / 4;
    const int rest = cards - big;
    for (int l = 0; l < kLessons; ++l) {
        auto filed = std::make_unique<CMXLection>(QStringLiteral("Lektion %1").arg(l + 1));
        CMXLection *lesson = filed.get();
        lesson->setKategorie(CMXKategorie::unassigned());
        const int count = l == 0 ? big
                                 : rest / (kLessons - 1) + (l - 1 < rest % (kLessons - 1) ? 1 : 0);
        for (int c = 0; c < count; ++c) {
            CMXVocable *card = newContentCard(*lesson, random);
            card->active = true;
        }
        user->addLectionToKategorie(filed);
        lesson->markForMethod(user->options.selectedMethodId);
    }
    holder->addNewUser(user);
    // The program starts with nothing in memory.
    CMXDataHolder::destroy();
}

void logIn(MXDRv2 &window)
{
    window.loginPage->ui.comboBoxUser->setCurrentIndex(0);
    window.loginPage->ui.lineEdit->setText(QString::fromLatin1(kPassword));
    window.loginPage->ui.ButtonLogin->click();
}

QModelIndex lessonIndex(CMXUserMenu *view, const QString &name)
{
    CMXTreeModel *model = view->lectionTreeModel;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const CMXTreeItem *item = model->treeItemAt(index);
        if (item && item->lection && item->lection->name == name)
            return index;
    }
    return {};
}

// A click on the lesson in the lesson tree.
void clickLesson(CMXUserMenu *view, const QModelIndex &index)
{
    view->ui.treeLections->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    view->ui.treeLections->setCurrentIndex(index);
    QMetaObject::invokeMethod(view, "slotTreeClicked", Q_ARG(QModelIndex, index));
}

void runSize(int cards, const Previous &previous, double limit, const QString &only,
             Previous *out)
{
    QTemporaryDir scratch;
    const QString base = scratch.path();
    const char *const variables[5] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                      "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
    const QString folders[5] = {base, base + "/.local/share", base + "/.config",
                                base + "/.cache", base + "/.run"};
    for (int i = 0; i < 5; ++i) {
        QDir().mkpath(folders[i]);
        qputenv(variables[i], QFile::encodeName(folders[i]));
    }
    QFile::setPermissions(folders[4], QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    BenchMessenger messenger;
    CMXMessenger::setInstance(&messenger);
    BenchChooser chooser;
    CMXFileChooser::setInstance(&chooser);
    std::mt19937 numbers(26);
    setRandomSource([&numbers] { return static_cast<int>(numbers() & 0x7fffffff); });
    setDayNumberSource([] { return kToday; });

    std::printf("\n%d cards (200 lessons, the first with %d)\n", cards, cards / 4);
    writeProfile(cards);
    Report report(cards, previous, limit, only);

    {
        auto window = std::make_unique<MXDRv2>();
        loadSettingsAndProfiles(*window);
        window->show();
        drain();

        report.line("log in", timed([&] { logIn(*window); }));
        CMXUserMenu *view = window->userMenu;
        window->UserLoggedOut();
        drain();
        report.line("log in again", timed([&] { logIn(*window); }));

        // --- the quiz
        CMXLearn *learn = nullptr;
        report.line("\"Lernen\" -> first card",
                    timed([&] { view->ui.buttonLearn->click(); }),
                    QStringLiteral("run of %1 cards").arg(cards));
        learn = window->learnView;
        if (!learn || !learn->isVisible()) {
            report.note("the quiz did not start");
            return;
        }
        report.line("show answer", timed([&] { learn->ui.buttonShowAnswer->click(); }));
        // The first answer builds the run's tally of the cards' lessons.
        report.line("first answer", timed([&] { learn->ui.buttonCorrect->click(); }));

        std::vector<double> answers;
        const long rssBefore = statusKb("VmRSS");
        double peakSum = 0;
        for (int i = 0; i < kAnswers; ++i) {
            learn->ui.buttonShowAnswer->click();
            drain();
            const Figure figure = timed([&] { learn->ui.buttonCorrect->click(); });
            answers.push_back(figure.ms);
            peakSum += figure.peakMb;
        }
        const long rssAfter = statusKb("VmRSS");
        std::sort(answers.begin(), answers.end());
        Figure perAnswer;
        perAnswer.ms = answers[answers.size() / 2];
        perAnswer.peakMb = peakSum / kAnswers;
        report.line("next card after an answer (median)", perAnswer,
                    QStringLiteral("max %1 ms; resident set %2 kB per answer over %3")
                        .arg(answers.back(), 0, 'f', 1)
                        .arg(double(rssAfter - rssBefore) / kAnswers, 0, 'f', 1)
                        .arg(kAnswers));

        const QString endName = QStringLiteral("last answer -> \"Abfrage beendet\" -> user view");
        if (report.allowed(endName, 2)) {
            // Straight to the last card: the answers before it are not what
            // is measured here.
            CMXLearnVocableModel *run = learn->runModel;
            run->cursor = static_cast<int32_t>(run->cards().size()) - 2;
            learn->currentVocable = run->next();
            learn->showCurrentVocable();
            learn->ui.buttonShowAnswer->click();
            drain();
            messenger.titles.clear();
            const Figure end = timed([&] { learn->ui.buttonCorrect->click(); });
            report.line(endName, end,
                        messenger.titles.contains(QStringLiteral("Abfrage beendet"))
                                && view->isVisible()
                            ? QString()
                            : QStringLiteral("(did not end as expected)"));
        } else {
            window->LearnToUserMenu();
        }
        drain();

        // The run's set-up alone, without the quiz window: what of the
        // "Lernen" line is the program's own work.
        report.line("  of it: the run set-up (createLearnModel)", timed([&] {
                        CMXDataHolder::instance()->ctrlMain.createLearnModel(
                            view->currentCategoryName().toLatin1().toStdString());
                    }));

        // --- the user view
        const QModelIndex bigIndex = lessonIndex(view, QStringLiteral("Lektion 1"));
        const Figure select = timed([&] { clickLesson(view, bigIndex); });
        report.line("select the big lesson", select,
                    QStringLiteral("%1 rows").arg(view->vocableModel->rowCount()));

        QLineEdit *filter = view->ui.lineEditFilterFor;
        report.line("filter: first key", timed([&] { QTest::keyClick(filter, Qt::Key_A); }));
        report.line("filter: second key", timed([&] { QTest::keyClick(filter, Qt::Key_B); }));
        report.line("filter emptied", timed([&] { filter->clear(); }));
        // The same with the whole lesson selected: the selection follows
        // every change of the rows shown.
        CMXTableView *table = view->ui.tableViewSelectedLection;
        table->selectAll();
        drain();
        report.line("filter, all selected: first key",
                    timed([&] { QTest::keyClick(filter, Qt::Key_A); }));
        report.line("filter, all selected: second key",
                    timed([&] { QTest::keyClick(filter, Qt::Key_B); }));
        report.line("filter, all selected: emptied", timed([&] { filter->clear(); }),
                    QStringLiteral("%1 rows selected after")
                        .arg(table->selectionModel()->selectedRows().size()));
        table->clearSelection();

        report.line("lesson tree rebuilt", timed([&] { view->buildLectionTree(); }));
        report.line("learn-selection tree rebuilt",
                    timed([&] { view->rebuildLearnSelectionTree(); }));
        report.line("category switch and back", timed([&] {
                        view->kategorieCombo->setCurrentIndex(1);
                        drain();
                        view->kategorieCombo->setCurrentIndex(0);
                    }));

        CMXLection *big = CMXDataHolder::instance()->currentUser->currentKategorieLections().value(0);
        clickLesson(view, lessonIndex(view, QStringLiteral("Lektion 1")));
        drain();

        // Lesson file: the limit lines are the same bytes read or written
        // through a fresh buffer, the write with its sync to disk.
        const QString lessonPath = base + "/big.lec";
        if (report.allowed("lesson file save")) {
            chooser.answers = {lessonPath};
            const Figure save = timed([&] { QMetaObject::invokeMethod(view, "SaveLection"); });
            const double size = double(QFileInfo(lessonPath).size());
            QFile file(lessonPath);
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            file.close();
            const QString copyPath = base + "/limit.lec";
            // Fresh buffers mapped anew, so that they pay for their first
            // touches as the program's own buffers do.
            const Figure writeLimit = timed([&] {
                FreshBuffer fresh(std::size_t(bytes.size()));
                std::copy(bytes.cbegin(), bytes.cend(), fresh.data);
                QSaveFile out(copyPath);
                out.open(QIODevice::WriteOnly);
                out.write(fresh.data, qint64(fresh.size));
                out.flush();
                ::fsync(out.handle());
                out.commit();
            });
            const auto readLimit = [&] {
                return timed([&] {
                    QFile in(copyPath);
                    in.open(QIODevice::ReadOnly);
                    FreshBuffer fresh(std::size_t(in.size()));
                    in.read(fresh.data, qint64(fresh.size));
                    keep(fresh.data);
                });
            };
            const double mb = size / 1048576.0;
            report.line("lesson file save", save,
                        QStringLiteral("%1 MB file; %2x the limit; peak %3x the file")
                            .arg(mb, 0, 'f', 1)
                            .arg(save.ms / writeLimit.ms, 0, 'f', 1)
                            .arg(save.peakMb / mb, 0, 'f', 2));
            report.line("  limit: fresh buffer, write, fsync", writeLimit);
            // Each load goes into an empty category, where its name is free,
            // so that it is filed as a user's load is (a load over a taken
            // name is thrown away again); each right after its limit line,
            // the median of them, as a fresh page costs more at one moment
            // than at another on a shared machine.
            CMXUser *user = CMXDataHolder::instance()->currentUser;
            std::vector<Figure> loads;
            std::vector<Figure> limits;
            bool filed = true;
            for (int category = 1; category <= int(std::size(kEmptyCategories)); ++category) {
                view->kategorieCombo->setCurrentIndex(category);
                drain();
                view->ui.treeLections->selectionModel()->clearSelection();
                const qsizetype lessonsBefore = user->lectionList.size();
                limits.push_back(readLimit());
                chooser.answers = {lessonPath};
                loads.push_back(timed([&] { QMetaObject::invokeMethod(view, "LoadLection"); }));
                filed = filed && user->lectionList.size() == lessonsBefore + 1;
            }
            const auto median = [](std::vector<Figure> figures) {
                std::sort(figures.begin(), figures.end(),
                          [](const Figure &a, const Figure &b) { return a.ms < b.ms; });
                return figures[figures.size() / 2];
            };
            const Figure load = median(loads);
            const Figure limit = median(limits);
            report.line("lesson file load (median of 3)", load,
                        QStringLiteral("%1x the limit; peak %2x the file%3")
                            .arg(load.ms / limit.ms, 0, 'f', 1)
                            .arg(load.peakMb / mb, 0, 'f', 2)
                            .arg(filed ? QString() : QStringLiteral(" (not filed)")));
            report.line("  limit: fresh buffer, read", limit);
            view->kategorieCombo->setCurrentIndex(0);
            drain();
            clickLesson(view, lessonIndex(view, QStringLiteral("Lektion 1")));
            drain();
        }

        if (report.allowed("print to PDF")) {
            const QString pdf = base + "/print.pdf";
            PrintMemory memory;
            const Figure print = timed([&] {
                QPrinter printer;
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                memory.startKb = statusKb("VmRSS");
                printLessons(printer, {big}, &memory);
            });
            report.line("print to PDF", print,
                        QStringLiteral("%1 cards, %2 pages; laid out +%3 MB, last page +%4 MB")
                            .arg(big->cards.size())
                            .arg(memory.pages)
                            .arg(double(memory.laidOutKb - memory.startKb) / 1024.0, 0, 'f', 1)
                            .arg(double(memory.lastPageKb - memory.startKb) / 1024.0, 0, 'f', 1));
        }

        clickLesson(view, lessonIndex(view, QStringLiteral("Lektion 1")));
        drain();
        const QString csvPath = base + "/big.csv";
        if (report.allowed("CSV export")) {
            chooser.answers = {csvPath};
            const Figure csvExport =
                timed([&] { QMetaObject::invokeMethod(view, "ExportLectionAsCSV"); });
            report.line("CSV export", csvExport,
                        QStringLiteral("%1 cards, %2 page faults")
                            .arg(big->cards.size())
                            .arg(csvExport.faults));
        }
        if (report.allowed("CSV import") && QFile::exists(csvPath)) {
            clickLesson(view, lessonIndex(view, QStringLiteral("Lektion 2")));
            drain();
            chooser.answers = {csvPath};
            messenger.answers = {QStringLiteral("Vokabeln ohne Multiple Choice")};
            const Figure csvImport =
                timed([&] { QMetaObject::invokeMethod(view, "ImportCSVIntoLection"); });
            report.line("CSV import", csvImport,
                        QStringLiteral("%1 cards, %2 page faults")
                            .arg(big->cards.size())
                            .arg(csvImport.faults));
            messenger.answers.clear();
        }

        // Cards dragged from the table onto another lesson.
        clickLesson(view, lessonIndex(view, QStringLiteral("Lektion 1")));
        drain();
        const int dragged = std::min(2500, view->vocableModel->rowCount() / 2);
        if (report.allowed("drop cards onto another lesson")) {
            report.line("drop cards onto another lesson", timed([&] {
                            QModelIndexList rows;
                            for (int row = 0; row < dragged; ++row)
                                rows << view->vocableModel->index(row, 0);
                            std::unique_ptr<QMimeData> data(view->vocableModel->mimeData(rows));
                            view->lectionTreeModel->dropMimeData(
                                data.get(), Qt::MoveAction, -1, -1,
                                lessonIndex(view, QStringLiteral("Lektion 3")));
                        }),
                        QStringLiteral("%1 cards").arg(dragged));
        }

        report.line("drop a lesson onto another lesson", timed([&] {
                        CMXTreeModel *model = view->lectionTreeModel;
                        std::unique_ptr<QMimeData> data(
                            model->mimeData({lessonIndex(view, QStringLiteral("Lektion 200"))}));
                        model->dropMimeData(data.get(), Qt::CopyAction, -1, -1,
                                            lessonIndex(view, QStringLiteral("Lektion 199")));
                    }));

        // Leaving without the save question.
        messenger.answers = {QStringLiteral("Nein")};
        window->close();
        drain();
        window.reset();
    }
    CMXDataHolder::destroy();
    CMXFileChooser::setInstance(nullptr);
    CMXMessenger::setInstance(nullptr);
    setRandomSource({});
    setDayNumberSource({});
    *out = report.figures;
    out->cards = cards;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt's chatter of the offscreen platform would bury the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    useOffscreenUnlessSet();
    // Never the real home, not even for what the application object reads.
    QTemporaryDir outer;
    qputenv("HOME", QFile::encodeName(outer.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(outer.path() + "/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(outer.path() + "/.local/share"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(outer.path() + "/.cache"));

    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kognitra GbR"));
    QCoreApplication::setApplicationName(QStringLiteral("Kognitra Langzeitgedächtnistrainer"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setStyleSheet(applicationStyleSheet());

    std::vector<int> sizes;
    double limit = 60;
    QString only;
    const QStringList arguments = QCoreApplication::arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--size") && i + 1 < arguments.size())
            sizes.push_back(arguments.at(++i).toInt());
        else if (arguments.at(i) == QLatin1String("--limit") && i + 1 < arguments.size())
            limit = arguments.at(++i).toDouble();
        else if (arguments.at(i) == QLatin1String("--only") && i + 1 < arguments.size())
            only = arguments.at(++i);
    }
    if (sizes.empty())
        sizes = {2000, 20000, 100000};

    std::printf("action                                                       time   peak rise\n");
    Previous previous;
    for (int cards : sizes) {
        Previous figures;
        runSize(cards, previous, limit, only, &figures);
        previous = figures;
    }
    return 0;
}
