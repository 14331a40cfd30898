// The server client against a fake server on the loopback address.

#include "fakeserver.h"

#include "cclientbase.h"
#include "connectionsettings.h"
#include "ctcpconnector.h"
#include "messages.h"
#include "replyassembler.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <sys/socket.h>

namespace {

// Keeps what the client was handed.
class RecordingClient : public CClientBase
{
public:
    using CClientBase::CClientBase;

    // Messages in the order they arrived; a reply that did not decode shows up as a null entry.
    std::vector<std::unique_ptr<CBaseMessage>> received;
    int calls = 0;

protected:
    // Called once for each reply CClientBase hands up, null ones included.
    void handleIncomingMessage(std::unique_ptr<CBaseMessage> message) override
    {
        ++calls;
        received.push_back(std::move(message));
    }
};

CConnectionSettings loopback(uint16_t port)
{
    CConnectionSettings settings;
    settings.serverHost = QStringLiteral("127.0.0.1");
    settings.serverPort = QString::number(port);
    // Three seconds for each phase; tests that exercise a timeout lower the one they need.
    settings.connectTimeoutMs = 3000;
    settings.writeTimeoutMs = 3000;
    settings.readTimeoutMs = 3000;
    return settings;
}

CLoginMessage login(const char *name)
{
    CLoginMessage message;
    message.accountName = name;
    message.accountPassword = "geheim";
    message.accountFlag = true;
    message.accountValue = 42;
    return message;
}

ByteVector encoded(CBaseMessage &message)
{
    ByteVector bytes;
    message.serialize(bytes);
    return bytes;
}

// A framed login reply.
ByteVector loginReply(const char *name)
{
    CLoginMessage message = login(name);
    ByteVector bytes = encoded(message);
    // encoded leaves the login unframed, so the frame is added here, the way a server reply
    // carries it.
    encodeMessageVerification(bytes);
    return bytes;
}

// A framed lesson message of exactly size bytes (frame 6, header 6, count 4).
ByteVector lectionReply(std::size_t size)
{
    CLectionMessage message;
    // 16 = frame 6 + header 6 + count 4; size 2000 gives 1984 lesson bytes, so size must be at
    // least 16.
    message.lectionBytes.resize(size - 16);
    for (std::size_t i = 0; i < message.lectionBytes.size(); ++i)
        message.lectionBytes[i] = static_cast<unsigned char>(i * 7);
    ByteVector bytes = encoded(message);
    encodeMessageVerification(bytes);
    return bytes;
}

FakeServer::Script replyWith(ByteVector reply, std::size_t chunk = 0)
{
    return [reply, chunk](FakeServer &, int fd) {
        // Chunk 0 sends the reply in one call; otherwise it goes in pieces with 10 ms pauses. 2000
        // bytes at 300 take seven sends, the last one 200 bytes.
        const std::size_t step = chunk ? chunk : reply.size();
        for (std::size_t at = 0; at < reply.size(); at += step) {
            // Stops at once when the client has gone.
            if (!FakeServer::sendAll(fd, reply.data() + at, std::min(step, reply.size() - at)))
                return;
            if (chunk)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
}

FakeServer::Script closeAtOnce()
{
    // serve() closes the socket as soon as the script returns, so the client sees the end of the
    // stream with no reply.
    return [](FakeServer &, int) {};
}

// Sends the first half of the reply, then resets the connection instead of
// closing it.
FakeServer::Script halfThenReset(ByteVector reply)
{
    return [reply](FakeServer &, int fd) {
        // Half of a 2000-byte reply is 1000 bytes, enough to show the reply was cut off.
        if (!FakeServer::sendAll(fd, reply.data(), reply.size() / 2))
            return;
        // A linger time of 0 makes the close a reset.
        const linger reset{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    };
}

// Answers nothing and keeps the connection open until the test ends.
FakeServer::Script silent()
{
    // Holds the connection until the server's destructor sets m_stop, or for 8 s; serve() closes
    // it only afterwards.
    return [](FakeServer &server, int) { server.waitForStop(8000); };
}

} // namespace


class TcpConnectorTest : public QObject
{
    Q_OBJECT

private slots:
    void replyThenClose();
    void closeAtOnceHandsNullOnce();
    void undecodableReplyHandsNull();
    void replyInChunksArrivesWhole();
    void silentServerTimesOut();
    void resetMidReplyReportsError3();
    void failedWriteReportsError2();
    void replySizeCap_data();
    void replySizeCap();
    void refusedPort();
    void hangingResolverEndsAtTheDeadline();
    void replyNeverReservesPastTheCap_data();
    void replyNeverReservesPastTheCap();
    void twoRequestsInARow();
    void destroyedMidExchange();
    void closeConnectionCancelsTheExchange();
    void settingsFromTheFile_data();
    void settingsFromTheFile();
};

void TcpConnectorTest::replyThenClose()
{
    CLoginMessage request = login("anna");
    const ByteVector requestBytes = encoded(request);
    // The exact request size lets readRequest stop as soon as the whole login has come, without
    // waiting for a pause.
    FakeServer server(requestBytes.size(), replyWith(loginReply("bert")));
    RecordingClient client(loopback(server.port()));
    QSignalSpy errors(&client, &CClientBase::errorOccoured);

    QVERIFY(client.sendMessage(request));
    // QTRY_ keeps processing events while it waits, so the connector's queued signals can reach
    // the client.
    QTRY_COMPARE_WITH_TIMEOUT(client.calls, 1, 3000);
    QVERIFY(server.waitForRequests(1));
    // On the wire the request is the unframed login encoding.
    QCOMPARE(server.requests().at(0), requestBytes);

    auto *reply = dynamic_cast<CLoginMessage *>(client.received.at(0).get());
    QVERIFY(reply);
    QCOMPARE(reply->messageType, uint16_t(kMessageTypeLogin));
    QCOMPARE(reply->accountName, std::string("bert"));
    QCOMPARE(reply->accountPassword, std::string("geheim"));
    QCOMPARE(reply->accountValue, 42u);
    QVERIFY(errors.isEmpty());
}

void TcpConnectorTest::closeAtOnceHandsNullOnce()
{
    CLoginMessage request = login("anna");
    FakeServer server(encoded(request).size(), closeAtOnce());
    RecordingClient client(loopback(server.port()));
    QSignalSpy replies(client.connector, &CTCPConnector::inDataReady);
    QSignalSpy errors(&client, &CClientBase::errorOccoured);

    QVERIFY(client.sendMessage(request));
    QTRY_COMPARE_WITH_TIMEOUT(client.calls, 1, 3000);
    QCOMPARE(replies.count(), 1);
    // An end of stream with no bytes gives exactly one inDataReady carrying an empty buffer, and
    // the client receives null.
    const auto bytes = replies.at(0).at(0).value<std::shared_ptr<ByteVector>>();
    QVERIFY(bytes && bytes->empty());
    QVERIFY(!client.received.at(0));
    // Nothing further arrives.
    QTest::qWait(100);
    // Measured after a 100 ms wait, so a second delivery would show here.
    QCOMPARE(client.calls, 1);
    QVERIFY(errors.isEmpty());
}

void TcpConnectorTest::undecodableReplyHandsNull()
{
    CLoginMessage request = login("anna");
    // Forty identical bytes that form no valid frame reach the client as a null message.
    const ByteVector garbage(40, 0x5A);
    FakeServer server(encoded(request).size(), replyWith(garbage));
    RecordingClient client(loopback(server.port()));

    QVERIFY(client.sendMessage(request));
    QTRY_COMPARE_WITH_TIMEOUT(client.calls, 1, 3000);
    QVERIFY(!client.received.at(0));
}

void TcpConnectorTest::replyInChunksArrivesWhole()
{
    CLoginMessage request = login("anna");
    const ByteVector reply = lectionReply(2000);
    // In 300-byte pieces, the reply arrives over several reads, yet inDataReady must fire only
    // once, with all 2000 bytes.
    FakeServer server(encoded(request).size(), replyWith(reply, 300));
    RecordingClient client(loopback(server.port()));
    QSignalSpy replies(client.connector, &CTCPConnector::inDataReady);

    QVERIFY(client.sendMessage(request));
    QTRY_COMPARE_WITH_TIMEOUT(client.calls, 1, 3000);
    QCOMPARE(replies.count(), 1);
    QCOMPARE(*replies.at(0).at(0).value<std::shared_ptr<ByteVector>>(), reply);
    auto *lection = dynamic_cast<CLectionMessage *>(client.received.at(0).get());
    QVERIFY(lection);
    QCOMPARE(lection->lectionBytes.size(), std::size_t(1984));
    // 1983 * 7 = 13881, truncated to an unsigned char.
    QCOMPARE(lection->lectionBytes.back(), static_cast<unsigned char>(1983 * 7));
}

void TcpConnectorTest::silentServerTimesOut()
{
    CLoginMessage request = login("anna");
    FakeServer server(encoded(request).size(), silent());
    CConnectionSettings settings = loopback(server.port());
    // The silent server holds the connection for up to 8 s, so the 300 ms read deadline passes
    // first and yields error 3.
    settings.readTimeoutMs = 300;
    RecordingClient client(settings);
    QSignalSpy errors(&client, &CClientBase::errorOccoured);

    QVERIFY(client.sendMessage(request));
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 3000);
    QCOMPARE(errors.at(0).at(0).toInt(), 3);
    QCOMPARE(client.calls, 0);
}

// Only the end of the stream ends a reply: one cut off by a reset is not
// handed over as if it were whole.
void TcpConnectorTest::resetMidReplyReportsError3()
{
    CLoginMessage request = login("anna");
    // The reset follows 1000 of the 2000 reply bytes.
    FakeServer server(encoded(request).size(), halfThenReset(lectionReply(2000)));
    RecordingClient client(loopback(server.port()));
    QSignalSpy replies(client.connector, &CTCPConnector::inDataReady);
    QSignalSpy errors(&client, &CClientBase::errorOccoured);

    QVERIFY(client.sendMessage(request));
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 3000);
    QCOMPARE(errors.at(0).at(0).toInt(), 3);
    QTest::qWait(100);
    // No partial reply may be emitted after the reset.
    QCOMPARE(replies.count(), 0);
    QCOMPARE(client.calls, 0);
}

void TcpConnectorTest::failedWriteReportsError2()
{
    // The server takes the first bytes and hangs up on the rest: the write
    // of a request far larger than the socket buffers fails (reset, or its
    // deadline passes with the buffers full).
    CLectionMessage request;
    // 64 MiB is far more than the socket buffers hold, so the write cannot finish before the
    // server hangs up.
    request.lectionBytes.assign(64u * 1024u * 1024u, 0x5a);
    // requestSize 1 stops readRequest after the first recv of up to 4096 bytes; the server then
    // closes.
    FakeServer server(1, closeAtOnce());
    CConnectionSettings settings = loopback(server.port());
    settings.writeTimeoutMs = 500;
    RecordingClient client(settings);
    QSignalSpy errors(&client, &CClientBase::errorOccoured);

    QVERIFY(client.sendMessage(request));
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 5000);
    // The failed write is reported as error 2, and the client gets no call.
    QCOMPARE(errors.at(0).at(0).toInt(), 2);
    QCOMPARE(client.calls, 0);
}

