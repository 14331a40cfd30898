#include "app/cmxctrlmain.h"

#include "learning/cmxlearnvocablemodel.h"

#include <QStandardPaths>

CMXCtrlMain::CMXCtrlMain()
    : cipherService(std::make_unique<ProfileCipher>())
{
}

CMXCtrlMain::~CMXCtrlMain()
{
    delete learnModel;
}

QString CMXCtrlMain::appDataFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder;
}
