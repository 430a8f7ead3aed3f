// The blits of CGDISurface: the pixel rules on single pixels, the fast row
// loops against the per-pixel reference, clipping at every edge, and the
// geometry the title screen relies on.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <tuple>

#include "engine/image_library.h"
#include "engine/surface.h"
#include "tests/engine/blit_reference.h"
#include "tests/engine/test_surfaces.h"

namespace kirrik {
namespace {

using reference::Rule;
using testing::firstDifference;
using testing::randomSurface;

CGDISurface onePixel(Pixel16 p) {
  CGDISurface s;
  s.Create(1, 1);
  s.setPixel(0, 0, p);
  return s;
}

// Runs one blit through the surface's own member for `rule`.
void fastDraw(CGDISurface& dst, const CGDISurface& src, int X, int Y, const FrameRecord& a,
              Rule rule, int level, const CGDISurface* mask = nullptr) {
  switch (rule) {
    case Rule::kKeyed:
      dst.BltClip(src, X, Y, a.top, a.left, a.bottom, a.right);
      break;
    case Rule::kPlain:
      dst.FastBltClip(src, X, Y, a.top, a.left, a.bottom, a.right);
      break;
    case Rule::kBlend:
      dst.EffectBltClip(src, X, Y, std::uint8_t(level), a.top, a.left, a.bottom, a.right, 0);
      break;
    case Rule::kAdditive:
      dst.EffectBltClip(src, X, Y, std::uint8_t(level), a.top, a.left, a.bottom, a.right, 1);
      break;
    case Rule::kSubtractive:
      dst.EffectBltClip(src, X, Y, std::uint8_t(level), a.top, a.left, a.bottom, a.right, 2);
      break;
    case Rule::kMask:
      dst.EffectBltClipAlpha(src, X, Y, a.top, a.left, a.bottom, a.right, *mask, level);
      break;
  }
}

// Runs `body` once with each vector path the processor has, then goes back
// to the widest: every fast loop is held against the reference.
void forEachVectorPath(const std::function<void()>& body) {
  const VectorPath widest = vectorPathInUse();
  for (VectorPath path : {VectorPath::kSse2, VectorPath::kAvx2}) {
    if (!vectorPathSupported(path)) continue;
    SCOPED_TRACE(path == VectorPath::kSse2 ? "SSE2" : "AVX2");
    useVectorPath(path);
    body();
  }
  useVectorPath(widest);
}

struct PixelCase {
  const char* name;
  Rule rule;
  Pixel16 target, source, mask;
  int level;
  Pixel16 expected;
};

// Exact results of each rule on one pixel: the rounding is part of what the
// title screen shows, so it is pinned here.
TEST(PixelRules, ExactResultsOnOnePixel) {
  const Pixel16 white = 0x7FFF, grey = pixel555(16, 16, 16);
  const PixelCase cases[] = {
      {"keyed copy", Rule::kKeyed, 0x1234, 0x0421, 0, 0, 0x0421},
      {"keyed copy skips key", Rule::kKeyed, 0x1234, kMagenta555, 0, 0, 0x1234},
      {"plain copy copies key", Rule::kPlain, 0x1234, kMagenta555, 0, 0, kMagenta555},
      {"blend level 0 keeps", Rule::kBlend, pixel555(3, 9, 27), white, 0, 0, pixel555(3, 9, 27)},
      {"blend level 255 is source", Rule::kBlend, pixel555(3, 9, 27), pixel555(30, 1, 5), 0, 255,
       pixel555(30, 1, 5)},
      // (31 - 0) * 129 / 256 = 15.6 -> 15; (0 - 31) * 129 / 256 = -15.6 -> -16.
      {"blend halfway floors", Rule::kBlend, pixel555(0, 31, 10), pixel555(31, 0, 10), 0, 128,
       pixel555(15, 15, 10)},
      {"blend skips key", Rule::kBlend, grey, kMagenta555, 0, 255, grey},
      {"additive clamps at 31", Rule::kAdditive, pixel555(20, 1, 0), pixel555(20, 2, 31), 0, 255,
       pixel555(31, 3, 31)},
      // 31 * 129 / 256 = 15.6 -> 15.
      {"additive halfway", Rule::kAdditive, pixel555(0, 10, 16), pixel555(31, 31, 31), 0, 128,
       pixel555(15, 25, 31)},
      {"subtractive clamps at 0", Rule::kSubtractive, pixel555(20, 5, 31), pixel555(10, 31, 0), 0,
       255, pixel555(10, 0, 31)},
      {"subtractive skips key", Rule::kSubtractive, grey, kMagenta555, 0, 255, grey},
      {"mask white level 32 is source", Rule::kMask, grey, pixel555(1, 2, 3), white, 32,
       pixel555(1, 2, 3)},
      {"mask black keeps target", Rule::kMask, grey, pixel555(1, 2, 3), 0, 32, grey},
      {"mask level 0 keeps target", Rule::kMask, grey, pixel555(1, 2, 3), white, 0, grey},
      {"mask level 33 acts as 32", Rule::kMask, grey, pixel555(1, 2, 3), white, 33,
       pixel555(1, 2, 3)},
      {"mask negative level acts as 0", Rule::kMask, grey, pixel555(1, 2, 3), white, -5, grey},
      // Green 16 at level 32: weight round(16 * 32 / 31) = 17 of 32.
      {"mask reads the green channel", Rule::kMask, pixel555(0, 0, 31), pixel555(31, 31, 0),
       pixel555(0, 16, 0), 32, pixel555(16, 16, 14)},
      // Red and blue of the mask mean nothing.
      {"mask ignores red and blue", Rule::kMask, grey, white, pixel555(31, 0, 31), 32, grey},
      // Magenta has no meaning as a key in the mask blend.
      {"mask blend draws the key colour", Rule::kMask, grey, kMagenta555, white, 32, kMagenta555},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.name);
    CGDISurface dst = onePixel(c.target);
    const CGDISurface src = onePixel(c.source), mask = onePixel(c.mask);
    fastDraw(dst, src, 0, 0, {0, 0, 1, 1}, c.rule, c.level, &mask);
    EXPECT_EQ(dst.pixel(0, 0), c.expected);
    CGDISurface ref = onePixel(c.target);
    reference::draw(ref, src, 0, 0, {0, 0, 1, 1}, c.rule, c.level, &mask);
    EXPECT_EQ(ref.pixel(0, 0), c.expected) << "reference";
  }
}

// Every pair of channels at every level: the spread arithmetic of the fast
// loops against the plain channel arithmetic.
TEST(PixelRules, FastRulesMatchReferenceForAllChannelPairs) {
  CGDISurface src, dst;
  src.Create(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) src.setPixel(x, y, pixel555(x, y, 31 - x));
  for (Rule rule : {Rule::kBlend, Rule::kAdditive, Rule::kSubtractive}) {
    for (int level = 0; level < 256; level += 3) {
      CGDISurface fast, ref;
      fast.Create(32, 32);
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) fast.setPixel(x, y, pixel555(y, x, (x + y) & 31));
      ref = fast;
      fastDraw(fast, src, 0, 0, {0, 0, 32, 32}, rule, level);
      reference::draw(ref, src, 0, 0, {0, 0, 32, 32}, rule, level);
      ASSERT_EQ(firstDifference(fast, ref), "") << int(rule) << " level " << level;
    }
  }
  forEachVectorPath([&] {
    for (int level = 0; level <= 33; ++level) {
      for (int g = 0; g < 32; ++g) {
        CGDISurface mask;
        mask.Create(32, 32);
        mask.FillColor(0, std::uint8_t(g << 3), 0);
        CGDISurface fast = randomSurface(32, 32, 7), ref = fast;
        fastDraw(fast, src, 0, 0, {0, 0, 32, 32}, Rule::kMask, level, &mask);
        reference::draw(ref, src, 0, 0, {0, 0, 32, 32}, Rule::kMask, level, &mask);
        ASSERT_EQ(firstDifference(fast, ref), "") << "mask level " << level << " green " << g;
      }
    }
  });
}

