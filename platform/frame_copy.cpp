#include "platform/frame_copy.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kirrik {
namespace {

using u16 = std::uint16_t;
using u32 = std::uint32_t;

struct Rgb {
  u32 r, g, b;
};

u32 widen5(u32 c) { return (c << 3) | (c >> 2); }

// The 32-bit pixel at `p`, which rows of any pitch may leave unaligned.
u32 load32(const std::uint8_t* p) {
  u32 value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

Rgb channels(FramePixels::Format format, const std::uint8_t* row, int x) {
  if (format == FramePixels::Format::kRgb555) {
    const u32 p = reinterpret_cast<const u16*>(row)[x];
    return {widen5((p >> 10) & 31), widen5((p >> 5) & 31), widen5(p & 31)};
  }
  const u32 p = load32(row + std::ptrdiff_t(x) * 4);
  return {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
}

u32 screenPixel(const ScreenPixels& screen, Rgb c) {
  return screen.opaque | c.r << screen.redShift | c.g << screen.greenShift |
         c.b << screen.blueShift;
}

// Red, green and blue where 0x??RRGGBB has them, as on most screens.
bool usualLayout(const ScreenPixels& screen) {
  return screen.redShift == 16 && screen.greenShift == 8 && screen.blueShift == 0;
}

#if defined(__SSE2__)
// Four 5-5-5 pixels, one in each 32-bit lane, to 0x??RRGGBB: each channel's
// five bits moved to the top of its byte and its three high bits repeated
// below them.
__m128i widen555(__m128i v, __m128i opaque) {
  const auto bits = [v](int mask) { return _mm_and_si128(v, _mm_set1_epi32(mask)); };
  const __m128i b = _mm_or_si128(_mm_slli_epi32(bits(0x001F), 3), _mm_srli_epi32(bits(0x001C), 2));
  const __m128i g = _mm_or_si128(_mm_slli_epi32(bits(0x03E0), 6), _mm_slli_epi32(bits(0x0380), 1));
  const __m128i r = _mm_or_si128(_mm_slli_epi32(bits(0x7C00), 9), _mm_slli_epi32(bits(0x7000), 4));
  return _mm_or_si128(_mm_or_si128(b, g), _mm_or_si128(r, opaque));
}
#endif

// Eight 5-5-5 pixels at a time into the usual layout, once or twice across,
// into one screen row or, with `second`, into two at once. Two rows are
// written with streaming stores where they are aligned for them: a screen
// at scale 2 is larger than the caches, and it is read by the window
// system, not by us.
// Returns how many pixels it did; the caller finishes the rows.
int rgb555RowWide(const u16* in, u32* out, u32* second, int n, int scale, u32 opaque) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha = _mm_set1_epi32(int(opaque));
  const bool stream =
      second != nullptr &&
      (reinterpret_cast<std::uintptr_t>(out) | reinterpret_cast<std::uintptr_t>(second)) % 16 == 0;
  const auto put = [stream](u32* row, int at, __m128i v) {
    auto* p = reinterpret_cast<__m128i*>(row + at);
    stream ? _mm_stream_si128(p, v) : _mm_storeu_si128(p, v);
  };
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    const __m128i lo = widen555(_mm_unpacklo_epi16(p, zero), alpha);
    const __m128i hi = widen555(_mm_unpackhi_epi16(p, zero), alpha);
    const int at = x * scale;
    for (u32* row : {out, second}) {
      if (row == nullptr) continue;
      if (scale == 1) {
        put(row, at, lo);
        put(row, at + 4, hi);
      } else {
        put(row, at, _mm_unpacklo_epi32(lo, lo));
        put(row, at + 4, _mm_unpackhi_epi32(lo, lo));
        put(row, at + 8, _mm_unpacklo_epi32(hi, hi));
        put(row, at + 12, _mm_unpackhi_epi32(hi, hi));
      }
    }
  }
  if (stream) _mm_sfence();
  return x;
#else
  (void)in, (void)out, (void)second, (void)n, (void)scale, (void)opaque;
  return 0;
#endif
}

// `columns` frame pixels of one row into one screen row, each `scale` wide.
// With `second` (at scale 2) the wide loop fills the next screen row too;
// returns whether it did so for the whole row.
bool convertRow(const FramePixels& frame, const std::uint8_t* in, const ScreenPixels& screen,
                u32* out, u32* second, int columns, int scale) {
  int x = 0;
  bool bothRows = false;
  if (usualLayout(screen)) {
    if (frame.format == FramePixels::Format::kRgb555 && scale <= 2) {
      x = rgb555RowWide(reinterpret_cast<const u16*>(in), out, second, columns, scale,
                        screen.opaque);
      bothRows = second != nullptr && x == columns;
    } else if (frame.format == FramePixels::Format::kArgb8888 && scale == 1) {
      for (; x < columns; ++x) out[x] = (load32(in + std::ptrdiff_t(x) * 4) & 0xFFFFFF) | screen.opaque;
    }
  }
  for (; x < columns; ++x) {
    std::fill_n(out + std::ptrdiff_t(x) * scale, scale,
                screenPixel(screen, channels(frame.format, in, x)));
  }
  return bothRows;
}

}  // namespace

void copyFrame(const FramePixels& frame, const ScreenPixels& screen, int scale) {
  if (frame.pixels == nullptr || screen.pixels == nullptr || scale < 1) return;
  // Whole columns, then the part of one more that the screen's edge cuts.
  const int columns = std::min(frame.width, screen.width / scale);
  const int cutColumn = frame.width > columns ? screen.width - columns * scale : 0;
  const int rows = std::min(frame.height, (screen.height + scale - 1) / scale);
  const int written = columns * scale + cutColumn;  // screen pixels a row
  if (columns < 0 || written <= 0 || rows <= 0) return;
  const auto* in = static_cast<const std::uint8_t*>(frame.pixels);
  auto* base = static_cast<std::uint8_t*>(screen.pixels);
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* from = in + std::ptrdiff_t(y) * frame.pitch;
    auto* out = reinterpret_cast<u32*>(base + std::ptrdiff_t(y) * scale * screen.pitch);
    const int repeat = std::min(scale, screen.height - y * scale);
    u32* second = scale == 2 && repeat == 2 && cutColumn == 0
                      ? reinterpret_cast<u32*>(base + (std::ptrdiff_t(y) * 2 + 1) * screen.pitch)
                      : nullptr;
    const bool bothRows = convertRow(frame, from, screen, out, second, columns, scale);
    if (cutColumn > 0) {
      std::fill_n(out + std::ptrdiff_t(columns) * scale, cutColumn,
                  screenPixel(screen, channels(frame.format, from, columns)));
    }
    // The row's other screen rows repeat the first.
    for (int k = bothRows ? 2 : 1; k < repeat; ++k) {
      std::memcpy(base + (std::ptrdiff_t(y) * scale + k) * screen.pitch, out,
                  std::size_t(written) * 4);
    }
  }
}

}  // namespace kirrik
