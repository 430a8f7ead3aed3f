/*
 * Tests the score record file: its byte layout, what comes back from empty, cut, damaged or
 * oversized bytes, the plausibility check that tells a record from random bytes, and saving and
 * loading on disk. The sample shows the layout: eight little-endian 32-bit scores, eight 8-byte
 * dates, and eight names, each led by a 2-byte byte count. Then come a 4-byte reserved value, two
 * 2-byte switches and two 4-byte bar widths. Fields are read in file order up to the first one the
 * bytes do not hold whole, and the values passed in are kept for the rest, unless the top score is
 * zero.
 */
#include "scores/record_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

// defaultRanking stamps its entries with this day, which the cases comparing against the defaults
// rely on.
const OleDate kToday = oleDateFromCivil({2026, 12, 13});

// Names of different lengths, so that every name sits at its own offset.
ScoreRecord sampleRecord() {
  ScoreRecord record;
  record.ranking.scores = {90000, 80000, 70000, 60000, 50000, 40000, 30000, 20000};
  record.ranking.dates = {46000, 46001, 46002, 46003, 46004, 46005, 46006, 46007};
  record.ranking.names = {"Ann", "", "Bo", "Cy", "Di", "Ed", "Flo", "Gus"};
  record.reserved = 77;
  record.musicOn = kFlagOff;
  record.soundOn = kFlagOff;
  record.effectBarWidth = 12;
  record.musicBarWidth = 45;
  return record;
}

// Offsets in the sample's file: where the names end, and the file's length.
constexpr size_t kSampleNamesEnd = 129;
// The names end at 129: 32 bytes of scores and 64 of dates bring them to 96, and the eight names
// take 33 bytes, 2 of count each plus 3, 0, 2, 2, 2, 2, 3 and 3 of text; the 16 bytes that follow
// are the settings.
constexpr size_t kSampleLength = kSampleNamesEnd + 16;

// The sample's ranking as far as a cut file gives it: the first entries of
// each array, the rest as a program that read no file holds them.
Ranking sampleRankingUpTo(int scores, int dates, int names) {
  const Ranking full = sampleRecord().ranking;
  Ranking ranking;
  for (int i = 0; i < scores; ++i) ranking.scores[i] = full.scores[i];
  for (int i = 0; i < dates; ++i) ranking.dates[i] = full.dates[i];
  for (int i = 0; i < names; ++i) ranking.names[i] = full.names[i];
  return ranking;
}

// The record's settings, held apart from the ranking so a case can state them in one literal and
// compare them with one ==.
struct Settings {
  int32_t reserved;
  int16_t musicOn;
  int16_t soundOn;
  int32_t effectBarWidth;
  int32_t musicBarWidth;
  bool operator==(const Settings&) const = default;
};

Settings settingsOf(const ScoreRecord& r) {
  return {r.reserved, r.musicOn, r.soundOn, r.effectBarWidth, r.musicBarWidth};
}

// What a default ScoreRecord holds, as the empty and early-cut cases show when read over
// ScoreRecord{}.
constexpr Settings kStartSettings = {0, kFlagOn, kFlagOn, kDesignBarWidth, kDesignBarWidth};

TEST(RecordFile, SampleHasTheExpectedLayout) {
  EXPECT_EQ(encodeRecord(sampleRecord()).size(), kSampleLength);
}

