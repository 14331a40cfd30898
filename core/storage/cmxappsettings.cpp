// The program settings record; CMXDataHolder reads and writes it
// (cmxdataholder_settings.cpp).

#include "storage/cmxappsettings.h"

bool autoUpdateEnabled = false;

QString CMXAppSettings::defaultFontFamily()
{
    if (StandardFontFamily.isEmpty())
        StandardFontFamily = QStringLiteral("Times New Roman");
    return StandardFontFamily;
}
