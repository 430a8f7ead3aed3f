#pragma once
// The solver: searches the moves of the current board on copies of the game
// state, with the real rules and no ports, for the move that leads to the
// best end of the board it can find. The search counts its work in moves
// played, never in time, so that the same state and options always give the
// same move; a caller may also stop it early by the clock.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "rules/board.h"
#include "rules/game_state.h"
#include "rules/move.h"

namespace kirrik {

// How the solver searches. kRollouts plays every first move in turn and then
// random moves to the end of the board, keeping the best end each first move
// reached; kHalving does the same in phases, keeping only the better half of
// the first moves for the next phase; kBeam plays the board to its end
// breadth first, keeping the states with the best score plus an estimate of
// what the colours left can still give. bench/solver measures them.
enum class SolverMethod { kRollouts, kHalving, kBeam };

struct SolverOptions {
  SolverMethod method = SolverMethod::kRollouts;
  // The moves the search may play on its copies: the default takes the game's
  // hint some 60 ms of processor time. It always finishes the work that gives
  // every first move one complete game, even over the budget.
  int64_t budget = 20000;
  // What clearing the board is taken to be worth beyond its bonus: the
  // boards that follow, which no search can see before they are dealt.
  int64_t clearedBoardWorth = 2000;
  // The seed of the rollouts' random choices.
  uint64_t seed = 1;
  // Asked now and then: true ends the search early with what it found.
  std::function<bool()> timeUp;
};

struct SolverMove {
  int cell = 0;          // the lowest-numbered cell of the group or bombs the move plays
  int64_t boardEnd = 0;  // the score at the best end of the board found, its end's points included
  bool clears = false;   // that end clears the board
  int64_t movesPlayed = 0;  // the work the search did
};

// One cell for every distinct move of a settled board, in rising order: the
// lowest-numbered cell of each group of a colour (two cells or more), of each
// set of bombs joined by edges, and every bomb that touches no other bomb.
std::vector<int> distinctMoves(const Board& board);

// The solver's move for the state, or nothing when the board has no move.
// Among moves that reach equal ends the lowest-numbered cell wins.
std::optional<SolverMove> bestMove(const GameState& state, const SolverOptions& options);

}  // namespace kirrik
