#pragma once
// The words the game window writes over its pictures about the game in
// play: the mode and the board on the side panel, the notices over the
// board and the exit screen's word about the game. They are text, never
// painted into a picture, so that a translation changes them here alone.
#include <string>

namespace kirrik::words {

// The mode's badge on the side panel.
inline constexpr char kBombParty[] = "Bomb Party";
inline constexpr char kRanked[] = "Ranked";

// The number of the board in play (the first is 1), beside the badge.
inline std::string boardNumber(int number) { return "Board " + std::to_string(number); }

// The notice over the board of a game kept from the last run.
inline constexpr char kRankedResumed[] = "Ranked game resumed";
inline constexpr char kRankedResumedOnce[] = "It can be resumed once.";
inline constexpr char kPartyResumed[] = "Bomb Party game resumed";
inline constexpr char kPartyResumedUndo[] = "Undo reaches as far back as before.";

// H in the ranked mode, where no hint is given.
inline constexpr char kNoHints[] = "No hints in a ranked game";
inline constexpr char kNoHintsWhy[] = "Press H in Bomb Party for a hint.";

// The exit screen, under its word about the ranking, when the game in
// play will be kept.
inline constexpr char kGameKept[] = "So will the game you are playing.";

}  // namespace kirrik::words
