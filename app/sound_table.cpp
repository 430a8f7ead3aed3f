#include "app/sound_table.h"

#include <string>

#include "platform/app_path.h"

namespace kirrik {

namespace {

struct EffectFile {
  int16_t slot;  // named in rules/effect_slots.h
  std::string_view file;
};

// Every slot that sounds, by its name; slots 14 to 20 stay silent. A click
// on a piece without partner sounds alike for every code.
constexpr EffectFile kNamedEffectFiles[] = {
    {kEffectButton, "\\sound\\s0.ogg"},
    {groupEffect(1), "\\sound\\down1.wav"},
    {groupEffect(2), "\\sound\\down2.wav"},
    {groupEffect(3), "\\sound\\down3.wav"},
    {groupEffect(4), "\\sound\\down4.wav"},
    {kEffectShortChain, "\\sound\\down5.wav"},
    {kEffectBoardCleared, "\\sound\\yw.wav"},
    {kEffectGameOver, "\\sound\\gameover.wav"},
    {kEffectNewRecord, "\\sound\\clear.wav"},
    {kEffectChain, "\\sound\\bomb.wav"},
    {kEffectDealPass, "\\sound\\po.wav"},
    {kEffectBigChain, "\\sound\\bigbomb.wav"},
    {kEffectHandOver, "\\sound\\up.wav"},
    {kEffectNextBoard, "\\sound\\next.wav"},
    {noPartnerEffect(1), "\\sound\\error1.wav"},
    {noPartnerEffect(2), "\\sound\\error1.wav"},
    {noPartnerEffect(3), "\\sound\\error1.wav"},
    {noPartnerEffect(4), "\\sound\\error1.wav"},
    {noPartnerEffect(cellBomb), "\\sound\\error1.wav"},
};

// The table in slot order. A slot past the table's end or named twice stops
// the build.
constexpr std::array<std::string_view, kSoundSlots> effectFilesBySlot() {
  std::array<std::string_view, kSoundSlots> bySlot{};
  for (const EffectFile& named : kNamedEffectFiles) {
    if (named.slot < 0 || named.slot >= kSoundSlots || !bySlot[named.slot].empty()) {
      throw "an effect slot outside the table or named twice";
    }
    bySlot[named.slot] = named.file;
  }
  return bySlot;
}

}  // namespace

constinit const std::array<std::string_view, kSoundSlots> kEffectFiles = effectFilesBySlot();

SoundTable::SoundTable(AudioLibrary& audio, const SoundSettings& settings)
    : audio_(audio), settings_(settings) {}

void SoundTable::load(const std::filesystem::path& appFolder) {
  appFolder_ = appFolder;
  for (int i = 0; i < kSoundSlots; ++i) {
    if (kEffectFiles[i].empty()) continue;
    slots_[i] = audio_.loadSample(mapAppPath(appFolder, kEffectFiles[i]), kEffectPlaybacks);
  }
}

void SoundTable::PlayEffect(int slot) {
  if (settings_.soundOn == kFlagOff || slot < 0 || slot >= kSoundSlots) return;
  audio_.playSample(slots_[slot], volumeOfBar(settings_.effectBarWidth));
}

void SoundTable::PlayMusic(int n) {
  if (settings_.musicOn == kFlagOff) return;
  audio_.stopChannel(musicStream_);
  // Restarting the track that is open plays it again from its start without
  // decoding the file anew.
  if (musicStream_ == 0 || n != musicStreamTrack_) {
    audio_.release(musicStream_);
    musicStream_ =
        audio_.openStream(mapAppPath(appFolder_, "\\sound\\m" + std::to_string(n) + ".ogg"));
    musicStreamTrack_ = n;
  }
  // The volume is set before the start, so that the first moment of the
  // music is not heard at full volume.
  audio_.setVolume(musicStream_, volumeOfBar(settings_.musicBarWidth));
  audio_.playStream(musicStream_, true);
}

void SoundTable::stopMusic() { audio_.stopChannel(musicStream_); }

void SoundTable::applyMusicVolume() {
  audio_.setVolume(musicStream_, volumeOfBar(settings_.musicBarWidth));
}

void SoundTable::release() {
  audio_.stopAll();
  for (AudioHandle& handle : slots_) {
    audio_.release(handle);
    handle = 0;
  }
  audio_.release(musicStream_);
  musicStream_ = 0;
  audio_.shutdown();
}

}  // namespace kirrik
