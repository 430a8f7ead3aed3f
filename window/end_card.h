#pragma once
// The account on the cover panel when a board ends: the points its moves
// earned, the clear bonus or the penalty for the bubbles left, the board's
// total, and the place when the result entered the ranking. Every number is
// counted as the score display counts it.
#include <array>
#include <string>

#include "rules/game_state.h"

namespace kirrik {

struct EndCardRow {
  std::string caption;
  std::string value;
};

struct EndCard {
  std::array<EndCardRow, 3> rows;  // moves, the board's end, the total
  std::string place;               // empty unless the result entered the ranking
};

// The card of the board that ended last (state.account).
EndCard endCard(const GameState& state);

// Points with their sign, as the card and the move's preview show them.
std::string signedPoints(int64_t points);

}  // namespace kirrik
