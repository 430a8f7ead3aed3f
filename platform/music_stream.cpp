#include "platform/music_stream.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>

namespace kirrik {
namespace {

// Frames read from the file at a time: about 0.37 s at 44100 Hz, eight
// mixing buffers. The decoder then runs in one stretch every eighth buffer
// rather than in a short one every buffer, which costs the output's thread
// about a seventh less (docs/PERFORMANCE.md), and holds it up for about a
// millisecond when it does.
constexpr int kReadFrames = 16384;

// Frames of a mixing buffer taken from the converter at a time.
constexpr int kMixFrames = 4096;

bool sixteenBitsOrLess(int format) {
  const int sub = format & SF_FORMAT_SUBMASK;
  return sub == SF_FORMAT_PCM_16 || sub == SF_FORMAT_PCM_S8 || sub == SF_FORMAT_PCM_U8;
}

}  // namespace

std::unique_ptr<MusicStream> MusicStream::open(const std::filesystem::path& file, int rate,
                                               int channels) {
  // A track is a minute or two of Ogg Vorbis, under 1 MB; 64 MiB holds six
  // minutes of 16-bit stereo at 44.1 kHz even uncompressed. The file is
  // checked (a regular file, opened without waiting) before libsndfile reads
  // it from the descriptor, which the stream keeps open while it plays.
  constexpr std::uint64_t kMaxMusicBytes = 64 << 20;
  OpenedFile opened = openRegularFile(file, kMaxMusicBytes);
  if (opened.error) return nullptr;
  SF_INFO info{};
  SNDFILE* sound = sf_open_fd(opened.file.get(), SFM_READ, &info, SF_FALSE);
  if (sound == nullptr) return nullptr;
  std::unique_ptr<MusicStream> stream(new MusicStream);
  stream->file_ = sound;
  stream->descriptor_ = std::move(opened.file);
  if (info.channels < 1 || info.channels > 8 || info.samplerate < 1 || info.frames < 1) {
    return nullptr;
  }
  stream->fileChannels_ = info.channels;
  // Samples of 16 bits or fewer are read as they are, so that nothing is
  // rounded; others (Vorbis, 24-bit PCM) as floats, which the converter
  // clips into 16 bits.
  stream->readsFloats_ = !sixteenBitsOrLess(info.format);
  stream->converter_ =
      SDL_NewAudioStream(stream->readsFloats_ ? AUDIO_F32SYS : AUDIO_S16SYS, Uint8(info.channels),
                         info.samplerate, AUDIO_S16SYS, Uint8(channels), rate);
  if (stream->converter_ == nullptr) return nullptr;
  const std::size_t samples = std::size_t(kReadFrames) * std::size_t(info.channels);
  if (stream->readsFloats_) {
    stream->floats_.resize(samples);
  } else {
    stream->shorts_.resize(samples);
  }
  // Room for a mixing buffer of twice the usual size; a larger one is taken
  // in turns.
  stream->converted_.resize(std::size_t(kMixFrames) * std::size_t(channels) * 2);
  return stream;
}

MusicStream::~MusicStream() {
  if (converter_ != nullptr) SDL_FreeAudioStream(converter_);
  if (file_ != nullptr) sf_close(file_);
}

void MusicStream::start(bool loop) {
  sf_seek(file_, 0, SEEK_SET);
  SDL_AudioStreamClear(converter_);
  loop_ = loop;
  atEnd_ = false;
  playing_ = true;
}

bool MusicStream::refill() {
  if (atEnd_) return false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const sf_count_t frames = readsFloats_ ? sf_readf_float(file_, floats_.data(), kReadFrames)
                                           : sf_readf_short(file_, shorts_.data(), kReadFrames);
    if (frames > 0) {
      const int bytes = int(frames) * fileChannels_ *
                        int(readsFloats_ ? sizeof(float) : sizeof(std::int16_t));
      const void* data = readsFloats_ ? static_cast<const void*>(floats_.data())
                                      : static_cast<const void*>(shorts_.data());
      return SDL_AudioStreamPut(converter_, data, bytes) == 0;
    }
    // The end: a looping stream goes on from its beginning; one whose
    // beginning gives nothing either (a damaged file) ends.
    if (!loop_ || sf_seek(file_, 0, SEEK_SET) < 0) break;
  }
  atEnd_ = true;
  SDL_AudioStreamFlush(converter_);
  return SDL_AudioStreamAvailable(converter_) > 0;
}

void MusicStream::mixInto(std::uint8_t* out, int bytes) {
  int done = 0;
  while (playing_ && done < bytes) {
    if (SDL_AudioStreamAvailable(converter_) == 0 && !refill()) {
      playing_ = false;
      break;
    }
    const int wanted = std::min(bytes - done, int(converted_.size()));
    const int got = SDL_AudioStreamGet(converter_, converted_.data(), wanted);
    if (got < 0 || (got == 0 && !refill())) {
      playing_ = false;
      break;
    }
    SDL_MixAudioFormat(out + done, converted_.data(), AUDIO_S16SYS, Uint32(got), mixVolume_);
    done += got;
  }
}

}  // namespace kirrik
