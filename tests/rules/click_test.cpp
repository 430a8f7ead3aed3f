/*
 * Tests of a click through the rules: a lone bubble, a group, bomb chains and single blasts, and
 * the two ways a board ends. Each reads the ClickResult, the state after it and, filtered with
 * only, the log of redraws, sounds, waits and high-score calls.
 */
#include "rules/click.h"

#include <gtest/gtest.h>

#include "tests/rules/fakes.h"

namespace kirrik {
namespace {

using testing::boardOf;
using testing::Log;
using testing::only;

TEST(ClickTest, ALoneBubbleOnlySoundsItsErrorSlot) {
  testing::Rig rig;
  // Row 1 is "44" and row 0 "12": the 2 at (0,1) has a 1 and a 4 on its edges and no partner.
  rig.playOn(boardOf({"44", "12"}));
  rig.state.score = 30;
  const GameState before = rig.state;
  const ClickResult result = clickCell(rig.state, cellNumber(0, 1), rig.ports());
  EXPECT_EQ(result.outcome, ClickOutcome::kLoneBubble);
  EXPECT_EQ(result.sound, 22);
  EXPECT_EQ(result.end, BoardEnd::kNone);
  EXPECT_EQ(rig.state.board, before.board);
  EXPECT_EQ(rig.state.undoBoard, before.undoBoard);
  EXPECT_EQ(rig.state.score, 30);
  EXPECT_EQ(rig.state.boardMoves, 0);
  EXPECT_EQ(only(rig.log, {"cells", "effect", "showA", "wait"}),
            (Log{"cells off", "effect 22", "cells on"}));
}

TEST(ClickTest, AGroupPopsFrameByFrameThenSettles) {
  testing::Rig rig;
  // Clicking (0,1) takes the pair of 1s in row 0; the 3 and the 4 above them fall into row 0, as
  // the expected board shows.
  const Board start = boardOf({"3443", "1122"});
  rig.playOn(start);
  const ClickResult result = clickCell(rig.state, cellNumber(0, 1), rig.ports());
  EXPECT_EQ(result.outcome, ClickOutcome::kGroup);
  EXPECT_EQ(result.tally, 2);
  EXPECT_EQ(result.sound, 1);
  // A group of two scores 4 here, and the board from before the click is kept for undo with the
  // score it had then.
  EXPECT_EQ(rig.state.score, 4);
  EXPECT_EQ(rig.state.boardMoves, 1);
  EXPECT_EQ(rig.state.undoBoard, start);
  EXPECT_EQ(rig.state.undoScore, 0);
  EXPECT_EQ(rig.state.board, boardOf({"..43", "3422"}));
  // The points come before the sound, the sound before the animation, and
  // each wait keeps the frame before it on the screen.
  EXPECT_EQ(
      only(rig.log, {"cells", "effect", "emblem", "showA", "wait", "label 0"}),
      (Log{"cells off", "effect 1", "emblem 1 on", "showA", "wait 30", "showA", "wait 70", "showA",
           "wait 60", "showA", "wait 150", "showA", "emblem 1 off", "label 0 PASS", "cells on"}));
  std::vector<int16_t> frames;
  // Cell (0,0) through the five redraws: marked, shine, fading, empty, then the 3 that fell onto
  // it.
  for (const Board& board : rig.view.redrawn) frames.push_back(board[0][0]);
  EXPECT_EQ(frames,
            (std::vector<int16_t>{cellMarked, cellShineBase - 1, cellFading, cellEmpty, 3}));
}

TEST(ClickTest, TwoBombsSideBySideScoreTheirChain) {
  testing::Rig rig;
  Board board = testing::noMoveBoard();
  board[5][5] = board[5][6] = cellBomb;
  rig.playOn(board);
  const ClickResult result = clickCell(rig.state, cellNumber(5, 5), rig.ports());
  EXPECT_EQ(result.outcome, ClickOutcome::kChain);
  EXPECT_EQ(result.bombs, 2);
  EXPECT_EQ(result.others, 10);
  EXPECT_EQ(rig.state.blastBombs, 2);
  EXPECT_EQ(rig.state.blastOthers, 10);
  // Two bombs and ten others come to 200 points.
  EXPECT_EQ(rig.state.score, 200);
  EXPECT_EQ(result.sound, 5);
  EXPECT_EQ(only(rig.log, {"effect", "emblem"}), (Log{"effect 5", "emblem 5 on", "emblem 5 off"}));
}

TEST(ClickTest, TheChainSoundFollowsItsNumberOfBombs) {
  // Pairs of bomb count and sound slot: the slot moves from 5 to 9 between five and six bombs, and
  // from 9 to 11 between twelve and thirteen.
  const std::pair<int, int16_t> cases[] = {{5, 5}, {6, 9}, {12, 9}, {13, 11}};
  for (const auto& [bombs, slot] : cases) {
    testing::Rig rig;
    Board board = testing::noMoveBoard();
    for (int c = 0; c < bombs; ++c) board[8][c] = cellBomb;
    rig.playOn(board);
    const ClickResult result = clickCell(rig.state, cellNumber(8, 0), rig.ports());
    EXPECT_EQ(result.bombs, bombs);
    EXPECT_EQ(result.sound, slot) << bombs << " bombs";
  }
}

TEST(ClickTest, ALoneBombInACornerTakesItsTwoNeighbours) {
  testing::Rig rig;
  // Row 0 is "51..44": the bomb at (0,0) takes the 1 beside it and the 2 above; the 3 across the
  // corner falls into row 0, and with columns 0, 2 and 3 empty everything closes up to the left.
  rig.playOn(boardOf({"23..44", "51..44"}));
  const ClickResult result = clickCell(rig.state, cellNumber(0, 0), rig.ports());
  EXPECT_EQ(result.outcome, ClickOutcome::kSingleBlast);
  EXPECT_EQ(result.bombs, 1);
  EXPECT_EQ(result.others, 2);
  EXPECT_EQ(result.sound, 5);
  EXPECT_EQ(rig.state.score, 20);
  EXPECT_EQ(rig.state.boardMoves, 1);
  EXPECT_EQ(rig.state.board, boardOf({".44", "344"}));
  EXPECT_EQ(only(rig.log, {"effect", "emblem"}), (Log{"effect 5", "emblem 5 on", "emblem 5 off"}));
}

TEST(ClickTest, EmptyingTheBoardClearsItWithoutEndingTheGame) {
  testing::Rig rig;
  rig.playOn(boardOf({"11"}));
  const ClickResult result = clickCell(rig.state, cellNumber(0, 0), rig.ports());
  EXPECT_EQ(result.end, BoardEnd::kCleared);
  // The pair's 4 points plus 10 for the cleared board; the board's move count starts again at 0.
  EXPECT_EQ(rig.state.score, 4 + 10);
  EXPECT_EQ(rig.state.boardsCleared, 1);
  EXPECT_EQ(rig.state.boardMoves, 0);
  EXPECT_TRUE(rig.state.gameRunning);
  EXPECT_TRUE(only(rig.log, {"zgF", "twinkle"}).empty());
  EXPECT_EQ(only(rig.log, {"reveal", "cells on"}), (Log{"reveal youwin", "cells on"}));
}

TEST(ClickTest, BubblesLeftWithoutAMoveCostFiveEachAndEndTheGame) {
  testing::Rig rig;
  rig.playOn(boardOf({"331212121"}));
  const ClickResult result = clickCell(rig.state, cellNumber(0, 0), rig.ports());
  EXPECT_EQ(result.end, BoardEnd::kOver);
  // The pair scores 4, then the seven bubbles left, "1212121" with no two alike, cost 35.
  EXPECT_EQ(rig.state.score, 4 - 35);
  EXPECT_FALSE(rig.state.gameRunning);
  // The board as the game ended is the undo copy, with the penalty.
  EXPECT_EQ(rig.state.undoBoard, rig.state.board);
  EXPECT_EQ(rig.state.undoScore, -31);
  const Log tail = only(rig.log, {"showA", "twinkle", "zgF", "effect", "reveal", "music", "cells"});
  EXPECT_EQ(Log(tail.end() - 8, tail.end()),
            (Log{"showA", "showA", "twinkle off", "zgF -310 ranked", "effect 7", "reveal gameover",
                 "music 4", "cells on"}));
}

TEST(ClickTest, OnABoardWithoutMovesAnyClickEndsTheGame) {
  testing::Rig rig;
  rig.playOn(testing::noMoveBoard());
  const ClickResult result = clickCell(rig.state, cellNumber(3, 3), rig.ports());
  EXPECT_EQ(result.outcome, ClickOutcome::kLoneBubble);
  EXPECT_EQ(result.end, BoardEnd::kOver);
  // All 256 cells are left, at 5 points each.
  EXPECT_EQ(rig.state.score, -5 * 256);
  EXPECT_EQ(rig.state.boardMoves, 0);
}

}  // namespace
}  // namespace kirrik
