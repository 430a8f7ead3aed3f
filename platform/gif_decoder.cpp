#include "platform/gif_decoder.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/picture_check.h"

namespace kirrik {
namespace {

constexpr int kMaxCodes = 4096;

// Reads the bytes in order; reading past the end gives 0 and marks the
// reader as run out.
class Reader {
 public:
  explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
  bool atEnd() const { return at_ >= bytes_.size(); }
  bool ranOut() const { return ranOut_; }
  int byte() {
    if (at_ >= bytes_.size()) {
      ranOut_ = true;
      return 0;
    }
    return bytes_[at_++];
  }
  int word() {
    const int low = byte();
    return low | (byte() << 8);
  }
  void skip(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) byte();
  }
  // Data sub-blocks up to the empty one, joined.
  std::vector<unsigned char> subBlocks() {
    std::vector<unsigned char> data;
    for (int length = byte(); length != 0 && !ranOut_; length = byte()) {
      for (int i = 0; i < length; ++i) data.push_back(static_cast<unsigned char>(byte()));
    }
    return data;
  }

 private:
  std::span<const unsigned char> bytes_;
  std::size_t at_ = 0;
  bool ranOut_ = false;
};

using Palette = std::vector<std::uint32_t>;

Palette readPalette(Reader& in, int sizeBits) {
  Palette palette(std::size_t(2) << sizeBits);
  for (std::uint32_t& colour : palette) {
    const std::uint32_t r = in.byte();
    const std::uint32_t g = in.byte();
    const std::uint32_t b = in.byte();
    colour = 0xFF000000u | (r << 16) | (g << 8) | b;
  }
  return palette;
}

// Expands the compressed codes into colour indexes, at most `count` of
// them. False when a code names a table entry that does not exist.
bool decompress(const std::vector<unsigned char>& data, int minCodeSize, std::size_t count,
                std::vector<std::uint8_t>* out) {
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  std::array<std::uint16_t, kMaxCodes> prefix{};
  std::array<std::uint8_t, kMaxCodes> suffix{};
  std::array<std::uint8_t, kMaxCodes + 1> stack{};
  int codeSize = minCodeSize + 1;
  int next = clear + 2;
  int previous = -1;
  std::uint8_t first = 0;  // the first index of the previous code's string
  std::size_t bit = 0;
  while (out->size() < count && bit + std::size_t(codeSize) <= data.size() * 8) {
    int code = 0;
    for (int i = 0; i < codeSize; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
    if (code == clear) {
      codeSize = minCodeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) break;
    if (previous < 0) {
      if (code > clear) return false;  // the first code after a clear is a plain index
      first = std::uint8_t(code);
      out->push_back(first);
      previous = code;
      continue;
    }
    if (code > next || (code == next && next >= kMaxCodes)) return false;
    // The string of `code`, last index first; the entry to be made next is
    // the previous string followed by its own first index.
    int depth = 0;
    int walk = code;
    if (code == next) {
      stack[depth++] = first;
      walk = previous;
    }
    while (walk >= clear) {
      stack[depth++] = suffix[walk];
      walk = prefix[walk];  // always a smaller code, so this ends
    }
    stack[depth++] = std::uint8_t(walk);
    first = std::uint8_t(walk);
    while (depth > 0 && out->size() < count) out->push_back(stack[--depth]);
    if (next < kMaxCodes) {
      prefix[next] = std::uint16_t(previous);
      suffix[next] = first;
      ++next;
      if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
    }
    previous = code;
  }
  return true;
}

}  // namespace

GifDecode decodeGif(std::span<const unsigned char> bytes) {
  Reader in(bytes);
  in.skip(6);  // "GIF87a" or "GIF89a"
  in.word();   // the logical screen, which the picture does not use
  in.word();
  const int screenFlags = in.byte();
  in.skip(2);  // background colour and aspect ratio
  Palette global;
  if (screenFlags & 0x80) global = readPalette(in, screenFlags & 7);
  int transparent = -1;
  while (!in.ranOut()) {
    const int block = in.byte();
    if (in.ranOut() || block == 0x3B) break;
    if (block == 0x21) {
      const int label = in.byte();
      const std::vector<unsigned char> data = in.subBlocks();
      if (label == 0xF9 && data.size() >= 4) transparent = (data[0] & 1) ? data[3] : -1;
      continue;
    }
    if (block != 0x2C) continue;  // a stray byte
    in.word();                    // left and top: the picture is the image alone
    in.word();
    const int width = in.word();
    const int height = in.word();
    const int flags = in.byte();
    if (!pictureSizeAllowed(width, height)) {
      return {nullptr,
              "too large (" + std::to_string(width) + " x " + std::to_string(height) + ")"};
    }
    const Palette palette = (flags & 0x80) ? readPalette(in, flags & 7) : global;
    const int minCodeSize = in.byte();
    const std::vector<unsigned char> data = in.subBlocks();
    if (in.ranOut() || palette.empty() || minCodeSize < 2 || minCodeSize > 8) break;
    const std::size_t count = std::size_t(width) * height;
    std::vector<std::uint8_t> indexes;
    indexes.reserve(count);
    if (!decompress(data, minCodeSize, count, &indexes) || indexes.size() < count) break;

    // Interlaced images store every 8th row from 0, every 8th from 4, every
    // 4th from 2, then every 2nd from 1.
    std::vector<int> rows;
    if (flags & 0x40) {
      for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int y = start; y < height; y += step) rows.push_back(y);
      }
    } else {
      for (int y = 0; y < height; ++y) rows.push_back(y);
    }
    std::vector<std::uint32_t> pixels(count);
    for (int i = 0; i < height; ++i) {
      for (int x = 0; x < width; ++x) {
        const int index = indexes[std::size_t(i) * width + x];
        std::uint32_t colour =
            std::size_t(index) < palette.size() ? palette[std::size_t(index)] : 0xFF000000u;
        if (index == transparent) colour &= 0x00FFFFFFu;
        pixels[std::size_t(rows[std::size_t(i)]) * width + x] = colour;
      }
    }
    return {std::make_shared<const Picture>(width, height, std::move(pixels)), {}};
  }
  return {nullptr, "damaged"};
}

}  // namespace kirrik
