#include "platform/picture_check.h"

namespace kirrik {
namespace {

int word16(std::span<const unsigned char> b, std::size_t at, bool bigEndian) {
  return bigEndian ? (b[at] << 8) | b[at + 1] : b[at] | (b[at + 1] << 8);
}

std::string tooLarge(long width, long height) {
  return "too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
}

}  // namespace

bool pictureSizeAllowed(long width, long height) {
  return width <= 8192 && height <= 8192 && width * height <= 4096L * 4096L;
}

std::string checkJpegBytes(std::span<const unsigned char> b) {
  // The size in the first start-of-frame marker.
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return {};
    const int marker = b[at + 1];
    if (marker == 0xFF) {  // a fill byte
      ++at;
      continue;
    }
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (at + 9 > b.size()) return {};
      const long height = word16(b, at + 5, true);
      const long width = word16(b, at + 7, true);
      return pictureSizeAllowed(width, height) ? std::string() : tooLarge(width, height);
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    at += 2 + std::size_t(word16(b, at + 2, true));
  }
  return {};
}

}  // namespace kirrik
