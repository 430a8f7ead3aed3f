#include "engine/image_library.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define KIRRIK_HAVE_AVX2_PATH 1
#endif

namespace kirrik {
namespace {

using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

u16* targetRow(std::uint8_t* base, std::int32_t pitch, std::int32_t y) {
  return reinterpret_cast<u16*>(base + std::ptrdiff_t(y) * pitch);
}
const u16* sourceRow(const std::uint8_t* base, std::int32_t pitch, std::int32_t y) {
  return reinterpret_cast<const u16*>(base + std::ptrdiff_t(y) * pitch);
}

// Runs `row(d, s, count)` (or `row(d, s, m, count)` with a mask) over every
// row of the destination record.
template <typename RowFn>
void forEachRow(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
                std::int32_t srcTop, RowFn row) {
  const int width = dest->right - dest->left;
  for (int y = dest->top; y < dest->bottom; ++y) {
    u16* d = targetRow(dst, dstPitch, y) + dest->left;
    const u16* s = sourceRow(src, srcPitch, srcTop + (y - dest->top)) + srcLeft;
    row(d, s, width);
  }
}

// Two ways of holding the three channels of a pixel apart, so that one
// integer operation works on all three at once with room for borrows and
// carries between them. The 32-bit form (blue 0-4, red 10-14, green 21-25)
// is exact for weights up to 32; the 64-bit form (blue 0-4, green 16-20,
// red 32-36) for weights up to 256. In both a product's lower channels never
// reach the next channel's bits, so a shift floors every channel exactly.
constexpr u32 kSpread32 = 0x03E07C1F;
inline u32 spread32(u32 p) { return (p | (p << 16)) & kSpread32; }
inline u16 pack32(u32 x) { return u16((x | (x >> 16)) & 0x7FFF); }

constexpr u64 kSpread64 = 0x0000001F001F001FULL;
constexpr u64 kHigh64 = 0x0000002000200020ULL;  // bit 5 of each channel
inline u64 spread64(u64 p) { return (p & 0x1F) | ((p & 0x3E0) << 11) | ((p & 0x7C00) << 22); }
inline u16 pack64(u64 x) { return u16((x & 0x1F) | ((x >> 11) & 0x3E0) | ((x >> 22) & 0x7C00)); }

// t + floor((s - t) * w / 2^shift) on every channel. Unsigned wrap-around
// leaves a borrow in the bits above the channels, which the mask drops.
inline u16 blend32(u16 t, u16 s, u32 w) {
  const u32 td = spread32(t);
  return pack32((td + (((spread32(s) - td) * w) >> 5)) & kSpread32);
}
inline u16 blend64(u16 t, u16 s, u64 w) {
  const u64 td = spread64(t);
  return pack64((td + (((spread64(s) - td) * w) >> 8)) & kSpread64);
}

// min(31, t + floor(s * w / 256)) on every channel.
inline u16 add64(u16 t, u16 s, u64 w) {
  u64 sum = spread64(t) + (((spread64(s) * w) >> 8) & kSpread64);
  // A channel above 31 has its bit 5 set: fill its five bits.
  const u64 over = sum & kHigh64;
  sum |= over - (over >> 5);
  return pack64(sum & kSpread64);
}

// max(0, t - floor(s * w / 256)) on every channel.
inline u16 subtract64(u16 t, u16 s, u64 w) {
  // Each channel gets 32 added first, so none borrows from the next; bit 5
  // then tells whether the difference stayed >= 0.
  const u64 diff = (spread64(t) | kHigh64) - (((spread64(s) * w) >> 8) & kSpread64);
  const u64 kept = diff & kHigh64;
  return pack64(diff & (kept - (kept >> 5)));
}

// One of the level rules above over the destination record, skipping source
// pixels equal to the key.
template <typename PixelRule>
void keyedLevelBlit(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                    const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
                    std::int32_t srcTop, std::int32_t key, std::uint8_t level, PixelRule rule) {
  const u64 w = u64(levelWeight(level));
  forEachRow(dst, dstPitch, dest, src, srcPitch, srcLeft, srcTop,
             [w, key, rule](u16* d, const u16* s, int n) {
               for (int x = 0; x < n; ++x) {
                 if (s[x] != key) d[x] = rule(d[x], s[x], w);
               }
             });
}

// The colour-keyed copy on eight pixels at a time where the processor has
// SSE2 (every x86-64 does), without a branch: a compare makes a lane mask
// that picks the target where the source is the key. Returns how many pixels
// it did; the caller finishes the row.
int keyedRowSse2(u16* d, const u16* s, int width, u16 key) {
#if defined(__SSE2__)
  const __m128i k = _mm_set1_epi16(std::int16_t(key));
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    const __m128i tp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    const __m128i isKey = _mm_cmpeq_epi16(sp, k);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                     _mm_or_si128(_mm_and_si128(isKey, tp), _mm_andnot_si128(isKey, sp)));
  }
  return x;
#else
  (void)d, (void)s, (void)width, (void)key;
  return 0;
#endif
}

