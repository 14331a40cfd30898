#pragma once

#include "encoding/cmxexception.h"

#include <QString>

// The text a handler shows or logs for an exception: its Qt message, or its
// 8-bit message when it was built from one.
inline QString exceptionText(const CMXException &e)
{
    if (!e.message.isEmpty())
        return e.message;
    return QString::fromLatin1(e.narrowMessage.data(),
                             static_cast<qsizetype>(e.narrowMessage.size()));
}
