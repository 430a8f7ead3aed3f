// Fuzzes the frames-file reader and the blits that use what it read: frames
// from any bytes drawn from a small picture into a small target.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "engine/frames_file.h"
#include "engine/surface.h"

namespace {

// -v for any value a frames file can hold: the lowest has no opposite.
std::int32_t opposite(std::int32_t v) {
  return v == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                       : -v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto frames = kirrik::parseFrames(std::span(data, size));
  if (!frames) return 0;
  if (frames->empty() || frames->size() > 32767) __builtin_trap();
  static kirrik::CGDISurface src, mask, dst;
  if (!src.ptr()) {
    src.Create(13, 9);
    mask.Create(13, 9);
    mask.FillColor(255, 255, 255);
    dst.Create(11, 7);
  }
  for (const kirrik::FrameRecord& f : *frames) {
    dst.BltClip(src, f.param1, f.param2, f.top, f.left, f.bottom, f.right);
    dst.FastBltClip(src, f.left, f.top, f.top, f.left, f.bottom, f.right);
    dst.EffectBltClip(src, opposite(f.left), opposite(f.top), 200, f.top, f.left, f.bottom, f.right, f.param1 & 3);
    dst.EffectBltClipAlpha(src, f.right, f.bottom, f.top, f.left, f.bottom, f.right, mask,
                           f.param2);
    dst.BltZoom(src, f.left, f.top, f.bottom, f.right, float(f.param1) / 7.0f);
  }
  return 0;
}
