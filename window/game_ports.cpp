#include "window/game_ports.h"

#include "scores/high_score.h"

namespace kirrik {

HighScoreOutcome RecordHighScores::zgF(int64_t displayValue, bool modeFlag) {
  const HighScoreCheck check =
      kirrik::zgF(record_.ranking, displayValue, modeFlag, OleDate(clock_.today()));
  if (checked_) checked_(modeFlag, displayValue);
  return {check.newRecord, check.recordPos};
}

}  // namespace kirrik
