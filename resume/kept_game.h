#pragma once
// The kept game on disk: one file per mode in the record's folder, written
// whole when the program ends in the middle of a game and read when the
// player next picks that mode.
//
// A kept game of the ranked mode is removed from the disk once the game
// window has loaded, as its board goes on the screen and before its first
// move: a program killed after a bad move then finds no earlier position to
// go back to, and a kill between then and the next orderly end loses the
// game rather than letting it be played twice; a window that cannot load (a
// damaged picture) leaves it on the disk for the next start. The
// unranked mode's file stays until the program next ends in order (which
// replaces or removes it): its results enter no ranking, so nothing is won
// by going back, and a crash then loses nothing of a casual game.
#include <filesystem>
#include <optional>
#include <string>

#include "resume/game_file.h"

namespace kirrik {

// "\ranked.game" or "\unranked.game" in `folder`, the record's folder.
std::filesystem::path keptGameFile(const std::filesystem::path& folder, bool unranked);

struct KeptGameLoad {
  std::optional<KeptGame> game;
  // Why a file that is there was not taken, naming it; empty when there is
  // no file or when the game was taken. The program prints it and goes on.
  std::string message;
};

// Reads the kept game of a mode from its file, taking only the player's own
// regular file (a link, another user's file, a folder or a named pipe is
// refused without being followed or waited on) of at most kMaxGameFileBytes
// bytes (files/whole_file.h's readWholeFile). The file stays: this is
// the read of tools.
KeptGameLoad readKeptGame(const std::filesystem::path& file, bool unranked);

// Takes a game read with readKeptGame off the disk as it is played: a ranked
// game's file is removed, an unranked one's stays. Returns why a ranked game
// must not be played, naming the file: it could not be removed.
[[nodiscard]] std::optional<std::string> releaseKeptGame(const std::filesystem::path& file,
                                                         bool unranked);

// readKeptGame and releaseKeptGame at once; a ranked game that cannot be
// removed is not taken.
KeptGameLoad takeKeptGame(const std::filesystem::path& file, bool unranked);

// Writes the game whole (files/whole_file.h). Returns nothing on success,
// otherwise a message naming the file and the reason.
[[nodiscard]] std::optional<std::string> keepGame(const std::filesystem::path& file,
                                                  const KeptGame& game);

// Removes the kept game, if there is one, so that the removal lasts through
// a power cut. Returns a message naming the file when it cannot.
[[nodiscard]] std::optional<std::string> discardKeptGame(const std::filesystem::path& file);

}  // namespace kirrik
