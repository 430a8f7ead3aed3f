// Putting frames on the screen: the one-pass conversion and scaling against
// the same rule written out one screen pixel at a time.
#include "platform/frame_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace kirrik {
namespace {

// The five bits repeated below themselves: 0 stays 0, 31 gives 255.
std::uint32_t widened(std::uint32_t c5) { return (c5 << 3) | (c5 >> 2); }

// The screen pixel that frame pixel (x, y) must give, from its channels.
std::uint32_t expected(const FramePixels& frame, int x, int y, const ScreenPixels& screen) {
  const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + y * frame.pitch;
  std::uint32_t r, g, b;
  if (frame.format == FramePixels::Format::kRgb555) {
    const std::uint16_t p = reinterpret_cast<const std::uint16_t*>(row)[x];
    r = widened((p >> 10) & 31), g = widened((p >> 5) & 31), b = widened(p & 31);
  } else {
    std::uint32_t p;  // rows of a padded pitch leave pixels unaligned
    std::memcpy(&p, row + std::ptrdiff_t(x) * 4, sizeof p);
    r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  }
  return screen.opaque | r << screen.redShift | g << screen.greenShift | b << screen.blueShift;
}

struct Case {
  const char* name;
  FramePixels::Format format;
  int frameW, frameH, screenW, screenH, scale;
  bool usualLayout;
};

TEST(FrameCopy, ConvertsAndScalesEveryPixelInOnePass) {
  const Case cases[] = {
      {"5-5-5 at 1, a tail after the wide loop", FramePixels::Format::kRgb555, 21, 5, 30, 6, 1,
       true},
      {"5-5-5 at 2", FramePixels::Format::kRgb555, 19, 4, 38, 8, 2, true},
      {"5-5-5 at 2, rows aligned, both at once", FramePixels::Format::kRgb555, 16, 3, 32, 6, 2,
       true},
      {"5-5-5 at 1, rows aligned", FramePixels::Format::kRgb555, 24, 2, 24, 2, 1, true},
      {"5-5-5 at 3", FramePixels::Format::kRgb555, 9, 3, 27, 9, 3, true},
      {"5-5-5 cut mid-pixel at 2", FramePixels::Format::kRgb555, 20, 6, 33, 9, 2, true},
      {"5-5-5 larger than the screen", FramePixels::Format::kRgb555, 40, 12, 17, 7, 1, true},
      {"5-5-5 into red and blue swapped", FramePixels::Format::kRgb555, 11, 3, 22, 6, 2, false},
      {"32-bit at 1", FramePixels::Format::kArgb8888, 13, 4, 13, 4, 1, true},
      {"32-bit at 2, cut", FramePixels::Format::kArgb8888, 13, 4, 25, 7, 2, true},
      {"32-bit into red and blue swapped", FramePixels::Format::kArgb8888, 7, 3, 7, 3, 1, false},
  };
  std::mt19937 rng(14);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int bytes = c.format == FramePixels::Format::kRgb555 ? 2 : 4;
    const int framePitch = c.frameW * bytes + 6;  // rows with padding
    std::vector<std::uint8_t> framePixels(std::size_t(framePitch) * c.frameH);
    for (auto& byte : framePixels) byte = std::uint8_t(rng());
    const FramePixels frame{framePixels.data(), framePitch, c.frameW, c.frameH, c.format};
    // Rows start 16-byte aligned when the width is a multiple of 4, where
    // doubled rows take streaming stores.
    const int screenPitch = c.screenW * 4 + 16;
    const std::uint32_t untouched = 0x5A5A5A5A;
    alignas(16) static std::uint32_t screenPixels[4096];
    std::fill_n(screenPixels, std::size_t(screenPitch / 4) * c.screenH, untouched);
    ScreenPixels screen{screenPixels, screenPitch, c.screenW, c.screenH};
    if (c.usualLayout) {
      screen.opaque = 0xFF000000;
    } else {
      screen.redShift = 0, screen.blueShift = 16;
    }
    copyFrame(frame, screen, c.scale);
    for (int y = 0; y < c.screenH; ++y) {
      for (int x = 0; x < c.screenW; ++x) {
        const int fx = x / c.scale, fy = y / c.scale;
        const bool covered = fx < c.frameW && fy < c.frameH;
        const std::uint32_t want = covered ? expected(frame, fx, fy, screen) : untouched;
        ASSERT_EQ(screenPixels[std::size_t(y) * (screenPitch / 4) + x], want) << x << "," << y;
      }
      for (int x = c.screenW; x < screenPitch / 4; ++x) {
        ASSERT_EQ(screenPixels[std::size_t(y) * (screenPitch / 4) + x], untouched) << "padding";
      }
    }
  }
}

}  // namespace
}  // namespace kirrik
