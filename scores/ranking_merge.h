#pragma once
// Two views of one ranking made into one: what this copy of the game holds
// and what the record file holds when it is saved again, so that a result
// confirmed by another copy (one that ran beside this one) or by an earlier
// save is never written over.
#include <cstdint>
#include <optional>
#include <string>

#include "scores/ranking.h"

namespace kirrik {

// One result of the ranking: the three arrays' values at one index.
struct RankingEntry {
  int32_t score = 0;
  OleDate date = 0;
  std::string name;

  bool operator==(const RankingEntry&) const = default;
};

RankingEntry entryAt(const Ranking& ranking, int index);

// Where `entry` stands in `ranking` (the best place when it stands twice).
std::optional<int> findEntry(const Ranking& ranking, const RankingEntry& entry);

// The eight best results of both, best first. One result (the same score,
// date and name) found in both counts once: an entry that `ours` holds
// k times and `theirs` m times is kept max(k, m) times, so that two equal
// results of one player on one day stay two. Equal scores stand oldest
// first, and on the same day `ours` before `theirs`, each in its own order.
// `leaveOut`, an index of `ours`, is a result that is not to be written yet
// (one whose name is still being typed): it is left out of the merge.
Ranking mergeRankings(const Ranking& ours, const Ranking& theirs,
                      std::optional<int> leaveOut = std::nullopt);

}  // namespace kirrik