// Random sources, positions, source rectangles and clip rectangles, reaching
// past every edge of the target and of the source.
TEST(Blits, FastPathsMatchReferenceUnderClipping) {
  forEachVectorPath([] {
    std::mt19937 rng(2024);
    auto between = [&rng](int lo, int hi) { return lo + int(rng() % std::uint32_t(hi - lo + 1)); };
    for (int trial = 0; trial < 600; ++trial) {
      const Rule rule = Rule(trial % 6);
      const int sw = between(1, 19), sh = between(1, 13);
      const CGDISurface src = randomSurface(sw, sh, std::uint32_t(trial), 3);
      const CGDISurface mask = randomSurface(sw, sh, std::uint32_t(trial + 9000));
      CGDISurface fast = randomSurface(between(1, 23), between(1, 17), std::uint32_t(trial + 5000));
      if (trial % 4 == 0) {
        fast.SetClipper(between(-3, 8), between(-3, 8), between(-2, 25), between(-2, 19));
      }
      CGDISurface ref = fast;
      const FrameRecord area{
          between(-3, sw), between(-3, sh), between(0, sw + 3), between(0, sh + 3), 0, 0};
      const int X = between(-20, 25), Y = between(-15, 20);
      const int level = rule == Rule::kMask ? between(-2, 34) : between(0, 255);
      fastDraw(fast, src, X, Y, area, rule, level, &mask);
      reference::draw(ref, src, X, Y, area, rule, level, &mask);
      ASSERT_EQ(firstDifference(fast, ref), "")
          << "trial " << trial << " rule " << int(rule) << " at " << X << "," << Y;
    }
  });
}

