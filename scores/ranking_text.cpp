/*
 * Turns a ranking into the texts the best-score label and the panel show. Scores are zero-padded
 * to seven characters, and names are centred by code points. Rows and columns are built from the
 * same pieces, alongside the place wording and the newest row's colour step.
 */
#include "scores/ranking_text.h"

#include <cassert>

#include "text/utf8.h"

namespace kirrik {
namespace {

constexpr size_t kNameFieldWidth = 15;

std::string_view trimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string rankingScoreText(int32_t score) {
  const std::string padded = "00000" + std::to_string(score);
  // 2000 gives "000002000", nine characters, which is cut to its last seven, "0002000". A score of
  // 1 gives "000001", which is under seven characters and is kept whole.
  return padded.substr(padded.size() > 7 ? padded.size() - 7 : 0);
}

std::string label3Text(const Ranking& ranking) { return rankingScoreText(ranking.scores[0]); }

std::string rankingNameField(std::string_view name) {
  const std::string_view trimmed = trimSpaces(name);
  const std::string padded = "        " + std::string(trimmed) + "       ";
  // The slice starts at half the trimmed length, which centres the name. "Ann" (3 characters) is
  // padded to 18 characters and sliced 15 from index 1, giving 7 spaces, "Ann" and 5 spaces.
  return std::string(characterSlice(padded, characterCount(trimmed) / 2, kNameFieldWidth));
}

std::string rankingRowText(const Ranking& ranking, int index) {
  assert(index >= 0 && index < kRankingSize);
  return std::to_string(index + 1) + "." + rankingNameField(ranking.names[index]) + " " +
         rankingScoreText(ranking.scores[index]) + " " + dateText(ranking.dates[index]);
}

RankingColumns rankingColumns(const Ranking& ranking, int index) {
  assert(index >= 0 && index < kRankingSize);
  return {std::to_string(index + 1) + ".", std::string(trimSpaces(ranking.names[index])),
          rankingScoreText(ranking.scores[index]), dateText(ranking.dates[index])};
}

std::string placeText(int recordPos) {
  if (recordPos == 0) return "New record!";
  const int place = recordPos + 1;
  // Places 4 to 8 all take "th". recordPos 0 has already returned above.
  const char* suffix = place == 2 ? "nd" : place == 3 ? "rd" : "th";
  return std::to_string(place) + suffix + " place";
}

uint32_t nextRowColour(uint32_t colour) {
  switch (colour) {
    case kRowRed:
      return kRowGreen;
    case kRowGreen:
      return kRowBlue;
    case kRowBlue:
      return kRowRed;
    default:
      return kRowGreen;
  }
}

}  // namespace kirrik
