#include "cmxexception.h"
#include "cmxprogramoptions.h"
#include "messagefactory.h"
#include "messages.h"

#include <QtTest>

#include <memory>

namespace {

// Builds expected byte vectors field by field, little-endian.
class Bytes
{
public:
    Bytes &u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes &i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    Bytes &u16(uint16_t v)
    {
        data.push_back(static_cast<unsigned char>(v & 0xFF));
        data.push_back(static_cast<unsigned char>(v >> 8));
        return *this;
    }
    Bytes &u8(int v)
    {
        data.push_back(static_cast<unsigned char>(v));
        return *this;
    }
    Bytes &str(const QByteArray &text)
    {
        u32(static_cast<uint32_t>(text.size()));
        for (char c : text)
            u8(static_cast<unsigned char>(c));
        return *this;
    }
    Bytes &header(uint16_t type) { return u16(type).u32(1); }
    Bytes &add(const Bytes &other)
    {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return *this;
    }
    // Frame in front: total length with the frame, then CA FE.
    Bytes framed() const
    {
        Bytes b;
        b.u32(static_cast<uint32_t>(data.size() + 6)).u8(0xCA).u8(0xFE);
        b.add(*this);
        return b;
    }

    ByteVector data;
};

QByteArray qb(const ByteVector &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), qsizetype(v.size()));
}

ByteVector vec(const QByteArray &a)
{
    return ByteVector(a.begin(), a.end());
}

// The 72-byte options record: method 0, language 1, days 2..7, reserved
// words 0, 20 cards a day, combo index 4.
Bytes optionsRecord()
{
    Bytes b;
    b.u32(100).i32(0).i32(0).i32(1);
    for (int d = 2; d <= 7; ++d)
        b.i32(d);
    for (int i = 0; i < 6; ++i)
        b.i32(0);
    b.i32(20).i32(4);
    return b;
}

Bytes loginBytes()
{
    Bytes b;
    b.header(4).str("max").str("pw").u8(1).u32(7);
    return b;
}

Bytes lectionBytes()
{
    Bytes b;
    b.header(2).u32(3).u8(0xAA).u8(0xBB).u8(0xCC);
    return b;
}

// An account record nested in a file list.
Bytes accountBytes()
{
    Bytes b;
    b.header(0).str("max").str("").u8(0).u32(0xDEADBEEF);
    return b;
}

Bytes fileHolderBytes(bool withOptions)
{
    Bytes b;
    b.header(0);
    b.header(0).str("a.lec").u32(1).u32(2).i32(-3);
    b.u32(2).u8(0x10).u8(0x20);
    b.u8(withOptions ? 1 : 0);
    if (withOptions)
        b.add(optionsRecord());
    return b;
}

Bytes fileListBytes()
{
    Bytes b;
    b.header(3).add(accountBytes()).u32(2);
    b.add(fileHolderBytes(false)).add(fileHolderBytes(true));
    b.u16(0x1234).u32(0x01020304);
    return b;
}

// Create-account with empty strings, false, 0 and an empty payload.
Bytes emptyCreateAccountBytes()
{
    Bytes b;
    b.u32(29).u8(0xCA).u8(0xFE).header(5).u32(0).u32(0).u8(0).u32(0).u32(0);
    return b;
}

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void writesRequests();
    void writesReplies();
    void createAccountExample();
    void framePutsLengthAndMarkerInFront();
    void readsRecordsUnframed();
    void fileHolderWithOptions();
    void factoryBuildsFramedMessages_data();
    void factoryBuildsFramedMessages();
    void factoryRefuses_data();
    void factoryRefuses();
    void frameCheck_data();
    void frameCheck();
    void partlyReadFileListIsReleased();
};

void TestMessages::writesRequests()
{
    CLoginMessage login;
    login.accountName = "max";
    login.accountPassword = "pw";
    login.accountFlag = true;
    login.accountValue = 7;
    ByteVector out;
    login.serialize(out);
    QCOMPARE(qb(out), qb(loginBytes().data));

    CCreateAccountMessage create;
    create.accountName = "ab";
    create.accountValue = 0x0100;
    create.payload = {0x01, 0x02};
    // Bytes already in the vector stay outside the frame.
    ByteVector framed{0x77};
    create.serialize(framed);
    Bytes expected;
    expected.u8(0x77);
    Bytes body;
    body.header(5).str("ab").str("").u8(0).u32(0x0100).u32(2).u8(1).u8(2);
    expected.add(body.framed());
    QCOMPARE(qb(framed), qb(expected.data));
}

