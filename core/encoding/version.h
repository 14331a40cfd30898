#pragma once

#include <cstdint>

// The program's version number; it also bounds the record versions that are
// accepted from profiles and lesson files.
constexpr int32_t kProgramVersion = 1517;
