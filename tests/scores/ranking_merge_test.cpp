/*
 * Checks mergeRankings, which joins two eight-entry rankings into one best-first ranking, and
 * findEntry, which finds a given result in the merged one. Each ranking is built from a few named
 * entries padded with one low filler entry. The merge is read back as entries, so each place can
 * be compared with the expected order.
 */
#include "scores/ranking_merge.h"

#include <gtest/gtest.h>

#include <vector>

namespace kirrik {
namespace {

// A ranking of the given entries, best first, filled up to eight with one
// result below them all.
Ranking rankingOf(std::vector<RankingEntry> entries) {
  Ranking ranking;
  for (int i = 0; i < kRankingSize; ++i) {
    // The filler's score of 1 is below every entry these tests use, so it sorts after them.
    const RankingEntry e = i < int(entries.size()) ? entries[i] : RankingEntry{1, 46000, "Low"};
    ranking.scores[i] = e.score;
    ranking.dates[i] = e.date;
    ranking.names[i] = e.name;
  }
  return ranking;
}

std::vector<RankingEntry> entriesOf(const Ranking& ranking) {
  std::vector<RankingEntry> entries;
  for (int i = 0; i < kRankingSize; ++i) entries.push_back(entryAt(ranking, i));
  return entries;
}

TEST(MergeRankings, KeepsTheEightBestOfBothAndEachResultOnce) {
  const RankingEntry ann{9000, 46010, "Ann"};
  const RankingEntry bo{8000, 46011, "Bo"};
  const RankingEntry cy{7000, 46012, "Cy"};
  const RankingEntry olderCy{7000, 46001, "Cy"};
  const RankingEntry di{6000, 46013, "Di"};
  const struct {
    const char* what;
    std::vector<RankingEntry> ours, theirs;
    // An index into ours of a result to leave out of the merge; in the last case, index 0 drops
    // Ann, which leaves only theirs' Bo on top.
    std::optional<int> leaveOut;
    std::vector<RankingEntry> merged;  // the top, then the fill-up's
  } cases[] = {
      {"the same ranking", {ann, bo}, {ann, bo}, {}, {ann, bo}},
      {"a result each", {ann, cy}, {bo, cy}, {}, {ann, bo, cy}},
      {"theirs all better", {di}, {ann, bo, cy}, {}, {ann, bo, cy, di}},
      {"one name, two scores", {ann, {8500, 46010, "Ann"}}, {ann}, {}, {ann, {8500, 46010, "Ann"}}},
      {"another day's equal result", {cy}, {olderCy}, {}, {olderCy, cy}},
      {"another name on one day", {cy}, {{7000, 46012, "Bomb"}}, {}, {cy, {7000, 46012, "Bomb"}}},
      {"two equal results of ours stay two", {cy, cy}, {cy}, {}, {cy, cy}},
      {"two of theirs, one of ours", {cy}, {cy, cy}, {}, {cy, cy}},
      {"an unnamed result left out", {ann, bo}, {bo}, 0, {bo}},
  };
  for (const auto& c : cases) {
    // A result held twice by one side stays twice, and a result both sides hold appears as often
    // as the side holding it more often.
    const auto merged = entriesOf(mergeRankings(rankingOf(c.ours), rankingOf(c.theirs), c.leaveOut));
    for (std::size_t i = 0; i < c.merged.size(); ++i) {
      EXPECT_EQ(merged[i], c.merged[i]) << c.what << ", place " << i;
    }
    // The fill-up, held by both, follows as often as one of them holds it.
    std::size_t lows = 0;
    // Filler rows are told apart by name: with 8 places and a top of 3, for example, 5 fillers are
    // expected.
    for (const auto& e : merged) lows += e.name == "Low";
    EXPECT_EQ(lows, kRankingSize - c.merged.size()) << c.what;
    for (int i = 1; i < kRankingSize; ++i) {
      EXPECT_GE(merged[i - 1].score, merged[i].score) << c.what << ", best first";
    }
  }
}

TEST(MergeRankings, FindsAResultWhereTheMergeMovedIt) {
  const RankingEntry mine{7000, 46012, "Zoë"};
  const Ranking merged = mergeRankings(rankingOf({mine}), rankingOf({{9000, 46000, "Ann"}}));
  // Ann's 9000 from theirs takes place 0, so our 7000 moves to place 1.
  EXPECT_EQ(findEntry(merged, mine), 1);
  // Matching compares the name as well as the score and date, so a name that differs in one
  // character is not found.
  EXPECT_EQ(findEntry(merged, {7000, 46012, "Zoe"}), std::nullopt);
}

}  // namespace
}  // namespace kirrik
