/*
 * Turns 8-bit record text into a QString, one character per byte.
 */
#include "encoding/latin1.h"

QString latin1ToQString(const std::string &text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
