#pragma once
// Game controllers through SDL's game controller API (its database of
// mappings tells the buttons of each known pad). Controllers may come and go
// at any time and several may be connected: every one of them acts, so
// whichever a player picks up works. The left stick counts as a D-pad, and
// a direction held down repeats as a held key does.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/events.h"

union SDL_Event;

namespace kirrik {

// How far the left stick must lean (of SDL's 32767) before it counts as a
// direction, and how far back it must come before the direction ends. Half
// the range needs a deliberate push, so that a worn stick that rests up to
// a quarter off centre, or a thumb resting on it, moves nothing; the lower
// release point keeps a stick held near the threshold from chattering into
// a run of presses.
inline constexpr int kStickPress = 16384;
inline constexpr int kStickRelease = 8192;

// A held direction repeats first after kPadRepeatDelayMs, then every
// kPadRepeatMs: the delay is well above the length of a tap (under 200 ms),
// so a tap moves exactly one step, and the interval crosses the 16 cells of
// the board in about a second and a half while a player can still let go on
// the cell they want.
inline constexpr std::uint32_t kPadRepeatDelayMs = 400;
inline constexpr std::uint32_t kPadRepeatMs = 90;

class GamePads {
 public:
  // Starts SDL's game controller subsystem; without it no controller is
  // ever seen and nothing else changes.
  GamePads();
  ~GamePads();
  GamePads(const GamePads&) = delete;
  GamePads& operator=(const GamePads&) = delete;

  // Takes a controller event from SDL's queue (other events are ignored):
  // opens and closes controllers as they come and go, and returns the
  // button it presses, if any. `nowUs` is the clock's time, from which a
  // held direction's repeats are timed.
  std::optional<PadEvent> take(const SDL_Event& event, std::uint64_t nowUs);
  // The repeat of the held direction when it is due at `nowUs`.
  std::optional<PadEvent> repeatDue(std::uint64_t nowUs);
  // The clock time of the next repeat; UINT64_MAX while no direction is held.
  std::uint64_t nextRepeatUs() const;

 private:
  struct Held {
    std::int32_t pad;  // SDL's instance number of the controller
    PadButton button;
    std::uint64_t dueUs;
  };
  struct Stick {
    int x = 0;
    int y = 0;
    std::optional<PadButton> direction;
  };
  std::optional<PadEvent> press(std::int32_t pad, PadButton button, std::uint64_t nowUs);
  void release(std::int32_t pad, PadButton button);
  std::optional<PadEvent> stickMoved(std::int32_t pad, Stick& stick, std::uint64_t nowUs);

  bool started_ = false;
  std::map<std::int32_t, void*> open_;  // instance number -> SDL_GameController
  std::map<std::int32_t, Stick> sticks_;
  std::optional<Held> held_;  // the direction last pressed, while it is held
};

}  // namespace kirrik
