#pragma once
// classIniFile reads and writes keys of one INI settings file (the format of
// engine/profile.h). Reads never fail: a missing, unreadable or oversized
// file, section or key gives the empty text, and ReadError says why. Writes
// replace the file whole (files/whole_file.h), so that a crash, a power cut
// or another process saving at the same time leaves either the old file or
// a new one. A write carries over only the file's own lines, and only from
// the player's own file: a link in its place or another user's file is
// refused, never read into a file of the player's.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/whole_file.h"

namespace kirrik {

// The largest settings file read, in bytes. The program's own is a few
// hundred bytes; a larger file is refused rather than read at any cost.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

class classIniFile {
 public:
  void setINIFileName(std::string New_IniPath) { path_ = std::move(New_IniPath); }
  const std::string& INIFileName() const { return path_; }
  // For a file the program writes (window.ini): reads, too, refuse a link in
  // its place and another user's file, as writes always do. The program's
  // own settings ("\kirrik.ini") belong to whoever installed it.
  void readPlayersFileOnly() { readOwnership_ = Ownership::player; }

  // The value with spaces around it and NUL characters removed, or "".
  std::string GetIniKey(std::string_view strSection, std::string_view strKey) const;
  // Why the file gives only empty values: it is missing, is not a regular
  // file, is larger than kMaxSettingsBytes or cannot be read. The message
  // names the file; nothing when the file reads.
  std::optional<std::string> ReadError() const;

  // The program writes the windows' placement (app/window_placement.h) with it.
  // Creates the file, the section and the key as needed. A section, key or
  // value with a line break is refused, since it would start a line of its
  // own. Returns nothing on success, else a message naming the file; a
  // write that fails or is refused leaves the file as it was.
  [[nodiscard]] std::optional<std::string> WriteIniKey(std::string_view strSection,
                                                       std::string_view strKey,
                                                       std::string_view strValue) const;
  // Removing from a missing file, or what is not there, is no error.
  [[nodiscard]] std::optional<std::string> DelIniKey(std::string_view SectionName,
                                                     std::string_view KeyWord) const;
  [[nodiscard]] std::optional<std::string> DelIniSec(std::string_view SectionName) const;

  // Design only: the engine's design lists it; the program does not call it.
  // Joins a folder and a file name the Windows way, with exactly one
  // backslash between them: trailing backslashes of the folder and leading
  // ones of the name are dropped first.
  static std::string CombinePath(std::string_view folder, std::string_view file);

 private:
  // Applies `change` to the file's text and replaces the file if it changed;
  // a missing file counts as empty when `create` is set, else is left alone.
  template <typename Change>
  std::optional<std::string> rewrite(Change change, bool create) const;

  std::string path_;
  Ownership readOwnership_ = Ownership::anyone;
};

}  // namespace kirrik
