/*
 * Reads frame tables from little-endian bytes, assembling each value byte by byte so that the
 * host's byte order and alignment play no part; parseFrames checks the count and length before
 * filling the records in file order.
 */
#include "engine/frames_file.h"

namespace kirrik {
namespace {

std::uint32_t readU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
// The cast to int16 keeps the sign: bytes FF FF read as -1, which the count check then refuses.
std::int16_t readI16(const std::uint8_t* p) { return std::int16_t(p[0] | p[1] << 8); }

}  // namespace

std::string framesFileName(const std::string& pictureFile) {
  // A name shorter than three characters keeps nothing, so "ab" gives "dat".
  const std::size_t keep = pictureFile.size() >= 3 ? pictureFile.size() - 3 : 0;
  return pictureFile.substr(0, keep) + "dat";
}

std::optional<std::vector<FrameRecord>> parseFrames(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const int count = readI16(bytes.data());
  // With a count of 3 at least 62 bytes are needed; the count fits in 16 bits, so the product
  // cannot overflow.
  if (count < 1 || bytes.size() < 2 + std::size_t(count) * kFrameRecordBytes) return std::nullopt;
  std::vector<FrameRecord> frames(static_cast<std::size_t>(count));
  const std::uint8_t* p = bytes.data() + 2;
  for (FrameRecord& f : frames) {
    f.left = std::int32_t(readU32(p));
    f.top = std::int32_t(readU32(p + 4));
    f.right = std::int32_t(readU32(p + 8));
    f.bottom = std::int32_t(readU32(p + 12));
    f.param1 = readI16(p + 16);
    f.param2 = readI16(p + 18);
    p += kFrameRecordBytes;
  }
  return frames;
}

}  // namespace kirrik
