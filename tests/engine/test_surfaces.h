#pragma once
// Small helpers that make surfaces for the engine's tests and benchmarks.
#include <cstdint>
#include <random>
#include <string>

#include "engine/surface.h"

namespace kirrik::testing {

// A surface of random pixels; about one pixel in `keyEvery` is the colour
// key (none when 0).
inline CGDISurface randomSurface(int w, int h, std::uint32_t seed, int keyEvery = 0) {
  CGDISurface s;
  s.Create(w, h);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool key = keyEvery > 0 && rng() % std::uint32_t(keyEvery) == 0;
      s.setPixel(x, y, key ? kMagenta555 : Pixel16(rng() & 0x7FFF));
    }
  }
  return s;
}

// An FNV-1a hash of every pixel, row by row: pins a whole frame in a test.
inline std::uint64_t frameHash(const CGDISurface& s) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) h = (h ^ s.pixel(x, y)) * 0x100000001B3ULL;
  }
  return h;
}

// The first differing pixel as "(x, y) a != b", or "" when equal in size and
// every pixel.
inline std::string firstDifference(const CGDISurface& a, const CGDISurface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") " +
               std::to_string(a.pixel(x, y)) + " != " + std::to_string(b.pixel(x, y));
      }
    }
  }
  return "";
}

}  // namespace kirrik::testing