void TcpConnectorTest::replySizeCap_data()
{
    QTest::addColumn<uint32_t>("cap");
    QTest::addColumn<bool>("delivered");
    // The reply is 2000 bytes, so a cap equal to it is accepted and 1999 is already too small.
    QTest::newRow("reply as long as the cap") << uint32_t(2000) << true;
    QTest::newRow("one byte over the cap") << uint32_t(1999) << false;
    QTest::newRow("far over the cap") << uint32_t(100) << false;
}

void TcpConnectorTest::replySizeCap()
{
    QFETCH(uint32_t, cap);
    QFETCH(bool, delivered);
    CLoginMessage request = login("anna");
    // In 512-byte pieces, the cap is crossed partway through the reply rather than on the first
    // read.
    FakeServer server(encoded(request).size(), replyWith(lectionReply(2000), 512));
    CConnectionSettings settings = loopback(server.port());
    settings.maxReplyBytes = cap;
    RecordingClient client(settings);
    QSignalSpy errors(&client, &CClientBase::errorOccoured);

    QVERIFY(client.sendMessage(request));
    // Calls plus errors reaching 1 covers both outcomes with a single wait.
    QTRY_COMPARE_WITH_TIMEOUT(client.calls + errors.count(), 1, 3000);
    if (delivered) {
        QVERIFY(dynamic_cast<CLectionMessage *>(client.received.at(0).get()));
    } else {
        QCOMPARE(client.calls, 0);
        QCOMPARE(errors.at(0).at(0).toInt(), 3);
    }
}

