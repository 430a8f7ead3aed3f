/*
 * Writes the constant-level WAV sounds the tests play, and reads back what SDL's disk audio driver
 * recorded. The DiskCapture constructor must run before the audio device opens, because it sets
 * the environment variables that choose the driver and its file. While sound plays, now() and
 * waitFor() measure output time by the size of that file. After the device has closed, load()
 * reads the file into interleaved samples, where frame i is samples 2i and 2i+1. peak(), levelIs()
 * and runs() then inspect those samples by frame.
 */
#include "tests/audio/sound_capture.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace kirrik::test {
namespace {

// Least significant byte first, as WAV requires: the value 0x1234 in 2 bytes appends 0x34 and then
// 0x12.
void putLe(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

void writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples) {
  // Stereo, like the mixer's output, so that loading converts nothing.
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 4);
  std::string out = "RIFF";
  // The RIFF size counts everything after its own 8 bytes: the 36 header bytes that follow, plus
  // the data.
  putLe(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  putLe(out, 16, 4);
  putLe(out, 1, 2);          // PCM
  putLe(out, 2, 2);          // channels
  putLe(out, 44100, 4);      // frames a second
  putLe(out, 44100 * 4, 4);  // bytes a second
  putLe(out, 4, 2);          // bytes a frame
  putLe(out, 16, 2);         // bits a sample
  out += "data";
  putLe(out, dataBytes, 4);
  for (std::int16_t s : samples) {
    // The same sample goes to the left channel and then the right.
    putLe(out, static_cast<std::uint16_t>(s), 2);
    putLe(out, static_cast<std::uint16_t>(s), 2);
  }
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << out;
}

std::vector<std::int16_t> constantLevel(std::int16_t level, int milliseconds) {
  return std::vector<std::int16_t>(framesOf(milliseconds), level);
}

DiskCapture::DiskCapture(const std::filesystem::path& folder) : file_(folder / "mixed.raw") {
  // An overwrite flag of 1 replaces any audio driver the environment already names.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
}

size_t DiskCapture::now() const {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(file_, error);
  // A file that does not exist yet counts as frame 0; each frame is 4 bytes.
  return error ? 0 : bytes / 4;
}

void DiskCapture::waitFor(int milliseconds) const {
  // For example, waitFor(100) waits for 4410 more frames. The ten-second limit keeps a stalled
  // device from hanging the test.
  const size_t until = now() + framesOf(milliseconds);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (now() < until && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void DiskCapture::load() {
  std::ifstream in(file_, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An odd trailing byte, part of a frame written only halfway, is dropped.
  samples_.resize(bytes.size() / 2);
  for (size_t i = 0; i < samples_.size(); ++i) {
    samples_[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                            static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
}

int DiskCapture::peak(size_t from, size_t to) const {
  int largest = 0;
  // The loop indexes samples, so frame bounds are doubled; `to` is clamped to the end of the
  // capture.
  for (size_t i = 2 * from; i < std::min(2 * to, samples_.size()); ++i) {
    largest = std::max(largest, std::abs(static_cast<int>(samples_[i])));
  }
  return largest;
}

::testing::AssertionResult DiskCapture::levelIs(size_t from, size_t to, int level) const {
  // kMarkSlack is 2205 frames, so a window must be longer than 4410 frames for anything to remain
  // after trimming.
  if (to <= from + 2 * kMarkSlack) return ::testing::AssertionFailure() << "window too short";
  from += kMarkSlack;
  to -= kMarkSlack;
  if (2 * to > samples_.size()) {
    return ::testing::AssertionFailure()
           << "capture ends at frame " << frames() << ", before frame " << to;
  }
  for (size_t i = 2 * from; i < 2 * to; ++i) {
    if (samples_[i] != level) {
      return ::testing::AssertionFailure()
             << "frame " << i / 2 << " holds " << samples_[i] << ", expected " << level
             << " over frames " << from << " to " << to;
    }
  }
  return ::testing::AssertionSuccess();
}

std::vector<DiskCapture::Run> DiskCapture::runs() const {
  std::vector<Run> found;
  for (size_t frame = 0; frame < frames(); ++frame) {
    const int level = samples_[2 * frame];
    // On the first frame whose channels disagree, the whole result becomes a single run with level
    // -1, whose count is that frame's index.
    if (samples_[2 * frame + 1] != level) return {{-1, frame}};  // the channels disagree
    // For example, frames at levels 0, 0, 5 give the runs {0, 2} and {5, 1}.
    if (found.empty() || found.back().level != level) found.push_back({level, 0});
    ++found.back().frames;
  }
  return found;
}

}  // namespace kirrik::test
