// The profile cipher: AES-128-CBC with PKCS#7 padding, checked against
// cipher texts made independently with the openssl command-line tool.

#include "storage/profilecipher.h"

#include "bytebuilder.h"

#include <QTest>

#include <memory>

// Registers ByteVector with the meta-type system so QTest can use it as a data column type and
// QFETCH can read it back.
Q_DECLARE_METATYPE(ByteVector)

namespace {

// Key and IV are each 16 characters before the terminating NUL, the key and block size of AES-128;
// the refusal tests further down vary exactly this length.
const char kKey[] = "Kognitra-TestKey";
const char kIV[] = "0123456789abcdef";

// Owns a buffer that the cipher handed out.
struct Released
{
    // Holds a reference, so the cipher must outlive it; each test declares the service first, so
    // this is destroyed before it.
    ProfileCipher &cipher;
    // Set through its address by encrypt or decrypt and given back on destruction, so a buffer is
    // released even when a failing QVERIFY returns early; if the call fails it stays null, and
    // releasing null is covered by releaseOfNullIsHarmless.
    ByteVector *buffer = nullptr;
    ~Released() { cipher.releaseBuffer(buffer); }
};

} // namespace

class TstProfileCipher : public QObject
{
    Q_OBJECT

private slots:
    void knownCipherTexts_data();
    void knownCipherTexts();
    void roundTrip_data();
    void roundTrip();
    void refusesWhatDoesNotDecipher_data();
    void refusesWhatDoesNotDecipher();
    void refusesKeysOfWrongLength_data();
    void refusesKeysOfWrongLength();
    void releaseOfNullIsHarmless();
};

// The three rows cover the padding cases: no bytes, a part block and exactly one full block, which
// needs a whole extra block of padding.
void TstProfileCipher::knownCipherTexts_data()
{
    QTest::addColumn<ByteVector>("plain");
    QTest::addColumn<ByteVector>("cipher");
    // printf '<plain>' | openssl enc -aes-128-cbc -K <hex of key> -iv <hex of iv>
    QTest::newRow("empty: one block of padding")
        << ByteVector() << fromHex("361547c4207d229d750414baa509cde4");
    QTest::newRow("abc: padded to one block")
        << toVector("abc") << fromHex("8a5a3165c3ea74109f9048235684ffb0");
    QTest::newRow("one full block: a second block of padding")
        << toVector("Kognitra profile")
        << fromHex("0e2a2fe5d97e68a9aebf3097dc42f7bdb6566fedf23093c6a2980552e3e593fb");
}

void TstProfileCipher::knownCipherTexts()
{
    QFETCH(ByteVector, plain);
    QFETCH(ByteVector, cipher);
    ProfileCipher service;

    Released enciphered{service};
    QVERIFY(service.encrypt(plain, &enciphered.buffer, kKey, kIV, 0));
    QVERIFY(enciphered.buffer);
    QCOMPARE(*enciphered.buffer, cipher);

    Released deciphered{service};
    QVERIFY(service.decrypt(cipher, &deciphered.buffer, kKey, kIV, 0));
    QVERIFY(deciphered.buffer);
    QCOMPARE(*deciphered.buffer, plain);

    // In place: the same bytes both ways.
    ByteVector data = plain;
    // The in-place calls must give the same bytes as the buffered calls on both the way in and the
    // way out.
    QVERIFY(service.encryptInPlace(data, kKey, kIV));
    QCOMPARE(data, cipher);
    QVERIFY(service.decryptInPlace(data, kKey, kIV));
    QCOMPARE(data, plain);
}

void TstProfileCipher::roundTrip_data()
{
    QTest::addColumn<int>("size");
    // Sizes sit on both sides of the 16-byte block edges, plus two sizes that are not whole
    // blocks: 1000 is 62 blocks and 8 bytes.
    for (int size : {1, 15, 16, 17, 31, 32, 1000, 70001})
        QTest::addRow("%d bytes", size) << size;
}

