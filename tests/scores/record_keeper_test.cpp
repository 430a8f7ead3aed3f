// The record as a running game keeps it: saves that merge with what other
// copies saved, and files that are unreadable, damaged or in a folder that
// cannot be written.
#include "scores/record_keeper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "scores/ranking_merge.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

const OleDate kToday = oleDateFromCivil({2026, 12, 14});

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Eight dates of random-looking bytes: what the reader once took as a
// ranking of 1899 and of no year at all.
std::string garbage() {
  std::string bytes;
  unsigned x = 12345;
  for (int i = 0; i < 300; ++i) {
    x = x * 1103515245 + 12345;
    bytes += char(x >> 16);
  }
  return bytes;
}

// A new result entered and confirmed, as the game does it.
void confirmResult(ScoreRecord& record, int32_t score, const std::string& name) {
  record.ranking.scores[7] = score;
  record.ranking.dates[7] = kToday;
  record.ranking.names[7] = name;
  record.ranking = mergeRankings(record.ranking, record.ranking);
}

class RecordKeeperTest : public ::testing::Test {
 protected:
  fs::path file() const { return scratch_ / "mirvak.src"; }
  ScratchFolder scratch_{"kirrik-keeper"};
};

TEST_F(RecordKeeperTest, TwoCopiesOfTheGameKeepEachOthersResults) {
  RecordKeeper first(file()), second(file());
  ScoreRecord a = first.open({}, kToday);
  ScoreRecord b = second.open({}, kToday);
  EXPECT_EQ(first.notice(), "");

  confirmResult(a, 50000, "Ann");
  ASSERT_EQ(first.save(a, kToday, std::nullopt, true), std::nullopt);
  confirmResult(b, 40000, "Bo");
  b.musicOn = kFlagOff;
  ASSERT_EQ(second.save(b, kToday, std::nullopt, true), std::nullopt);
  EXPECT_EQ(b.ranking.names[0], "Ann") << "the second copy shows the first one's result";
  // The first copy leaves last, with its own view and its settings.
  ASSERT_EQ(first.save(a, kToday, std::nullopt, false), std::nullopt);

  const ScoreRecord saved = loadSCO(file(), {}, kToday);
  EXPECT_EQ(saved.ranking.names[0], "Ann");
  EXPECT_EQ(saved.ranking.names[1], "Bo");
  EXPECT_EQ(saved.ranking.scores[2], 18000) << "each result once";
  EXPECT_EQ(saved.musicOn, kFlagOn) << "the settings are the last saver's";
}

TEST_F(RecordKeeperTest, AResultWhoseNameIsBeingTypedIsNotWrittenYet) {
  RecordKeeper keeper(file());
  ScoreRecord record = keeper.open({}, kToday);
  confirmResult(record, 50000, "Pushed Out");  // carries the name it pushed out
  const ScoreRecord held = record;
  record.soundOn = kFlagOff;
  ASSERT_EQ(keeper.save(record, kToday, 0, false), std::nullopt);
  EXPECT_EQ(record.ranking, held.ranking);
  const ScoreRecord saved = loadSCO(file(), {}, kToday);
  EXPECT_EQ(saved.soundOn, kFlagOff);
  EXPECT_EQ(saved.ranking, defaultRanking(kToday));
}

TEST_F(RecordKeeperTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  fs::create_directory(file());  // a folder in its place: unreadable even to root
  std::vector<fs::path> unreadable{file()};
  const fs::path privateFile = scratch_ / "private.src";
  if (::geteuid() != 0) {  // root reads any file whatever its mode
    std::ofstream(privateFile) << "secret";
    fs::permissions(privateFile, fs::perms::none);
    unreadable.push_back(privateFile);
  }
  for (const fs::path& path : unreadable) {
    RecordKeeper keeper(path);
    ScoreRecord record = keeper.open({}, kToday);
    EXPECT_EQ(record.ranking, defaultRanking(kToday));
    EXPECT_NE(keeper.notice().find(path.string()), std::string::npos) << keeper.notice();
    EXPECT_NE(keeper.notice().find("cannot be read"), std::string::npos) << keeper.notice();
    confirmResult(record, 50000, "Ann");
    EXPECT_EQ(keeper.save(record, kToday, std::nullopt, true), std::nullopt) << "told at start";
  }
  EXPECT_TRUE(fs::is_directory(file()));
  if (fs::exists(privateFile)) {
    fs::permissions(privateFile, fs::perms::owner_read);
    EXPECT_EQ(contents(privateFile), "secret");
  }
}

TEST_F(RecordKeeperTest, ADamagedFileIsKeptUntilAResultIsConfirmedThenSetAside) {
  for (const char* name : {"mirvak.src.damaged", "mirvak.src.damaged-2"}) {
    std::ofstream(file(), std::ios::binary) << garbage();
    RecordKeeper keeper(file());
    ScoreRecord record = keeper.open({}, kToday);
    EXPECT_EQ(record.ranking, defaultRanking(kToday));
    EXPECT_NE(keeper.notice().find("damaged"), std::string::npos) << keeper.notice();
    EXPECT_NE(keeper.notice().find(file().string()), std::string::npos) << keeper.notice();

    record.musicOn = kFlagOff;  // a setting alone does not replace it
    ASSERT_EQ(keeper.save(record, kToday, std::nullopt, false), std::nullopt);
    EXPECT_EQ(contents(file()), garbage());

    confirmResult(record, 50000, "Ann");
    ASSERT_EQ(keeper.save(record, kToday, std::nullopt, true), std::nullopt);
    EXPECT_EQ(contents(scratch_ / std::string(name)), garbage()) << name;
    const ScoreRecord saved = loadSCO(file(), {}, kToday);
    EXPECT_EQ(saved.ranking.names[0], "Ann");
    EXPECT_EQ(saved.musicOn, kFlagOff);
  }
}

TEST_F(RecordKeeperTest, AFolderThatCannotBeWrittenIsSaidAtTheStart) {
  const fs::path gone = scratch_ / "gone" / "mirvak.src";  // even root cannot write there
  RecordKeeper keeper(gone);
  ScoreRecord record = keeper.open({}, kToday);
  EXPECT_NE(keeper.notice().find("cannot be saved in " + gone.parent_path().string()),
            std::string::npos)
      << keeper.notice();
  const auto error = keeper.save(record, kToday, std::nullopt, false);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find(gone.string()), std::string::npos) << *error;

  if (::geteuid() != 0) {
    fs::permissions(scratch_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    RecordKeeper readOnly(file());
    readOnly.open({}, kToday);
    EXPECT_NE(readOnly.notice().find("Permission denied"), std::string::npos) << readOnly.notice();
    fs::permissions(scratch_.path(), fs::perms::owner_all);
  }
  RecordKeeper fine(file());
  fine.open({}, kToday);
  EXPECT_EQ(fine.notice(), "");
}

}  // namespace
}  // namespace kirrik
