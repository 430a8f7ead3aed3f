#pragma once
// CScreen, the frame pacer of the engine loop: it says when the next frame is
// due (one every 42 ms, at most about 23.8 a second), puts backBuffer on the
// window and measures the frame rate.
#include <cstdint>

#include "engine/engine_host.h"

namespace kirrik {

class CScreen {
 public:
  static constexpr std::int64_t kFramePeriodMicroseconds = 42000;

  // Remembers the window and the clock and starts the first period. `W` and
  // `H` are not used. Always true.
  bool Create(int W, int H, EngineWindow& window, const EngineClock& clock);

  // Design only: the engine's design lists it; the program does not call it.
  // True when 42 ms or more have passed since the last Render (or Create);
  // also true before Create.
  bool TimeOut() const;
  // Microseconds until TimeOut turns true: 0 when it already is.
  std::int64_t microsecondsUntilDue() const;

  // Starts the next period, sets Fps from the time since the last one and
  // puts backBuffer on the window.
  void Render();

  // Design only: the engine's design lists it; the program does not read it.
  // Frames per second over the last frame, rounded to nearest (halves to
  // even); unchanged when no time passed between two frames.
  std::int16_t Fps = 0;

 private:
  EngineWindow* window_ = nullptr;
  const EngineClock* clock_ = nullptr;
  std::int64_t lastPresent_ = 0;
};

}  // namespace kirrik
