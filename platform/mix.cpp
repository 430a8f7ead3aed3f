/*
 * Adds a mono or stereo 16-bit source onto stereo output at a volume: each sample is scaled by
 * volume / 128 with integer division, added to the output, and clipped to 16 bits.
 */
#include "platform/mix.h"

#include <algorithm>

namespace kirrik {
namespace {

// At volume 64, a sample of -1001 adds -64064 / 128 = -500, rounded towards zero; 30000 onto 10000
// at full volume clips to 32767.
std::int16_t addScaled(std::int16_t onto, std::int16_t sample, int volume) {
  const int sum = int(onto) + int(sample) * volume / kMixMaxVolume;
  return std::int16_t(std::clamp(sum, -32768, 32767));
}

}  // namespace

void mixFrames(std::int16_t* out, const std::int16_t* source, int sourceChannels,
               std::size_t frames, int volume) {
  if (volume <= 0) return;
  volume = std::min(volume, kMixMaxVolume);
  if (sourceChannels == 1) {
    for (std::size_t i = 0; i < frames; ++i) {
      out[2 * i] = addScaled(out[2 * i], source[i], volume);
      out[2 * i + 1] = addScaled(out[2 * i + 1], source[i], volume);
    }
  } else {
    for (std::size_t i = 0; i < 2 * frames; ++i) out[i] = addScaled(out[i], source[i], volume);
  }
}

}  // namespace kirrik
