/*
 * Computes blits one pixel at a time: draw walks each source pixel of the area, maps it to its
 * target place, skips pixels outside the clip rectangle, the target, the source or the mask's
 * rows, and writes applyRule's result only when there is one.
 */
#include "tests/engine/blit_reference.h"

#include <algorithm>
#include <cmath>

namespace kirrik::reference {
namespace {

// Rounds toward minus infinity, unlike integer division: -3999 / 256 gives -16 here, not -15.
int floorDiv(int a, int b) { return int(std::floor(double(a) / b)); }

Pixel16 perChannel(Pixel16 t, Pixel16 s, auto rule) {
  return pixel555(rule(red5(t), red5(s)), rule(green5(t), green5(s)), rule(blue5(t), blue5(s)));
}

}  // namespace

std::optional<Pixel16> applyRule(Rule rule, Pixel16 t, Pixel16 s, std::int32_t key, int level,
                                 Pixel16 maskPixel) {
  // Only plain copies and mask blends draw the key colour; every other rule leaves the target
  // where the source is the key.
  const bool keyed = rule != Rule::kPlain && rule != Rule::kMask;
  if (keyed && s == key) return std::nullopt;
  // Levels 128 and above gain one, so 255 becomes 256 and a full blend gives exactly the source.
  const int w = level + (level >= 128 ? 1 : 0);
  switch (rule) {
    case Rule::kKeyed:
    case Rule::kPlain:
      return s;
    case Rule::kBlend:
      return perChannel(t, s, [w](int tc, int sc) { return tc + floorDiv((sc - tc) * w, 256); });
    case Rule::kAdditive:
      return perChannel(t, s, [w](int tc, int sc) { return std::min(31, tc + sc * w / 256); });
    case Rule::kSubtractive:
      return perChannel(t, s, [w](int tc, int sc) { return std::max(0, tc - sc * w / 256); });
    case Rule::kMask: {
      const int a = std::clamp(level, 0, 32);
      // The mask weight, out of 32, comes from green alone: green 16 at level 32 gives
      // round(16.52) = 17.
      const int m = int(std::floor(green5(maskPixel) * a / 31.0 + 0.5));
      return perChannel(t, s, [m](int tc, int sc) { return tc + floorDiv((sc - tc) * m, 32); });
    }
  }
  return std::nullopt;
}

void draw(CGDISurface& dst, const CGDISurface& src, std::int32_t X, std::int32_t Y,
          const FrameRecord& area, Rule rule, int level, const CGDISurface* mask) {
  const Rect32 clip = dst.clipRect();
  for (std::int64_t sy = area.top; sy < area.bottom; ++sy) {
    for (std::int64_t sx = area.left; sx < area.right; ++sx) {
      const std::int64_t dx = std::int64_t(X) + area.param1 + sx;
      const std::int64_t dy = std::int64_t(Y) + area.param2 + sy;
      // The clip rectangle's right and bottom are inclusive.
      if (dx < clip.left || dx > clip.right || dy < clip.top || dy > clip.bottom) continue;
      if (dx < 0 || dy < 0 || dx >= dst.Width() || dy >= dst.Height()) continue;
      if (sx < 0 || sy < 0 || sx >= src.Width() || sy >= src.Height()) continue;
      Pixel16 m = 0;
      if (mask) {
        if (sy >= mask->Height()) continue;
        m = mask->pixel(int(sx), int(sy));
      }
      const auto p = applyRule(rule, dst.pixel(int(dx), int(dy)), src.pixel(int(sx), int(sy)),
                               src.TranColor(), level, m);
      if (p) dst.setPixel(int(dx), int(dy), *p);
    }
  }
}

}  // namespace kirrik::reference
