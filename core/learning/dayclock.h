#pragma once

#include <cstdint>
#include <functional>

// Today's day number: whole days since 1970-01-01 UTC. Tests replace the
// source; the program uses the wall clock.
int32_t currentDayNumber();

// Replaces the source of currentDayNumber(); an empty function restores the
// wall clock.
void setDayNumberSource(std::function<int32_t()> source);
