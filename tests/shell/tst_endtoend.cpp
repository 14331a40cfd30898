// The whole way of a new user through the real main window: the new-user
// dialog, the login, a lesson typed card by card, the learn selection, one
// run answered through the quiz buttons, the save, and what a fresh program
// reads back from the profiles folder.

#include "fixedworld.h"
#include "shellsandbox.h"

#include "app/cmxdataholder.h"
#include "cardtextdocument.h"
#include "cmxlearn.h"
#include "cmxtreeitem.h"
#include "cmxtreemodel.h"
#include "cmxusercreatemainwindow.h"
#include "cmxuserlogin.h"
#include "cmxusermenu.h"
#include "mxdrv2.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "startup.h"
#include "user/cmxuser.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTextCursor>
#include <QtTest>

namespace {

constexpr int32_t kToday = 20000;

struct Card
{
    QString question;
    QString answer;
};

const Card kCards[3] = {{"Hund", "dog"}, {"Katze", "cat"}, {"Maus", "mouse"}};

// Tab as the keyboard sends it: the press moves the focus, the release
// reaches the widget that has it then.
void pressTab()
{
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
}

// A click into the middle of an editor's first line.
void clickIntoText(QTextEdit *editor)
{
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.setPosition(cursor.position() / 2);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->cursorRect(cursor).center());
}

