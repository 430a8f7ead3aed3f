/*
 * Paces frames against the clock given to Create: a frame is due 42 ms after lastPresent_, and
 * Render moves lastPresent_ to now, derives Fps from the gap and presents backBuffer.
 */
#include "engine/screen.h"

#include <algorithm>
#include <cmath>

#include "engine/back_buffer.h"

namespace kirrik {

bool CScreen::Create(int, int, EngineWindow& window, const EngineClock& clock) {
  window_ = &window;
  clock_ = &clock;
  lastPresent_ = clock.nowMicroseconds();
  return true;
}

bool CScreen::TimeOut() const { return microsecondsUntilDue() == 0; }

std::int64_t CScreen::microsecondsUntilDue() const {
  if (!clock_) return 0;
  const std::int64_t elapsed = clock_->nowMicroseconds() - lastPresent_;
  return std::max<std::int64_t>(0, kFramePeriodMicroseconds - elapsed);
}

void CScreen::Render() {
  if (!clock_ || !window_) return;
  const std::int64_t previous = lastPresent_;
  lastPresent_ = clock_->nowMicroseconds();
  // Fps is left alone when no time passed, which avoids a division by zero; a gap of 42000
  // microseconds gives 23.8, so 24.
  if (lastPresent_ > previous) {
    Fps = std::int16_t(
        std::clamp(std::nearbyint(1e6 / double(lastPresent_ - previous)), 0.0, 32767.0));
  }
  window_->present(backBuffer);
}

}  // namespace kirrik
