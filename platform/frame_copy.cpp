#include "platform/frame_copy.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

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

// 32-bit pixels copied with the screen's alpha, four at a time, with
// streaming stores once the screen row is aligned (a composition at the
// screen's pixels is larger than the caches). Returns how many it did.
int argbRowWide(const std::uint8_t* in, u32* out, int n, u32 opaque) {
  int x = 0;
#if defined(__SSE2__)
  for (; x < n && reinterpret_cast<std::uintptr_t>(out + x) % 16 != 0; ++x) {
    out[x] = (load32(in + std::ptrdiff_t(x) * 4) & 0xFFFFFF) | opaque;
  }
  const __m128i rgb = _mm_set1_epi32(0xFFFFFF);
  const __m128i alpha = _mm_set1_epi32(int(opaque));
  for (; x + 4 <= n; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + std::ptrdiff_t(x) * 4));
    _mm_stream_si128(reinterpret_cast<__m128i*>(out + x),
                     _mm_or_si128(_mm_and_si128(p, rgb), alpha));
  }
  _mm_sfence();
#else
  (void)in, (void)out, (void)n, (void)opaque;
#endif
  return x;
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
      x = argbRowWide(in, out, columns, screen.opaque);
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

namespace {

int bytesPerPixel(FramePixels::Format format) {
  return format == FramePixels::Format::kRgb555 ? 2 : 4;
}

// The frame position that screen pixel `at` of `screenSize` samples, in
// 1/256 frame pixel: its centre mapped onto the frame, kept within it.
int samplePosition(int at, int screenSize, int frameSize) {
  const long long u = (2LL * at + 1) * frameSize * 256 / (2LL * screenSize) - 128;
  return int(std::clamp<long long>(u, 0, (frameSize - 1) * 256LL));
}

// The first byte at which `a` and `b` differ, of `n`; eight at a time, as a
// call per pixel would cost more than the comparison.
std::size_t firstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) break;
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The last byte at which `a` and `b` differ, of `n` that differ somewhere.
std::size_t lastDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  std::size_t end = n;
  for (; end >= 8; end -= 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + end - 8, 8);
    std::memcpy(&y, b + end - 8, 8);
    if (x != y) break;
  }
  while (end > 0 && a[end - 1] == b[end - 1]) --end;
  return end - 1;
}

// k when the screen is k times the frame both ways, else 0.
int wholeMultiple(const FramePixels& frame, const ScreenPixels& screen) {
  if (frame.width <= 0 || frame.height <= 0) return 0;
  const int k = screen.width / frame.width;
  return k >= 1 && screen.width == k * frame.width && screen.height == k * frame.height ? k : 0;
}

// The screen pixels along one side, first and end, that a linear stretch
// blends from frame pixels `from` to `to` (end): those whose first sample
// lies from `from` - 1 on (the pixel before also blends with `from`) and
// before `to`.
std::pair<int, int> blendedFrom(int from, int to, int screenSize, int frameSize) {
  // The first screen pixel whose first sample lies at or after `at`.
  const auto firstSampling = [screenSize, frameSize](int at) {
    int low = 0;
    int high = screenSize;
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if ((samplePosition(middle, screenSize, frameSize) >> 8) >= at) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return low;
  };
  return {firstSampling(from - 1), firstSampling(to)};
}

ScreenPart clippedTo(ScreenPart part, const ScreenPixels& screen) {
  const int left = std::max(part.x, 0);
  const int top = std::max(part.y, 0);
  const int right = std::min(part.x + part.width, screen.width);
  const int bottom = std::min(part.y + part.height, screen.height);
  return {left, top, right - left, bottom - top};
}

// The part of the screen a stretch draws: clipped to the screen, and empty
// when there is no frame or no screen to draw.
ScreenPart drawnPart(const FramePixels& frame, const ScreenPixels& screen, ScreenPart part) {
  if (frame.pixels == nullptr || screen.pixels == nullptr || frame.width <= 0 ||
      frame.height <= 0) {
    return {};
  }
  return clippedTo(part, screen);
}

