#pragma once

#include <QString>
#include <string>

// The program's exception for fatal storage problems. Thrown by value,
// caught by reference.
class CMXException
{
public:
    CMXException();
    explicit CMXException(const QString &text);
    // Keeps the text in narrowMessage only; message stays empty.
    explicit CMXException(const std::string &text);
    CMXException(const CMXException &other) = default;
    CMXException &operator=(const CMXException &other) = default;
    ~CMXException() = default;

    void setMessage(const QString &text) { message = text; }

    QString message;
    std::string narrowMessage;
};

// Short or damaged byte vectors.
class CMXDeserializationException : public CMXException
{
public:
    explicit CMXDeserializationException(const QString &text);
    CMXDeserializationException(const CMXDeserializationException &other) = default;
    ~CMXDeserializationException() = default;
};

// A new user whose profile another program has made in the meantime.
class CMXNameTakenException : public CMXException
{
public:
    explicit CMXNameTakenException(const QString &text) : CMXException(text) {}
};
