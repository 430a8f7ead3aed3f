// The mixer's arithmetic against a reference sum worked out by hand: each
// sample scaled by volume / 128 towards zero, added, clipped to 16 bits; a
// mono source on both channels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/mix.h"

namespace kirrik {
namespace {

struct MixCase {
  const char* what;
  std::vector<std::int16_t> out;  // stereo frames before
  std::vector<std::int16_t> source;
  int channels;
  int volume;
  std::vector<std::int16_t> expected;
};

TEST(Mix, AddsScaledSamplesAndClips) {
  const MixCase cases[] = {
      {"mono on both channels", {100, -100, 0, 0}, {1000, -2000}, 1, 128, {1100, 900, -2000, -2000}},
      {"stereo as it is", {0, 0, 5, 5}, {1, 2, 3, 4}, 2, 128, {1, 2, 8, 9}},
      {"half volume, towards zero", {0, 0}, {-3, 3}, 2, 64, {-1, 1}},
      {"volume 1 of a small sample is nothing", {7, 7}, {100}, 1, 1, {7, 7}},
      {"volume 0 leaves the output", {7, -7}, {30000, 30000}, 2, 0, {7, -7}},
      {"volume above full counts as full", {0, 0}, {1000}, 1, 500, {1000, 1000}},
      {"clipped above", {30000, 32767}, {10000, 1}, 2, 128, {32767, 32767}},
      {"clipped below", {-30000, -32768}, {-10000}, 1, 128, {-32768, -32768}},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::int16_t> out = c.out;
    mixFrames(out.data(), c.source.data(), c.channels, out.size() / 2, c.volume);
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
}  // namespace kirrik
