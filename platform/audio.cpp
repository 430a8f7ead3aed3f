#include "platform/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/mix.h"

namespace kirrik {
namespace {

// Mixing buffer in sample frames: about 46 ms at 44100 Hz, so that the
// output's thread wakes about 22 times a second (the music needs no quicker
// answer), while an effect still starts within a title frame's time or so of
// its call: 23 ms later on average, 46 ms at most, before the device's own
// queue.
constexpr int kMixBufferFrames = 2048;

// The output: 16-bit stereo at kAudioFrequency. SDL converts it for a device
// that wants something else.
constexpr int kOutputChannels = 2;

// Our volume scale of 0 to 100 onto the mixer's 0 to 128, rounded.
int mixerVolume(int volume) {
  const int clamped = std::clamp(volume, 0, kMaxAudioVolume);
  return (clamped * kMixMaxVolume + kMaxAudioVolume / 2) / kMaxAudioVolume;
}

bool audioLibraryInUse = false;

}  // namespace

AudioLibrary::~AudioLibrary() { shutdown(); }

void AudioLibrary::prepare() {
  if (inUse_) return;
  assert(!audioLibraryInUse && "only one AudioLibrary may be open at a time");
  audioLibraryInUse = true;
  inUse_ = true;
  deviceTried_ = false;
}

bool AudioLibrary::init(std::chrono::milliseconds restAfter) {
  if (open_) return true;
  prepare();
  restAfter_ = restAfter;
  return openDevice(false);
}

bool AudioLibrary::deviceForPlay() {
  // The output starts at rest, so that its first buffer waits for the sound
  // about to be started instead of going out silent.
  if (!open_ && inUse_ && !deviceTried_) openDevice(true);
  return open_;
}

bool AudioLibrary::openDevice(bool atRest) {
  deviceTried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioFrequency;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kOutputChannels;
  wanted.samples = kMixBufferFrames;
  wanted.callback = &AudioLibrary::mixOutput;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Without a device SDL's audio stays set up: taking it down waits for
  // SDL's device watcher (about 100 ms on ALSA), which would hold back the
  // program; it goes with the process.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) return false;
  {
    const std::lock_guard lock(lock_);
    const auto restFrames = restAfter_.count() * obtained.freq / 1000;
    restAfterBuffers_ = int((restFrames + obtained.samples - 1) / obtained.samples);
    silentBuffers_ = atRest ? restAfterBuffers_ : 0;
    closing_ = false;
  }
  open_ = true;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

AudioHandle AudioLibrary::nextHandle() {
  do {
    ++lastHandle_;
  } while (lastHandle_ == 0 || samples_.contains(lastHandle_) || streams_.contains(lastHandle_));
  return lastHandle_;
}

AudioHandle AudioLibrary::loadSample(const std::filesystem::path& file, int maxPlaybacks) {
  if (!takesLoads() || maxPlaybacks < 1 || !isSoundFile(file)) return 0;
  const AudioHandle handle = nextHandle();
  samples_.emplace(handle, Sample{file, maxPlaybacks, nullptr});
  return handle;
}

AudioHandle AudioLibrary::openStream(const std::filesystem::path& file) {
  if (!takesLoads()) return 0;
  // Only the header is read here; the mixer reads the rest as it plays.
  std::unique_ptr<MusicStream> stream = MusicStream::open(file, kAudioFrequency, kOutputChannels);
  if (!stream) return 0;
  stream->setMixVolume(mixerVolume(kMaxAudioVolume));
  const AudioHandle handle = nextHandle();
  const std::lock_guard lock(lock_);
  streams_.emplace(handle, std::move(stream));
  return handle;
}

bool AudioLibrary::sounding() const {
  return !voices_.empty() ||
         std::ranges::any_of(streams_, [](const auto& entry) { return entry.second->playing(); });
}

void AudioLibrary::wake() {
  // Under lock_: the output counts as awake from here on, before its thread
  // has run again.
  if (resting_) {
    resting_ = false;
    woken_.notify_one();
  }
}

void AudioLibrary::mixOutput(void* library, std::uint8_t* out, int bytes) {
  auto* self = static_cast<AudioLibrary*>(library);
  std::unique_lock lock(self->lock_);
  // Pausing SDL's device would not do: its thread still wakes for every
  // buffer to play silence. Sleeping here stops it until something plays,
  // and the sound then starts at the first frame of this buffer instead of
  // anywhere within the next one.
  if (self->silentBuffers_ >= self->restAfterBuffers_ && !self->sounding() && !self->closing_) {
    self->resting_ = true;
    self->woken_.wait(lock, [self] { return self->closing_ || self->sounding(); });
    self->resting_ = false;
  }
  std::memset(out, 0, std::size_t(bytes));
  auto* frames = reinterpret_cast<std::int16_t*>(out);
  const std::size_t frameCount = std::size_t(bytes) / (sizeof(std::int16_t) * kOutputChannels);
  bool silent = self->voices_.empty();
  for (Voice& voice : self->voices_) {
    const DecodedSound& sound = *voice.sound;
    const std::size_t count = std::min(frameCount, sound.frames() - voice.position);
    mixFrames(frames, sound.samples.data() + voice.position * std::size_t(sound.channels),
              sound.channels, count, voice.mixVolume);
    voice.position += count;
  }
  std::erase_if(self->voices_, [](const Voice& v) { return v.position >= v.sound->frames(); });
  for (auto& [handle, stream] : self->streams_) {
    if (!stream->playing()) continue;
    stream->mixInto(out, bytes);
    silent = false;
  }
  self->silentBuffers_ = silent ? self->silentBuffers_ + 1 : 0;
}

void AudioLibrary::playSample(AudioHandle handle, int volume) {
  const auto found = samples_.find(handle);
  if (found == samples_.end() || !deviceForPlay()) return;
  Sample& sample = found->second;
  if (!sample.decoded) {
    // Decoded here, on the program's thread, so that the output never waits
    // on a file; an effect is small enough to read within a frame.
    if (auto sound = decodeSound(sample.file, kAudioFrequency)) {
      sample.sound = std::make_shared<const DecodedSound>(std::move(*sound));
    }
    sample.decoded = true;
  }
  if (!sample.sound) return;
  Voice voice{handle, sample.sound, 0, mixerVolume(volume), ++lastStart_};
  const std::lock_guard lock(lock_);
  // At its limit the sample gives up the playback that started first.
  Voice* oldest = nullptr;
  int playing = 0;
  for (Voice& v : voices_) {
    if (v.owner != handle) continue;
    ++playing;
    if (oldest == nullptr || v.startOrder < oldest->startOrder) oldest = &v;
  }
  if (playing >= sample.maxPlaybacks) {
    *oldest = std::move(voice);
  } else {
    voices_.push_back(std::move(voice));
  }
  wake();
}

void AudioLibrary::playStream(AudioHandle stream, bool loop) {
  if (!streams_.contains(stream) || !deviceForPlay()) return;
  const std::lock_guard lock(lock_);
  if (const auto found = streams_.find(stream); found != streams_.end()) {
    found->second->start(loop);
    wake();
  }
}

void AudioLibrary::setVolume(AudioHandle handle, int volume) {
  const std::lock_guard lock(lock_);
  if (const auto found = streams_.find(handle); found != streams_.end()) {
    found->second->setMixVolume(mixerVolume(volume));
    return;
  }
  for (Voice& voice : voices_) {
    if (voice.owner == handle) voice.mixVolume = mixerVolume(volume);
  }
}

void AudioLibrary::stopChannel(AudioHandle handle) {
  const std::lock_guard lock(lock_);
  if (const auto found = streams_.find(handle); found != streams_.end()) {
    found->second->stop();
    return;
  }
  std::erase_if(voices_, [handle](const Voice& v) { return v.owner == handle; });
}

void AudioLibrary::stopAll() {
  const std::lock_guard lock(lock_);
  voices_.clear();
  for (auto& [handle, stream] : streams_) stream->stop();
}

void AudioLibrary::release(AudioHandle handle) {
  samples_.erase(handle);
  std::unique_ptr<MusicStream> released;
  {
    const std::lock_guard lock(lock_);
    std::erase_if(voices_, [handle](const Voice& v) { return v.owner == handle; });
    if (const auto found = streams_.find(handle); found != streams_.end()) {
      released = std::move(found->second);
      streams_.erase(found);
    }
  }
  // The file is closed outside the lock, so the mixer never waits on it.
}

void AudioLibrary::shutdown() {
  if (!inUse_) return;
  if (open_) {
    // A resting output is woken first: SDL closes the device under the lock
    // the output's thread holds while it mixes.
    {
      const std::lock_guard lock(lock_);
      closing_ = true;
    }
    woken_.notify_one();
    // Closing the device ends its thread, so nothing is mixed after this.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
  }
  samples_.clear();
  voices_.clear();
  streams_.clear();
  inUse_ = false;
  deviceTried_ = false;
  audioLibraryInUse = false;
}

}  // namespace kirrik
