#include "platform/picture_check.h"

#include <algorithm>
#include <cstdint>

namespace kirrik {
namespace {

int word16(std::span<const unsigned char> b, std::size_t at, bool bigEndian) {
  return bigEndian ? (b[at] << 8) | b[at + 1] : b[at] | (b[at + 1] << 8);
}

std::string tooLarge(long width, long height) {
  return "too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
}

// A little-endian number of `size` bytes; bytes past the end read as 0, as
// they do for SDL's readers.
unsigned long littleEndian(std::span<const unsigned char> b, std::size_t at, int size) {
  unsigned long value = 0;
  for (int i = 0; i < size; ++i) {
    if (at + i < b.size()) value |= static_cast<unsigned long>(b[at + i]) << (8 * i);
  }
  return value;
}

}  // namespace

bool pictureSizeAllowed(long width, long height) {
  return width <= 8192 && height <= 8192 && width * height <= 4096L * 4096L;
}

std::optional<std::string> checkJpegBytes(std::span<const unsigned char> b) {
  // The size in the first start-of-frame marker, found as the decoder finds
  // its markers: bytes up to the next 0xFF, fill bytes and stuffed zeros
  // (FF 00) are passed over, so they cannot hide a marker from this check.
  std::size_t at = 2;
  for (;;) {
    while (at < b.size() && b[at] != 0xFF) ++at;
    while (at < b.size() && b[at] == 0xFF) ++at;
    if (at >= b.size()) return std::nullopt;
    const int marker = b[at++];
    if (marker == 0x00) continue;
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      // Length, precision, height, width.
      if (at + 7 > b.size()) return std::nullopt;
      const long height = word16(b, at + 3, true);
      const long width = word16(b, at + 5, true);
      if (pictureSizeAllowed(width, height)) return std::nullopt;
      return tooLarge(width, height);
    }
    // Markers without a length: start of image, restarts, TEM.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
    if (at + 2 > b.size()) return std::nullopt;
    at += std::max<std::size_t>(2, std::size_t(word16(b, at, true)));
  }
}

std::optional<std::string> checkCursorBytes(std::span<const unsigned char> b) {
  // The decoder takes the image of the first directory entry with the most
  // colours (0 standing for 256) and makes a surface of the width and half
  // the height (colour rows, then mask rows) in its 40-byte header.
  constexpr std::size_t kHeader = 6;
  constexpr std::size_t kEntry = 16;
  const unsigned long count = littleEndian(b, 4, 2);
  unsigned long mostColours = 0;
  unsigned long offset = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = kHeader + kEntry * i;
    const unsigned long colours = b.size() > entry + 2 && b[entry + 2] != 0 ? b[entry + 2] : 256;
    if (colours > mostColours) {
      mostColours = colours;
      offset = littleEndian(b, entry + 12, 4);
    }
  }
  if (littleEndian(b, offset, 4) != 40) return std::nullopt;
  const long width = static_cast<std::int32_t>(littleEndian(b, offset + 4, 4));
  const long height = static_cast<std::int32_t>(littleEndian(b, offset + 8, 4)) >> 1;
  if (pictureSizeAllowed(width, height)) return std::nullopt;
  return tooLarge(width, height);
}

}  // namespace kirrik
