/*
 * Plays effects and music through a `SoundTable` into a `DiskCapture` and checks the levels
 * captured. The fixture writes constant-level WAV files, so a level tells which sound played, and
 * the bar widths set the volume. `capture.now()` marks a position, and `waitFor` lets the sound
 * play. `finish()` releases the table and loads the capture before any level is read. The last
 * test runs with no audio device.
 */
#include "app/sound_table.h"

#include <gtest/gtest.h>

#include "platform/app_path.h"
#include "tests/audio/sound_capture.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

using test::constantLevel;
using test::framesOf;
using test::writeWav;

// A program folder whose effects are constant levels: the file of slot i
// sounds at 100 * (i + 1) for 150 ms (slots 21 to 25 share slot 21's file),
// except slot 13 ("next"), which lasts a second.
// Music tracks 1 and 2 start with 200 ms at a loud level, then go on quieter;
// the files hold WAV data under their Ogg names, which the mixer accepts.
class SoundTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kSoundSlots; ++i) {
      const auto file = mapAppPath(folder.path(), kEffectFiles[i]);
      // Slots with no file name are skipped. So is a file already written, so shared files keep
      // the level of their first slot: 2200 for slots 21 to 25.
      if (kEffectFiles[i].empty() || std::filesystem::exists(file)) continue;
      // Slot `i` sounds at 100 * (`i` + 1), so slot 5 is at 600 and slot 13 at 1400.
      writeWav(file, constantLevel(static_cast<std::int16_t>(100 * (i + 1)), i == 13 ? 1000 : 150));
    }
    for (int track : {1, 2}) {
      // Track 1 is 4000 then 1000, and track 2 is 8000 then 2000.
      auto samples = constantLevel(static_cast<std::int16_t>(4000 * track), 200);
      const auto rest = constantLevel(static_cast<std::int16_t>(1000 * track), 600);
      samples.insert(samples.end(), rest.begin(), rest.end());
      writeWav(folder.path() / "sound" / ("m" + std::to_string(track) + ".ogg"), samples);
    }
    // At 50 a bar plays at full level. The tests below expect 25 to halve the level and 10 to give
    // a fifth.
    settings.effectBarWidth = 50;
    settings.musicBarWidth = 50;
    ASSERT_TRUE(audio.init());
    table.load(folder.path());
  }

  void finish() {
    // The table is released before the capture is read.
    table.release();
    capture.load();
  }

  ScratchFolder folder;
  test::DiskCapture capture{folder.path()};
  AudioLibrary audio;
  SoundSettings settings;
  SoundTable table{audio, settings};
};

TEST_F(SoundTableTest, LoadsTheSlotsThatHaveFiles) {
  for (int i = 0; i < kSoundSlots; ++i) {
    // Slots 14 to 20 have no file, so their handle is 0.
    EXPECT_EQ(table.slot(i) != 0, i <= 13 || i >= 21) << "slot " << i;
  }
}

TEST_F(SoundTableTest, EffectsFollowTheSwitchAndTheBar) {
  const size_t full = capture.now();
  table.PlayEffect(5);
  // Waiting 250 ms lets each 150 ms effect end before the next mark.
  capture.waitFor(250);
  settings.effectBarWidth = 1;
  const size_t quiet = capture.now();
  table.PlayEffect(5);
  capture.waitFor(250);
  settings.effectBarWidth = 50;
  settings.soundOn = kFlagOff;
  const size_t off = capture.now();
  table.PlayEffect(5);
  table.PlayEffect(25);
  capture.waitFor(250);
  finish();

  const size_t length = framesOf(150);
  // 600 is slot 5 at full effect volume.
  EXPECT_TRUE(capture.levelIs(full, full + length, 600));
  const int quietPeak = capture.peak(quiet, off);
  EXPECT_GT(quietPeak, 0);
  EXPECT_LT(quietPeak, 600 / 20) << "a bar of 1 pixel plays at volume 2";
  // With `soundOn` off, neither slot 5 nor slot 25 adds anything.
  EXPECT_EQ(capture.peak(off, capture.frames()), 0) << "effects switched off";
}

TEST_F(SoundTableTest, NoPartnerSlotsSoundAlikeAndEmptySlotsAreSilent) {
  const size_t start = capture.now();
  table.PlayEffect(21);
  table.PlayEffect(25);
  table.PlayEffect(14);
  table.PlayEffect(20);
  capture.waitFor(250);
  finish();
  // Slots 21 and 25 share one file at 2200 and sum to 4400. Slots 14 and 20 have no file and add
  // nothing.
  EXPECT_TRUE(capture.levelIs(start, start + framesOf(150), 2 * 2200));
}

