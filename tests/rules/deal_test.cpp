/*
 * Tests of dealing: drawCode's folding of a uniform draw onto four colours and the bomb, the
 * ranked rule that bombs never touch, and rodA's passes, each with its redraw, sound and longer
 * wait. Fixed draws come from ScriptedRandom's queue, built with drawFor.
 */
#include "rules/deal.h"

#include <gtest/gtest.h>

#include "tests/rules/fakes.h"

namespace kirrik {
namespace {

// Each touching pair is found from its lower or left cell, so only the cell above and the cell to
// the right are checked.
bool hasTouchingBombs(const Board& board) {
  for (int r = 0; r <= boardMax; ++r) {
    for (int c = 0; c <= boardMax; ++c) {
      if (board[r][c] != cellBomb) continue;
      if ((r < boardMax && board[r + 1][c] == cellBomb) ||
          (c < boardMax && board[r][c + 1] == cellBomb)) {
        return true;
      }
    }
  }
  return false;
}

TEST(DrawCodeTest, FoldsTheDrawOntoFourColoursAndABomb) {
  struct Case {
    double r;
    bool unranked;
    int16_t code;
  };
  const Case cases[] = {
      {0.0, false, 4},        // v = 17
      {1.5 / 17, false, 3},   // v = 16
      {10.5 / 17, false, 2},  // v = 7
      {11.5 / 17, false, 1},  // v = 6
      {12.5 / 17, false, 5},  // v = 5, the only bomb of 17
      {0.999999, false, 1},   // v = 1
      {0.0, true, 4},         // v = 9
      {3.5 / 9, true, 1},     // v = 6
      {4.5 / 9, true, 5},     // v = 5
      {0.999999, true, 1},    // v = 1
  };
  for (const Case& c : cases) EXPECT_EQ(drawCode(c.r, c.unranked), c.code) << c.r;
}

// One draw at the middle of each slot of the range gives one bomb and (range - 1) / 4 of each
// colour: 4 ranked, 2 unranked.
TEST(DrawCodeTest, GivesEachColourItsShare) {
  for (const bool unranked : {false, true}) {
    const int range = unranked ? 9 : 17;
    int counts[6] = {};
    for (int i = 0; i < range; ++i) ++counts[drawCode((i + 0.5) / range, unranked)];
    EXPECT_EQ(counts[cellBomb], 1);
    for (int colour = 1; colour <= 4; ++colour) EXPECT_EQ(counts[colour], (range - 1) / 4);
  }
}

TEST(DealTest, RankedBoardsNeverHaveTouchingBombsUnrankedOnesDo) {
  int unrankedWithTouchingBombs = 0;
  // Two hundred seeds in each mode: every dealt cell must hold a piece, and at least one unranked
  // deal must show bombs touching.
  for (uint64_t seed = 0; seed < 200; ++seed) {
    for (const bool unranked : {false, true}) {
      testing::Rig rig(seed);
      ChuShiHuaGame(rig.state, unranked);
      rodA(rig.state, rig.ports());
      for (const BoardRow& row : rig.state.board) {
        for (const int16_t code : row) ASSERT_TRUE(holdsPiece(code));
      }
      if (unranked) {
        unrankedWithTouchingBombs += hasTouchingBombs(rig.state.board);
      } else {
        ASSERT_FALSE(hasTouchingBombs(rig.state.board)) << "seed " << seed;
      }
    }
  }
  EXPECT_GT(unrankedWithTouchingBombs, 0);
}

TEST(DealTest, ABombAboveFromTheLastPassStillCounts) {
  // Cell (0, 0) draws a bomb under a bomb left from the previous pass: the
  // bomb is refused and the next draw, colour 2, stands.
  testing::ScriptedRandom random(7);
  Board board{};
  board[1][0] = cellBomb;  // left from the previous pass
  random.queued = {testing::drawFor(cellBomb, false), testing::drawFor(2, false)};
  dealPass(board, false, random);
  EXPECT_EQ(board[0][0], 2);
}

TEST(RodATest, DealsInTwentyOnePassesWithARedrawASoundAndALongerWaitEach) {
  testing::Rig rig;
  rig.state.score = 77;
  rig.state.boardMoves = 3;
  const Board undo = rig.state.undoBoard;
  rodA(rig.state, rig.ports());

  testing::Log expected;
  // Each pass logs a redraw, the hidden cover, effect 10, the colour-0 caption and a wait ten
  // milliseconds longer than the last, from 0 up to 200.
  for (int pass = 0; pass < kDealPasses; ++pass) {
    expected.insert(expected.end(), {"showA", "cover hidden", "effect 10", "label 0",
                                     "wait " + std::to_string(pass * 10)});
  }
  testing::Log seen = testing::only(rig.log, {"showA", "cover", "effect", "label 0", "wait"});
  for (std::string& entry : seen) {
    // The caption depends on the dealt board, so only its label is compared.
    if (entry.starts_with("label 0")) entry = "label 0";
  }
  EXPECT_EQ(seen, expected);
  // 0 + 10 + ... + 200 over the 21 passes is 2100.
  EXPECT_EQ(rig.clock.waited, 2100);
  EXPECT_EQ(rig.view.redrawn.size(), 21u);
  EXPECT_NE(rig.view.redrawn[0], rig.view.redrawn[20]) << "each pass deals afresh";
  EXPECT_EQ(rig.view.redrawn.back(), rig.state.board);
  EXPECT_EQ(rig.state.score, 77);
  EXPECT_EQ(rig.state.boardMoves, 3);
  EXPECT_EQ(rig.state.undoBoard, undo);
}

}  // namespace
}  // namespace kirrik
