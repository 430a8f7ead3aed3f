#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <string>

#include "files/whole_file.h"
#include "platform/music_stream.h"

namespace kirrik {
namespace {

// Mixing buffer in sample frames: about 23 ms at 44100 Hz, short enough that
// an effect follows its click without a felt delay.
constexpr int kMixBufferFrames = 1024;

// Mixer channels to begin with; more are added when every one is busy.
constexpr int kFirstChannelCount = 16;

// Our volume scale of 0 to 100 onto the mixer's 0 to 128, rounded.
int mixerVolume(int volume) {
  const int clamped = std::clamp(volume, 0, kMaxAudioVolume);
  return (clamped * MIX_MAX_VOLUME + kMaxAudioVolume / 2) / kMaxAudioVolume;
}

bool audioLibraryInUse = false;

}  // namespace

void AudioLibrary::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

AudioLibrary::~AudioLibrary() { shutdown(); }

bool AudioLibrary::init() {
  if (open_) return true;
  assert(!audioLibraryInUse && "only one AudioLibrary may be open at a time");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // Without a device SDL's audio stays set up: taking it down waits for
  // SDL's device watcher (about 100 ms on ALSA), which would hold back the
  // program's first window; it goes with the process.
  if (Mix_OpenAudio(kAudioFrequency, AUDIO_S16SYS, 2, kMixBufferFrames) != 0) return false;
  // Ogg support may live in a decoder that the mixer loads on demand; a
  // failure here only means that Ogg files will not load.
  Mix_Init(MIX_INIT_OGG);
  channels_.assign(Mix_AllocateChannels(kFirstChannelCount), ChannelUse{});
  Uint16 format = 0;
  if (Mix_QuerySpec(&outputRate_, &format, &outputChannels_) == 0) {
    outputRate_ = kAudioFrequency;
    outputChannels_ = 2;
  }
  Mix_SetPostMix(&AudioLibrary::mixStreams, this);
  open_ = true;
  audioLibraryInUse = true;
  return true;
}

AudioHandle AudioLibrary::nextHandle() {
  do {
    ++lastHandle_;
  } while (lastHandle_ == 0 || sounds_.contains(lastHandle_) || streams_.contains(lastHandle_));
  return lastHandle_;
}

AudioHandle AudioLibrary::loadSample(const std::filesystem::path& file, int maxPlaybacks) {
  if (!open_ || maxPlaybacks < 1) return 0;
  // The longest effect the game ships is under 3 s, about 260 KB of 16-bit
  // stereo at 44.1 kHz; 16 MiB holds over a minute and a half of it.
  constexpr std::size_t kMaxEffectBytes = 16 << 20;
  const FileRead read = readWholeFile(file, kMaxEffectBytes);
  if (read.error) return 0;
  ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(read.bytes.data(), int(read.bytes.size())), 1));
  if (!chunk) return 0;
  const AudioHandle handle = nextHandle();
  sounds_.emplace(handle, Sound{std::move(chunk), maxPlaybacks});
  return handle;
}

AudioHandle AudioLibrary::openStream(const std::filesystem::path& file) {
  if (!open_) return 0;
  // Only the header is read here; the mixer reads the rest as it plays.
  std::unique_ptr<MusicStream> stream = MusicStream::open(file, outputRate_, outputChannels_);
  if (!stream) return 0;
  stream->setMixVolume(mixerVolume(kMaxAudioVolume));
  const AudioHandle handle = nextHandle();
  const std::lock_guard lock(streamsLock_);
  streams_.emplace(handle, std::move(stream));
  return handle;
}

void AudioLibrary::mixStreams(void* library, std::uint8_t* out, int bytes) {
  auto* self = static_cast<AudioLibrary*>(library);
  const std::lock_guard lock(self->streamsLock_);
  for (auto& [handle, stream] : self->streams_) {
    if (stream->playing()) stream->mixInto(out, bytes);
  }
}

AudioLibrary::Sound* AudioLibrary::find(AudioHandle handle) {
  const auto it = sounds_.find(handle);
  return it == sounds_.end() ? nullptr : &it->second;
}

bool AudioLibrary::isSounding(int channel, AudioHandle handle) const {
  return channels_[channel].owner == handle && Mix_Playing(channel) != 0;
}

std::vector<int> AudioLibrary::channelsOf(AudioHandle handle) const {
  std::vector<int> found;
  if (handle == 0) return found;
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
    if (isSounding(channel, handle)) found.push_back(channel);
  }
  return found;
}

int AudioLibrary::idleChannel() {
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
    if (Mix_Playing(channel) == 0) return channel;
  }
  const int first = static_cast<int>(channels_.size());
  channels_.resize(Mix_AllocateChannels(2 * first));
  return first < static_cast<int>(channels_.size()) ? first : -1;
}

void AudioLibrary::startPlayback(AudioHandle handle, const Sound& sound, int volume) {
  // At its limit the sound gives up the playback that started first.
  const auto busy = channelsOf(handle);
  int channel;
  if (static_cast<int>(busy.size()) >= sound.maxPlaybacks) {
    channel = *std::min_element(busy.begin(), busy.end(), [this](int a, int b) {
      return channels_[a].startOrder < channels_[b].startOrder;
    });
  } else {
    channel = idleChannel();
  }
  if (channel < 0) return;
  // The volume is set first, so that no buffer of the new playback is mixed
  // at the channel's previous volume.
  Mix_Volume(channel, mixerVolume(volume));
  if (Mix_PlayChannel(channel, sound.chunk.get(), 0) < 0) return;
  channels_[channel] = ChannelUse{handle, ++lastStart_};
}

void AudioLibrary::playSample(AudioHandle sample, int volume) {
  if (const Sound* sound = find(sample)) startPlayback(sample, *sound, volume);
}

void AudioLibrary::playStream(AudioHandle stream, bool loop) {
  const std::lock_guard lock(streamsLock_);
  if (const auto found = streams_.find(stream); found != streams_.end()) found->second->start(loop);
}

void AudioLibrary::setVolume(AudioHandle handle, int volume) {
  {
    const std::lock_guard lock(streamsLock_);
    if (const auto found = streams_.find(handle); found != streams_.end()) {
      found->second->setMixVolume(mixerVolume(volume));
      return;
    }
  }
  if (!find(handle)) return;
  for (int channel : channelsOf(handle)) Mix_Volume(channel, mixerVolume(volume));
}

void AudioLibrary::stopChannel(AudioHandle handle) {
  {
    const std::lock_guard lock(streamsLock_);
    if (const auto found = streams_.find(handle); found != streams_.end()) {
      found->second->stop();
      return;
    }
  }
  for (int channel : channelsOf(handle)) Mix_HaltChannel(channel);
}

void AudioLibrary::stopAll() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  const std::lock_guard lock(streamsLock_);
  for (auto& [handle, stream] : streams_) stream->stop();
}

void AudioLibrary::release(AudioHandle handle) {
  // Freeing a chunk halts every channel that plays it.
  sounds_.erase(handle);
  std::unique_ptr<MusicStream> released;
  {
    const std::lock_guard lock(streamsLock_);
    if (const auto found = streams_.find(handle); found != streams_.end()) {
      released = std::move(found->second);
      streams_.erase(found);
    }
  }
  // The file is closed outside the lock, so the mixer never waits on it.
}

void AudioLibrary::shutdown() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  sounds_.clear();
  channels_.clear();
  {
    const std::lock_guard lock(streamsLock_);
    streams_.clear();
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  audioLibraryInUse = false;
}

}  // namespace kirrik