TEST(RecordFile, DamagedFilesGiveWhatWasReadAndDefaultsForTheRest) {
  const std::string whole = encodeRecord(sampleRecord());
  std::string countPastEnd = whole;
  // A count of 0xFFFF asks for far more bytes than remain, so neither names[3] nor any name after
  // it is read.
  countPastEnd[107] = countPastEnd[108] = '\xFF';  // the byte count of names[3]
  const Ranking defaults = defaultRanking(kToday);
  const Settings all = settingsOf(sampleRecord());

  const struct {
    const char* what;
    std::string bytes;
    Ranking ranking;
    Settings settings;
  } cases[] = {
      {"empty", "", defaults, kStartSettings},
      {"cut inside the top score", whole.substr(0, 2), defaults, kStartSettings},
      {"cut inside the scores", whole.substr(0, 10), sampleRankingUpTo(2, 0, 0), kStartSettings},
      {"cut inside the dates", whole.substr(0, 52), sampleRankingUpTo(8, 2, 0), kStartSettings},
      {"cut inside a name count", whole.substr(0, 97), sampleRankingUpTo(8, 8, 0), kStartSettings},
      {"cut inside a name", whole.substr(0, 99), sampleRankingUpTo(8, 8, 0), kStartSettings},
      {"cut after a name count", whole.substr(0, 105), sampleRankingUpTo(8, 8, 2), kStartSettings},
      {"name count far past the end", countPastEnd, sampleRankingUpTo(8, 8, 3), kStartSettings},
      {"cut inside the reserved value", whole.substr(0, kSampleNamesEnd + 2),
       sampleRankingUpTo(8, 8, 8), kStartSettings},
      {"cut inside the music switch",
       whole.substr(0, kSampleNamesEnd + 5),
       sampleRankingUpTo(8, 8, 8),
       {77, kFlagOn, kFlagOn, 30, 30}},
      {"cut inside the sound switch",
       whole.substr(0, kSampleNamesEnd + 7),
       sampleRankingUpTo(8, 8, 8),
       {77, kFlagOff, kFlagOn, 30, 30}},
      {"cut inside the effect bar",
       whole.substr(0, kSampleNamesEnd + 10),
       sampleRankingUpTo(8, 8, 8),
       {77, kFlagOff, kFlagOff, 30, 30}},
      {"cut inside the music bar",
       whole.substr(0, kSampleNamesEnd + 14),
       sampleRankingUpTo(8, 8, 8),
       {77, kFlagOff, kFlagOff, 12, 30}},
      {"whole", whole, sampleRecord().ranking, all},
      {"extra bytes after the end", whole + std::string(300, '\x7F'), sampleRecord().ranking, all},
  };
  // Worked cuts, with names starting at 96: 10 bytes hold 2 whole scores, and 52 hold every score
  // and 2 dates. 97 cuts names[0]'s count, and 105 holds two names plus names[2]'s count without
  // its text. At kSampleNamesEnd + 5 only the reserved 77 is whole. Bytes after the music bar are
  // ignored.
  for (const auto& c : cases) {
    const ScoreRecord read = readFullRecord(c.bytes, ScoreRecord{}, kToday);
    EXPECT_EQ(read.ranking, c.ranking) << c.what;
    EXPECT_EQ(settingsOf(read), c.settings) << c.what;
  }
}

// Random bytes read as dates are fractions, far-off years or not numbers;
// the game's own dates are whole days.
TEST(RecordFile, OnlyBytesWhoseDatesAreWholeDaysCanBeARecord) {
  const std::string whole = encodeRecord(sampleRecord());
  const auto withDate = [&](int index, double date) {
    ScoreRecord record = sampleRecord();
    record.ranking.dates[index] = date;
    return encodeRecord(record);
  };
  std::string noise;
  // A linear congruential generator with a fixed seed, so the noise is the same on every run.
  for (unsigned x = 7, i = 0; i < 200; ++i) noise += char((x = x * 1103515245 + 12345) >> 16);
  const struct {
    const char* what;
    std::string bytes;
    bool plausible;
  } cases[] = {
      {"a whole record", whole, true},
      {"empty", "", true},
      {"cut inside the dates", whole.substr(0, 52), true},
      {"all zeros", std::string(200, '\0'), true},
      {"the first day there is", withDate(2, kFirstOleDay), true},
      {"random bytes", noise, false},
      {"a date of 1899 that is no whole day", withDate(0, 4.9e-322), false},
      {"a time of day", withDate(5, 46000.5), false},
      {"not a number", withDate(7, std::nan("")), false},
      {"past the year 9999", withDate(1, kLastOleDay + 1.0), false},
      {"a broken date in a cut file", withDate(1, -0.25).substr(0, 52), false},
  };
  // A cut file is judged by the dates it holds whole: 52 bytes end 4 bytes into dates[2], so the
  // broken dates[1], at bytes 40 to 47, is still checked; empty and all-zero bytes pass.
  for (const auto& c : cases) EXPECT_EQ(plausibleRecord(c.bytes), c.plausible) << c.what;
}

TEST(RecordFile, FieldsMissingFromAFileKeepTheValuesHeldBefore) {
  ScoreRecord held;
  held.soundOn = kFlagOff;
  held.effectBarWidth = 7;
  held.ranking.names[7] = "Held";
  const ScoreRecord read =
      readFullRecord(encodeRecord(sampleRecord()).substr(0, 120), held, kToday);
  EXPECT_EQ(read.ranking.names[5], "Ed");
  EXPECT_EQ(read.ranking.names[7], "Held");
  EXPECT_EQ(read.soundOn, kFlagOff);
  EXPECT_EQ(read.effectBarWidth, 7);
}

