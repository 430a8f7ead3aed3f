/*
 * Checks the text the ranking panel shows. Scores are cut to their last seven characters and names
 * are centred in a 15-character field. Whole rows join place, name, score and date, and the
 * separate columns keep the full name. The newest row's colour cycles through red, green and blue.
 */
#include "scores/ranking_text.h"

#include <gtest/gtest.h>

namespace kirrik {
namespace {

// A fixed day, so that rows built from defaultRanking show a known date.
const OleDate kToday = oleDateFromCivil({2026, 12, 13});

TEST(RankingText, ScoresShowAsTheirLastSevenCharacters) {
  const struct {
    int32_t score;
    const char* text;
  } cases[] = {
      {18000, "0018000"}, {0, "000000"},          {5, "000005"},
      {2001, "0002001"},  {123456789, "3456789"}, {-110, "000-110"},
  };
  for (const auto& c : cases) EXPECT_EQ(rankingScoreText(c.score), c.text) << c.score;
  // The default ranking's top score is 18000, and label3Text shows it as that score's text.
  EXPECT_EQ(label3Text(defaultRanking(kToday)), "0018000");
}

TEST(RankingText, NamesAreCentredInFifteenCharacters) {
  const struct {
    const char* name;
    const char* field;
  } cases[] = {
      {"Quenzaroth", "   Quenzaroth  "},
      {"", "               "},
      {"   ", "               "},
      {"  Ann ", "       Ann     "},
      {"A", "        A      "},
      {"ABCDEFGHIJKLMN", " ABCDEFGHIJKLMN"},
      {"ABCDEFGHIJKLMNO", " ABCDEFGHIJKLMN"},
      {"ABCDEFGHIJKLMNOPQRST", "CDEFGHIJKLMNOPQ"},
      // Counted in characters, not bytes.
      {"Zo\xC3\xAB", "       Zo\xC3\xAB     "},
      {"\xE6\x9D\xB1\xE4\xBA\xAC", "       \xE6\x9D\xB1\xE4\xBA\xAC      "},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
  };
  // Names are trimmed before centring, and the left side takes the larger share of the spare room:
  // 10 characters leave 5 spaces, 3 before and 2 after, and one character leaves 14, 8 before and
  // 6 after. A 15-character name gives up its last character to a leading space.
  for (const auto& c : cases) EXPECT_EQ(rankingNameField(c.name), c.field) << c.name;
}

TEST(RankingText, RowsJoinPlaceNameScoreAndDate) {
  Ranking ranking = defaultRanking(kToday);
  ranking.names[6] = "ABCDEFGHIJKLMNO";
  ranking.scores[6] = 123456789;
  ranking.dates[6] = 0;
  ranking.names[7] = "";
  // Each row is the place, a space, the name field, a space, the score text, a space and the date;
  // day 0 shows as 1899-12-30, and an empty name shows as blanks.
  EXPECT_EQ(rankingRowText(ranking, 0), "1.   Quenzaroth   0018000 2026-12-13");
  EXPECT_EQ(rankingRowText(ranking, 6), "7. ABCDEFGHIJKLMN 3456789 1899-12-30");
  EXPECT_EQ(rankingRowText(ranking, 7), "8.                0002000 2026-12-13");
  // The panel's columns: the same pieces, the name whole and trimmed.
  ranking.names[5] = "  Ann Lee ";
  // Columns trim the name and keep it whole, where the row cuts ABCDEFGHIJKLMNO to fit fifteen
  // characters.
  const RankingColumns row = rankingColumns(ranking, 5);
  EXPECT_EQ(row.place, "6.");
  EXPECT_EQ(row.name, "Ann Lee");
  EXPECT_EQ(row.score, rankingScoreText(ranking.scores[5]));
  EXPECT_EQ(row.date, "2026-12-13");
  EXPECT_EQ(rankingColumns(ranking, 6).name, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(rankingColumns(ranking, 6).score, "3456789");
}

TEST(RankingText, NewestRowCyclesRedGreenBlue) {
  const struct {
    uint32_t from;
    uint32_t to;
  } cases[] = {
      {kRowRed, kRowGreen},  {kRowGreen, kRowBlue}, {kRowBlue, kRowRed},
      {0x000000, kRowGreen}, {0x123456, kRowGreen},
  };
  // Any colour outside the cycle, black included, restarts the cycle at green.
  for (const auto& c : cases) EXPECT_EQ(nextRowColour(c.from), c.to) << std::hex << c.from;
  // Red sits in the low byte and blue in the third, so these values are 0x0000FF, 0x00FF00 and
  // 0xFF0000.
  EXPECT_EQ(kRowRed, 255u);
  EXPECT_EQ(kRowGreen, 65280u);
  EXPECT_EQ(kRowBlue, 16711680u);
}

}  // namespace
}  // namespace kirrik