#if defined(KIRRIK_HAVE_AVX2_PATH)
// The same on sixteen pixels at a time, for processors with AVX2.
__attribute__((target("avx2"))) int keyedRowAvx2(u16* d, const u16* s, int width, u16 key) {
  const __m256i k = _mm256_set1_epi16(std::int16_t(key));
  int x = 0;
  for (; x + 16 <= width; x += 16) {
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    const __m256i tp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x),
                        _mm256_blendv_epi8(sp, tp, _mm256_cmpeq_epi16(sp, k)));
  }
  // SSE2 code after AVX2 code waits for the upper halves of the registers
  // on many processors unless they are cleared first.
  _mm256_zeroupper();
  return x + keyedRowSse2(d + x, s + x, width - x, key);
}
#endif

// The mask blend on eight pixels at a time where the processor has SSE2 (every
// x86-64 does): the same rule per channel in 16-bit lanes. The weight
// round(g a / 31) = floor((2 g a + 31) / 62) divides by 62 as a multiply:
// (x * 33826) >> 21 equals x / 62 for every x up to 2015, the largest here.
// Returns how many pixels it did; the caller finishes the row.
int maskBlendRowWide(u16* d, const u16* s, const u16* m, int width, int level) {
#if defined(__SSE2__)
  const __m128i five = _mm_set1_epi16(31);
  const __m128i twiceLevel = _mm_set1_epi16(std::int16_t(2 * level));
  const __m128i half = _mm_set1_epi16(31);
  const __m128i magic = _mm_set1_epi16(std::int16_t(33826));
  const __m128i full = _mm_set1_epi16(32);
  // t + floor((s - t) * w / 32) on one channel; the arithmetic shift floors.
  auto mix = [](__m128i t, __m128i s, __m128i w) {
    return _mm_add_epi16(t, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, t), w), 5));
  };
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    const __m128i mp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + x));
    const __m128i g = _mm_and_si128(_mm_srli_epi16(mp, 5), five);
    const __m128i w = _mm_srli_epi16(
        _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(g, twiceLevel), half), magic), 5);
    // Masks are mostly wholly opaque or wholly transparent: such runs of
    // eight are a copy or nothing.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(w, full)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sp);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(w, _mm_setzero_si128())) == 0xFFFF) continue;
    const __m128i tp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    const __m128i r = mix(_mm_and_si128(_mm_srli_epi16(tp, 10), five),
                          _mm_and_si128(_mm_srli_epi16(sp, 10), five), w);
    const __m128i gr = mix(_mm_and_si128(_mm_srli_epi16(tp, 5), five),
                           _mm_and_si128(_mm_srli_epi16(sp, 5), five), w);
    const __m128i b = mix(_mm_and_si128(tp, five), _mm_and_si128(sp, five), w);
    const __m128i out = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 10), _mm_slli_epi16(gr, 5)), b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
  }
  return x;
#else
  (void)d, (void)s, (void)m, (void)width, (void)level;
  return 0;
#endif
}

#if defined(KIRRIK_HAVE_AVX2_PATH)
// t + floor((s - t) * w / 32) on one channel of sixteen pixels.
__attribute__((target("avx2"))) inline __m256i mix256(__m256i t, __m256i s, __m256i w) {
  return _mm256_add_epi16(t, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(s, t), w), 5));
}

