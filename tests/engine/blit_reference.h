#pragma once
// A slow, plain per-pixel statement of every blit: geometry and pixel rules
// written out one pixel and one channel at a time, for the fast row loops of
// the engine to be tested against.
#include <cstdint>
#include <optional>

#include "engine/surface.h"

namespace kirrik::reference {

enum class Rule { kKeyed, kPlain, kBlend, kAdditive, kSubtractive, kMask };

// The new target pixel, or nothing where the target pixel stays.
std::optional<Pixel16> applyRule(Rule rule, Pixel16 target, Pixel16 source, std::int32_t key,
                                 int level, Pixel16 maskPixel);

// Draws `area` of `src` (right and bottom exclusive) with its pixel (0, 0) at
// (X, Y) plus the frame parameters; only pixels inside both the target's clip
// rectangle and the target, and inside `src` (and the mask), are touched.
void draw(CGDISurface& dst, const CGDISurface& src, std::int32_t X, std::int32_t Y,
          const FrameRecord& area, Rule rule, int level, const CGDISurface* mask = nullptr);

}  // namespace kirrik::reference
