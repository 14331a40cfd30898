// Every text of every form and message box fits its widget with the fonts
// this machine has: no label, button, check box or combo entry is smaller
// than the size its own font metrics ask for, no group-box title lies under
// a widget and no list hides its entries behind a horizontal scroll bar.
// Each widget is measured against its own size hint, never against fixed
// pixel numbers, so the test holds with any set of fonts. Qt's own dialogs
// keep their layout under our style sheets, and the main window's width
// does not follow the names it shows.

#include "fixedworld.h"
#include "shellsandbox.h"

#include "app/cmxdataholder.h"
#include "clearnstatistic.h"
#include "cmxaboutbox.h"
#include "cmxdrsettingsmainwindow.h"
#include "cmxeditvocabledialog.h"
#include "cmxeventcombobox.h"
#include "cmxlearn.h"
#include "cmxmessagebox.h"
#include "cmxusercreatemainwindow.h"
#include "cmxuserlogin.h"
#include "cmxusermenu.h"
#include "cmxusersettingsmainwindow.h"
#include "mxdrv2.h"
#include "oneclickfontchange.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "standardtranslation.h"
#include "startup.h"
#include "user/cmxuser.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

constexpr int32_t kToday = 20000;

QString describe(const QWidget *widget, const QString &text)
{
    return QStringLiteral("%1 \"%2\"").arg(widget->objectName(), text.simplified().left(40));
}

QString tooSmall(const QWidget *widget, const QString &text, QSize need)
{
    return describe(widget, text)
           + QStringLiteral(": %1x%2, needs %3x%4")
                 .arg(widget->width())
                 .arg(widget->height())
                 .arg(need.width())
                 .arg(need.height());
}

// The size the combo box asks for when it must show its widest entry.
QSize widestEntrySize(QComboBox *combo)
{
    const QComboBox::SizeAdjustPolicy policy = combo->sizeAdjustPolicy();
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const QSize need = combo->sizeHint();
    combo->setSizeAdjustPolicy(policy);
    return need;
}

QRect titleRect(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                        box);
}

// Everything on the shown form (and in its shown children) that a user
// could not read whole.
QStringList unreadable(QWidget *form)
{
    QStringList faults;
    QList<QWidget *> widgets = form->findChildren<QWidget *>();
    widgets.prepend(form);
    for (QWidget *widget : widgets) {
        if (!widget->isVisible())
            continue;
        // A widget running past its parent's right edge is cut there.
        const QWidget *parent = widget->parentWidget();
        if (widget != form && parent && !widget->isWindow()
            && (qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)
                || qobject_cast<QComboBox *>(widget))
            && widget->geometry().right() >= parent->width()) {
            faults << describe(widget, widget->property("text").toString())
                          + QStringLiteral(" ends at %1 in %2 wide %3")
                                .arg(widget->geometry().right() + 1)
                                .arg(parent->width())
                                .arg(parent->objectName());
        }
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap()) {
                const int height = label->heightForWidth(label->width());
                if (label->width() < label->minimumSizeHint().width() || label->height() < height)
                    faults << tooSmall(label, label->text(),
                                       {label->minimumSizeHint().width(), height});
            } else if (label->width() < label->sizeHint().width()
                       || label->height() < label->sizeHint().height()) {
                faults << tooSmall(label, label->text(), label->sizeHint());
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (button->text().isEmpty())
                continue;
            auto *tool = qobject_cast<QToolButton *>(button);
            if (tool && !tool->icon().isNull()
                && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            const QSize need = button->sizeHint();
            if (button->width() < need.width() || button->height() < need.height())
                faults << tooSmall(button, button->text(), need);
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // A font chooser lists whatever fonts are installed.
            if (qobject_cast<QFontComboBox *>(combo) || combo->count() == 0)
                continue;
            const QSize need = widestEntrySize(combo);
            if (combo->width() < need.width())
                faults << tooSmall(combo, combo->itemText(0), need);
        } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
            if (box->title().isEmpty())
                continue;
            const QRect title = titleRect(box);
            for (QWidget *child : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (child->isVisible() && child->geometry().intersects(title))
                    faults << describe(child, QString()) + " lies on the title of "
                                  + describe(box, box->title());
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            if (view->horizontalScrollBar()->isVisible())
                faults << describe(view, QString()) + " scrolls sideways";
        }
    }
    return faults;
}

