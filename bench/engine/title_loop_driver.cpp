// The title screen's frame loop as the program runs it: the engine loop in a
// real window, the title's pictures drawn into backBuffer each frame and
// shown through the bridge, until the seconds given have passed (none: until
// the process is ended). bench/scripts/title-loop-cost.sh runs it on Xvfb and
// measures it from outside; it prints its own figures when it ends.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/engine_bridge.h"
#include "bench/engine/real_title_scene.h"
#include "engine/back_buffer.h"
#include "engine/game_engine.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/window.h"

namespace kirrik {
namespace {

volatile std::sig_atomic_t ended = 0;

double processorSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::string statusLine(const char* key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key, 0) == 0) return line;
  }
  return key;
}

// Draws the title frame the way the title window does, its buttons fading
// up and down as under a moving pointer.
class TitleLoop final : public GameEvents {
 public:
  TitleLoop(CGameEngine& engine, Desktop& desktop, const testing::TitleScene& scene,
            double seconds)
      : engine_(engine), desktop_(desktop), scene_(scene), seconds_(seconds) {}
  void GameExit() override { desktop_.quit(); }
  void GameRefresh() override {
    // Seconds since midnight (of UTC: any day's time serves).
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const float t = float(std::fmod(now, 86400.0));
    fade_ = (fade_ + 1) % 26;
    const int level = 20 + (fade_ < 13 ? fade_ : 25 - fade_);
    testing::drawTitleFrame(scene_, backBuffer, t, {level, 20, 52 - level});
    ++frames;
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (ended || (seconds_ > 0 && elapsed >= seconds_)) engine_.ExitGame(true);
  }
  int frames = 0;
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

 private:
  CGameEngine& engine_;
  Desktop& desktop_;
  const testing::TitleScene& scene_;
  double seconds_;
  int fade_ = 0;
};

}  // namespace
}  // namespace kirrik

int main(int argc, char** argv) {
  using namespace kirrik;
  std::signal(SIGTERM, [](int) { ended = 1; });
  std::signal(SIGINT, [](int) { ended = 1; });
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
  auto open = Desktop::open();
  if (!open.desktop) {
    std::fprintf(stderr, "%s\n", open.error.c_str());
    return 1;
  }
  RealTitleScene real = loadRealTitleScene();
  const testing::TitleScene scene =
      real.scene ? std::move(*real.scene) : testing::makeTitleScene(20261213);
  if (!real.scene) std::fprintf(stderr, "synthetic pictures: %s\n", real.error.c_str());
  Window window(*open.desktop, 640, 480, false);
  window.setCaption("Kirrik title loop");
  window.show();
  backBuffer.Create(642, 482);
  PlatformEngineClock clock(systemClock());
  WindowEngineHost host(window);
  CGameEngine engine;
  TitleLoop title(engine, *open.desktop, scene, seconds);
  window.onUnload = [&engine](bool& cancel) {
    cancel = true;
    engine.ExitGame(true);
  };
  engine.Create(title, host, clock);
  const double cpu0 = processorSeconds();
  engine.StartGame();
  open.desktop->run();  // until the engine's loop has ended
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - title.start).count();
  const double cpu = processorSeconds() - cpu0;
  std::printf("%d frames in %.2f s (%.1f a second), processor %.3f s = %.2f %% of one core; %s\n",
              title.frames, wall, title.frames / wall, cpu, 100.0 * cpu / wall,
              statusLine("VmHWM").c_str());
  return 0;
}
