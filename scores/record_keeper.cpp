/*
 * Reads the score record file once as the game opens, remembering how it was found and what the
 * player must be told. It then writes a merged ranking on each save. `open` sets `state_` and
 * `notice_` from `readRecordFile`. `save` reads the file again under a lock on its folder, merges
 * the file's ranking with the game's, and writes the result through `saveSCO`. If the file is
 * damaged, `setDamagedFileAside` renames it first. `state_` is shared: `kUnreadable` from `open`
 * stops every later save, and a successful save sets it to `kRead`.
 */
#include "scores/record_keeper.h"

#include <system_error>
#include <utility>

#include "files/folder_guard.h"
#include "scores/ranking_merge.h"

namespace kirrik {

namespace fs = std::filesystem;

ScoreRecord RecordKeeper::open(ScoreRecord current, OleDate today) {
  // With no file, `state_` and `notice_` are left untouched, so `notice()` stays empty.
  if (file_.empty()) return readFullRecord({}, std::move(current), today);
  RecordFileRead read = readRecordFile(file_, std::move(current), today);
  // `save` relies on this value: `kUnreadable` disables saving, and `kDamaged` keeps an
  // unconfirmed save silent.
  state_ = read.state;
  switch (state_) {
    case RecordFileState::kUnreadable:
      notice_ = read.problem +
                " The game goes on with the default ranking and does not save it, so that "
                "the file stays as it is.";
      break;
    case RecordFileState::kDamaged:
      notice_ = read.problem +
                " It is kept as it is: the game shows the default ranking, and when a new "
                "result enters it, the damaged file is set aside as " +
                file_.filename().string() + ".damaged.";
      break;
    case RecordFileState::kMissing:
    case RecordFileState::kRead:
      // A file that was read, or is absent, still needs a folder the game can write in. A failing
      // check is told now, but saves are still tried.
      if (const std::error_code error = checkWritableFolder(file_.parent_path())) {
        notice_ = "The ranking cannot be saved in " + file_.parent_path().string() + ": " +
                  error.message() + ". Results and settings are lost when the game ends.";
      }
      break;
  }
  return std::move(read.record);
}

std::optional<std::string> RecordKeeper::save(ScoreRecord& record, OleDate today,
                                              std::optional<int> unnamed, bool resultConfirmed) {
  // A file the player cannot read may hold anything: it is never written.
  if (file_.empty() || state_ == RecordFileState::kUnreadable) return std::nullopt;
  // The lock is held until `save` returns, so the re-read, the merge and the write all happen
  // under it.
  const FolderLock lock = FolderLock::take(file_.parent_path());
  // Reading again picks up results another copy of the game saved since `open`.
  const RecordFileRead now = readRecordFile(file_, record, today);
  if (now.state == RecordFileState::kUnreadable) {
    return now.problem + " The ranking was not saved over it.";
  }
  if (now.state == RecordFileState::kDamaged) {
    // Only a result of the player's own is worth more than the damaged file;
    // until then it stays as the player was told at the start.
    if (!resultConfirmed) {
      // Damage already reported at `open` needs no new message. A file damaged since then is
      // reported.
      if (state_ == RecordFileState::kDamaged) return std::nullopt;
      return now.problem + " The ranking was not saved over it.";
    }
    // A failed rename ends the save with its message, and nothing is written.
    if (auto error = setDamagedFileAside()) return error;
  }

  // Only `written` is saved. `record` changes only after the write succeeds.
  ScoreRecord written = record;
  if (now.fileRanking) {
    written.ranking = mergeRankings(record.ranking, *now.fileRanking, unnamed);
  } else if (unnamed) {
    // Nothing to merge with: the default ranking fills the place of the
    // result not written yet.
    written.ranking = mergeRankings(record.ranking, defaultRanking(today), unnamed);
  }
  // On a failed write, `state_` and `record` stay as they were.
  if (auto error = saveSCO(file_, written)) return error;
  state_ = RecordFileState::kRead;
  // While a name is being typed, `record` keeps its own ranking, so the entry being typed stays
  // where the game shows it.
  if (!unnamed) record.ranking = written.ranking;
  return std::nullopt;
}

std::optional<std::string> RecordKeeper::setDamagedFileAside() {
  // The name for `n` is 1 is `.damaged`; for `n` is 3 it is `.damaged-3`. Names already taken are
  // skipped up to `n` is 1000.
  for (int n = 1;; ++n) {
    fs::path aside = file_;
    aside += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
    std::error_code error;
    // `symlink_status` counts a link at the name as taken even when it points nowhere. A failing
    // status check also ends the loop with its error.
    if (fs::symlink_status(aside, error).type() != fs::file_type::not_found) {
      if (!error && n < 1000) continue;
      // When every name up to 1000 is taken, the reason given is `file_exists`.
      if (!error) error = std::make_error_code(std::errc::file_exists);
    } else {
      fs::rename(file_, aside, error);
      if (!error) return std::nullopt;
    }
    return "Could not set the damaged ranking " + file_.string() + " aside as " +
           aside.string() + ": " + error.message() + ". The ranking was not saved.";
  }
}

}  // namespace kirrik