// Rows of runs 1 to 40 pixels long, each all `skip`, all `whole` (random
// pixels when there is none) or random with one pixel in three `skip`, so
// that the spans a picture keeps copy, skip and work pixel by pixel.
CGDISurface runsSurface(int w, int h, std::uint32_t seed, Pixel16 skip,
                        std::optional<Pixel16> whole) {
  std::mt19937 rng(seed);
  CGDISurface s;
  s.Create(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w;) {
      const int n = 1 + int(rng() % 40), sort = int(rng() % 3);
      for (int i = 0; i < n && x < w; ++i, ++x) {
        const Pixel16 random = Pixel16(rng() & 0x7FFF);
        const Pixel16 p = sort == 0   ? skip
                          : sort == 1 ? whole.value_or(random)
                                      : (rng() % 3 == 0 ? skip : random);
        s.setPixel(x, y, p);
      }
    }
  }
  return s;
}

// Keyed copies and mask blends through the spans their pictures keep, drawn
// twice so that the second draw reuses them, under random clipping.
TEST(Blits, KeptSpansMatchReferenceUnderClipping) {
  forEachVectorPath([] {
    std::mt19937 rng(77);
    auto between = [&rng](int lo, int hi) { return lo + int(rng() % std::uint32_t(hi - lo + 1)); };
    for (int trial = 0; trial < 400; ++trial) {
      const Rule rule = trial % 2 ? Rule::kKeyed : Rule::kMask;
      const int sw = between(1, 90), sh = between(1, 12);
      const CGDISurface src = runsSurface(sw, sh, std::uint32_t(trial), kMagenta555, std::nullopt);
      const CGDISurface mask = runsSurface(sw, sh, std::uint32_t(trial + 7000), 0, 0x7FFF);
      CGDISurface fast =
          randomSurface(between(1, 100), between(1, 16), std::uint32_t(trial + 3000));
      if (trial % 4 == 0) {
        fast.SetClipper(between(-3, 30), between(-3, 8), between(-2, 100), between(-2, 19));
      }
      CGDISurface ref = fast;
      const int level = trial % 3 == 0 ? 32 : between(-2, 34);
      for (int pass = 0; pass < 2; ++pass) {
        const FrameRecord area{
            between(-3, sw), between(-3, sh), between(0, sw + 3), between(0, sh + 3), 0, 0};
        const int X = between(-60, 90), Y = between(-12, 16);
        fastDraw(fast, src, X, Y, area, rule, level, &mask);
        reference::draw(ref, src, X, Y, area, rule, level, &mask);
        ASSERT_EQ(firstDifference(fast, ref), "")
            << "trial " << trial << " pass " << pass << " rule " << int(rule) << " at " << X << ","
            << Y;
      }
    }
  });
}

