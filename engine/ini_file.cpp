/*
 * Implements classIniFile on top of the profile text functions. Each call reads the whole file
 * afresh through readSettings, so nothing is kept between calls. Reads turn any failure into empty
 * text. Writes go through rewrite, which takes the player's own file, applies a text change and
 * replaces the file whole.
 */
#include "engine/ini_file.h"

#include <system_error>

#include "engine/profile.h"
#include "files/whole_file.h"

namespace kirrik {
namespace {

// The settings file's text, or why it cannot be had.
struct SettingsText {
  std::string text;
  std::optional<std::string> error;  // names the file
  bool missing = false;              // no file at all, which writes may create
};

// Only a missing file sets `missing`. A file over kMaxSettingsBytes reads without an error but
// sets `more`, and is refused as an error that writes may not overwrite.
SettingsText readSettings(const std::string& path, Ownership ownership) {
  FileRead read = readRegularFile(path, kMaxSettingsBytes, ownership);
  if (read.error) {
    return {{},
            path + ": the settings file cannot be read: " + read.error.message(),
            read.error == std::errc::no_such_file_or_directory};
  }
  if (read.more) {
    return {{},
            path + ": the settings file is larger than " + std::to_string(kMaxSettingsBytes) +
                " bytes",
            false};
  }
  return {std::move(read.bytes), std::nullopt, false};
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != text.npos; }

}  // namespace

std::string classIniFile::GetIniKey(std::string_view strSection, std::string_view strKey) const {
  const SettingsText file = readSettings(path_, readOwnership_);
  if (file.error) return {};
  const std::optional<std::string> value = profileValue(file.text, strSection, strKey);
  if (!value) return {};
  std::string result;
  // NULs go first, then only spaces are trimmed, not tabs: "  a\0b  " gives "ab".
  for (char c : *value) {
    if (c != '\0') result += c;
  }
  const std::size_t first = result.find_first_not_of(' ');
  // A value of spaces alone reads as empty.
  if (first == std::string::npos) return {};
  return result.substr(first, result.find_last_not_of(' ') - first + 1);
}

std::optional<std::string> classIniFile::ReadError() const {
  return readSettings(path_, readOwnership_).error;
}

template <typename Change>
std::optional<std::string> classIniFile::rewrite(Change change, bool create) const {
  // What is read here goes into the player's new file, so it must be the
  // player's own.
  const SettingsText file = readSettings(path_, Ownership::player);
  // Order matters: a delete on a missing file returns before the error check, so it is no error.
  // An unchanged text skips the write unless the file is missing.
  if (file.missing && !create) return std::nullopt;
  if (file.error && !file.missing) return file.error;
  const std::string changed = change(file.text);
  if (changed == file.text && !file.missing) return std::nullopt;
  if (const std::error_code error = replaceFileWhole(path_, changed)) {
    return path_ + ": the settings file cannot be written: " + error.message();
  }
  return std::nullopt;
}

std::optional<std::string> classIniFile::WriteIniKey(std::string_view strSection,
                                                     std::string_view strKey,
                                                     std::string_view strValue) const {
  // Checked before any read, so a refused value never touches the file.
  if (hasLineBreak(strSection) || hasLineBreak(strKey) || hasLineBreak(strValue)) {
    return path_ + ": a settings section, key or value cannot hold a line break";
  }
  return rewrite(
      [&](const std::string& t) { return profileWithValue(t, strSection, strKey, strValue); },
      true);
}

std::optional<std::string> classIniFile::DelIniKey(std::string_view SectionName,
                                                   std::string_view KeyWord) const {
  return rewrite([&](const std::string& t) { return profileWithoutKey(t, SectionName, KeyWord); },
                 false);
}

std::optional<std::string> classIniFile::DelIniSec(std::string_view SectionName) const {
  return rewrite([&](const std::string& t) { return profileWithoutSection(t, SectionName); },
                 false);
}

// "C:\\game\\" with "\\kirrik.ini" gives "C:\\game\\kirrik.ini"; two empty parts give "\\".
std::string classIniFile::CombinePath(std::string_view folder, std::string_view file) {
  while (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
  while (!file.empty() && file.front() == '\\') file.remove_prefix(1);
  return std::string(folder) + "\\" + std::string(file);
}

}  // namespace kirrik
