/*
 * Tests of the twinkle tick and the pop animation, checked through the rig's shared log of cell
 * pictures, waits, emblems and timer calls.
 */
#include "rules/animation.h"

#include <gtest/gtest.h>

#include "tests/rules/fakes.h"

namespace kirrik {
namespace {

using testing::Log;

TEST(TwinkleTest, ABubbleShinesShowsItsHoverPictureAndReturns) {
  testing::Rig rig;
  rig.state.board[1][1] = 3;  // cell 17
  // A draw of 0.0 picks cell 255 (next test); this one picks cell 17, row 1 column 1, and the
  // second draw, near 1, gives the shortest interval, 1001.
  rig.random.queued = {(255 - 17 + 0.5) / 256, 0.999999};
  Timer4Tick(rig.state, rig.ports());
  EXPECT_EQ(rig.log,
            (Log{"cell 17 shine 3", "wait 100", "cell 17 hover 3", "wait 150", "cell 17 shine 3",
                 "wait 100", "cell 17 normal 3", "twinkle every 1001"}));
}

TEST(TwinkleTest, AnEmptyCellOnlyReArmsTheTimer) {
  testing::Rig rig;
  rig.random.queued = {0.0, 0.0};  // cell 255, then the longest interval
  Timer4Tick(rig.state, rig.ports());
  EXPECT_EQ(rig.log, (Log{"twinkle every 4000"}));
}

TEST(PopAnimationTest, ABombMoveShowsTheBombEmblemAndTakesAThirdOfASecond) {
  testing::Rig rig;
  rig.state.board[0][0] = cellMarked;
  rig.state.board[1][0] = 2;
  dongHua(rig.state, cellBomb, rig.ports());
  EXPECT_EQ(rig.log.front(), "emblem 5 on");
  EXPECT_EQ(rig.log.back(), "emblem 5 off");
  // The second redraw shows the marked cell in its bomb shine.
  EXPECT_EQ(rig.view.redrawn[1][0][0], cellShineBase - cellBomb);
  EXPECT_EQ(rig.clock.waited, 30 + 70 + 60 + 150);
  EXPECT_EQ(rig.state.board[0][0], 2) << "settled at the end";
}

}  // namespace
}  // namespace kirrik
