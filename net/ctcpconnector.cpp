/*
 * Sends one request per connection to the configured server and collects the reply until the
 * server closes the connection. sendData runs on the caller's thread: it resolves the host and
 * connects within the connect timeout, then hands the bytes to this QThread through `outgoing` and
 * the handOver semaphore. run writes the request and reads the reply, then emits inDataReady or
 * errorOccoured. All socket operations go through m_io one handler at a time via runUntilDone,
 * which watches the deadline and m_cancelled. Completion handlers report back through the shared
 * fields m_opDone, m_opError and m_opBytes.
 */
#include "ctcpconnector.h"

#include "replyassembler.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/write.hpp>

#include <QDeadlineTimer>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

using boost::asio::ip::tcp;

namespace {

std::chrono::milliseconds millis(int value)
{
    return std::chrono::milliseconds(value);
}

std::vector<tcp::endpoint> systemResolve(const std::string &host, const std::string &port)
{
    boost::asio::io_context io;
    tcp::resolver resolver(io);
    boost::system::error_code error;
    // Only IPv4 addresses are asked for. A resolver error gives an empty list, which callers treat
    // as a failure.
    const tcp::resolver::results_type results = resolver.resolve(tcp::v4(), host, port, error);
    std::vector<tcp::endpoint> endpoints;
    if (!error) {
        for (const auto &entry : results)
            endpoints.push_back(entry.endpoint());
    }
    return endpoints;
}

// The answer of one resolver run, shared with its thread, which may outlive
// the wait for it.
struct PendingResolve
{
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    std::vector<tcp::endpoint> endpoints;
};

} // namespace

CTCPConnector::CTCPConnector(const CConnectionSettings &settings, QObject *parent)
    : QThread(parent)
    , m_settings(settings)
    , m_resolve(systemResolve)
{
}

CTCPConnector::~CTCPConnector()
{
    // If an exchange is running, it is cancelled and waited for before the object goes away.
    closeSocket();
}

bool CTCPConnector::sendData(const ByteVector &bytes)
{
    try {
        // Never connect while the thread still uses the socket. A running
        // exchange ends within its write and read deadlines.
        if (isRunning()
            && !wait(QDeadlineTimer(m_settings.writeTimeoutMs + m_settings.readTimeoutMs + 1000)))
            return false;
        m_cancelled = false;
        if (!connectToServer())
            return false;
        // The semaphore is held from here until run has copied `outgoing`, and m_handOverHeld
        // records that it is held. Whichever of run and the catch block first exchanges that flag
        // to false releases the semaphore, so it is released only once.
        if (!handOver.tryAcquire(1, 1000))
            return false;
        m_handOverHeld = true;
        outgoing = bytes;
        start();
        return true;
    } catch (const std::exception &) {
        if (m_handOverHeld.exchange(false))
            handOver.release();
        return false;
    }
}

std::vector<tcp::endpoint> CTCPConnector::resolve(Clock::time_point deadline)
{
    // The system resolver cannot be cancelled: it runs in a thread of its
    // own, which is left to finish on its own when the deadline passes.
    auto pending = std::make_shared<PendingResolve>();
    // The thread holds its own share of `pending` and its own copies of the resolver, host and
    // port, so it stays valid after this method has returned.
    std::thread([pending, resolver = m_resolve, host = m_settings.serverHost.toStdString(),
                 port = m_settings.serverPort.toStdString()] {
        std::vector<tcp::endpoint> endpoints;
        try {
            endpoints = resolver(host, port);
        } catch (const std::exception &) {
            endpoints.clear();
        }
        const std::lock_guard<std::mutex> lock(pending->mutex);
        pending->endpoints = std::move(endpoints);
        pending->done = true;
        pending->answered.notify_all();
    }).detach();

    std::unique_lock<std::mutex> lock(pending->mutex);
    // When the deadline passes first, the method gives an empty list, and the resolver's late
    // answer is discarded.
    if (!pending->answered.wait_until(lock, deadline, [&pending] { return pending->done; }))
        return {};
    return std::move(pending->endpoints);
}

bool CTCPConnector::connectToServer()
{
    const Clock::time_point deadline = Clock::now() + millis(m_settings.connectTimeoutMs);
    // A fresh socket is made for each connection. The one deadline covers both resolving and
    // connecting.
    socket = std::make_unique<tcp::socket>(m_io);

    const std::vector<tcp::endpoint> endpoints = resolve(deadline);
    if (endpoints.empty())
        return false;

    m_opDone = false;
    boost::asio::async_connect(*socket, endpoints,
                               [this](const boost::system::error_code &error, const tcp::endpoint &) {
                                   m_opError = error;
                                   m_opDone = true;
                               });
    // Success needs three things: the handler ran before the deadline, it reported no error, and
    // the socket is still open.
    return runUntilDone(deadline) == Outcome::Done && !m_opError && socket->is_open();
}