void TcpConnectorTest::refusedPort()
{
    // With nothing listening, sendMessage returns false; no call and no error signal follow.
    RecordingClient client(loopback(FakeServer::closedPort()));
    QSignalSpy errors(&client, &CClientBase::errorOccoured);
    CLoginMessage request = login("anna");

    QVERIFY(!client.sendMessage(request));
    QTest::qWait(100);
    QCOMPARE(client.calls, 0);
    QVERIFY(errors.isEmpty());
}

void TcpConnectorTest::hangingResolverEndsAtTheDeadline()
{
    CLoginMessage request = login("anna");
    FakeServer server(encoded(request).size(), closeAtOnce());
    CConnectionSettings settings = loopback(server.port());
    settings.connectTimeoutMs = 200;
    RecordingClient client(settings);
    QSignalSpy errors(&client, &CClientBase::errorOccoured);

    // The resolver answers only when the test lets it: late, with the
    // address of a server that would accept. The bounded wait is the
    // watchdog of a connector that waits for it.
    struct Hang
    {
        QSemaphore release;
        std::atomic<bool> answered{false};
    };
    auto hang = std::make_shared<Hang>();
    const uint16_t port = server.port();
    // The replacement resolver blocks on the semaphore for up to 5 s before returning the server's
    // address.
    client.connector->setResolver([hang, port](const std::string &, const std::string &) {
        hang->release.tryAcquire(1, 5000);
        std::vector<boost::asio::ip::tcp::endpoint> endpoints{
            {boost::asio::ip::address_v4::loopback(), port}};
        hang->answered = true;
        return endpoints;
    });

    // sendMessage must give up at the 200 ms connect deadline while the resolver is still blocked,
    // and answered shows it did not wait for the answer.
    QVERIFY(!client.sendMessage(request));
    QVERIFY(!hang->answered);

    // Once released, the late address must not lead to a connection, so the server sees no
    // request.
    hang->release.release();
    QTRY_VERIFY_WITH_TIMEOUT(hang->answered, 5000);
    QTest::qWait(100);
    QVERIFY(server.requests().empty());
    QCOMPARE(client.calls, 0);
    QVERIFY(errors.isEmpty());
}

