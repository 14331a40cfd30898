#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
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
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        bool released = false;
        std::thread dog([&] {
            std::unique_lock<std::mutex> lock(mutex);
            auto wait = std::chrono::milliseconds(10000);
            while (!finished.wait_for(lock, wait, [&] { return done; })) {
                released = true;
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                wait = std::chrono::milliseconds(50);
            }
        });
        work();
        {
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        finished.notify_all();
        dog.join();
        return !released;
    }

private:
    QByteArray m_path;
    bool m_made = false;
};
