#pragma once
// Window timers: a handler called every `interval` milliseconds while the
// timer is enabled, but only while the program is idle (no other handler
// and no sequence is running: see Desktop::runSequence). A timer that falls behind
// fires once, not once for every interval missed. Intervals under 10 ms fire
// every 10 ms, the finest step of the desktop timers that the game's
// count-ups were made for (a 1 ms roll-up would otherwise be over in a blink).
#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace kirrik {

class Timer {
 public:
  explicit Timer(Clock& clock) : clock_(clock) {}
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  static constexpr std::uint32_t kFinestMs = 10;

  std::uint32_t interval() const { return interval_; }
  // Restarts the count when enabled. An interval of 0 never fires.
  void setInterval(std::uint32_t ms);
  bool enabled() const { return enabled_; }
  // Enabling a stopped timer starts its count from now.
  void setEnabled(bool enabled);

  std::function<void()> onTimer;

 private:
  friend class Window;
  bool due(std::uint64_t nowUs) const;
  // Microseconds of the clock when it next fires, if it runs.
  std::uint64_t dueAt() const { return dueUs_; }
  void fire();
  std::uint64_t periodUs() const;

  Clock& clock_;
  std::uint32_t interval_ = 0;
  bool enabled_ = false;
  bool firing_ = false;
  std::uint64_t dueUs_ = 0;
};

}  // namespace kirrik
