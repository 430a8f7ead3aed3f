/*
 * Builds a title scene from a seed and draws one frame of it. makeTitleScene takes every picture's
 * noise from one mt19937 in a fixed order, so a seed always gives the same pixels, while masks are
 * plain edge gradients. drawTitleFrame clears the target, lays the background, band, bubble, name
 * and buttons with alpha blits, then the colour-keyed frame and version pictures on top, placing
 * the moving parts by sines of `t` rounded to whole pixels.
 */
#include "tests/engine/title_scene.h"

#include <cmath>
#include <random>

namespace kirrik::testing {
namespace {

// A picture of smooth colour bands with noise, so that blends see every
// channel value.
CGDISurface picture(int w, int h, std::mt19937& rng) {
  CGDISurface s;
  s.Create(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The noise n (0 to 3) shifts the red and green bands together; each channel is masked to 5
      // bits, e.g. x = 20, n = 2 gives red (2 + 2) & 31 = 4.
      const int n = int(rng() % 4);
      s.setPixel(x, y, pixel555((x / 7 + n) & 31, (y / 5 + n) & 31, ((x + y) / 11) & 31));
    }
  }
  return s;
}

// A greyscale mask: opaque in the middle, fading to transparent at the edges.
CGDISurface mask(int w, int h) {
  CGDISurface s;
  s.Create(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      // Grey is twice the distance to the nearest border, capped at 31: 0 on the edge, fully
      // opaque from 16 pixels in.
      const int g = std::min(31, edge * 2);
      s.setPixel(x, y, pixel555(g, g, g));
    }
  }
  return s;
}

// Under the default rounding mode, halves go to the even integer: 2.5 gives 2 and 3.5 gives 4.
int roundEven(double v) { return int(std::nearbyint(v)); }

}  // namespace

TitleScene makeTitleScene(std::uint32_t seed) {
  // Each picture call draws from rng, so reordering these lines changes every pixel after it and
  // the golden hashes.
  std::mt19937 rng(seed);
  TitleScene s;
  s.bk = picture(853, 660, rng);
  s.top = picture(640, 110, rng);
  s.topM = mask(640, 110);
  s.dunni = picture(90, 900, rng);
  s.dunniM = mask(90, 900);
  s.name = picture(400, 120, rng);
  s.nameM = mask(400, 120);
  for (int i = 0; i < 3; ++i) {
    s.button[i] = picture(160, 48, rng);
    s.buttonM[i] = mask(160, 48);
  }
  s.bbrode = picture(640, 480, rng);
  // The magenta interior leaves only a 24-pixel border of the frame visible.
  for (int y = 24; y < 456; ++y)
    for (int x = 24; x < 616; ++x) s.bbrode.setPixel(x, y, kMagenta555);
  s.ver = picture(180, 20, rng);
  for (int x = 0; x < 180; x += 3) s.ver.setPixel(x, 10, kMagenta555);
  return s;
}

void drawTitleFrame(const TitleScene& scene, CGDISurface& b, float t,
                    const std::array<int, 3>& buttonAlpha) {
  b.Clear();
  const int a = roundEven(std::abs(std::sin(0.12f * t)) * 210);
  const int bo = roundEven(std::abs(std::sin(0.07f * t)) * 180);
  b.FastBltClip(scene.bk, -a, -bo, bo, a, 660, 853);
  b.EffectBltClipAlpha(scene.top, 0, 154, 0, 0, scene.topM.Height(), scene.topM.Width(), scene.topM,
                       32);
  const int c = roundEven(std::abs(std::cos(1.4f * t)) * 9);
  const int h = scene.dunniM.Height() / 10;
  // c (0 to 9) picks one of the ten 90-pixel bubble frames; d is that frame's top row, e.g. c = 9
  // gives d = 0 and c = 0 gives d = 810.
  const int d = (9 - c) * h;
  b.EffectBltClipAlpha(scene.dunni, 285, 229 - d, d, 0, d + h, scene.dunniM.Width(), scene.dunniM,
                       32);
  const int e = roundEven(std::abs(std::sin(0.8f * t)) * 40);
  const int f = roundEven(std::abs(std::sin(1.4f * t)) * 28);
  b.EffectBltClipAlpha(scene.name, 120 + e, 70 + f, 0, 0, scene.name.Height(), scene.name.Width(),
                       scene.nameM, 32);
  for (int i = 0; i < 3; ++i) {
    const CGDISurface& p = scene.button[i];
    b.EffectBltClipAlpha(p, 240, 300 + 56 * i, 0, 0, p.Height(), p.Width(), scene.buttonM[i],
                         buttonAlpha[i]);
  }
  b.Blt(scene.bbrode, 0, 0);
  b.Blt(scene.ver, 455, 8);
}

}  // namespace kirrik::testing
