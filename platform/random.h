#pragma once
// Randomness for the whole program: uniform numbers in [0, 1). A seeded
// source repeats its sequence, so tests and replays can rely on it.
#include <cstdint>
#include <random>

namespace kirrik {

// A 64-bit Mersenne twister. The default seed comes from the operating
// system, as the game's own start-up seeds from the time.
class Random final {
 public:
  Random();
  explicit Random(std::uint64_t seed) : engine_(seed) {}

  void seed(std::uint64_t seed) { engine_.seed(seed); }
  // A uniform number in [0, 1); never 1.
  double uniform();

 private:
  std::mt19937_64 engine_;
};

}  // namespace kirrik
