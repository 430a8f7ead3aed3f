// The shipped sounds, language file and help: every file the program names is
// under data/ and beside the executable; effects are short 16-bit 44100 Hz
// waves that stand out over the music; every piece of music decodes, lasts 40
// to 90 seconds and loops without a jump at the seam; the loudness that a
// player hears through small speakers keeps the effects together, the music
// under them and the blasts growing with the chain; the language file has
// the shape the game's reader needs and parses with that reader.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "app/language_file.h"
#include "platform/sound_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceData = KIRRIK_SOURCE_DATA_DIR;
const fs::path kAppDir = KIRRIK_APP_DIR;

constexpr int kRate = 44100;

struct Effect {
  const char* name;  // under sound/
  double maxSeconds;
};

// The effects of the sound table, with the longest each may last: the deal
// tick sounds 21 times in two seconds, the pops and the click follow the
// player's clicks, the fanfares and blasts may ring out.
constexpr Effect kEffects[] = {
    {"s0.ogg", 0.15},   {"down1.wav", 0.6}, {"down2.wav", 0.6},  {"down3.wav", 0.6},
    {"down4.wav", 0.6}, {"down5.wav", 1.0}, {"yw.wav", 3.0},     {"gameover.wav", 3.5},
    {"clear.wav", 3.5}, {"bomb.wav", 2.0},  {"po.wav", 0.08},    {"bigbomb.wav", 3.5},
    {"up.wav", 1.5},    {"next.wav", 1.5},  {"error1.wav", 0.4},
};

constexpr const char* kMusic[] = {"m1.ogg", "m2.ogg", "m3.ogg", "m4.ogg", "titback.ogg"};

// Decoded sound: interleaved stereo frames at 44100 Hz.
struct Pcm {
  std::vector<std::int16_t> samples;
  std::size_t frames() const { return samples.size() / 2; }
  double seconds() const { return static_cast<double>(frames()) / kRate; }
};

class SoundFiles : public ::testing::Test {
 protected:
  // Decodes a WAV or Ogg Vorbis file with the reader the program plays it
  // with, at the output's rate, a mono file spread over both channels as the
  // mixer plays it.
  static Pcm decode(const fs::path& file) {
    Pcm pcm;
    const auto sound = kirrik::decodeSound(file, kRate);
    EXPECT_TRUE(sound) << file << " does not decode";
    if (!sound) return pcm;
    if (sound->channels == 2) {
      pcm.samples = sound->samples;
    } else {
      for (const std::int16_t sample : sound->samples) pcm.samples.insert(pcm.samples.end(), 2, sample);
    }
    return pcm;
  }
};

double rms(const std::int16_t* begin, const std::int16_t* end) {
  double sum = 0;
  for (auto* p = begin; p != end; ++p) sum += static_cast<double>(*p) * *p;
  return std::sqrt(sum / std::max<std::ptrdiff_t>(1, end - begin));
}

// The loudest stretch of a sound, as the RMS of its loudest 20 ms window.
double loudestWindow(const Pcm& pcm) {
  const std::size_t window = 2 * kRate / 50;
  double best = 0;
  for (std::size_t at = 0; at == 0 || at + window <= pcm.samples.size(); at += window / 4) {
    const std::size_t end = std::min(at + window, pcm.samples.size());
    best = std::max(best, rms(pcm.samples.data() + at, pcm.samples.data() + end));
  }
  return best;
}

double decibels(double level) { return 20.0 * std::log10(std::max(level, 1e-9) / 32768.0); }

// How a loop joins: the step from its last frame to its first, against the
// largest step between neighbouring frames within 0.1 s on either side. A
// seamless loop steps across the seam no further than the music itself does.
struct Seam {
  int jump = 0;
  int largestNearby = 0;
};

