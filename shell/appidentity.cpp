/*
 * Slices the decimal version number into digit groups for display.
 */
#include "appidentity.h"

#include "encoding/version.h"

QString versionText()
{
    const QString n = QString::number(kProgramVersion);
    return n.mid(0, 1) + QLatin1Char('.') + n.mid(1, 2) + QStringLiteral(".7");
}
