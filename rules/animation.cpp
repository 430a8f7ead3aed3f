/*
 * Runs the pop animation of a move and the twinkle of a random piece as sequences that redraw
 * through the view port and wait with `after` between frames. The plain functions run each
 * sequence to its end at once on the ports' clock. dongHua expects the removed cells to hold
 * negative codes on entry, because moveOne recodes only negative cells, and it settles the board
 * with MoveSpace only after they are empty.
 */
#include "rules/animation.h"

#include <cmath>

#include "rules/blast.h"

namespace kirrik {

namespace timed {

Sequence dongHua(GameState& state, int16_t code, Ports ports) {
  GameView& view = ports.view;
  view.setEmblemVisible(code, true);
  view.showA();
  // Each wait keeps the frame drawn before it on the screen.
  moveOne(state.board, static_cast<int16_t>(cellShineBase - code));
  co_await after(kPopFrameWait);
  view.showA();
  moveOne(state.board, cellFading);
  co_await after(kShineWait);
  view.showA();
  // Emptying ends every negative code before MoveSpace runs.
  moveOne(state.board, cellEmpty);
  co_await after(kFadeWait);
  view.showA();
  MoveSpace(state.board);
  co_await after(kHolesWait);
  view.showA();
  view.setEmblemVisible(code, false);
}

Sequence Timer4Tick(const GameState& state, Ports ports) {
  // For a draw u in [0, 1), the floor is 0 to 255, so the cell is 255 down to 0.
  const int cell = 255 - static_cast<int>(std::floor(256 * ports.random.uniform()));
  const int16_t code = codeAt(state.board, cell);
  if (holdsPiece(code)) {
    GameView& view = ports.view;
    view.showCellPicture(cell, CellPicture::kShine, code);
    co_await after(100);
    view.showCellPicture(cell, CellPicture::kHover, code);
    co_await after(150);
    view.showCellPicture(cell, CellPicture::kShine, code);
    co_await after(100);
    view.showCellPicture(cell, CellPicture::kNormal, code);
  }
  // The next interval is 1001 to 4000 ms; u = 0.5 gives 4000 - 1500 = 2500.
  ports.view.setTwinkleInterval(4000 - static_cast<int>(std::floor(3000 * ports.random.uniform())));
}

}  // namespace timed

void dongHua(GameState& state, int16_t code, const Ports& ports) {
  runToEnd(timed::dongHua(state, code, ports), ports.clock);
}

void Timer4Tick(const GameState& state, const Ports& ports) {
  runToEnd(timed::Timer4Tick(state, ports), ports.clock);
}

}  // namespace kirrik
