/*
 * Tests of group marking, the move checks for one cell and for the whole board, and the colour
 * count captions. The group cases run as one parameterised test, each named by its name field.
 */
#include "rules/board.h"

#include <gtest/gtest.h>

#include "rules/play.h"
#include "tests/rules/fakes.h"
#include "tests/support/case_name.h"

namespace kirrik {
namespace {

using testing::boardOf;

// Counts each marked cell once, unlike markGroup's tally.
int markedCells(const Board& board) {
  int marked = 0;
  for (const BoardRow& row : board) {
    for (const int16_t code : row) marked += code == cellMarked;
  }
  return marked;
}

struct GroupCase {
  const char* name;
  Board board;
  int row, column;
  // tally is what markGroup returns and cells how many cells end up marked; they differ in
  // Block2x2.
  int tally, cells;
};

// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class MarkGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(MarkGroupTest, MarksTheGroupAndTalliesEveryMarkedNeighbourFound) {
  GroupCase c = GetParam();
  // Each case is first checked to be a move, so the group has at least two cells.
  ASSERT_TRUE(oneOK(c.board, c.row, c.column));
  EXPECT_EQ(markGroup(c.board, c.row, c.column), c.tally);
  EXPECT_EQ(markedCells(c.board), c.cells);
}

INSTANTIATE_TEST_SUITE_P(Groups, MarkGroupTest,
                         ::testing::Values(
                             // The bottom-right cell of a 2x2 block finds two marked neighbours in
                             // the sweep that marks it and counts twice: 5, not 4.
                             GroupCase{"Block2x2", boardOf({"3433", "1134", "1143"}), 0, 0, 5, 4},
                             GroupCase{"LineFromItsLeftEnd", boardOf({"2222", "4443"}), 0, 0, 3, 3},
                             GroupCase{"LineFromItsMiddle", boardOf({"2222", "4443"}), 0, 1, 3, 3},
                             GroupCase{"StoppedByABomb", boardOf({"11511"}), 0, 0, 2, 2},
                             // A column of three marked from the top reaches down in one sweep.
                             GroupCase{"ColumnFromTheTop", boardOf({"2", "2", "2", "3"}), 3, 0, 3,
                                       3}),
                         testing::CaseName());

TEST(OneOKTest, NeedsAnEqualEdgeNeighbour) {
  // Row 0, the bottom, is "12.4".
  const Board board = boardOf({
      "1.55",
      "21.4",
      "12.4",
  });
  EXPECT_FALSE(oneOK(board, 0, 0)) << "a diagonal twin is no partner";
  EXPECT_FALSE(oneOK(board, 0, 2)) << "an empty cell never has a partner";
  EXPECT_FALSE(oneOK(board, 2, 0)) << "next to an empty cell only";
  EXPECT_TRUE(oneOK(board, 2, 2)) << "two bombs side by side are partners";
  EXPECT_TRUE(oneOK(board, 0, 3)) << "a partner above counts";
  EXPECT_TRUE(oneOK(board, 1, 3)) << "a partner below counts";
}

TEST(AreOKTest, ABombIsAlwaysAMoveAndAnEmptyBoardHasNone) {
  EXPECT_FALSE(areOK(Board{}));
  Board board = testing::noMoveBoard();
  EXPECT_FALSE(areOK(board));
  // (15,15) is the last cell of the top row, the corner farthest from (0,0).
  board[15][15] = cellBomb;
  EXPECT_TRUE(areOK(board)) << "one bomb and no pair of one colour still has a move";
  board = testing::noMoveBoard();
  board[15][14] = board[15][15];
  EXPECT_TRUE(areOK(board)) << "a pair in the far corner is found";
}

TEST(SeaAllTest, CaptionsCountEachCodeOrPASS) {
  testing::Rig rig;
  // Twelve of colour 2, one bomb, three of colour 4, none of 1 or 3.
  seaAll(boardOf({"22222222222254.4", "4"}), rig.view);
  // A caption's index is its code less one: index 0 is colour 1 and index 4 the bomb; a count of
  // zero shows PASS.
  EXPECT_EQ(rig.view.captions[0], "PASS");
  EXPECT_EQ(rig.view.captions[1], "12");
  EXPECT_EQ(rig.view.captions[2], "PASS");
  EXPECT_EQ(rig.view.captions[3], "3");
  EXPECT_EQ(rig.view.captions[4], "1");
  EXPECT_EQ(rig.log,
            (testing::Log{"label 0 PASS", "label 1 12", "label 2 PASS", "label 3 3", "label 4 1"}));
}

}  // namespace
}  // namespace kirrik
