#include "rules/move.h"

#include <gtest/gtest.h>

#include "rules/click.h"
#include "rules/play.h"
#include "rules/random.h"
#include "rules/scoring.h"
#include "rules/solver.h"
#include "tests/rules/fakes.h"

namespace kirrik {
namespace {

// The move without ports leaves the state as the click does, up to the points
// of the board's end, which only the click takes.
TEST(ApplyMoveTest, LeavesTheStateAsTheClickDoes) {
  for (const bool unranked : {false, true}) {
    for (uint64_t seed = 0; seed < 4; ++seed) {
      testing::Rig rig(seed);
      ChuShiHuaGame(rig.state, unranked);
      startGame(rig.state, rig.ports());
      SeededRandom player(seed);
      for (;;) {
        const std::vector<int> moves = distinctMoves(rig.state.board);
        // Every cell, a lone bubble and an empty one included, now and then.
        const int k = moves.empty() || player.uniform() < 0.2
                          ? static_cast<int>(player.uniform() * cellCount)
                          : moves[static_cast<size_t>(player.uniform() * moves.size())];
        GameState pure = rig.state;
        const ClickResult applied = applyMove(pure, k);
        const ClickResult clicked = clickCell(rig.state, k, rig.ports());
        ASSERT_EQ(applied.outcome, clicked.outcome);
        ASSERT_EQ(applied.end, clicked.end);
        ASSERT_EQ(applied.sound, clicked.sound);
        ASSERT_EQ(applied.tally, clicked.tally);
        ASSERT_EQ(applied.others, clicked.others);
        ASSERT_EQ(pure.board, rig.state.board);
        if (clicked.end != BoardEnd::kNone) break;
        ASSERT_EQ(pure.score, rig.state.score);
        ASSERT_EQ(pure.boardMoves, rig.state.boardMoves);
        ASSERT_EQ(pure.undoBoard, rig.state.undoBoard);
      }
    }
  }
}

// The preview of a move: the cells it takes and its points as the score
// display counts them, the score itself untouched.
TEST(PreviewMoveTest, TheCellsAndPointsOfEachKindOfMove) {
  // Row 0 "1123", row 1 "1553", row 2 "4..5" (cells 32 and 35).
  GameState state;
  state.board = testing::boardOf({"4..5", "1553", "1123"});
  state.gameRunning = true;
  state.score = 70;
  state.boardsCleared = 3;
  BisA(state);
  struct Case {
    const char* what;
    int cell;
    std::vector<int> cells;
    int64_t points;
  };
  const Case cases[] = {
      // Three 1s in an L: a tally of 3, 9 points, 90 on the display.
      {"group", 0, {0, 1, 16}, 90},
      // The joined bombs blast their blocks and reach the lone one: 3 bombs
      // and 7 bubbles, 210 points.
      {"chain", 17, {0, 1, 2, 3, 16, 17, 18, 19, 32, 35}, 2100},
      // The lone bomb takes the 3 below it: 10 points.
      {"single blast", 35, {19, 35}, 100},
      {"lone bubble", 2, {}, 0},
      {"empty cell", 33, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MovePreview preview = previewMove(state, c.cell);
    EXPECT_EQ(preview.cells, c.cells);
    EXPECT_EQ(preview.points, c.points);
    EXPECT_EQ(cellsRemovedBy(state, c.cell), c.cells);
    // The move itself adds what the preview said.
    GameState played = state;
    applyMove(played, c.cell);
    EXPECT_EQ(displayValue(played.score, played.boardsCleared) -
                  displayValue(state.score, state.boardsCleared),
              c.points);
  }
  EXPECT_EQ(state.score, 70);
}

}  // namespace
}  // namespace kirrik