void clickOnItem(QAbstractItemView *view, const QModelIndex &index)
{
    QVERIFY(index.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

QString plain(const QString &html)
{
    return CMXCardTextDocument::plainTextOf(html);
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void newUserLearnsATypedLesson();
};

void TestEndToEnd::newUserLearnsATypedLesson()
{
    // A form connects each slot named on_<object>_<signal> to its object; a
    // slot so named whose object the form lacks stays unconnected, and Qt
    // warns at every start.
    QTest::failOnWarning(QRegularExpression("No matching signal"));
    FixedWorld world(kToday);
    ShellSandbox box;
    auto window = box.startMainWindow();
    // A failed check leaves the window open: close it while it is whole.
    const auto closeFirst = qScopeGuard([&] {
        if (window)
            window->hide();
    });
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    // First start: the new-user dialog opens by itself.
    bool dialogSeen = false;
    whenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<CMXUserCreateMainWindow *>(modal);
        QVERIFY(dialog);
        dialogSeen = true;
        QTest::keyClicks(dialog->ui.lineEditUsername, "Anna");
        QTest::keyClicks(dialog->ui.lineEditUserPassword1, "rose");
        QTest::keyClicks(dialog->ui.lineEditUserPassword2, "rose");
        QTest::mouseClick(dialog->ui.buttonSave, Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    });
    openNewUserOnFirstStart(*window);
    QVERIFY(dialogSeen);
    QVERIFY2(box.messenger.messages.isEmpty(),
             qPrintable(box.messenger.messages.value(0).text));
    QVERIFY(QFile::exists(box.profileFile("Anna")));
    // The offscreen platform does not hand the activation back by itself.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    // Login.
    CMXUserLogin *login = window->loginPage;
    QCOMPARE(login->ui.comboBoxUser->currentText(), QString("Anna"));
    QTest::keyClicks(login->ui.lineEdit, "rose");
    QTest::mouseClick(login->ui.ButtonLogin, Qt::LeftButton);
    QVERIFY(box.messenger.messages.isEmpty());
    CMXUser *user = CMXDataHolder::instance()->currentUser;
    QVERIFY(user);
    CMXUserMenu *view = window->userMenu;
    QVERIFY(view && view->isVisible());
    // A new user learns by the long-term method.
    QCOMPARE(user->options.selectedMethodId, 2);
    // Nothing to edit yet: editors and formatting toolbar are off.
    for (QWidget *w : std::initializer_list<QWidget *>{
             view->ui.textEditLeft, view->ui.textEditRight, view->ui.checkBoxVocDesc,
             view->ui.Font_ComboBox, view->ui.FontSize_comboBox, view->ui.FontBold_Button,
             view->ui.FontItalic_Button, view->ui.FontUnderline_Button, view->ui.Color_Button,
             view->ui.Style_comboBox, view->ui.TextLeft_Button, view->ui.TextCenter_Button,
             view->ui.TextRight_Button})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));

    // A new lesson, named in the tree's in-place editor.
    QVERIFY(QMetaObject::invokeMethod(view, "AddLection"));
    auto *nameEditor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(nameEditor);
    nameEditor->selectAll();
    QTest::keyClicks(nameEditor, "Tiere");
    QTest::keyClick(nameEditor, Qt::Key_Return);
    QCOMPARE(user->currentKategorieLections().size(), 1);
    CMXLection *lesson = user->currentKategorieLections().first();
    // The delegate commits the name from the event loop.
    QTRY_COMPARE(lesson->name, QString("Tiere"));
    QCOMPARE(view->shownLection(), lesson);
    QCOMPARE(lesson->cards.size(), 1);

    // Three cards typed into the editors; Tab stores each and moves on.
    QTextEdit *question = view->ui.textEditLeft;
    QTextEdit *answer = view->ui.textEditRight;
    QVERIFY(question->isEnabled());
    QCOMPARE(question->toPlainText(), QString("Neuer Eintrag"));
    clickIntoText(question);
    QCOMPARE(question->toPlainText(), QString());
    for (const Card &card : kCards) {
        QVERIFY(question->hasFocus());
        QTest::keyClicks(question, card.question);
        pressTab();
        QVERIFY(answer->hasFocus());
        QTest::keyClicks(answer, card.answer);
        pressTab();
    }
    QCOMPARE(lesson->cards.size(), 4);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(plain(lesson->cards.at(i)->question()), kCards[i].question);
        QCOMPARE(plain(lesson->cards.at(i)->answer()), kCards[i].answer);
        QVERIFY(lesson->cards.at(i)->active);
    }
    // The new row waiting at the end takes no part in a run.
    QVERIFY(!lesson->cards.at(3)->active);

    // The lesson into the learn selection.
    CMXTreeItem *item = view->findLectionItem(lesson);
    QVERIFY(item);
    clickOnItem(view->ui.treeLections, item->index());
    QTest::mouseClick(view->ui.buttonAddToLearnTodos, Qt::LeftButton);
    QCOMPARE(view->learnSelectionLections, QList<CMXLection *>{lesson});
    QCOMPARE(view->learnSelectionTreeModel->rowCount(), 1);
    QCOMPARE(view->learnSelectionTreeModel->index(0, 0).data().toString(), QString("Tiere (3)"));
    QVERIFY(view->ui.buttonLearn->isEnabled());

    // The run: right, wrong, right.
    QTest::mouseClick(view->ui.buttonLearn, Qt::LeftButton);
    CMXLearn *learn = window->learnView;
    QVERIFY(learn && learn->isVisible());
    QCOMPARE(learn->ui.labelProgressBar->text(), QString("<b>Fortschritt</b>: (0 von 3)"));
    const bool verdicts[3] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(learn->ui.textEditLeft_learning->toPlainText(), kCards[i].question);
        QVERIFY(learn->ui.textEditRight->hasFocus());
        QTest::keyClicks(learn->ui.textEditRight, kCards[i].answer);
        QTest::mouseClick(learn->ui.buttonShowAnswer, Qt::LeftButton);
        QCOMPARE(learn->ui.textEditShowAnswer->toPlainText(), kCards[i].answer);
        QTest::mouseClick(verdicts[i] ? learn->ui.buttonCorrect : learn->ui.buttonWrong,
                          Qt::LeftButton);
    }
    // The closing question, answered "Ja", leads back to the user view.
    QCOMPARE(box.messenger.messages.size(), 1);
    QCOMPARE(box.messenger.messages.first().title, QString("Abfrage beendet"));
    QVERIFY(!learn->isVisible());
    QVERIFY(view->isVisible());
    QCOMPARE(user->rightToday, 2);
    QCOMPARE(user->wrongToday, 1);

    action(*window, "actionSpeichern")->trigger();
    QCOMPARE(box.messenger.messages.last().text, QString("\nBenutzerdaten sind gespeichert\n"));
    window.reset();

    // A fresh program reads what was saved.
    CMXDataHolder *holder = reloadedDataHolder();
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(holder->users.size(), 1);
    CMXUser *stored = holder->users.first();
    QCOMPARE(stored->name(), std::string("Anna"));
    const QList<CMXLection *> lessons = stored->currentKategorieLections();
    QCOMPARE(lessons.size(), 1);
    QCOMPARE(lessons.first()->name, QString("Tiere"));
    const QList<CMXVocable *> cards = lessons.first()->cards;
    QCOMPARE(cards.size(), 4);
    // Long-term method: right moves one box up, wrong back to the first box
    // with today's wrong stamp.
    for (int i = 0; i < 3; ++i) {
        const CMXVocable *card = cards.at(i);
        const bool right = verdicts[i];
        QCOMPARE(plain(card->question()), kCards[i].question);
        QCOMPARE(plain(card->answer()), kCards[i].answer);
        QVERIFY(card->active);
        QCOMPARE(int(card->box), right ? 1 : 0);
        QCOMPARE(card->timesAnswered, 1);
        QCOMPARE(card->lastLearnDay, kToday);
        QCOMPARE(card->wrongDay, right ? 0 : kToday);
        QCOMPARE(card->wrongCountToday, right ? 0 : 1);
    }
    const CMXVocable *spare = cards.at(3);
    QVERIFY(!spare->active);
    QCOMPARE(int(spare->box), 0);
    QCOMPARE(spare->timesAnswered, 0);
    QCOMPARE(spare->lastLearnDay, 0);
    QCOMPARE(spare->wrongDay, 0);
    // Still selected for the long-term method; only the wrong card is due.
    QCOMPARE(lessons.first()->countDueCards(&stored->options), 1);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
