#pragma once

#include "learning/dayclock.h"
#include "learning/randomsource.h"

#include <cstdint>

// A fixed day and random numbers that keep the stored card order, while it
// lives.
class FixedWorld
{
public:
    explicit FixedWorld(int32_t today)
    {
        setDayNumberSource([today] { return today; });
        setRandomSource([] { return 0; });
    }
    ~FixedWorld()
    {
        setDayNumberSource({});
        setRandomSource({});
    }
    FixedWorld(const FixedWorld &) = delete;
    FixedWorld &operator=(const FixedWorld &) = delete;
};
