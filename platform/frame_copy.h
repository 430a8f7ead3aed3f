#pragma once
// Putting a frame on the screen in one pass: each pixel converted from the
// frame's format straight into the screen's and repeated `scale` times
// across and down, with no copy in between.
#include <cstdint>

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

}  // namespace kirrik