// A spin box needs room for both buttons beside its field, and each button
// shows its arrow: something darker than the button in the middle of it.
bool showsArrow(const QImage &image, const QRect &button)
{
    const QRect middle = button.adjusted(button.width() / 4, button.height() / 4,
                                         -button.width() / 4, -button.height() / 4);
    int lightest = 0;
    int darkest = 255;
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            lightest = std::max(lightest, grey);
            darkest = std::min(darkest, grey);
        }
    }
    return lightest - darkest >= 48;
}

QStringList spinBoxFaults(QWidget *form)
{
    QStringList faults;
    for (QAbstractSpinBox *spin : form->findChildren<QAbstractSpinBox *>()) {
        if (!spin->isVisible() || spin->buttonSymbols() == QAbstractSpinBox::NoButtons)
            continue;
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.buttonSymbols = spin->buttonSymbols();
        option.frame = spin->hasFrame();
        option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField
                             | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        const QLineEdit *field = spin->findChild<QLineEdit *>();
        const QImage image = spin->grab().toImage().scaled(spin->size());
        for (const auto &[control, name] : {std::pair{QStyle::SC_SpinBoxUp, "up"},
                                            std::pair{QStyle::SC_SpinBoxDown, "down"}}) {
            const QRect button =
                spin->style()->subControlRect(QStyle::CC_SpinBox, &option, control, spin);
            if (button.width() < 6 || button.height() < 4 || !spin->rect().contains(button)
                || (field && field->geometry().intersects(button)))
                faults << describe(spin, QString()) + " has no room for its " + name + " button";
            else if (!showsArrow(image, button))
                faults << describe(spin, QString()) + " shows no " + name + " arrow";
        }
    }
    return faults;
}

// Qt's own dialogs keep the layout Qt gives them under our style sheets: no
// group-box title under a widget, spin boxes with both buttons, on every tab.
void expectLaidOutAsQtDoes(QWidget *dialog)
{
    QVERIFY(QTest::qWaitForWindowExposed(dialog->window()));
    QStringList faults;
    const auto check = [&](const QString &where) {
        QCoreApplication::processEvents();
        for (const QString &fault : spinBoxFaults(dialog))
            faults << where + fault;
        for (const QString &fault : unreadable(dialog)) {
            if (fault.contains(" lies on the title of "))
                faults << where + fault;
        }
    };
    check(QString());
    for (QTabWidget *tabs : dialog->findChildren<QTabWidget *>()) {
        if (!tabs->isVisible())
            continue;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            check(QStringLiteral("tab \"%1\": ").arg(tabs->tabText(tab)));
        }
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(),
             qPrintable(QString::fromLatin1(dialog->metaObject()->className()) + ":\n  "
                        + faults.join("\n  ")));
}

void expectReadable(QWidget *form)
{
    QVERIFY(QTest::qWaitForWindowExposed(form->window()));
    QCoreApplication::processEvents();
    const QStringList faults = unreadable(form);
    QVERIFY2(faults.isEmpty(), qPrintable(form->objectName() + ":\n  " + faults.join("\n  ")));
}

