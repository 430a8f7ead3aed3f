#pragma once
// Where a surface is shown: a block of pixel memory that the platform layer
// takes from a window's texture, or that a test reads back.
#include <cstdint>

namespace kirrik {

enum class TargetFormat {
  kRgb555,    // 16 bits, the surfaces' own form: rows are copied as they are
  kXrgb8888,  // 32 bits 0xFFRRGGBB, each channel widened so that 31 gives 255
};

struct RenderTarget {
  void* pixels = nullptr;
  int pitch = 0;  // bytes from one row to the next
  int width = 0;
  int height = 0;
  TargetFormat format = TargetFormat::kXrgb8888;
};

}  // namespace kirrik
