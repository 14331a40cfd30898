// A profiles folder read by the store: the input is one user's profile file
// in a scratch profiles folder. An input beginning with "3" is enciphered
// first under the built-in key, so that the fuzzer reaches the record
// reader behind the cipher; "3" twice puts the rest in unchanged. An input
// "sparse:" followed by a size in decimal beyond the profile size bound
// makes a profile of that size that takes no disk space, for the size guard.

#include "fuzzsupport.h"

#include "app/cmxdataholder.h"
#include "encoding/cmxexception.h"
#include "storage/profilecipher.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::setUp(argc, argv);
    CMXDataHolder *h = CMXDataHolder::instance();
    if (!h->appSettings)
        h->appSettings = new CMXAppSettings;
    h->appSettings->setProfilesPath(fuzzsupport::scratch().path() + QStringLiteral("/profiles"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CMXDataHolder *h = CMXDataHolder::instance();
    const QString profiles = h->profilesFolder();
    QDir(profiles).removeRecursively();
    QDir().mkpath(profiles + QStringLiteral("/fuzz"));

    QByteArray file(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    qint64 sparseSize = 0;
    if (file.startsWith("sparse:")) {
        bool ok = false;
        const qint64 wanted = file.mid(7).toLongLong(&ok);
        if (ok && wanted > CMXDataHolder::kMaxProfileFileSize && wanted < (qint64(1) << 40))
            sparseSize = wanted;
    }
    if (sparseSize) {
        file.clear();
    } else if (file.startsWith("33")) {
        file.remove(0, 1);
    } else if (file.startsWith('3')) {
        const ByteVector plain(data + 1, data + size);
        ByteVector *enciphered = nullptr;
        ProfileCipher &cipher = h->ctrlMain.cipher();
        const std::string key = h->retrieveKey(3);
        const std::string iv = h->retrieveIV(3);
        if (cipher.encrypt(plain, &enciphered, key.c_str(), iv.c_str(), 0) && enciphered)
            file = QByteArray("3")
                   + QByteArray(reinterpret_cast<const char *>(enciphered->data()),
                                static_cast<qsizetype>(enciphered->size()));
        cipher.releaseBuffer(enciphered);
    }
    QFile out(h->profileFilePath(QStringLiteral("fuzz")));
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()
        || (sparseSize && !out.resize(sparseSize)))
        return 0;
    out.close();

    try {
        h->readProfiles();
    } catch (const CMXException &) {
    }
    h->deleteAllUsers();
    h->currentUser = nullptr;
    fuzzsupport::trimErrorLog();
    return 0;
}
