#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/audio.h"
#include "tests/audio/sound_capture.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

using test::constantLevel;
using test::DiskCapture;
using test::framesOf;
using test::writeWav;

class AudioLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(audio.init()); }

  // A sound file of one constant level.
  std::filesystem::path sound(const char* name, std::int16_t level, int milliseconds) {
    const auto file = folder.path() / name;
    writeWav(file, constantLevel(level, milliseconds));
    return file;
  }

  // Closes the device, so that the capture file is complete, and reads it.
  void finish() {
    audio.shutdown();
    capture.load();
  }

  ScratchFolder folder;
  DiskCapture capture{folder.path()};
  AudioLibrary audio;
};

TEST_F(AudioLibraryTest, SamplePlaysOnceFromItsStartAtItsVolume) {
  const auto beep = audio.loadSample(sound("beep.wav", 8000, 200), 3);
  ASSERT_NE(beep, 0u);
  capture.waitFor(60);
  const size_t loud = capture.now();
  audio.playSample(beep, 100);
  capture.waitFor(350);
  const size_t quiet = capture.now();
  audio.playSample(beep, 2);
  capture.waitFor(350);
  finish();

  const size_t length = framesOf(200);
  EXPECT_EQ(capture.peak(0, loud), 0);
  EXPECT_TRUE(capture.levelIs(loud, loud + length, 8000));
  EXPECT_TRUE(capture.levelIs(loud + length, quiet, 0)) << "played once, not looped";
  const int quietPeak = capture.peak(quiet, quiet + length + test::kMarkSlack);
  EXPECT_GT(quietPeak, 0);
  EXPECT_LT(quietPeak, 8000 / 20) << "volume 2 is much quieter than volume 100";
  EXPECT_TRUE(capture.levelIs(quiet, quiet + length, quietPeak));
}

TEST_F(AudioLibraryTest, FourthStartCutsThePlaybackThatRanLongest) {
  const auto beep = audio.loadSample(sound("beep.wav", 2000, 700), 3);
  capture.waitFor(60);  // some silence first, which the runs begin with
  for (int start = 0; start < 4; ++start) {
    audio.playSample(beep, 100);
    capture.waitFor(100);
  }
  capture.waitFor(800);
  finish();

  // Every start adds 2000 to the output and every end takes it away, so the
  // output's runs of one level tell what played when, read from the sound
  // alone: a busy machine that delays a start cannot make it look early.
  // Playbacks 2 to 4 run to their ends; the first is cut as the fourth
  // starts, so the three that sound together never become four.
  const auto runs = capture.runs();
  std::vector<int> levels;
  for (const auto& run : runs) levels.push_back(run.level);
  ASSERT_EQ(levels, (std::vector<int>{0, 2000, 4000, 6000, 4000, 2000, 0}));
  const size_t length = framesOf(700);
  EXPECT_EQ(runs[2].frames + runs[3].frames, length) << "the second plays whole";
  EXPECT_EQ(runs[3].frames + runs[4].frames, length) << "the third plays whole";
  // The fourth plays whole too, so it started `length` before the silence;
  // the first had sounded for less than its length then.
  size_t sounding = 0;
  for (size_t run = 1; run + 1 < runs.size(); ++run) sounding += runs[run].frames;
  EXPECT_LT(sounding - length, length) << "the first is cut";
}

TEST_F(AudioLibraryTest, LoopedStreamSoundsPastItsLengthTakesNewVolumeAtOnceAndStops) {
  const auto music = audio.openStream(sound("music.wav", 6000, 100));
  ASSERT_NE(music, 0u);
  const size_t start = capture.now();
  audio.playStream(music, true);
  capture.waitFor(400);
  const size_t turnedDown = capture.now();
  audio.setVolume(music, 50);
  capture.waitFor(250);
  const size_t stopped = capture.now();
  audio.stopChannel(music);
  capture.waitFor(200);
  const size_t stoppedAgain = capture.now();
  audio.stopChannel(music);
  capture.waitFor(100);
  finish();

  EXPECT_TRUE(capture.levelIs(start, turnedDown, 6000)) << "four lengths without a gap";
  EXPECT_TRUE(capture.levelIs(turnedDown, stopped, 6000 * 64 / 128));
  EXPECT_TRUE(capture.levelIs(stopped, stoppedAgain, 0));
  EXPECT_EQ(capture.peak(stoppedAgain, capture.frames()), 0);
}

TEST_F(AudioLibraryTest, PlayingAStreamAgainRestartsIt) {
  std::vector<std::int16_t> samples = constantLevel(5000, 200);
  const auto tail = constantLevel(1000, 600);
  samples.insert(samples.end(), tail.begin(), tail.end());
  writeWav(folder.path() / "music.wav", samples);
  const auto music = audio.openStream(folder.path() / "music.wav");
  audio.setVolume(music, 100);
  const size_t first = capture.now();
  audio.playStream(music, true);
  capture.waitFor(400);
  const size_t again = capture.now();
  audio.playStream(music, true);
  capture.waitFor(300);
  finish();

  EXPECT_TRUE(capture.levelIs(first + framesOf(200), again, 1000));
  EXPECT_TRUE(capture.levelIs(again, again + framesOf(200), 5000)) << "from its beginning";
  EXPECT_EQ(capture.peak(again, capture.frames()), 5000) << "one playback, not two";
}

