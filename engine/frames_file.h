#pragma once
// Frame tables: rectangles into a surface's picture, read from a small binary
// file beside the picture.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kirrik {

// One frame: a rectangle of the picture (right and bottom exclusive) and two
// parameters that the blits hand to the clipping (they shift the drawing).
// Twenty bytes in memory and in the file alike.
struct FrameRecord {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int16_t param1 = 0;
  std::int16_t param2 = 0;

  bool operator==(const FrameRecord&) const = default;
};
static_assert(sizeof(FrameRecord) == 20);

constexpr std::size_t kFrameRecordBytes = 20;

// The frames file of a picture: its name without the last three characters,
// followed by "dat" ("bk.gif" has its frames in "bk.dat").
std::string framesFileName(const std::string& pictureFile);

// Parses the contents of a frames file: a little-endian signed 16-bit count n
// of at least 1, then n records of 20 bytes (four signed 32-bit values and two
// signed 16-bit values). Bytes after the last record are ignored. Nothing when
// the count is below 1 or the file is too short.
std::optional<std::vector<FrameRecord>> parseFrames(std::span<const std::uint8_t> bytes);

}  // namespace kirrik
