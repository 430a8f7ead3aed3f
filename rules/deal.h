#pragma once
// Dealing a fresh board: 21 passes over the whole board, of which the last
// one is played and the earlier ones are the shuffling animation.
#include <cstdint>

#include "rules/board.h"
#include "rules/game_state.h"
#include "rules/ports.h"

namespace kirrik {

inline constexpr int kDealPasses = 21;

// A cell code for a draw r from [0, 1). The ranked mode gives each colour
// 4/17 and a bomb 1/17; the unranked mode each colour 2/9 and a bomb 1/9.
int16_t drawCode(double r, bool unranked);

// One pass of the deal: every cell, row by row from the bottom, gets a fresh
// code. In the ranked mode a bomb that would share an edge with a bomb is
// drawn again; the cells above and to the right still hold their codes from
// the previous pass and count too, so the last pass has no touching bombs.
void dealPass(Board& board, bool unranked, RandomSource& random);

// Deals a new board with its animation: after each pass the board is redrawn,
// the cover panel hidden, sound slot 10 played, the counts updated, and the
// deal waits 10 ms more than after the pass before (0 ms, then up to 200 ms).
// Touches neither the score, the counters nor the undo copy.
void rodA(GameState& state, const Ports& ports);

namespace timed {
// The deal as a sequence.
Sequence rodA(GameState& state, Ports ports);
}  // namespace timed

}  // namespace kirrik
