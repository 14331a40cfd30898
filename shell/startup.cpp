#include "startup.h"

#include "cmxdataholder.h"
#include "cmxuserlogin.h"
#include "mxdrv2.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

void loadTranslation(const QString &applicationFolder)
{
    const QString folder = applicationFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                       : applicationFolder;
    const QSettings init(folder + QStringLiteral("/init"), QSettings::IniFormat);
    const QString name =
        init.value(QStringLiteral("Language/KognitraLanguage"), QStringLiteral("stdlanguage.lng"))
            .toString();
    // Lives as long as the application; installed even when nothing loaded,
    // which leaves the built-in German texts.
    auto *translator = new QTranslator(QCoreApplication::instance());
    (void)translator->load(name, folder);
    QCoreApplication::installTranslator(translator);
}

bool loadQtTranslation(const QString &folder)
{
    const QString from =
        folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_de"), from)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QString applicationStyleSheet()
{
    QFile file(QStringLiteral(":/styles/win_stylesheet.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

void loadSettingsAndProfiles(MXDRv2 &window)
{
    CMXDataHolder::instance()->ctrlMain.setApplicationDir(QCoreApplication::applicationDirPath());
    window.readSettings();
    window.loadProfiles();
}

void openNewUserOnFirstStart(MXDRv2 &window)
{
    if (window.loginPage && window.loginPage->selectedUserName().isEmpty())
        window.showUserCreate();
}
