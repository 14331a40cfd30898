// Widening a widget to its text: which way it grows, and that it stays
// inside its parent.

#include "growtotext.h"

#include <QHBoxLayout>
#include <QtTest>

namespace {

// A widget whose text asks for a size given by the test, whatever the fonts.
class Asking : public QWidget
{
public:
    Asking(QSize asks, QWidget *parent) : QWidget(parent), asks(asks) {}
    QSize sizeHint() const override { return asks; }

private:
    QSize asks;
};

} // namespace

class TestGrowToText : public QObject
{
    Q_OBJECT

private slots:
    // In a parent 200 wide.
    void growsAwayFromTheNearerEdge_data()
    {
        QTest::addColumn<QRect>("placed");
        QTest::addColumn<QSize>("asks");
        QTest::addColumn<QRect>("grown");

        QTest::newRow("near the left edge") << QRect(10, 10, 50, 20) << QSize(80, 20)
                                            << QRect(10, 10, 80, 20);
        QTest::newRow("near the right edge") << QRect(140, 10, 50, 20) << QSize(80, 20)
                                             << QRect(110, 10, 80, 20);
        QTest::newRow("centred") << QRect(75, 10, 50, 20) << QSize(80, 20)
                                 << QRect(60, 10, 80, 20);
        // Gaps of 74 and 76: as good as centred, half of the odd 31 each way.
        QTest::newRow("nearly centred") << QRect(74, 10, 50, 20) << QSize(81, 20)
                                        << QRect(59, 10, 81, 20);
        // Gaps of 73 and 77: to the right.
        QTest::newRow("off centre") << QRect(73, 10, 50, 20) << QSize(80, 20)
                                    << QRect(73, 10, 80, 20);
        QTest::newRow("taller too") << QRect(10, 10, 50, 20) << QSize(80, 30)
                                    << QRect(10, 10, 80, 30);
        QTest::newRow("large enough") << QRect(10, 10, 90, 25) << QSize(80, 20)
                                      << QRect(10, 10, 90, 25);
        // Grown away from the nearer edge it would pass the other one: it
        // moves back inside.
        QTest::newRow("too wide for the right side") << QRect(30, 10, 50, 20) << QSize(190, 20)
                                                     << QRect(10, 10, 190, 20);
        QTest::newRow("too wide for the left side") << QRect(120, 10, 50, 20) << QSize(190, 20)
                                                    << QRect(0, 10, 190, 20);
        QTest::newRow("centred, the parent's width") << QRect(75, 10, 50, 20) << QSize(200, 20)
                                                     << QRect(0, 10, 200, 20);
        // More than the parent has: as wide as the parent, not out of it.
        QTest::newRow("wider than the parent") << QRect(120, 10, 50, 20) << QSize(260, 20)
                                               << QRect(0, 10, 200, 20);
    }

    void growsAwayFromTheNearerEdge()
    {
        QFETCH(QRect, placed);
        QFETCH(QSize, asks);
        QFETCH(QRect, grown);
        QWidget parent;
        parent.resize(200, 100);
        Asking widget(asks, &parent);
        widget.setGeometry(placed);

        growToText(&widget);

        QCOMPARE(widget.geometry(), grown);
        QVERIFY(widget.geometry().left() >= 0);
        QVERIFY(widget.geometry().right() < parent.width());
        // A layout placing it later keeps the room.
        QCOMPARE(widget.minimumSize(), asks.boundedTo(parent.size()));
    }

    // In a layout the parent makes room instead: the whole text asked for
    // becomes the minimum, which the layout passes on to the parent.
    void inALayoutTheParentMakesRoom()
    {
        QWidget parent;
        auto *layout = new QHBoxLayout(&parent);
        layout->setContentsMargins(0, 0, 0, 0);
        parent.resize(200, 100);
        Asking widget(QSize(260, 20), &parent);
        layout->addWidget(&widget);

        growToText(&widget);

        QCOMPARE(widget.minimumSize(), QSize(260, 20));
        layout->activate();
        QVERIFY(parent.minimumSizeHint().width() >= 260);
    }
};

QTEST_MAIN(TestGrowToText)
#include "tst_growtotext.moc"
