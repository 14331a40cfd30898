// The picture label and its full-view window.

#include "cmximagelabel.h"

#include <QEnterEvent>
#include <QPixmap>
#include <QtTest>

class TestImageLabel : public QObject
{
    Q_OBJECT

private slots:
    // A right click opens the full view and a later left click reopens it, so either button opens
    // it. The window takes the pixmap's size of 120 by 80 and is titled with the label's name.
    void pressOpensTheFullPictureAndReusesItsWindow()
    {
        QWidget window;
        auto *label = new CMXImageLabel(&window);
        QPixmap picture(120, 80);
        picture.fill(Qt::darkCyan);
        label->setFullPixmap(picture);
        label->name = QStringLiteral("C:/Daten/hund.jpg");
        window.show();

        QTest::mouseClick(label, Qt::RightButton);
        // The label keeps this pointer, which lets the second press reuse the same window instead
        // of making a new one.
        CMXImageLabel *full = label->fullViewWindow;
        QVERIFY(full);
        QVERIFY(full->isVisible());
        QVERIFY(full->isWindow());
        QCOMPARE(full->windowTitle(), QStringLiteral("Vollansicht: C:/Daten/hund.jpg"));
        QCOMPARE(full->size(), QSize(120, 80));
        QCOMPARE(full->pixmap().size(), QSize(120, 80));
        QCOMPARE(full->alignment(), Qt::AlignCenter);

        // Closed and pressed again: the same window, with the label's current picture.
        full->hide();
        QPixmap other(60, 50);
        other.fill(Qt::yellow);
        label->setFullPixmap(other);
        label->name = QStringLiteral("katze.png");
        QTest::mouseClick(label, Qt::LeftButton);
        // After a hide, the same pointer is shown again, resized to the new 60 by 50 picture and
        // retitled.
        QCOMPARE(label->fullViewWindow, full);
        QVERIFY(full->isVisible());
        QCOMPARE(full->size(), QSize(60, 50));
        QCOMPARE(full->windowTitle(), QStringLiteral("Vollansicht: katze.png"));

        // The full view itself opens nothing.
        QTest::mouseClick(full, Qt::LeftButton);
        QVERIFY(!full->fullViewWindow);
    }

    // The first enter event is sent while owner is empty. Only the second one, sent after owner is
    // set, is counted, so calls ends at 1.
    void enteringCallsTheOwnerOnly()
    {
        CMXImageLabel label;
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&label, &enter); // no owner: nothing happens
        int calls = 0;
        label.owner = [&calls] { ++calls; };
        QCoreApplication::sendEvent(&label, &enter);
        QCOMPARE(calls, 1);
    }
};

QTEST_MAIN(TestImageLabel)
#include "tst_imagelabel.moc"
