#pragma once
// A move as pure functions on the game state, without sound, animation or
// waits: what the click sequence (rules/click.h) runs between its sounds and
// frames, and what a search plays on copies of the state.
#include <cstdint>
#include <vector>

#include "rules/board.h"
#include "rules/game_state.h"

namespace kirrik {

enum class ClickOutcome {
  kLoneBubble,   // no partner: nothing removed, only the error sound
  kGroup,        // a same-coloured group popped
  kChain,        // two or more bombs side by side set off a chain
  kSingleBlast,  // a bomb with no bomb beside it went off alone
};

enum class BoardEnd {
  kNone,     // moves remain
  kCleared,  // the board is empty (YouWin)
  kOver,     // bubbles remain but no move (GameOver)
};

struct ClickResult {
  ClickOutcome outcome = ClickOutcome::kLoneBubble;
  int16_t sound = 0;   // the effect slot of the move
  int16_t tally = 0;   // a group's tally
  int16_t bombs = 0;   // a chain's bombs, 1 for a single blast
  int16_t others = 0;  // the bubbles a chain or single blast destroyed
  BoardEnd end = BoardEnd::kNone;
};

// The first half of the move at (row, column): tests the cell; for a move that
// removes something, counts it, saves the board for undo, marks what it
// removes with cellMarked and adds its points. Nothing changes for a bubble
// without partner or an empty cell; their sound is noPartnerEffect(code).
ClickResult markMove(GameState& state, int row, int column);

// Whether a settled board has ended: cleared, or over with bubbles left.
BoardEnd boardEnd(const Board& board);

// The whole move on board cell k (row k / 16, column k % 16) at once: marks,
// empties the marked cells, settles the board and tells how the board ended.
// The points of the end itself (the penalty for bubbles left, the bonus of a
// cleared board) are left to the caller.
ClickResult applyMove(GameState& state, int k);

// What the move on cell k would take and earn, worked out on a copy of the
// state: the cells it removes in rising order (none for a cell that is not a
// move) and the points it adds as the score display counts them.
struct MovePreview {
  std::vector<int> cells;
  int64_t points = 0;
};
MovePreview previewMove(const GameState& state, int k);

// The cells that the move on cell k removes, in rising order; none for a
// cell that is not a move.
std::vector<int> cellsRemovedBy(const GameState& state, int k);

}  // namespace kirrik
