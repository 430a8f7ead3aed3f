#pragma once
// The program's one random generator: a 64-bit Mersenne twister with the
// same sequence on every platform for a given seed. The program seeds it
// from the system (platform/random.h) and again from the clock before each
// next board; tests and tools from a seed of their own.
#include <cstdint>
#include <random>

#include "rules/ports.h"

namespace kirrik {

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed) : engine_(seed) {}
  void seed(uint64_t seed) { engine_.seed(seed); }
  // A uniform number in [0, 1); never 1.
  double uniform() override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace kirrik
