#pragma once

#include <QString>

#include <string>

// User and category names are 8-bit Latin-1 text in the records.
QString latin1ToQString(const std::string &text);
