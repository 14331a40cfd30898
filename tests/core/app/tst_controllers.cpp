// The data holder's life and help program, the main controller's folders,
// and the lesson controller's naming and search.

#include "app/cmxctrllection.h"
#include "app/cmxctrlmain.h"
#include "app/cmxdataholder.h"
#include "profiletesting.h"
#include "records/cmxlection.h"
#include "storage/cmxappsettings.h"
#include "storage/processlauncher.h"
#include "user/cmxuser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace profiletesting;

namespace {

// Records starts like the shared test launcher, but also keeps the QProcess each start was given,
// so a test can check which process object help runs in; detached starts store a null process.
class RecordingLauncher : public CMXProcessLauncher
{
public:
    struct Call
    {
        QProcess *process;
        QString program;
        QStringList arguments;
    };
    RecordingLauncher() { setInstance(this); }
    ~RecordingLauncher() override { setInstance(nullptr); }

    bool start(QProcess &process, const QString &program, const QStringList &arguments) override
    {
        calls.append({&process, program, arguments});
        return true;
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        calls.append({nullptr, program, arguments});
        return true;
    }
    QList<Call> calls;
};

// Global count of CountedUser destructions; it lasts across the whole run, so a test sets it to
// zero before counting.
int destroyedUsers = 0;

// A user whose destruction is counted, to see whether the data holder deletes the users it holds.
class CountedUser : public CMXUser
{
public:
    ~CountedUser() override { ++destroyedUsers; }
};

// Lessons of one test: the pool owns the top-level ones, a parent its
// sub-lessons.
struct LessonPool
{
    std::vector<std::unique_ptr<CMXLection>> top;
    // Without a parent, the lesson goes into top and dies with the pool; with one, it gets
    // parentLection and is moved into the parent's subLections, whose append gives back the
    // pointer returned.
    CMXLection *make(const QString &name, CMXLection *parent = nullptr)
    {
        auto lesson = std::make_unique<CMXLection>(name);
        if (!parent) {
            top.push_back(std::move(lesson));
            return top.back().get();
        }
        lesson->parentLection = parent;
        return parent->subLections.append(std::move(lesson));
    }
};

} // namespace

class TstControllers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void instanceIsOneObject();
    void showHelpStartsTheHelpProgram();
    void helpProgramIsNotStartedTwice();
    void foldersWithUmlautsOnFirstUse();
    void uniqueName_data();
    void uniqueName();
    void containsLessonIn_data();
    void containsLessonIn();
    void destroyReleasesWhatIsLeft();
};

// Stops the whole run at once when realHomeProblem returns a non-empty text, which becomes the
// failure message.
void TstControllers::initTestCase()
{
    const QString problem = realHomeProblem();
    if (!problem.isEmpty())
        QFAIL(qPrintable(problem));
}

// Two calls must give the same pointer, and at this point the holder has neither users nor a
// current user.
void TstControllers::instanceIsOneObject()
{
    CMXDataHolder *first = CMXDataHolder::instance();
    QCOMPARE(CMXDataHolder::instance(), first);
    QVERIFY(first->currentUser == nullptr);
    QVERIFY(first->users.isEmpty());
}

void TstControllers::showHelpStartsTheHelpProgram()
{
    RecordingLauncher launcher;
    CMXDataHolder *h = CMXDataHolder::instance();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/help.exe");
    // showHelp logs the start as a debug message; ignoreMessage both hides it and fails the test
    // if it never comes.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("starting %1 ...").arg(program)));

    h->showHelp(21);

    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(launcher.calls.at(0).process, &h->helpProcess);
    QCOMPARE(launcher.calls.at(0).program, program);
    QCOMPARE(launcher.calls.at(0).arguments,
             QStringList({QStringLiteral("-show"), QStringLiteral("21")}));
}

