#pragma once
// What the engine loop needs from the world around it, as small interfaces:
// the program implements them on the platform's window and clock, tests on a
// fake window and a virtual clock.
#include <cstdint>
#include <functional>

namespace kirrik {

class CGDISurface;

// A monotonic clock of microsecond resolution.
class EngineClock {
 public:
  virtual ~EngineClock() = default;
  virtual std::int64_t nowMicroseconds() const = 0;
};

// The window the loop runs in, and its window system, whose own event loop
// runs the engine's passes.
class EngineWindow {
 public:
  virtual ~EngineWindow() = default;
  // The size of the drawing area in pixels.
  virtual int clientWidth() const = 0;
  virtual int clientHeight() const = 0;
  // Has the window system's loop make `call` once `microseconds` have
  // passed, handling events meanwhile without using the processor, in
  // place of a call still to be made; a null `call` takes that one back.
  virtual void callAfter(std::int64_t microseconds, std::function<void()> call) = 0;
  // Puts `frame` on the window with its top-left corner at the window's;
  // what falls outside is left out.
  virtual void present(const CGDISurface& frame) = 0;
};

}  // namespace kirrik
