#pragma once

#include "encoding/cmxexception.h"

#include <QString>

// The text a handler shows or logs for an exception: its Qt message, or its
// 8-bit message when it was built from one.
QString exceptionText(const CMXException &e);
