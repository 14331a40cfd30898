// The co-branding logo that the login page shows beside the product logo when
// a fitting "co_logo.png" lies beside the program.
//
// The picture is looked up beside the running program, which for a test is
// the shared test folder. So each case copies this program into a folder of
// its own, puts the picture (or none) beside the copy and lets the copy build
// a login page and report its pictures.

#include "cmxuserlogin.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

const char *const kProbeVariable = "KOGNITRA_COBRANDING_PROBE";

// Every label of a fresh login page that shows a picture, as
// "width x height / minimum width", in creation order.
int reportLoginPagePictures()
{
    CMXUserLogin page(nullptr);
    QStringList pictures;
    for (const QLabel *label : page.findChildren<QLabel *>()) {
        const QPixmap picture = label->pixmap();
        if (picture.isNull())
            continue;
        pictures << QStringLiteral("%1x%2/%3")
                        .arg(picture.width())
                        .arg(picture.height())
                        .arg(label->minimumWidth());
    }
    QTextStream(stdout) << pictures.join(QLatin1Char(' ')) << '\n';
    return 0;
}

} // namespace

class CoBrandingTest : public QObject
{
    Q_OBJECT

private slots:
    void logoBesideTheProgram_data();
    void logoBesideTheProgram();
};

void CoBrandingTest::logoBesideTheProgram_data()
{
    QTest::addColumn<QSize>("coLogo"); // invalid: no file
    QTest::addColumn<QString>("pictures");

    // The product logo is 300 x 64; beside a co-logo the two must fit into
    // 350 pixels, so it shrinks to what the co-logo leaves.
    QTest::newRow("178 x 40 qualifies by its width")
        << QSize(178, 40) << "172x37/172 178x40/178";
    QTest::newRow("250 x 36 qualifies by its height")
        << QSize(250, 36) << "100x21/100 250x36/250";
    QTest::newRow("177 x 35 does not qualify") << QSize(177, 35) << "300x64/0";
    QTest::newRow("no file") << QSize() << "300x64/0";
}

void CoBrandingTest::logoBesideTheProgram()
{
    QFETCH(QSize, coLogo);
    QFETCH(QString, pictures);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("probe"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    if (coLogo.isValid()) {
        QImage image(coLogo, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(folder.filePath(QStringLiteral("co_logo.png"))));
    }

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kProbeVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(program, {});
    QVERIFY2(probe.waitForFinished(60000), qPrintable(probe.errorString()));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), pictures);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kProbeVariable))
        return reportLoginPagePictures();
    CoBrandingTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cobranding.moc"
