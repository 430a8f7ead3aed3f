#pragma once
// The language file "\sound\mylng.cfg": the window captions and the web
// address the game opens, kept out of the program so that they can be
// translated.
//
// Line 1 holds a number from 0 to 255; lines 2 to 91 hold one text each,
// whose first two characters are skipped (a label for translators). Lines end
// at CR or CR LF; an LF alone belongs to the text. Whatever follows line 91
// is ignored. The file is UTF-8; a file that is not valid UTF-8 is read as
// Windows-1252, so that files from older tools still show.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kirrik {

inline constexpr int kLanguageTexts = 100;  // entries 90 to 99 stay empty
inline constexpr int kLanguageFileLines = 91;
// The entries the program reads, by their place in lngText.
inline constexpr int kCaptionText = 1;  // the windows' caption
inline constexpr int kWebsiteText = 4;  // the address the website button opens

struct LanguageTexts {
  std::uint8_t lngFlag = 0;                           // 1 hides the gift-page button
  std::array<std::string, kLanguageTexts> lngText{};  // UTF-8
};

// The texts, or a message that names the file and the line at fault.
struct LanguageFileResult {
  std::optional<LanguageTexts> texts;
  std::string error;
};

// Reads "\sound\mylng.cfg" under `appFolder`.
LanguageFileResult readLanguageFile(const std::filesystem::path& appFolder);

// Reads the contents of a language file; `fileName` is for the error message.
LanguageFileResult parseLanguageFile(std::string_view bytes, const std::string& fileName);

}  // namespace kirrik
