// A whole title frame from seeded synthetic pictures, pinned by a hash: any
// change to a pixel rule, its rounding or the clipping shows here.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/engine/test_surfaces.h"
#include "tests/engine/title_scene.h"

namespace kirrik {
namespace {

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
    EXPECT_EQ(testing::frameHash(back), c.hash) << "t = " << c.t;
  }
}

}  // namespace
}  // namespace kirrik
