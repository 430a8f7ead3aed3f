#pragma once
// The player's sound settings: the two switches, the two volume bars and the
// music track of the current board. The game window owns them and the score
// file keeps them between runs; the sound table only reads them.
#include <algorithm>
#include <cstdint>

#include "scores/record_file.h"

namespace kirrik {

// Switches are 16-bit flags as the score file stores them (kFlagOn -1,
// kFlagOff 0); bars start at their design width until the player moves them.
struct SoundSettings {
  std::int16_t soundOn = kFlagOn;  // effects
  std::int16_t musicOn = kFlagOn;
  std::int32_t effectBarWidth = kDesignBarWidth;  // 1 to 50 once set
  std::int32_t musicBarWidth = kDesignBarWidth;
  std::int16_t musicTrack = 0;  // 0 until the first game, then 1 to 3
};

// The widest a volume bar can be drawn, in pixels.
inline constexpr std::int32_t kMaxBarWidth = 50;

// A bar of `width` pixels plays at twice that on the 0 to 100 volume scale.
// Widths out of range (from a damaged score file) play at the nearest end.
constexpr int volumeOfBar(std::int32_t width) {
  return 2 * std::clamp(width, std::int32_t{0}, kMaxBarWidth);
}

}  // namespace kirrik
