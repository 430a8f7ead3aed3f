#include "app/language_file.h"

#include <vector>

#include "files/whole_file.h"
#include "platform/app_path.h"
#include "scores/text_encoding.h"
#include "text/utf8.h"

namespace kirrik {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Texts quoted in an error message are cut to this many bytes.
constexpr size_t kQuoteLength = 40;

// Splits off at most `count` lines; a line ends at CR or CR LF. A last line
// without an ending counts when it holds anything.
std::vector<std::string_view> splitLines(std::string_view text, size_t count) {
  std::vector<std::string_view> lines;
  while (!text.empty() && lines.size() < count) {
    const size_t end = text.find('\r');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  }
  return lines;
}

// The text after the first two characters of a valid UTF-8 line.
std::string_view afterTwoCharacters(std::string_view line) {
  return line.substr(firstCharacters(line, 2).size());
}

std::optional<std::uint8_t> parseFlag(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  line = line.substr(first, line.find_last_not_of(" \t") - first + 1);
  int value = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 255) return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

std::string quote(std::string_view text) {
  if (text.size() <= kQuoteLength) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(cutToBytes(text, kQuoteLength)) + "...\"";
}

LanguageFileResult failure(const std::string& fileName, int line, const std::string& what) {
  return {std::nullopt, fileName + ", line " + std::to_string(line) + ": " + what};
}

}  // namespace

LanguageFileResult parseLanguageFile(std::string_view bytes, const std::string& fileName) {
  if (bytes.starts_with(kUtf8Bom)) bytes.remove_prefix(kUtf8Bom.size());
  // The encoding is judged on the lines that are read, as one text: CR is the
  // same byte in both encodings, so the lines can be split after decoding.
  const auto rawLines = splitLines(bytes, kLanguageFileLines);
  std::string joined;
  for (const auto line : rawLines) {
    joined += line;
    joined += '\r';
  }
  const std::string text = decodeUtf8OrCp1252(joined);
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\r', start);
    lines.push_back(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }

  if (lines.size() < static_cast<size_t>(kLanguageFileLines)) {
    return failure(fileName, static_cast<int>(lines.size()) + 1,
                   "the file ends here, but a language file has " +
                       std::to_string(kLanguageFileLines) + " lines: a number and 90 texts");
  }
  const auto flag = parseFlag(lines[0]);
  if (!flag) {
    return failure(fileName, 1, quote(lines[0]) + " is not a whole number from 0 to 255");
  }
  LanguageTexts texts;
  texts.lngFlag = *flag;
  for (int i = 0; i + 1 < kLanguageFileLines; ++i) {
    texts.lngText[i] = std::string(afterTwoCharacters(lines[i + 1]));
  }
  return {std::move(texts), {}};
}

LanguageFileResult readLanguageFile(const std::filesystem::path& appFolder) {
  const auto path = mapAppPath(appFolder, "\\sound\\mylng.cfg");
  // 91 short lines: about 3 KB in English, and a translation into a script
  // of three-byte letters with longer texts stays far below 256 KiB.
  constexpr std::size_t kMaxLanguageBytes = 256 << 10;
  const FileRead read = readWholeFile(path, kMaxLanguageBytes);
  if (read.error) {
    return {std::nullopt, path.string() + ": the language file cannot be read: " + read.error.message()};
  }
  return parseLanguageFile(read.bytes, path.string());
}

}  // namespace kirrik