void TcpConnectorTest::replyNeverReservesPastTheCap_data()
{
    QTest::addColumn<uint32_t>("cap");
    QTest::addColumn<int>("chunk");
    QTest::newRow("cap between two doublings") << uint32_t(2000) << 512;
    QTest::newRow("the default cap") << CConnectionSettings().maxReplyBytes << 512;
    QTest::newRow("one chunk of the whole cap") << uint32_t(1000) << 1000;
}

void TcpConnectorTest::replyNeverReservesPastTheCap()
{
    QFETCH(uint32_t, cap);
    QFETCH(int, chunk);
    CReplyAssembler reply(cap);
    const std::vector<unsigned char> bytes(static_cast<std::size_t>(chunk), 0x5a);
    std::size_t total = 0;
    while (total < cap) {
        // The last append is trimmed so the total equals the cap: 2000 in 512-byte pieces is 512,
        // 512, 512 and 464.
        const std::size_t n = std::min<std::size_t>(bytes.size(), cap - total);
        QVERIFY(reply.append(bytes.data(), n));
        total += n;
    }
    const std::shared_ptr<ByteVector> whole = reply.take();
    QVERIFY(whole);
    QCOMPARE(whole->size(), std::size_t(cap));
    // Capacity must never pass the cap, even where doubling from 1536 would reach 3072.
    QVERIFY2(whole->capacity() <= cap, qPrintable(QString::number(whole->capacity())));
}

