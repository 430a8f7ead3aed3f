#pragma once
// The texts and colours that show the ranking: the best-score label and the
// eight rows of the ranking panel, whose newest row cycles through colours.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "scores/ranking.h"

namespace kirrik {

// A score as the game shows it: the rightmost 7 characters of "00000"
// followed by its decimal digits, so 18000 gives "0018000", 5 gives "000005"
// and a score of more than 7 digits its last 7.
std::string rankingScoreText(int32_t score);

// The best-score label: rankingScoreText of the top entry.
std::string label3Text(const Ranking& ranking);

// A name centred in a field of 15 characters (UTF-8 code points): spaces
// around it trimmed, then placed behind 8 - (length div 2) spaces and padded
// with spaces, a longer name losing characters at both ends.
std::string rankingNameField(std::string_view name);

// Row `index` (0 to 7) of the ranking as the design writes it: place and
// ".", the name field, a space, the score, a space, the date as
// year-month-day. The panel shows the same pieces in columns
// (rankingColumns).
std::string rankingRowText(const Ranking& ranking, int index);

// Row `index` of the ranking as the panel lays it out, in columns: the
// place ("1."), the name with the spaces around it trimmed, the score and
// the date, each as in rankingRowText.
struct RankingColumns {
  std::string place;
  std::string name;
  std::string score;
  std::string date;
};
RankingColumns rankingColumns(const Ranking& ranking, int index);

// Where a result entered the ranking (0 = best), as the end of the game
// says it: "New record!" for the first place, "2nd place" to "8th place".
std::string placeText(int recordPos);

// Row colours as 0x00BBGGRR. Rows are red; after a name is confirmed, the
// newest entry's row steps red, green, blue, red and so on.
inline constexpr uint32_t kRowRed = 0x0000FF;
inline constexpr uint32_t kRowGreen = 0x00FF00;
inline constexpr uint32_t kRowBlue = 0xFF0000;

// Time between two colour steps of the newest row.
inline constexpr std::chrono::milliseconds kRowColourInterval{80};

// One step of the newest row's colour cycle (a tick of `Timer2`): red to
// green, green to blue, blue to red, any other colour to green.
uint32_t nextRowColour(uint32_t colour);

}  // namespace kirrik