// The same on sixteen pixels at a time, for processors with AVX2.
__attribute__((target("avx2"))) int maskBlendRowAvx2(u16* d, const u16* s, const u16* m, int width,
                                                     int level) {
  const __m256i five = _mm256_set1_epi16(31);
  const __m256i twiceLevel = _mm256_set1_epi16(std::int16_t(2 * level));
  const __m256i half = _mm256_set1_epi16(31);
  const __m256i magic = _mm256_set1_epi16(std::int16_t(33826));
  const __m256i full = _mm256_set1_epi16(32);
  int x = 0;
  for (; x + 16 <= width; x += 16) {
    const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    const __m256i mp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(m + x));
    const __m256i g = _mm256_and_si256(_mm256_srli_epi16(mp, 5), five);
    const __m256i w = _mm256_srli_epi16(
        _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(g, twiceLevel), half), magic), 5);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(w, full)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sp);
      continue;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(w, _mm256_setzero_si256())) == -1) continue;
    const __m256i tp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    const __m256i r = mix256(_mm256_and_si256(_mm256_srli_epi16(tp, 10), five),
                             _mm256_and_si256(_mm256_srli_epi16(sp, 10), five), w);
    const __m256i gr = mix256(_mm256_and_si256(_mm256_srli_epi16(tp, 5), five),
                              _mm256_and_si256(_mm256_srli_epi16(sp, 5), five), w);
    const __m256i b = mix256(_mm256_and_si256(tp, five), _mm256_and_si256(sp, five), w);
    const __m256i out =
        _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 10), _mm256_slli_epi16(gr, 5)), b);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), out);
  }
  _mm256_zeroupper();  // as in keyedRowAvx2
  return x + maskBlendRowWide(d + x, s + x, m + x, width - x, level);
}
#endif

// The row loops of one vector path; each returns how many pixels of the row
// it did, and the caller finishes the row pixel by pixel.
struct RowLoops {
  int (*keyed)(u16* d, const u16* s, int width, u16 key);
  int (*mask)(u16* d, const u16* s, const u16* m, int width, int level);
};

RowLoops loopsOf(VectorPath path) {
#if defined(KIRRIK_HAVE_AVX2_PATH)
  if (path == VectorPath::kAvx2) return {keyedRowAvx2, maskBlendRowAvx2};
#endif
  (void)path;
  return {keyedRowSse2, maskBlendRowWide};
}

VectorPath widestPath() {
  return vectorPathSupported(VectorPath::kAvx2) ? VectorPath::kAvx2 : VectorPath::kSse2;
}

VectorPath pathInUse = widestPath();
RowLoops widest = loopsOf(pathInUse);

// One row of the colour-keyed copy: the widest loop, then pixel by pixel.
// Spans shorter than this skip the vector loops, whose calls and set-up
// cost more than the few pixels; the title's pictures have many such spans
// (the edges of letters, bubbles and ornaments).
constexpr int kVectorSpan = 16;

void keyedRow(u16* __restrict d, const u16* __restrict s, int n, u16 key) {
  int x = n < kVectorSpan ? 0 : widest.keyed(d, s, n, key);
  for (; x < n; ++x) d[x] = s[x] == key ? d[x] : s[x];
}

// One row of the mask blend at level `level` (1 to 32), `weights` holding
// the weight of each green value at that level.
void maskRow(u16* __restrict d, const u16* __restrict s, const u16* __restrict m, int n, int level,
             const u32* weights) {
  int x = n < kVectorSpan ? 0 : widest.mask(d, s, m, n, level);
  for (; x < n; ++x) d[x] = blend32(d[x], s[x], weights[(m[x] >> 5) & 31]);
}

// A span copied whole: a short one four pixels a step in place, where a
// call of memcpy would cost more than the copy (the loop is kept from being
// turned into that call).
__attribute__((optimize("no-tree-loop-distribute-patterns"))) void copySpan(u16* __restrict d,
                                                                            const u16* __restrict s,
                                                                            int n) {
  if (n > 32) {
    std::memcpy(d, s, std::size_t(n) * 2);
    return;
  }
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    std::uint64_t four;
    std::memcpy(&four, s + x, 8);
    std::memcpy(d + x, &four, 8);
  }
  for (; x < n; ++x) d[x] = s[x];
}

// How a span table sorts one pixel.
enum class Sort { kSkip, kCopy, kMixed };

