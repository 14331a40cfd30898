/*
 * Runs AES-128-CBC through OpenSSL's EVP interface. encrypt and decrypt both go to run, which
 * checks the key, the IV and the input size, sets up a context and ciphers in one pass into a new
 * buffer. The caller takes that buffer and frees it with releaseBuffer. Failures after the result
 * pointer is checked leave *result null and are written through note. note appends to the
 * configured log file under the shared log mutex, passes the line to writeErrorLog when that file
 * is the error log, and stays silent when no file is set.
 */
#include "profilecipher.h"

#include "errorlog.h"

#include <QFile>
#include <QMutexLocker>

#include <openssl/err.h>
#include <openssl/evp.h>

#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr std::size_t kKeyLength = 16;
constexpr std::size_t kBlockSize = 16;

struct ContextFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// Exactly 16 characters before the terminating zero.
bool validSecret(const char *text)
{
    // strnlen reads at most 17 characters, and the length must be exactly 16.
    return text && strnlen(text, kKeyLength + 1) == kKeyLength;
}

} // namespace

ProfileCipher::ProfileCipher() = default;

ProfileCipher::~ProfileCipher() = default;

bool ProfileCipher::encrypt(const ByteVector &plain, ByteVector **result, const char *key,
                            const char *iv, int /*flags*/)
{
    return run(true, plain, result, key, iv);
}

bool ProfileCipher::decrypt(const ByteVector &cipher, ByteVector **result, const char *key,
                            const char *iv, int /*flags*/)
{
    return run(false, cipher, result, key, iv);
}

void ProfileCipher::releaseBuffer(ByteVector *buffer)
{
    delete buffer;
}

void ProfileCipher::setLogFile(const std::string &path)
{
    m_logFile = path;
}

bool ProfileCipher::run(bool encrypting, const ByteVector &input, ByteVector **result,
                        const char *key, const char *iv)
{
    // A null result pointer is refused before anything is written through it.
    if (!result)
        return false;
    *result = nullptr;

    if (!validSecret(key) || !validSecret(iv)) {
        note("key or initialisation vector does not hold 16 characters");
        return false;
    }
    // EVP counts in int; cipher text is whole blocks and never empty.
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - kBlockSize) {
        note("input too large");
        return false;
    }
    // Padded CBC cipher text is a positive multiple of 16 bytes, so 33 bytes are refused here
    // without calling OpenSSL.
    if (!encrypting && (input.empty() || input.size() % kBlockSize != 0)) {
        note("decryption refused: cipher text is not a whole number of blocks");
        return false;
    }

    ContextPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) {
        note("no cipher context");
        return false;
    }
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key);
    const auto *ivBytes = reinterpret_cast<const unsigned char *>(iv);
    const int ready = encrypting
        ? EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes)
        : EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes);
    if (ready != 1) {
        // Clearing the error queue keeps this failure's entries from lingering for later OpenSSL
        // calls.
        ERR_clear_error();
        note("cipher set-up failed");
        return false;
    }

    // The buffer is one block larger than the input, because encryption pads by 1 to 16 bytes; 32
    // input bytes give 48.
    auto output = std::make_unique<ByteVector>(input.size() + kBlockSize);
    int written = 0;
    int last = 0;
    const int inputLength = static_cast<int>(input.size());
    bool ok;
    if (encrypting) {
        ok = EVP_EncryptUpdate(ctx.get(), output->data(), &written, input.data(), inputLength) == 1
             && EVP_EncryptFinal_ex(ctx.get(), output->data() + written, &last) == 1;
    } else {
        ok = EVP_DecryptUpdate(ctx.get(), output->data(), &written, input.data(), inputLength) == 1
             && EVP_DecryptFinal_ex(ctx.get(), output->data() + written, &last) == 1;
    }
    // The queue is cleared on success as well, so nothing from this run stays in OpenSSL's
    // per-thread error queue.
    ERR_clear_error();
    if (!ok) {
        // Wipe whatever was deciphered before the padding check failed.
        OPENSSL_cleanse(output->data(), output->size());
        note(encrypting ? "encryption failed" : "decryption refused: the padding does not check out "
                                                "(wrong key or damaged data)");
        return false;
    }
    // The buffer is trimmed to what Update and Final wrote; after decryption it is shorter than
    // the input by the padding removed.
    output->resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    *result = output.release();
    return true;
}

void ProfileCipher::note(const char *what) const
{
    if (m_logFile.empty())
        return;
    const QString text = QStringLiteral("ProfileCipher: ") + QString::fromLatin1(what);
    const QString path = QFile::decodeName(QByteArray::fromStdString(m_logFile));
    if (path == errorLogPath()) {
        writeErrorLog(text);
        return;
    }
    // The lock is held over the open and the write, so lines from several threads do not
    // interleave in the file.
    QMutexLocker locker(&CSingleton::instance()->logMutex());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(text.toLocal8Bit() + "\r\n");
}
