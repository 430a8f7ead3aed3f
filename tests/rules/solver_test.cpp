#include "rules/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "rules/click.h"
#include "rules/move.h"
#include "rules/play.h"
#include "rules/random.h"
#include "rules/scoring.h"
#include "tests/rules/fakes.h"

namespace kirrik {
namespace {

using testing::boardOf;

constexpr SolverMethod kMethods[] = {SolverMethod::kRollouts, SolverMethod::kHalving,
                                     SolverMethod::kBeam};

GameState inPlay(const Board& board) {
  GameState state;
  state.board = board;
  state.gameRunning = true;
  BisA(state);
  return state;
}

SolverOptions withMethod(SolverMethod method, int64_t budget = 4000) {
  SolverOptions options;
  options.method = method;
  options.budget = budget;
  return options;
}

// The best end of the board over every order of moves, worth included.
int64_t exhaustiveBest(const GameState& state, int64_t clearedBoardWorth) {
  int64_t best = std::numeric_limits<int64_t>::min();
  for (const int cell : distinctMoves(state.board)) {
    GameState next = state;
    const ClickResult result = applyMove(next, cell);
    int64_t value = 0;
    if (result.end == BoardEnd::kNone) {
      value = exhaustiveBest(next, clearedBoardWorth);
    } else if (result.end == BoardEnd::kCleared) {
      value = next.score + clearBonus(next.boardMoves) + clearedBoardWorth;
    } else {
      value = next.score + leftoverPenalty(bubblesLeft(next.board));
    }
    best = std::max(best, value);
  }
  return best;
}

TEST(DistinctMovesTest, OneCellPerGroupOrBombSetAndEveryLoneBomb) {
  const Board board = boardOf({"4..5", "1553", "1123"});
  // Group of 1 from cell 0, the 3s from cell 3, the joined bombs from 17;
  // the lone bomb at (2, 3) is its own move; the 2 and the 4 are not moves.
  EXPECT_EQ(distinctMoves(board), (std::vector<int>{0, 3, 17, 35}));
  EXPECT_TRUE(distinctMoves(testing::noMoveBoard()).empty());
  EXPECT_TRUE(distinctMoves(Board{}).empty());
}

TEST(CellsRemovedByTest, TheCellsTheMoveMarks) {
  const GameState state = inPlay(boardOf({"2113", "4554"}));
  EXPECT_EQ(cellsRemovedBy(state, 17), (std::vector<int>{17, 18}));
  EXPECT_EQ(cellsRemovedBy(state, 1),
            (std::vector<int>{0, 1, 2, 3, 16, 17, 18, 19}));  // the chain takes all
  EXPECT_TRUE(cellsRemovedBy(state, 16).empty());             // a lone bubble
  EXPECT_TRUE(cellsRemovedBy(state, 40).empty());             // an empty cell
}

// Positions whose best first move is known; each method must find it.
TEST(BestMoveTest, FindsTheKnownBestMove) {
  struct Case {
    const char* what;
    Board board;
    int best;
  };
  const Case cases[] = {
      // Chain first: 2 bombs x 6 others x 10 = 120, cleared. The pair of 1s
      // first (4 points) leaves the chain only 4 others: 80.
      {"a bomb chain worth more than any group", boardOf({"4554", "2113"}), 17},
      // The 2s first joins two 2 x 3 blocks of 1 into one 2 x 6 block (tally
      // 17, 289 points) instead of two of tally 8 (64 points each).
      {"a group whose removal joins two larger groups", boardOf({"1112111", "1112111"}), 3},
  };
  for (const SolverMethod method : kMethods) {
    for (const Case& c : cases) {
      const std::optional<SolverMove> move = bestMove(inPlay(c.board), withMethod(method));
      ASSERT_TRUE(move) << c.what;
      EXPECT_EQ(move->cell, c.best) << c.what << ", method " << static_cast<int>(method);
      EXPECT_TRUE(move->clears) << c.what;
    }
  }
  // The reported end of the second case: 4 + 289 + a bonus of 2 moves.
  const auto joined = bestMove(inPlay(cases[1].board), withMethod(SolverMethod::kRollouts));
  EXPECT_EQ(joined->boardEnd, 4 + 289 + 20);
}

// On boards small enough to search completely, the solver reaches the best
// end there is.
TEST(BestMoveTest, ReachesTheBestEndOnSmallBoards) {
  SeededRandom random(7);
  for (int trial = 0; trial < 30; ++trial) {
    Board board{};
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 4; ++c) {
        const double u = random.uniform();
        board[r][c] = static_cast<int16_t>(u < 0.1 ? cellBomb : 1 + static_cast<int>(u * 3));
      }
    }
    const GameState state = inPlay(board);
    if (distinctMoves(board).empty()) continue;
    const int64_t best = exhaustiveBest(state, SolverOptions{}.clearedBoardWorth);
    for (const SolverMethod method : {SolverMethod::kRollouts, SolverMethod::kHalving}) {
      const SolverOptions options = withMethod(method, 6000);
      const std::optional<SolverMove> move = bestMove(state, options);
      ASSERT_TRUE(move);
      const int64_t found = move->boardEnd + (move->clears ? options.clearedBoardWorth : 0);
      EXPECT_EQ(found, best) << "trial " << trial << ", method " << static_cast<int>(method);
    }
  }
}