void TcpConnectorTest::twoRequestsInARow()
{
    CLoginMessage first = login("anna");
    CLoginMessage second = login("bert");
    // Each connection answers with the name it was sent.
    FakeServer server(encoded(first).size(), [](FakeServer &s, int fd) {
        // The request is stored before the script runs, so back() is the request of this
        // connection.
        const ByteVector request = s.requests().back();
        CLoginMessage echo;
        echo.deserialize(request, 0);
        ByteVector reply = encoded(echo);
        encodeMessageVerification(reply);
        // Each reply comes 50 ms after its request, yet the client must receive both, anna first
        // and bert second.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        FakeServer::sendAll(fd, reply.data(), reply.size());
    });
    RecordingClient client(loopback(server.port()));

    QVERIFY(client.sendMessage(first));
    QVERIFY(client.sendMessage(second));
    QTRY_COMPARE_WITH_TIMEOUT(client.calls, 2, 3000);
    QCOMPARE(server.requests().size(), std::size_t(2));
    QCOMPARE(server.requests().at(0), encoded(first));
    QCOMPARE(server.requests().at(1), encoded(second));
    auto *a = dynamic_cast<CLoginMessage *>(client.received.at(0).get());
    auto *b = dynamic_cast<CLoginMessage *>(client.received.at(1).get());
    QVERIFY(a && b);
    QCOMPARE(a->accountName, std::string("anna"));
    QCOMPARE(b->accountName, std::string("bert"));
}

void TcpConnectorTest::destroyedMidExchange()
{
    CLoginMessage request = login("anna");
    FakeServer server(encoded(request).size(), silent());
    CConnectionSettings settings = loopback(server.port());
    // With a 60 s read deadline, the under-5 s check below shows the exchange was cancelled, not
    // waited out.
    settings.readTimeoutMs = 60000;
    auto client = std::make_unique<RecordingClient>(settings);

    QVERIFY(client->sendMessage(request));
    // Waiting for the request puts the client in the middle of reading the reply.
    QVERIFY(server.waitForRequests(1));
    QElapsedTimer clock;
    clock.start();
    client.reset();
    // Cancelled, not waited out to the read deadline.
    QVERIFY(clock.elapsed() < 5000);
}

void TcpConnectorTest::closeConnectionCancelsTheExchange()
{
    CLoginMessage request = login("anna");
    FakeServer server(encoded(request).size(), silent());
    CConnectionSettings settings = loopback(server.port());
    settings.readTimeoutMs = 60000;
    RecordingClient client(settings);
    QSignalSpy errors(&client, &CClientBase::errorOccoured);

    QVERIFY(client.sendMessage(request));
    QVERIFY(server.waitForRequests(1));
    // closeConnection returns only once the connector has stopped, so isRunning is already false
    // on the next line.
    client.closeConnection();
    QVERIFY(!client.connector->isRunning());
    QTest::qWait(50);
    QCOMPARE(client.calls, 0);
    QVERIFY(errors.isEmpty());
}

