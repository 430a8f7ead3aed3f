// What the engine loop costs while it waits between frames: the title loop
// runs in an offscreen window on the real clock for a few seconds with a
// frame handler that draws nothing, and the processor time the process used
// is set against the time that passed. The same loop with the old way of
// waiting (sleeping 1 ms per pass) runs beside it.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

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

// The window host, optionally waiting the old way (1 ms sleeps between
// passes) and optionally not showing the frames, to tell the waiting's cost
// from the showing's.
class VariantHost final : public EngineWindow {
 public:
  VariantHost(WindowEngineHost& host, bool sleeping, bool showing)
      : host_(host), sleeping_(sleeping), showing_(showing) {}
  int clientWidth() const override { return host_.clientWidth(); }
  int clientHeight() const override { return host_.clientHeight(); }
  void processEvents() override { host_.processEvents(); }
  void waitEvents(std::int64_t us) override {
    if (sleeping_) {
      systemClock().sleep(1);
    } else {
      host_.waitEvents(us);
    }
  }
  void present(const CGDISurface& frame) override {
    if (showing_) host_.present(frame);
  }

 private:
  WindowEngineHost& host_;
  bool sleeping_;
  bool showing_;
};

class Timed final : public GameEvents {
 public:
  Timed(CGameEngine& engine, double seconds) : engine_(engine), seconds_(seconds) {}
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
  double seconds_;
};

void measure(const char* name, Desktop& desktop, Window& window, bool sleeping, bool showing,
             double seconds) {
  PlatformEngineClock clock(systemClock());
  WindowEngineHost host(desktop, window);
  VariantHost used(host, sleeping, showing);
  CGameEngine engine;
  Timed title(engine, seconds);
  engine.Create(title, used, clock);
  const double cpu0 = processorSeconds();
  const auto wall0 = std::chrono::steady_clock::now();
  engine.StartGame();
  const double cpu = processorSeconds() - cpu0;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  std::printf(
      "%-38s %5d frames in %.2f s (%.1f a second), processor %.3f s = %.2f %% of one core\n", name,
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
  measure("waiting on events, frames shown", *open.desktop, window, false, true, seconds);
  measure("waiting on events, nothing shown", *open.desktop, window, false, false, seconds);
  measure("sleeping 1 ms a pass, frames shown", *open.desktop, window, true, true, seconds);
  measure("sleeping 1 ms a pass, nothing shown", *open.desktop, window, true, false, seconds);
  return 0;
}