// Spans kept from one draw follow every change to the picture, its mask or
// its key.
TEST(Blits, KeptSpansFollowChangesToThePicture) {
  struct Change {
    const char* name;
    std::function<void(CGDISurface&)> apply;
  };
  const Change changes[] = {
      {"setPixel",
       [](CGDISurface& s) {
         s.setPixel(20, 1, kMagenta555);
         s.setPixel(3, 2, 0x7FFF);
       }},
      {"a row through row()", [](CGDISurface& s) { std::fill_n(s.row(0), 40, Pixel16(0x0421)); }},
      {"FillColor", [](CGDISurface& s) { s.FillColor(0x10, 0x80, 0xF0); }},
      {"Clear", [](CGDISurface& s) { s.Clear(); }},
      {"SetData",
       [](CGDISurface& s) {
         std::vector<std::uint8_t> bytes;
         randomSurface(64, 4, 21, 2).LoadData(bytes);
         s.SetData(bytes);
       }},
      {"drawn into", [](CGDISurface& s) { s.FastBlt(randomSurface(30, 2, 5, 2), 10, 1); }},
      {"a new key", [](CGDISurface& s) { s.setTranColor(s.pixel(0, 3)); }},
  };
  for (const Change& change : changes) {
    for (Rule rule : {Rule::kKeyed, Rule::kMask}) {
      SCOPED_TRACE(std::string(change.name) + (rule == Rule::kKeyed ? " keyed" : " mask"));
      CGDISurface pic = runsSurface(64, 4, 1, kMagenta555, std::nullopt);
      CGDISurface mask = runsSurface(64, 4, 2, 0, 0x7FFF);
      CGDISurface scratch;
      scratch.Create(70, 6);
      fastDraw(scratch, pic, 0, 0, {0, 0, 64, 4}, rule, 32, &mask);
      change.apply(rule == Rule::kKeyed ? pic : mask);
      CGDISurface fast = randomSurface(70, 6, 9), ref = fast;
      fastDraw(fast, pic, 3, 1, {0, 0, 64, 4}, rule, 32, &mask);
      reference::draw(ref, pic, 3, 1, {0, 0, 64, 4}, rule, 32, &mask);
      EXPECT_EQ(firstDifference(fast, ref), "");
    }
  }
}

struct EdgeCase {
  const char* name;
  int x, y;
};

// A 4 x 3 picture drawn across each edge and corner of a 6 x 5 target with a
// clip rectangle one pixel in from every side.
TEST(Blits, ClipsAtEveryEdge) {
  const EdgeCase cases[] = {
      {"left", -2, 1},      {"right", 4, 1},        {"top", 1, -1},        {"bottom", 1, 4},
      {"top left", -3, -2}, {"bottom right", 4, 4}, {"all outside", 9, 9}, {"far away", -99, 0},
  };
  const CGDISurface src = randomSurface(4, 3, 1);
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CGDISurface fast;
    fast.Create(6, 5);
    fast.SetClipper(1, 1, 4, 3);
    CGDISurface ref = fast;
    fast.Blt(src, c.x, c.y);
    reference::draw(ref, src, c.x, c.y, {0, 0, 4, 3, 0, 0}, Rule::kKeyed, 0);
    EXPECT_EQ(firstDifference(fast, ref), "");
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 6; ++x) {
        if (x < 1 || x > 4 || y < 1 || y > 3) {
          EXPECT_EQ(fast.pixel(x, y), 0) << x << "," << y;
        }
      }
    }
  }
}

TEST(Blits, ClipRectangleOutsideTheSurfaceTouchesOnlyTheSurface) {
  CGDISurface dst;
  dst.Create(5, 4);
  dst.SetClipper(-100, -100, 100, 100);
  const CGDISurface src = randomSurface(9, 9, 3);
  dst.FastBlt(src, -2, -2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.pixel(x, y), src.pixel(x + 2, y + 2));
}

TEST(Blits, KeyOnlySourceLeavesTargetUnchanged) {
  CGDISurface src;
  src.Create(19, 5);
  src.FillColor(255, 0, 255);  // reduces to the key 0x7C1F
  CGDISurface dst = randomSurface(22, 8, 4), before = dst;
  dst.Blt(src, 1, 1);
  EXPECT_EQ(firstDifference(dst, before), "");
}

TEST(Blits, EffectStylesOutsideTheFamilyDrawNothing) {
  const CGDISurface src = randomSurface(4, 4, 5);
  CGDISurface dst = randomSurface(4, 4, 6), before = dst;
  dst.EffectBlt(src, 3, 0, 0, 255, 0);
  dst.EffectBlt(src, -1, 0, 0, 255, 0);
  dst.EffectBltClip(src, 0, 0, 255, 0, 0, 4, 4, 7);
  EXPECT_EQ(firstDifference(dst, before), "");
}

