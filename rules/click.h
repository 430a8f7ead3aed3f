#pragma once
// A click on a board cell: one whole move, from the test of the cell to the
// settled board and the decision whether the board or the game has ended.
#include "rules/game_state.h"
#include "rules/move.h"
#include "rules/ports.h"

namespace kirrik {

// The click on board cell k (Picture1(k)): row k / 16, column k % 16. The
// cells take no clicks while it runs.
ClickResult clickCell(GameState& state, int k, const Ports& ports);

namespace timed {
// The click as a sequence; what the move was goes to `result` if given.
Sequence clickCell(GameState& state, int k, Ports ports, ClickResult* result = nullptr);
}  // namespace timed

}  // namespace kirrik
