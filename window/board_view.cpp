#include "window/board_view.h"

#include "rules/board.h"
#include "rules/scoring.h"
#include "window/end_card.h"
#include "window/reveal_wipe.h"
#include "window/sprites.h"
#include "window/words.h"

namespace kirrik {
namespace {

// The picture of a cell code during or between moves; null for a code that
// leaves the cell as it is (-3 to -10, 6 and above). Empty cells are hidden
// by the caller. The pop's frames are a bubble's or, in a bomb's move
// (moveCode 5), a blast's.
const PictureRef* pictureOfCode(int16_t code, int16_t moveCode) {
  const Sprites& all = sprites();
  const bool blast = moveCode == cellBomb;
  if (holdsPiece(code)) return &all.normal[code];
  if (code == cellMarked) return blast ? &all.blast[0] : &all.normal[0];
  if (code == cellFading) return blast ? &all.blast[2] : &all.normal[6];
  if (code == cellShineBase - cellBomb) return &all.blast[1];
  if (code <= cellShineBase - 1 && code > cellShineBase - cellBomb) {
    return &all.pop[cellShineBase - code];
  }
  return nullptr;
}

}  // namespace

const PictureRef& BoardView::cellPicture(CellPicture picture, int16_t code) {
  const Sprites& all = sprites();
  switch (picture) {
    case CellPicture::kHover:
      return all.hover[code];
    case CellPicture::kShine:
      return all.shine[code];
    case CellPicture::kNormal:
      break;
  }
  return all.normal[code];
}

bool BoardView::showsPointer(const PictureRef& shown, int16_t code) {
  return holdsPiece(code) &&
         (shown == sprites().hover[code] || shown == sprites().litHover[code]);
}

const PictureRef& BoardView::pointerPicture(int16_t code, bool pressed, bool lit) {
  const Sprites& all = sprites();
  if (pressed) return lit ? all.lit[code] : all.normal[code];
  return lit ? all.litHover[code] : all.hover[code];
}

void BoardView::showNow() {
  // A minimised window is composed when it comes back; until then the
  // frames of a move or a twinkle would be drawn for nobody.
  if (window_.isShown() && window_.state() == WindowState::kNormal) window_.repaintNow();
}

void BoardView::showA() {
  // Every cell is drawn anew below; a light on another board has gone.
  if (light_.stale()) light_.forget();
  for (int row = 0; row <= boardMax; ++row) {
    for (int column = 0; column <= boardMax; ++column) {
      const int16_t code = state_.board[row][column];
      PictureBox& cell = c_.Picture1[cellNumber(row, column)];
      if (code == cellEmpty) {
        cell.setVisible(false);
      } else if (const PictureRef* picture = pictureOfCode(code, moveCode_)) {
        cell.setVisible(true);
        cell.setPicture(*picture);
      }
    }
  }
  showBoardNumber();
  showNow();
  syncScoreDisplay(displayValue(state_.score, state_.boardsCleared), *this);
}

void BoardView::showBoardNumber() {
  c_.boardText->setText(words::boardNumber(state_.boardsCleared + 1));
}

void BoardView::showKeyCursor(int k) {
  if (!c_.Picture1.contains(k)) return;
  CellMarker& ring = *c_.cursorRing;
  const int margin = (ring.bounds().width - kCellSize) / 2;
  ring.move(cellLeft(k) - margin, cellTop(k) - margin);
  ring.setVisible(true);
}

void BoardView::hideKeyCursor() { c_.cursorRing->setVisible(false); }

void BoardView::setCellsEnabled(bool enabled) {
  c_.Picture1.forEach([enabled](int, PictureBox& cell) { cell.setEnabled(enabled); });
}

void BoardView::showCellPicture(int cell, CellPicture picture, int16_t code) {
  if (code < 1 || code > cellBomb || !c_.Picture1.contains(cell)) return;
  // A twinkle ends on the picture the cell had: lit, if it is.
  const bool lit = picture == CellPicture::kNormal && light_.isLit(cell);
  c_.Picture1[cell].setPicture(lit ? sprites().lit[code] : cellPicture(picture, code));
  showNow();
}

void BoardView::setEmblemVisible(int16_t code, bool visible) {
  if (!c_.Image4.contains(code)) return;
  // The emblem stands for the whole pop: it names the move's kind.
  moveCode_ = visible ? code : int16_t{0};
  c_.Image4[code].setVisible(visible);
  if (visible) showNow();
}

void BoardView::setColourCount(int index, const std::string& caption) {
  if (c_.Label2.contains(index)) c_.Label2[index].setText(caption);
}

void BoardView::hideCover() { c_.Picture7->setVisible(false); }

Sequence BoardView::revealCover(CoverPicture picture) {
  const PictureRef& shown = picture == CoverPicture::kYouWin     ? media_.youWin
                            : picture == CoverPicture::kGameOver ? media_.gameOver
                                                                 : media_.congratulation;
  c_.Picture7->setPicture(shown);
  showAccount(picture == CoverPicture::kCongratulation);
  // Every end picture asks for a click (the next board, a new game, or the
  // name box's own panel), also after a board that began with it disabled,
  // and from the moment it starts to rise: its button shows first, and a
  // click made on it while the rest rises is the player's click, taken
  // once the picture stands.
  c_.Picture7->setEnabled(true);
  return revealWipe(window_, *c_.Picture7, shown, 1, 1);
}

void BoardView::showAccount(bool withPlace) {
  const EndCard card = endCard(state_);
  for (int i = 0; i < 3; ++i) {
    c_.accountCaption[i].setText(card.rows[i].caption);
    c_.accountValue[i].setText(card.rows[i].value);
    c_.accountCaption[i].setVisible(true);
    c_.accountValue[i].setVisible(true);
  }
  c_.accountPlace->setText(card.place);
  c_.accountPlace->setVisible(withPlace);
}

void BoardView::hideAccount() {
  c_.accountCaption.forEach([](int, Label& label) { label.setVisible(false); });
  c_.accountValue.forEach([](int, Label& label) { label.setVisible(false); });
  c_.accountPlace->setVisible(false);
}

void BoardView::setCoverEnabled(bool enabled) { c_.Picture7->setEnabled(enabled); }

void BoardView::setCoverDefaultPointer() { c_.Picture7->setCursor(nullptr); }

void BoardView::showNameEntry() {
  c_.Text1->setVisible(true);
  c_.ok->setVisible(true);
  // The box takes the focus only inside an enabled panel, and the panel may
  // still be disabled from a cleared board or an earlier name: enable it
  // first (the end of the game enables it right after in any case).
  c_.Picture7->setEnabled(true);
  window_.setFocus(c_.Text1);
}

void BoardView::dismissNameEntry() {
  c_.Text1->setVisible(false);
  c_.Text1->setText("");
  c_.ok->setVisible(false);
}

void BoardView::hideRanking() {
  c_.Picture8->setVisible(false);
  // The newest row's colour cycle is for a panel on the screen.
  c_.Timer2->setEnabled(false);
}

void BoardView::setTwinkleTimer(bool on) { c_.Timer4->setEnabled(on); }

void BoardView::setTwinkleInterval(int milliseconds) {
  c_.Timer4->setInterval(std::uint32_t(milliseconds));
}

void BoardView::showValue(int64_t value) {
  // The redraw sets the display after every frame; unchanged, it is already
  // on the screen.
  if (value == shown_ && c_.Label1->text() == scoreText(value)) return;
  shown_ = value;
  c_.Label1->setText(scoreText(value));
  showNow();
}

void BoardView::setRollUpTimer(bool on) { c_.Timer1->setEnabled(on); }

}  // namespace kirrik
