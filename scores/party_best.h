#pragma once
// The best result of Bomb Party, the unranked mode. Its results never enter
// the ranking, so its best is kept apart from the record, in a small file
// of its own beside it ("party.best"): the record's format stays as it was.
// The file is one line that names it and one with the score display's
// value, such as "kirrik party best 1\n12342\n".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kirrik {

// "\party.best" in `folder`, the record's folder.
std::filesystem::path partyBestFile(const std::filesystem::path& folder);

struct PartyBestRead {
  int64_t best = 0;  // 0 when there is none yet, or the file cannot be used
  // Why a file that is there gives no best, naming it; empty otherwise.
  std::string message;
};

// Reads the best from the player's own regular file (a link, another user's
// file, a folder or a pipe is refused by the files layer's reader).
PartyBestRead readPartyBest(const std::filesystem::path& file);

// The file's bytes for a best, and the best a file's bytes hold (nothing
// for bytes that are not such a file).
std::string encodePartyBest(int64_t best);
std::optional<int64_t> decodePartyBest(std::string_view bytes);

// Writes the best whole (files/whole_file.h). Returns nothing on success,
// otherwise a message naming the file and the reason.
[[nodiscard]] std::optional<std::string> savePartyBest(const std::filesystem::path& file,
                                                       int64_t best);

}  // namespace kirrik