template <typename Classify>
SpanTable buildSpans(const std::uint8_t* base, std::int32_t pitch, int width, int height,
                     Classify classify) {
  struct Run {
    int x, n;
    Sort sort;
  };
  SpanTable table;
  table.rowStart.reserve(std::size_t(height) + 1);
  std::vector<Run> runs;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t first = std::uint32_t(table.spans.size());
    table.rowStart.push_back(first);
    const u16* row = sourceRow(base, pitch, y);
    runs.clear();
    for (int x = 0; x < width; ++x) {
      const Sort sort = classify(row[x]);
      if (!runs.empty() && runs.back().sort == sort) {
        ++runs.back().n;
      } else {
        runs.push_back({x, 1, sort});
      }
    }
    for (const Run& run : runs) {
      if (run.sort == Sort::kSkip && run.n >= SpanTable::kShortSpan) continue;
      const auto kind = run.sort == Sort::kCopy && run.n >= SpanTable::kShortSpan
                            ? SpanTable::Kind::kCopy
                            : SpanTable::Kind::kMixed;
      if (table.spans.size() > first) {
        SpanTable::Span& last = table.spans.back();
        if (last.kind == kind && last.x + last.n == run.x) {
          last.n = std::uint16_t(last.n + run.n);
          continue;
        }
      }
      table.spans.push_back({std::uint16_t(run.x), std::uint16_t(run.n), kind});
    }
  }
  table.rowStart.push_back(std::uint32_t(table.spans.size()));
  return table;
}

// Runs `copy(d, s, x, n, sy)` or `mixed(...)` on the part of each span of
// the source row sy that the destination record draws: d and s point at
// source column x of the target and source rows, n pixels on.
template <typename CopyFn, typename MixedFn>
void forEachSpan(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                 const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
                 std::int32_t srcTop, const SpanTable& table, CopyFn copy, MixedFn mixed) {
  const int end = srcLeft + (dest->right - dest->left);
  for (int y = dest->top; y < dest->bottom; ++y) {
    const int sy = srcTop + (y - dest->top);
    u16* d = targetRow(dst, dstPitch, y) + dest->left;
    const u16* s = sourceRow(src, srcPitch, sy);
    const SpanTable::Span* span = table.spans.data() + table.rowStart[std::size_t(sy)];
    const SpanTable::Span* last = table.spans.data() + table.rowStart[std::size_t(sy) + 1];
    for (; span != last && span->x < end; ++span) {
      const int a = std::max<int>(span->x, srcLeft);
      const int b = std::min<int>(span->x + span->n, end);
      if (a >= b) continue;
      if (span->kind == SpanTable::Kind::kCopy) {
        copy(d + (a - srcLeft), s + a, a, b - a, sy);
      } else {
        mixed(d + (a - srcLeft), s + a, a, b - a, sy);
      }
    }
  }
}

}  // namespace

bool vectorPathSupported(VectorPath path) {
#if defined(KIRRIK_HAVE_AVX2_PATH)
  __builtin_cpu_init();  // needed before the query when run from a static initialiser
  return path == VectorPath::kSse2 || __builtin_cpu_supports("avx2");
#else
  return path == VectorPath::kSse2;
#endif
}

void useVectorPath(VectorPath path) {
  if (!vectorPathSupported(path)) return;
  pathInUse = path;
  widest = loopsOf(path);
}

VectorPath vectorPathInUse() { return pathInUse; }

SpanTable keyedSpans(const std::uint8_t* pixels, std::int32_t pitch, int width, int height,
                     std::int32_t key) {
  return buildSpans(pixels, pitch, width, height,
                    [key](u16 p) { return p == key ? Sort::kSkip : Sort::kCopy; });
}

SpanTable maskSpans(const std::uint8_t* mask, std::int32_t pitch, int width, int height) {
  return buildSpans(mask, pitch, width, height, [](u16 p) {
    const int g = (p >> 5) & 31;
    return g == 0 ? Sort::kSkip : g == 31 ? Sort::kCopy : Sort::kMixed;
  });
}

