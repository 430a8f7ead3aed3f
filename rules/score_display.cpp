#include "rules/score_display.h"

#include <cstdio>

namespace kirrik {

std::string scoreText(int64_t value) {
  char text[32];
  if (value < 0) {
    // The magnitude of INT64_MIN does not fit int64_t; unsigned arithmetic
    // gives it exactly.
    const auto magnitude = static_cast<unsigned long long>(-(value + 1)) + 1;
    std::snprintf(text, sizeof text, "-%06llu", magnitude);
  } else {
    std::snprintf(text, sizeof text, "%07lld", static_cast<long long>(value));
  }
  return text;
}

std::optional<int64_t> rollUpStep(int64_t shown, int64_t target) {
  if (shown == target) return std::nullopt;
  if (shown > target) return target;
  // The difference may exceed int64_t when the two lie far apart on both
  // sides of zero; it is only compared, so unsigned arithmetic is enough.
  const uint64_t difference = static_cast<uint64_t>(target) - static_cast<uint64_t>(shown);
  if (difference > 2000) return shown + 1000;
  if (difference > 200) return shown + 100;
  if (difference > 20) return shown + 10;
  return shown + 1;
}

void Timer1Tick(int64_t target, ScoreDisplay& display) {
  const std::optional<int64_t> next = rollUpStep(display.shownValue(), target);
  if (next) {
    display.showValue(*next);
  } else {
    display.setRollUpTimer(false);
  }
}

void syncScoreDisplay(int64_t target, ScoreDisplay& display) {
  if (display.shownValue() < target) {
    display.setRollUpTimer(true);
  } else {
    display.showValue(target);
  }
}

}  // namespace kirrik
