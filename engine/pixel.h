#pragma once
// 16-bit pixels in the 5-5-5 form: bits 10 to 14 red, 5 to 9 green, 0 to 4
// blue, bit 15 unused. Every surface of the engine stores its pixels this way.
#include <cstdint>

namespace kirrik {

using Pixel16 = std::uint16_t;

// Pure magenta, the colour key of a new surface: pictures mark their
// transparent parts with it.
constexpr Pixel16 kMagenta555 = 0x7C1F;

constexpr int red5(Pixel16 p) { return (p >> 10) & 31; }
constexpr int green5(Pixel16 p) { return (p >> 5) & 31; }
constexpr int blue5(Pixel16 p) { return p & 31; }
constexpr Pixel16 pixel555(int r, int g, int b) { return Pixel16((r << 10) | (g << 5) | b); }

// An 8-bit channel keeps its five high bits.
constexpr Pixel16 pixelFromRgb8(unsigned r, unsigned g, unsigned b) {
  return pixel555(int((r & 0xFF) >> 3), int((g & 0xFF) >> 3), int((b & 0xFF) >> 3));
}

// 0x??RRGGBB (the alpha byte, if any, is ignored) to 5-5-5.
constexpr Pixel16 pixelFromXrgb(std::uint32_t xrgb) {
  return pixelFromRgb8((xrgb >> 16) & 0xFF, (xrgb >> 8) & 0xFF, xrgb & 0xFF);
}

// A 5-bit channel widened to 8 bits so that 31 becomes 255 and 0 stays 0.
constexpr std::uint32_t widen5(int c) { return std::uint32_t((c << 3) | (c >> 2)); }

constexpr std::uint32_t xrgbFromPixel(Pixel16 p) {
  return 0xFF000000u | (widen5(red5(p)) << 16) | (widen5(green5(p)) << 8) | widen5(blue5(p));
}

}  // namespace kirrik