std::int32_t ClipperRect(const Rect32* clip, Rect32* dest, Rect32* src, std::int32_t param1,
                         std::int32_t param2, float scale) {
  if (!(scale > 0.0f) || !std::isfinite(scale)) return 0;
  if (src->right <= src->left || src->bottom <= src->top) return 0;
  // 64-bit throughout: positions near the ends of the 32-bit range must not
  // wrap into the target.
  const std::int64_t originX = std::int64_t(dest->left) + param1;
  const std::int64_t originY = std::int64_t(dest->top) + param2;
  const std::int64_t clipL = clip->left, clipT = clip->top;
  const std::int64_t clipR = std::int64_t(clip->right) + 1, clipB = std::int64_t(clip->bottom) + 1;
  if (scale == 1.0f) {
    const std::int64_t l = originX + src->left, t = originY + src->top;
    const std::int64_t r = originX + src->right, b = originY + src->bottom;
    const std::int64_t dl = std::max(l, clipL), dt = std::max(t, clipT);
    const std::int64_t dr = std::min(r, clipR), db = std::min(b, clipB);
    if (dl >= dr || dt >= db) return 0;
    src->left += std::int32_t(dl - l);
    src->top += std::int32_t(dt - t);
    src->right -= std::int32_t(r - dr);
    src->bottom -= std::int32_t(b - db);
    *dest = {std::int32_t(dl), std::int32_t(dt), std::int32_t(dr), std::int32_t(db)};
    return -1;
  }
  // A scaled edge is capped at 2^61 pixels, so that it and the sums below
  // stay inside 64 bits. No target is that wide: a picture reaching past the
  // cap shows the same pixels with it as without.
  const auto scaled = [k = double(scale)](std::int32_t edge) {
    return std::llround(std::clamp(edge * k, -0x1p61, 0x1p61));
  };
  const std::int64_t l = originX + scaled(src->left);
  const std::int64_t t = originY + scaled(src->top);
  const std::int64_t r = originX + scaled(src->right);
  const std::int64_t b = originY + scaled(src->bottom);
  const std::int64_t dl = std::max(l, clipL), dt = std::max(t, clipT);
  const std::int64_t dr = std::min(r, clipR), db = std::min(b, clipB);
  if (dl >= dr || dt >= db) return 0;
  // A clipped side keeps the source pixels that the clipped area still shows
  // under the whole area's nearest-neighbour mapping; GDIBltZoom_16 then
  // stretches what is left over what is left, which may shift the sampling
  // by up to one source pixel near a clipped edge. Unclipped, it is exact.
  const std::int64_t sw = src->right - src->left, sh = src->bottom - src->top;
  Rect32 narrowed = *src;
  if (dl != l) narrowed.left = std::int32_t(src->left + (dl - l) * sw / (r - l));
  if (dr != r) narrowed.right = std::int32_t(src->left + (dr - 1 - l) * sw / (r - l) + 1);
  if (dt != t) narrowed.top = std::int32_t(src->top + (dt - t) * sh / (b - t));
  if (db != b) narrowed.bottom = std::int32_t(src->top + (db - 1 - t) * sh / (b - t) + 1);
  *src = narrowed;
  *dest = {std::int32_t(dl), std::int32_t(dt), std::int32_t(dr), std::int32_t(db)};
  return -1;
}

void GDIBlt_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
               const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
               std::int32_t srcTop, std::int32_t key) {
  if (key < 0 || key > 0xFFFF) {
    GDIBltFast_16(dst, dstPitch, dest, src, srcPitch, srcLeft, srcTop);
    return;
  }
  const u16 k = u16(key);
  forEachRow(dst, dstPitch, dest, src, srcPitch, srcLeft, srcTop,
             [k](u16* d, const u16* s, int n) { keyedRow(d, s, n, k); });
}

void GDIBlt_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
               const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
               std::int32_t srcTop, std::int32_t key, const SpanTable& keyed) {
  const auto copy = [](u16* d, const u16* s, int, int n, int) { copySpan(d, s, n); };
  if (key >= 0 && key <= 0xFFFF) {
    forEachSpan(dst, dstPitch, dest, src, srcPitch, srcLeft, srcTop, keyed, copy,
                [k = u16(key)](u16* d, const u16* s, int, int n, int) { keyedRow(d, s, n, k); });
  } else {
    // No pixel is the key: every span, short ones too, is copied whole.
    forEachSpan(dst, dstPitch, dest, src, srcPitch, srcLeft, srcTop, keyed, copy, copy);
  }
}

