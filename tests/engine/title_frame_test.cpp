// A whole title frame from seeded synthetic pictures, pinned by a hash: any
// change to a pixel rule, its rounding or the clipping shows here.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/engine/title_scene.h"

namespace kirrik {
namespace {

std::uint64_t fnv1a(const CGDISurface& s) {
  std::uint64_t h = 0xCBF29CE484222325ULL;
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      h = (h ^ s.pixel(x, y)) * 0x100000001B3ULL;
    }
  }
  return h;
}

TEST(TitleFrame, GoldenHash) {
  const testing::TitleScene scene = testing::makeTitleScene(20261213);
  CGDISurface back;
  ASSERT_TRUE(back.Create(642, 482));
  struct Case {
    float t;
    std::array<int, 3> alpha;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {0.0f, {8, 8, 8}, 12150006288062592088ULL},
      {43210.5f, {32, 20, 33}, 14975299856227816082ULL},
      {86399.9f, {0, 12, 32}, 4772438903526259295ULL},
  };
  for (const Case& c : cases) {
    testing::drawTitleFrame(scene, back, c.t, c.alpha);
    EXPECT_EQ(fnv1a(back), c.hash) << "t = " << c.t;
  }
}

}  // namespace
}  // namespace kirrik
