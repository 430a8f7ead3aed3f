#pragma once
// The image library under the surface blits: clipping and the pixel routines
// of the 5-5-5 form. Each routine works row by row on raw pixel memory; the
// surface (surface.h) checks its arguments and picks the routine once per
// call, so the loops here trust what they are given.
//
// Pixel rules, per 5-bit channel, with t the target and s the source channel:
//   plain copy            t = s
//   colour-keyed copy     t = s, except where the source pixel equals the key
//   constant-level blend  t = t + floor((s - t) * w / 256)
//   additive              t = min(31, t + floor(s * w / 256))
//   subtractive           t = max(0, t - floor(s * w / 256))
//   mask blend            t = t + floor((s - t) * m / 32)
// For the three level rules the level e (0 to 255) becomes the weight
// w = e + e / 128 (0 to 256), so that 255 is full strength and 0 none.
// For the mask blend the mask is a greyscale picture: a mask pixel's opacity
// is its green channel g (0 to 31) over 31, white fully opaque and black fully
// transparent; with the level a (0 to 32, clamped into that range, so 33 acts
// as 32) the weight is m = round(g * a / 31), 0 to 32, halves rounded up.
// Flooring moves a blended channel toward the lower of the two values; level
// 0 leaves the target as it was and full strength gives the source exactly.
#include <cstdint>
#include <vector>

#include "engine/pixel.h"

namespace kirrik {

// The vector instructions the pixel loops use: at start the widest that the
// processor has. Tests choose each supported one in turn.
enum class VectorPath { kSse2, kAvx2 };
bool vectorPathSupported(VectorPath path);
// Has no effect for a path that the processor lacks.
void useVectorPath(VectorPath path);
VectorPath vectorPathInUse();

// Four signed 32-bit values. Used as the target's clip rectangle (right and
// bottom inclusive), as a source rectangle (right and bottom exclusive) and as
// the destination record (left, top, right, bottom of the target area to
// draw, right and bottom exclusive).
struct Rect32 {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

// Clips a blit. On entry `dest` holds the position X, Y at which the source
// picture's pixel (0, 0) lands (its other two values are ignored) and `src`
// the part of the source to draw. The two frame parameters move the drawing
// by that many pixels across and down. With scale 1 each source pixel (sx, sy)
// lands at (X + param1 + sx, Y + param2 + sy); with another scale k > 0 the
// source rectangle covers the target from X + round(left k) to
// X + round(right k) (and likewise down), measured from the same shifted
// origin. Returns -1 when something is left to draw, after narrowing `src`
// and filling `dest` with exactly the area to draw; returns 0 when nothing
// is left (or the scale is not a positive finite number).
std::int32_t ClipperRect(const Rect32* clip, Rect32* dest, Rect32* src, std::int32_t param1,
                         std::int32_t param2, float scale);

// Where a picture has work for a blit, found once per picture and kept until
// its pixels change: per row, the spans to copy whole and the spans to work
// on pixel by pixel, in order of x; what lies between them is skipped. For a
// colour-keyed picture the skipped pixels are the key and the copied ones
// are not; for a mask the skipped pixels are wholly clear and the copied ones
// wholly opaque. Spans shorter than kShortSpan join the pixel-by-pixel work,
// which is cheaper than a call per span.
struct SpanTable {
  static constexpr int kShortSpan = 16;
  enum class Kind : std::uint8_t { kCopy, kMixed };
  struct Span {
    std::uint16_t x;
    std::uint16_t n;
    Kind kind;
  };
  std::vector<std::uint32_t> rowStart;  // one entry a row and one more: where its spans begin
  std::vector<Span> spans;
};

// The spans of a colour-keyed picture of `width` x `height` pixels; a key
// outside 0 to 0xFFFF matches no pixel.
SpanTable keyedSpans(const std::uint8_t* pixels, std::int32_t pitch, int width, int height,
                     std::int32_t key);
// The spans of a mask: green 0 is clear, green 31 opaque.
SpanTable maskSpans(const std::uint8_t* mask, std::int32_t pitch, int width, int height);

// Colour-keyed copy of the destination record's area from the source, whose
// top-left pixel to draw is (srcLeft, srcTop). A key outside 0 to 0xFFFF
// matches no pixel.
void GDIBlt_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
               const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
               std::int32_t srcTop, std::int32_t key);

// The same with the source's keyed spans, made by keyedSpans for this key:
// only the pixels that are not the key are touched.
void GDIBlt_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
               const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
               std::int32_t srcTop, std::int32_t key, const SpanTable& keyed);

// Plain copy, as GDIBlt_16 without a key.
void GDIBltFast_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                   const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
                   std::int32_t srcTop);

// Colour-keyed scaled copy: the source rectangle is stretched over the
// destination record by nearest neighbour, destination pixel i of a row
// taking source pixel left + floor(i * width / destination width).
void GDIBltZoom_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                   const std::uint8_t* src, std::int32_t srcPitch, const Rect32* srcRect,
                   std::int32_t key);

// The three level rules; source pixels equal to the key are skipped.
void GDIAlphaBlend_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                      const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
                      std::int32_t srcTop, std::int32_t key, std::uint8_t level);
void GDIAdditive_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                    const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
                    std::int32_t srcTop, std::int32_t key, std::uint8_t level);
void GDISubitive_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                    const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
                    std::int32_t srcTop, std::int32_t key, std::uint8_t level);

// Mask blend: the mask has the source's pitch and is read at the source's
// position. No colour key.
void GDIAlphaBlendByAlphaChannel2_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                                     const std::uint8_t* src, std::int32_t srcPitch,
                                     std::int32_t srcLeft, std::int32_t srcTop,
                                     const std::uint8_t* mask, std::int32_t level);
// The same with the mask's spans, made by maskSpans: clear spans are
// skipped, and at full level opaque spans are copied.
void GDIAlphaBlendByAlphaChannel2_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                                     const std::uint8_t* src, std::int32_t srcPitch,
                                     std::int32_t srcLeft, std::int32_t srcTop,
                                     const std::uint8_t* mask, std::int32_t level,
                                     const SpanTable& spans);

// The 5-5-5 pixel of an 8-bit colour: each channel keeps its five high bits.
Pixel16 color32_16(std::int32_t r, std::int32_t g, std::int32_t b);

// Sets `count` consecutive pixels from `dst` on to `value`.
void GDIMemset(std::uint8_t* dst, std::int32_t count, Pixel16 value);

// The weights of the rules above, for the surface and for tests.
constexpr int levelWeight(int level) { return level + level / 128; }
constexpr int clampMaskLevel(int level) { return level < 0 ? 0 : level > 32 ? 32 : level; }
constexpr int maskWeight(int green, int level) { return (green * level * 2 + 31) / 62; }

}  // namespace kirrik
