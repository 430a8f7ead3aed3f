#include "engine/ini_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "engine/profile.h"

namespace kirrik {
namespace {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

// Writes `text` to a new file beside `path`, then renames it over `path`.
void replaceFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace

std::string classIniFile::GetIniKey(std::string_view strSection, std::string_view strKey) const {
  const std::optional<std::string> text = readFile(path_);
  if (!text) return {};
  const std::optional<std::string> value = profileValue(*text, strSection, strKey);
  if (!value) return {};
  std::string result;
  for (char c : *value) {
    if (c != '\0') result += c;
  }
  const std::size_t first = result.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return result.substr(first, result.find_last_not_of(' ') - first + 1);
}

template <typename Change>
void classIniFile::rewrite(Change change, bool create) const {
  std::error_code ec;
  const bool exists = std::filesystem::exists(path_, ec);
  if (!exists && !create) return;
  std::optional<std::string> text = exists ? readFile(path_) : std::string();
  if (!text) return;  // unreadable: leave it as it is
  const std::string changed = change(*text);
  if (changed != *text || !exists) replaceFile(path_, changed);
}

void classIniFile::WriteIniKey(std::string_view strSection, std::string_view strKey,
                               std::string_view strValue) const {
  rewrite([&](const std::string& t) { return profileWithValue(t, strSection, strKey, strValue); },
          true);
}

void classIniFile::DelIniKey(std::string_view SectionName, std::string_view KeyWord) const {
  rewrite([&](const std::string& t) { return profileWithoutKey(t, SectionName, KeyWord); }, false);
}

void classIniFile::DelIniSec(std::string_view SectionName) const {
  rewrite([&](const std::string& t) { return profileWithoutSection(t, SectionName); }, false);
}

std::string classIniFile::CombinePath(std::string_view folder, std::string_view file) {
  while (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
  while (!file.empty() && file.front() == '\\') file.remove_prefix(1);
  return std::string(folder) + "\\" + std::string(file);
}

}  // namespace kirrik
