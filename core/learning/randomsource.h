#pragma once

#include <functional>

// The pseudo-random numbers that shuffle runs, trim them to the daily limit
// and mix multiple-choice options. The program uses the C library's rand(),
// seeded once by main(); tests install a scripted source.
int randomNumber();

// Replaces the source of randomNumber(); an empty function restores rand().
void setRandomSource(std::function<int()> source);
