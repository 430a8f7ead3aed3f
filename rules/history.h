#pragma once
// The unranked mode's history of the board in play: every move made on it,
// each with the state it was made on, so that the player can step back to
// the deal and forward again until a new move is made. The ranked mode keeps
// its one step (undoMove in rules/play.h) and never reads this.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/board.h"
#include "rules/game_state.h"
#include "rules/move.h"
#include "rules/ports.h"

namespace kirrik {

// The part of the game state that a move changes and a step back restores.
struct Position {
  Board board{};
  int32_t score = 0;
  int16_t boardMoves = 0;
  int16_t boardsCleared = 0;
  bool operator==(const Position&) const = default;
};

Position positionOf(const GameState& state);

// A plain value: positions()[0] is the board as dealt (or wherever the record
// began), positions()[i + 1] the position after moves()[i]. at() is the
// position the game stands on. The record holds only while the game stands
// exactly there: a deal, a new game or the ranked undo leave it behind, and
// the next move starts a new one.
class MoveHistory {
 public:
  MoveHistory() = default;
  // A history read back from a kept game: positions.size() is
  // moves.size() + 1 and at is at most moves.size().
  MoveHistory(std::vector<Position> positions, std::vector<int> moves, std::size_t at)
      : positions_(std::move(positions)), moves_(std::move(moves)), at_(at) {
    assert(positions_.size() == moves_.size() + 1 && at_ <= moves_.size());
  }

  // Records the move on cell k that led from `before` to `after`. The same
  // move as the next one undone keeps the moves after it (a step forward);
  // any other move drops them.
  void made(const Position& before, int k, const Position& after);
  // Whether the game, standing on `now`, can step back or forward.
  bool canUndo(const Position& now) const;
  bool canRedo(const Position& now) const;
  // One step back: the position before the last move made. Only when canUndo.
  const Position& undo();
  // The cell of the move a step forward plays again. Only when canRedo.
  int redoCell() const { return moves_[at_]; }

  const std::vector<Position>& positions() const { return positions_; }
  const std::vector<int>& moves() const { return moves_; }
  std::size_t at() const { return at_; }

  bool operator==(const MoveHistory&) const = default;

 private:
  bool standsOn(const Position& now) const { return !positions_.empty() && positions_[at_] == now; }

  std::vector<Position> positions_;
  std::vector<int> moves_;
  std::size_t at_ = 0;
};

// A click on cell k (clickCell), recorded in the history when it was a move.
ClickResult playMove(GameState& state, MoveHistory& history, int k, const Ports& ports);

// The unranked mode's undo: back to the position before the last move of the
// board, even from the end of the board (the cover panel goes and a finished
// game runs again). Nothing when the history cannot step back.
void stepBack(GameState& state, MoveHistory& history, const Ports& ports);

// The unranked mode's redo: plays the move undone last again, frames and
// sound included. Nothing when there is none.
void stepForward(GameState& state, MoveHistory& history, const Ports& ports);

// The two that play a move, as sequences.
namespace timed {
Sequence playMove(GameState& state, MoveHistory& history, int k, Ports ports,
                  ClickResult* result = nullptr);
Sequence stepForward(GameState& state, MoveHistory& history, Ports ports);
}  // namespace timed

}  // namespace kirrik
