// What the program's style sheet does to widgets a user must read or tick:
// check boxes keep a visible box, disabled ones look disabled, and the quiz's
// small media buttons show their whole label.

#include "cmxdrsettingsmainwindow.h"
#include "cmxlearn.h"
#include "cmxtreeitemdelegate.h"
#include "cmxusercreatemainwindow.h"
#include "cmxusersettingsmainwindow.h"
#include "startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The widget drawn alone, with the indicator's place in it.
struct Drawn
{
    QImage image;
    QRect indicator;
};

Drawn draw(QAbstractButton *button)
{
    button->resize(button->sizeHint() + QSize(40, 0));
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton *>(button);
    const QRect indicator = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    return {button->grab().toImage(), indicator};
}

} // namespace

class TestStyleLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        qApp->setStyleSheet(applicationStyleSheet());
    }

    void indicatorIsDrawn_data()
    {
        QTest::addColumn<bool>("radio");
        QTest::newRow("check box") << false;
        QTest::newRow("radio button") << true;
    }

    // An unticked box must still show where to click.
    void indicatorIsDrawn()
    {
        QFETCH(bool, radio);
        QWidget window;
        std::unique_ptr<QAbstractButton> button;
        if (radio)
            button = std::make_unique<QRadioButton>(QStringLiteral("Zeige Bild"), &window);
        else
            button = std::make_unique<QCheckBox>(QStringLiteral("Zeige Bild"), &window);
        window.show();
        const Drawn drawn = draw(button.get());
        QVERIFY(!drawn.indicator.isEmpty());
        const QRgb background = drawn.image.pixel(drawn.image.width() - 2, 1);
        int marked = 0;
        for (int y = drawn.indicator.top(); y <= drawn.indicator.bottom(); ++y)
            for (int x = drawn.indicator.left(); x <= drawn.indicator.right(); ++x)
                marked += drawn.image.pixel(x, y) != background;
        QVERIFY2(marked >= drawn.indicator.width(), qPrintable(QString::number(marked)));
    }

    void disabledCheckBoxLooksDisabled()
    {
        QWidget window;
        auto *enabled = new QCheckBox(QStringLiteral("Multiple Choice"), &window);
        auto *disabled = new QCheckBox(QStringLiteral("Multiple Choice"), &window);
        disabled->setEnabled(false);
        window.show();
        QVERIFY(draw(enabled).image != draw(disabled).image);
    }

    // A selected lesson is one bar from the tree's edge on, not a name with
    // a box before it: an empty one for a lesson without sub-lessons, one
    // around the arrow for a lesson with some. A line through the bar (above
    // the arrow) crosses no frame.
    void selectedRowIsOneBar_data()
    {
        QTest::addColumn<bool>("lessonTree");
        QTest::addColumn<bool>("withSubLessons");
        QTest::newRow("styled rows") << false << false;
        QTest::newRow("lesson tree, its item delegate") << true << false;
        QTest::newRow("styled rows, sub-lessons") << false << true;
        QTest::newRow("lesson tree, sub-lessons") << true << true;
    }

    void selectedRowIsOneBar()
    {
        QFETCH(bool, lessonTree);
        QFETCH(bool, withSubLessons);
        QStandardItemModel model;
        auto *parent = new QStandardItem(QStringLiteral("Tiere"));
        parent->appendRow(new QStandardItem(QStringLiteral("Hunde")));
        model.appendRow(parent);
        model.appendRow(new QStandardItem(QStringLiteral("Pflanzen")));
        QTreeView tree;
        if (lessonTree) {
            tree.setObjectName(QStringLiteral("treeLections"));
            tree.setItemDelegate(new CMXTreeItemDelegate(&tree));
        }
        tree.setModel(&model);
        tree.resize(220, 120);
        tree.show();
        const QModelIndex row = model.index(withSubLessons ? 0 : 1, 0);
        tree.setCurrentIndex(row);
        QVERIFY(tree.selectionModel()->isSelected(row));
        const QRect item = tree.visualRect(row);
        QVERIFY(item.left() > 4);
        const QImage image = tree.viewport()->grab().toImage();
        const int y = withSubLessons ? item.top() + 2 : item.center().y();
        const QRgb bar = image.pixel(2, y);
        for (int x = 2; x <= item.left() + 2; ++x)
            QVERIFY2(image.pixel(x, y) == bar, qPrintable(QString::number(x)));
    }

    // The "?" of every dialog in the same font as the quiz's, whatever the
    // dialog's own sheet says about its other texts.
    void helpButtonsLookAlike_data()
    {
        QTest::addColumn<std::function<QWidget *()>>("make");
        QTest::newRow("user settings")
            << std::function<QWidget *()>([] { return new CMXUserSettingsMainWindow; });
        QTest::newRow("program options")
            << std::function<QWidget *()>([] { return new CMXDRSettingsMainWindow; });
        QTest::newRow("new user")
            << std::function<QWidget *()>([] { return new CMXUserCreateMainWindow; });
    }

    void helpButtonsLookAlike()
    {
        QFETCH(std::function<QWidget *()>, make);
        CMXLearn learn;
        const std::unique_ptr<QWidget> dialog(make());
        QPushButton *help = dialog->findChild<QPushButton *>(QStringLiteral("btnHelp"));
        QVERIFY(help);
        learn.ui.btnHelp->ensurePolished();
        help->ensurePolished();
        const QFontInfo quiz(learn.ui.btnHelp->font());
        const QFontInfo shown(help->font());
        QCOMPARE(shown.pixelSize(), quiz.pixelSize());
        QCOMPARE(shown.weight(), quiz.weight());
        QCOMPARE(shown.family(), quiz.family());
    }

    // The form fixes their sizes; the sheet's padding must leave the text room.
    void quizMediaButtonsShowTheirLabels()
    {
        CMXLearn learn;
        learn.show();
        for (QPushButton *button :
             {learn.ui.btn_playLeftAudio, learn.ui.btn_showLeftBild, learn.ui.btn_showLeftMindmap,
              learn.ui.btn_playRightAudio, learn.ui.btn_showRightBild,
              learn.ui.btn_showRightMindmap}) {
            QVERIFY2(button->sizeHint().width() <= button->maximumWidth(),
                     qPrintable(button->objectName() + ": "
                                + QString::number(button->sizeHint().width())));
        }
    }
};

QTEST_MAIN(TestStyleLook)
#include "tst_stylelook.moc"
