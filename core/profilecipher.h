#pragma once

#include "serialization.h"

#include <string>

// Enciphers and deciphers profile bytes: AES-128-CBC with PKCS#7 padding,
// 16-character key and initialisation vector. Virtual so that tests can put
// a failing one in its place (CMXCtrlMain::setCipher).
class ProfileCipher
{
public:
    ProfileCipher();
    virtual ~ProfileCipher();
    ProfileCipher(const ProfileCipher &) = delete;
    ProfileCipher &operator=(const ProfileCipher &) = delete;

    // On success *result is a new buffer that the caller hands back with
    // releaseBuffer. On failure the answer is false and *result is null.
    // key and iv are 16 characters, zero-terminated; flags is unused (0).
    virtual bool encrypt(const ByteVector &plain, ByteVector **result, const char *key,
                         const char *iv, int flags);
    // Refuses (false, no buffer) cipher text that does not decipher to
    // correctly padded data, e.g. under a wrong key or for damaged bytes.
    virtual bool decrypt(const ByteVector &cipher, ByteVector **result, const char *key,
                         const char *iv, int flags);
    virtual void releaseBuffer(ByteVector *buffer);
    // Failures are noted in this file (never keys or data).
    virtual void setLogFile(const std::string &path);

private:
    bool run(bool encrypting, const ByteVector &input, ByteVector **result, const char *key,
             const char *iv);
    void note(const char *what) const;

    std::string m_logFile;
};
