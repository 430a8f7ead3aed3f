#pragma once
// Kirrik's audio library on SDL's audio output: effects and music mixed in
// the background (platform/mix.h) while the game calls in from its one thread.
//
// Two kinds of sound share one handle space. A sample is a short effect that
// may sound a few times at once, read from its WAV or Ogg file into memory
// the first time it plays (platform/sound_file.h), so that loading the game's
// effects costs start-up no more than reading their headers. A stream is a piece of music with one playback that can
// loop, read from its file bit by bit while it plays (platform/music_stream.h),
// so that opening one is quick whatever its length; any number of streams can
// play at once (the title music and the game music are separate streams).
//
// When nothing has sounded for a while the output rests: its thread sleeps
// until the next start, so that a game left alone with its sound off costs
// no processor time. The next start wakes it at once and sounds from the
// first frame of the buffer it mixes then.
//
// Every operation accepts any handle: 0 (a load that failed), a released one
// or one that never existed are all harmless and make no sound. Without an
// audio device the library stays silent in the same way: loads give 0.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/music_stream.h"
#include "platform/sound_file.h"

namespace kirrik {

// Names a loaded sample or an open stream; 0 means that the load failed.
using AudioHandle = std::uint32_t;

// The output rate of the mixer.
inline constexpr int kAudioFrequency = 44100;

// Volumes run from 0 (silent) to 100 (full); values outside are clamped.
inline constexpr int kMaxAudioVolume = 100;

// How long the output plays silence before it rests (output time).
inline constexpr std::chrono::milliseconds kAudioRestAfter{2000};

// Owns the output device and everything loaded into it. Only one may be open
// at a time.
class AudioLibrary {
 public:
  AudioLibrary() = default;
  ~AudioLibrary();
  AudioLibrary(const AudioLibrary&) = delete;
  AudioLibrary& operator=(const AudioLibrary&) = delete;

  // Readies the library for loads and leaves the output device closed until
  // something first plays: opening SDL's audio is the longest step of the
  // program's start, and nothing sounds before the title's first frame. When
  // the device then fails to open, what was loaded stays silent and later
  // loads give 0.
  void prepare();

  // Opens the output device at 44100 Hz in 16-bit stereo and starts its
  // output, which rests after `restAfter` of silence. False when no device
  // can be opened; the library is then silent until the next init.
  bool init(std::chrono::milliseconds restAfter = kAudioRestAfter);
  // Whether the output device is open.
  bool isOpen() const { return open_; }
  // True while the output's thread sleeps for want of anything to play.
  bool resting() const { return resting_; }

  // Loads a WAV or Ogg file as a sample that may sound up to `maxPlaybacks`
  // times at once; a further start cuts the playback that has run longest.
  // Only its header is read here: a file that is not a sound gives 0, and
  // the rest is decoded when the sample first plays.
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
  struct Sample {
    std::filesystem::path file;
    int maxPlaybacks;
    // Decoded at the first play; stays empty when that failed.
    std::shared_ptr<const DecodedSound> sound;
    bool decoded = false;
  };

  // One playback of a sample, mixed on the output's thread.
  struct Voice {
    AudioHandle owner = 0;
    std::shared_ptr<const DecodedSound> sound;
    std::size_t position = 0;  // frames played
    int mixVolume = 0;         // 0 to kMixMaxVolume
    std::uint64_t startOrder = 0;
  };

  AudioHandle nextHandle();
  // Opens the device with the rest set at init, or at its default; `atRest`
  // lets it rest before its first buffer.
  bool openDevice(bool atRest);
  // Whether loads are taken: prepared, and the device open or not yet tried.
  bool takesLoads() const { return inUse_ && (open_ || !deviceTried_); }
  // Opens a prepared library's device at its first play; whether it is open.
  bool deviceForPlay();
  // Runs on the output's thread: mixes every voice and playing stream into
  // `out`, first sleeping while there is nothing to mix and the output has
  // been silent for long enough.
  static void mixOutput(void* library, std::uint8_t* out, int bytes);
  // Whether any voice or stream is playing; under lock_.
  bool sounding() const;
  // Wakes a resting output after something has been started; under lock_.
  void wake();

  std::uint32_t device_ = 0;  // SDL's audio device, 0 while closed
  bool open_ = false;
  bool inUse_ = false;        // prepared or initialised, until shutdown
  bool deviceTried_ = false;  // the device was asked for since
  std::chrono::milliseconds restAfter_ = kAudioRestAfter;
  AudioHandle lastHandle_ = 0;
  std::uint64_t lastStart_ = 0;
  // Only the program's thread touches the samples.
  std::unordered_map<AudioHandle, Sample> samples_;
  // The voices and the streams, shared with the output's thread under lock_.
  // Only the program's thread adds or removes them.
  std::mutex lock_;
  std::vector<Voice> voices_;
  std::unordered_map<AudioHandle, std::unique_ptr<MusicStream>> streams_;
  // The rest, kept by the output's thread under lock_: the silent buffers it
  // has mixed in a row, how many make it rest, and the wake-up.
  int silentBuffers_ = 0;
  int restAfterBuffers_ = 0;
  bool closing_ = false;  // set before the device closes, so it never rests again
  std::condition_variable woken_;
  std::atomic<bool> resting_ = false;
};

}  // namespace kirrik
