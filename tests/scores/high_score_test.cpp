/*
 * Checks zgF, which places a display value into the eight-entry ranking (scores, names and dates
 * side by side), and the name box that follows it. The new result takes the name pushed out of
 * eighth place and today's date, until confirmName writes the typed name at the reported position
 * or doIamNot closes the box and leaves that name. Values beyond 32 bits are clamped, and unranked
 * games leave the ranking unchanged.
 */
#include "scores/high_score.h"

#include <gtest/gtest.h>

#include <limits>

#include "scores/ranking_text.h"

namespace kirrik {
namespace {

// Two different days, so the dates show which entry zgF wrote.
constexpr OleDate kOldDay = 40000;
constexpr OleDate kToday = 46369;
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// The default results under names A to H, made on an earlier day, so that
// every entry can be told apart.
Ranking letteredRanking() {
  // The default results are 18000 down to 2000, from first to eighth.
  Ranking ranking = defaultRanking(kOldDay);
  ranking.names = {"A", "B", "C", "D", "E", "F", "G", "H"};
  return ranking;
}

TEST(HighScoreCheck, PlacesAResultBelowEveryBetterOrEqualOne) {
  using Scores = std::array<int32_t, kRankingSize>;
  using Names = std::array<std::string, kRankingSize>;
  const struct {
    const char* what;
    int64_t value;
    bool newRecord;
    int recordPos;
    Scores scores;
    Names names;  // the new result carries the name it pushed out
  } cases[] = {
      {"equal to the eighth",
       2000,
       false,
       -1,
       {18000, 15000, 12000, 10000, 8000, 6000, 4000, 2000},
       {"A", "B", "C", "D", "E", "F", "G", "H"}},
      {"just above the eighth",
       2001,
       true,
       7,
       {18000, 15000, 12000, 10000, 8000, 6000, 4000, 2001},
       {"A", "B", "C", "D", "E", "F", "G", "H"}},
      {"equal to the fourth",
       10000,
       true,
       4,
       {18000, 15000, 12000, 10000, 10000, 8000, 6000, 4000},
       {"A", "B", "C", "D", "H", "E", "F", "G"}},
      {"a new best",
       20000,
       true,
       0,
       {20000, 18000, 15000, 12000, 10000, 8000, 6000, 4000},
       {"H", "A", "B", "C", "D", "E", "F", "G"}},
      {"too big for 32 bits",
       (int64_t{1} << 32) + 100,
       true,
       0,
       {std::numeric_limits<int32_t>::max(), 18000, 15000, 12000, 10000, 8000, 6000, 4000},
       {"H", "A", "B", "C", "D", "E", "F", "G"}},
      {"too small for 32 bits",
       -(int64_t{1} << 32) + 3000,
       false,
       -1,
       {18000, 15000, 12000, 10000, 8000, 6000, 4000, 2000},
       {"A", "B", "C", "D", "E", "F", "G", "H"}},
  };
  // Each case starts from a fresh copy, because zgF changes the ranking in place.
  for (const auto& c : cases) {
    Ranking ranking = letteredRanking();
    // Ranked (false), so the value may enter.
    const HighScoreCheck check = zgF(ranking, c.value, false, kToday);
    EXPECT_EQ(check.newRecord, c.newRecord) << c.what;
    EXPECT_EQ(check.recordPos.value_or(-1), c.recordPos) << c.what;
    EXPECT_EQ(ranking.scores, c.scores) << c.what;
    EXPECT_EQ(ranking.names, c.names) << c.what;
    // Only the new entry gets today's date; entries that moved down keep their own.
    for (int i = 0; i < kRankingSize; ++i) {
      EXPECT_EQ(ranking.dates[i], c.newRecord && i == c.recordPos ? kToday : kOldDay)
          << c.what << " entry " << i;
    }
  }
}

TEST(HighScoreCheck, UnrankedGamesNeverEnter) {
  // kInt32Max × 4 still would not enter, so the unranked check comes before clamping.
  for (int64_t value : {int64_t{2001}, int64_t{20000}, kInt32Max * 4}) {
    Ranking ranking = letteredRanking();
    const HighScoreCheck check = zgF(ranking, value, true, kToday);
    EXPECT_FALSE(check.newRecord);
    EXPECT_FALSE(check.recordPos.has_value());
    EXPECT_EQ(ranking, letteredRanking());
  }
}

// A ranking read from a file is taken as it stands; the single upward pass
// still runs, moving one entry up as far as it goes, and nothing else.
TEST(HighScoreCheck, OnADisorderedRankingThePassRunsOnce) {
  Ranking ranking = letteredRanking();
  // Not sorted: 300 sits below 200 and 100.
  ranking.scores = {100, 200, 300, 50, 40, 30, 20, 10};
  // 5 is below every score, so no record, yet position 0 is reported and the pass still lifts 300
  // with its name "C" to the top.
  const HighScoreCheck check = zgF(ranking, 5, false, kToday);
  EXPECT_FALSE(check.newRecord);
  EXPECT_EQ(check.recordPos, 0);
  EXPECT_EQ(ranking.scores, (std::array<int32_t, kRankingSize>{300, 100, 200, 50, 40, 30, 20, 10}));
  EXPECT_EQ(ranking.names[0], "C");
}

TEST(NameEntry, ConfirmingStoresTheNameAsTypedOrBomb) {
  const struct {
    std::string typed;
    std::string stored;
  } cases[] = {
      {"", "Bomb"},
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
      {"  Ann ", "  Ann "},
      {"Zo\xC3\xAB", "Zo\xC3\xAB"},
  };
  // An empty name is stored as "Bomb"; anything else, including spaces and multibyte UTF-8, is
  // stored byte for byte.
  for (const auto& c : cases) {
    Ranking ranking = letteredRanking();
    const HighScoreCheck check = zgF(ranking, 10000, false, kToday);
    NameEntry entry{true, c.typed};
    // 10000 enters at position 4, below the existing 10000.
    confirmName(entry, ranking, check.recordPos.value());
    EXPECT_EQ(ranking.names[4], c.stored);
    // The entry below keeps "E", so only the reported slot is renamed.
    EXPECT_EQ(ranking.names[5], "E");
    EXPECT_FALSE(entry.shown);
    EXPECT_EQ(entry.text, "");
  }
}

TEST(NameEntry, DismissingKeepsTheNameThatWasPushedOut) {
  Ranking ranking = letteredRanking();
  zgF(ranking, 20000, false, kToday);
  NameEntry entry{true, "Typed"};
  // Closing the box also clears the typed text.
  doIamNot(entry);
  EXPECT_FALSE(entry.shown);
  EXPECT_EQ(entry.text, "");
  EXPECT_EQ(ranking.names[0], "H");
  // The top score shows as seven digits, so the ranking kept the 20000.
  EXPECT_EQ(label3Text(ranking), "0020000");
}

}  // namespace
}  // namespace kirrik
