// A sequence stepped by hand, as the event loop steps it: each step runs up
// to a wait and says how long it is, an inner sequence's waits are the
// outer one's, and nothing runs before the first step or after the last.
#include "rules/sequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "rules/click.h"
#include "tests/rules/fakes.h"

namespace kirrik {
namespace {

using testing::boardOf;
using testing::Log;
using testing::only;

TEST(SequenceTest, AMoveSteppedByHandWaitsBetweenItsFramesAndEndsTheBoard) {
  testing::Rig rig;
  rig.playOn(boardOf({"3", "11"}));  // the pair pops; a lone 3 is left
  ClickResult result;
  Sequence move = timed::clickCell(rig.state, cellNumber(0, 0), rig.ports(), &result);
  EXPECT_TRUE(rig.log.empty()) << "nothing runs before the first step";
  std::vector<std::uint64_t> waits;
  std::vector<std::size_t> redrawnAtEachWait;
  while (const std::optional<std::uint64_t> wait = move.step()) {
    waits.push_back(*wait);
    redrawnAtEachWait.push_back(rig.view.redrawn.size());
  }
  EXPECT_TRUE(move.done());
  EXPECT_EQ(move.step(), std::nullopt) << "a finished sequence stays finished";
  // The pop's four waits (the pop, the shine, the fading, the holes), each
  // after its frame; the end of the game reveals its picture without a
  // wait of the rules' own.
  EXPECT_EQ(waits, (std::vector<std::uint64_t>{30'000, 70'000, 60'000, 150'000}));
  EXPECT_EQ(redrawnAtEachWait, (std::vector<std::size_t>{1, 2, 3, 4}));
  EXPECT_EQ(result.end, BoardEnd::kOver);
  EXPECT_EQ(only(rig.log, {"cells", "reveal"}), (Log{"cells off", "reveal gameover", "cells on"}));
  EXPECT_TRUE(only(rig.log, {"wait"}).empty()) << "stepped by hand, the clock is never asked";
}

// A sequence dropped before its end runs no further, and takes the inner
// one it waits in with it (which the sanitizers' run would see leak).
TEST(SequenceTest, ASequenceDroppedInTheMiddleRunsNoFurther) {
  testing::Rig rig;
  rig.playOn(boardOf({"3", "11"}));
  {
    Sequence move = timed::clickCell(rig.state, cellNumber(0, 0), rig.ports());
    ASSERT_EQ(move.step(), std::optional<std::uint64_t>(30'000));
  }
  EXPECT_EQ(only(rig.log, {"cells on", "emblem 1 off"}), Log{});
}

}  // namespace
}  // namespace kirrik
