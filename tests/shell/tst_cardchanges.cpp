// The save question at log-out sees card changes made before a lesson switch.

#include "shellsandbox.h"

#include "app/cmxdataholder.h"
#include "cmxuserlogin.h"
#include "cmxusermenu.h"
#include "cmxvocablemodel.h"
#include "mxdrv2.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"
#include "user/cmxuser.h"

#include <QAction>
#include <QtTest>

class CardChangesTest : public QObject
{
    Q_OBJECT

private slots:
    // One row marks the model modified before the switch, and the other leaves it untouched.
    void cardChangeBeforeLessonSwitchIsAskedFor_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("card changed") << true;
        QTest::newRow("nothing changed") << false;
    }

    // Switching to the second lesson clears the model's modified flag, yet the log-out question
    // must still come when a card changed before the switch.
    void cardChangeBeforeLessonSwitchIsAskedFor()
    {
        QFETCH(bool, changed);
        ShellSandbox box;
        // The profile is written before the window starts, so the login list offers Bert at index
        // 0.
        box.addProfile("Bert", "sesam");
        auto window = box.startMainWindow();
        window->loginPage->ui.comboBoxUser->setCurrentIndex(0);
        window->loginPage->ui.lineEdit->setText("sesam");
        window->loginPage->ui.ButtonLogin->click();
        QVERIFY(window->userMenu);

        CMXLection first("eins"), second("zwei");
        first.cards.append(std::make_unique<CMXVocable>());
        CMXUserMenu *view = window->userMenu;
        view->showLectionCards(&first);
        if (changed)
            view->vocableModel->markModified(); // as a quiz answer or a stored card does
        view->showLectionCards(&second);
        QVERIFY(!view->vocableModel->modified);

        // "Nein" is queued for the "Beenden" question; when nothing changed it stays unused
        // because no question comes.
        box.messenger.answers << "Nein";
        window->findChild<QAction *>("actionLogout")->trigger();
        QCOMPARE(box.messenger.messages.size(), changed ? 1 : 0);
        if (changed)
            QCOMPARE(box.messenger.messages[0].title, QStringLiteral("Beenden"));
        // Whichever way it went, no card changes are left pending after log-out.
        QVERIFY(!view->cardsModified());
    }
};

QTEST_MAIN(CardChangesTest)
#include "tst_cardchanges.moc"
