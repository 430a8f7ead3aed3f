#pragma once
// The high-score check at the end of a game and the name entry that follows
// a new record.
#include <cstdint>
#include <optional>
#include <string>

#include "scores/ranking.h"

namespace kirrik {

// The name stored when the player confirms an empty name box.
inline constexpr const char* kEmptyNameStandIn = "Bomb";

// What the check did. The rules receive the same two fields as their own
// HighScoreOutcome (rules/ports.h), handed over by the game window
// (window/game_ports.cpp): the rules and the ranking share no header, so that
// each stays free of the other.
struct HighScoreCheck {
  // The result just entered the ranking.
  bool newRecord = false;
  // The index the upward pass last moved an entry to, or 7 when the result
  // entered; empty when the pass moved nothing. With newRecord it is where
  // the new result stands. The game keeps its earlier value when empty.
  std::optional<int> recordPos;
};

// The high-score check `zgF`, run when a game ends. In the unranked mode
// (`modeFlag` true) nothing happens. Otherwise a result above the eighth
// entry replaces it, dated `today` and still carrying the name it pushed out
// until a name is confirmed, and one upward pass of swaps moves it up past
// every lower result; an equal result stays below the older ones.
// `displayValue` is the game's exact display value; one beyond 32 bits is
// stored as the nearest 32-bit value rather than wrapped. The best-score
// label shows label3Text of the ranking afterwards.
HighScoreCheck zgF(Ranking& ranking, int64_t displayValue, bool modeFlag, OleDate today);

// The name box of a new record: shown by the end of a game, with the text
// typed so far.
struct NameEntry {
  bool shown = false;
  std::string text;
};

// Dismisses a pending name entry without storing a name: the new entry keeps
// the name it carries.
void doIamNot(NameEntry& entry);

// What the `ok` button does: the typed name, exactly as typed, or "Bomb" for
// an empty one, becomes the name of entry `recordPos`; the box is emptied
// and hidden. The window then opens the ranking with that row cycling.
void confirmName(NameEntry& entry, Ranking& ranking, int recordPos);

}  // namespace kirrik
