#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO in place of a file the user picked. Opening it for reading waits
// for a writer, so a reader that does not refuse it would hang the test: the
// watchdog then plays the writer (open and close, which ends the wait) and
// remembers that it had to, so the test fails instead of hanging.
class FifoWatchdog
{
public:
    explicit FifoWatchdog(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
    }

    bool made() const { return m_made; }

    // Runs work on this thread; false when the watchdog had to release it.
    template <typename Work>
    bool runsWithoutBlocking(Work &&work)
    {
        std::atomic<bool> done{false};
        std::atomic<bool> released{false};
        std::thread dog([&] {
            const auto start = std::chrono::steady_clock::now();
            while (!done) {
                if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
                    released = true;
                    const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        work();
        done = true;
        dog.join();
        return !released;
    }

private:
    QByteArray m_path;
    bool m_made = false;
};
