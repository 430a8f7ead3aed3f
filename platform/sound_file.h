#pragma once
// Effects read whole from their WAV or Ogg Vorbis files (libsndfile), kept in
// the form the mixer adds them in: 16-bit samples at the output's rate, in
// their own one or two channels, so that a mono effect takes half the memory
// of a stereo copy; the mixer spreads it over both channels as it plays.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace kirrik {

struct DecodedSound {
  int channels = 1;                   // 1 or 2
  std::vector<std::int16_t> samples;  // interleaved frames

  std::size_t frames() const { return samples.size() / std::size_t(channels); }
};

// Whether `file` is a sound that decodeSound can read; reads its header only.
bool isSoundFile(const std::filesystem::path& file);

// The whole of `file` at `rate` Hz: a file at another rate is converted, one
// of more than two channels mixed down to two. Nothing when the file is
// missing, not a regular file, over 16 MiB, damaged, empty or longer than
// any effect should be (ten minutes).
std::optional<DecodedSound> decodeSound(const std::filesystem::path& file, int rate);

}  // namespace kirrik
