#include "app/sound_table.h"

#include <string>

#include "platform/app_path.h"

namespace kirrik {

// In slot order; rules/effect_slots.h names the slots.
const std::array<std::string_view, kSoundSlots> kEffectFiles = {
    "\\sound\\s0.ogg",        // kEffectButton
    "\\sound\\down1.wav",     // groupEffect(1): a group of colour 1 pops
    "\\sound\\down2.wav",     // groupEffect(2)
    "\\sound\\down3.wav",     // groupEffect(3)
    "\\sound\\down4.wav",     // groupEffect(4)
    "\\sound\\down5.wav",     // kEffectShortChain
    "\\sound\\yw.wav",        // kEffectBoardCleared
    "\\sound\\gameover.wav",  // kEffectGameOver
    "\\sound\\clear.wav",     // kEffectNewRecord
    "\\sound\\bomb.wav",      // kEffectChain
    "\\sound\\po.wav",        // kEffectDealPass
    "\\sound\\bigbomb.wav",   // kEffectBigChain
    "\\sound\\up.wav",        // kEffectHandOver
    "\\sound\\next.wav",      // kEffectNextBoard
    // Slots 14 to 20 have no sound.
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    // noPartnerEffect(1) to noPartnerEffect(5): a click on a bubble with no
    // partner, one slot per code.
    "\\sound\\error1.wav",
    "\\sound\\error1.wav",
    "\\sound\\error1.wav",
    "\\sound\\error1.wav",
    "\\sound\\error1.wav",
};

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
