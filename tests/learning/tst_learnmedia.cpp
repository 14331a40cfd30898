// The quiz window's pictures, audio and mind maps: the buttons of each side,
// the picture windows and "Bilder immer anzeigen".

#include "quizfixture.h"

#include "cmximagelabel.h"
#include "cmxlearn.h"
#include "records/cmxlection.h"
#include "records/cmxvocable.h"

#include <QImage>
#include <QtTest>

namespace {

QImage filled(int width, int height, Qt::GlobalColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestLearnMedia : public QObject
{
    Q_OBJECT

private:
    // A quiz on one card carrying the given attachments, in an active window
    // (the buttons decide the side by the keyboard focus a click gives).
    struct Quiz
    {
        Quiz() : fixture(1)
        {
            lesson = fixture.lesson("Tiere");
            card = fixture.card(lesson);
        }

        bool start()
        {
            fixture.start();
            fixture.learn->activateWindow();
            return QTest::qWaitForWindowActive(fixture.learn.get());
        }

        CMXLearn &learn() { return *fixture.learn; }
        QStringList &calls() { return fixture.host.calls; }

        QuizFixture fixture;
        CMXLection *lesson = nullptr;
        CMXVocable *card = nullptr;
    };

private slots:
    // Each button is enabled only where the card has that attachment: the answer audio enables
    // only the right audio button, while the question mind map and picture enable only the left
    // buttons.
    void buttonsFollowTheCardsAttachments()
    {
        Quiz quiz;
        // A one-byte payload passed with length 1: its content plays no part here, only that the
        // side now has an attachment.
        const QByteArray bytes("x");
        quiz.card->setAnswerAudio(bytes.constData(), 1, "a.wav");
        quiz.card->setQuestionMindMap(bytes.constData(), 1, "/opt/plan.mm");
        quiz.card->setQuestionImage(filled(10, 10, Qt::red), "q.png");
        QVERIFY(quiz.start());
        Ui::CMXLearnClass &ui = quiz.learn().ui;
        QVERIFY(!ui.btn_playLeftAudio->isEnabled());
        QVERIFY(ui.btn_playRightAudio->isEnabled());
        QVERIFY(ui.btn_showLeftMindmap->isEnabled());
        QVERIFY(!ui.btn_showRightMindmap->isEnabled());
        QVERIFY(ui.btn_showLeftBild->isEnabled());
        QVERIFY(!ui.btn_showRightBild->isEnabled());
        // The disabled buttons are still visible, so a side without an attachment is greyed out
        // rather than hidden, and the check box shows as well.
        for (QWidget *control : {static_cast<QWidget *>(ui.btn_playLeftAudio),
                                 static_cast<QWidget *>(ui.btn_showRightBild),
                                 static_cast<QWidget *>(ui.checkBoxShowBilder)})
            QVERIFY(control->isVisible());
    }

    // The question side acts on press, the answer side on release.
    void audioAndMindMapButtonsActOnTheirSide()
    {
        Quiz quiz;
        const QByteArray bytes("x");
        quiz.card->setQuestionAudio(bytes.constData(), 1, "q.wav");
        quiz.card->setAnswerAudio(bytes.constData(), 1, "a.wav");
        quiz.card->setQuestionMindMap(bytes.constData(), 1, "q.mm");
        quiz.card->setAnswerMindMap(bytes.constData(), 1, "a.mm");
        QVERIFY(quiz.start());
        Ui::CMXLearnClass &ui = quiz.learn().ui;

        // Pressing the question button plays at once and records "audio 0"; the release that
        // follows adds nothing, so one click plays the question once.
        QTest::mousePress(ui.btn_playLeftAudio, Qt::LeftButton);
        QCOMPARE(quiz.calls(), QStringList{"audio 0"});
        QTest::mouseRelease(ui.btn_playLeftAudio, Qt::LeftButton);
        QCOMPARE(quiz.calls(), QStringList{"audio 0"});

        quiz.calls().clear();
        // The answer button is the reverse: nothing on press, "audio 1" only on release.
        QTest::mousePress(ui.btn_playRightAudio, Qt::LeftButton);
        QVERIFY(quiz.calls().isEmpty());
        QTest::mouseRelease(ui.btn_playRightAudio, Qt::LeftButton);
        QCOMPARE(quiz.calls(), QStringList{"audio 1"});

        quiz.calls().clear();
        // mouseClick is press plus release, so each side gets the event it acts on; the calls are
        // recorded in the order of the clicks.
        QTest::mouseClick(ui.btn_showLeftMindmap, Qt::LeftButton);
        QTest::mouseClick(ui.btn_showRightMindmap, Qt::LeftButton);
        QCOMPARE(quiz.calls(), (QStringList{"mind map 0", "mind map 1"}));
        // Whatever cards the host was asked to open must all be this quiz's one card.
        for (CMXVocable *opened : quiz.fixture.host.openedCards)
            QCOMPARE(opened, quiz.card);
    }

    void pictureShowsWhileTheButtonIsHeld_data()
    {
        QTest::addColumn<int>("side");
        QTest::newRow("question") << 0;
        QTest::newRow("answer") << 1;
    }
    // The question picture (30x20) is smaller than the picture window and the answer picture
    // (2000x1000) is larger with a 2:1 ratio, so the two rows take the two scaling cases.
    void pictureShowsWhileTheButtonIsHeld()
    {
        QFETCH(int, side);
        Quiz quiz;
        quiz.card->setQuestionImage(filled(30, 20, Qt::red), "C:/Bilder/frage.png");
        quiz.card->setAnswerImage(filled(2000, 1000, Qt::blue), "C:/Bilder/antwort.png");
        QVERIFY(quiz.start());
        CMXLearn &learn = quiz.learn();
        QPushButton *button = side == 0 ? learn.ui.btn_showLeftBild : learn.ui.btn_showRightBild;
        QWidget *box = side == 0 ? static_cast<QWidget *>(learn.ui.textEditLeft_learning)
                                 : static_cast<QWidget *>(learn.ui.textEditShowAnswer);
        // Read before the press, while no picture window is shown, as the reference for the
        // window's height.
        const int boxHeight = box->height();

        QTest::mousePress(button, Qt::LeftButton);
        CMXImageLabel *window = side == 0 ? learn.leftImageWindow : learn.rightImageWindow;
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // A parentless window would be a top-level of its own; this demands that it is embedded
        // and belongs to the quiz window.
        QCOMPARE(window->parentWidget() ? window->window() : nullptr, &learn);
        // The picture window is half as tall as that side's text box.
        QCOMPARE(window->height(), boxHeight / 2);
        QVBoxLayout *column = side == 0 ? learn.ui.verticalLayout_8 : learn.ui.verticalLayout_9;
        // The window is placed in that side's column layout, under the text box.
        QVERIFY(column->indexOf(window) >= 0);
        const QSize shown = window->pixmap().size();
        if (side == 0) {
            // Smaller than the window: its own size.
            QCOMPARE(shown, QSize(30, 20));
        } else {
            // Larger: scaled down to fit, the aspect ratio kept.
            QVERIFY(shown.height() <= boxHeight / 2);
            // Scaling keeps 2:1, so a height of 100 would give a width of 200.
            QCOMPARE(shown.width(), shown.height() * 2);
        }
        // The name keeps the full path as given, directory included.
        QCOMPARE(window->name,
                 side == 0 ? QStringLiteral("C:/Bilder/frage.png") : QStringLiteral("C:/Bilder/antwort.png"));
        // fullPixmap keeps the picture at its own size, while pixmap() holds the scaled copy.
        QCOMPARE(window->fullPixmap.size(), side == 0 ? QSize(30, 20) : QSize(2000, 1000));
        // The other side's window stays hidden.
        CMXImageLabel *other = side == 0 ? learn.rightImageWindow : learn.leftImageWindow;
        QVERIFY(!other->isVisible());

        QTest::mouseRelease(button, Qt::LeftButton);
        // Releasing the button hides the window again.
        QVERIFY(!window->isVisible());
    }

    void pictureWindowOpensTheFullView()
    {
        Quiz quiz;
        quiz.card->setQuestionImage(filled(300, 200, Qt::red), "hund.jpg");
        QVERIFY(quiz.start());
        // Checking "Bilder immer anzeigen" shows the question picture without holding a button, so
        // the window can take a click.
        quiz.learn().ui.checkBoxShowBilder->setChecked(true);
        CMXImageLabel *window = quiz.learn().leftImageWindow;
        QTest::mouseClick(window, Qt::LeftButton);
        // The full view opens at the picture's own 300x200, titled "Vollansicht: " plus the
        // picture's name.
        QVERIFY(window->fullViewWindow);
        QCOMPARE(window->fullViewWindow->windowTitle(), QStringLiteral("Vollansicht: hund.jpg"));
        QCOMPARE(window->fullViewWindow->size(), QSize(300, 200));
    }

    // Three cards in order: a question picture, an answer picture, then a question picture again.
    void picturesAlways()
    {
        Quiz quiz;
        quiz.card->setQuestionImage(filled(30, 20, Qt::red), "frage.png");
        CMXVocable *second = quiz.fixture.card(quiz.lesson);
        second->setAnswerImage(filled(30, 20, Qt::blue), "antwort.png");
        CMXVocable *third = quiz.fixture.card(quiz.lesson);
        third->setQuestionImage(filled(30, 20, Qt::green), "frage3.png");
        QVERIFY(quiz.start());
        CMXLearn &learn = quiz.learn();
        Ui::CMXLearnClass &ui = learn.ui;

        ui.checkBoxShowBilder->setChecked(true);
        QVERIFY(learn.showPicturesAlways);
        // While pictures are always shown, both picture buttons are off, even on the side that has
        // a picture.
        QVERIFY(!ui.btn_showLeftBild->isEnabled());
        QVERIFY(!ui.btn_showRightBild->isEnabled());
        // Only a question picture: both windows show, the answer window empty.
        QVERIFY(learn.leftImageWindow->isVisible());
        QVERIFY(learn.rightImageWindow->isVisible());
        QCOMPARE(learn.leftImageWindow->pixmap().size(), QSize(30, 20));
        QVERIFY(learn.rightImageWindow->pixmap().isNull());

        // The next card shows its pictures at once; its picture button stays off.
        quiz.fixture.answer(true);
        QCOMPARE(learn.currentVocable, second);
        QVERIFY(learn.rightImageWindow->isVisible());
        QCOMPARE(learn.rightImageWindow->pixmap().size(), QSize(30, 20));
        QVERIFY(learn.leftImageWindow->pixmap().isNull());
        QVERIFY(!ui.btn_showRightBild->isEnabled());

        // Unchecked: only the button of a side with a picture comes back.
        ui.checkBoxShowBilder->setChecked(false);
        QVERIFY(!learn.showPicturesAlways);
        QVERIFY(!ui.btn_showLeftBild->isEnabled());
        QVERIFY(ui.btn_showRightBild->isEnabled());
        QVERIFY(!learn.leftImageWindow->isVisible());
        QVERIFY(!learn.rightImageWindow->isVisible());
        // Unchecking takes the windows out of both column layouts, not just hides them.
        QCOMPARE(ui.verticalLayout_8->indexOf(learn.leftImageWindow), -1);
        QCOMPARE(ui.verticalLayout_9->indexOf(learn.rightImageWindow), -1);

        // Checked again, a next card with a question picture keeps that
        // side's button off as well.
        ui.checkBoxShowBilder->setChecked(true);
        quiz.fixture.answer(true);
        QCOMPARE(learn.currentVocable, third);
        QCOMPARE(learn.leftImageWindow->pixmap().size(), QSize(30, 20));
        QVERIFY(!ui.btn_showLeftBild->isEnabled());
        QVERIFY(!ui.btn_showRightBild->isEnabled());
    }

    void noButtonActsWithoutFocus()
    {
        Quiz quiz;
        const QByteArray bytes("x");
        quiz.card->setQuestionAudio(bytes.constData(), 1, "q.wav");
        QVERIFY(quiz.start());
        quiz.learn().ui.textEditRight->setFocus();
        // With focus in a text box, not on a button, none of the three slots can tell a side, so
        // the host records no call.
        QMetaObject::invokeMethod(&quiz.learn(), "PlayAudio");
        QMetaObject::invokeMethod(&quiz.learn(), "ShowMindmap");
        QMetaObject::invokeMethod(&quiz.learn(), "ShowImage");
        QVERIFY(quiz.calls().isEmpty());
        // The left picture window was never created, as no picture was shown yet.
        QVERIFY(!quiz.learn().leftImageWindow);
    }
};

QTEST_MAIN(TestLearnMedia)
#include "tst_learnmedia.moc"
