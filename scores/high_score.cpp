/*
 * Runs the end-of-game ranking check and the name entry after it: zgF places the result and
 * reports its index, then confirmName writes the typed name at that index and doIamNot hides and
 * empties the box.
 */
#include "scores/high_score.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

namespace kirrik {

HighScoreCheck zgF(Ranking& ranking, int64_t displayValue, bool modeFlag, OleDate today) {
  HighScoreCheck check;
  if (modeFlag) return check;
  const auto value = static_cast<int32_t>(std::clamp<int64_t>(
      displayValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  constexpr int kLast = kRankingSize - 1;
  if (value > ranking.scores[kLast]) {
    ranking.scores[kLast] = value;
    ranking.dates[kLast] = today;
    check.recordPos = kLast;
    check.newRecord = true;
  }
  // Bottom-up, so the entry at index 7 can rise in one pass: with the default scores, 9000
  // replaces 2000, swaps past 4000, 6000 and 8000, and stops at index 4.
  for (int k = kLast; k >= 1; --k) {
    if (ranking.scores[k] > ranking.scores[k - 1]) {
      std::swap(ranking.scores[k], ranking.scores[k - 1]);
      std::swap(ranking.dates[k], ranking.dates[k - 1]);
      std::swap(ranking.names[k], ranking.names[k - 1]);
      check.recordPos = k - 1;
    }
  }
  return check;
}

void doIamNot(NameEntry& entry) {
  entry.shown = false;
  entry.text.clear();
}

void confirmName(NameEntry& entry, Ranking& ranking, int recordPos) {
  assert(recordPos >= 0 && recordPos < kRankingSize);
  ranking.names[recordPos] = entry.text.empty() ? kEmptyNameStandIn : entry.text;
  doIamNot(entry);
}

}  // namespace kirrik
