#pragma once
// The record file as a running game keeps it: read when the game window
// opens, then saved the moment something the player earned or set changes
// (a name confirmed, a switch or a volume), and once more at the end.
//
// Each save reads the file again under a lock on its folder and merges the
// rankings (ranking_merge.h), so that a result another copy of the game
// saved meanwhile stays. A file that is there but cannot be read is never
// written over, and a damaged one is set aside, never destroyed, once the
// player has a result worth keeping in its place.
#include <filesystem>
#include <optional>
#include <string>

#include "scores/record_file.h"

namespace kirrik {

class RecordKeeper {
 public:
  // `file` empty: no record is kept (there is no home folder), and every
  // save does nothing.
  explicit RecordKeeper(std::filesystem::path file) : file_(std::move(file)) {}

  // The full read, as loadSCO reads. Afterwards notice() says why the
  // ranking will not be saved, or may fail to be.
  ScoreRecord open(ScoreRecord current, OleDate today);

  // What the player is to be told as the game opens, naming the file and the
  // reason; empty when all is well: an unreadable file (the ranking is then
  // never saved), a damaged one (kept; the default ranking is not saved
  // until a new result is confirmed), a folder the game cannot write in.
  const std::string& notice() const { return notice_; }

  // Saves `record`, merged with what the file holds now; `record` takes the
  // merged ranking too, so that the game shows what the file holds.
  // `unnamed`, the index of a result whose name is still being typed: that
  // result is not written yet, and `record` is left as it is.
  // `resultConfirmed`: the save is for a result the player confirmed, which
  // alone lets a damaged file be set aside for the new one.
  // Returns nothing when saved (or when nothing may be saved, as the player
  // was told at the start), otherwise a message naming the file.
  [[nodiscard]] std::optional<std::string> save(ScoreRecord& record, OleDate today,
                                                std::optional<int> unnamed, bool resultConfirmed);

  RecordFileState state() const { return state_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  // Renames the damaged file to a free name beside it ("<name>.damaged",
  // then "<name>.damaged-2", ...); a message when it cannot.
  std::optional<std::string> setDamagedFileAside();

  std::filesystem::path file_;
  RecordFileState state_ = RecordFileState::kMissing;
  std::string notice_;
};

}  // namespace kirrik
