#include "rules/random.h"

namespace kirrik {

double SeededRandom::uniform() {
  // The top 53 bits make every double of [0, 1) on a 2^-53 grid equally
  // likely; 1.0 itself can never come out.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace kirrik
