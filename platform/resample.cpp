#include "platform/resample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kirrik {
namespace {

// The source pixels that make one output pixel along one direction, and
// their weights (which add up to 1).
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Taps> tapsFor(int from, int to) {
  std::vector<Taps> all(std::size_t(to), Taps{});
  const double ratio = double(from) / to;
  for (int i = 0; i < to; ++i) {
    Taps& taps = all[std::size_t(i)];
    if (ratio > 1) {
      // Reducing: each source pixel weighs by how much of it the output
      // pixel covers.
      const double begin = i * ratio;
      const double end = begin + ratio;
      taps.first = int(std::floor(begin));
      for (int s = taps.first; s < end && s < from; ++s) {
        const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
        taps.weights.push_back(float(covered / ratio));
      }
    } else {
      // Enlarging (or keeping the size): between the two nearest source
      // pixels' centres.
      const double centre = std::clamp((i + 0.5) * ratio - 0.5, 0.0, double(from - 1));
      taps.first = std::min(int(centre), from - 1);
      const float right = float(centre - taps.first);
      taps.weights = {1.0f - right};
      if (taps.first + 1 < from) taps.weights.push_back(right);
    }
  }
  return all;
}

using Premultiplied = std::array<float, 4>;  // alpha, then red, green, blue times alpha

}  // namespace

PictureRef resample(const Picture& from, int width, int height) {
  const int fromWidth = from.width();
  const int fromHeight = from.height();
  if (fromWidth == 0 || fromHeight == 0 || width <= 0 || height <= 0) {
    return std::make_shared<const Picture>(std::max(width, 0), std::max(height, 0),
                                           std::vector<std::uint32_t>(
                                               std::size_t(std::max(width, 0)) * std::max(height, 0)));
  }
  const std::vector<Taps> across = tapsFor(fromWidth, width);
  const std::vector<Taps> down = tapsFor(fromHeight, height);

  // Across first, for every source row, into premultiplied floats.
  std::vector<Premultiplied> rows(std::size_t(width) * fromHeight);
  for (int y = 0; y < fromHeight; ++y) {
    const std::uint32_t* in = from.row(y);
    for (int x = 0; x < width; ++x) {
      const Taps& taps = across[std::size_t(x)];
      Premultiplied sum{};
      for (std::size_t k = 0; k < taps.weights.size(); ++k) {
        const std::uint32_t p = in[taps.first + int(k)];
        const float alpha = float(p >> 24) * taps.weights[k];
        sum[0] += alpha;
        sum[1] += float((p >> 16) & 0xFF) * alpha;
        sum[2] += float((p >> 8) & 0xFF) * alpha;
        sum[3] += float(p & 0xFF) * alpha;
      }
      rows[std::size_t(y) * width + x] = sum;
    }
  }

  // Then down, back to 0xAARRGGBB.
  std::vector<std::uint32_t> pixels(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    const Taps& taps = down[std::size_t(y)];
    for (int x = 0; x < width; ++x) {
      Premultiplied sum{};
      for (std::size_t k = 0; k < taps.weights.size(); ++k) {
        const Premultiplied& p = rows[std::size_t(taps.first + int(k)) * width + x];
        for (int c = 0; c < 4; ++c) sum[std::size_t(c)] += p[std::size_t(c)] * taps.weights[k];
      }
      const auto byte = [](float v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
      const std::uint32_t alpha = byte(sum[0]);
      std::uint32_t pixel = alpha << 24;
      if (sum[0] > 0) {
        pixel |= byte(sum[1] / sum[0]) << 16 | byte(sum[2] / sum[0]) << 8 | byte(sum[3] / sum[0]);
      }
      pixels[std::size_t(y) * width + x] = pixel;
    }
  }
  return std::make_shared<const Picture>(width, height, std::move(pixels));
}

}  // namespace kirrik