void TstProfileCipher::roundTrip()
{
    QFETCH(int, size);
    ByteVector plain(static_cast<std::size_t>(size));
    // Since 37 is odd, any 256 consecutive bytes of this pattern are all different, so a shifted
    // or swapped block shows up; the first bytes are 11, 48, 85.
    for (int i = 0; i < size; ++i)
        plain[static_cast<std::size_t>(i)] = static_cast<unsigned char>((i * 37 + 11) & 0xff);
    ProfileCipher service;

    Released enciphered{service};
    // For example 15 bytes give 16, while 16 and 17 bytes both give 32.
    QVERIFY(service.encrypt(plain, &enciphered.buffer, kKey, kIV, 0));
    // PKCS#7 always adds 1 to 16 bytes.
    QCOMPARE(enciphered.buffer->size(), static_cast<std::size_t>((size / 16 + 1) * 16));

    Released deciphered{service};
    QVERIFY(service.decrypt(*enciphered.buffer, &deciphered.buffer, kKey, kIV, 0));
    QCOMPARE(*deciphered.buffer, plain);

    ByteVector data = plain;
    QVERIFY(service.encryptInPlace(data, kKey, kIV));
    QCOMPARE(data, *enciphered.buffer);
    QVERIFY(service.decryptInPlace(data, kKey, kIV));
    QCOMPARE(data, plain);
}

void TstProfileCipher::refusesWhatDoesNotDecipher_data()
{
    QTest::addColumn<ByteVector>("cipher");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("iv");
    // The 32-byte, two-block cipher text of the full-block row in knownCipherTexts.
    const ByteVector good =
        fromHex("0e2a2fe5d97e68a9aebf3097dc42f7bdb6566fedf23093c6a2980552e3e593fb");
    QTest::newRow("wrong key") << good << QByteArray("Kognitra-TestKez") << QByteArray(kIV);
    QTest::newRow("empty input") << ByteVector() << QByteArray(kKey) << QByteArray(kIV);
    // 31 bytes here and 33 bytes in the next row: neither is a whole number of blocks.
    QTest::newRow("not a whole block")
        << ByteVector(good.begin(), good.end() - 1) << QByteArray(kKey) << QByteArray(kIV);
    QTest::newRow("one byte more than whole blocks")
        << [&] { ByteVector b = good; b.push_back(0); return b; }() << QByteArray(kKey)
        << QByteArray(kIV);
    // The last block's padding byte no longer checks out.
    QTest::newRow("damaged last block")
        << [&] { ByteVector b = good; b[20] ^= 0x40; return b; }() << QByteArray(kKey)
        << QByteArray(kIV);
}

void TstProfileCipher::refusesWhatDoesNotDecipher()
{
    QFETCH(ByteVector, cipher);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, iv);
    ProfileCipher service;
    // A stale pointer must not survive a refusal.
    ByteVector stale;
    // The pointer starts at a live vector so the test can see that a refused decrypt sets it to
    // null rather than leaving it as it was.
    ByteVector *result = &stale;
    QVERIFY(!service.decrypt(cipher, &result, key.constData(), iv.constData(), 0));
    QVERIFY(result == nullptr);

    // In place, nothing half-deciphered is left behind.
    ByteVector data = cipher;
    QVERIFY(!service.decryptInPlace(data, key.constData(), iv.constData()));
    // A refused in-place call empties the vector.
    QVERIFY(data.empty());
}

void TstProfileCipher::refusesKeysOfWrongLength_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("iv");
    // The cipher gets only char pointers, so these rows differ only in where the NUL-terminated
    // string ends: 15, 17, 4 and 0 characters.
    QTest::newRow("short key") << QByteArray("fifteen-chars!!") << QByteArray(kIV);
    QTest::newRow("long key") << QByteArray("seventeen-chars!!") << QByteArray(kIV);
    QTest::newRow("short iv") << QByteArray(kKey) << QByteArray("0123");
    QTest::newRow("empty key") << QByteArray("") << QByteArray(kIV);
}

void TstProfileCipher::refusesKeysOfWrongLength()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, iv);
    ProfileCipher service;
    ByteVector *result = nullptr;
    QVERIFY(!service.encrypt(toVector("abc"), &result, key.constData(), iv.constData(), 0));
    QVERIFY(result == nullptr);
    QVERIFY(!service.decrypt(fromHex("8a5a3165c3ea74109f9048235684ffb0"), &result, key.constData(),
                             iv.constData(), 0));
    QVERIFY(result == nullptr);

    ByteVector plain = toVector("abc");
    QVERIFY(!service.encryptInPlace(plain, key.constData(), iv.constData()));
    // A refused in-place encryption also empties its input.
    QVERIFY(plain.empty());
    ByteVector cipher = fromHex("8a5a3165c3ea74109f9048235684ffb0");
    QVERIFY(!service.decryptInPlace(cipher, key.constData(), iv.constData()));
    QVERIFY(cipher.empty());
}

void TstProfileCipher::releaseOfNullIsHarmless()
{
    ProfileCipher service;
    service.releaseBuffer(nullptr);
}

QTEST_GUILESS_MAIN(TstProfileCipher)
#include "tst_profilecipher.moc"
