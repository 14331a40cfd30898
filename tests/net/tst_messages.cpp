/*
 * Checks the wire format of the login, create-account, lesson and file-list messages against byte
 * sequences built by hand with Bytes, in both directions. serialize must produce those bytes, and
 * deserialize must read them back from any offset. The helpers at the top define each record once
 * and are reused to build framed buffers for createMessageFromBuffer. For those buffers the
 * factory must return the right subtype and add to the caller's consumed count. For malformed
 * input it must return null, leave the count unchanged and emit a debug line.
 */
#include "encoding/cmxexception.h"
#include "learning/cmxprogramoptions.h"
#include "messagefactory.h"
#include "messages.h"

#include "bytebuilder.h"

#include <QtTest>

#include <memory>

namespace {

// Message header: the type, then the header word 1.
Bytes &header(Bytes &b, uint16_t type)
{
    // Every header is six bytes, the 16-bit type and then the 32-bit word 1, which the readers
    // return as headerWord.
    return b.u16(type).u32(1);
}

// Frame in front: total length with the frame, then CA FE.
Bytes withFrame(const Bytes &body)
{
    Bytes b;
    // The length counts the six frame bytes too: a 23-byte body gives 29, the value written
    // directly in emptyCreateAccountBytes.
    b.u32(static_cast<uint32_t>(body.bytes.size() + 6)).u8(0xCA).u8(0xFE);
    b.add(body);
    return b;
}

// The 72-byte options record: method 0, language 1, days 2..7, reserved
// words 0, 20 cards a day, combo index 4.
Bytes optionsRecord()
{
    Bytes b;
    // Eighteen 32-bit words, 72 bytes in all: four leading words, six day counts, six zeros, then
    // the cards per day and the combo index.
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
    // The flag is written as one byte and the value as a 32-bit word, in the order the test sets
    // the fields.
    header(b, 4).str("max").str("pw").u8(1).u32(7);
    return b;
}

Bytes lectionBytes()
{
    Bytes b;
    // The 32-bit count 3 comes before the three lesson bytes.
    header(b, 2).u32(3).u8(0xAA).u8(0xBB).u8(0xCC);
    return b;
}

// An account record nested in a file list.
Bytes accountBytes()
{
    Bytes b;
    // A nested account carries its own header with type 0, an empty password and flag 0;
    // fileListBytes places it right after the list's header.
    header(b, 0).str("max").str("").u8(0).u32(0xDEADBEEF);
    return b;
}

Bytes fileHolderBytes(bool withOptions)
{
    Bytes b;
    // A holder starts with two type-0 headers, its own and that of its header info, followed by
    // the name, two unsigned numbers and a signed one.
    header(b, 0);
    header(b, 0).str("a.lec").u32(1).u32(2).i32(-3);
    // Contents are a 32-bit count and the bytes; the next byte tells whether a 72-byte options
    // record follows.
    b.u32(2).u8(0x10).u8(0x20);
    b.u8(withOptions ? 1 : 0);
    if (withOptions)
        b.add(optionsRecord());
    return b;
}

Bytes fileListBytes()
{
    Bytes b;
    // Account, then the file count 2, then the holders in order, then the list's 16-bit and 32-bit
    // tail values.
    header(b, 3).add(accountBytes()).u32(2);
    b.add(fileHolderBytes(false)).add(fileHolderBytes(true));
    b.u16(0x1234).u32(0x01020304);
    return b;
}

// Create-account with empty strings, false, 0 and an empty payload.
Bytes emptyCreateAccountBytes()
{
    Bytes b;
    // Built with its frame already in front: 29 is 6 frame bytes plus 6 header, 4 and 4 for two
    // empty strings, 1 flag, 4 value and 4 payload count.
    b.u32(29).u8(0xCA).u8(0xFE);
    header(b, 5).u32(0).u32(0).u8(0).u32(0).u32(0);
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
    QCOMPARE(toArray(out), loginBytes().array());

    CCreateAccountMessage create;
    create.accountName = "ab";
    create.accountValue = 0x0100;
    create.payload = {0x01, 0x02};
    // Bytes already in the vector stay outside the frame.
    ByteVector framed{0x77};
    // Unlike login, create-account serialize appends a framed message; the 0x77 already present
    // stays in front and is not counted in the frame length.
    create.serialize(framed);
    Bytes expected;
    expected.u8(0x77);
    Bytes body;
    // The unset password is written as an empty string and the unset flag as 0.
    header(body, 5).str("ab").str("").u8(0).u32(0x0100).u32(2).u8(1).u8(2);
    expected.add(withFrame(body));
    QCOMPARE(toArray(framed), expected.array());
}

void TestMessages::writesReplies()
{
    CLectionMessage lection;
    lection.lectionBytes = {0xAA, 0xBB, 0xCC};
    ByteVector out;
    lection.serialize(out);
    QCOMPARE(toArray(out), lectionBytes().array());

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
        // The holders are appended without options and then with options, matching
        // fileHolderBytes(false) and then fileHolderBytes(true) in fileListBytes.
        list.files.append(file);
    }
    list.listShort = 0x1234;
    list.listWord = 0x01020304;
    out.clear();
    list.serialize(out);
    QCOMPARE(toArray(out), fileListBytes().array());
}

