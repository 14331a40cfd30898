#pragma once

#include "serialization.h"

#include <string>

// Enciphers and deciphers profile bytes: AES-128-CBC with PKCS#7 padding,
// 16-character key and initialisation vector.
class ProfileCipher
{
public:
    ProfileCipher();
    virtual ~ProfileCipher();

    // On success *result is a new buffer that the caller hands back with
    // releaseBuffer. key and iv are 16 characters, zero-terminated.
    virtual bool encrypt(const ByteVector &plain, ByteVector **result, const char *key,
                         const char *iv, int flags);
    virtual bool decrypt(const ByteVector &cipher, ByteVector **result, const char *key,
                         const char *iv, int flags);
    virtual void releaseBuffer(ByteVector *buffer);
    virtual void setLogFile(const std::string &path);

private:
    std::string m_logFile;
};
