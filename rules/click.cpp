/*
 * Runs one click as a sequence. The cells are disabled, the move is marked and its sound played,
 * the pop is animated when the click removed anything, and the counts are redrawn. Then the
 * board's end decides whether the game-over or win sequence runs before the cells take clicks
 * again.
 */
#include "rules/click.h"

#include <cassert>

#include "rules/animation.h"
#include "rules/board.h"
#include "rules/play.h"
#include "rules/scoring.h"

namespace kirrik {

namespace timed {

Sequence clickCell(GameState& state, int k, Ports ports, ClickResult* out) {
  assert(k >= 0 && k < cellCount);
  ports.view.setCellsEnabled(false);
  // The code is read before markMove overwrites the cell, because dongHua needs it for the emblem
  // and the shine frame.
  const int16_t code = codeAt(state.board, k);
  ClickResult result = markMove(state, cellRow(k), cellColumn(k));
  ports.sound.PlayEffect(result.sound);
  // A lone bubble left the board unchanged, so there is nothing to animate.
  if (result.outcome != ClickOutcome::kLoneBubble) co_await timed::dongHua(state, code, ports);
  seaAll(state.board, ports.view);
  result.end = boardEnd(state.board);
  if (result.end == BoardEnd::kOver) {
    // The difference is taken in 64 bits so that two 32-bit scores cannot overflow it.
    state.account = {int64_t{state.score} - state.boardStartScore,
                     leftoverPenalty(bubblesLeft(state.board)), false};
    addPoints(state.score, state.account.end);
    // Saving after the penalty keeps the undo copy as the game ended.
    BisA(state);
    ports.view.showA();
    co_await timed::GameOver(state, ports);
  } else if (result.end == BoardEnd::kCleared) {
    co_await timed::YouWin(state, ports);
  }
  ports.view.setCellsEnabled(true);
  // The result is written only after any end sequence has finished.
  if (out != nullptr) *out = result;
}

}  // namespace timed

ClickResult clickCell(GameState& state, int k, const Ports& ports) {
  ClickResult result;
  runToEnd(timed::clickCell(state, k, ports, &result), ports.clock);
  return result;
}

}  // namespace kirrik
