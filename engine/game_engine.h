#pragma once
// CGameEngine runs the title screen's frame loop as a frame timer on the
// window system's loop: one pass when the frame pacer (CScreen) says a frame
// is due, which raises GameRefresh for the owner to draw the next frame into
// backBuffer; the window system handles events between passes. It also
// keeps a small table of named interval timers.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/engine_host.h"
#include "engine/screen.h"

namespace kirrik {

// The engine's events, raised to its owner.
class GameEvents {
 public:
  virtual ~GameEvents() = default;
  // Raised once by Create; set `start` to false to refuse the start.
  virtual void GameInit(bool& start) { (void)start; }
  // Raised once, after the loop has ended and the engine was taken down.
  virtual void GameExit() {}
  // Raised once a frame, right after the previous frame was put on the window.
  virtual void GameRefresh() {}
  // Raised by GetMsg with its three values. Design only, like GetMsg.
  virtual void GameMsg(std::int32_t uMsg, std::int32_t wParam, std::int32_t lparam) {
    (void)uMsg, (void)wParam, (void)lparam;
  }
};

class CGameEngine {
 public:
  // Sets up the frame pacer for the window and raises GameInit. False (and the
  // engine taken down) when the owner refuses.
  bool Create(GameEvents& frm, EngineWindow& window, const EngineClock& clock);

  // Starts the loop and returns: its passes run on the window system's loop
  // (EngineWindow::callAfter), one each time a frame is due, until
  // ExitGame(true); then the engine takes itself down and raises GameExit.
  // Between passes the window system waits on events, so they are handled
  // at once and no processor time is spent meanwhile.
  void StartGame();
  // Ends the loop at its next pass, which comes at once.
  void ExitGame(bool IsExitGame);
  // Releases the frame pacer.
  void Destroy();

  // Design only: the engine's design lists it; the program does not call it.
  void GetMsg(std::int32_t uMsg, std::int32_t wParam, std::int32_t lparam);

  // Design only: the engine's design lists them; the program calls none.
  // Interval timers, by the identifier the caller chose. SetUpTimer returns
  // the position of an existing timer with this `ID` (changing nothing), or 0
  // when it added a new one.
  std::int16_t SetUpTimer(std::int32_t ID, std::int32_t Delay);
  // Removes the timer `ID`; an `ID` that no timer has changes nothing.
  void DestroyTimer(std::int32_t ID);
  // Progress of the current interval, 0 to 1, or -1 if there is no such
  // timer. At 1 or more the interval is complete: the result is exactly 1,
  // the count goes up (past 65535 it starts at 0 again) and the next interval
  // starts now. A Delay of 0 or less completes at every query.
  float GetTimerProcess(std::int32_t ID);
  // Completed intervals, or -1 if there is no such timer.
  std::int32_t GetTimerCount(std::int32_t ID) const;

  // The frame pacer while the engine is set up (for its Fps), else null.
  const CScreen* screen() const { return screen_.get(); }

 private:
  struct Timer {
    std::int32_t ID;
    std::int32_t Delay;
    std::int64_t start;  // milliseconds of the clock when the interval began
    std::int32_t count;
  };
  std::int64_t nowMilliseconds() const;
  // One pass of the loop: a frame if one is due, then the next pass asked
  // for, or the end.
  void pass();
  void end();
  // The position of the timer `ID`, or -1.
  int timerIndex(std::int32_t ID) const;

  GameEvents* owner_ = nullptr;
  EngineWindow* window_ = nullptr;
  const EngineClock* clock_ = nullptr;
  std::unique_ptr<CScreen> screen_;
  bool exit_ = false;
  bool running_ = false;  // between StartGame and the end
  std::vector<Timer> timers_;
};

}  // namespace kirrik