Seam seamOf(const Pcm& pcm) {
  Seam seam;
  const std::size_t frames = pcm.frames();
  const auto at = [&](std::size_t frame, int channel) {
    return static_cast<int>(pcm.samples[2 * (frame % frames) + channel]);
  };
  const std::size_t span = std::min<std::size_t>(kRate / 10, frames / 2);
  for (int channel = 0; channel < 2; ++channel) {
    seam.jump = std::max(seam.jump, std::abs(at(0, channel) - at(frames - 1, channel)));
    for (std::size_t i = 1; i < span; ++i) {
      seam.largestNearby =
          std::max(seam.largestNearby, std::abs(at(i, channel) - at(i - 1, channel)));
      const std::size_t back = frames - i;
      seam.largestNearby =
          std::max(seam.largestNearby, std::abs(at(back, channel) - at(back - 1, channel)));
    }
  }
  return seam;
}

// Loudness as a listener hears it: integrated loudness in LUFS by ITU-R
// BS.1770 (K-weighting, 400 ms blocks overlapping by 75 %, an absolute gate
// at -70 LUFS and a relative gate 10 LU under the first reading), optionally
// after the high-pass of a small speaker, which plays little below 150 Hz.
// Both channels count in full. A sound shorter than one block is read in one
// block padded with silence, as a meter shows it.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two stages of the K-weighting at 44100 Hz, from their analogue
// prototypes: a shelf of about +4 dB above 1.5 kHz for the head, and a
// high-pass at 38 Hz.
Biquad kShelf() {
  const double k = std::tan(std::numbers::pi * 1681.974450955533 / kRate);
  const double q = 0.7071752369554196;
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad kHighPass() {
  const double k = std::tan(std::numbers::pi * 38.13547087602444 / kRate);
  const double q = 0.5003270373238773;
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// A second-order Butterworth high-pass: the small speaker.
Biquad speaker(double corner) {
  const double w = 2.0 * std::numbers::pi * corner / kRate;
  const double alpha = std::sin(w) / std::numbers::sqrt2;
  const double c = std::cos(w);
  const double a0 = 1.0 + alpha;
  return {(1.0 + c) / 2.0 / a0, -(1.0 + c) / a0, (1.0 + c) / 2.0 / a0, -2.0 * c / a0,
          (1.0 - alpha) / a0};
}

constexpr double kSpeakerCorner = 150.0;

double loudness(const Pcm& pcm, double speakerCorner = kSpeakerCorner) {
  const std::size_t block = 4 * kRate / 10, hop = block / 4;
  const std::size_t frames = std::max(pcm.frames(), block);
  // The weighted power of each frame, both channels summed.
  std::vector<double> power(frames, 0.0);
  for (int channel = 0; channel < 2; ++channel) {
    Biquad room = speaker(speakerCorner), shelf = kShelf(), high = kHighPass();
    for (std::size_t i = 0; i < frames; ++i) {
      double x = i < pcm.frames() ? pcm.samples[2 * i + channel] / 32768.0 : 0.0;
      if (speakerCorner > 0) x = room(x);
      x = high(shelf(x));
      power[i] += x * x;
    }
  }
  std::vector<double> blocks;
  double running = 0;
  for (std::size_t i = 0; i < block; ++i) running += power[i];
  for (std::size_t at = 0;; at += hop) {
    blocks.push_back(running / block);
    if (at + hop + block > frames) break;
    for (std::size_t i = at; i < at + hop; ++i) running += power[i + block] - power[i];
  }
  const auto lufs = [](double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); };
  const auto gatedMean = [&](double gate) {
    double sum = 0;
    int counted = 0;
    for (double z : blocks) {
      if (z > 0 && lufs(z) > gate) {
        sum += z;
        ++counted;
      }
    }
    return counted ? sum / counted : 0.0;
  };
  const double ungated = gatedMean(-70.0);
  if (ungated == 0) return -std::numeric_limits<double>::infinity();
  return lufs(gatedMean(lufs(ungated) - 10.0));
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SoundFiles, EveryFileIsInTheDataFolderAndBesideTheProgram) {
  std::vector<std::string> files = {"sound/mylng.cfg", "help.html"};
  for (const auto& effect : kEffects) files.push_back(std::string("sound/") + effect.name);
  for (const char* music : kMusic) files.push_back(std::string("sound/") + music);
  for (const auto& dir : {kSourceData, kAppDir}) {
    for (const auto& file : files) {
      EXPECT_TRUE(fs::is_regular_file(dir / file)) << dir / file;
    }
  }
}

TEST_F(SoundFiles, EffectsAreShortWavesOfSixteenBitsAt44100Hz) {
  for (const auto& effect : kEffects) {
    SCOPED_TRACE(effect.name);
    const fs::path file = kAppDir / "sound" / effect.name;
    if (file.extension() == ".wav") {
      SDL_AudioSpec wav;
      Uint8* buffer = nullptr;
      Uint32 length = 0;
      ASSERT_NE(SDL_LoadWAV(file.c_str(), &wav, &buffer, &length), nullptr) << SDL_GetError();
      SDL_FreeWAV(buffer);
      EXPECT_EQ(wav.freq, kRate);
      EXPECT_EQ(wav.format, AUDIO_S16LSB);
    }
    const Pcm pcm = decode(file);
    EXPECT_GT(pcm.frames(), 0u);
    EXPECT_LE(pcm.seconds(), effect.maxSeconds);
  }
}

TEST_F(SoundFiles, MusicLastsFortyToNinetySecondsAndLoopsWithoutAJump) {
  for (const char* music : kMusic) {
    SCOPED_TRACE(music);
    const Pcm pcm = decode(kAppDir / "sound" / music);
    ASSERT_GT(pcm.frames(), 2u * kRate);
    EXPECT_GE(pcm.seconds(), 40.0);
    EXPECT_LE(pcm.seconds(), 90.0);
    const Seam seam = seamOf(pcm);
    EXPECT_LE(seam.jump, seam.largestNearby);
  }
}

TEST(SoundSeam, APieceCutShortJumpsAtTheSeam) {
  // A 441 Hz tone: 100 frames a cycle. Whole cycles loop smoothly; stopping a
  // quarter of a cycle early leaves the last frame at the crest.
  const auto tone = [](std::size_t frames) {
    Pcm pcm;
    for (std::size_t i = 0; i < frames; ++i) {
      const auto v = static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * i / 100.0));
      pcm.samples.insert(pcm.samples.end(), {v, v});
    }
    return pcm;
  };
  const Seam whole = seamOf(tone(100 * 441));
  EXPECT_LE(whole.jump, whole.largestNearby);
  const Seam cut = seamOf(tone(100 * 441 - 24));
  EXPECT_GT(cut.jump, 10 * cut.largestNearby);
}

