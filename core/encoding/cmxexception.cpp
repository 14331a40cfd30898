/*
 * Builds exceptions from a wide or a narrow text and returns their text, preferring the wide one.
 */
#include "encoding/cmxexception.h"

#include "encoding/exceptiontext.h"
#include "encoding/latin1.h"

CMXException::CMXException()
    : message(QStringLiteral("CMXException occured, no description was given."))
{
}

CMXException::CMXException(const QString &text)
    : message(text)
{
}

CMXException::CMXException(const std::string &text)
    : narrowMessage(text)
{
}

CMXDeserializationException::CMXDeserializationException(const QString &text)
    : CMXException(text)
{
}

QString exceptionText(const CMXException &e)
{
    // The std::string constructor leaves message empty, so only then is narrowMessage read as
    // Latin-1.
    if (!e.message.isEmpty())
        return e.message;
    return latin1ToQString(e.narrowMessage);
}
