/*
 * Finds the solver's best move within a short time budget and makes the cells it would remove
 * shine until a timer ends it. The board is remembered so that ending puts the pictures back only
 * if no move has redrawn it.
 */
#include "window/hint.h"

#include "window/board_view.h"

namespace kirrik {

std::optional<SolverMove> searchHint(const GameState& state, const Clock& clock) {
  SolverOptions options;
  // The solver gets a predicate that turns true once the clock reaches kHintSearchMs from now; the
  // clock is captured by reference.
  const std::uint64_t deadline = clock.milliseconds() + kHintSearchMs;
  options.timeUp = [&clock, deadline] { return clock.milliseconds() >= deadline; };
  return bestMove(state, options);
}

HintShine::HintShine(Window& window, Form1Controls& controls, Clock& clock)
    : c_(controls), clock_(clock), timer_(window.addTimer(kHintShineMs)) {
  timer_.onTimer = [this] { end(); };
}

void HintShine::show(const GameState& state) {
  // Ending the previous shine first keeps two hints from overlapping.
  end();
  const std::optional<SolverMove> move = searchHint(state, clock_);
  if (!move) return;
  cells_ = cellsRemovedBy(state, move->cell);
  shownOn_ = state.board;
  state_ = &state;
  for (const int k : cells_) {
    const int16_t code = codeAt(state.board, k);
    c_.Picture1[k].setPicture(BoardView::cellPicture(CellPicture::kShine, code));
  }
  timer_.setEnabled(true);
}

void HintShine::end() {
  timer_.setEnabled(false);
  // A move since the hint has drawn the board anew; otherwise the cells
  // take their normal pictures back.
  if (state_ != nullptr && state_->board == shownOn_) {
    for (const int k : cells_) {
      const int16_t code = codeAt(shownOn_, k);
      const PictureRef& shine = BoardView::cellPicture(CellPicture::kShine, code);
      // A cell that no longer shows the shine is left as it is.
      if (c_.Picture1[k].picture() == shine) {
        c_.Picture1[k].setPicture(BoardView::cellPicture(CellPicture::kNormal, code));
      }
    }
  }
  cells_.clear();
  state_ = nullptr;
}

}  // namespace kirrik
