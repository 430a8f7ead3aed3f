// Whole games played with random clicks on seeded deals: whatever happens,
// the board between moves keeps its shape.
#include <gtest/gtest.h>

#include "rules/click.h"
#include "rules/play.h"
#include "rules/random.h"
#include "tests/rules/fakes.h"

namespace kirrik {
namespace {

// Only codes 0 to 5, every column packed from row 0, empty columns right.
::testing::AssertionResult settled(const Board& board) {
  // Set once any column to the left was empty; a filled column after that breaks the packing to
  // the left.
  bool emptyColumnSeen = false;
  for (int c = 0; c <= boardMax; ++c) {
    bool holeSeen = false;
    for (int r = 0; r <= boardMax; ++r) {
      const int16_t code = board[r][c];
      if (code < cellEmpty || code > cellBomb) {
        return ::testing::AssertionFailure() << "code " << code << " at " << r << "," << c;
      }
      if (code == cellEmpty) {
        holeSeen = true;
      } else if (holeSeen) {
        return ::testing::AssertionFailure() << "a gap under " << r << "," << c;
      }
    }
    // Row 0 alone decides whether the column is empty, because the gap check above already ruled
    // out bubbles over a hole.
    const bool empty = board[0][c] == cellEmpty;
    if (!empty && emptyColumnSeen) {
      return ::testing::AssertionFailure() << "column " << c << " right of an empty one";
    }
    emptyColumnSeen = emptyColumnSeen || empty;
  }
  return ::testing::AssertionSuccess();
}

TEST(PlayPropertiesTest, TheBoardIsSettledAfterEveryMove) {
  for (const bool unranked : {false, true}) {
    for (uint64_t seed = 0; seed < 40; ++seed) {
      testing::Rig rig(seed);
      ChuShiHuaGame(rig.state, unranked);
      startGame(rig.state, rig.ports());
      SeededRandom player(seed + 1000);
      int boards = 0;
      // The game's end, three cleared boards or 20000 clicks stop the loop, so every seed
      // finishes.
      for (int clicks = 0; rig.state.gameRunning && boards < 3 && clicks < 20000; ++clicks) {
        // Any cell, including empty cells and lone bubbles, so moves that change nothing are
        // checked too.
        const int k = static_cast<int>(player.uniform() * cellCount);
        const ClickResult result = clickCell(rig.state, k, rig.ports());
        ASSERT_TRUE(settled(rig.state.board)) << "seed " << seed << " cell " << k;
        if (result.end == BoardEnd::kCleared) {
          ++boards;
          // After a cleared board, clicks would land on an empty board until the next deal.
          nextBoard(rig.state, rig.ports());
        }
      }
    }
  }
}

}  // namespace
}  // namespace kirrik