void TestMessages::writesReplies()
{
    CLectionMessage lection;
    lection.lectionBytes = {0xAA, 0xBB, 0xCC};
    ByteVector out;
    lection.serialize(out);
    QCOMPARE(qb(out), qb(lectionBytes().data));

    CFileListMessage list;
    list.account.accountName = "max";
    list.account.accountValue = 0xDEADBEEF;
    for (bool withOptions : {false, true}) {
        auto *file = new CServerFileHolder;
        file->headerInfo.fileName = "a.lec";
        file->headerInfo.firstNumber = 1;
        file->headerInfo.secondNumber = 2;
        file->headerInfo.signedNumber = -3;
        file->contents = {0x10, 0x20};
        if (withOptions) {
            file->options = new CMXProgramOptions;
            file->options->setSelectedMethod(0);
            file->options->languageIndex = 1;
            for (int i = 0; i < 6; ++i)
                file->options->daysPerBox[i] = i + 2;
            file->options->cardsPerDay = 20;
            file->options->cardsPerDayComboIndex = 4;
        }
        list.files.append(file);
    }
    list.listShort = 0x1234;
    list.listWord = 0x01020304;
    out.clear();
    list.serialize(out);
    QCOMPARE(qb(out), qb(fileListBytes().data));
}

void TestMessages::createAccountExample()
{
    CCreateAccountMessage empty;
    ByteVector out;
    empty.serialize(out);
    QCOMPARE(out.size(), size_t(29));
    QCOMPARE(qb(out), qb(emptyCreateAccountBytes().data));

    CCreateAccountMessage read;
    read.accountName = "stale";
    QCOMPARE(read.deserialize(out, 0), 29u);
    QCOMPARE(read.messageType, uint16_t(5));
    QCOMPARE(read.headerWord, uint32_t(1));
    QCOMPARE(read.accountFlag, false);
    QCOMPARE(read.accountValue, uint32_t(0));
    QVERIFY(read.payload.empty());
}

void TestMessages::framePutsLengthAndMarkerInFront()
{
    ByteVector bytes{0x01, 0x02, 0x03};
    encodeMessageVerification(bytes);
    QCOMPARE(qb(bytes), qb(ByteVector{9, 0, 0, 0, 0xCA, 0xFE, 0x01, 0x02, 0x03}));
    QCOMPARE(decodeMessageVerification(bytes, 0), 6u);
    QCOMPARE(verificationMarker(), (ByteVector{0xCA, 0xFE}));
    QVERIFY(verifyMarker(ByteVector{0xCA, 0xFE}, verificationMarker()));
    QVERIFY(!verifyMarker(ByteVector{0xCA}, verificationMarker()));
    QVERIFY(!verifyMarker(ByteVector{0xCA, 0xFF}, verificationMarker()));
}

void TestMessages::readsRecordsUnframed()
{
    // Each record read behind two bytes of other data.
    auto at2 = [](const Bytes &b) {
        ByteVector in{0xEE, 0xEE};
        in.insert(in.end(), b.data.begin(), b.data.end());
        return in;
    };

    CLoginMessage login;
    QCOMPARE(login.deserialize(at2(loginBytes()), 2), unsigned(loginBytes().data.size()));
    QCOMPARE(login.messageType, uint16_t(4));
    QCOMPARE(login.accountName, std::string("max"));
    QCOMPARE(login.accountPassword, std::string("pw"));
    QCOMPARE(login.accountFlag, true);
    QCOMPARE(login.accountValue, uint32_t(7));

    CLectionMessage lection;
    QCOMPARE(lection.deserialize(at2(lectionBytes()), 2), unsigned(lectionBytes().data.size()));
    QCOMPARE(lection.lectionBytes, (ByteVector{0xAA, 0xBB, 0xCC}));

    CFileListMessage list;
    QCOMPARE(list.deserialize(at2(fileListBytes()), 2), unsigned(fileListBytes().data.size()));
    QCOMPARE(list.messageType, uint16_t(3));
    QCOMPARE(list.account.accountName, std::string("max"));
    QCOMPARE(list.account.accountValue, uint32_t(0xDEADBEEF));
    QCOMPARE(list.files.size(), 2);
    QCOMPARE(list.files.at(0)->headerInfo.fileName, std::string("a.lec"));
    QCOMPARE(list.files.at(0)->headerInfo.secondNumber, uint32_t(2));
    QCOMPARE(list.files.at(0)->headerInfo.signedNumber, int32_t(-3));
    QCOMPARE(list.files.at(0)->contents, (ByteVector{0x10, 0x20}));
    QCOMPARE(list.files.at(0)->options, nullptr);
    QVERIFY(list.files.at(1)->options != nullptr);
    QCOMPARE(list.listShort, uint16_t(0x1234));
    QCOMPARE(list.listWord, uint32_t(0x01020304));
}

