#include "encoding/cmxexception.h"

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
