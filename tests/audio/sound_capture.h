#pragma once
// Helpers for tests that listen to what the mixer really played: SDL's disk
// audio driver writes the mixed output to a file, in real time, as 16-bit
// stereo frames at 44100 Hz. The tests' sounds are constant levels, so that
// overlapping playbacks add up to exact, easily checked sums.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kirrik::test {

inline constexpr size_t framesOf(int milliseconds) {
  return static_cast<size_t>(milliseconds) * 44100 / 1000;
}

// Slack around a moment read from the capture file: the mixer may have mixed
// one more buffer than the file shows when the call was made.
inline constexpr size_t kMarkSlack = framesOf(50);

// Writes a 16-bit 44100 Hz WAV file that plays `samples` on both channels.
void writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples);

// `milliseconds` of one constant level.
std::vector<std::int16_t> constantLevel(std::int16_t level, int milliseconds);

// Points SDL's disk audio driver at a file of its own; construct before the
// audio device is opened, and call load() once it has been closed.
class DiskCapture {
 public:
  explicit DiskCapture(const std::filesystem::path& folder);

  // Frames written so far: the moment of the output at which a call made now
  // starts to sound (give or take kMarkSlack).
  size_t now() const;

  // Waits until the output has run `milliseconds` further: output time, not
  // the wall clock, so that a busy machine cannot shorten what is heard.
  void waitFor(int milliseconds) const;

  void load();
  size_t frames() const { return samples_.size() / 2; }

  // The largest absolute sample, both channels, over frames [from, to).
  int peak(size_t from, size_t to) const;

  // Every sample of frames [from + kMarkSlack, to - kMarkSlack) is `level`.
  ::testing::AssertionResult levelIs(size_t from, size_t to, int level) const;

  // The output as the levels it held one after another, each with the
  // number of frames it lasted (both channels must agree on each frame).
  // For sounds of constant levels this tells when each started and ended
  // without any moment read from the clock.
  struct Run {
    int level;
    size_t frames;
  };
  std::vector<Run> runs() const;

 private:
  std::filesystem::path file_;
  std::vector<std::int16_t> samples_;
};

}  // namespace kirrik::test