TEST_F(SoundTableTest, PlayMusicRestartsTheTrackAndStopMusicSilencesOnlyTheMusic) {
  // A width of 25 halves the music: 4000 becomes 2000.
  settings.musicBarWidth = 25;
  const size_t first = capture.now();
  table.PlayMusic(1);
  capture.waitFor(400);
  const size_t again = capture.now();
  table.PlayMusic(1);
  capture.waitFor(300);
  const size_t effect = capture.now();
  table.PlayEffect(13);
  capture.waitFor(200);
  const size_t stopped = capture.now();
  table.stopMusic();
  capture.waitFor(250);
  finish();

  EXPECT_TRUE(capture.levelIs(first, first + framesOf(200), 4000 / 2)) << "at the bar's volume";
  EXPECT_TRUE(capture.levelIs(first + framesOf(200), again, 1000 / 2));
  // Playing track 1 again restarts it at its loud first 200 ms.
  EXPECT_TRUE(capture.levelIs(again, again + framesOf(200), 4000 / 2)) << "from its beginning";
  // Half of track 1's quieter part (500) plus slot 13's effect at full volume (1400). Because the
  // effect lasts a second, 1400 alone remains once the music stops.
  EXPECT_TRUE(capture.levelIs(effect, stopped, 1000 / 2 + 1400));
  EXPECT_TRUE(capture.levelIs(stopped, capture.frames(), 1400)) << "the effect goes on";
}

TEST_F(SoundTableTest, MusicSwitchedOffLeavesTheChannelAlone) {
  const size_t start = capture.now();
  table.PlayMusic(1);
  const AudioHandle playing = table.musicStream();
  capture.waitFor(100);
  settings.musicOn = kFlagOff;
  table.PlayMusic(2);
  // With music switched off, `PlayMusic(2)` keeps the same stream, and track 1 goes on at full
  // level.
  EXPECT_EQ(table.musicStream(), playing);
  capture.waitFor(400);
  finish();
  EXPECT_TRUE(capture.levelIs(start, start + framesOf(200), 4000)) << "track 1 goes on";
  EXPECT_TRUE(capture.levelIs(start + framesOf(200), capture.frames(), 1000));
}

TEST_F(SoundTableTest, NewMusicVolumeAppliesAtOnce) {
  table.PlayMusic(2);
  capture.waitFor(400);
  settings.musicBarWidth = 10;
  const size_t turned = capture.now();
  table.applyMusicVolume();
  capture.waitFor(250);
  finish();
  // After 400 ms, track 2 is in its quieter part: 2000 at width 50.
  EXPECT_TRUE(capture.levelIs(turned - framesOf(200), turned, 2000));
  // `kMarkSlack` skips the frames just after the mark, where the old volume may still be heard.
  const int level = capture.peak(turned + test::kMarkSlack, capture.frames());
  // Width 10 gives a fifth: 2000 / 5 = 400, give or take 10.
  EXPECT_NEAR(level, 2000 / 5, 10) << "volume 20";
  EXPECT_TRUE(capture.levelIs(turned, capture.frames(), level));
}

TEST_F(SoundTableTest, MissingTrackStopsTheOldMusicAndIsSilent) {
  table.PlayMusic(2);
  capture.waitFor(150);
  const size_t missing = capture.now();
  table.PlayMusic(9);
  // Track 9 has no file: the handle is 0 and the old track stops.
  EXPECT_EQ(table.musicStream(), 0u);
  capture.waitFor(250);
  finish();
  EXPECT_TRUE(capture.levelIs(missing, capture.frames(), 0));
}

TEST(SoundTableWithoutDevice, EverythingIsSilentAndHarmless) {
  ScratchFolder folder;
  // An unknown driver makes `init` fail. The variable stays set for the rest of the process.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioLibrary audio;
  SoundSettings settings;
  SoundTable table{audio, settings};
  EXPECT_FALSE(audio.init());
  table.load(folder.path());
  // Every slot is empty, and the calls that follow must not crash.
  for (int i = 0; i < kSoundSlots; ++i) EXPECT_EQ(table.slot(i), 0u);
  table.PlayEffect(1);
  table.PlayMusic(1);
  table.stopMusic();
  table.release();
}

}  // namespace
}  // namespace kirrik