TEST(RecordFile, ATopScoreOfZeroBringsTheDefaultsWhileTheSettingsApply) {
  ScoreRecord stored = sampleRecord();
  stored.ranking.scores[0] = 0;
  ScoreRecord held;  // even a ranking already in memory gives way
  held.ranking = sampleRecord().ranking;
  const ScoreRecord read = readFullRecord(encodeRecord(stored), held, kToday);
  // A top score of 0 replaces the whole ranking with defaultRanking for today, yet the settings
  // read from the file still apply.
  EXPECT_EQ(read.ranking, defaultRanking(kToday));
  EXPECT_EQ(settingsOf(read), settingsOf(stored));
}

TEST(RecordFile, ANonZeroTopScoreIsTakenAsItStands) {
  ScoreRecord stored = sampleRecord();
  stored.ranking.scores = {5, 0, 9, 0, -3, 0, 0, 100};
  // Scores out of order, zero below the top or negative come back unchanged.
  EXPECT_EQ(readFullRecord(encodeRecord(stored), ScoreRecord{}, kToday), stored);
}

TEST(RecordFile, TitleReadTakesOnlyTheLeadingPartAndAppliesNoDefaults) {
  ScoreRecord stored = sampleRecord();
  stored.ranking.scores[0] = 0;
  // The title read leaves a zero top score alone and stops after the music switch, so sound and
  // bar widths keep ScoreRecord{}'s values rather than the sample's off, 12 and 45.
  const ScoreRecord read = readTitleRecord(encodeRecord(stored), ScoreRecord{});
  EXPECT_EQ(read.ranking, stored.ranking);
  EXPECT_EQ(settingsOf(read), (Settings{77, kFlagOff, kFlagOn, 30, 30}));
}

// A file as an older version wrote it, byte for byte: a name in
// Windows-1252 beside one in UTF-8.
TEST(RecordFile, ReadsAndWritesTheFileByteForByte) {
  using namespace std::string_literals;
  const std::string scores =
      "\x50\x46\x00\x00"   // 18000
      "\xFF\xFF\xFF\xFF"s  // -1
      + std::string(24, '\0');
  const std::string dates = "\x00\x00\x00\x00\x00\x00\xF0\x3F"s  // 1.0
                            + std::string(56, '\0');
  const std::string tail =
      "\x78\x56\x34\x12"    // reserved
      "\x00\x00"            // music off
      "\xFF\xFF"            // sound on
      "\x32\x00\x00\x00"    // effect bar 50
      "\x01\x00\x00\x00"s;  // music bar 1
  // The first name's count grows from 4 to 5 bytes when it is written back as UTF-8; the second is
  // already UTF-8 and keeps its 3 bytes.
  const std::string oldNames = "\x04\x00J\xF6rg"s + "\x03\x00J\xC3\xB6"s + std::string(12, '\0');
  const std::string newNames =
      "\x05\x00J\xC3\xB6rg"s + "\x03\x00J\xC3\xB6"s + std::string(12, '\0');

  ScoreRecord expected;
  expected.ranking.scores[0] = 18000;
  expected.ranking.scores[1] = -1;
  expected.ranking.dates[0] = 1.0;
  expected.ranking.names[0] = "J\xC3\xB6rg";
  expected.ranking.names[1] = "J\xC3\xB6";
  expected.reserved = 0x12345678;
  expected.musicOn = kFlagOff;
  expected.soundOn = kFlagOn;
  expected.effectBarWidth = 50;
  expected.musicBarWidth = 1;

  // The old bytes read as expected and are written back with newNames, so a load followed by a
  // save rewrites the names as UTF-8.
  EXPECT_EQ(readFullRecord(scores + dates + oldNames + tail, ScoreRecord{}, kToday), expected);
  EXPECT_EQ(encodeRecord(expected), scores + dates + newNames + tail);
}

TEST(RecordFile, NameTooLongForTheFileIsCutAtACharacterBoundary) {
  ScoreRecord record;
  record.ranking.scores[0] = 1;
  for (int i = 0; i < 40000; ++i) record.ranking.names[0] += "\xC3\xB6";  // two bytes each
  const ScoreRecord read = readFullRecord(encodeRecord(record), ScoreRecord{}, kToday);
  // 40000 two-byte characters make 80000 bytes, more than one name may hold. The name read back is
  // its first kMaxNameBytes - 1 bytes, ending on a whole character. The music bar after it reads
  // back correctly, so the count and the bytes agree.
  EXPECT_EQ(read.ranking.names[0], record.ranking.names[0].substr(0, kMaxNameBytes - 1));
  EXPECT_EQ(read.musicBarWidth, record.musicBarWidth);
}

