/*
 * Keeps the score arithmetic within its types: points saturate at the 32-bit ends, counters stop
 * at the 16-bit maximum, and the display value is widened to 64 bits.
 */
#include "rules/scoring.h"

#include <algorithm>
#include <limits>

#include "rules/effect_slots.h"

namespace kirrik {

int64_t displayValue(int32_t score, int16_t boardsCleared) {
  // The last decimal digit of the count, as its decimal text ends.
  const int lastDigit = (boardsCleared < 0 ? -boardsCleared : boardsCleared) % 10;
  // A score of 123 with 17 boards cleared gives 1230 + 7 = 1237.
  return displayPoints(score) + lastDigit;
}

void addPoints(int32_t& score, int64_t points) {
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  score = static_cast<int32_t>(std::clamp(int64_t{score} + points, kLow, kHigh));
}

void countOne(int16_t& counter) {
  if (counter < std::numeric_limits<int16_t>::max()) ++counter;
}

int16_t chainSoundSlot(int16_t bombs) {
  if (bombs < 6) return kEffectShortChain;
  if (bombs > 12) return kEffectBigChain;
  return kEffectChain;
}

}  // namespace kirrik
