// Putting frames on the screen: the one-pass conversion and scaling against
// the same rule written out one screen pixel at a time.
#include "platform/frame_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace kirrik {
namespace {

// The five bits repeated below themselves: 0 stays 0, 31 gives 255.
std::uint32_t widened(std::uint32_t c5) { return (c5 << 3) | (c5 >> 2); }

// The screen pixel that frame pixel (x, y) must give, from its channels.
std::uint32_t expected(const FramePixels& frame, int x, int y, const ScreenPixels& screen) {
  // The row is found with the frame's byte pitch, so padding at the end of each row is skipped.
  const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + y * frame.pitch;
  std::uint32_t r, g, b;
  if (frame.format == FramePixels::Format::kRgb555) {
    const std::uint16_t p = reinterpret_cast<const std::uint16_t*>(row)[x];
    // In 5-5-5, red sits in bits 10 to 14, green in 5 to 9 and blue in 0 to 4; the top bit is
    // ignored. For example, p = 0x7C00 gives red 255, green 0, blue 0.
    r = widened((p >> 10) & 31), g = widened((p >> 5) & 31), b = widened(p & 31);
  } else {
    std::uint32_t p;  // rows of a padded pitch leave pixels unaligned
    std::memcpy(&p, row + std::ptrdiff_t(x) * 4, sizeof p);
    // The frame's alpha byte is dropped. The screen pixel's alpha comes only from screen.opaque.
    r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  }
  // Each channel goes to the screen's own shift, which is how the swapped-layout cases are
  // checked.
  return screen.opaque | r << screen.redShift | g << screen.greenShift | b << screen.blueShift;
}

struct Case {
  const char* name;
  FramePixels::Format format;
  // scale is the whole number of screen pixels, across and down, that each frame pixel covers.
  int frameW, frameH, screenW, screenH, scale;
  // When true, the screen keeps its default shifts and gets an opaque alpha. When false, red and
  // blue trade places and opaque stays at its default.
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
  // A fixed seed makes the random frames, and so any failure, the same on every run.
  std::mt19937 rng(14);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int bytes = c.format == FramePixels::Format::kRgb555 ? 2 : 4;
    // Six bytes of padding keep rows off a 4-byte boundary. For example, 13 × 4 + 6 = 58, so
    // 32-bit pixels are read unaligned, which is why expected uses memcpy.
    const int framePitch = c.frameW * bytes + 6;  // rows with padding
    std::vector<std::uint8_t> framePixels(std::size_t(framePitch) * c.frameH);
    for (auto& byte : framePixels) byte = std::uint8_t(rng());
    const FramePixels frame{framePixels.data(), framePitch, c.frameW, c.frameH, c.format};
    // Rows start 16-byte aligned when the width is a multiple of 4, where
    // doubled rows take streaming stores.
    const int screenPitch = c.screenW * 4 + 16;
    const std::uint32_t untouched = 0x5A5A5A5A;
    // The largest case needs 42 words per row × 8 rows = 336 words, so 4096 is enough. Only the
    // part each case uses is filled.
    alignas(16) static std::uint32_t screenPixels[4096];
    // The whole pitch is filled, padding included, so any write outside the picture shows as a
    // changed word.
    std::fill_n(screenPixels, std::size_t(screenPitch / 4) * c.screenH, untouched);
    ScreenPixels screen{screenPixels, screenPitch, c.screenW, c.screenH};
    if (c.usualLayout) {
      screen.opaque = 0xFF000000;
    } else {
      screen.redShift = 0, screen.blueShift = 16;
    }
    // copyFrame takes an integer scale, unlike scaleFrame below, which takes any size.
    copyFrame(frame, screen, c.scale);
    for (int y = 0; y < c.screenH; ++y) {
      for (int x = 0; x < c.screenW; ++x) {
        // Each frame pixel fills a scale × scale block. At scale 2, screen (5, 3) comes from frame
        // (2, 1).
        const int fx = x / c.scale, fy = y / c.scale;
        // Screen pixels past the frame's scaled edge must stay untouched. With a 21-wide frame at
        // scale 1 on a 30-wide screen, columns 21 to 29 keep their fill.
        const bool covered = fx < c.frameW && fy < c.frameH;
        const std::uint32_t want = covered ? expected(frame, fx, fy, screen) : untouched;
        ASSERT_EQ(screenPixels[std::size_t(y) * (screenPitch / 4) + x], want) << x << "," << y;
      }
      // The pitch's padding columns past the screen width must never be written.
      for (int x = c.screenW; x < screenPitch / 4; ++x) {
        ASSERT_EQ(screenPixels[std::size_t(y) * (screenPitch / 4) + x], untouched) << "padding";
      }
    }
  }
}

