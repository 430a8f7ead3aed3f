#pragma once
// A piece of music read from its file a little at a time while it plays, so
// that opening it costs no more than reading its header and memory does not
// grow with its length. libsndfile reads WAV and Ogg Vorbis; SDL's audio
// stream turns what it reads into the mixer's rate and channels.
//
// The mixer's thread calls mixInto; every other call comes from the program's
// thread. The owner keeps the two apart with a lock.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "files/whole_file.h"

typedef struct sf_private_tag SNDFILE;
struct _SDL_AudioStream;

namespace kirrik {

class MusicStream {
 public:
  // Opens `file` for output at `rate` Hz in `channels` 16-bit channels; null
  // when it is missing or not a sound file that can be read.
  static std::unique_ptr<MusicStream> open(const std::filesystem::path& file, int rate,
                                           int channels);
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Plays from the beginning; with `loop` the end leads straight back to it.
  void start(bool loop);
  void stop() { playing_ = false; }
  bool playing() const { return playing_; }
  // The level it is mixed at, 0 to the mixer's full volume.
  void setMixVolume(int volume) { mixVolume_ = volume; }

  // Adds the next `bytes` of the music (16-bit frames of the output's
  // channels) onto `out`. Past the end of a stream that does not loop it adds
  // nothing and stops.
  void mixInto(std::uint8_t* out, int bytes);

 private:
  MusicStream() = default;
  // Reads the next piece of the file into the converter; false at the end
  // (after a loop's end could not lead back to the beginning).
  bool refill();

  FileDescriptor descriptor_;  // the file libsndfile reads, closed after it
  SNDFILE* file_ = nullptr;
  _SDL_AudioStream* converter_ = nullptr;
  int fileChannels_ = 0;
  bool readsFloats_ = false;  // a format with samples beyond 16 bits is read as floats
  std::vector<std::int16_t> shorts_;
  std::vector<float> floats_;
  std::vector<std::uint8_t> converted_;
  bool playing_ = false;
  bool loop_ = false;
  bool atEnd_ = false;
  int mixVolume_ = 0;
};

}  // namespace kirrik
