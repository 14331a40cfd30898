/*
 * Answers numbers from an installed function when one is set, otherwise from std::rand; installing
 * an empty function restores rand.
 */
#include "learning/randomsource.h"

#include <cstdlib>
#include <utility>

namespace {
std::function<int()> &randomSourceFunction()
{
    static std::function<int()> source;
    return source;
}
}

int randomNumber()
{
    if (randomSourceFunction())
        return randomSourceFunction()();
    return std::rand();
}

void setRandomSource(std::function<int()> source)
{
    randomSourceFunction() = std::move(source);
}
