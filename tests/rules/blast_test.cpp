/*
 * Tests of the bomb blast: chains of touching bombs, a lone bomb's edge blast, the recoding of
 * negative cells, and the falling and closing up that settle a board. Sets of (row, column) pairs
 * let each test state exactly which cells end up marked.
 */
#include "rules/blast.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "tests/rules/fakes.h"

namespace kirrik {
namespace {

using testing::boardOf;
using Cells = std::set<std::pair<int, int>>;

// Every cell holding cellMarked, by row and column.
Cells marked(const Board& board) {
  Cells cells;
  for (int r = 0; r <= boardMax; ++r) {
    for (int c = 0; c <= boardMax; ++c) {
      if (board[r][c] == cellMarked) cells.insert({r, c});
    }
  }
  return cells;
}

Cells block(int rowLow, int rowHigh, int columnLow, int columnHigh) {
  Cells cells;
  for (int r = rowLow; r <= rowHigh; ++r) {
    for (int c = columnLow; c <= columnHigh; ++c) cells.insert({r, c});
  }
  return cells;
}

struct Chain {
  int16_t bombs = 0;
  int16_t others = 0;
};

// BooM gets an untouched copy of the board beside the one it marks, and its two counts come back
// together.
Chain explode(Board& board, int row, int column) {
  const Board before = board;
  Chain chain;
  BooM(board, before, row, column, chain.bombs, chain.others);
  return chain;
}

TEST(BooMTest, TwoBombsSideBySideBlastTheirBlocks) {
  Board board = testing::noMoveBoard();
  board[5][5] = board[5][6] = cellBomb;
  const Chain chain = explode(board, 5, 5);
  // The two 3x3 blocks around (5,5) and (5,6) join into rows 4 to 6, columns 4 to 7: 12 cells, 2
  // bombs and 10 others.
  EXPECT_EQ(marked(board), block(4, 6, 4, 7));
  EXPECT_EQ(chain.bombs, 2);
  EXPECT_EQ(chain.others, 10);
}

TEST(BooMTest, ABombReachedOnlyAcrossACornerBlastsItsEdgesOnly) {
  Board board = testing::noMoveBoard();
  board[5][5] = board[5][6] = cellBomb;
  board[6][7] = cellBomb;  // diagonal to (5, 6), no bomb on its edges
  const Chain chain = explode(board, 5, 5);
  Cells expected = block(4, 6, 4, 7);
  expected.insert({{7, 7}, {6, 8}});
  EXPECT_EQ(marked(board), expected);
  EXPECT_EQ(chain.bombs, 3);
  // The 12 block cells less 3 bombs give 9, plus (7,7) and (6,8), the edges of (6,7) outside the
  // block.
  EXPECT_EQ(chain.others, 9 + 2);
}

TEST(BooMTest, EmptyCellsStayEmptyAndUncounted) {
  Board board = boardOf({
      "..1",
      "55.",
      "2..",
  });
  const Chain chain = explode(board, 1, 1);
  // Row 0 is "2..": the bombs sit at (1,0) and (1,1), and the colours at (0,0) and (2,2) are the
  // only others in their blocks.
  EXPECT_EQ(marked(board), (Cells{{1, 0}, {1, 1}, {0, 0}, {2, 2}}));
  EXPECT_EQ(board[0][1], cellEmpty);
  EXPECT_EQ(chain.bombs, 2);
  EXPECT_EQ(chain.others, 2);
}

TEST(BooMTest, TheOrderOfTheChainDoesNotChangeItsResult) {
  // A line of bombs set off from either end destroys the same cells.
  Board fromLeft = testing::noMoveBoard();
  for (int c = 3; c <= 9; ++c) fromLeft[8][c] = cellBomb;
  Board fromRight = fromLeft;
  const Chain left = explode(fromLeft, 8, 3);
  const Chain right = explode(fromRight, 8, 9);
  EXPECT_EQ(fromLeft, fromRight);
  EXPECT_EQ(left.bombs, 7);
  EXPECT_EQ(right.bombs, 7);
  EXPECT_EQ(left.others, right.others);
  // The blocks cover rows 7 to 9, columns 2 to 10: nine cells in each outer row plus (8,2) and
  // (8,10).
  EXPECT_EQ(left.others, 2 * 9 + 2 * 1);
}

TEST(SingleBlastTest, CountsTheNonEmptyEdgeNeighbours) {
  Board corner = boardOf({"3", "52"});
  EXPECT_EQ(singleBlast(corner, 0, 0), 2);
  EXPECT_EQ(marked(corner), (Cells{{0, 0}, {0, 1}, {1, 0}}));

  Board nextToAHole = boardOf({".4.", "253", "1.2"});
  EXPECT_EQ(singleBlast(nextToAHole, 1, 1), 3);
  EXPECT_EQ(marked(nextToAHole), (Cells{{1, 1}, {1, 0}, {1, 2}, {2, 1}}));
  EXPECT_EQ(nextToAHole[0][0], 1) << "diagonals are untouched";
}

TEST(MoveOneTest, RecodesOnlyNegativeCells) {
  Board board = boardOf({"-1", "12"});
  // Both cells of the row written "-1" are overwritten here and below, so only that row's length
  // matters.
  board[1][0] = cellMarked;
  board[1][1] = -12;
  board[0][0] = cellFading;
  moveOne(board, 0);
  EXPECT_EQ(board, boardOf({"..", ".2"}));
}

TEST(MoveSpaceTest, BubblesFallInOrder) {
  Board board = boardOf({
      "4",
      ".",
      "3",
      ".",
      ".",
      "2",
      "1",
  });
  MoveSpace(board);
  EXPECT_EQ(board, boardOf({"4", "3", "2", "1"}));
}

TEST(MoveSpaceTest, EmptyColumnsCloseUpToTheLeft) {
  // Columns 1, 3 and 4 are empty, two of them side by side; column 6 is
  // empty only at the bottom, so its bubble falls and it stays.
  Board board = boardOf({
      "2.....1..3",
      "1.2..3.445",
  });
  MoveSpace(board);
  EXPECT_EQ(board, boardOf({
                       "2.....3",
                       "1231445",
                   }));
}

TEST(MoveSpaceTest, AFullBottomRowNeverShiftsColumns) {
  Board board = boardOf({
      "1...............",
      "2.3.............",
      "1212121212121212",
  });
  const Board expected = board;
  // Nothing falls here either, since each upper bubble already rests on another.
  MoveSpace(board);
  EXPECT_EQ(board, expected);
}

}  // namespace
}  // namespace kirrik
