// The game window's music, heard through SDL's disk audio driver: minimising
// silences it, restoring starts the current track again while the switch is
// on, and the switch itself stops and starts it.
#include <gtest/gtest.h>

#include "tests/audio/sound_capture.h"
#include "tests/window/game_window_fixture.h"

namespace kirrik {
namespace {

class WindowMusicTest : public GameWindowTest {
 protected:
  void SetUp() override {
    // Track 1 is a steady level, looped; no other sound exists.
    test::writeWav(soundFolder_ / "sound" / "m1.ogg", test::constantLevel(4000, 2000));
    ASSERT_TRUE(audio_.init());
    sounds_.load(soundFolder_.path());
    open();
    form_->state().musicTrack = 1;
  }

  // Marks a stretch of `milliseconds` of output, to be checked at the end.
  void listen(int milliseconds) {
    marks_.push_back(capture_.now());
    capture_.waitFor(milliseconds);
    marks_.push_back(capture_.now());
  }

  ScratchFolder soundFolder_{"kirrik-window-music"};
  test::DiskCapture capture_{soundFolder_.path()};
  std::vector<size_t> marks_;
};

TEST_F(WindowMusicTest, MinimisingStopsTheMusicAndRestoringStartsItWhileTheSwitchIsOn) {
  test_input::minimised(window());
  run();
  listen(300);  // minimised
  window().restore();
  run();
  listen(300);  // restored: track 1 again
  clickControl(controls().Picture6[0]);
  listen(300);  // switched off
  test_input::minimised(window());
  run();
  window().restore();
  run();
  listen(300);  // restored with the switch off
  clickControl(controls().Picture6[0]);
  listen(300);  // switched on again

  form_.reset();
  sounds_.release();
  capture_.load();
  // The loudest sample of stretch i.
  const auto peak = [this](int i) {
    return capture_.peak(marks_[2 * i] + test::kMarkSlack, marks_[2 * i + 1] - test::kMarkSlack);
  };
  EXPECT_EQ(peak(0), 0) << "minimised";
  EXPECT_GT(peak(1), 0) << "restored";
  EXPECT_EQ(peak(2), 0) << "switched off";
  EXPECT_EQ(peak(3), 0) << "restored with the switch off";
  EXPECT_GT(peak(4), 0) << "switched on";
}

}  // namespace
}  // namespace kirrik