void GDIBltFast_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                   const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
                   std::int32_t srcTop) {
  forEachRow(dst, dstPitch, dest, src, srcPitch, srcLeft, srcTop,
             // Source and target are different surfaces (a surface drawn onto
             // itself is copied first), so rows never overlap.
             [](u16* d, const u16* s, int n) { std::memcpy(d, s, std::size_t(n) * 2); });
}

void GDIBltZoom_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                   const std::uint8_t* src, std::int32_t srcPitch, const Rect32* srcRect,
                   std::int32_t key) {
  const std::int64_t dw = dest->right - dest->left, dh = dest->bottom - dest->top;
  const std::int64_t sw = srcRect->right - srcRect->left, sh = srcRect->bottom - srcRect->top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  for (std::int64_t y = 0; y < dh; ++y) {
    u16* d = targetRow(dst, dstPitch, std::int32_t(dest->top + y)) + dest->left;
    const u16* s =
        sourceRow(src, srcPitch, std::int32_t(srcRect->top + y * sh / dh)) + srcRect->left;
    for (std::int64_t x = 0; x < dw; ++x) {
      const u16 p = s[x * sw / dw];
      if (p != key) d[x] = p;
    }
  }
}

void GDIAlphaBlend_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                      const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
                      std::int32_t srcTop, std::int32_t key, std::uint8_t level) {
  keyedLevelBlit(dst, dstPitch, dest, src, srcPitch, srcLeft, srcTop, key, level, blend64);
}

void GDIAdditive_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                    const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
                    std::int32_t srcTop, std::int32_t key, std::uint8_t level) {
  keyedLevelBlit(dst, dstPitch, dest, src, srcPitch, srcLeft, srcTop, key, level, add64);
}

void GDISubitive_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                    const std::uint8_t* src, std::int32_t srcPitch, std::int32_t srcLeft,
                    std::int32_t srcTop, std::int32_t key, std::uint8_t level) {
  keyedLevelBlit(dst, dstPitch, dest, src, srcPitch, srcLeft, srcTop, key, level, subtract64);
}

void GDIAlphaBlendByAlphaChannel2_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                                     const std::uint8_t* src, std::int32_t srcPitch,
                                     std::int32_t srcLeft, std::int32_t srcTop,
                                     const std::uint8_t* mask, std::int32_t level) {
  const int a = clampMaskLevel(level);
  if (a == 0) return;
  u32 weights[32];
  for (int g = 0; g < 32; ++g) weights[g] = u32(maskWeight(g, a));
  const int width = dest->right - dest->left;
  for (int y = dest->top; y < dest->bottom; ++y) {
    const int sy = srcTop + (y - dest->top);
    maskRow(targetRow(dst, dstPitch, y) + dest->left, sourceRow(src, srcPitch, sy) + srcLeft,
            sourceRow(mask, srcPitch, sy) + srcLeft, width, a, weights);
  }
}

void GDIAlphaBlendByAlphaChannel2_16(std::uint8_t* dst, std::int32_t dstPitch, const Rect32* dest,
                                     const std::uint8_t* src, std::int32_t srcPitch,
                                     std::int32_t srcLeft, std::int32_t srcTop,
                                     const std::uint8_t* mask, std::int32_t level,
                                     const SpanTable& spans) {
  const int a = clampMaskLevel(level);
  if (a == 0) return;
  u32 weights[32];
  for (int g = 0; g < 32; ++g) weights[g] = u32(maskWeight(g, a));
  const auto blend = [&](u16* d, const u16* s, int x, int n, int sy) {
    maskRow(d, s, sourceRow(mask, srcPitch, sy) + x, n, a, weights);
  };
  const auto copy = [&](u16* d, const u16* s, int x, int n, int sy) {
    // Below full level an opaque span still blends, at the level's weight.
    if (a == 32) {
      copySpan(d, s, n);
    } else {
      blend(d, s, x, n, sy);
    }
  };
  forEachSpan(dst, dstPitch, dest, src, srcPitch, srcLeft, srcTop, spans, copy, blend);
}

Pixel16 color32_16(std::int32_t r, std::int32_t g, std::int32_t b) {
  return pixelFromRgb8(unsigned(r), unsigned(g), unsigned(b));
}

void GDIMemset(std::uint8_t* dst, std::int32_t count, Pixel16 value) {
  u16* d = reinterpret_cast<u16*>(dst);
  std::fill(d, d + std::max(count, 0), value);
}

}  // namespace kirrik