TEST_F(AudioLibraryTest, StoppingOneChannelLeavesTheOthersSounding) {
  const auto title = audio.openStream(sound("title.wav", 1000, 100));
  const auto game = audio.openStream(sound("game.wav", 2000, 100));
  const auto effect = audio.loadSample(sound("effect.wav", 4000, 800), 3);
  audio.playStream(title, true);
  audio.playStream(game, true);
  const size_t start = capture.now();
  audio.playSample(effect, 100);
  capture.waitFor(250);
  const size_t stopped = capture.now();
  audio.stopChannel(game);
  capture.waitFor(250);
  const size_t allStopped = capture.now();
  audio.stopAll();
  capture.waitFor(150);
  finish();

  EXPECT_TRUE(capture.levelIs(start, stopped, 1000 + 2000 + 4000));
  EXPECT_TRUE(capture.levelIs(stopped, allStopped, 1000 + 4000));
  EXPECT_TRUE(capture.levelIs(allStopped, capture.frames(), 0));
}

TEST_F(AudioLibraryTest, AStreamIsReadFromItsFileWhileItPlays) {
  // Opening reads no more than the header: what the file holds when the
  // music plays is what is heard, so a long track costs no memory for its
  // length and no time to open.
  const auto file = sound("music.wav", 1000, 300);
  const auto music = audio.openStream(file);
  ASSERT_NE(music, 0u);
  writeWav(folder.path() / "louder.wav", constantLevel(3000, 300));
  std::filesystem::resize_file(file, 0);
  {
    std::ifstream louder(folder.path() / "louder.wav", std::ios::binary);
    std::ofstream(file, std::ios::binary | std::ios::in) << louder.rdbuf();
  }
  const size_t start = capture.now();
  audio.playStream(music, false);
  capture.waitFor(450);
  finish();
  EXPECT_TRUE(capture.levelIs(start, start + framesOf(300), 3000));
  EXPECT_EQ(capture.peak(start + framesOf(300) + test::kMarkSlack, capture.frames()), 0)
      << "not looped: it ends with the file";
}

TEST_F(AudioLibraryTest, FailedLoadsAndReleasedHandlesAreSilentAndHarmless) {
  std::ofstream(folder.path() / "noise.wav") << "not a sound at all";
  EXPECT_EQ(audio.loadSample(folder.path() / "missing.wav", 3), 0u);
  EXPECT_EQ(audio.loadSample(folder.path() / "noise.wav", 3), 0u);
  EXPECT_EQ(audio.openStream(folder.path() / "missing.ogg"), 0u);
  const auto released = audio.loadSample(sound("beep.wav", 8000, 100), 3);
  ASSERT_NE(released, 0u);
  audio.release(released);

  for (const AudioHandle handle : {AudioHandle{0}, released, AudioHandle{12345}}) {
    audio.playSample(handle, 100);
    audio.playStream(handle, true);
    audio.setVolume(handle, 100);
    audio.stopChannel(handle);
    audio.release(handle);
  }
  capture.waitFor(150);
  finish();
  EXPECT_GT(capture.frames(), 0u);
  EXPECT_EQ(capture.peak(0, capture.frames()), 0);
}

TEST_F(AudioLibraryTest, ReleasingAPlayingSoundSilencesIt) {
  const auto music = audio.openStream(sound("music.wav", 3000, 100));
  audio.playStream(music, true);
  capture.waitFor(150);
  const size_t released = capture.now();
  audio.release(music);
  capture.waitFor(150);
  finish();
  EXPECT_TRUE(capture.levelIs(released, capture.frames(), 0));
}

#ifdef KIRRIK_OGGENC
TEST_F(AudioLibraryTest, OggFilesPlayAsSamplesAndStreams) {
  const auto wav = sound("tone.wav", 0, 10);
  std::vector<std::int16_t> tone(test::framesOf(300));
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i / 50) % 2 ? 6000 : -6000;
  writeWav(wav, tone);
  const auto ogg = folder.path() / "tone.ogg";
  const std::string command =
      std::string(KIRRIK_OGGENC) + " -Q -o '" + ogg.string() + "' '" + wav.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const auto sample = audio.loadSample(ogg, 3);
  const auto stream = audio.openStream(ogg);
  ASSERT_NE(sample, 0u);
  ASSERT_NE(stream, 0u);
  const size_t sampleStart = capture.now();
  audio.playSample(sample, 100);
  capture.waitFor(400);
  const size_t streamStart = capture.now();
  audio.playStream(stream, true);
  capture.waitFor(700);
  finish();
  EXPECT_GT(capture.peak(sampleStart, streamStart), 3000);
  EXPECT_GT(capture.peak(streamStart + framesOf(450), capture.frames()), 3000) << "looped";
}
#endif

