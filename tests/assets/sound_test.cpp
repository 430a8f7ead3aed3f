// The shipped sounds, language file and help: every file the program names is
// under data/ and beside the executable; effects are short 16-bit 44100 Hz
// waves that stand out over the music; every piece of music decodes, lasts 40
// to 90 seconds and loops without a jump at the seam; the language file has
// the shape the game's reader needs and parses with that reader.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "app/language_file.h"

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

// Opens the mixer once, at the rate and format of the shipped files, so that
// decoding converts nothing.
class SoundFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }

  // Decodes a WAV or Ogg Vorbis file with the mixer the program plays it with.
  static Pcm decode(const fs::path& file) {
    Pcm pcm;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    EXPECT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
    if (!chunk) return pcm;
    const auto* begin = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    pcm.samples.assign(begin, begin + chunk->alen / sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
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
