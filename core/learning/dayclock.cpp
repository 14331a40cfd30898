/*
 * Answers the day number from an installed function when one is set, otherwise from the wall clock
 * in whole 86400-second days.
 */
#include "learning/dayclock.h"

#include <ctime>
#include <utility>

namespace {
std::function<int32_t()> &daySource()
{
    static std::function<int32_t()> source;
    return source;
}
}

int32_t currentDayNumber()
{
    if (daySource())
        return daySource()();
    return static_cast<int32_t>(std::time(nullptr) / 86400);
}

void setDayNumberSource(std::function<int32_t()> source)
{
    daySource() = std::move(source);
}
