#include "scores/party_best.h"

#include <charconv>
#include <string>
#include <system_error>

#include "files/whole_file.h"

namespace kirrik {
namespace {

constexpr std::string_view kFirstLine = "kirrik party best 1\n";
// The first line and a 64-bit number with its sign and line end, and room
// to spare: anything longer is not the game's file.
constexpr std::size_t kMaxPartyBestBytes = 64;

}  // namespace

std::filesystem::path partyBestFile(const std::filesystem::path& folder) {
  return folder / "party.best";
}

std::string encodePartyBest(int64_t best) {
  return std::string(kFirstLine) + std::to_string(best) + "\n";
}

std::optional<int64_t> decodePartyBest(std::string_view bytes) {
  if (!bytes.starts_with(kFirstLine)) return std::nullopt;
  std::string_view number = bytes.substr(kFirstLine.size());
  if (!number.ends_with('\n')) return std::nullopt;
  number.remove_suffix(1);
  int64_t best = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), best);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  // Only the writer's own form: no sign but a minus, no leading zero.
  if (std::to_string(best) != number) return std::nullopt;
  return best;
}

PartyBestRead readPartyBest(const std::filesystem::path& file) {
  const FileRead read = readWholeFile(file, kMaxPartyBestBytes, Ownership::player);
  if (read.error == std::errc::no_such_file_or_directory) return {};
  const std::string ignored = "the best of Bomb Party in " + file.string() + " was ignored: ";
  if (read.error) return {0, ignored + read.error.message()};
  const std::optional<int64_t> best = decodePartyBest(read.bytes);
  if (!best) return {0, ignored + "it is not a best result of Bomb Party"};
  return {*best, {}};
}

std::optional<std::string> savePartyBest(const std::filesystem::path& file, int64_t best) {
  const std::error_code error = replaceFileWhole(file, encodePartyBest(best));
  if (!error) return std::nullopt;
  return "could not save the best of Bomb Party in " + file.string() + ": " + error.message();
}

}  // namespace kirrik
