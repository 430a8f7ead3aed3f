#pragma once
// The score record file "\mirvak.src": the ranking and the player's sound
// settings, kept between runs in the program's folder.
//
// Layout, all little-endian, with no header, version or padding:
//   8 scores (int32), 8 dates (double), 8 names (uint16 byte count, then the
//   name's bytes in UTF-8), reserved (int32), music switch (int16), sound
//   switch (int16), effect volume bar width (int32), music volume bar width
//   (int32).
// Bytes after the last field are ignored. Names that are not valid UTF-8
// (files of older versions) are read as Windows-1252.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "scores/ranking.h"

namespace kirrik {

// The flag values of the file and of the game: -1 true, 0 false.
inline constexpr int16_t kFlagOn = -1;
inline constexpr int16_t kFlagOff = 0;

// Width of a volume bar, in pixels, before the player has moved it.
inline constexpr int32_t kDesignBarWidth = 30;

// Everything the file holds. The defaults are the program's values at start,
// before any file is read.
struct ScoreRecord {
  Ranking ranking;
  // Meaningless to the game; carried from read to write unchanged.
  int32_t reserved = 0;
  int16_t musicOn = kFlagOn;
  int16_t soundOn = kFlagOn;
  // Volume bar widths in pixels, 1 to 50 once set; the volume is twice the
  // width. Taken from the file as they stand.
  int32_t effectBarWidth = kDesignBarWidth;
  int32_t musicBarWidth = kDesignBarWidth;

  bool operator==(const ScoreRecord&) const = default;
};

// The longest name the file can hold, in bytes.
inline constexpr size_t kMaxNameBytes = 0xFFFF;

// The longest meaningful file; readers look at no more than this.
inline constexpr size_t kMaxRecordBytes = 96 + kRankingSize * (2 + kMaxNameBytes) + 16;

// The file's bytes for a record. A name longer than the file can hold (only
// possible after a damaged file was read) is cut at a character boundary.
std::string encodeRecord(const ScoreRecord& record);

// The full read over a file's bytes: the top score is cleared, then every
// field is read in file order until one is not wholly there; that field and
// all after it keep their value from `current`. A top score of 0 then brings
// in defaultRanking(today), while the settings read still apply.
ScoreRecord readFullRecord(std::string_view bytes, ScoreRecord current, OleDate today);

// The title screen's read over a file's bytes: only the ranking, the reserved
// value and the music switch, with no defaults; fields that are not wholly
// there keep their value from `current`.
ScoreRecord readTitleRecord(std::string_view bytes, ScoreRecord current);

// Whether the bytes can be a record: every date wholly there is a whole day
// that an OLE date can name. The game only ever stores whole days, while
// random bytes read as dates are fractions, far-off years or not numbers
// at all (a file of other content, or one damaged on the disk). Scores and
// names say nothing: any value is one a record may hold.
bool plausibleRecord(std::string_view bytes);

// What the full read found on the disk.
enum class RecordFileState {
  kMissing,     // no file: the defaults, and the first save makes it
  kRead,        // read (a file cut short gives what it holds)
  kUnreadable,  // there, but it cannot be read: never to be written over
  kDamaged,     // read, but its bytes cannot be a record: kept, and not used
};

struct RecordFileRead {
  // What loadSCO gives: for a file that is unreadable or damaged, what an
  // empty one gives.
  ScoreRecord record;
  RecordFileState state = RecordFileState::kMissing;
  // Why the file is unreadable or damaged, naming it; else empty.
  std::string problem;
  // The ranking as the file holds it, when it holds all of it and its top
  // score is not 0 (with no defaults brought in): what a save merges.
  std::optional<Ranking> fileRanking;
};

// The full read of the record file, telling a missing file from one that
// cannot be read or is damaged.
RecordFileRead readRecordFile(const std::filesystem::path& file, ScoreRecord current,
                              OleDate today);

// The full read of the record file, done when the game window loads. A file
// that is missing, cannot be read or is damaged gives what an empty one
// gives. The caller refreshes the best-score label afterwards.
ScoreRecord loadSCO(const std::filesystem::path& file, ScoreRecord current, OleDate today);

// The title screen's read of the record file; a missing or damaged file
// changes nothing.
ScoreRecord loadSCOForTitle(const std::filesystem::path& file, ScoreRecord current);

// Writes the whole record file with replaceFileWhole (files/whole_file.h):
// a failure at any point, a crash or a power cut leaves the old file or the
// new one, and saves that run at the same time each leave a whole file.
// Returns nothing on success, otherwise a message that names the file and
// the reason.
[[nodiscard]] std::optional<std::string> saveSCO(const std::filesystem::path& file,
                                                 const ScoreRecord& record);

}  // namespace kirrik