void CTCPConnector::closeSocket()
{
    try {
        if (isRunning()) {
            cancel();
            wait();
        }
        if (socket) {
            boost::system::error_code ignored;
            socket->close(ignored);
        }
    } catch (const std::exception &) {
        // Closing is best effort.
    }
}

void CTCPConnector::cancel()
{
    // The flag first: the thread checks it after every restart of the I/O
    // service, so a stop that lands between two runs is not lost.
    m_cancelled = true;
    m_io.stop();
}

void CTCPConnector::run()
{
    // The request is copied before the semaphore is released, so `outgoing` is free to change
    // afterwards.
    ByteVector request = outgoing;
    if (m_handOverHeld.exchange(false))
        handOver.release();

    // When there is no open socket, this is reported as NoSocket and nothing is sent.
    if (!socket || !socket->is_open()) {
        emit errorOccoured(NoSocket);
        return;
    }
    try {
        if (writeRequest(request))
            receiveUntilClosed();
    } catch (const std::exception &) {
        emit errorOccoured(Exception);
    }
    boost::system::error_code ignored;
    // The socket is closed after every exchange, whatever its outcome, which is what makes one
    // connection serve one request.
    socket->close(ignored);
}

CTCPConnector::Outcome CTCPConnector::runUntilDone(Clock::time_point deadline)
{
    // The service is restarted before each operation so that an earlier stop or drained queue does
    // not end run_one_until at once.
    m_io.restart();
    while (!m_opDone) {
        if (m_cancelled) {
            abortOperation();
            return Outcome::Cancelled;
        }
        if (Clock::now() >= deadline) {
            abortOperation();
            return Outcome::TimedOut;
        }
        // run_one_until returns after one handler or at the deadline. When cancel has stopped the
        // service, it is restarted so that the loop reaches the m_cancelled check.
        m_io.run_one_until(deadline);
        if (m_io.stopped())
            m_io.restart();
    }
    return Outcome::Done;
}

void CTCPConnector::abortOperation()
{
    if (socket) {
        boost::system::error_code ignored;
        // Closing the socket makes the pending operation finish with an error, and that lets its
        // handler run.
        socket->close(ignored);
    }
    // The handler refers to this object's state: let it run before the
    // next operation starts.
    while (!m_opDone) {
        m_io.restart();
        m_io.run_one();
    }
}

bool CTCPConnector::writeRequest(const ByteVector &request)
{
    m_opDone = false;
    boost::asio::async_write(*socket, boost::asio::buffer(request),
                             [this](const boost::system::error_code &error, std::size_t) {
                                 m_opError = error;
                                 m_opDone = true;
                             });
    // The write has its own deadline, measured from now.
    const Outcome outcome = runUntilDone(Clock::now() + millis(m_settings.writeTimeoutMs));
    // A cancel ends the write quietly, with no error signal.
    if (outcome == Outcome::Cancelled)
        return false;
    if (outcome == Outcome::TimedOut || m_opError) {
        emit errorOccoured(Exception);
        return false;
    }
    return true;
}

void CTCPConnector::receiveUntilClosed()
{
    if (!socket)
        return;
    CReplyAssembler reply(m_settings.maxReplyBytes);
    // This single deadline covers the whole reply, not each chunk.
    const Clock::time_point deadline = Clock::now() + millis(m_settings.readTimeoutMs);
    unsigned char chunk[512];
    for (;;) {
        m_opDone = false;
        m_opBytes = 0;
        // Each pass reads at most 512 bytes into `chunk`, and m_opBytes then says how many
        // arrived.
        socket->async_read_some(boost::asio::buffer(chunk),
                                [this](const boost::system::error_code &error, std::size_t n) {
                                    m_opError = error;
                                    m_opBytes = n;
                                    m_opDone = true;
                                });
        const Outcome outcome = runUntilDone(deadline);
        if (outcome == Outcome::Cancelled)
            return;
        // The bytes of each read are appended before its error is checked. When the assembler
        // refuses them, this is reported as ReadFailed.
        if (outcome == Outcome::TimedOut || !reply.append(chunk, m_opBytes)) {
            emit errorOccoured(ReadFailed);
            return;
        }
        if (m_opError == boost::asio::error::eof) {
            // The server closed the connection: the reply is whole.
            emit inDataReady(reply.take());
            return;
        }
        if (m_opError) {
            emit errorOccoured(ReadFailed);
            return;
        }
    }
}