TEST(BestMoveTest, TheSameStateAndBudgetGiveTheSameMove) {
  for (const SolverMethod method : kMethods) {
    for (const bool unranked : {false, true}) {
      testing::Rig rig(11);
      ChuShiHuaGame(rig.state, unranked);
      startGame(rig.state, rig.ports());
      const SolverOptions options = withMethod(method, 6000);
      const std::optional<SolverMove> first = bestMove(rig.state, options);
      const std::optional<SolverMove> second = bestMove(rig.state, options);
      ASSERT_TRUE(first && second);
      EXPECT_EQ(first->cell, second->cell);
      EXPECT_EQ(first->boardEnd, second->boardEnd);
      EXPECT_EQ(first->movesPlayed, second->movesPlayed);
    }
  }
}

TEST(BestMoveTest, AClockThatRunsOutStopsTheSearchAfterOneRound) {
  testing::Rig rig(5);
  startGame(rig.state, rig.ports());
  SolverOptions options = withMethod(SolverMethod::kRollouts, 1'000'000);
  options.timeUp = [] { return true; };
  const std::optional<SolverMove> move = bestMove(rig.state, options);
  ASSERT_TRUE(move);
  // One game for each first move, tens of moves each: far below the budget.
  EXPECT_LT(move->movesPlayed, 20000);
}

// Whole boards played by the solver: every move it gives is a move, and a
// board without one gets none.
TEST(BestMoveTest, NeverGivesAnIllegalMove) {
  for (const SolverMethod method : kMethods) {
    for (const bool unranked : {false, true}) {
      for (uint64_t seed = 0; seed < 3; ++seed) {
        testing::Rig rig(seed);
        ChuShiHuaGame(rig.state, unranked);
        startGame(rig.state, rig.ports());
        for (;;) {
          const std::vector<int> moves = distinctMoves(rig.state.board);
          const std::optional<SolverMove> move = bestMove(rig.state, withMethod(method, 300));
          if (moves.empty()) {
            EXPECT_FALSE(move);
            break;
          }
          ASSERT_TRUE(move);
          ASSERT_TRUE(std::ranges::find(moves, move->cell) != moves.end()) << move->cell;
          const ClickResult result = clickCell(rig.state, move->cell, rig.ports());
          ASSERT_NE(result.outcome, ClickOutcome::kLoneBubble);
          if (result.end != BoardEnd::kNone) break;
        }
      }
    }
  }
  EXPECT_FALSE(bestMove(inPlay(testing::noMoveBoard()), SolverOptions{}));
}

}  // namespace
}  // namespace kirrik
