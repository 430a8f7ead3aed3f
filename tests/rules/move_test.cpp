#include "rules/move.h"

#include <gtest/gtest.h>

#include "rules/click.h"
#include "rules/play.h"
#include "rules/random.h"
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
                          ? static_cast<int>(player.uniform() * kCellCount)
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

}  // namespace
}  // namespace kirrik