void TcpConnectorTest::settingsFromTheFile_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("readTimeout");
    QTest::addColumn<uint32_t>("cap");
    QTest::addColumn<int>("connectTimeout");
    QTest::addColumn<int>("writeTimeout");

    const CConnectionSettings d;
    // With no keys, every value is the default: port 29390 and a 16 MiB reply cap.
    QTest::newRow("no keys") << QString() << d.serverHost << QString("29390") << d.readTimeoutMs
                             << uint32_t(16 * 1024 * 1024) << d.connectTimeoutMs
                             << d.writeTimeoutMs;
    QTest::newRow("all set") << QString("ServerHost=10.1.2.3\nServerPort=4000\n"
                                        "ServerReadTimeout=2500\nServerMaxReplySize=1024\n"
                                        "ServerConnectTimeout=700\nServerWriteTimeout=800\n")
                             << QString("10.1.2.3") << QString("4000") << 2500 << uint32_t(1024)
                             << 700 << 800;
    // An empty host, a port over 65535, a negative timeout and a cap that is not a number each
    // fall back to the default.
    QTest::newRow("unusable values")
        << QString("ServerHost=\nServerPort=70000\nServerReadTimeout=-5\nServerMaxReplySize=x\n")
        << d.serverHost << QString("29390") << d.readTimeoutMs << d.maxReplyBytes
        << d.connectTimeoutMs << d.writeTimeoutMs;
    // Zero is refused as well for the port, the read timeout and the reply cap.
    QTest::newRow("zero") << QString("ServerPort=0\nServerReadTimeout=0\nServerMaxReplySize=0\n")
                          << d.serverHost << QString("29390") << d.readTimeoutMs
                          << d.maxReplyBytes << d.connectTimeoutMs << d.writeTimeoutMs;
    // The largest value of each range is still taken.
    QTest::newRow("top of each range")
        << QString("ServerPort=65535\nServerConnectTimeout=3600000\n"
                   "ServerWriteTimeout=3600000\nServerReadTimeout=3600000\n"
                   "ServerMaxReplySize=4294967295\n")
        << d.serverHost << QString("65535") << 3600000 << uint32_t(4294967295u) << 3600000
        << 3600000;
    // One past the top of each range falls back to the default; the port shows it with 65536.
    QTest::newRow("one past the top of each range")
        << QString("ServerPort=65536\nServerConnectTimeout=3600001\n"
                   "ServerWriteTimeout=3600001\nServerReadTimeout=3600001\n"
                   "ServerMaxReplySize=4294967296\n")
        << d.serverHost << QString("29390") << d.readTimeoutMs << d.maxReplyBytes
        << d.connectTimeoutMs << d.writeTimeoutMs;
}

void TcpConnectorTest::settingsFromTheFile()
{
    QFETCH(QString, ini);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(int, readTimeout);
    QFETCH(uint32_t, cap);
    QFETCH(int, connectTimeout);
    QFETCH(int, writeTimeout);

    QTemporaryDir dir;
    const QString path = dir.filePath("Kognitra.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QSettings reads keys in the [General] group as top-level keys, so the rows can name them
    // without a group.
    file.write("[General]\n" + ini.toLatin1());
    file.close();

    const QSettings settings(path, QSettings::IniFormat);
    const CConnectionSettings read = CConnectionSettings::fromSettings(settings);
    QCOMPARE(read.serverHost, host);
    QCOMPARE(read.serverPort, port);
    QCOMPARE(read.readTimeoutMs, readTimeout);
    QCOMPARE(read.maxReplyBytes, cap);
    QCOMPARE(read.connectTimeoutMs, connectTimeout);
    QCOMPARE(read.writeTimeoutMs, writeTimeout);
}

QTEST_GUILESS_MAIN(TcpConnectorTest)
#include "tst_tcpconnector.moc"
