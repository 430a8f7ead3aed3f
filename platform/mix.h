#pragma once
// The arithmetic of Kirrik's mixer: adds a sound onto 16-bit stereo output at
// a volume, as SDL mixes (each sample scaled by volume / 128, rounded towards
// zero, then added and clipped to 16 bits).
#include <cstddef>
#include <cstdint>

namespace kirrik {

// The mixer's full volume.
inline constexpr int kMixMaxVolume = 128;

// Adds `frames` frames of `source`, in `sourceChannels` channels (1 or 2), at
// `volume` (0 to kMixMaxVolume) onto the stereo frames of `out`. A mono
// source sounds the same on both channels.
void mixFrames(std::int16_t* out, const std::int16_t* source, int sourceChannels,
               std::size_t frames, int volume);

}  // namespace kirrik
