#pragma once

#include "connectionsettings.h"
#include "encoding/serialization.h"

#include <QSemaphore>
#include <QThread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One request and its reply per connection. sendData connects in the
// caller's thread; the thread then writes the request, reads the reply until
// the server closes the connection and reports with inDataReady or
// errorOccoured. Connecting, writing and reading each have a deadline, and a
// reply over the size cap is dropped.
class CTCPConnector : public QThread
{
    Q_OBJECT
public:
    explicit CTCPConnector(const CConnectionSettings &settings = CConnectionSettings(),
                           QObject *parent = nullptr);
    // Cancels a running exchange and waits for the thread.
    ~CTCPConnector() override;

    // Connects and starts the exchange. A request made while another runs
    // waits for it to end (it ends within its deadlines). False when the
    // connection failed or the earlier exchange did not end.
    bool sendData(const ByteVector &bytes);
    bool connectToServer();
    // Cancels a running exchange (nothing is reported for it), waits for the
    // thread and closes the socket.
    void closeSocket();

    const CConnectionSettings &settings() const { return m_settings; }

    // Error numbers of errorOccoured.
    enum : int {
        NoSocket = 1,   // the thread started without a connection
        Exception = 2,  // an exception while writing or reading
        ReadFailed = 3, // a read failed, timed out or passed the size cap
    };

signals:
    // The whole reply once the server has closed the connection.
    void inDataReady(std::shared_ptr<ByteVector> reply);
    void errorOccoured(int errorNr);

protected:
    void run() override;

private:
    // The test replaces the resolver by one that answers late.
    friend class TcpConnectorTest;

    using Clock = std::chrono::steady_clock;
    enum class Outcome { Done, TimedOut, Cancelled };

    // The step that turns the server's host and port into IPv4 addresses;
    // blocking, run in a thread of its own. By default the system resolver.
    using Resolver = std::function<std::vector<boost::asio::ip::tcp::endpoint>(
        const std::string &host, const std::string &port)>;
    void setResolver(Resolver resolver) { m_resolve = std::move(resolver); }

    // Runs the resolver, waiting for it no longer than the deadline; a late
    // answer is dropped. Empty when nothing was found in time.
    std::vector<boost::asio::ip::tcp::endpoint> resolve(Clock::time_point deadline);
    // Runs the I/O service until the started operation completes, the
    // deadline passes or the exchange is cancelled. Unfinished, the socket is
    // closed and the aborted handler is run.
    Outcome runUntilDone(Clock::time_point deadline);
    void abortOperation();
    // False when the exchange ends here (reported unless cancelled).
    bool writeRequest(const ByteVector &request);
    void receiveUntilClosed();
    void cancel();

    CConnectionSettings m_settings;
    boost::asio::io_context m_io;
    std::unique_ptr<boost::asio::ip::tcp::socket> socket;
    Resolver m_resolve;
    ByteVector outgoing;
    QSemaphore handOver{1};
    std::atomic<bool> m_handOverHeld{false};
    std::atomic<bool> m_cancelled{false};

    // State of the one operation in flight.
    bool m_opDone = true;
    boost::system::error_code m_opError;
    std::size_t m_opBytes = 0;
};