// The columns of a linear stretch: for each screen column of the part, the
// two frame columns it lies between and their weights, as four 16-bit lanes
// each (blue, green, red, nothing), ready to multiply whole pixels.
struct ColumnTable {
  std::vector<int> left, right;
  std::vector<std::uint16_t> leftWeight, rightWeight;

  ColumnTable(int from, int count, int screenWidth, int frameWidth)
      : left(count), right(count), leftWeight(std::size_t(count) * 4),
        rightWeight(std::size_t(count) * 4) {
    for (int k = 0; k < count; ++k) {
      const int u = samplePosition(from + k, screenWidth, frameWidth);
      left[k] = u >> 8;
      right[k] = std::min(left[k] + 1, frameWidth - 1);
      const auto f = std::uint16_t(u & 255);
      std::fill_n(&leftWeight[std::size_t(k) * 4], 3, std::uint16_t(256 - f));
      std::fill_n(&rightWeight[std::size_t(k) * 4], 3, f);
      leftWeight[std::size_t(k) * 4 + 3] = rightWeight[std::size_t(k) * 4 + 3] = 0;
    }
  }
};

// One frame row as 0x00RRGGBB.
void rowAsRgb(const FramePixels& frame, int y, u32* out) {
  const auto* row = static_cast<const std::uint8_t*>(frame.pixels) + std::ptrdiff_t(y) * frame.pitch;
  for (int x = 0; x < frame.width; ++x) {
    const Rgb c = channels(frame.format, row, x);
    out[x] = c.r << 16 | c.g << 8 | c.b;
  }
}

// A frame row stretched across: per screen column, h = c0 * (256 - f) +
// c1 * f for blue, green and red, and a fourth lane of 0.
void stretchRow(const u32* rgb, const ColumnTable& columns, std::uint16_t* out) {
  const int count = int(columns.left.size());
  int k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; k + 2 <= count; k += 2) {
    const __m128i lefts = _mm_unpacklo_epi8(
        _mm_set_epi32(0, 0, int(rgb[columns.left[k + 1]]), int(rgb[columns.left[k]])), zero);
    const __m128i rights = _mm_unpacklo_epi8(
        _mm_set_epi32(0, 0, int(rgb[columns.right[k + 1]]), int(rgb[columns.right[k]])), zero);
    const auto weights = [k](const std::vector<std::uint16_t>& w) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&w[std::size_t(k) * 4]));
    };
    // Each product fits in 16 bits: 255 * 256 at most, and so does the sum.
    const __m128i h = _mm_add_epi16(_mm_mullo_epi16(lefts, weights(columns.leftWeight)),
                                    _mm_mullo_epi16(rights, weights(columns.rightWeight)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + std::size_t(k) * 4), h);
  }
#endif
  for (; k < count; ++k) {
    const u32 a = rgb[columns.left[k]];
    const u32 b = rgb[columns.right[k]];
    const u32 wa = columns.leftWeight[std::size_t(k) * 4];
    const u32 wb = columns.rightWeight[std::size_t(k) * 4];
    for (int c = 0; c < 3; ++c) {
      out[std::size_t(k) * 4 + c] =
          std::uint16_t(((a >> (8 * c)) & 0xFF) * wa + ((b >> (8 * c)) & 0xFF) * wb);
    }
    out[std::size_t(k) * 4 + 3] = 0;
  }
}

// The channel of two stretched rows' lanes at weight g of the lower one.
u32 blendDown(u32 upper, u32 lower, u32 g) {
  return ((upper * (256 - g)) / 256 + (lower * g) / 256 + 128) / 256;
}

