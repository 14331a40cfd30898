#include "app/cmxdataholder.h"

#include "storage/processlauncher.h"
#include "user/cmxuser.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>

#include <cstdlib>

CMXDataHolder *CMXDataHolder::s_instance = nullptr;

CMXDataHolder *CMXDataHolder::instance()
{
    if (!s_instance) {
        static bool exitHookRegistered = false;
        if (!exitHookRegistered) {
            exitHookRegistered = true;
            std::atexit([] { CMXDataHolder::destroy(); });
        }
        s_instance = new CMXDataHolder;
    }
    return s_instance;
}

void CMXDataHolder::destroy()
{
    // The pointer stays valid while the destructor runs: a user destroyed
    // there clears currentUser through instance().
    delete s_instance;
    s_instance = nullptr;
}

CMXDataHolder::CMXDataHolder() = default;

CMXDataHolder::~CMXDataHolder()
{
    // The main window normally empties the list when it closes; whatever is
    // left is released here so that nothing outlives its owner.
    deleteAllUsers();
    currentUser = nullptr;
    delete appSettings;
    appSettings = nullptr;
}

CardFont standardCardFont()
{
    CardFont font;
    if (CMXAppSettings *settings = CMXDataHolder::instance()->appSettings) {
        font.family = settings->defaultFontFamily();
        if (settings->StandardFontSize < 1)
            settings->StandardFontSize = font.pointSize;
        font.pointSize = settings->StandardFontSize;
    }
    return font;
}

uint8_t maskForMethod(int32_t methodId)
{
    const CMXUser *user = CMXDataHolder::instance()->currentUser;
    return user ? user->options.maskForMethod(methodId) : 0;
}

void CMXDataHolder::showHelp(int page)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/help.exe");
    qDebug().noquote() << QStringLiteral("starting %1 ...").arg(program);
    CMXProcessLauncher::instance()->start(helpProcess, program,
                                          {QStringLiteral("-show"), QString::number(page)});
}
