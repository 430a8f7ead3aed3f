// The record on the disk while the game runs: saved the moment a setting
// changes, and what the player is told as the game opens when the record
// cannot be kept as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/window/game_window_fixture.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordSavesTest : public GameWindowTest {
 protected:
  ScoreRecord onDisk() { return loadSCO(recordFile(), ScoreRecord{}, OleDate(clock_.today())); }
  // Box i's text as one line, whatever breaks it holds.
  std::string said(std::size_t i) {
    std::string text = boxes_.at(i);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  }
};

TEST_F(RecordSavesTest, ASwitchOrAVolumeIsOnTheDiskTheMomentItChanges) {
  open();
  clickControl(controls().Picture6[kMusicSwitch]);
  EXPECT_EQ(onDisk().musicOn, kFlagOff);
  clickControl(controls().Picture6[kSoundSwitch]);
  EXPECT_EQ(onDisk().soundOn, kFlagOff);
  // A volume once the bar is let go.
  const Rect slider = controls().Picture70[kMusicSlider].windowRect();
  test_input::mouseDown(window(), float(slider.x + 40), float(slider.y + 2));
  run();
  test_input::mouseUp(window(), float(slider.x + 40), float(slider.y + 2));
  run();
  EXPECT_EQ(onDisk().musicBarWidth, 40);
}

TEST_F(RecordSavesTest, ARecordThatCannotBeReadIsSaidAtTheStartAndNeverWrittenOver) {
  fs::create_directory(recordFile());  // a folder in its place: unreadable even to root
  open();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(said(0).find(recordFile().string()), std::string::npos) << said(0);
  EXPECT_NE(said(0).find("cannot be read: not a regular file"), std::string::npos) << said(0);
  endGameWithARecord();
  clickControl(*controls().ok);
  clickControl(controls().Picture6[kMusicSwitch]);
  test_input::closeRequest(window());
  run();
  EXPECT_FALSE(window().isOpen());
  EXPECT_TRUE(fs::is_directory(recordFile()));
  EXPECT_EQ(boxes_.size(), 1u) << "nothing more to say";
}

TEST_F(RecordSavesTest, ADamagedRecordIsKeptAsideWhenANewResultTakesItsPlace) {
  std::string damaged(240, '\0');
  for (std::size_t i = 0; i < damaged.size(); ++i) damaged[i] = char(i * 37 + 11);
  std::ofstream(recordFile(), std::ios::binary) << damaged;
  open();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(said(0).find("damaged"), std::string::npos) << said(0);
  EXPECT_EQ(form_->record().ranking, defaultRanking(OleDate(clock_.today())));

  clickControl(controls().Picture6[kMusicSwitch]);
  EXPECT_EQ(contents(recordFile()), damaged) << "a setting alone does not replace it";
  endGameWithARecord();
  test_input::typeText(window(), "Ann");
  clickControl(*controls().ok);
  EXPECT_EQ(contents(fs::path(recordFile()) += ".damaged"), damaged);
  EXPECT_EQ(onDisk().ranking.names[0], "Ann");
  EXPECT_EQ(onDisk().musicOn, kFlagOff);
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(RecordSavesTest, AFolderThatCannotBeWrittenIsSaidAtTheStartAndOnce) {
  fs::remove_all(recordFile().parent_path());  // gone: not even root can write there
  open();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(said(0).find("cannot be saved in " + recordFile().parent_path().string()),
            std::string::npos)
      << said(0);
  endGameWithARecord();
  clickControl(*controls().ok);  // the save fails, and says so
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(said(1).find(recordFile().string()), std::string::npos) << said(1);
  clickControl(controls().Picture6[kMusicSwitch]);  // fails the same way: no new box
  test_input::closeRequest(window());
  run();
  EXPECT_EQ(boxes_.size(), 2u);
}

}  // namespace
}  // namespace kirrik