// Screen pixel k of a row from two stretched frame rows.
u32 blendPixel(const std::uint16_t* upper, const std::uint16_t* lower, u32 g,
               const ScreenPixels& screen, int k) {
  const std::uint16_t* a = upper + std::size_t(k) * 4;
  const std::uint16_t* b = lower + std::size_t(k) * 4;
  return screenPixel(screen, {blendDown(a[2], b[2], g), blendDown(a[1], b[1], g),
                              blendDown(a[0], b[0], g)});
}

// One screen row from two stretched frame rows.
void blendRows(const std::uint16_t* upper, const std::uint16_t* lower, u32 g,
               const ScreenPixels& screen, u32* out, int count) {
  int k = 0;
#if defined(__SSE2__)
  if (usualLayout(screen)) {
    // (h * w) / 65536 with w = weight * 256 is floor(h * weight / 256); a
    // weight of 256 does not fit in 16 bits, so g = 0 takes the upper row
    // as it stands, which is the same.
    const __m128i upperWeight = _mm_set1_epi16(short((256 - g) << 8));
    const __m128i lowerWeight = _mm_set1_epi16(short(g << 8));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i alpha = _mm_set1_epi32(int(screen.opaque));
    const auto twoPixels = [&](int at) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + std::size_t(at) * 4));
      if (g == 0) return _mm_srli_epi16(_mm_add_epi16(a, half), 8);
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + std::size_t(at) * 4));
      const __m128i v = _mm_add_epi16(_mm_mulhi_epu16(a, upperWeight), _mm_mulhi_epu16(b, lowerWeight));
      return _mm_srli_epi16(_mm_add_epi16(v, half), 8);
    };
    const auto fourPixels = [&](int at) {
      return _mm_or_si128(_mm_packus_epi16(twoPixels(at), twoPixels(at + 2)), alpha);
    };
    // One pixel at a time up to where the screen row is aligned, then
    // streaming stores: the screen is larger than the caches, and the
    // window system reads it, not we.
    for (; k < count && reinterpret_cast<std::uintptr_t>(out + k) % 16 != 0; ++k) {
      out[k] = blendPixel(upper, lower, g, screen, k);
    }
    for (; k + 4 <= count; k += 4) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(out + k), fourPixels(k));
    }
    _mm_sfence();
  }
#endif
  for (; k < count; ++k) out[k] = blendPixel(upper, lower, g, screen, k);
}

}  // namespace

void scaleFrameLinear(const FramePixels& frame, const ScreenPixels& screen, ScreenPart part) {
  part = drawnPart(frame, screen, part);
  if (part.width <= 0 || part.height <= 0) return;
  const ColumnTable columns(part.x, part.width, screen.width, frame.width);
  std::vector<u32> rgb(std::size_t(frame.width));
  // The two frame rows last stretched, by frame row; a screen row needs at
  // most two, and the next screen row mostly the same or the next ones.
  std::vector<std::uint16_t> stretched[2] = {
      std::vector<std::uint16_t>(std::size_t(part.width) * 4),
      std::vector<std::uint16_t>(std::size_t(part.width) * 4)};
  int holds[2] = {-1, -1};
  // The stretched frame row `y`, keeping the slot that holds row `keep`.
  const auto row = [&](int y, int keep) -> const std::uint16_t* {
    for (int slot = 0; slot < 2; ++slot) {
      if (holds[slot] == y) return stretched[slot].data();
    }
    const int slot = holds[0] == keep ? 1 : 0;
    rowAsRgb(frame, y, rgb.data());
    stretchRow(rgb.data(), columns, stretched[slot].data());
    holds[slot] = y;
    return stretched[slot].data();
  };
  auto* base = static_cast<std::uint8_t*>(screen.pixels);
  for (int y = part.y; y < part.y + part.height; ++y) {
    const int v = samplePosition(y, screen.height, frame.height);
    const int upperRow = v >> 8;
    const int lowerRow = std::min(upperRow + 1, frame.height - 1);
    const std::uint16_t* upper = row(upperRow, lowerRow);
    const std::uint16_t* lower = row(lowerRow, upperRow);
    auto* out = reinterpret_cast<u32*>(base + std::ptrdiff_t(y) * screen.pitch) + part.x;
    blendRows(upper, lower, u32(v & 255), screen, out, part.width);
  }
}

