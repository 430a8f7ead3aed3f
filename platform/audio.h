#pragma once
// Kirrik's audio library on SDL2_mixer: effects and music mixed in the
// background while the game calls in from its one thread.
//
// Two kinds of sound share one handle space. A sample is a short effect that
// may sound a few times at once, decoded from its WAV or Ogg file into memory
// when it is loaded. A stream is a piece of music with one playback that can
// loop, read from its file bit by bit while it plays (platform/music_stream.h),
// so that opening one is quick whatever its length; any number of streams can
// play at once (the title music and the game music are separate streams).
//
// Every operation accepts any handle: 0 (a load that failed), a released one
// or one that never existed are all harmless and make no sound. Without an
// audio device the library stays silent in the same way: loads give 0.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/music_stream.h"

struct Mix_Chunk;

namespace kirrik {

// Names a loaded sample or an open stream; 0 means that the load failed.
using AudioHandle = std::uint32_t;

// The output rate of the mixer.
inline constexpr int kAudioFrequency = 44100;

// Volumes run from 0 (silent) to 100 (full); values outside are clamped.
inline constexpr int kMaxAudioVolume = 100;

// Owns the output device and everything loaded into it. Only one may be open
// at a time, since SDL2_mixer has a single mixer.
class AudioLibrary {
 public:
  AudioLibrary() = default;
  ~AudioLibrary();
  AudioLibrary(const AudioLibrary&) = delete;
  AudioLibrary& operator=(const AudioLibrary&) = delete;

  // Opens the output device at 44100 Hz and starts its output. False when no
  // device can be opened; the library is then silent until the next init.
  bool init();
  bool isOpen() const { return open_; }

  // Loads a WAV or Ogg file as a sample that may sound up to `maxPlaybacks`
  // times at once; a further start cuts the playback that has run longest.
  AudioHandle loadSample(const std::filesystem::path& file, int maxPlaybacks);

  // Starts the sample from its beginning at `volume`, centred, not looped.
  // Returns at once; the sound plays out by itself over whatever else plays.
  void playSample(AudioHandle sample, int volume);

  // Opens a WAV or Ogg file as a stream, at full volume until setVolume.
  AudioHandle openStream(const std::filesystem::path& file);

  // Plays the stream from its beginning, restarting it if it already plays;
  // with `loop` it repeats endlessly.
  void playStream(AudioHandle stream, bool loop);

  // Sets the volume of everything the handle is sounding, at once; a stream
  // also keeps it for its next playStream.
  void setVolume(AudioHandle handle, int volume);

  // Silences every playback of the handle at once.
  void stopChannel(AudioHandle handle);

  // Silences every playback of every handle.
  void stopAll();

  // Stops the handle and frees what it holds; the number names nothing after.
  void release(AudioHandle handle);

  // Releases every handle and closes the device. The destructor does it too.
  void shutdown();

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

  struct Sound {
    ChunkPtr chunk;
    int maxPlaybacks;
  };

  // Which handle last started on a mixer channel, and when.
  struct ChannelUse {
    AudioHandle owner = 0;
    std::uint64_t startOrder = 0;
  };

  AudioHandle nextHandle();
  Sound* find(AudioHandle handle);
  // Runs on the mixer's thread after the channels are mixed: adds every
  // playing stream onto the output.
  static void mixStreams(void* library, std::uint8_t* out, int bytes);
  bool isSounding(int channel, AudioHandle handle) const;
  std::vector<int> channelsOf(AudioHandle handle) const;
  int idleChannel();
  void startPlayback(AudioHandle handle, const Sound& sound, int volume);

  bool open_ = false;
  AudioHandle lastHandle_ = 0;
  std::uint64_t lastStart_ = 0;
  std::unordered_map<AudioHandle, Sound> sounds_;
  std::vector<ChannelUse> channels_;
  int outputRate_ = kAudioFrequency;
  int outputChannels_ = 2;
  // The streams, shared with the mixer's thread under streamsLock_. Only the
  // program's thread adds or removes them.
  std::mutex streamsLock_;
  std::unordered_map<AudioHandle, std::unique_ptr<MusicStream>> streams_;
};

}  // namespace kirrik
