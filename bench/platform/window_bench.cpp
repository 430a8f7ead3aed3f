// Run with SDL_VIDEODRIVER=offscreen to measure without a display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/window.h"

namespace kirrik {
namespace {

PictureRef solid(int width, int height, std::uint32_t argb) {
  return std::make_shared<const Picture>(
      width, height, std::vector<std::uint32_t>(std::size_t(width) * height, argb));
}

// A 640 x 480 window with a background picture, 256 cells of 25 x 25 with
// pictures, a panel over them and a dozen labels: the game window's load.
void repaintGameLikeWindow(benchmark::State& state) {
  setenv("KIRRIK_SCALE", std::to_string(state.range(0)).c_str(), 1);
  VirtualClock clock;
  auto open = Desktop::open(clock);
  if (!open.desktop) {
    state.SkipWithError(open.error.c_str());
    return;
  }
  {
    Window window(*open.desktop, 640, 480, false);
    window.setPicture(solid(640, 480, 0xFF806040));
    const PictureRef bubble = solid(25, 25, 0xFF2080F0);
    for (int i = 0; i < 256; ++i) {
      PictureBox& cell =
          window.add<PictureBox>(Rect{26 + 28 * (i % 16), 431 - 27 * (i / 16), 25, 25}, 0xFFFFFF);
      cell.setPicture(bubble);
    }
    window.add<PictureBox>(Rect{23, 23, 452, 437}).setPicture(solid(452, 437, 0xFF101010));
    for (int i = 0; i < 12; ++i) {
      Label& label = window.add<Label>(Rect{530, 160 + 20 * i, 64, 16}, "0001234");
      label.setFont({"Verdana", 9.75, true});
    }
    window.show();
    for (auto _ : state) window.repaintNow();
  }
}
BENCHMARK(repaintGameLikeWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kirrik

BENCHMARK_MAIN();
