#pragma once
// The move under the pointer or the keyboard cursor, shown before it is
// played: every cell it would remove lit, and the points it would add beside
// the score display.
#include <cstdint>
#include <vector>

#include "rules/board.h"
#include "rules/game_state.h"
#include "window/layout.h"

namespace kirrik {

class GroupLight {
 public:
  GroupLight(Form1Controls& controls, const GameState& state) : c_(controls), state_(state) {}

  // Lights the move on cell k, or nothing for a cell that is not a move. Cell
  // k keeps its face (the hover face under the pointer) and takes the ring
  // of the rest.
  void light(int k);
  // Gives the lit cells their normal pictures back and hides the points.
  void clear();
  // The board has been redrawn since the light (a move, an undo, a deal):
  // only the points are left to hide.
  void forget();
  // Whether the board changed since the cells were lit.
  bool stale() const { return cell_ >= 0 && state_.board != litOn_; }
  // Whether cell k is one the light takes, the light's own cell included.
  bool isLit(int k) const;
  // The cell the light belongs to, or -1.
  int cell() const { return cell_; }
  const std::vector<int>& cells() const { return cells_; }

 private:
  Form1Controls& c_;
  const GameState& state_;
  int cell_ = -1;
  Board litOn_{};  // the board the light was worked out on
  std::vector<int> cells_;
};

}  // namespace kirrik
