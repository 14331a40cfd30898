#include "appidentity.h"
#include "attachments.h"
#include "cmxdataholder.h"
#include "cmxmessagebox.h"
#include "mxdrv2.h"
#include "startup.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>

#include <cstdlib>
#include <ctime>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt's texts first: a translator installed later is asked first, so the
    // program's own translation has the last word.
    loadQtTranslation();
    loadTranslation();

    QCoreApplication::setOrganizationName(QString::fromUtf8(kOrganisationName));
    QCoreApplication::setOrganizationDomain(QString::fromUtf8(kOrganisationDomain));
    QCoreApplication::setApplicationName(QString::fromUtf8(kApplicationName));

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setStyleSheet(applicationStyleSheet());

    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // Attachments opened by earlier runs that ended without cleaning up.
    Attachments::removeFoldersOfEarlierRuns(QDir::tempPath());

    CMXMessageBox messageBox;
    CMXMessenger::setInstance(&messageBox);

    int result = 0;
    {
        MXDRv2 window;
        loadSettingsAndProfiles(window);
        QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
        window.show();
        openNewUserOnFirstStart(window);
        result = app.exec();
    }

    // The data goes before the application object does.
    CMXMessenger::setInstance(nullptr);
    CMXDataHolder::destroy();
    Attachments::removePrivateFolder();
    return result;
}