void TestMessages::fileHolderWithOptions()
{
    const ByteVector in = fileHolderBytes(true).data;
    CServerFileHolder holder;
    QCOMPARE(holder.deserialize(in, 0), unsigned(in.size()));
    QVERIFY(holder.options);
    QCOMPARE(holder.options->selectedMethodId, 0);
    QCOMPARE(holder.options->languageIndex, 1);
    QCOMPARE(holder.options->cardsPerDay, 20);
    QCOMPARE(holder.options->cardsPerDayComboIndex, 4);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(holder.options->daysPerBox[i], i + 2);

    // Written back: the flag 1 and the same 72-byte record.
    ByteVector out;
    holder.serialize(out);
    QCOMPARE(qb(out), qb(in));
    const ByteVector record = optionsRecord().data;
    QCOMPARE(record.size(), size_t(72));
    QCOMPARE(out[out.size() - 73], static_cast<unsigned char>(1));
}

void TestMessages::factoryBuildsFramedMessages_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("type");

    QTest::newRow("create account") << qb(emptyCreateAccountBytes().data) << 5;
    QTest::newRow("login") << qb(loginBytes().framed().data) << 4;
    QTest::newRow("lesson") << qb(lectionBytes().framed().data) << 2;
    QTest::newRow("file list") << qb(fileListBytes().framed().data) << 3;
}

void TestMessages::factoryBuildsFramedMessages()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, type);

    unsigned consumed = 10;
    std::unique_ptr<CBaseMessage> message(createMessageFromBuffer(vec(buffer), &consumed));
    QVERIFY(message);
    QCOMPARE(consumed, 10u + unsigned(buffer.size()));
    QCOMPARE(int(message->messageType), type);
    QCOMPARE(message->self(), message.get());

    switch (type) {
    case 5: {
        auto *create = dynamic_cast<CCreateAccountMessage *>(message.get());
        QVERIFY(create);
        QVERIFY(create->accountName.empty());
        break;
    }
    case 4: {
        auto *login = dynamic_cast<CLoginMessage *>(message.get());
        QVERIFY(login);
        QCOMPARE(login->accountName, std::string("max"));
        QCOMPARE(login->accountValue, uint32_t(7));
        break;
    }
    case 2: {
        auto *lection = dynamic_cast<CLectionMessage *>(message.get());
        QVERIFY(lection);
        QCOMPARE(lection->lectionBytes, (ByteVector{0xAA, 0xBB, 0xCC}));
        break;
    }
    case 3: {
        auto *list = dynamic_cast<CFileListMessage *>(message.get());
        QVERIFY(list);
        QCOMPARE(list->files.size(), 2);
        QCOMPARE(list->listWord, uint32_t(0x01020304));
        break;
    }
    }
}