TEST_F(SoundFiles, EffectsStandOutOverTheMusicAtEqualVolume) {
  // The game plays both at the same default volume, so what the files hold
  // decides: every effect's loudest moment is well above the music's level.
  double loudestMusic = 0;
  for (const char* music : kMusic) {
    const Pcm pcm = decode(kAppDir / "sound" / music);
    loudestMusic =
        std::max(loudestMusic, rms(pcm.samples.data(), pcm.samples.data() + pcm.samples.size()));
  }
  for (const auto& effect : kEffects) {
    SCOPED_TRACE(effect.name);
    const Pcm pcm = decode(kAppDir / "sound" / effect.name);
    EXPECT_GE(decibels(loudestWindow(pcm)), decibels(loudestMusic) + 3.0);
    // Loud, yet not clipped: no sample sits at full scale.
    const auto [low, high] = std::minmax_element(pcm.samples.begin(), pcm.samples.end());
    EXPECT_GT(*low, -32768);
    EXPECT_LT(*high, 32767);
  }
}

TEST(SoundLoudness, ReadsTheReferenceToneAndIgnoresSilenceAndWhatSpeakersCannotPlay) {
  const auto tone = [](double hertz, double dbfs, double seconds, double silence) {
    Pcm pcm;
    const double amplitude = 32768.0 * std::pow(10.0, dbfs / 20.0);
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < frames + static_cast<std::size_t>(silence * kRate); ++i) {
      const double v = i < frames ? amplitude * std::sin(2 * std::numbers::pi * hertz * i / kRate) : 0;
      pcm.samples.insert(pcm.samples.end(), 2, static_cast<std::int16_t>(std::lround(v)));
    }
    return pcm;
  };
  // A 1 kHz tone at -23 dBFS in both channels reads -23 LUFS, with or
  // without the speaker, and the same when silence follows it.
  EXPECT_NEAR(loudness(tone(1000, -23, 10, 0), 0), -23.0, 0.1);
  EXPECT_NEAR(loudness(tone(1000, -23, 10, 0)), -23.0, 0.1);
  EXPECT_NEAR(loudness(tone(1000, -23, 20, 20)), -23.0, 0.1);
  // A short tick reads as one block: a tenth of it is 10 LU less.
  EXPECT_NEAR(loudness(tone(1000, -23, 0.04, 0)), -33.0, 0.3);
  // A 50 Hz hum reads far quieter through the small speaker than flat.
  const Pcm hum = tone(50, -23, 5, 0);
  EXPECT_LT(loudness(hum), loudness(hum, 0) - 12.0);
}

