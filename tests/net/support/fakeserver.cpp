#include "fakeserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// The longest any single wait of the server may take.
constexpr auto kMaxWait = std::chrono::seconds(10);

// Binds a listening socket to 127.0.0.1 at a free port.
int listenOnLoopback(uint16_t &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname afterwards reads back the one it
    // chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(fd, 8) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool readable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    // Both a timeout (0) and a poll error (-1) count as not readable.
    return ::poll(&p, 1, timeoutMs) > 0;
}

} // namespace

FakeServer::FakeServer(std::size_t requestSize, Script script)
    : m_requestSize(requestSize)
    , m_script(std::move(script))
{
    // The listener exists before the thread starts, so port() is usable as soon as the constructor
    // returns, and early connects wait in the backlog.
    m_listener = listenOnLoopback(m_port);
    m_thread = std::thread([this] { serve(); });
}

FakeServer::~FakeServer()
{
    // Every loop in the thread checks m_stop at least every 20 ms, so join waits only for that and
    // for a running script.
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

std::vector<ByteVector> FakeServer::requests()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool FakeServer::waitForRequests(std::size_t count)
{
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_requests.size() >= count)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

bool FakeServer::sendAll(int fd, const unsigned char *data, std::size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE.
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

void FakeServer::waitForStop(int timeoutMs)
{
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_stop && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

uint16_t FakeServer::closedPort()
{
    // The port is bound and released at once, so it is a free port with no listener left on it.
    uint16_t port = 0;
    ::close(listenOnLoopback(port));
    return port;
}

void FakeServer::serve()
{
    const auto end = Clock::now() + kMaxWait;
    while (!m_stop && Clock::now() < end) {
        // The short poll keeps m_stop and the kMaxWait deadline checked between connections.
        if (!readable(m_listener, 20))
            continue;
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0)
            continue;
        // The request is stored before the script runs, so a script can read its own request as
        // requests().back().
        ByteVector request = readRequest(fd);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(std::move(request));
        }
        m_script(*this, fd);
        ::close(fd);
    }
}

ByteVector FakeServer::readRequest(int fd)
{
    ByteVector request;
    const auto end = Clock::now() + std::chrono::seconds(3);
    while (!m_stop && Clock::now() < end) {
        // With a fixed size, reading stops once at least that many bytes arrived; one recv of up
        // to 4096 bytes can pass it.
        if (m_requestSize != 0 && request.size() >= m_requestSize)
            break;
        if (!readable(fd, 20)) {
            // With size 0, the first 20 ms gap after some data ends the request; before any data
            // it keeps waiting until the 3 s deadline.
            if (m_requestSize == 0 && !request.empty())
                break;
            continue;
        }
        unsigned char chunk[4096];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        // 0 means the client closed and -1 an error; either way the bytes read so far are the
        // request.
        if (got <= 0)
            break;
        request.insert(request.end(), chunk, chunk + got);
    }
    return request;
}
