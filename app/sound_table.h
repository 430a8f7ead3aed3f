#pragma once
// The game's effects and its music. Every sound the game makes goes through
// PlayEffect or PlayMusic; both follow the player's switches and volume bars.
#include <array>
#include <filesystem>
#include <string_view>

#include "app/sound_settings.h"
#include "platform/audio.h"
#include "rules/board.h"
#include "rules/effect_slots.h"

namespace kirrik {

// The effect slots, up to the last one a click without partner plays.
inline constexpr int kSoundSlots = noPartnerEffect(cellBomb) + 1;

// Each effect may sound this many times at once; a further start cuts the
// oldest, so that a burst of pops never piles up into noise.
inline constexpr int kEffectPlaybacks = 3;

// The file of each effect slot under the program's folder; empty slots are
// never loaded and play nothing.
extern const std::array<std::string_view, kSoundSlots> kEffectFiles;

class SoundTable {
 public:
  // The table plays through `audio` and reads `settings` at every call; both
  // must outlive it.
  SoundTable(AudioLibrary& audio, const SoundSettings& settings);

  // Loads every effect slot, in slot order, from under `appFolder`, which is
  // also where the music tracks are found. A file that is missing or cannot
  // be read leaves its slot silent.
  void load(const std::filesystem::path& appFolder);

  // Plays effect `slot` (0 to 25, named in rules/effect_slots.h) once at the
  // effect bar's volume, unless the effects are switched off. Other slots
  // play nothing.
  void PlayEffect(int slot);

  // Starts music track `n` ("\sound\m<n>.ogg") from its beginning, looped, at
  // the music bar's volume, in place of the music that plays, even when that
  // is the same track. Does nothing while the music is switched off.
  void PlayMusic(int n);

  // Silences the music at once (music switched off, window minimised).
  void stopMusic();

  // Applies the music bar's volume to the music that plays, at once.
  void applyMusicVolume();

  // The release at exit: stops all output, releases the slots in order and
  // the music, and closes the audio library.
  void release();

  AudioHandle slot(int index) const { return slots_[index]; }
  AudioHandle musicStream() const { return musicStream_; }

 private:
  AudioLibrary& audio_;
  const SoundSettings& settings_;
  std::filesystem::path appFolder_;
  std::array<AudioHandle, kSoundSlots> slots_{};
  AudioHandle musicStream_ = 0;  // 0 until the first PlayMusic
  int musicStreamTrack_ = 0;     // the track musicStream_ was opened on
};

}  // namespace kirrik