void TstControllers::helpProgramIsNotStartedTwice()
{
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleep.isEmpty())
        QSKIP("no sleep program to stand in for a running help program");
    // A real launcher and a real process, with sleep in place of the help program: the first start
    // must succeed and the process must come up.
    QProcess process;
    CMXProcessLauncher real;
    QVERIFY(real.start(process, sleep, {QStringLiteral("30")}));
    QVERIFY(process.waitForStarted());

    // A second start on the same object leaves the running program alone.
    QVERIFY(!real.start(process, sleep, {QStringLiteral("31")}));
    QCOMPARE(process.arguments(), QStringList{QStringLiteral("30")});
    QCOMPARE(process.state(), QProcess::Running);

    process.kill();
    QVERIFY(process.waitForFinished());
}

void TstControllers::foldersWithUmlautsOnFirstUse()
{
    // A data folder that does not exist yet and a program folder, both with
    // umlauts and blanks: the first start makes the one, takes the starter
    // profiles from the other, and the ini file names the profiles folder
    // as it is.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString dataHome = scratch.path() + QStringLiteral("/Eigene Dateien/Ärger & Öl");
    const QString program = scratch.path() + QStringLiteral("/Programme/Kognitra Übung");
    QVERIFY(QDir().mkpath(program + QStringLiteral("/profiles/Jörg")));
    QFile starter(program + QStringLiteral("/profiles/Jörg/Jörg.profile"));
    QVERIFY(starter.open(QIODevice::WriteOnly));
    starter.write("starter");
    starter.close();

    // The old value is saved to be put back at the end, and the holder is rebuilt after the
    // change.
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    CMXDataHolder::destroy();
    CMXDataHolder *h = CMXDataHolder::instance();

    const QString folder = CMXCtrlMain::appDataFolder();
    QCOMPARE(folder, dataHome);
    QVERIFY(!QFileInfo::exists(folder));

    h->ctrlMain.setApplicationDir(program);
    QCOMPARE(h->ctrlMain.applicationDir(), program);
    // With the program folder set first, reading the settings makes Kognitra/profiles in the data
    // folder and brings the starter profile over from the program folder.
    h->readSettings();
    const QString profiles = dataHome + QStringLiteral("/Kognitra/profiles");
    QVERIFY(QFileInfo(profiles).isDir());
    QVERIFY(QFileInfo::exists(profiles + QStringLiteral("/Jörg/Jörg.profile")));
    QCOMPARE(h->appSettings->profilesPath(), profiles);

    // A later start reads the same folder back from the file.
    CMXDataHolder::destroy();
    // This holder never gets the program folder, so the path it reports can only come from the ini
    // file the first one wrote.
    h = CMXDataHolder::instance();
    h->readSettings();
    QCOMPARE(h->appSettings->profilesPath(), profiles);
    QVERIFY(h->profilesDirExists());

    CMXDataHolder::destroy();
    qputenv("XDG_DATA_HOME", oldDataHome);
}

void TstControllers::uniqueName_data()
{
    QTest::addColumn<QStringList>("siblings");
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringList() << 0 << "Neue Lektion";
    // Taken are the bare name and (2), so the lowest free number, 1, is chosen, not the one after
    // the highest.
    QTest::newRow("first gap")
        << QStringList{"Neue Lektion", "Neue Lektion (2)"} << 0 << "Neue Lektion (1)";
    // The bare name and (1) are taken, so counting goes on to (2); the order of the list does not
    // matter.
    QTest::newRow("next number")
        << QStringList{"Neue Lektion (1)", "Neue Lektion"} << 0 << "Neue Lektion (2)";
    QTest::newRow("other case does not block") << QStringList{"neue lektion"} << 0
                                               << "Neue Lektion";
    QTest::newRow("other names") << QStringList{"Verben", "Neue Lektion 1"} << 0 << "Neue Lektion";
    // A counter of 3 with nothing taken gives (3) at once: a positive counter skips the bare name.
    QTest::newRow("start at a counter") << QStringList() << 3 << "Neue Lektion (3)";
    // With the bare name taken, a counter of -2 still leads to (1); the negative start does not
    // show in the result.
    QTest::newRow("negative counter") << QStringList{"Neue Lektion"} << -2 << "Neue Lektion (1)";
}

