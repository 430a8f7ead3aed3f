#include "scores/ranking_merge.h"

#include <algorithm>
#include <compare>
#include <vector>

namespace kirrik {

RankingEntry entryAt(const Ranking& ranking, int index) {
  return {ranking.scores[index], ranking.dates[index], ranking.names[index]};
}

std::optional<int> findEntry(const Ranking& ranking, const RankingEntry& entry) {
  for (int i = 0; i < kRankingSize; ++i) {
    if (entryAt(ranking, i) == entry) return i;
  }
  return std::nullopt;
}

Ranking mergeRankings(const Ranking& ours, const Ranking& theirs, std::optional<int> leaveOut) {
  std::vector<RankingEntry> kept;
  for (int i = 0; i < kRankingSize; ++i) {
    if (i != leaveOut) kept.push_back(entryAt(ours, i));
  }
  const std::vector<RankingEntry> oursKept = kept;
  std::vector<RankingEntry> theirsSeen;
  for (int i = 0; i < kRankingSize; ++i) {
    RankingEntry entry = entryAt(theirs, i);
    theirsSeen.push_back(entry);
    // The j-th copy of an entry in theirs is one that ours holds when ours
    // holds it j times or more.
    if (std::count(theirsSeen.begin(), theirsSeen.end(), entry) >
        std::count(oursKept.begin(), oursKept.end(), entry)) {
      kept.push_back(std::move(entry));
    }
  }
  // Best first; equal scores oldest first (a total order even for a date
  // that is not a number), and otherwise in the order taken above.
  std::stable_sort(kept.begin(), kept.end(), [](const RankingEntry& a, const RankingEntry& b) {
    if (a.score != b.score) return a.score > b.score;
    return std::strong_order(a.date, b.date) < 0;
  });
  Ranking merged;
  for (int i = 0; i < kRankingSize && i < int(kept.size()); ++i) {
    merged.scores[i] = kept[i].score;
    merged.dates[i] = kept[i].date;
    merged.names[i] = std::move(kept[i].name);
  }
  return merged;
}

}  // namespace kirrik
