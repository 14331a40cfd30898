/*
 * Gives the main controller its own profile cipher and reports the writable generic data folder
 * with backslashes turned into forward slashes.
 */
#include "app/cmxctrlmain.h"

#include "learning/cmxlearnvocablemodel.h"

#include <QStandardPaths>

CMXCtrlMain::CMXCtrlMain()
    : cipherService(std::make_unique<ProfileCipher>())
{
}

CMXCtrlMain::~CMXCtrlMain() = default;

QString CMXCtrlMain::appDataFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder;
}
