// The engine on the platform layer: pictures through SDL2_image, text in a
// system font, and the engine loop in a real (offscreen) window.
#include "app/engine_bridge.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/back_buffer.h"
#include "engine/game_engine.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/window.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

TEST(EngineBridge, ReadsAJpegAndNamesAMissingFile) {
  installEngineSources();
  const ScratchFolder scratch("kirrik-engine-bridge");
  const fs::path& dir = scratch.path();
  const std::string file = (dir / "red.jpg").string();
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(red, nullptr, 0xFFF80000);
  ASSERT_EQ(IMG_SaveJPG(red, file.c_str(), 100), 0);
  SDL_FreeSurface(red);

  CGDISurface s;
  ASSERT_TRUE(s.Read(file));
  EXPECT_EQ(s.Width(), 5);
  EXPECT_EQ(s.Height(), 3);
  EXPECT_GE(red5(s.pixel(2, 1)), 29);
  EXPECT_LE(green5(s.pixel(2, 1)), 2);

  const EngineResult missing = s.Read((dir / "missing.gif").string());
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error->what().find("missing.gif"), std::string::npos);
  fs::remove_all(dir);
}

TEST(EngineBridge, DrawsTextInASystemFont) {
  installEngineSources();
  CGDISurface s;
  s.Create(80, 30);
  s.SetFont(FontDescription{"DejaVu Sans", 12, 700, false, false, false});
  s.DrawText(2, 2, "Kirrik", 0xFFFFFF);
  int lit = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 80; ++x) lit += s.pixel(x, y) != 0;
  EXPECT_GT(lit, 20);
}

class Title final : public GameEvents {
 public:
  explicit Title(CGameEngine& engine) : engine_(engine) {}
  void GameRefresh() override {
    backBuffer.FillColor(0, 0xF8, 0);
    if (++frames == 3) engine_.ExitGame(true);
  }
  void GameExit() override { ++exits; }
  int frames = 0;
  int exits = 0;

 private:
  CGameEngine& engine_;
};

TEST(EngineBridge, LoopShowsFramesInAWindow) {
  VirtualClock clock;
  auto open = Desktop::open(clock);
  ASSERT_TRUE(open.desktop) << open.error;
  Window window(*open.desktop, 640, 480, false);
  window.show();
  PlatformEngineClock engineClock(clock);
  WindowEngineHost host(window);
  CGameEngine engine;
  Title title(engine);
  ASSERT_TRUE(engine.Create(title, host, engineClock));
  ASSERT_TRUE(backBuffer.Create(642, 482));
  const std::uint64_t start = clock.microseconds();
  engine.StartGame();
  open.desktop->run();  // until the engine's loop has ended: then nothing is due
  EXPECT_EQ(title.frames, 3);
  EXPECT_EQ(title.exits, 1);
  EXPECT_GE(clock.microseconds() - start, 3 * 42'000u);
  // The second frame's green is on the screen (the third was drawn but not
  // yet due to be shown).
  EXPECT_EQ(window.screenPixel(639, 479), 0x00FF00u);
}

}  // namespace
}  // namespace kirrik
