/*
 * Lights the cells a move on one cell would remove and shows its points, keeping the board the
 * light was worked out on so that clear() restores pictures only while that board still stands;
 * after a redraw, forget() just drops the record.
 */
#include "window/group_light.h"

#include <algorithm>

#include "rules/move.h"
#include "window/end_card.h"
#include "window/sprites.h"

namespace kirrik {

void GroupLight::light(int k) {
  // Lighting the same cell again on an unchanged board would only repeat the work.
  if (k == cell_ && !stale()) return;
  clear();
  MovePreview preview = previewMove(state_, k);
  if (preview.cells.empty()) return;
  cell_ = k;
  litOn_ = state_.board;
  cells_ = std::move(preview.cells);
  for (const int i : cells_) {
    const int16_t code = codeAt(state_.board, i);
    PictureBox& cell = c_.Picture1[i];
    const bool underPointer = i == k && cell.picture() == sprites().hover[code];
    cell.setPicture(underPointer ? sprites().litHover[code] : sprites().lit[code]);
  }
  c_.movePoints->setText(signedPoints(preview.points));
  c_.movePoints->setVisible(true);
}

void GroupLight::clear() {
  if (cell_ < 0) return;
  if (!stale()) {
    for (const int i : cells_) {
      const int16_t code = codeAt(litOn_, i);
      PictureBox& cell = c_.Picture1[i];
      // Only a cell still showing a lit face is put back: lit goes to normal, lit-hover goes to
      // hover.
      if (cell.picture() == sprites().lit[code]) cell.setPicture(sprites().normal[code]);
      if (cell.picture() == sprites().litHover[code]) cell.setPicture(sprites().hover[code]);
    }
  }
  forget();
}

void GroupLight::forget() {
  cell_ = -1;
  cells_.clear();
  c_.movePoints->setVisible(false);
}

bool GroupLight::isLit(int k) const {
  return cell_ >= 0 && std::binary_search(cells_.begin(), cells_.end(), k);
}

}  // namespace kirrik