// The linear stretch, one screen pixel at a time as the header states it.
std::uint32_t linearReference(const FramePixels& frame, const ScreenPixels& screen, int x, int y) {
  // This maps the centre of screen pixel at to frame coordinates in 8.8 fixed point, minus half a
  // pixel, clamped to the frame. For 12 frame pixels on 18 screen pixels, at = 0 gives 85 − 128 =
  // −43, which clamps to 0. At = 17 gives 2858, which clamps to 11 × 256 = 2816.
  const auto position = [](int at, int screenSize, int frameSize) {
    const long long u = (2LL * at + 1) * frameSize * 256 / (2LL * screenSize) - 128;
    return int(std::clamp<long long>(u, 0, (frameSize - 1) * 256LL));
  };
  const int u = position(x, screen.width, frame.width);
  const int v = position(y, screen.height, frame.height);
  // The high bits give the left column and f the fraction in 256ths. x1 stops at the last column,
  // so a one-column frame blends column 0 with itself.
  const int x0 = u >> 8, x1 = std::min(x0 + 1, frame.width - 1), f = u & 255;
  const int y0 = v >> 8, y1 = std::min(y0 + 1, frame.height - 1), g = v & 255;
  // plain must put blue at bit 0, green at 8 and red at 16, with no alpha, so that channel c below
  // is byte c of expected's result.
  const ScreenPixels plain{nullptr, 0, 0, 0, 16, 8, 0, 0};
  std::uint32_t out = screen.opaque;
  const int shifts[3] = {screen.blueShift, screen.greenShift, screen.redShift};
  for (int c = 0; c < 3; ++c) {
    const auto channel = [&](int px, int py) { return (expected(frame, px, py, plain) >> (8 * c)) & 0xFF; };
    // The two weights add up to 256, so h0 and h1 stay within 255 × 256.
    const std::uint32_t h0 = channel(x0, y0) * (256 - f) + channel(x1, y0) * f;
    const std::uint32_t h1 = channel(x0, y1) * (256 - f) + channel(x1, y1) * f;
    // Each row term is divided by 256 on its own, then the + 128 rounds to the nearest value. For
    // a flat 200: h0 = h1 = 51200, and with g = 100 that gives 31200 + 20000 + 128, divided by
    // 256, which is 200.
    const std::uint32_t value = (h0 * (256 - g) / 256 + h1 * g / 256 + 128) / 256;
    out |= value << shifts[c];
  }
  return out;
}

struct StretchCase {
  const char* name;
  FramePixels::Format format;
  int frameW, frameH, screenW, screenH;
  ScreenPart part;  // empty: the whole screen
  bool usualLayout;
};

