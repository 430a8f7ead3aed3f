// Presenting a frame on a 3840 x 2160 screen, beside memcpy of the screen's
// bytes, as ratios measured side by side in one run: the game window's
// composition, drawn at the screen's pixels, at 2x and fullscreen (scale
// 4.5, a converted copy each) and drawn at 2.5 for a picture area of 2.25
// (fullscreen on 1920 x 1080: reduced linearly), and the title's 16-bit
// frame at 2x (each pixel repeated) and fullscreen (stretched linearly to
// 2880 x 2160). The screen is plain memory, so this is the conversion and
// scaling alone.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/frame_copy.h"

namespace {

using kirrik::FramePixels;
using kirrik::ScreenPixels;

constexpr int kScreenW = 3840;
constexpr int kScreenH = 2160;

// The best of a few rounds of each of two calls, in milliseconds a call;
// the rounds alternate, so that a busy machine weighs on both alike.
std::pair<double, double> millisecondsPerCall(const std::function<void()>& first,
                                              const std::function<void()>& second) {
  const auto time = [](const std::function<void()>& call) {
    constexpr int kCalls = 10;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i) call();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kCalls;
  };
  double best[2] = {1e9, 1e9};
  for (int round = 0; round < 15; ++round) {
    best[0] = std::min(best[0], time(first));
    best[1] = std::min(best[1], time(second));
  }
  return {best[0], best[1]};
}

template <class Pixel>
std::vector<Pixel> noise(int w, int h) {
  std::vector<Pixel> pixels(std::size_t(w) * h);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = Pixel(i * 2654435761u >> 7);
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  // An argument measures only the rows whose names hold it.
  const char* only = argc > 1 ? argv[1] : nullptr;
  std::vector<std::uint32_t> screen(std::size_t(kScreenW) * kScreenH);
  std::vector<std::uint32_t> copyFrom(screen.size(), 0x00336699);
  const std::size_t screenBytes = screen.size() * 4;
  const auto copyScreen = [&] {
    std::memcpy(screen.data(), copyFrom.data(), screenBytes);
    asm volatile("" : : "r"(screen.data()) : "memory");
  };

  const auto pixels2x = noise<std::uint32_t>(1280, 960);
  const auto pixels25x = noise<std::uint32_t>(1600, 1200);
  const auto pixels45x = noise<std::uint32_t>(2880, 2160);
  const auto argb = [](const std::vector<std::uint32_t>& pixels, int w, int h) {
    return FramePixels{pixels.data(), w * 4, w, h, FramePixels::Format::kArgb8888};
  };
  const FramePixels composed2x = argb(pixels2x, 1280, 960);
  const FramePixels composed25x = argb(pixels25x, 1600, 1200);
  const FramePixels composed45x = argb(pixels45x, 2880, 2160);
  const auto titleFrame = noise<std::uint16_t>(640, 480);
  const FramePixels title{titleFrame.data(), 640 * 2, 640, 480, FramePixels::Format::kRgb555};
  // The picture area of a window at 2x, and of fullscreen (centred, 4:3).
  const auto area = [&](int x, int y, int w, int h) {
    return ScreenPixels{screen.data() + std::size_t(y) * kScreenW + x, kScreenW * 4, w, h, 16, 8, 0,
                        0xFF000000};
  };
  const ScreenPixels at2x = area(0, 0, 1280, 960);
  const ScreenPixels at225x = area(0, 0, 1440, 1080);
  const ScreenPixels fullscreen = area(480, 0, 2880, 2160);
  struct Row {
    const char* what;
    FramePixels frame;
    ScreenPixels target;
  };
  const Row rows[] = {
      {"composition 1280x960 at 2x (copy)", composed2x, at2x},
      {"composition 1600x1200 at 2.25x (linear)", composed25x, at225x},
      {"composition 2880x2160 fullscreen 4.5x (copy)", composed45x, fullscreen},
      {"title frame 16-bit at 2x (repeated)", title, at2x},
      {"title frame 16-bit fullscreen 4.5x (linear)", title, fullscreen},
  };
  std::printf("beside memcpy of the screen's %zu bytes, measured in turn with each\n",
              screenBytes);
  std::printf("%-48s %9s %11s %9s\n", "presenting", "ms", "memcpy ms", "ratio");
  for (const Row& row : rows) {
    if (only != nullptr && std::strstr(row.what, only) == nullptr) continue;
    const auto [ms, memcpyMs] = millisecondsPerCall(
        [&] {
          kirrik::scaleFrame(row.frame, row.target, {0, 0, row.target.width, row.target.height});
        },
        copyScreen);
    std::printf("%-48s %9.2f %11.2f %9.2f\n", row.what, ms, memcpyMs, ms / memcpyMs);
  }
  return 0;
}
