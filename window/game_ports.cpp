/*
 * Runs each of the window's sequences step by step on the desktop's loop, with every wait divided
 * by the speed in force when it started; reports each high-score check to the window once the
 * ranking has been checked.
 */
#include "window/game_ports.h"

#include <cassert>
#include <memory>

#include "scores/high_score.h"

namespace kirrik {

void SequenceRunner::run(Sequence sequence) {
  // The step is copied by the desktop: the sequence is shared.
  auto running = std::make_shared<Sequence>(std::move(sequence));
  desktop_.runSequence([running, speed = speed_]() -> std::optional<std::uint64_t> {
    const std::optional<std::uint64_t> wait = running->step();
    if (!wait) return std::nullopt;
    // At speed 4 a wait of 100 becomes 25. The speed is captured at run, so a later setSpeed
    // leaves running sequences as they are.
    return std::uint64_t(double(*wait) / speed);
  });
}

void LoopWaits::wait(int) {
  assert(false && "the game window never runs a sequence to its end at once");
}

HighScoreOutcome RecordHighScores::zgF(int64_t displayValue, bool modeFlag) {
  const HighScoreCheck check =
      kirrik::zgF(record_.ranking, displayValue, modeFlag, OleDate(clock_.today()));
  if (checked_) checked_(modeFlag, displayValue);
  return {check.newRecord, check.recordPos};
}

}  // namespace kirrik
