// The windows' placement kept between runs: read back as saved, and a
// damaged file gives nothing, so that the windows open at the scale.
#include "app/window_placement.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

class WindowPlacementTest : public ::testing::Test {
 protected:
  void write(const std::string& text) { std::ofstream(file_) << text; }

  // A folder of this test's own: tests run side by side, also those of a
  // second build (the source tarball's), must not share the file.
  ScratchFolder folder_{"window-placement"};
  std::filesystem::path file_ = windowPlacementFile(folder_.path());
};

TEST_F(WindowPlacementTest, ReadsBackWhatWasSavedKeepingOtherLines) {
  EXPECT_FALSE(readWindowPlacement(file_)) << "no file yet";
  write("; the player's note\n[Other]\nKey=1\n");
  ASSERT_FALSE(saveWindowPlacement(file_, {1500, 1100, true}));
  const auto placement = readWindowPlacement(file_);
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->width, 1500);
  EXPECT_EQ(placement->height, 1100);
  EXPECT_TRUE(placement->fullscreen);
  std::ifstream in(file_);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("; the player's note\n[Other]\nKey=1\n"), std::string::npos) << text;
}

TEST_F(WindowPlacementTest, ADamagedFileGivesNothing) {
  for (const char* text : {"[Window]\nWidth=12x\nHeight=480\nFullscreen=0\n",
                           "[Window]\nWidth=640\nHeight=480\nFullscreen=yes\n",
                           "[Window]\nWidth=640\nFullscreen=0\n", "\x01\x02 garbage"}) {
    write(text);
    EXPECT_FALSE(readWindowPlacement(file_)) << text;
  }
  // Out of all reason, yet numbers: the window refuses the size itself and
  // still takes the fullscreen state.
  write("[Window]\nWidth=-5\nHeight=99999999\nFullscreen=1\n");
  const auto placement = readWindowPlacement(file_);
  ASSERT_TRUE(placement);
  EXPECT_TRUE(placement->fullscreen);
}

}  // namespace
}  // namespace kirrik
