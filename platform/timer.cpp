#include "platform/timer.h"

namespace kirrik {

void Timer::setInterval(std::uint32_t ms) {
  interval_ = ms;
  if (enabled_) dueUs_ = clock_.microseconds() + std::uint64_t(ms) * 1000;
}

void Timer::setEnabled(bool enabled) {
  if (enabled && !enabled_) dueUs_ = clock_.microseconds() + std::uint64_t(interval_) * 1000;
  enabled_ = enabled;
}

bool Timer::due(std::uint64_t nowUs) const {
  return enabled_ && interval_ > 0 && !firing_ && nowUs >= dueUs_;
}

void Timer::fire() {
  // The next tick counts from now: a timer that fell behind does not catch up.
  dueUs_ = clock_.microseconds() + std::uint64_t(interval_) * 1000;
  firing_ = true;
  if (onTimer) onTimer();
  firing_ = false;
}

}  // namespace kirrik