// Opens the modal window that trigger brings up, checks it and closes it.
void expectModalReadable(const std::function<void()> &trigger,
                         const std::function<void(QWidget *)> &prepare = {})
{
    bool checked = false;
    whenModal([&](QWidget *modal) {
        if (prepare)
            prepare(modal);
        expectReadable(modal);
        checked = true;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    trigger();
    QVERIFY(checked);
}

std::unique_ptr<CMXVocable> learnedCard(const QString &question)
{
    auto card = std::make_unique<CMXVocable>();
    card->setQuestion(question);
    card->setAnswer(question + "-Antwort");
    card->active = true;
    card->lastLearnDay = kToday - 1;
    return card;
}

// "Unregelmäßige Verben" with the sub-lesson named sub, which holds the cards
// a run takes; both selected for the user's method.
void addLessons(CMXUser *user, const QString &sub)
{
    auto filed = std::make_unique<CMXLection>("Unregelmäßige Verben");
    CMXLection *lesson = filed.get();
    lesson->setKategorie(CMXKategorie::unassigned());
    CMXLection *child = lesson->subLections.append(std::make_unique<CMXLection>(sub));
    child->setKategorie(CMXKategorie::unassigned());
    child->parentLection = lesson;
    for (const char *question : {"Hund", "Katze", "Maus"})
        child->cards.append(learnedCard(question));
    QVERIFY(user->addLectionToKategorie(filed));
    lesson->markForMethod(user->options.selectedMethodId);
    child->markForMethod(user->options.selectedMethodId);
}

// Anna logged in with the lessons on a program started as main starts it.
std::unique_ptr<MXDRv2> loggedIn(ShellSandbox &box, const QString &sub = "Übungen")
{
    box.addProfile("Anna", "rose", 900, 700);
    auto window = box.startMainWindow();
    logIn(*window, 0, "rose");
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    if (!user)
        return window;
    addLessons(user, sub);
    window->userMenu->updateWidgetsForProfile();
    window->userMenu->buildLectionTree();
    window->userMenu->rebuildLearnSelectionTree();
    return window;
}

} // namespace

class TestTextsFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        qApp->setStyleSheet(applicationStyleSheet());
        // CTest runs the forms a second time as the user sees them, translated.
        if (qEnvironmentVariableIsSet("KOGNITRA_TEST_TRANSLATED")) {
            static StandardTranslation translation;
            QVERIFY(translation.isLoaded());
        }
    }

    void loginPage()
    {
        ShellSandbox box;
        box.addProfile("Anna", "rose");
        auto window = box.startMainWindow();
        expectReadable(window->loginPage);
        expectModalReadable([&] { window->loginPage->ui.CreateNewUserButton->click(); });
        window->loginPage->enterDeleteMode();
        expectReadable(window->loginPage);
    }

    void dialogsOfTheMainWindow_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("user settings") << "actionEinstellungen";
        QTest::newRow("program options") << "actionKognitra_Einstellungen";
        QTest::newRow("statistics") << "actionLernstatistik";
        QTest::newRow("about box") << "actionAbout_Velm_Vocable_Trainer";
    }

    void dialogsOfTheMainWindow()
    {
        QFETCH(QString, entry);
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box);
        QAction *menuEntry = action(*window, qPrintable(entry));
        QVERIFY(menuEntry);
        expectModalReadable([menuEntry] { menuEntry->trigger(); });
    }

    // The states that show other texts: the second tab, "0 (Unbegrenzt)"
    // chosen, a lesson picked in the statistics.
    void dialogsInTheirOtherStates_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("program options, second tab") << "actionKognitra_Einstellungen";
        QTest::newRow("user settings, no limit per day") << "actionEinstellungen";
        QTest::newRow("statistics, one lesson") << "actionLernstatistik";
    }

    void dialogsInTheirOtherStates()
    {
        QFETCH(QString, entry);
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box);
        expectModalReadable([&] { action(*window, qPrintable(entry))->trigger(); },
                            [](QWidget *modal) {
                                if (auto *tabs = modal->findChild<QTabWidget *>())
                                    tabs->setCurrentIndex(1);
                                if (auto *settings =
                                        qobject_cast<CMXUserSettingsMainWindow *>(modal)) {
                                    settings->ui.comboBoxVocsPerDay->setCurrentIndex(0);
                                    settings->ChangeView(0);
                                }
                                if (auto *statistic = qobject_cast<CLearnStatistic *>(modal))
                                    statistic->ui.listWidget->setCurrentRow(0);
                            });
    }

    void oneFontForAllCards()
    {
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box);
        OneClickFontChange dialog(QFont(), 12, CMXDataHolder::instance()->currentUser);
        dialog.show();
        expectReadable(&dialog);
    }

    void userViewAndQuiz()
    {
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box);
        CMXUserMenu *view = window->userMenu;
        view->ui.treeLections->expandAll();
        view->ui.treeLections->setCurrentIndex(view->ui.treeLections->model()->index(0, 0));
        expectReadable(view);
        if (QTest::currentTestFailed())
            return;

        view->ui.buttonLearn->click();
        CMXLearn *learn = window->learnView;
        QVERIFY(learn && learn->isVisible());
        expectReadable(learn);
        if (QTest::currentTestFailed())
            return;
        learn->ui.buttonShowAnswer->click();
        expectReadable(learn);
        if (QTest::currentTestFailed())
            return;
        expectModalReadable([learn] { learn->ui.EditButton->click(); });
    }

    // A multiple-choice card shows its options, the check buttons and, once
    // checked, the result line.
    void multipleChoiceQuiz()
    {
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box);
        const CMXLection *lesson =
            CMXDataHolder::instance()->currentUser->currentKategorieLections().value(0);
        QVERIFY(lesson && !lesson->subLections.isEmpty());
        for (CMXVocable *card : lesson->subLections.first()->cards) {
            card->multipleChoice = true;
            card->setAnswer("(*Haustier*)(#Wildtier#)");
        }
        window->userMenu->ui.buttonLearn->click();
        CMXLearn *learn = window->learnView;
        QVERIFY(learn && learn->isVisible());
        QVERIFY(learn->ui.tableWidgetMC->isVisible());
        expectReadable(learn);
        if (QTest::currentTestFailed())
            return;
        learn->ui.buttonCheck->click();
        expectReadable(learn);
    }

    // The lesson tree paints its rows itself: they must be as high as the
    // learn selection's, with room above and below the text (the dots of
    // "Ü" were cut off).
    void lessonTreeRowsLeaveRoomAroundTheText()
    {
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box);
        CMXUserMenu *view = window->userMenu;
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTreeView *lessons = view->ui.treeLections;
        QTreeView *selection = view->ui.treeViewLearnTodos;
        const QModelIndex lesson = lessons->model()->index(0, 0);
        const QModelIndex selected = selection->model()->index(0, 0);
        QVERIFY(lesson.isValid() && selected.isValid());
        const int height = lessons->visualRect(lesson).height();
        QCOMPARE(height, selection->visualRect(selected).height());
        QVERIFY2(height >= lessons->fontMetrics().height() + 4, qPrintable(QString::number(height)));
    }

    // The lesson line ends in blanks after the lesson path; a long path must
    // not widen the window, which the profile would then keep.
    void quizOverASubLessonKeepsTheWindowWidth()
    {
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box, QString(120, QLatin1Char('W')));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const int width = window->width();
        window->userMenu->ui.buttonLearn->click();
        QVERIFY(window->learnView && window->learnView->isVisible());
        QCoreApplication::processEvents();
        QVERIFY(window->learnView->ui.labelLectionname->toolTip().contains(QString(120, 'W')));
        QCOMPARE(window->width(), width);
        QVERIFY(window->minimumSizeHint().width() <= width);
    }

    // Each kind of card lays the quiz out in its own way. The window is as
    // narrow as the quiz allows; it may grow to what a card needs, never
    // further, and never because of the card before.
    void quizKeepsTheWindowWidth_data()
    {
        QTest::addColumn<QList<bool>>("multipleChoice");
        QTest::newRow("plain after multiple choice") << QList<bool>{true, false, false};
        QTest::newRow("multiple choice after plain") << QList<bool>{false, true, false};
        QTest::newRow("multiple choice twice") << QList<bool>{true, true, false};
        QTest::newRow("plain twice") << QList<bool>{false, false, false};
    }

    void quizKeepsTheWindowWidth()
    {
        QFETCH(QList<bool>, multipleChoice);
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box);
        const CMXLection *lesson =
            CMXDataHolder::instance()->currentUser->currentKategorieLections().value(0);
        QVERIFY(lesson && !lesson->subLections.isEmpty());
        const QList<CMXVocable *> cards = lesson->subLections.first()->cards;
        QCOMPARE(cards.size(), multipleChoice.size());
        for (qsizetype i = 0; i < cards.size(); ++i) {
            cards[i]->multipleChoice = multipleChoice[i];
            if (multipleChoice[i])
                cards[i]->setAnswer("(*Haustier*)(#Wildtier#)");
        }
        window->userMenu->ui.buttonLearn->click();
        CMXLearn *learn = window->learnView;
        QVERIFY(learn && learn->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->resize(1, window->height());
        QCoreApplication::processEvents();

        int width = window->width();
        const auto widthKept = [&](const char *step) {
            QCoreApplication::processEvents();
            const int need = learn->minimumSizeHint().width() + window->width() - learn->width();
            width = std::max(width, need);
            QVERIFY2(window->width() == width,
                     qPrintable(QStringLiteral("%1: %2 wide, needs %3")
                                    .arg(step)
                                    .arg(window->width())
                                    .arg(width)));
        };
        widthKept("first card");
        for (int i = 0; i < 2 && !QTest::currentTestFailed(); ++i) {
            QCOMPARE(learn->currentVocable, cards[i]);
            if (multipleChoice[i]) {
                learn->ui.buttonCheck->click();
                widthKept("checked");
                learn->ui.buttonNextVocable->click();
            } else {
                learn->ui.buttonShowAnswer->click();
                widthKept("answer shown");
                learn->ui.buttonCorrect->click();
            }
            widthKept("next card");
        }
        QCOMPARE(CMXDataHolder::instance()->currentUser->windowWidth, window->width());
    }

    // The orange frame and the adding mark of a category being named need
    // more room than the combo has; the window keeps its width all the same.
    void namingACategoryKeepsTheWindowWidth_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::newRow("add") << "WidgetAddCategory" << "Grammatik";
        QTest::newRow("rename") << "RenameCategory" << "Wörter";
    }

    void namingACategoryKeepsTheWindowWidth()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        CMXUserMenu *view = window->userMenu;
        // Both sides of the view as narrow as they may be.
        view->ui.splitter->setSizes({0, view->ui.splitter->width()});
        window->resize(1, window->height());
        QCoreApplication::processEvents();
        const int width = window->width();
        CMXEventComboBox *combo = view->kategorieCombo;
        const int comboWidth = combo->width();
        // Where the two sides are what makes the window as wide as it is, a
        // side that asks for more room widens the window.
        const int sidesNeed = view->ui.splitter->minimumSizeHint().width();

        QVERIFY(QMetaObject::invokeMethod(view, qPrintable(command)));
        QVERIFY(combo->isEditable());
        QCoreApplication::processEvents();
        QCOMPARE(view->ui.splitter->minimumSizeHint().width(), sidesNeed);
        QCOMPARE(window->width(), width);
        combo->lineEdit()->selectAll();
        combo->lineEdit()->insert(name);
        QTest::keyClick(combo, Qt::Key_Return);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->currentText(), name);
        QCoreApplication::processEvents();
        QCOMPARE(window->width(), width);
        // Its entries may ask for less room now, never for the editing look's.
        QVERIFY2(combo->width() <= comboWidth, qPrintable(QString::number(combo->width())));
    }

    // The category combo is as wide as a fixed number of letters: a long
    // name is elided there and whole in the tool tip, and the window keeps
    // its width, also after another category was chosen and at the next
    // login, which takes the width the profile keeps.
    void longCategoryNameKeepsTheWindowWidth_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("24 letters") << "Englisch Grundwortschatz";
        QTest::newRow("68 letters")
            << "Englisch Grundwortschatz: Redewendungen für Reisen, Beruf und Alltag";
    }

    void longCategoryNameKeepsTheWindowWidth()
    {
        QFETCH(QString, name);
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->resize(1, window->height());
        QCoreApplication::processEvents();
        const int least = window->minimumSizeHint().width();
        const int width = window->width();
        const auto widthKept = [&](const char *step) {
            QCoreApplication::processEvents();
            QVERIFY2(window->minimumSizeHint().width() == least && window->width() == width,
                     qPrintable(QStringLiteral("%1: %2 wide, at least %3; was %4, at least %5")
                                    .arg(step)
                                    .arg(window->width())
                                    .arg(window->minimumSizeHint().width())
                                    .arg(width)
                                    .arg(least)));
        };

        CMXEventComboBox *combo = window->userMenu->kategorieCombo;
        QVERIFY(QMetaObject::invokeMethod(window->userMenu, "WidgetAddCategory"));
        combo->lineEdit()->selectAll();
        combo->lineEdit()->insert(name);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(combo->currentText(), name);
        widthKept("added");
        QCOMPARE(combo->toolTip(), name);

        combo->setCurrentIndex(combo->findText("Nicht zugewiesen"));
        widthKept("other category");
        QCOMPARE(combo->toolTip(), QString("Nicht zugewiesen"));
        combo->setCurrentIndex(combo->findText(name));
        widthKept("back");

        box.messenger.answers << "Ja";
        action(*window, "actionLogout")->trigger();
        QVERIFY(window->loginPage->isVisible());
        logIn(*window, 0, "rose");
        QVERIFY(window->userMenu->isVisible());
        QCOMPARE(combo->currentText(), name);
        widthKept("next login");
        QCOMPARE(CMXDataHolder::instance()->currentUser->windowWidth, width);
    }

    // While a category is renamed its name shows whole, inside the orange
    // frame, with the window as narrow as it may be; a name longer than the
    // field shows its beginning.
    void renamedCategoryShowsWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("built-in") << "Nicht zugewiesen" << true;
        QTest::newRow("own") << "Wortschatz" << true;
        QTest::newRow("long")
            << "Englisch Grundwortschatz: Redewendungen für Reisen, Beruf und Alltag" << false;
    }

    void renamedCategoryShowsWhole()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        CMXUserMenu *view = window->userMenu;
        CMXUser *user = CMXDataHolder::instance()->currentUser;
        user->addKategorie(CMXKategorie::forName(name.toLatin1().toStdString()));
        view->fillCategoryCombo();
        CMXEventComboBox *combo = view->kategorieCombo;
        combo->setCurrentIndex(combo->findText(name));
        window->resize(1, window->height());
        QCoreApplication::processEvents();

        QVERIFY(QMetaObject::invokeMethod(view, "RenameCategory"));
        QCoreApplication::processEvents();
        QLineEdit *edit = combo->lineEdit();
        QVERIFY(edit && edit->isVisible());
        QCOMPARE(edit->selectedText(), name);
        // Where the name begins, found from where the cursor stands in it.
        const QFontMetrics metrics = edit->fontMetrics();
        const int cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        const int start = cursor - metrics.horizontalAdvance(name.left(edit->cursorPosition()));
        const int end = start + metrics.horizontalAdvance(name);
        QVERIFY2(start >= 0 && (!whole || end <= edit->width()),
                 qPrintable(QStringLiteral("from %1 to %2 in %3").arg(start).arg(end).arg(
                     edit->width())));
        // The field lies inside the frame, whose border is 2 pixels wide.
        const QRect field = edit->geometry();
        QVERIFY2(field.left() >= 2 && field.top() >= 2 && field.bottom() < combo->height() - 2,
                 qPrintable(QStringLiteral("field at %1,%2 %3x%4 in %5x%6")
                                .arg(field.x())
                                .arg(field.y())
                                .arg(field.width())
                                .arg(field.height())
                                .arg(combo->width())
                                .arg(combo->height())));
    }

    // A lesson path longer than the line ends in "…" instead of being cut
    // off; the tool tip names it whole.
    void lessonLineElidesALongPath_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<bool>("elided");
        QTest::newRow("short") << "Übungen" << false;
        QTest::newRow("long") << "Öffentliche Äpfel und Birnen aus aller Herren Länder, "
                                 "nach Sorten, Farben und Erntemonaten geordnet"
                              << true;
    }

    void lessonLineElidesALongPath()
    {
        QFETCH(QString, sub);
        QFETCH(bool, elided);
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box, sub);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->resize(1, window->height());
        QCoreApplication::processEvents();
        window->userMenu->ui.buttonLearn->click();
        CMXLearn *learn = window->learnView;
        QVERIFY(learn && learn->isVisible());
        QCoreApplication::processEvents();

        const QString path = "Unregelmäßige Verben / " + sub;
        QLabel *line = learn->ui.labelLectionname;
        const auto shown = [line] {
            QTextDocument document;
            document.setHtml(line->text());
            return document.toPlainText().trimmed();
        };
        QCOMPARE(line->toolTip(), path);
        if (!elided) {
            QCOMPARE(shown(), path);
            return;
        }
        const QString narrow = shown();
        QVERIFY2(narrow.endsWith(QChar(0x2026)), qPrintable(narrow));
        QVERIFY(path.startsWith(narrow.chopped(1)));
        QFont font = line->font();
        font.setFamily("Helvetica");
        font.setPointSize(14);
        QVERIFY(QFontMetrics(font).horizontalAdvance("  " + narrow) <= line->contentsRect().width());

        // A wider window shows more of it.
        window->resize(window->width() + 200, window->height());
        QCoreApplication::processEvents();
        const QString wide = shown();
        QVERIFY2(wide.size() > narrow.size(), qPrintable(wide));
        QCOMPARE(line->toolTip(), path);
    }

    // Qt's dialogs that the program opens, over the main window as the
    // program may: the print dialog with its settings shown and its printer
    // properties (the page set-up), the page set-up alone, the colour chooser.
    void qtDialogsKeepTheirLayout_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("print") << "print";
        QTest::newRow("page set-up") << "page";
        QTest::newRow("colour") << "colour";
    }

    void qtDialogsKeepTheirLayout()
    {
        QFETCH(QString, kind);
        FixedWorld world(kToday);
        ShellSandbox box;
        auto window = loggedIn(box);
        QPrinter printer;
        std::unique_ptr<QDialog> dialog;
        if (kind == "print")
            dialog = std::make_unique<QPrintDialog>(&printer, window.get());
        else if (kind == "page")
            dialog = std::make_unique<QPageSetupDialog>(&printer, window.get());
        else
            dialog = std::make_unique<QColorDialog>(window.get());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The print dialog's "Options >>" shows its settings.
        if (auto *buttons = dialog->findChild<QDialogButtonBox *>()) {
            for (QAbstractButton *button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
                    button->click();
            }
        }
        expectLaidOutAsQtDoes(dialog.get());
        if (kind != "print" || QTest::currentTestFailed()) {
            dialog->reject();
            return;
        }

        auto *properties = dialog->findChild<QPushButton *>(QStringLiteral("properties"));
        QVERIFY(properties && properties->isEnabled());
        bool checked = false;
        whenModal([&](QWidget *modal) {
            expectLaidOutAsQtDoes(modal);
            checked = true;
            modal->close();
        });
        properties->click();
        QVERIFY(checked);
        dialog->reject();
    }

    // Each button is at least as large as the box asks (100 x 26 when it
    // names no size) and as its label needs.
    void messageBoxes_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::newRow("CSV-Import question")
            << QStringList{"Multiple Choice-Vokabeln", "Vokabeln ohne Multiple Choice",
                           "Abbrechen"}
            << QList<QSize>{{150, 26}, {160, 26}, {100, 26}};
        QTest::newRow("save question")
            << QStringList{"Ja", "Nein", "Abbrechen"} << QList<QSize>{};
        QTest::newRow("message") << QStringList{"Ok"} << QList<QSize>{};
    }

    void messageBoxes()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QList<QSize>, sizes);
        QWidget parent;
        parent.show();
        CMXMessageBox messageBox;
        QList<QSize> shown;
        whenModal([&](QWidget *modal) {
            expectReadable(modal);
            const auto boxButtons = modal->findChildren<QPushButton *>();
            for (const QString &label : buttons) {
                for (QPushButton *button : boxButtons) {
                    if (button->text() == label)
                        shown << button->size();
                }
            }
            boxButtons.constLast()->click();
        });
        const QString answer = messageBox.showSized(&parent, "Kognitra", "<br>Welchen Typ?<br>",
                                                    CMXMessenger::Icon::Question, buttons, sizes);
        QVERIFY(buttons.contains(answer));
        QCOMPARE(shown.size(), buttons.size());
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const QSize least = sizes.value(i, QSize(100, 26));
            QVERIFY2(shown.at(i).width() >= least.width() && shown.at(i).height() >= least.height(),
                     qPrintable(buttons.at(i)));
        }
    }
};

QTEST_MAIN(TestTextsFit)
#include "tst_textsfit.moc"
