// The board cells of the game window: a click plays a move, the pointer
// over a cell shows its hover picture, and the two board timers.
#include "rules/animation.h"
#include "rules/board.h"
#include "rules/history.h"
#include "rules/scoring.h"
#include "window/board_notice.h"
#include "window/form1.h"

namespace kirrik {

void Form1::cellClicked(int k) {
  if (!insideBoard(cellRow(k), cellColumn(k))) return;
  view_.light().clear();
  // The first move puts away a notice over the board.
  notice_->hide();
  sequences_.run(timed::playMove(state_, history_, k, ports()));
  // What the move means for a game given up, once it has been played.
  context_.desktop.whenIdle([this] { dropGivenUpGame(); });
}

void Form1::cellHovered(int k, const MouseEvent& event) {
  const int16_t code = codeAt(state_.board, k);
  if (code < 1 || code > cellBomb) return;
  PictureBox& cell = c_.Picture1[k];
  const bool outside = event.x < 0 || event.y < 0 || event.x > float(cell.bounds().width) ||
                       event.y > float(cell.bounds().height);
  if (outside) {
    hoverLeft(k);
    window_->releaseCapture();
    return;
  }
  // Pressed, the cell shows its normal picture; otherwise its hover
  // picture; either with the ring of the rest of its move.
  view_.light().light(k);
  const PictureRef& picture = BoardView::pointerPicture(
      code, event.button == kLeftButton, view_.light().cell() == k);
  if (cell.picture() != picture) cell.setPicture(picture);
  // Held until the pointer is reported outside, so that the cell can put
  // its normal picture back.
  window_->setCapture(cell);
}

void Form1::hoverLeft(int k) {
  if (view_.light().cell() == k) view_.light().clear();
  const int16_t code = codeAt(state_.board, k);
  if (holdsPiece(code)) {
    c_.Picture1[k].setPicture(BoardView::cellPicture(CellPicture::kNormal, code));
  }
}

void Form1::rollUpTick() { Timer1Tick(displayValue(state_.score, state_.boardsCleared), view_); }

void Form1::twinkleTick() { sequences_.run(timed::Timer4Tick(state_, ports())); }

}  // namespace kirrik
