#include "platform/sound_file.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "files/whole_file.h"

namespace kirrik {
namespace {

// The longest effect read, in seconds: a bound on the memory one file takes.
constexpr sf_count_t kLongestSound = 600;

struct SoundFileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFilePtr = std::unique_ptr<SNDFILE, SoundFileCloser>;

// An open sound file: libsndfile reads the descriptor, which is closed after.
struct OpenSound {
  FileDescriptor descriptor;
  SoundFilePtr sound;
};

OpenSound openSound(const std::filesystem::path& file, SF_INFO& info) {
  // The longest effect the game ships is under 3 s, about 260 KB of 16-bit
  // stereo at 44.1 kHz; 16 MiB holds over a minute and a half of it. The
  // file is checked (a regular file, opened without waiting) before
  // libsndfile reads it from the descriptor.
  constexpr std::uint64_t kMaxEffectBytes = 16 << 20;
  OpenedFile opened = openRegularFile(file, kMaxEffectBytes);
  if (opened.error) return {};
  info = SF_INFO{};
  OpenSound open{std::move(opened.file), nullptr};
  open.sound.reset(sf_open_fd(open.descriptor.get(), SFM_READ, &info, SF_FALSE));
  if (open.sound && (info.channels < 1 || info.channels > 8 || info.samplerate < 1 ||
                     info.frames < 1 || info.frames > kLongestSound * info.samplerate)) {
    open.sound.reset();
  }
  return open;
}

bool sixteenBitsOrLess(int format) {
  const int sub = format & SF_FORMAT_SUBMASK;
  return sub == SF_FORMAT_PCM_16 || sub == SF_FORMAT_PCM_S8 || sub == SF_FORMAT_PCM_U8;
}

// Every frame of an open file as 16-bit samples. Samples of 16 bits or fewer
// are taken as they are; others (Vorbis, 24-bit PCM) are read as floats and
// clipped into 16 bits, as SDL converts them.
std::vector<std::int16_t> readAll(SNDFILE* sound, const SF_INFO& info) {
  const std::size_t wanted = std::size_t(info.frames) * std::size_t(info.channels);
  std::vector<std::int16_t> samples(wanted);
  sf_count_t frames = 0;
  if (sixteenBitsOrLess(info.format)) {
    frames = sf_readf_short(sound, samples.data(), info.frames);
  } else {
    std::vector<float> floats(wanted);
    frames = sf_readf_float(sound, floats.data(), info.frames);
    std::transform(floats.begin(), floats.end(), samples.begin(), [](float f) {
      return std::int16_t(std::clamp(std::isnan(f) ? 0.0f : f, -1.0f, 1.0f) * 32767.0f);
    });
  }
  samples.resize(std::size_t(std::max<sf_count_t>(frames, 0)) * std::size_t(info.channels));
  return samples;
}

// `samples` at `fromRate` in `fromChannels`, through SDL's converter.
std::optional<std::vector<std::int16_t>> convert(const std::vector<std::int16_t>& samples,
                                                 int fromChannels, int fromRate, int channels,
                                                 int rate) {
  SDL_AudioStream* converter = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(fromChannels), fromRate,
                                                  AUDIO_S16SYS, Uint8(channels), rate);
  if (converter == nullptr) return std::nullopt;
  std::vector<std::int16_t> converted;
  if (SDL_AudioStreamPut(converter, samples.data(), int(samples.size() * 2)) == 0 &&
      SDL_AudioStreamFlush(converter) == 0) {
    converted.resize(std::size_t(SDL_AudioStreamAvailable(converter)) / 2);
    const int got = SDL_AudioStreamGet(converter, converted.data(), int(converted.size() * 2));
    converted.resize(std::size_t(std::max(got, 0)) / 2);
  }
  SDL_FreeAudioStream(converter);
  return converted;
}

}  // namespace

bool isSoundFile(const std::filesystem::path& file) {
  SF_INFO info;
  return openSound(file, info).sound != nullptr;
}

std::optional<DecodedSound> decodeSound(const std::filesystem::path& file, int rate) {
  SF_INFO info;
  const OpenSound open = openSound(file, info);
  if (!open.sound) return std::nullopt;
  DecodedSound decoded;
  decoded.channels = std::min(info.channels, 2);
  decoded.samples = readAll(open.sound.get(), info);
  if (info.samplerate != rate || info.channels != decoded.channels) {
    auto converted = convert(decoded.samples, info.channels, info.samplerate, decoded.channels, rate);
    if (!converted) return std::nullopt;
    decoded.samples = std::move(*converted);
  }
  decoded.samples.resize(decoded.frames() * std::size_t(decoded.channels));
  if (decoded.samples.empty()) return std::nullopt;
  return decoded;
}

}  // namespace kirrik
