#pragma once
// The random source of the game: a seedable generator with the same sequence
// on every platform for a given seed. The game seeds it from the clock, tests
// and tools from a seed of their own.
#include <cstdint>
#include <random>

#include "rules/ports.h"

namespace kirrik {

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed) : engine_(seed) {}
  double uniform() override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace kirrik
