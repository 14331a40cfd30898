// The main window's print entry: the lessons selected in the user view go
// to the print dialog; cancelling it prints nothing.

#include "shellsandbox.h"

#include "app/cmxdataholder.h"
#include "cmxtreemodel.h"
#include "cmxuserlogin.h"
#include "cmxusermenu.h"
#include "mxdrv2.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "user/cmxuser.h"

#include <QItemSelectionModel>
#include <QPrintDialog>
#include <QtTest>

class PrintSlotTest : public QObject
{
    Q_OBJECT

private slots:
    // Logs in through the login page, adds one lesson to the current category, selects it in the
    // lesson tree and checks that the print slot opens a print dialog.
    void printEntryAsksForAPrinter()
    {
        ShellSandbox box;
        box.addProfile("Anna", "rose");
        box.setLastUser("Anna");
        std::unique_ptr<MXDRv2> window = box.startMainWindow();
        // Index 0 picks the only profile, and its password is typed before the login button is
        // clicked.
        window->loginPage->ui.comboBoxUser->setCurrentIndex(0);
        window->loginPage->ui.lineEdit->setText("rose");
        window->loginPage->ui.ButtonLogin->click();
        QVERIFY(window->userMenu);

        CMXUser *user = CMXDataHolder::instance()->currentUser;
        QVERIFY(user);
        auto filed = std::make_unique<CMXLection>("Tiere");
        CMXLection *lesson = filed.get();
        lesson->setKategorie(user->kategorien().value(user->currentKategorie));
        QVERIFY(user->addLectionToKategorie(filed));
        CMXUserMenu *view = window->userMenu;
        // Rebuilt so that the lesson just added shows up as row 0 of the tree model.
        view->buildLectionTree();
        view->ui.treeLections->selectionModel()->select(view->lectionTreeModel->index(0, 0),
                                                         QItemSelectionModel::Select);
        // Confirms that the selection resolves to exactly this lesson before the print slot reads
        // it.
        QCOMPARE(view->lectionsOfIndexes(view->selectedLectionIndexes()),
                 std::vector<CMXLection *>{lesson});

        bool asked = false;
        whenModal([&](QWidget *modal) {
            asked = qobject_cast<QPrintDialog *>(modal) != nullptr;
            // Closing the dialog lets slotPrintData return, so the test does not hang waiting on
            // it.
            modal->close();
        });
        window->slotPrintData();
        QVERIFY(asked);
    }
};

QTEST_MAIN(PrintSlotTest)
#include "tst_printslot.moc"