void TestMessages::createAccountExample()
{
    CCreateAccountMessage empty;
    ByteVector out;
    empty.serialize(out);
    QCOMPARE(out.size(), size_t(29));
    QCOMPARE(toArray(out), emptyCreateAccountBytes().array());

    CCreateAccountMessage read;
    read.accountName = "stale";
    // deserialize of a framed create-account reads the frame too and returns all 29 bytes.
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
    // Six bytes are inserted in front: the little-endian total 9 (3 + 6) and the marker CA FE.
    QCOMPARE(toArray(bytes), toArray(ByteVector{9, 0, 0, 0, 0xCA, 0xFE, 0x01, 0x02, 0x03}));
    // The return value 6 is the frame size, so the message starts 6 bytes after the given offset.
    QCOMPARE(decodeMessageVerification(bytes, 0), 6u);
    QCOMPARE(verificationMarker(), (ByteVector{0xCA, 0xFE}));
    QVERIFY(verifyMarker(ByteVector{0xCA, 0xFE}, verificationMarker()));
    // A one-byte marker fails even though its only byte matches, so the comparison checks the
    // length too.
    QVERIFY(!verifyMarker(ByteVector{0xCA}, verificationMarker()));
    QVERIFY(!verifyMarker(ByteVector{0xCA, 0xFF}, verificationMarker()));
}

void TestMessages::readsRecordsUnframed()
{
    // Each record read behind two bytes of other data.
    auto at2 = [](const Bytes &b) {
        ByteVector in{0xEE, 0xEE};
        in.insert(in.end(), b.bytes.begin(), b.bytes.end());
        return in;
    };

    CLoginMessage login;
    // The returned count is the number of bytes read from the offset, not the end position:
    // starting at 2, it equals the record's own length.
    QCOMPARE(login.deserialize(at2(loginBytes()), 2), unsigned(loginBytes().bytes.size()));
    QCOMPARE(login.messageType, uint16_t(4));
    QCOMPARE(login.accountName, std::string("max"));
    QCOMPARE(login.accountPassword, std::string("pw"));
    QCOMPARE(login.accountFlag, true);
    QCOMPARE(login.accountValue, uint32_t(7));

    CLectionMessage lection;
    QCOMPARE(lection.deserialize(at2(lectionBytes()), 2), unsigned(lectionBytes().bytes.size()));
    QCOMPARE(lection.lectionBytes, (ByteVector{0xAA, 0xBB, 0xCC}));

    CFileListMessage list;
    QCOMPARE(list.deserialize(at2(fileListBytes()), 2), unsigned(fileListBytes().bytes.size()));
    QCOMPARE(list.messageType, uint16_t(3));
    QCOMPARE(list.account.accountName, std::string("max"));
    QCOMPARE(list.account.accountValue, uint32_t(0xDEADBEEF));
    QCOMPARE(list.files.size(), 2);
    QCOMPARE(list.files.at(0)->headerInfo.fileName, std::string("a.lec"));
    QCOMPARE(list.files.at(0)->headerInfo.secondNumber, uint32_t(2));
    QCOMPARE(list.files.at(0)->headerInfo.signedNumber, int32_t(-3));
    QCOMPARE(list.files.at(0)->contents, (ByteVector{0x10, 0x20}));
    // Flag byte 0 leaves options null; flag 1 makes the reader create an options object.
    QCOMPARE(list.files.at(0)->options, nullptr);
    QVERIFY(list.files.at(1)->options != nullptr);
    QCOMPARE(list.listShort, uint16_t(0x1234));
    QCOMPARE(list.listWord, uint32_t(0x01020304));
}

void TestMessages::fileHolderWithOptions()
{
    const ByteVector in = fileHolderBytes(true).bytes;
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
    QCOMPARE(toArray(out), toArray(in));
    const ByteVector record = optionsRecord().bytes;
    QCOMPARE(record.size(), size_t(72));
    // The options flag sits just before the final 72-byte record, which puts it at size - 73.
    QCOMPARE(out[out.size() - 73], static_cast<unsigned char>(1));
}

