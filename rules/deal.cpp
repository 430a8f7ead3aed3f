/*
 * Draws cell codes from uniform numbers and fills the board pass by pass; rodA repeats the pass
 * with a redraw, a sound and a growing wait after each one.
 */
#include "rules/deal.h"

#include <cassert>
#include <cmath>

#include "rules/effect_slots.h"
#include "rules/play.h"

namespace kirrik {

int16_t drawCode(double r, bool unranked) {
  assert(r >= 0.0 && r < 1.0);
  const int range = unranked ? 9 : 17;
  // For r in [0, 1), v runs from range down to 1. In the ranked mode r = 0 gives v = 17, which
  // folds to (17 - 2) % 4 + 1 = 4, and v = 6 folds to 1.
  const int v = range - static_cast<int>(std::floor(range * r));
  // 1 to 5 stand as they are; 6 and up fold onto the four colours.
  return static_cast<int16_t>(v <= 5 ? v : (v - 2) % 4 + 1);
}

void dealPass(Board& board, bool unranked, RandomSource& random) {
  for (int r = 0; r <= boardMax; ++r) {
    for (int c = 0; c <= boardMax; ++c) {
      int16_t code = drawCode(random.uniform(), unranked);
      // Redrawing tests the current board, so neighbours not yet drawn in this pass still show the
      // previous pass's codes.
      while (!unranked && code == cellBomb && touchesBomb(board, r, c)) {
        code = drawCode(random.uniform(), unranked);
      }
      board[r][c] = code;
    }
  }
}

namespace timed {

Sequence rodA(GameState& state, Ports ports) {
  for (int pass = 0; pass < kDealPasses; ++pass) {
    // modeFlag true means the unranked mode.
    dealPass(state.board, state.modeFlag, ports.random);
    ports.view.showA();
    ports.view.hideCover();
    ports.sound.PlayEffect(kEffectDealPass);
    seaAll(state.board, ports.view);
    co_await after(pass * 10);
  }
}

}  // namespace timed

void rodA(GameState& state, const Ports& ports) { runToEnd(timed::rodA(state, ports), ports.clock); }

}  // namespace kirrik