void scaleFrame(const FramePixels& frame, const ScreenPixels& screen, ScreenPart part) {
  part = drawnPart(frame, screen, part);
  if (part.width <= 0 || part.height <= 0) return;
  const int k = wholeMultiple(frame, screen);
  if (k == 0) {
    scaleFrameLinear(frame, screen, part);
    return;
  }
  // The frame pixels whose blocks the part touches, each block whole.
  const int left = part.x / k;
  const int top = part.y / k;
  const int right = (part.x + part.width + k - 1) / k;
  const int bottom = (part.y + part.height + k - 1) / k;
  FramePixels from = frame;
  from.pixels = static_cast<const std::uint8_t*>(frame.pixels) + std::ptrdiff_t(top) * frame.pitch +
                std::ptrdiff_t(left) * bytesPerPixel(frame.format);
  from.width = right - left;
  from.height = bottom - top;
  ScreenPixels to = screen;
  to.pixels = static_cast<std::uint8_t*>(screen.pixels) + std::ptrdiff_t(top) * k * screen.pitch +
              std::ptrdiff_t(left) * k * 4;
  to.width = from.width * k;
  to.height = from.height * k;
  copyFrame(from, to, k);
}

ScreenPart screenPartShowing(const FramePixels& frame, const ScreenPixels& screen,
                             ScreenPart framePart) {
  if (const int k = wholeMultiple(frame, screen); k > 0) {
    return {framePart.x * k, framePart.y * k, framePart.width * k, framePart.height * k};
  }
  if (frame.width <= 0 || frame.height <= 0 || framePart.width <= 0 || framePart.height <= 0) {
    return {};
  }
  const auto [left, right] =
      blendedFrom(framePart.x, framePart.x + framePart.width, screen.width, frame.width);
  const auto [top, bottom] =
      blendedFrom(framePart.y, framePart.y + framePart.height, screen.height, frame.height);
  return {left, top, right - left, bottom - top};
}

const std::vector<ScreenPart>& FrameChanges::compare(const FramePixels& frame) {
  changed_.clear();
  if (frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) return changed_;
  const int bytes = bytesPerPixel(frame.format);
  const std::size_t rowBytes = std::size_t(frame.width) * bytes;
  const auto* in = static_cast<const std::uint8_t*>(frame.pixels);
  if (frame.width != width_ || frame.height != height_ || frame.format != format_) {
    width_ = frame.width;
    height_ = frame.height;
    format_ = frame.format;
    kept_.resize(rowBytes * std::size_t(height_));
    for (int y = 0; y < height_; ++y) {
      std::memcpy(&kept_[std::size_t(y) * rowBytes], in + std::ptrdiff_t(y) * frame.pitch, rowBytes);
    }
    changed_.push_back({0, 0, width_, height_});
    return changed_;
  }
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* now = in + std::ptrdiff_t(y) * frame.pitch;
    std::uint8_t* was = &kept_[std::size_t(y) * rowBytes];
    if (std::memcmp(now, was, rowBytes) == 0) continue;
    const int first = int(firstDifference(now, was, rowBytes) / bytes);
    const int last = int(lastDifference(now, was, rowBytes) / bytes);
    std::memcpy(was + std::ptrdiff_t(first) * bytes, now + std::ptrdiff_t(first) * bytes,
                std::size_t(last - first + 1) * bytes);
    if (!changed_.empty() && changed_.back().y + changed_.back().height == y) {
      ScreenPart& run = changed_.back();
      const int left = std::min(run.x, first);
      const int right = std::max(run.x + run.width, last + 1);
      run = {left, run.y, right - left, run.height + 1};
    } else {
      changed_.push_back({first, y, last - first + 1, 1});
    }
  }
  return changed_;
}

}  // namespace kirrik