void TstControllers::uniqueName()
{
    QFETCH(QStringList, siblings);
    QFETCH(int, counter);
    QFETCH(QString, expected);
    LessonPool pool;
    QList<CMXLection *> list;
    for (const QString &name : siblings)
        list.append(pool.make(name));
    // A deeper lesson of the free name does not count.
    if (!list.isEmpty())
        pool.make(expected, list.first());
    CMXCtrlLection controller;
    QCOMPARE(controller.uniqueName(list, counter), expected);
}

void TstControllers::containsLessonIn_data()
{
    QTest::addColumn<QString>("sought");   // name of a new lesson searched for
    QTest::addColumn<QString>("treeItem"); // or: a lesson of the tree itself
    QTest::addColumn<bool>("directOnly");
    QTest::addColumn<bool>("byIdentity");
    QTest::addColumn<bool>("found");
    // The list: A (with sub-lesson C, which has D) and B.
    QTest::newRow("direct child by name") << "B" << "" << true << false << true;
    QTest::newRow("grandchild, direct only") << "C" << "" << true << false << false;
    QTest::newRow("grandchild, any depth") << "C" << "" << false << false << true;
    QTest::newRow("two levels down") << "D" << "" << false << false << true;
    QTest::newRow("name differs in case") << "b" << "" << false << false << false;
    QTest::newRow("unknown") << "X" << "" << false << true << false;
    QTest::newRow("tree lesson at any depth") << "" << "D" << false << true << true;
    // C is A's child, not a member of {A, B}, so a direct-only search by identity misses it.
    QTest::newRow("tree lesson below, direct only") << "" << "C" << true << true << false;
    QTest::newRow("tree lesson at the top") << "" << "A" << true << true << true;
}

void TstControllers::containsLessonIn()
{
    QFETCH(QString, sought);
    QFETCH(QString, treeItem);
    QFETCH(bool, directOnly);
    QFETCH(bool, byIdentity);
    QFETCH(bool, found);
    LessonPool pool;
    CMXLection *a = pool.make(QStringLiteral("A"));
    CMXLection *b = pool.make(QStringLiteral("B"));
    CMXLection *c = pool.make(QStringLiteral("C"), a);
    CMXLection *d = pool.make(QStringLiteral("D"), c);
    const QMap<QString, CMXLection *> tree{{"A", a}, {"B", b}, {"C", c}, {"D", d}};

    // The probe goes into the pool's top list, never into {a, b}, so it is a distinct object from
    // every tree lesson.
    const CMXLection *lesson = treeItem.isEmpty() ? pool.make(sought) : tree.value(treeItem);
    CMXCtrlLection controller;
    QCOMPARE(controller.containsLessonIn(lesson, directOnly, byIdentity, {a, b}), found);
    // A null lesson is not found, here with identity matching at any depth.
    QVERIFY(!controller.containsLessonIn(nullptr, false, true, {a, b}));
}

void TstControllers::destroyReleasesWhatIsLeft()
{
    CMXDataHolder *h = CMXDataHolder::instance();
    destroyedUsers = 0;
    auto *first = new CountedUser;
    auto *second = new CountedUser;
    // The test expects appending users to make the last one appended the current user.
    h->users << first << second;
    QVERIFY(h->currentUser == second);

    // destroy must delete both users, and the next instance starts empty: no users, no current
    // user, no settings object.
    CMXDataHolder::destroy();
    QCOMPARE(destroyedUsers, 2);

    CMXDataHolder *fresh = CMXDataHolder::instance();
    QVERIFY(fresh->users.isEmpty());
    QVERIFY(fresh->currentUser == nullptr);
    QVERIFY(fresh->appSettings == nullptr);
}

QTEST_GUILESS_MAIN(TstControllers)
#include "tst_controllers.moc"
