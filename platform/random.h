#pragma once
// A seed for the program's random generator (rules/random.h) from the
// operating system, so that every run deals other boards.
#include <cstdint>

namespace kirrik {

std::uint64_t systemSeed();

}  // namespace kirrik
