/*
 * Wraps OpenSSL's EVP interface for AES-128-CBC over byte vectors. encrypt and decrypt go through
 * run, which allocates an output one block longer than the input, while the in-place variants
 * reuse the caller's vector. All four reach transform, which checks key, initialisation vector and
 * length, drives one EVP context through init, update and final, and answers a byte count or -1.
 * Failures in transform go to note, which appends a line to the configured log file, or to the
 * program's error log when that is the same path.
 */
#include "storage/profilecipher.h"

#include "storage/errorlog.h"

#include <QFile>
#include <QMutexLocker>

#include <openssl/err.h>
#include <openssl/evp.h>

#include <cstring>
#include <memory>

namespace {

constexpr std::size_t kKeyLength = 16;
constexpr std::size_t kBlockSize = 16;
static_assert(ProfileCipher::kMaxInputSize
              == static_cast<std::size_t>(std::numeric_limits<int>::max()) - kBlockSize);

struct ContextFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// Exactly 16 characters before the terminating zero.
bool validSecret(const char *text)
{
    // strnlen reads at most 17 bytes, so a longer string answers 17 and is refused without being
    // scanned to its end.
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

bool ProfileCipher::encryptInPlace(ByteVector &data, const char *key, const char *iv)
{
    const std::size_t length = data.size();
    // PKCS#7 always pads, by 1 to 16 bytes.
    data.resize(length + kBlockSize - length % kBlockSize);
    const long long written = transform(true, data.data(), length, data.data(), key, iv);
    if (written < 0 || static_cast<std::size_t>(written) != data.size()) {
        // Wiped before clear(), so partly enciphered bytes are overwritten, not just dropped.
        OPENSSL_cleanse(data.data(), data.size());
        data.clear();
        return false;
    }
    return true;
}

bool ProfileCipher::decryptInPlace(ByteVector &data, const char *key, const char *iv)
{
    const long long written = transform(false, data.data(), data.size(), data.data(), key, iv);
    if (written < 0) {
        OPENSSL_cleanse(data.data(), data.size());
        data.clear();
        return false;
    }
    // Drops the padding: the 32 cipher bytes of a 20-byte plain text answer 20.
    data.resize(static_cast<std::size_t>(written));
    return true;
}

bool ProfileCipher::run(bool encrypting, const ByteVector &input, ByteVector **result,
                        const char *key, const char *iv)
{
    if (!result)
        return false;
    *result = nullptr;
    // One block of headroom holds the padding that encryption adds; decryption never needs more
    // than its input.
    auto output = std::make_unique<ByteVector>(input.size() + kBlockSize);
    const long long written =
        transform(encrypting, input.data(), input.size(), output->data(), key, iv);
    if (written < 0) {
        // Whatever was deciphered before the padding check failed.
        OPENSSL_cleanse(output->data(), output->size());
        return false;
    }
    // Trims the headroom before ownership passes to the caller, who frees the buffer with
    // releaseBuffer.
    output->resize(static_cast<std::size_t>(written));
    *result = output.release();
    return true;
}

long long ProfileCipher::transform(bool encrypting, const unsigned char *in, std::size_t length,
                                   unsigned char *out, const char *key, const char *iv)
{
    if (!validSecret(key) || !validSecret(iv)) {
        note("key or initialisation vector does not hold 16 characters");
        return -1;
    }
    // Cipher text is whole blocks and never empty.
    if (length > kMaxInputSize) {
        note("input too large");
        return -1;
    }
    if (!encrypting && (length == 0 || length % kBlockSize != 0)) {
        note("decryption refused: cipher text is not a whole number of blocks");
        return -1;
    }

    ContextPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) {
        note("no cipher context");
        return -1;
    }
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key);
    const auto *ivBytes = reinterpret_cast<const unsigned char *>(iv);
    const int ready = encrypting
        ? EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes)
        : EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, keyBytes, ivBytes);
    if (ready != 1) {
        ERR_clear_error();
        note("cipher set-up failed");
        return -1;
    }

    // Both directions work in place: EVP accepts out == in, and with CBC the
    // output never runs ahead of the input.
    int written = 0;
    int last = 0;
    const int inputLength = static_cast<int>(length);
    bool ok;
    if (encrypting) {
        ok = EVP_EncryptUpdate(ctx.get(), out, &written, in, inputLength) == 1
             && EVP_EncryptFinal_ex(ctx.get(), out + written, &last) == 1;
    } else {
        ok = EVP_DecryptUpdate(ctx.get(), out, &written, in, inputLength) == 1
             && EVP_DecryptFinal_ex(ctx.get(), out + written, &last) == 1;
    }
    // Empties OpenSSL's per-thread error queue on success too, so a refused padding check leaves
    // nothing for later OpenSSL calls to find.
    ERR_clear_error();
    if (!ok) {
        note(encrypting ? "encryption failed" : "decryption refused: the padding does not check out "
                                                "(wrong key or damaged data)");
        return -1;
    }
    // Encrypting 20 bytes: update writes 16 and final writes the padded last block, 16 more, 32 in
    // all. Deciphering those 32: update holds back the last block and writes 16, and final writes
    // the 4 bytes left after padding, 20 in all.
    return static_cast<long long>(written) + last;
}

void ProfileCipher::note(const char *what) const
{
    // With no log file set, failures stay silent.
    if (m_logFile.empty())
        return;
    const QString text = QStringLiteral("ProfileCipher: ") + QString::fromLatin1(what);
    const QString path = QFile::decodeName(QByteArray::fromStdString(m_logFile));
    if (path == errorLogPath()) {
        writeErrorLog(text);
        return;
    }
    // Appends under the mutex CSingleton provides; a file that cannot be opened is skipped without
    // report.
    QMutexLocker locker(&CSingleton::instance()->logMutex());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(text.toLocal8Bit() + "\r\n");
}
