#pragma once
// The hint of the unranked mode: the solver's move for the board in play,
// shown by letting the cells it removes shine for a moment.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "rules/game_state.h"
#include "rules/solver.h"
#include "window/layout.h"

namespace kirrik {

// How long the hinted cells shine, and the most the search may take: the
// window takes no input meanwhile.
inline constexpr std::uint32_t kHintShineMs = 1000;
inline constexpr std::uint64_t kHintSearchMs = 140;

// The solver's move for the state, searched within kHintSearchMs of `clock`.
std::optional<SolverMove> searchHint(const GameState& state, const Clock& clock);

class HintShine {
 public:
  HintShine(Window& window, Form1Controls& controls, Clock& clock);

  // Searches the move and lets its cells shine; nothing when the board has
  // no move.
  void show(const GameState& state);
  // The cells shining now (none once the moment is over).
  const std::vector<int>& shining() const { return cells_; }

 private:
  void end();

  Form1Controls& c_;
  Clock& clock_;
  Timer& timer_;
  std::vector<int> cells_;
  Board shownOn_{};  // the board the hint was found for
  const GameState* state_ = nullptr;
};

}  // namespace kirrik
