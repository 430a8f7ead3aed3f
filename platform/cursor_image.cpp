/*
 * Turns the bytes of a cursor file into a Picture of 32-bit pixels, top row first. It scans the
 * directory for the entry to decode, follows that entry's offset to a 40-byte bitmap header, and
 * checks size, depth and that every row fits before reading any pixel. Rows are then copied
 * bottom-up into top-down order, with alpha taken from the AND mask. Each failure returns a null
 * picture with a reason.
 */
#include "platform/cursor_image.h"

#include <cstdint>
#include <vector>

#include "platform/picture_check.h"

namespace kirrik {
namespace {

// Reads `size` bytes as one little-endian number, e.g. 0x10, 0x01 gives 0x0110 = 272; the caller
// must already know the bytes are there.
std::uint32_t little(std::span<const unsigned char> b, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= std::uint32_t(b[at + i]) << (8 * i);
  return value;
}

CursorImage damaged(const std::string& why) { return {nullptr, "damaged: " + why}; }

}  // namespace

CursorImage decodeCursorImage(std::span<const unsigned char> b) {
  constexpr std::size_t kHeader = 6;
  constexpr std::size_t kEntry = 16;
  constexpr std::size_t kBitmapHeader = 40;
  if (b.size() < kHeader) return damaged("its directory is cut short");
  const std::size_t count = little(b, 4, 2);
  if (b.size() < kHeader + kEntry * count) return damaged("its directory is cut short");
  std::uint32_t mostColours = 0;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = kHeader + kEntry * i;
    // A colour byte of 0 counts as 256, so such an entry wins over any that gives a count.
    const std::uint32_t colours = b[entry + 2] != 0 ? b[entry + 2] : 256;
    if (colours > mostColours) {
      mostColours = colours;
      offset = little(b, entry + 12, 4);
    }
  }
  // Comparing the offset first keeps the subtraction from wrapping below zero.
  if (offset > b.size() || b.size() - offset < kBitmapHeader || little(b, offset, 4) != kBitmapHeader) {
    return damaged("its image header is missing");
  }
  const auto width = std::int32_t(little(b, offset + 4, 4));
  // The height counts the colour rows and the mask rows.
  const std::int32_t height = std::int32_t(little(b, offset + 8, 4)) / 2;
  const int bits = int(little(b, offset + 14, 2));
  const std::uint32_t compression = little(b, offset + 16, 4);
  std::uint32_t paletteSize = little(b, offset + 32, 4);
  if (width <= 0 || height <= 0) return damaged("its image has no pixels");
  if (!pictureSizeAllowed(width, height)) {
    return {nullptr, "too large (" + std::to_string(width) + " x " + std::to_string(height) + ")"};
  }
  if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
    return damaged("its image is of a kind not read (" + std::to_string(bits) + " bits a pixel)");
  }
  // Deeper pixels carry their colour themselves; a shallower palette count of 0 or one too large
  // is taken as the full 2^bits.
  if (bits > 8) paletteSize = 0;
  else if (paletteSize == 0 || paletteSize > (1u << bits)) paletteSize = 1u << bits;

  const std::size_t w = std::size_t(width), h = std::size_t(height);
  const std::size_t palette = offset + kBitmapHeader;
  // Rows are padded to 4 bytes: 10 pixels at 4 bits give (40 + 31) / 32 * 4 = 8 bytes, and their
  // mask row gives 4.
  const std::size_t colourRow = (w * std::size_t(bits) + 31) / 32 * 4;
  const std::size_t maskRow = (w + 31) / 32 * 4;
  const std::size_t colours = palette + 4 * std::size_t(paletteSize);
  const std::size_t mask = colours + colourRow * h;
  // The last mask byte lies furthest on, so this one check covers every read below.
  if (mask + maskRow * h > b.size()) return damaged("its image is cut short");

  std::vector<std::uint32_t> pixels(w * h);
  for (std::size_t y = 0; y < h; ++y) {
    const std::size_t from = colours + colourRow * (h - 1 - y);
    const std::size_t maskFrom = mask + maskRow * (h - 1 - y);
    for (std::size_t x = 0; x < w; ++x) {
      std::uint32_t pixel;
      if (bits == 32) {
        pixel = little(b, from + 4 * x, 4);
      } else if (bits == 24) {
        pixel = little(b, from + 3 * x, 3);
      } else {
        const std::size_t bit = x * std::size_t(bits);
        // Indices are packed from the high bits down: at 4 bits, x = 3 is bit 12, byte 1, shifted
        // by 0, giving its low nibble.
        const unsigned index = (b[from + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        pixel = index < paletteSize ? little(b, palette + 4 * index, 3) : 0;
      }
      const bool seeThrough = (b[maskFrom + x / 8] >> (7 - x % 8)) & 1;
      if (!seeThrough) pixel |= 0xFF000000u;
      pixels[y * w + x] = pixel;
    }
  }
  return {std::make_shared<const Picture>(width, height, std::move(pixels)), {}};
}

}  // namespace kirrik
