/*
 * Writes byte strings as `sound/mylng.cfg` in a scratch folder and checks `readLanguageFile`. The
 * reader must give either the flag and the full text table, or an error naming the file and the
 * faulty line. Cases are built by changing lines of one well-formed file. Separate tests cover a
 * missing file and a folder in its place.
 */
#include "app/language_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <vector>

#include "tests/audio/sound_capture.h"
#include "tests/support/case_name.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

// The first line and the 90 text lines of a well-formed file: "1", then
// "xxtext0" to "xxtext89".
std::vector<std::string> goodLines() {
  std::vector<std::string> lines = {"1"};
  for (int i = 0; i < 90; ++i) lines.push_back("xxtext" + std::to_string(i));
  return lines;
}

// Every line, the last included, gets the ending, which is CR LF unless given.
std::string joined(const std::vector<std::string>& lines, std::string_view ending = "\r\n") {
  std::string out;
  for (const auto& line : lines) out += line + std::string(ending);
  return out;
}

// goodLines() with some lines replaced.
std::string goodFileWith(const std::map<int, std::string>& replaced) {
  auto lines = goodLines();
  // Key 0 replaces the flag line, and key `i` replaces text `i - 1`. So {1, "xxab\ncd"} sets text
  // 0.
  for (const auto& [index, line] : replaced) lines[index] = line;
  return joined(lines);
}

// `texts` is keyed by text index, one less than the key given to `goodFileWith`.
struct Case {
  const char* name;
  std::string bytes;
  int flag;                          // -1: the file is refused
  std::map<int, std::string> texts;  // entries to check besides the rest
  std::string error;                 // for a refused file: the line named
};

// Lets gtest print the case name instead of the raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> cases() {
  auto moreLines = goodLines();
  // The lines after the 91st must be ignored.
  moreLines.insert(moreLines.end(), {"999", "xxextra", ""});
  auto shortFile = goodLines();
  shortFile.pop_back();
  std::string noLastEnding = joined(goodLines());
  // Removes the final CR LF, two bytes.
  noLastEnding.resize(noLastEnding.size() - 2);
  // In "LfAfterCrLfStartsTheNextLine", `substr(12)` skips "1\r\n" and "xxtext0\r\n" (3 plus 9
  // bytes). In "ShortLines", "xyz" leaves "z", and shorter lines give "". In
  // "InvalidUtf8ReadsAsWindows1252", one invalid byte makes the whole file read as Windows-1252,
  // so the valid UTF-8 é in text 1 turns into two characters.
  return {
      {"Exactly91Lines", joined(goodLines()), 1, {}, ""},
      {"LastLineWithoutEnding", noLastEnding, 1, {}, ""},
      {"MoreLinesAreNeverRead", joined(moreLines), 1, {}, ""},
      {"CrOnly", joined(goodLines(), "\r"), 1, {}, ""},
      {"LfInsideALine",
       goodFileWith({{1, "xxab\ncd"}, {2, "\nxy"}}),
       1,
       {{0, "ab\ncd"}, {1, "y"}},
       ""},
      {"LfAfterCrLfStartsTheNextLine",
       "1\r\n\nxtext0\r\n" + joined(goodLines()).substr(12),
       1,
       {},
       ""},
      {"ShortLines",
       goodFileWith({{1, ""}, {2, "x"}, {3, "xy"}, {4, "xyz"}}),
       1,
       {{0, ""}, {1, ""}, {2, ""}, {3, "z"}},
       ""},
      {"BlanksKept",
       goodFileWith({{1, "xx  a b  "}, {2, "   "}, {3, "  "}}),
       1,
       {{0, "  a b  "}, {1, " "}, {2, ""}},
       ""},
      {"FlagRange", goodFileWith({{0, "255"}}), 255, {}, ""},
      {"FlagZero", goodFileWith({{0, "0"}}), 0, {}, ""},
      {"FlagWithBlanksAndZeros", goodFileWith({{0, " 0007\t"}}), 7, {}, ""},
      {"Utf8CharactersCountAsOne",
       goodFileWith({{1, "ééabc"}, {2, "x€y"}}),
       1,
       {{0, "abc"}, {1, "y"}},
       ""},
      {"InvalidUtf8ReadsAsWindows1252",
       goodFileWith({{1,
                      "\xE9\xE9"
                      "caf\xE9 \x80"},
                     {2, "xxé"}}),
       1,
       {{0, "café €"}, {1, "Ã©"}},
       ""},
      {"Utf8ByteOrderMarkSkipped", "\xEF\xBB\xBF" + joined(goodLines()), 1, {}, ""},
      {"NinetyLines", joined(shortFile), -1, {}, "line 91"},
      {"Empty", "", -1, {}, "line 1:"},
      {"LfEndingsMakeOneLine", joined(goodLines(), "\n"), -1, {}, "line 2:"},
      {"FlagTooLarge", goodFileWith({{0, "256"}}), -1, {}, "line 1:"},
      {"FlagNegative", goodFileWith({{0, "-1"}}), -1, {}, "line 1:"},
      {"FlagNotANumber", goodFileWith({{0, "abc"}}), -1, {}, "line 1:"},
      {"FlagFraction", goodFileWith({{0, "1.5"}}), -1, {}, "line 1:"},
      {"FlagEmpty", goodFileWith({{0, ""}}), -1, {}, "line 1:"},
  };
}

class LanguageFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(LanguageFileTest, GivesItsTableOrNamesTheFaultyLine) {
  const Case& c = GetParam();
  ScratchFolder folder;
  std::filesystem::create_directories(folder.path() / "sound");
  const auto file = folder.path() / "sound" / "mylng.cfg";
  // Binary mode, so the line endings reach the file exactly as given.
  std::ofstream(file, std::ios::binary) << c.bytes;

  const auto result = readLanguageFile(folder.path());
  if (c.flag < 0) {
    ASSERT_FALSE(result.texts);
    EXPECT_NE(result.error.find(file.string() + ", " + c.error), std::string::npos) << result.error;
    return;
  }
  ASSERT_TRUE(result.texts) << result.error;
  EXPECT_EQ(result.texts->lngFlag, c.flag);
  for (int i = 0; i < kLanguageTexts; ++i) {
    const auto checked = c.texts.find(i);
    // Entries not listed in the case must read "text" plus their index below 90, and be empty from
    // 90 up.
    const std::string expected = checked != c.texts.end() ? checked->second
                                 : i < 90                 ? "text" + std::to_string(i)
                                                          : "";
    EXPECT_EQ(result.texts->lngText[i], expected) << "entry " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, LanguageFileTest, ::testing::ValuesIn(cases()),
                         testing::CaseName());

TEST(LanguageFileMissing, ErrorNamesTheFile) {
  ScratchFolder folder;
  const auto result = readLanguageFile(folder.path());
  EXPECT_FALSE(result.texts);
  EXPECT_NE(result.error.find((folder.path() / "sound" / "mylng.cfg").string()), std::string::npos)
      << result.error;
}

// A folder opens like a file but fails at the first read.
TEST(LanguageFileMissing, AFolderInItsPlaceIsAnErrorNotACrash) {
  ScratchFolder folder;
  const auto file = folder.path() / "sound" / "mylng.cfg";
  // This makes `mylng.cfg` itself a folder.
  std::filesystem::create_directories(file);
  const auto result = readLanguageFile(folder.path());
  EXPECT_FALSE(result.texts);
  EXPECT_NE(result.error.find(file.string()), std::string::npos) << result.error;
}

}  // namespace
}  // namespace kirrik
