/*
 * Sets up the application and the shared message box, then runs the main window inside its own
 * scope. The window is therefore destroyed before the messenger is cleared, the data holder is
 * destroyed and the private attachment folder is removed.
 */
#include "app/cmxdataholder.h"
#include "cmxmessagebox.h"
#include "mxdrv2.h"
#include "startup.h"
#include "storage/attachments.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    prepareApplication(app, CStartupFolders::ofProgram());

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