void TestMessages::factoryBuildsFramedMessages_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("files");

    QTest::newRow("create account") << emptyCreateAccountBytes().array() << 5 << 0;
    QTest::newRow("login") << withFrame(loginBytes()).array() << 4 << 0;
    QTest::newRow("lesson") << withFrame(lectionBytes()).array() << 2 << 0;
    QTest::newRow("file list") << withFrame(fileListBytes()).array() << 3 << 2;
    {
        // As many of the smallest file holders as the data can hold.
        Bytes b;
        // Each 33 zero bytes read as one holder: two zero headers (12), an empty name (4), three
        // zero numbers (12), empty contents (4) and options flag 0 (1); 30 of them fill the room
        // exactly.
        header(b, 3).add(accountBytes()).u32(30).add(ByteVector(30 * 33, 0));
        b.u16(0x1234).u32(0x01020304);
        QTest::newRow("file list of 30 empty holders") << withFrame(b).array() << 3 << 30;
    }
}

void TestMessages::factoryBuildsFramedMessages()
{
    QFETCH(QByteArray, buffer);
    QFETCH(int, type);
    QFETCH(int, files);

    // Starting at 10 shows the factory adds to consumed rather than overwriting it: it must end at
    // 10 plus the buffer size.
    unsigned consumed = 10;
    std::unique_ptr<CBaseMessage> message(createMessageFromBuffer(toVector(buffer), &consumed));
    QVERIFY(message);
    QCOMPARE(consumed, 10u + unsigned(buffer.size()));
    QCOMPARE(int(message->messageType), type);
    // self() must return the address of the message object itself.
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
        QCOMPARE(list->files.size(), files);
        QCOMPARE(list->listWord, uint32_t(0x01020304));
        break;
    }
    }
}

void TestMessages::factoryRefuses_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QString>("debugLine");

    const QByteArray create = emptyCreateAccountBytes().array();
    // An empty expected line makes factoryRefuses accept any single debug message.
    const QString anyLine; // the reader's own exception text

    // An empty buffer and an 8-byte one both fail before any message is read, in
    // checkInVectorValidity.
    QTest::newRow("empty") << QByteArray()
                           << "CMXDeserializationException caught at checkInVectorValidity().";
    QTest::newRow("8 bytes") << create.left(8)
                             << "CMXDeserializationException caught at checkInVectorValidity().";
    {
        Bytes b;
        header(b, 7).u32(0);
        QTest::newRow("unknown type 7") << withFrame(b).array()
                                        << "Unbehandelter MessageTyp: '7'";
    }
    {
        Bytes b;
        header(b, 0).u32(0);
        // A type the factory does not map to a top-level message is refused, even type 0, which
        // nested records use.
        QTest::newRow("nested type 0") << withFrame(b).array() << "Unbehandelter MessageTyp: '0'";
    }
    // The frame length must match the buffer: 28 bytes under a length of 29 are refused.
    QTest::newRow("create account cut by one byte") << create.left(28) << anyLine;
    // Likewise 30 bytes under a length of 29 are refused.
    QTest::newRow("create account with a trailing byte") << create + '\0' << anyLine;
    {
        QByteArray longer = create;
        // Byte 0 is the low byte of the little-endian length.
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
        // Byte 5 is the second marker byte.
        marker[5] = char(0xFF);
        QTest::newRow("wrong marker") << marker << anyLine;
    }
    {
        // A frame that fits the buffer, around a message that ends early.
        Bytes b = emptyCreateAccountBytes();
        // Length 30 now matches the 30 bytes, but create-account reads only 29 of them, and the
        // byte left over makes the factory refuse.
        b.bytes[0] = 30;
        b.u8(0);
        QTest::newRow("create account shorter than its frame") << b.array() << anyLine;
    }
    {
        Bytes b = loginBytes();
        b.u8(0x55);
        QTest::newRow("login shorter than its frame") << withFrame(b).array() << anyLine;
    }
    QTest::newRow("login without frame") << loginBytes().array() << anyLine;
    {
        Bytes b;
        // A 32-bit name length near 2^32 must be refused, not read past the end of the buffer.
        header(b, 4).u32(0xFFFFFFF0).u32(0).u8(0).u32(0);
        QTest::newRow("login name longer than the data") << withFrame(b).array() << anyLine;
    }
    {
        Bytes b;
        header(b, 5).u32(0).u32(0).u8(0).u32(0).u32(0xFFFFFFFF);
        QTest::newRow("payload longer than the data") << withFrame(b).array() << anyLine;
    }
    {
        Bytes b;
        // The count claims 4 lesson bytes, but only 1 follows.
        header(b, 2).u32(4).u8(1);
        QTest::newRow("lesson bytes longer than the data") << withFrame(b).array() << anyLine;
    }
    {
        Bytes b;
        header(b, 3).add(accountBytes()).u32(0xFFFFFFFF).u16(0).u32(0);
        QTest::newRow("file count far beyond the data") << withFrame(b).array() << anyLine;
    }
    {
        // The smallest file holder takes 33 bytes (two headers, an empty
        // name, three numbers, no contents, no options); 30 of them and the
        // list's tail leave room for 30 holders only, so 31 is refused by the
        // list's own guard before anything is read.
        Bytes b;
        header(b, 3).add(accountBytes()).u32(31);
        // The expected error names the position just past the file count and the buffer size.
        // Header 6 + account 22 + count 4 = 32, so countEnd = 38. The buffer is 6 + 32 + 990 + 6 =
        // 1034, which leaves 996 bytes for holders and tail: room for 30 holders of 33 bytes, not
        // 31.
        const unsigned countEnd = 6 + unsigned(b.size());
        b.add(ByteVector(30 * 33, 0)).u16(0).u32(0);
        const QByteArray buffer = withFrame(b).array();
        QTest::newRow("file count one past what the data holds")
            << buffer
            << deserializationErrorText("CFileListMessage::deserialize", countEnd,
                                        uint64_t(buffer.size()));
    }
}

