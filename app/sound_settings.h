#pragma once
// The player's sound settings: the two switches, the two volume bars and the
// music track of the current board. The game window owns them and the score
// file keeps them between runs; the sound table only reads them.
#include <algorithm>
#include <cstdint>

namespace kirrik {

// Switches are 16-bit flags as the score file stores them: -1 on, 0 off.
inline constexpr std::int16_t kSwitchOn = -1;
inline constexpr std::int16_t kSwitchOff = 0;

// A volume bar's width before the player moves it, in pixels.
inline constexpr std::int32_t kDefaultBarWidth = 30;

struct SoundSettings {
  std::int16_t soundOn = kSwitchOn;  // effects
  std::int16_t musicOn = kSwitchOn;
  std::int32_t effectBarWidth = kDefaultBarWidth;  // 1 to 50 once set
  std::int32_t musicBarWidth = kDefaultBarWidth;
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
