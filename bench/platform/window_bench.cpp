// Run with SDL_VIDEODRIVER=offscreen to measure without a display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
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

// A desktop that shows windows at the scale of the benchmark's argument, or
// none (and the benchmark skipped).
std::unique_ptr<Desktop> desktopAtScale(benchmark::State& state, Clock& clock) {
  setenv("KIRRIK_SCALE", std::to_string(state.range(0)).c_str(), 1);
  auto open = Desktop::open(clock);
  if (!open.desktop) state.SkipWithError(open.error.c_str());
  return std::move(open.desktop);
}

// A 640 x 480 window with a background picture, 256 cells of 25 x 25 with
// pictures, a panel over them and a dozen labels: the game window's load.
void repaintGameLikeWindow(benchmark::State& state) {
  VirtualClock clock;
  const auto desktop = desktopAtScale(state, clock);
  if (!desktop) return;
  {
    Window window(*desktop, 640, 480, false);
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

// Showing the title's frame: the 642 x 482 16-bit back buffer converted into
// a 640 x 480 window at the scale given, and the window's own composition
// put on the screen, each beside memcpy of the bytes the window's pixels
// take at that scale. The offscreen driver's screen is plain memory, so this
// is the conversion and scaling alone.
void showFrame(benchmark::State& state, bool backBuffer) {
  const int scale = int(state.range(0));
  VirtualClock clock;
  const auto desktop = desktopAtScale(state, clock);
  if (!desktop) return;
  {
    Window window(*desktop, 640, 480, false);
    window.show();
    std::vector<std::uint16_t> frame(642 * 482);
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = std::uint16_t(i * 2654435761u >> 17);
    for (auto _ : state) {
      if (backBuffer) {
        window.showFrame({frame.data(), 642 * 2, 642, 482, FramePixels::Format::kRgb555});
      } else {
        window.present();
      }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * 640 * 480 * 4 * scale * scale);
  }
}
void showBackBuffer(benchmark::State& state) { showFrame(state, true); }
BENCHMARK(showBackBuffer)->Arg(1)->Arg(2);
void presentComposition(benchmark::State& state) { showFrame(state, false); }
BENCHMARK(presentComposition)->Arg(1)->Arg(2);

void memcpyWindowBytes(benchmark::State& state) {
  const std::size_t n = std::size_t(640 * 480 * 4) * state.range(0) * state.range(0);
  std::vector<char> from(n, 1), to(n);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), n);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * n));
}
BENCHMARK(memcpyWindowBytes)->Arg(1)->Arg(2);

}  // namespace
}  // namespace kirrik

BENCHMARK_MAIN();
