#pragma once

#include "encoding/serialization.h"

#include <cstddef>
#include <limits>
#include <string>

// Enciphers and deciphers profile bytes: AES-128-CBC with PKCS#7 padding,
// 16-character key and initialisation vector. Virtual so that tests can put
// a failing one in its place (CMXCtrlMain::cipherService).
class ProfileCipher
{
public:
    // The most bytes either direction takes: the cipher counts in int, and
    // the cipher text of as many bytes is up to a block longer.
    static constexpr std::size_t kMaxInputSize =
        static_cast<std::size_t>(std::numeric_limits<int>::max()) - 16;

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
    // The same without a second buffer: data is replaced by its cipher text
    // (it grows by the padding, so reserve 16 bytes beyond its size to spare
    // a reallocation) or by its plain text. On failure the answer is false and
    // data is wiped and emptied.
    virtual bool encryptInPlace(ByteVector &data, const char *key, const char *iv);
    virtual bool decryptInPlace(ByteVector &data, const char *key, const char *iv);
    // Failures are noted in this file (never keys or data).
    virtual void setLogFile(const std::string &path);

private:
    bool run(bool encrypting, const ByteVector &input, ByteVector **result, const char *key,
             const char *iv);
    // Enciphers or deciphers length bytes from in to out, which may be in
    // itself; out holds the output (at most length rounded up to the next
    // block beyond it). Answers the output length, or -1 with out to be wiped
    // by the caller.
    long long transform(bool encrypting, const unsigned char *in, std::size_t length,
                        unsigned char *out, const char *key, const char *iv);
    void note(const char *what) const;

    std::string m_logFile;
};
