#pragma once
// classIniFile reads and writes keys of one INI settings file (the format of
// engine/profile.h). Reads never fail: a missing file, section or key gives
// the empty text. Writes replace the file as a whole through a new file and
// a rename, so that a crash leaves either the old file or the new one.
#include <string>
#include <string_view>

namespace kirrik {

class classIniFile {
 public:
  void setINIFileName(std::string New_IniPath) { path_ = std::move(New_IniPath); }
  const std::string& INIFileName() const { return path_; }

  // The value with spaces around it and NUL characters removed, or "".
  std::string GetIniKey(std::string_view strSection, std::string_view strKey) const;
  // Creates the file, the section and the key as needed. A write that fails
  // leaves the file as it was; nothing is reported.
  void WriteIniKey(std::string_view strSection, std::string_view strKey,
                   std::string_view strValue) const;
  void DelIniKey(std::string_view SectionName, std::string_view KeyWord) const;
  void DelIniSec(std::string_view SectionName) const;

  // Joins a folder and a file name the Windows way, with exactly one
  // backslash between them: trailing backslashes of the folder and leading
  // ones of the name are dropped first.
  static std::string CombinePath(std::string_view folder, std::string_view file);

 private:
  // Applies `change` to the file's text and replaces the file if it changed;
  // a missing file counts as empty when `create` is set, else is left alone.
  template <typename Change>
  void rewrite(Change change, bool create) const;

  std::string path_;
};

}  // namespace kirrik
