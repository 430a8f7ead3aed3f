// What the engine loop costs while it waits between frames: the title loop
// runs in an offscreen window on the real clock for a few seconds with a
// frame handler that draws nothing, and the processor time the process used
// is set against the time that passed. The same loop with the old way of
// waiting (sleeping 1 ms per pass) runs beside it.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "app/engine_bridge.h"
#include "engine/back_buffer.h"
#include "engine/game_engine.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/window.h"

namespace kirrik {
namespace {

double processorSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// How a variant of the loop waits between frames.
enum class Wait {
  kOnEvents,    // the window host's own: a timer on the desktop's event loop
  kSleep1Ms,    // the old way: 1 ms sleeps between passes
  kSleepWhole,  // one sleep until the frame is due, no events: the floor
};

// The window host, its passes made in one of the ways above and optionally
// not showing the frames, to tell the waiting's cost from the showing's.
class VariantHost final : public EngineWindow {
 public:
  VariantHost(WindowEngineHost& host, Wait wait, bool showing)
      : host_(host), wait_(wait), showing_(showing) {}
  int clientWidth() const override { return host_.clientWidth(); }
  int clientHeight() const override { return host_.clientHeight(); }
  void callAfter(std::int64_t us, std::function<void()> call) override {
    if (wait_ == Wait::kOnEvents) return host_.callAfter(us, std::move(call));
    call_ = std::move(call);
    dueUs_ = systemClock().microseconds() + std::uint64_t(std::max<std::int64_t>(us, 0));
  }
  void present(const CGDISurface& frame) override {
    if (showing_) host_.present(frame);
  }
  // The loop of the two sleeping ways, until the engine's loop has ended.
  void runSleeping(Desktop& desktop) {
    while (call_) {
      if (wait_ == Wait::kSleep1Ms) desktop.processPendingEvents();
      const std::uint64_t now = systemClock().microseconds();
      if (now >= dueUs_) {
        const std::function<void()> call = std::move(call_);
        call_ = nullptr;
        call();
      } else if (wait_ == Wait::kSleep1Ms) {
        systemClock().sleep(1);
      } else {
        systemClock().sleepMicroseconds(dueUs_ - now);
      }
    }
  }

 private:
  WindowEngineHost& host_;
  Wait wait_;
  bool showing_;
  std::function<void()> call_;
  std::uint64_t dueUs_ = 0;
};

class Timed final : public GameEvents {
 public:
  Timed(CGameEngine& engine, Desktop& desktop, double seconds)
      : engine_(engine), desktop_(desktop), seconds_(seconds) {}
  void GameExit() override { desktop_.quit(); }
  void GameRefresh() override {
    ++frames;
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >=
        seconds_) {
      engine_.ExitGame(true);
    }
  }
  int frames = 0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

 private:
  CGameEngine& engine_;
  Desktop& desktop_;
  double seconds_;
};

void measure(const char* name, Desktop& desktop, Window& window, Wait wait, bool showing,
             double seconds) {
  PlatformEngineClock clock(systemClock());
  WindowEngineHost host(window);
  VariantHost used(host, wait, showing);
  CGameEngine engine;
  Timed title(engine, desktop, seconds);
  engine.Create(title, used, clock);
  const double cpu0 = processorSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  engine.StartGame();
  if (wait == Wait::kOnEvents) {
    desktop.run();
  } else {
    used.runSleeping(desktop);
  }
  const double cpu = processorSeconds() - cpu0;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  std::printf(
      "%-44s %5d frames in %.2f s (%.1f a second), processor %.3f s = %.2f %% of one core\n", name,
      title.frames, wall, title.frames / wall, cpu, 100.0 * cpu / wall);
}

}  // namespace
}  // namespace kirrik

int main(int argc, char** argv) {
  using namespace kirrik;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  auto open = Desktop::open();
  if (!open.desktop) {
    std::fprintf(stderr, "%s\n", open.error.c_str());
    return 1;
  }
  Window window(*open.desktop, 640, 480, false);
  window.show();
  backBuffer.Create(642, 482);
  Desktop& d = *open.desktop;
  measure("waiting on events, frames shown", d, window, Wait::kOnEvents, true, seconds);
  measure("waiting on events, nothing shown", d, window, Wait::kOnEvents, false, seconds);
  measure("sleeping 1 ms a pass, frames shown", d, window, Wait::kSleep1Ms, true, seconds);
  measure("sleeping 1 ms a pass, nothing shown", d, window, Wait::kSleep1Ms, false, seconds);
  measure("one sleep a frame, no events, nothing shown", d, window, Wait::kSleepWhole, false,
          seconds);
  return 0;
}