void TestMessages::factoryRefuses()
{
    QFETCH(QByteArray, buffer);
    QFETCH(QString, debugLine);

    // The pattern "." matches any non-empty debug text.
    if (debugLine.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(".")));
    else
        QTest::ignoreMessage(QtDebugMsg, debugLine.toUtf8().constData());
    // A refusal must leave consumed at 3.
    unsigned consumed = 3;
    std::unique_ptr<CBaseMessage> message(createMessageFromBuffer(toVector(buffer), &consumed));
    QCOMPARE(message.get(), nullptr);
    QCOMPARE(consumed, 3u);
}

void TestMessages::frameCheck_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<unsigned>("offset");
    QTest::addColumn<bool>("accepted");

    // Length 6 at offset 0 covers exactly the six frame bytes.
    QTest::newRow("frame alone") << QByteArray("\x06\x00\x00\x00\xCA\xFE", 6) << 0u << true;
    QTest::newRow("at an offset") << QByteArray("\xEE\x07\x00\x00\x00\xCA\xFE\x01", 8) << 1u
                                  << true;
    // The length is counted from the offset: 7 bytes start at offset 1 and are accepted; 8, which
    // also counts the EE before the offset, is refused.
    QTest::newRow("length counts bytes before the offset")
        << QByteArray("\xEE\x08\x00\x00\x00\xCA\xFE\x01", 8) << 1u << false;
    QTest::newRow("five bytes") << QByteArray("\x05\x00\x00\x00\xCA", 5) << 0u << false;
    QTest::newRow("marker reversed") << QByteArray("\x06\x00\x00\x00\xFE\xCA", 6) << 0u
                                     << false;
    // An offset past the end throws instead of reading.
    QTest::newRow("offset beyond the end") << QByteArray("\x06\x00\x00\x00\xCA\xFE", 6) << 7u
                                           << false;
}

void TestMessages::frameCheck()
{
    QFETCH(QByteArray, buffer);
    QFETCH(unsigned, offset);
    QFETCH(bool, accepted);

    if (accepted)
        QCOMPARE(decodeMessageVerification(toVector(buffer), offset), 6u);
    else
        QVERIFY_THROWS_EXCEPTION(CMXDeserializationException,
                                 decodeMessageVerification(toVector(buffer), offset));
}

void TestMessages::partlyReadFileListIsReleased()
{
    // The second file's options are cut short; the first file and the
    // partly read second one must be released (checked under the sanitizer
    // build), and a direct read leaves the list holding only whole files.
    Bytes b;
    header(b, 3).add(accountBytes()).u32(2);
    b.add(fileHolderBytes(true)).add(fileHolderBytes(true));
    // Cutting 10 bytes lands inside the second holder's 72-byte options record.
    b.bytes.resize(b.bytes.size() - 10);
    // Even with the 6-byte tail behind it, that record has only 62 + 6 = 68 of its 72 bytes.
    b.u16(0).u32(0);

    CFileListMessage list;
    QVERIFY_THROWS_EXCEPTION(CMXDeserializationException, list.deserialize(b.bytes, 0));
    // The first, complete holder stays in the list; the partly read one is not added.
    QCOMPARE(list.files.size(), 1);

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(".")));
    unsigned consumed = 0;
    // The factory refuses the same data framed, returns null and leaves consumed at 0.
    QCOMPARE(createMessageFromBuffer(withFrame(b).bytes, &consumed), nullptr);
    QCOMPARE(consumed, 0u);
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