class RecordFileOnDisk : public ::testing::Test {
 protected:
  fs::path file() const { return folder_ / "mirvak.src"; }

  static std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  ScratchFolder scratch_{"kirrik-scores"};
  // Declared after scratch_, so it is initialised from a folder that already exists.
  fs::path folder_ = scratch_.path();
};

TEST_F(RecordFileOnDisk, RecordsSurviveASaveAndAFullRead) {
  ScoreRecord record = sampleRecord();
  // Edge names: empty, exactly 15 characters, padded with spaces, multi-byte characters and 300
  // bytes; each one survives unchanged, so saving neither trims nor cuts names of this length.
  record.ranking.names = {"",
                          "ABCDEFGHIJKLMNO",
                          "  spaces kept  ",
                          "Zo\xC3\xAB",
                          "\xE6\x9D\xB1\xE4\xBA\xAC",
                          "\xF0\x9F\x8E\x88",
                          std::string(300, 'x'),
                          "Bomb"};
  record.ranking.dates[3] = 0.0;
  record.reserved = -123456;
  ASSERT_EQ(saveSCO(file(), record), std::nullopt);
  EXPECT_EQ(contents(file()), encodeRecord(record));
  EXPECT_EQ(loadSCO(file(), ScoreRecord{}, kToday), record);
  EXPECT_EQ(loadSCOForTitle(file(), ScoreRecord{}).ranking, record.ranking);
}

TEST_F(RecordFileOnDisk, ShorterNamesLeaveExactlyTheNewRecord) {
  ScoreRecord record = sampleRecord();
  record.ranking.names.fill(std::string(40, 'L'));
  ASSERT_EQ(saveSCO(file(), record), std::nullopt);
  record.ranking.names.fill("S");
  ASSERT_EQ(saveSCO(file(), record), std::nullopt);
  // After the longer names, the shorter save leaves the file exactly the new encoding, with no old
  // bytes trailing.
  EXPECT_EQ(contents(file()), encodeRecord(record));
  EXPECT_EQ(loadSCO(file(), ScoreRecord{}, kToday), record);
}

TEST_F(RecordFileOnDisk, NoReadableFileGivesTheDefaultsAndChangesNoSetting) {
  fs::create_directory(folder_ / "a folder");
  ScoreRecord held;
  held.musicOn = kFlagOff;
  held.ranking.scores[3] = 99;
  // A missing file and a folder in its place both give the default ranking with the held settings,
  // and the title load returns the held record untouched.
  for (const fs::path& path : {file(), folder_ / "a folder"}) {
    const ScoreRecord full = loadSCO(path, held, kToday);
    EXPECT_EQ(full.ranking, defaultRanking(kToday)) << path;
    EXPECT_EQ(settingsOf(full), settingsOf(held)) << path;
    EXPECT_EQ(loadSCOForTitle(path, held), held) << path;
  }
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(RecordFileOnDisk, ASaveThatCannotBeWrittenSaysWhyAndLeavesNothingBehind) {
  write(folder_ / "plain file", "x");
  fs::create_directory(folder_ / "mirvak.src");
  // Three ways to fail: a plain file as the parent folder, a folder where the file goes, and a
  // parent folder that does not exist.
  for (const fs::path& target : {folder_ / "plain file" / "mirvak.src", folder_ / "mirvak.src",
                                 folder_ / "missing" / "mirvak.src"}) {
    const auto error = saveSCO(target, sampleRecord());
    ASSERT_TRUE(error.has_value()) << target;
    EXPECT_NE(error->find(target.string()), std::string::npos) << *error;
  }
  EXPECT_TRUE(fs::is_directory(folder_ / "mirvak.src"));
  // Only the plain file and the folder remain, so a failed save leaves no partial or temporary
  // file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

// A disk that fills up during the save.
TEST_F(RecordFileOnDisk, ADiskThatFillsUpLeavesTheOldFileAsItWas) {
  const std::string old = encodeRecord(sampleRecord());
  write(file(), old);
  ScoreRecord record = sampleRecord();
  // Fifty-byte names make the record 96 + 8 × 52 + 16 = 528 bytes, past the 64-byte limit, so the
  // write cannot finish.
  record.ranking.names.fill(std::string(50, 'N'));

  const auto error = withFileSizeLimit(64, [&] { return saveSCO(file(), record); });

  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(file().string()), std::string::npos) << *error;
  EXPECT_NE(error->find("large"), std::string::npos) << *error;
  EXPECT_EQ(contents(file()), old);
  // The folder still holds only the old file, with its old contents.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace kirrik