// The title background: a 853 x 660 picture scrolled by up to (210, 180)
// always fills the whole window.
TEST(Blits, ScrolledBackgroundCoversTheWindow) {
  CGDISurface bk;
  bk.Create(853, 660);
  bk.FillColor(255, 255, 255);
  for (auto [a, b] : {std::pair{0, 0}, {210, 180}, {105, 7}}) {
    CGDISurface dst;
    dst.Create(640, 480);
    dst.FastBltClip(bk, -a, -b, b, a, 660, 853);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) ASSERT_EQ(dst.pixel(x, y), 0x7FFF) << a << "," << b;
  }
}

// Frame i of a strip of ten drawn at (X, Y - h i) lands at (X, Y).
TEST(Blits, StripFrameLandsInPlace) {
  const int w = 6, h = 4;
  CGDISurface strip, mask;
  strip.Create(w, h * 10);
  mask.Create(w, h * 10);
  mask.FillColor(255, 255, 255);
  for (int y = 0; y < h * 10; ++y)
    for (int x = 0; x < w; ++x) strip.setPixel(x, y, Pixel16(1 + y / h));
  for (int i = 0; i < 10; ++i) {
    CGDISurface dst;
    dst.Create(20, 20);
    dst.EffectBltClipAlpha(strip, 5, 7 - h * i, h * i, 0, h * (i + 1), w, mask, 32);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const bool inside = x >= 5 && x < 5 + w && y >= 7 && y < 7 + h;
        ASSERT_EQ(dst.pixel(x, y), inside ? Pixel16(1 + i) : 0) << i << ": " << x << "," << y;
      }
    }
  }
}

TEST(Blits, MaskNarrowerOrShorterThanSourceIsSafe) {
  const CGDISurface src = randomSurface(8, 8, 8);
  CGDISurface narrow, shortMask;
  narrow.Create(7, 8);
  narrow.FillColor(255, 255, 255);
  shortMask.Create(8, 3);
  shortMask.FillColor(255, 255, 255);
  CGDISurface dst;
  dst.Create(8, 8);
  dst.EffectBltClipAlpha(src, 0, 0, 0, 0, 8, 8, narrow, 32);
  EXPECT_EQ(dst.pixel(0, 0), 0) << "a mask of another width draws nothing";
  dst.EffectBltClipAlpha(src, 0, 0, 0, 0, 8, 8, shortMask, 32);
  EXPECT_EQ(dst.pixel(7, 2), src.pixel(7, 2));
  EXPECT_EQ(dst.pixel(7, 3), 0) << "rows the mask lacks are not drawn";
}

// Frame parameters move the drawing; the frame's rectangle picks the part.
TEST(Blits, FrameParametersShiftTheDrawing) {
  const CGDISurface src = randomSurface(6, 6, 9);
  CGDISurface fast;
  fast.Create(12, 12);
  CGDISurface ref = fast;
  const FrameRecord frame{1, 2, 5, 6, 3, -1};
  reference::draw(ref, src, 2, 2, frame, Rule::kBlend, 200);
  // The clipping routine and the blend routine called directly, as the
  // surface does for a frame with parameters.
  Rect32 clip{0, 0, 11, 11}, dest{2, 2, 0, 0}, area{1, 2, 5, 6};
  ASSERT_EQ(ClipperRect(&clip, &dest, &area, 3, -1, 1.0f), -1);
  EXPECT_EQ(dest.left, 2 + 3 + 1);
  EXPECT_EQ(dest.top, 2 - 1 + 2);
  EXPECT_EQ(dest.right, dest.left + 4);
  GDIAlphaBlend_16(fast.ptr(), fast.pitch(), &dest, src.ptr(), src.pitch(), area.left, area.top,
                   src.TranColor(), 200);
  EXPECT_EQ(firstDifference(fast, ref), "");
}

