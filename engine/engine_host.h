#pragma once
// What the engine loop needs from the world around it, as small interfaces:
// the program implements them on the platform's window and clock, tests on a
// fake window and a virtual clock.
#include <cstdint>

namespace kirrik {

class CGDISurface;

// A monotonic clock of microsecond resolution.
class EngineClock {
 public:
  virtual ~EngineClock() = default;
  virtual std::int64_t nowMicroseconds() const = 0;
};

// The window the loop runs in, and its window system.
class EngineWindow {
 public:
  virtual ~EngineWindow() = default;
  // The size of the drawing area in pixels.
  virtual int clientWidth() const = 0;
  virtual int clientHeight() const = 0;
  // Runs the handlers of every pending event, then returns.
  virtual void processEvents() = 0;
  // Waits without using the processor until `timeoutMicroseconds` have
  // passed or an event arrives. An event that arrives meanwhile is handled
  // at once: the wait either returns or runs its handler itself.
  virtual void waitEvents(std::int64_t timeoutMicroseconds) = 0;
  // Puts `frame` on the window with its top-left corner at the window's;
  // what falls outside is left out.
  virtual void present(const CGDISurface& frame) = 0;
};

}  // namespace kirrik
