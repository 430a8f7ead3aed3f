#include "platform/picture_check.h"

#include <vector>

namespace kirrik {
namespace {

int word16(std::span<const unsigned char> b, std::size_t at, bool bigEndian) {
  return bigEndian ? (b[at] << 8) | b[at + 1] : b[at] | (b[at + 1] << 8);
}

std::string tooLarge(long width, long height) {
  return "too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
}

// The data sub-blocks from `at` up to the empty one, joined; `at` moves past
// them.
std::vector<unsigned char> subBlocks(std::span<const unsigned char> b, std::size_t* at) {
  std::vector<unsigned char> data;
  while (*at < b.size() && b[*at] != 0) {
    const std::size_t length = b[*at];
    const std::size_t end = std::min(b.size(), *at + 1 + length);
    data.insert(data.end(), b.begin() + std::ptrdiff_t(*at + 1), b.begin() + std::ptrdiff_t(end));
    *at += 1 + length;
  }
  ++*at;
  return data;
}

// Whether a GIF image's compressed codes are all ones a decoder can look
// up: the first code after a clear is a plain colour, and no code runs
// ahead of the table (only the very next entry may be named). The stream may
// end early; that is for the decoder to report.
bool lzwCodesSound(const std::vector<unsigned char>& data, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  int codeSize = minCodeSize + 1;
  int next = clear + 2;
  bool havePrevious = false;
  std::size_t bit = 0;
  while (bit + std::size_t(codeSize) <= data.size() * 8) {
    int code = 0;
    for (int i = 0; i < codeSize; ++i, ++bit) {
      code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
    }
    if (code == clear) {
      codeSize = minCodeSize + 1;
      next = clear + 2;
      havePrevious = false;
      continue;
    }
    if (code == end) return true;
    if (!havePrevious) {
      if (code > clear) return false;
      havePrevious = true;
      continue;
    }
    if (code > next) return false;
    if (next < 4096) {
      ++next;
      if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
    }
  }
  return true;
}

}  // namespace

bool pictureSizeAllowed(long width, long height) {
  return width <= 8192 && height <= 8192 && width * height <= 4096L * 4096L;
}

std::string checkGifBytes(std::span<const unsigned char> b) {
  // Every image is checked: the decoder moves on to the next one when one
  // fails. The walk stops where the file ends, as the decoder's does, and
  // skips stray bytes, as the decoder does.
  std::size_t at = 13;
  if (b.size() < at) return {};
  const long screenWidth = word16(b, 6, false);
  const long screenHeight = word16(b, 8, false);
  if (!pictureSizeAllowed(screenWidth, screenHeight)) return tooLarge(screenWidth, screenHeight);
  if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);  // the global colour table
  while (at < b.size() && b[at] != 0x3B) {
    if (b[at] == 0x21) {  // an extension: its label, then sub-blocks
      at += 2;
      subBlocks(b, &at);
    } else if (b[at] == 0x2C) {
      if (at + 10 > b.size()) return {};
      const long width = word16(b, at + 5, false);
      const long height = word16(b, at + 7, false);
      if (!pictureSizeAllowed(width, height)) return tooLarge(width, height);
      // An image that reaches out of the picture, or a starting code size
      // that the format never uses, corrupts the decoder's memory.
      if (word16(b, at + 1, false) + width > screenWidth ||
          word16(b, at + 3, false) + height > screenHeight) {
        return "damaged";
      }
      const unsigned flags = b[at + 9];
      at += 10;
      if (flags & 0x80) at += 3u << ((flags & 7) + 1);  // a local colour table
      if (at >= b.size()) return {};
      const int minCodeSize = b[at];
      if (minCodeSize < 2 || minCodeSize > 8) return "damaged";
      ++at;
      if (!lzwCodesSound(subBlocks(b, &at), minCodeSize)) return "damaged";
    } else {
      ++at;
    }
  }
  return {};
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
