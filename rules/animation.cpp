#include "rules/animation.h"

#include <cmath>

#include "rules/blast.h"

namespace kirrik {

void dongHua(GameState& state, int16_t code, const Ports& ports) {
  GameView& view = ports.view;
  view.setEmblemVisible(code, true);
  view.showA();
  // Each wait keeps the frame drawn before it on the screen.
  moveOne(state.board, static_cast<int16_t>(cellShineBase - code));
  ports.clock.wait(kPopFrameWait);
  view.showA();
  moveOne(state.board, cellFading);
  ports.clock.wait(kShineWait);
  view.showA();
  moveOne(state.board, cellEmpty);
  ports.clock.wait(kFadeWait);
  view.showA();
  MoveSpace(state.board);
  ports.clock.wait(kHolesWait);
  view.showA();
  view.setEmblemVisible(code, false);
}

void Timer4Tick(const GameState& state, const Ports& ports) {
  const int cell = 255 - static_cast<int>(std::floor(256 * ports.random.uniform()));
  const int16_t code = state.board[cell / kBoardSide][cell % kBoardSide];
  if (code >= 1 && code <= cellBomb) {
    GameView& view = ports.view;
    view.showCellPicture(cell, CellPicture::kShine, code);
    ports.clock.wait(100);
    view.showCellPicture(cell, CellPicture::kHover, code);
    ports.clock.wait(150);
    view.showCellPicture(cell, CellPicture::kShine, code);
    ports.clock.wait(100);
    view.showCellPicture(cell, CellPicture::kNormal, code);
  }
  ports.view.setTwinkleInterval(4000 - static_cast<int>(std::floor(3000 * ports.random.uniform())));
}

}  // namespace kirrik