// The linear stretch (rows kept from one screen row to the next, whole
// pixels at a time) and the choice among the three ways, against the rule
// written out pixel by pixel; nothing outside the part is touched.
TEST(FrameCopy, StretchesToAnySizeAsTheRuleSays) {
  const StretchCase cases[] = {
      {"32-bit at 1.5", FramePixels::Format::kArgb8888, 12, 9, 18, 13, {}, true},
      {"5-5-5 at 2.25", FramePixels::Format::kRgb555, 8, 6, 18, 13, {}, true},
      {"5-5-5 at 1.37, odd widths", FramePixels::Format::kRgb555, 11, 7, 15, 9, {}, true},
      {"32-bit reduced", FramePixels::Format::kArgb8888, 20, 14, 13, 9, {}, true},
      {"32-bit, one column of frame", FramePixels::Format::kArgb8888, 1, 5, 3, 8, {}, true},
      {"32-bit, a part at 1.5", FramePixels::Format::kArgb8888, 12, 9, 18, 13, {5, 3, 7, 6}, true},
      {"32-bit, a part cut by the edge", FramePixels::Format::kArgb8888, 12, 9, 18, 13,
       {15, 10, 9, 9}, true},
      {"32-bit at 1.5, red and blue swapped", FramePixels::Format::kArgb8888, 12, 9, 18, 13, {},
       false},
      {"5-5-5 at 2.5, red and blue swapped", FramePixels::Format::kRgb555, 6, 4, 15, 10, {}, false},
      {"different ratios across and down", FramePixels::Format::kArgb8888, 10, 10, 20, 30, {},
       true},
      {"same size: a converted copy", FramePixels::Format::kRgb555, 9, 5, 9, 5, {}, true},
      {"whole ratio: repeated", FramePixels::Format::kArgb8888, 7, 5, 21, 15, {}, true},
      {"whole ratio, a part grows to whole blocks", FramePixels::Format::kRgb555, 7, 5, 21, 15,
       {4, 4, 3, 2}, true},
  };
  std::mt19937 rng(24);
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int bytes = c.format == FramePixels::Format::kRgb555 ? 2 : 4;
    // Two bytes of padding put 32-bit rows off a 4-byte boundary.
    const int framePitch = c.frameW * bytes + 2;
    std::vector<std::uint8_t> framePixels(std::size_t(framePitch) * c.frameH);
    for (auto& byte : framePixels) byte = std::uint8_t(rng());
    const FramePixels frame{framePixels.data(), framePitch, c.frameW, c.frameH, c.format};
    const int screenPitch = c.screenW * 4 + 12;
    const std::uint32_t untouched = 0x5A5A5A5A;
    std::vector<std::uint32_t> pixels(std::size_t(screenPitch / 4) * c.screenH, untouched);
    ScreenPixels screen{pixels.data(), screenPitch, c.screenW, c.screenH};
    if (c.usualLayout) {
      screen.opaque = 0xFF000000;
    } else {
      screen.redShift = 0, screen.blueShift = 16;
    }
    // A part of width 0 stands for the whole screen.
    const bool wholeScreen = c.part.width == 0;
    const ScreenPart part = wholeScreen ? ScreenPart{0, 0, c.screenW, c.screenH} : c.part;
    scaleFrame(frame, screen, part);
    // k is 0 when the screen is narrower than the frame. Then whole is false, so the x / k and y /
    // k below are never evaluated.
    const int k = c.screenW / c.frameW;
    // A whole ratio needs the same k both across and down. The 10 × 10 frame on 20 × 30 gives k =
    // 2 but 30 ≠ 20, so it takes the linear path. A same-size case, k = 1, is checked as a plain
    // converted copy.
    const bool whole = c.screenW == k * c.frameW && c.screenH == k * c.frameH;
    for (int y = 0; y < c.screenH; ++y) {
      for (int x = 0; x < c.screenW; ++x) {
        // At a whole ratio the part reaches to the edges of its blocks.
        const bool inPart =
            whole ? x / k >= part.x / k && x / k <= (part.x + part.width - 1) / k &&
                        y / k >= part.y / k && y / k <= (part.y + part.height - 1) / k
                  : x >= part.x && x < part.x + part.width && y >= part.y &&
                        y < part.y + part.height;
        // Inside the part, a whole ratio must give plain repeated pixels and any other ratio the
        // bilinear rule. Outside it, pixels keep the fill.
        const std::uint32_t want = !inPart ? untouched
                                   : whole ? expected(frame, x / k, y / k, screen)
                                           : linearReference(frame, screen, x, y);
        ASSERT_EQ(pixels[std::size_t(y) * (screenPitch / 4) + x], want) << x << "," << y;
      }
    }
  }
}

// A flat frame stays flat at any ratio, and a frame's corners keep their
// colours: the stretch neither darkens nor moves the picture.
TEST(FrameCopy, LinearStretchKeepsFlatColoursAndCorners) {
  std::vector<std::uint32_t> frame(16 * 12, 0xFF336699);
  frame[0] = 0xFFFF0000;
  frame[16 * 12 - 1] = 0xFF00FF00;
  std::vector<std::uint32_t> screen(37 * 27, 0);
  // 37 is not a multiple of 16, so this takes the linear stretch. The expected values below
  // require the default layout to put red at bit 16, green at 8 and blue at 0, with no alpha bits.
  scaleFrame({frame.data(), 16 * 4, 16, 12, FramePixels::Format::kArgb8888},
             {screen.data(), 37 * 4, 37, 27}, {0, 0, 37, 27});
  // position clamps the first screen pixel to u = v = 0, with fraction 0, so it takes frame (0, 0)
  // unblended.
  EXPECT_EQ(screen[0], 0xFF0000u);
  // The last screen pixel clamps to (width − 1, height − 1) × 256, which is the bottom-right frame
  // pixel alone.
  EXPECT_EQ(screen[37 * 27 - 1], 0x00FF00u);
  // At (18, 13), u = 1920 and v = 1408, so it blends frame columns 7 and 8 on rows 5 and 6, all
  // flat. Rounding must return the same colour.
  EXPECT_EQ(screen[13 * 37 + 18], 0x336699u);
}

}  // namespace
}  // namespace kirrik