void TestMessages::factoryRefuses_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QString>("debugLine");

    const QByteArray create = qb(emptyCreateAccountBytes().data);
    const QString anyLine; // the reader's own exception text

    QTest::newRow("empty") << QByteArray()
                           << "CMXDeserializationException caught at checkInVectorValidity().";
    QTest::newRow("8 bytes") << create.left(8)
                             << "CMXDeserializationException caught at checkInVectorValidity().";
    {
        Bytes b;
        b.header(7).u32(0);
        QTest::newRow("unknown type 7") << qb(b.framed().data)
                                        << "Unbehandelter MessageTyp: '7'";
    }
    {
        Bytes b;
        b.header(0).u32(0);
        QTest::newRow("nested type 0") << qb(b.framed().data) << "Unbehandelter MessageTyp: '0'";
    }
    QTest::newRow("create account cut by one byte") << create.left(28) << anyLine;
    QTest::newRow("create account with a trailing byte") << create + '\0' << anyLine;
    {
        QByteArray longer = create;
        longer[0] = 30; // claims one byte more than there is
        QTest::newRow("length beyond the data") << longer << anyLine;
    }
    {
        QByteArray shorter = create;
        shorter[0] = 28;
        QTest::newRow("length short of the data") << shorter << anyLine;
    }
    {
        QByteArray marker = create;
        marker[5] = char(0xFF);
        QTest::newRow("wrong marker") << marker << anyLine;
    }
    {
        // A frame that fits the buffer, around a message that ends early.
        Bytes b = emptyCreateAccountBytes();
        b.data[0] = 30;
        b.u8(0);
        QTest::newRow("create account shorter than its frame") << qb(b.data) << anyLine;
    }
    {
        Bytes b = loginBytes();
        b.u8(0x55);
        QTest::newRow("login shorter than its frame") << qb(b.framed().data) << anyLine;
    }
    QTest::newRow("login without frame") << qb(loginBytes().data) << anyLine;
    {
        Bytes b;
        b.header(4).u32(0xFFFFFFF0).u32(0).u8(0).u32(0);
        QTest::newRow("login name longer than the data") << qb(b.framed().data) << anyLine;
    }
    {
        Bytes b;
        b.header(5).u32(0).u32(0).u8(0).u32(0).u32(0xFFFFFFFF);
        QTest::newRow("payload longer than the data") << qb(b.framed().data) << anyLine;
    }
    {
        Bytes b;
        b.header(2).u32(4).u8(1);
        QTest::newRow("lesson bytes longer than the data") << qb(b.framed().data) << anyLine;
    }
    {
        Bytes b;
        b.header(3).add(accountBytes()).u32(0xFFFFFFFF).u16(0).u32(0);
        QTest::newRow("file count far beyond the data") << qb(b.framed().data) << anyLine;
    }
}

void TestMessages::factoryRefuses()
{
    QFETCH(QByteArray, buffer);
    QFETCH(QString, debugLine);

    if (debugLine.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(".")));
    else
        QTest::ignoreMessage(QtDebugMsg, debugLine.toUtf8().constData());
    unsigned consumed = 3;
    std::unique_ptr<CBaseMessage> message(createMessageFromBuffer(vec(buffer), &consumed));
    QCOMPARE(message.get(), nullptr);
    QCOMPARE(consumed, 3u);
}

void TestMessages::frameCheck_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<unsigned>("offset");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("frame alone") << QByteArray("\x06\x00\x00\x00\xCA\xFE", 6) << 0u << true;
    QTest::newRow("at an offset") << QByteArray("\xEE\x07\x00\x00\x00\xCA\xFE\x01", 8) << 1u
                                  << true;
    QTest::newRow("length counts bytes before the offset")
        << QByteArray("\xEE\x08\x00\x00\x00\xCA\xFE\x01", 8) << 1u << false;
    QTest::newRow("five bytes") << QByteArray("\x05\x00\x00\x00\xCA", 5) << 0u << false;
    QTest::newRow("marker reversed") << QByteArray("\x06\x00\x00\x00\xFE\xCA", 6) << 0u
                                     << false;
    QTest::newRow("offset beyond the end") << QByteArray("\x06\x00\x00\x00\xCA\xFE", 6) << 7u
                                           << false;
}

void TestMessages::frameCheck()
{
    QFETCH(QByteArray, buffer);
    QFETCH(unsigned, offset);
    QFETCH(bool, accepted);

    if (accepted)
        QCOMPARE(decodeMessageVerification(vec(buffer), offset), 6u);
    else
        QVERIFY_THROWS_EXCEPTION(CMXDeserializationException,
                                 decodeMessageVerification(vec(buffer), offset));
}

void TestMessages::partlyReadFileListIsReleased()
{
    // The second file's options are cut short; the first file and the
    // partly read second one must be released (checked under the sanitizer
    // build), and a direct read leaves the list holding only whole files.
    Bytes b;
    b.header(3).add(accountBytes()).u32(2);
    b.add(fileHolderBytes(true)).add(fileHolderBytes(true));
    b.data.resize(b.data.size() - 10);
    b.u16(0).u32(0);

    CFileListMessage list;
    QVERIFY_THROWS_EXCEPTION(CMXDeserializationException, list.deserialize(b.data, 0));
    QCOMPARE(list.files.size(), 1);

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(".")));
    unsigned consumed = 0;
    QCOMPARE(createMessageFromBuffer(b.framed().data, &consumed), nullptr);
    QCOMPARE(consumed, 0u);
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
