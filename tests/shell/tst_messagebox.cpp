// The shared-style message box that the program installs.

#include "cmxmessagebox.h"
#include "whenmodal.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Qt Test runs each private slot as one test function; a slot ending in _data fills the rows that
// the slot of the same name without the suffix runs once per row.
class MessageBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void answersWithTheClickedLabel_data();
    void answersWithTheClickedLabel();
    void answersWithTheLabelWhenTheButtonTextWasMarked();
};

// Each row gives the labels handed to show() and the one to click; the two rows with "Ja" and
// "Nein" check that the answer follows the clicked button, not its position.
void MessageBoxTest::answersWithTheClickedLabel_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("click");

    QTest::newRow("Ok") << QStringList{"Ok"} << "Ok";
    QTest::newRow("Ja of Ja, Nein") << QStringList{"Ja", "Nein"} << "Ja";
    QTest::newRow("Nein of Ja, Nein") << QStringList{"Ja", "Nein"} << "Nein";
}

void MessageBoxTest::answersWithTheClickedLabel()
{
    QFETCH(QStringList, labels);
    QFETCH(QString, click);

    QStringList seenLabels;
    QString seenTitle;
    QString seenText;
    QString seenSheet;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    // Both flags start true and are and-ed once per button, so one button with another size or
    // role turns them false for good.
    bool sized = true;
    bool allAccept = true;

    // The callback is set up before show() is called, because show() only returns its answer after
    // the box has been closed by the click made inside the callback.
    whenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenSheet = box->styleSheet();
        seenIcon = box->icon();
        QAbstractButton *target = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            seenLabels << button->text();
            // Every button must carry a minimum size of exactly 100 by 26 pixels.
            sized = sized && button->minimumSize() == QSize(100, 26);
            // Every button must have the accept role, whatever its label, so the answer cannot
            // come from the role.
            allAccept = allAccept && box->buttonRole(button) == QMessageBox::AcceptRole;
            if (button->text() == click)
                target = button;
        }
        // A failing QVERIFY here only leaves the callback without clicking, but it still marks
        // this test function as failed.
        QVERIFY(target);
        target->click();
    });

    CMXMessageBox messenger;
    // The text keeps its leading and trailing line breaks; the check on seenText expects them
    // unchanged.
    const QString answer = messenger.show(nullptr, "Beenden", "\nMöchten Sie die Änderungen speichern?\n",
                                          CMXMessenger::Icon::Question, labels);

    QCOMPARE(answer, click);
    QCOMPARE(seenTitle, QString("Beenden"));
    QCOMPARE(seenText, QString("\nMöchten Sie die Änderungen speichern?\n"));
    QCOMPARE(seenIcon, QMessageBox::Question);
    QCOMPARE(seenLabels, labels);
    QVERIFY(sized);
    QVERIFY(allAccept);
    QCOMPARE(seenSheet,
             QString("QPushButton{border-image: url(:/img/glass_shadow.png);border: 1px solid "
                     "transparent;margin:1px;border-radius:3px;}QPushButton:hover{border-image: "
                     "url(:/img/glass_hover_shadow2.png);}QPushButton:pressed{border-image: "
                     "url(:/img/glass_press_shadow.png);}QPushButton:disabled{border-image: "
                     "url(:/img/glass_disabled.png);}"));
}

void MessageBoxTest::answersWithTheLabelWhenTheButtonTextWasMarked()
{
    // Desktop themes may add accelerator marks to button texts once the box
    // is shown; the answer must still be the label that was asked for.
    whenModal([](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        QAbstractButton *yes = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == "Ja")
                yes = button;
            // The target is found first by its plain text, then every button text gets a leading
            // '&'. The answer can still be "Ja" only if show() maps the clicked button back to the
            // label it was given instead of reading the button's current text.
            button->setText('&' + button->text());
        }
        QVERIFY(yes);
        yes->click();
    });

    CMXMessageBox messenger;
    QCOMPARE(messenger.show(nullptr, "Beenden", "Möchten Sie die Änderungen speichern?",
                            CMXMessenger::Icon::Question, {"Ja", "Nein"}),
             QString("Ja"));
}

QTEST_MAIN(MessageBoxTest)
#include "tst_messagebox.moc"
