#pragma once

// Replaces the global operator new and delete of the test program that
// includes it, so that a test can count the objects it leaves alive and make
// one chosen allocation fail as on a machine without memory. Include it in
// exactly one source file of a test program.
//
// Only allocations through operator new are seen; Qt's strings, byte arrays
// and lists take theirs from malloc.

#include <atomic>
#include <cstdlib>
#include <new>

namespace CountingNew {

// Allocations through operator new not yet given back, on any thread.
inline std::atomic<long> &liveCount()
{
    static std::atomic<long> count{0};
    return count;
}

// Per thread: the number of the allocation that fails (0: none), and how
// many were made since it was armed.
inline thread_local long failAt = 0;
inline thread_local long madeSinceArmed = 0;

// While it lives, the n-th operator new on this thread (1: the next one)
// throws std::bad_alloc; the later ones succeed again. Other threads are
// left alone.
class FailNth
{
public:
    explicit FailNth(long n)
    {
        madeSinceArmed = 0;
        failAt = n;
    }
    ~FailNth() { failAt = 0; }
    FailNth(const FailNth &) = delete;
    FailNth &operator=(const FailNth &) = delete;

    // Whether the chosen allocation came while it was armed.
    static bool reached() { return madeSinceArmed >= failAt; }
};

inline void *allocate(std::size_t size)
{
    if (failAt > 0 && ++madeSinceArmed == failAt)
        return nullptr;
    void *memory = std::malloc(size == 0 ? 1 : size);
    if (memory)
        liveCount().fetch_add(1, std::memory_order_relaxed);
    return memory;
}

inline void release(void *memory) noexcept
{
    if (!memory)
        return;
    liveCount().fetch_sub(1, std::memory_order_relaxed);
    std::free(memory);
}

} // namespace CountingNew

void *operator new(std::size_t size)
{
    if (void *memory = CountingNew::allocate(size))
        return memory;
    throw std::bad_alloc();
}

void *operator new[](std::size_t size)
{
    return operator new(size);
}

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return CountingNew::allocate(size);
}

void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return CountingNew::allocate(size);
}

void operator delete(void *memory) noexcept
{
    CountingNew::release(memory);
}

void operator delete[](void *memory) noexcept
{
    CountingNew::release(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    CountingNew::release(memory);
}

void operator delete[](void *memory, std::size_t) noexcept
{
    CountingNew::release(memory);
}

void operator delete(void *memory, const std::nothrow_t &) noexcept
{
    CountingNew::release(memory);
}

void operator delete[](void *memory, const std::nothrow_t &) noexcept
{
    CountingNew::release(memory);
}
