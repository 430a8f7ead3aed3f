#pragma once
// The kept game: an unfinished game written when the program ends, so that
// the player finds it again the next time they pick its mode. This is the
// file's format, as pure functions over bytes; resume/kept_game.h reads and
// writes it on disk.
//
// Layout, all integers little-endian:
//   offset  size  field
//        0     8  "KIRRIKGM", which tells a kept game from any other file
//        8     2  version, 1 (a file of a later version is not read)
//       10     1  mode: 0 the ranked one, 1 the unranked one
//       11     1  stage: 1 a board in play, 2 a board cleared, the cover
//                 waiting for the click that deals the next one
//       12     4  n, the length of the sections that follow (at most
//                 kMaxSectionBytes)
//       16     n  sections, each a 4-letter tag, a 4-byte length and that
//                 many bytes; a tag this version does not know is skipped,
//                 so that a later addition (such as a longer undo history)
//                 needs no new version and leaves older readers the game
//   16 + n     4  CRC-32 (the one of zlib and PNG) of every byte before it
//
// The sections of version 1:
//   "GAME" (always): the game state, in this order: board (256 int16, row 0
//     first, column 0 first), undoBoard (the same), score (int32), undoScore
//     (int32), boardsCleared, boardMoves, blastBombs, blastOthers,
//     recordPos, musicTrack (int16 each), newRecord (1 byte).
//   "ACCT" (written since the board's account was kept): boardStartScore
//     (int32), the account's moves and end (int64 each), cleared (1 byte).
//     A file without it gives boardStartScore = score and an empty account:
//     the points of its board's moves before the file are then not counted
//     on the board's end card.
//   "HIST" (the unranked mode, when its history holds a move): m, the moves
//     recorded, and at, where the game stands (uint16 each, at <= m <= 256),
//     then m + 1 positions (a board as above, score int32, boardMoves and
//     boardsCleared int16 each), then the m moves' cells (int16, 0 to 255).
//     A ranked file's HIST is skipped: that mode has one step of undo only.
// Every value is checked against what a running game can hold, so that a
// file that passes the checksum but was made by hand cannot put the rules
// outside their invariants.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/game_state.h"
#include "rules/history.h"

namespace kirrik {

// Where the kept game stood: on a board in play, or on a cleared board whose
// cover panel deals the next board when clicked.
enum class KeptStage : uint8_t { kPlaying = 1, kBoardCleared = 2 };

struct KeptGame {
  GameState state;  // gameRunning is always true: an ended game is not kept
  KeptStage stage = KeptStage::kPlaying;
  MoveHistory history;  // the unranked mode's moves on the board in play

  bool operator==(const KeptGame&) const = default;
};

inline constexpr uint16_t kGameFileVersion = 1;
// Room for the sections of later versions, far beyond what version 1 writes
// (some 135 kilobytes with the longest history a board can have).
inline constexpr size_t kMaxSectionBytes = 1 << 20;
inline constexpr size_t kGameFileHeaderBytes = 16;
inline constexpr size_t kMaxGameFileBytes = kGameFileHeaderBytes + kMaxSectionBytes + 4;

// The file's bytes for a running game.
std::string encodeGame(const KeptGame& game);

struct GameFileRead {
  std::optional<KeptGame> game;
  std::string refusal;  // why there is no game, in words; empty with one
};

// Reads a kept game of the given mode (true the unranked one) from a file's
// bytes. A file that is cut short or too long, of another kind, version or
// mode, with a wrong checksum or with a value no running game holds is
// refused with its reason.
GameFileRead decodeGame(std::string_view bytes, bool unranked);

// The checksum the last four bytes hold: CRC-32 of `bytes`.
uint32_t gameFileChecksum(std::string_view bytes);

}  // namespace kirrik