// An output that rests after a tenth of a second of silence, instead of the
// program's seconds, so that the test need not wait for long.
class RestingAudioTest : public AudioLibraryTest {
 protected:
  void SetUp() override { ASSERT_TRUE(audio.init(std::chrono::milliseconds(100))); }

  // Waits, for at most ten seconds, until the output's thread sleeps.
  bool waitForRest() const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!audio.resting() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return audio.resting();
  }
};

TEST_F(RestingAudioTest, SoundAfterARestStartsAtOnceAndTheOutputRestsAgainAfterIt) {
  const auto beep = audio.loadSample(sound("beep.wav", 4000, 200), 3);
  const auto music = audio.openStream(sound("music.wav", 3000, 100));
  ASSERT_TRUE(waitForRest()) << "silence at start rests";
  // While it rests nothing is written, so the capture's end is the moment at
  // which the next sound can start: within one frame of a 60 Hz screen, not
  // anywhere within the next mixing buffer as a running output would have it.
  const size_t played = capture.now();
  audio.playSample(beep, 100);
  ASSERT_TRUE(waitForRest()) << "the effect's end rests again";
  const size_t switchedOn = capture.now();
  audio.playStream(music, true);
  capture.waitFor(300);
  EXPECT_FALSE(audio.resting()) << "music that plays keeps it awake";
  finish();

  const auto runs = capture.runs();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[1].level, 4000);
  EXPECT_EQ(runs[1].frames, framesOf(200));
  EXPECT_EQ(runs[3].level, 3000);
  const size_t oneFrame = framesOf(1000 / 60);
  EXPECT_LE(runs[0].frames - played, oneFrame) << "the effect starts within a frame";
  EXPECT_LE(runs[0].frames + runs[1].frames + runs[2].frames - switchedOn, oneFrame)
      << "the music starts within a frame";
}

TEST(PreparedAudioLibrary, OpensItsDeviceAtTheFirstPlayAndTheMusicStartsAtOnce) {
  ScratchFolder folder;
  DiskCapture capture{folder.path()};
  writeWav(folder.path() / "music.wav", constantLevel(3000, 100));
  AudioLibrary audio;
  audio.prepare();
  const auto music = audio.openStream(folder.path() / "music.wav");
  ASSERT_NE(music, 0u);
  audio.setVolume(music, 50);
  audio.stopAll();
  EXPECT_FALSE(audio.isOpen()) << "nothing has played yet";
  audio.playStream(music, true);
  EXPECT_TRUE(audio.isOpen());
  capture.waitFor(200);
  audio.shutdown();
  capture.load();
  // SDL may write one buffer of silence before the output is started.
  const auto runs = capture.runs();
  ASSERT_FALSE(runs.empty());
  const bool leadingSilence = runs.size() == 2 && runs[0].level == 0;
  if (leadingSilence) {
    EXPECT_LE(runs[0].frames, test::kMarkSlack);
  }
  EXPECT_EQ(runs.back().level, 3000 * 64 / 128);
  EXPECT_EQ(runs.size(), leadingSilence ? 2u : 1u) << "the music plays on unbroken";
}

TEST(AudioLibraryWithoutDevice, SetUpFailsAndEverythingAfterIsSilent) {
  ScratchFolder folder;
  writeWav(folder.path() / "beep.wav", constantLevel(8000, 100));
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioLibrary audio;
  EXPECT_FALSE(audio.init());
  EXPECT_FALSE(audio.isOpen());
  const auto sample = audio.loadSample(folder.path() / "beep.wav", 3);
  const auto stream = audio.openStream(folder.path() / "beep.wav");
  EXPECT_EQ(sample, 0u);
  EXPECT_EQ(stream, 0u);
  audio.playSample(sample, 100);
  audio.playStream(stream, true);
  audio.setVolume(stream, 50);
  audio.stopChannel(stream);
  audio.stopAll();
  audio.release(sample);
  audio.shutdown();
}

TEST(AudioLibraryWithoutDevice, APreparedLibraryStaysSilentWhenItsDeviceFailsAtTheFirstPlay) {
  ScratchFolder folder;
  writeWav(folder.path() / "beep.wav", constantLevel(8000, 100));
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioLibrary audio;
  audio.prepare();
  const auto sample = audio.loadSample(folder.path() / "beep.wav", 3);
  EXPECT_NE(sample, 0u) << "loads are taken before the device is asked for";
  audio.playSample(sample, 100);
  EXPECT_FALSE(audio.isOpen());
  EXPECT_EQ(audio.loadSample(folder.path() / "beep.wav", 3), 0u);
  audio.playSample(sample, 100);
  audio.shutdown();
}

}  // namespace
}  // namespace kirrik
