#pragma once
// A click on a board cell: one whole move, from the test of the cell to the
// settled board and the decision whether the board or the game has ended.
#include <cstdint>

#include "rules/game_state.h"
#include "rules/ports.h"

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

// The click on board cell k (Picture1(k)): row k / 16, column k % 16. The
// cells take no clicks while it runs.
ClickResult clickCell(GameState& state, int k, const Ports& ports);

}  // namespace kirrik
