#pragma once
// The ranking of the eight best results, best first. The high-score check
// keeps the scores in non-increasing order; nothing else sorts or checks
// them, so a ranking read from a file is taken as it stands.
#include <array>
#include <cstdint>
#include <string>

#include "calendar/ole_date.h"

namespace kirrik {

inline constexpr int kRankingSize = 8;

// The name every entry of a fresh ranking carries.
inline constexpr const char* kDefaultName = "Quenzaroth";

// The results of a fresh ranking, best first.
inline constexpr std::array<int32_t, kRankingSize> kDefaultScores = {18000, 15000, 12000, 10000,
                                                                     8000,  6000,  4000,  2000};

// Three parallel arrays, index 0 the best result; the record file keeps the
// same order.
struct Ranking {
  // Results as the score display shows them: the score times ten plus the
  // last digit of the boards cleared.
  std::array<int32_t, kRankingSize> scores{};
  // The day each result was made; whole days only.
  std::array<OleDate, kRankingSize> dates{};
  // Players' names in UTF-8, exactly as typed.
  std::array<std::string, kRankingSize> names{};

  bool operator==(const Ranking&) const = default;
};

// The ranking a player finds before any result of theirs: the default
// results, all dated today, all under the default name.
Ranking defaultRanking(OleDate today);

}  // namespace kirrik