TEST_F(SoundFiles, LoudnessThroughSmallSpeakersKeepsEffectsTogetherAndMusicUnderThem) {
  std::map<std::string, double> lufs;
  for (const auto& effect : kEffects) lufs[effect.name] = loudness(decode(kAppDir / "sound" / effect.name));
  std::string report;
  for (const auto& [name, value] : lufs) report += name + " " + std::to_string(value) + "  ";
  SCOPED_TRACE(report);

  // The deal's tick and the button's click are meant to be tiny; every other
  // effect is within a few LU of the rest.
  double quietest = 0, loudest = -100;
  for (const auto& [name, value] : lufs) {
    if (name == "po.wav" || name == "s0.ogg") continue;
    quietest = std::min(quietest, value);
    loudest = std::max(loudest, value);
  }
  EXPECT_LE(loudest - quietest, 6.0);

  for (const char* music : kMusic) {
    const double track = loudness(decode(kAppDir / "sound" / music));
    EXPECT_LE(track, quietest - 3.0) << music << " " << track;
  }

  // A bomb is louder than any pop, and the blast grows with the chain: a lone
  // bomb, a chain, a big chain.
  const double pop = std::max({lufs["down1.wav"], lufs["down2.wav"], lufs["down3.wav"], lufs["down4.wav"]});
  EXPECT_GE(lufs["down5.wav"], pop + 1.0);
  EXPECT_GE(lufs["bomb.wav"], lufs["down5.wav"] + 1.0);
  EXPECT_GE(lufs["bigbomb.wav"], lufs["bomb.wav"] + 1.0);
}

TEST(ShippedLanguageFile, HasNinetyOneLinesEndingInCrLfAndParsesWithTheGamesReader) {
  for (const auto& dir : {kSourceData, kAppDir}) {
    SCOPED_TRACE(dir);
    const std::string bytes = readBytes(dir / "sound" / "mylng.cfg");
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(bytes.ends_with("\r\n"));
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') ++lines;
      const bool partOfCrLf = bytes[i] == '\r'
                                  ? i + 1 < bytes.size() && bytes[i + 1] == '\n'
                                  : bytes[i] != '\n' || (i > 0 && bytes[i - 1] == '\r');
      ASSERT_TRUE(partOfCrLf) << "a line ending other than CR LF at byte " << i;
    }
    EXPECT_GE(lines, 91u);

    const auto result = kirrik::readLanguageFile(dir);
    ASSERT_TRUE(result.texts) << result.error;
    EXPECT_EQ(result.texts->lngFlag, 1);  // the game has no gift page: its button stays hidden
    EXPECT_EQ(result.texts->lngText[1], "Kirrik");
    EXPECT_TRUE(result.texts->lngText[4].starts_with("https://")) << result.texts->lngText[4];
  }
}

}  // namespace
