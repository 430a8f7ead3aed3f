/*
 * Ties the kept game's byte format to files in the record folder. readKeptGame loads and decodes,
 * releaseKeptGame removes a ranked file once its game is taken, and takeKeptGame does both;
 * keepGame and discardKeptGame write or remove the file. Each failure comes back as a sentence
 * naming the file.
 */
#include "resume/kept_game.h"

#include <system_error>

#include "files/whole_file.h"

namespace kirrik {
namespace {

std::string ignored(const std::filesystem::path& file, const std::string& reason) {
  return "the kept game " + file.string() + " was ignored: " + reason;
}

}  // namespace

std::filesystem::path keptGameFile(const std::filesystem::path& folder, bool unranked) {
  return folder / (unranked ? "unranked.game" : "ranked.game");
}

KeptGameLoad readKeptGame(const std::filesystem::path& file, bool unranked) {
  // The file is the player's own game, never something a link points to.
  const FileRead read = readWholeFile(file, kMaxGameFileBytes, Ownership::player);
  // A missing file is the ordinary case of no kept game and gets no message; any other read error
  // is named.
  if (read.error == std::errc::no_such_file_or_directory) return {};
  if (read.error) return {std::nullopt, ignored(file, read.error.message())};
  GameFileRead decoded = decodeGame(read.bytes, unranked);
  if (!decoded.game) return {std::nullopt, ignored(file, decoded.refusal)};
  return {std::move(decoded.game), {}};
}

std::optional<std::string> releaseKeptGame(const std::filesystem::path& file, bool unranked) {
  if (unranked) return std::nullopt;
  const std::error_code removed = removeFileDurably(file);
  if (!removed) return std::nullopt;
  return ignored(file,
                 "a ranked game is played only once it is removed from the disk, and it could "
                 "not be: " +
                     removed.message());
}

KeptGameLoad takeKeptGame(const std::filesystem::path& file, bool unranked) {
  KeptGameLoad load = readKeptGame(file, unranked);
  // Removal is tried only for a game that was read; a ranked file that cannot be removed drops its
  // game and returns only the message.
  if (load.game) {
    if (auto refusal = releaseKeptGame(file, unranked)) return {std::nullopt, std::move(*refusal)};
  }
  return load;
}

std::optional<std::string> keepGame(const std::filesystem::path& file, const KeptGame& game) {
  const std::error_code error = replaceFileWhole(file, encodeGame(game));
  if (!error) return std::nullopt;
  return "could not keep the game in " + file.string() + ": " + error.message();
}

std::optional<std::string> discardKeptGame(const std::filesystem::path& file) {
  const std::error_code error = removeFileDurably(file);
  if (!error) return std::nullopt;
  return "could not remove the kept game " + file.string() + ": " + error.message();
}

}  // namespace kirrik
