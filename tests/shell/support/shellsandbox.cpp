/*
 * Builds one test's throwaway environment, plus small helpers that drive the program inside it.
 * The constructor points HOME and the XDG variables at folders in a temporary directory, keeping
 * the old values, and installs the recording messenger. The destructor clears the messenger, drops
 * the data holder and restores the variables. The path getters build on home(), which matches the
 * XDG data folder set here. addProfile destroys the holder after writing and reloadedDataHolder
 * destroys it before reading, so the code under test sees only what is on disk.
 */
#include "shellsandbox.h"

#include "app/cmxdataholder.h"
#include "cmxuserlogin.h"
#include "mxdrv2.h"
#include "records/cmxkategorie.h"
#include "records/cmxlection.h"
#include "startup.h"
#include "user/cmxuser.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <QFile>
#include <QSettings>

#include <memory>

namespace {

// Kept in step with the constructor's folders array and with m_saved; index 4, the runtime folder,
// is the one made owner-only.
const char *const kVariables[5] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                   "XDG_RUNTIME_DIR"};

} // namespace

ShellSandbox::ShellSandbox()
{
    const QString base = m_dir.path();
    const QString folders[5] = {base, base + "/.local/share", base + "/.config", base + "/.cache",
                                base + "/.run"};
    for (int i = 0; i < 5; ++i) {
        m_saved[i] = qgetenv(kVariables[i]);
        QDir().mkpath(folders[i]);
        qputenv(kVariables[i], QFile::encodeName(folders[i]));
    }
    // The XDG base-directory rules ask for the runtime folder to be accessible only by its owner,
    // and Qt warns when it is not.
    QFile::setPermissions(folders[4], QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CMXMessenger::setInstance(&messenger);
}

ShellSandbox::~ShellSandbox()
{
    // The messenger is a member that goes with the sandbox, so the global instance is cleared
    // before it disappears.
    CMXMessenger::setInstance(nullptr);
    CMXDataHolder::destroy();
    for (int i = 0; i < 5; ++i)
        qputenv(kVariables[i], m_saved[i]);
}

QString ShellSandbox::settingsFile() const
{
    return home() + "/.local/share/Kognitra/Kognitra.ini";
}

QString ShellSandbox::profilesFolder() const
{
    return home() + "/.local/share/Kognitra/profiles";
}

QString ShellSandbox::profileFile(const QString &name) const
{
    // For "Bert" this gives <home>/.local/share/Kognitra/profiles/Bert/Bert.profile.
    return profilesFolder() + '/' + name + '/' + name + ".profile";
}

QString ShellSandbox::errorLog() const
{
    return home() + "/.Kognitra/kognitra_errorlog.log";
}

void ShellSandbox::addProfile(const QString &name, const QString &password, int width, int height)
{
    CMXDataHolder *holder = CMXDataHolder::instance();
    holder->readSettings();
    auto *user = new CMXUser;
    user->addKategorie(CMXKategorie::unassigned());
    user->setName(name.toLatin1().toStdString());
    user->setPasswordDigest(passwordDigestOf(password));
    user->windowWidth = width;
    user->windowHeight = height;
    holder->addNewUser(user);
    // The program starts with nothing in memory.
    CMXDataHolder::destroy();
}

QByteArray profileRecord(const QString &name, const QString &password, const QString &lesson)
{
    CMXDataHolder *holder = CMXDataHolder::instance();
    // The current user is read before the CMXUser is built and written back after it, so whatever
    // building one does to the holder's current user is undone.
    CMXUser *current = holder->currentUser;
    CMXUser user;
    holder->currentUser = current;
    user.addKategorie(CMXKategorie::unassigned());
    user.setName(name.toLatin1().toStdString());
    user.setPasswordDigest(passwordDigestOf(password));
    if (!lesson.isEmpty()) {
        auto lection = std::make_unique<CMXLection>(lesson);
        lection->setKategorie(CMXKategorie::unassigned());
        user.addLectionToKategorie(lection);
    }
    ByteVector bytes;
    user.serialize(bytes);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

QAction *action(MXDRv2 &window, const char *name)
{
    return window.findChild<QAction *>(name);
}

void logIn(MXDRv2 &window, int index, const QString &password)
{
    window.loginPage->ui.comboBoxUser->setCurrentIndex(index);
    window.loginPage->ui.lineEdit->setText(password);
    window.loginPage->ui.ButtonLogin->click();
}

void ShellSandbox::setLastUser(const QString &name)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    // QSettings writes the value out when it goes out of scope at the end of this call.
    settings.setValue("LastUser", name);
}

std::unique_ptr<MXDRv2> ShellSandbox::startMainWindow()
{
    auto window = std::make_unique<MXDRv2>();
    loadSettingsAndProfiles(*window);
    window->show();
    return window;
}

CMXDataHolder *reloadedDataHolder()
{
    CMXDataHolder::destroy();
    CMXDataHolder *holder = CMXDataHolder::instance();
    holder->readSettings();
    if (!holder->readProfiles())
        QTest::qFail("the saved profiles could not be read", __FILE__, __LINE__);
    return holder;
}
