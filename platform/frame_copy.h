#pragma once
// Putting a frame on the screen in one pass: each pixel converted from the
// frame's format straight into the screen's, repeated `scale` times across
// and down at a whole scale, interpolated between at any other, with no copy
// in between.
#include <cstdint>
#include <vector>

namespace kirrik {

// A frame in a program's own memory, such as the title engine's back buffer
// or a window's composition.
struct FramePixels {
  enum class Format {
    kRgb555,    // 16 bits: red in bits 10 to 14, green 5 to 9, blue 0 to 4
    kArgb8888,  // 32 bits 0xAARRGGBB; the alpha is ignored
  };
  const void* pixels = nullptr;
  int pitch = 0;  // bytes from one row to the next
  int width = 0;
  int height = 0;
  Format format = Format::kArgb8888;
};

// 32-bit screen pixels with 8-bit channels at the given shifts; `opaque` is
// set in every pixel written (the alpha bits, where the screen has them).
struct ScreenPixels {
  void* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  int redShift = 16;
  int greenShift = 8;
  int blueShift = 0;
  std::uint32_t opaque = 0;
};

// Copies `frame` to the top-left corner of `screen`, each pixel as a block of
// `scale` x `scale` (1 or more), cut to the screen. A 5-bit channel c becomes
// (c << 3) | (c >> 2), so that 31 gives 255.
void copyFrame(const FramePixels& frame, const ScreenPixels& screen, int scale);

// A rectangle of screen pixels, relative to a ScreenPixels' top-left.
struct ScreenPart {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Puts `frame` into the whole of `screen`, stretched to its size: a
// converted copy when the sizes match, each pixel repeated when the screen
// is the same whole multiple of the frame both ways, else linear
// interpolation (scaleFrameLinear). Only the screen pixels in `part` are
// written; at a whole multiple the part grows to whole repeated blocks.
void scaleFrame(const FramePixels& frame, const ScreenPixels& screen, ScreenPart part);

// The linear stretch of `frame` onto the whole of `screen`, written in
// `part` alone. Screen pixel X samples the frame at
// u = (X + 0.5) * frameWidth / screenWidth - 0.5 (in 1/256 pixel, rounded
// down, kept within the frame), between columns floor(u) and the next with
// weight f = the 1/256 fraction, and likewise down. Per 8-bit channel c:
// a row gives h = c0 * (256 - f) + c1 * f; two rows give
// v = floor(h0 * (256 - g) / 256) + floor(h1 * g / 256) and the pixel
// (v + 128) / 256. 5-bit channels are widened first, as copyFrame does.
void scaleFrameLinear(const FramePixels& frame, const ScreenPixels& screen, ScreenPart part);

// The screen pixels that scaleFrame takes from the frame pixels in
// `framePart` (a rectangle of the frame, given as a ScreenPart): their whole
// blocks at a whole multiple; else every pixel that blends one of them, so
// that putting up these screen pixels alone after a change inside
// `framePart` shows the same as putting up the whole frame. Only the sizes
// of `frame` and `screen` count.
ScreenPart screenPartShowing(const FramePixels& frame, const ScreenPixels& screen,
                             ScreenPart framePart);

// A copy of the last frame put up, to find what the next one changes: a
// frame drawn whole each time, such as the title engine's, mostly changes in
// a few places, and the rest need not be converted and sent again.
class FrameChanges {
 public:
  // The rectangles of `frame` (frame pixels, as ScreenParts) where it
  // differs from the frame compared last, top to bottom, and keeps `frame`
  // in its place. Each covers a run of rows that differ, from the leftmost
  // to the rightmost pixel that differs in any of them. The whole frame when
  // there was none before or it had another size or format; nothing when
  // the two are the same.
  const std::vector<ScreenPart>& compare(const FramePixels& frame);

 private:
  std::vector<std::uint8_t> kept_;  // rows without padding
  int width_ = 0;
  int height_ = 0;
  FramePixels::Format format_ = FramePixels::Format::kArgb8888;
  std::vector<ScreenPart> changed_;
};

}  // namespace kirrik
