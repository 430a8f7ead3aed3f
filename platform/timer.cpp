#include "platform/timer.h"

#include <algorithm>

namespace kirrik {

std::uint64_t Timer::periodUs() const {
  return std::uint64_t(std::max(interval_, kFinestMs)) * 1000;
}

void Timer::setInterval(std::uint32_t ms) {
  interval_ = ms;
  if (enabled_) dueUs_ = clock_.microseconds() + periodUs();
}

void Timer::setEnabled(bool enabled) {
  if (enabled && !enabled_) dueUs_ = clock_.microseconds() + periodUs();
  enabled_ = enabled;
}

bool Timer::due(std::uint64_t nowUs) const {
  return enabled_ && interval_ > 0 && !firing_ && nowUs >= dueUs_;
}

void Timer::fire() {
  // The next tick counts from now: a timer that fell behind does not catch up.
  dueUs_ = clock_.microseconds() + periodUs();
  firing_ = true;
  if (onTimer) onTimer();
  firing_ = false;
}

}  // namespace kirrik
