#pragma once

#include "encoding/serialization.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A server on 127.0.0.1 at a free port, for one test. Each connection:
// read the request (requestSize bytes, or what arrives first when 0), then
// run the script on the connected socket and close it. Every wait is
// bounded; the destructor stops and joins the thread.
class FakeServer
{
public:
    // Writes to the connection, with helpers below.
    using Script = std::function<void(FakeServer &server, int fd)>;

    FakeServer(std::size_t requestSize, Script script);
    ~FakeServer();

    uint16_t port() const { return m_port; }

    // The requests received so far, in order.
    std::vector<ByteVector> requests();
    // Blocks until count requests have arrived (at most a few seconds).
    bool waitForRequests(std::size_t count);

    // For scripts: send all bytes (false when the peer went away).
    static bool sendAll(int fd, const unsigned char *data, std::size_t size);
    // For scripts: wait until the server is stopped, at most timeoutMs.
    void waitForStop(int timeoutMs);

    // A port on 127.0.0.1 on which nothing listens.
    static uint16_t closedPort();

private:
    void serve();
    ByteVector readRequest(int fd);

    std::size_t m_requestSize;
    Script m_script;
    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<ByteVector> m_requests;
    std::thread m_thread;
};
