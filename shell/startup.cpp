#include "startup.h"

#include "app/cmxdataholder.h"
#include "appidentity.h"
#include "cmxuserlogin.h"
#include "mxdrv2.h"
#include "storage/attachments.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QSettings>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdlib>
#include <ctime>

namespace {

// The language a translation gives the program: its own, German (the
// built-in texts) when it loaded nothing or names no language.
QLocale programLanguage(const QTranslator &translation)
{
    if (translation.isEmpty() || translation.language().isEmpty())
        return QLocale(QLocale::German, QLocale::Germany);
    return QLocale(translation.language());
}

} // namespace

CStartupFolders CStartupFolders::ofProgram()
{
    return {QCoreApplication::applicationDirPath(),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath), QDir::tempPath()};
}

void prepareApplication(QApplication &app, const CStartupFolders &folders)
{
    loadTranslation(folders.application, folders.qtTranslations);

    QCoreApplication::setOrganizationName(QString::fromUtf8(kOrganisationName));
    QCoreApplication::setOrganizationDomain(QString::fromUtf8(kOrganisationDomain));
    QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationName));

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setStyleSheet(applicationStyleSheet());

    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // Attachments opened by earlier runs that ended without cleaning up.
    Attachments::removeFoldersOfEarlierRuns(folders.temp);
}

void loadTranslation(const QString &applicationFolder, const QString &qtFolder)
{
    const QSettings init(applicationFolder + QStringLiteral("/init"), QSettings::IniFormat);
    const QString name =
        init.value(QStringLiteral("Language/KognitraLanguage"), QStringLiteral("stdlanguage.lng"))
            .toString();
    // Lives as long as the application; installed even when nothing loaded,
    // which leaves the built-in German texts.
    auto *translation = new QTranslator(QCoreApplication::instance());
    (void)translation->load(name, applicationFolder);

    const QLocale language = programLanguage(*translation);
    QLocale::setDefault(language);
    // Qt's texts first: a translator installed later is asked first, so the
    // program's own translation has the last word.
    loadQtTranslation(language, qtFolder);
    QCoreApplication::installTranslator(translation);
}

bool loadQtTranslation(const QLocale &language, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(language, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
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