TEST(Blits, ZoomScalesByNearestNeighbour) {
  CGDISurface src;
  src.Create(2, 2);
  src.setPixel(0, 0, 1);
  src.setPixel(1, 0, 2);
  src.setPixel(0, 1, 3);
  src.setPixel(1, 1, kMagenta555);
  CGDISurface dst;
  dst.Create(6, 6);
  dst.BltZoom(src, 1, 1, 2, 2, 2.0f);
  const Pixel16 expected[6][6] = {
      {0, 0, 0, 0, 0, 0}, {0, 1, 1, 2, 2, 0}, {0, 1, 1, 2, 2, 0},
      {0, 3, 3, 0, 0, 0}, {0, 3, 3, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
  };
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.pixel(x, y), expected[y][x]) << x << "," << y;

  // Scale 1 is the keyed copy; 0.5 keeps every other pixel; nothing for 0.
  CGDISurface big = randomSurface(8, 8, 11, 4), one, blt, half;
  one.Create(8, 8);
  blt = one;
  half = one;
  one.BltZoom(big, 0, 0, 8, 8, 1.0f);
  blt.Blt(big, 0, 0);
  EXPECT_EQ(firstDifference(one, blt), "");
  half.BltZoom(big, 0, 0, 8, 8, 0.5f);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const Pixel16 p = big.pixel(2 * x, 2 * y);
      EXPECT_EQ(half.pixel(x, y), p == kMagenta555 ? 0 : p);
    }
  }
  CGDISurface untouched = half;
  half.BltZoom(big, 0, 0, 8, 8, 0.0f);
  EXPECT_EQ(firstDifference(half, untouched), "");
}

// BltZoom's `iH` is the bottom and `iW` the right of the part drawn; at scale
// 1 and at scale 2 a 3 x 2 part of a 4 x 3 picture covers 3 x 2 or 6 x 4.
TEST(Blits, ZoomTakesBottomThenRight) {
  const CGDISurface src = randomSurface(4, 3, 14);
  for (auto [k, w, h] : {std::tuple{1.0f, 3, 2}, {2.0f, 6, 4}}) {
    CGDISurface dst;
    dst.Create(8, 8);
    dst.BltZoom(src, 0, 0, 2, 3, k);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const int sx = int(x / k), sy = int(y / k);
        EXPECT_EQ(dst.pixel(x, y), x < w && y < h ? src.pixel(sx, sy) : 0)
            << "k " << k << ": " << x << "," << y;
      }
  }
}

TEST(Blits, ZoomClippedAtEveryEdgeStaysInside) {
  const CGDISurface src = randomSurface(5, 5, 12);
  for (float k : {0.3f, 1.5f, 3.0f}) {
    for (auto [x, y] : {std::pair{-7, -7}, {3, 3}, {-2, 4}, {4, -2}}) {
      CGDISurface dst;
      dst.Create(6, 6);
      dst.SetClipper(1, 1, 4, 4);
      dst.BltZoom(src, x, y, 5, 5, k);
      for (int py = 0; py < 6; ++py)
        for (int px = 0; px < 6; ++px)
          if (px < 1 || px > 4 || py < 1 || py > 4) {
            EXPECT_EQ(dst.pixel(px, py), 0);
          }
    }
  }
}

// A scale so large that one source pixel is wider than any target: the first
// pixel covers everything from the drawing position on, wherever that is.
TEST(Blits, ZoomByAHugeScaleStretchesTheFirstPixel) {
  const CGDISurface src = randomSurface(5, 4, 13);
  for (float k : {1e15f, 1e30f}) {
    for (auto [x, y] : {std::pair{0, 0}, {2, 3}, {-3, -1}}) {
      CGDISurface dst;
      dst.Create(6, 6);
      dst.BltZoom(src, x, y, 4, 5, k);
      for (int py = 0; py < 6; ++py)
        for (int px = 0; px < 6; ++px) {
          const bool covered = px >= x && py >= y;
          EXPECT_EQ(dst.pixel(px, py), covered ? src.pixel(0, 0) : 0)
              << "k " << k << " at " << x << "," << y << ": " << px << "," << py;
        }
    }
  }
}

TEST(ImageLibrary, ColorConverterAndMemset) {
  EXPECT_EQ(color32_16(255, 0, 255), kMagenta555);
  EXPECT_EQ(color32_16(0x08, 0x17, 0xF8), pixel555(1, 2, 31));
  EXPECT_EQ(color32_16(7, 7, 7), 0);
  std::uint16_t buf[5] = {9, 9, 9, 9, 9};
  GDIMemset(reinterpret_cast<std::uint8_t*>(buf), 4, 0x1234);
  EXPECT_EQ(buf[3], 0x1234);
  EXPECT_EQ(buf[4], 9);
}

}  // namespace
}  // namespace kirrik
