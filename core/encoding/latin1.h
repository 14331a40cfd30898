#pragma once

#include <QString>

#include <string>

// User and category names are 8-bit Latin-1 text in the records.
inline QString latin1ToQString(const std::string &text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
