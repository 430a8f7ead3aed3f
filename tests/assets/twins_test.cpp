// The 2x twins of the game window's pictures: beside every picture of
// data/media, data/data and window/sprites lies "<stem>@2x.<ext>", drawn
// from the same source at twice the pixels for dense displays. Every picture
// has its twin at twice its size (a pointer with its hotspot at twice its
// place), no twin stands alone, and each twin, reduced to the 1x size,
// looks like its picture. The title screen keeps its one drawing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "embedded/sprites.h"
#include "platform/cursor.h"
#include "platform/picture.h"
#include "tests/assets/image_library_test.h"

namespace {

namespace fs = std::filesystem;
using kirrik::Picture;
using kirrik::PictureRef;

const fs::path kSourceData = KIRRIK_SOURCE_DATA_DIR;
const fs::path kAppDir = KIRRIK_APP_DIR;
const std::string kTwin = "@2x";

// How a reduced twin may differ from its picture, measured on the
// generator's own pictures: GIF palettes chosen for each size apart and
// JPEG's noise leave the reduced twins 0.1 to 1.8 levels (of 255) from their
// pictures on average (lit_2@2x.gif the most), and at most 0.12 % of a
// picture's pixels more than 48 levels off (image4_5@2x.gif, the bomb's
// emblem, in its fine sparks). Every twin moved one 1x pixel fails one bound
// or the other: main@2x.jpg, whose wide flat areas hide the most, leaves
// 2.5 % of its pixels that far off; the volume bar's soft stripes leave none
// but move its mean to 5.2 levels.
constexpr double kMeanTolerance = 3.0;
constexpr int kOffLevels = 48;
constexpr double kOffShareTolerance = 0.005;

struct Rgba {
  double r, g, b, a;
};

// A pixel with its colour premultiplied by its alpha: a clear pixel is
// (0, 0, 0, 0) whatever colour it keeps, as it is drawn.
Rgba premultiplied(std::uint32_t argb) {
  const double a = argb >> 24;
  return {(argb >> 16 & 0xFF) * a / 255, (argb >> 8 & 0xFF) * a / 255, (argb & 0xFF) * a / 255, a};
}

struct TwinMatch {
  double meanDifference = 0;  // levels, over every compared channel
  double offShare = 0;        // share of compared pixels with a channel kOffLevels off

  bool good() const { return meanDifference <= kMeanTolerance && offShare <= kOffShareTolerance; }
};

// Reduces `twin` to the size of `one` by averaging each 2 x 2 block of
// premultiplied pixels, so that a half-clear block counts half its colour,
// and compares it with `one`. Where a picture's format draws its edge hard
// (a GIF's transparent colour, a pointer's mask, each of which makes a pixel
// either see-through or wholly drawn at half alpha) the edge is placed only
// to the pixel: a block whose pixels lie on both sides of half alpha only
// tells that such an edge runs through it, and is left out, while a block
// wholly on one side must agree with `one`.
TwinMatch compareTwin(const Picture& one, const Picture& twin) {
  double total = 0;
  long compared = 0, off = 0;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      Rgba sum{0, 0, 0, 0};
      int drawn = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const std::uint32_t p = twin.at(2 * x + dx, 2 * y + dy);
          const Rgba c = premultiplied(p);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
          drawn += p >> 24 >= 128;
        }
      }
      if (drawn != 0 && drawn != 4) continue;
      const Rgba o = premultiplied(one.at(x, y));
      const double d[] = {std::abs(sum.r / 4 - o.r), std::abs(sum.g / 4 - o.g),
                          std::abs(sum.b / 4 - o.b), std::abs(sum.a / 4 - o.a)};
      for (double channel : d) total += channel;
      off += *std::max_element(std::begin(d), std::end(d)) > kOffLevels;
      ++compared;
    }
  }
  if (compared == 0) return {255, 1};  // nothing comparable: no match
  return {total / (4.0 * compared), double(off) / compared};
}

// Whether every 2 x 2 block of `twin` is one colour: the 1x picture enlarged,
// not drawn again.
bool pixelDoubled(const Picture& twin) {
  for (int y = 0; y < twin.height(); y += 2) {
    for (int x = 0; x < twin.width(); x += 2) {
      const std::uint32_t p = twin.at(x, y);
      if (twin.at(x + 1, y) != p || twin.at(x, y + 1) != p || twin.at(x + 1, y + 1) != p) {
        return false;
      }
    }
  }
  return true;
}

bool isTwinName(const std::string& name) { return name.find(kTwin + ".") != std::string::npos; }

std::string twinName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return name.substr(0, dot) + kTwin + name.substr(dot);
}

std::string pictureName(const std::string& twin) {
  std::string name = twin;
  return name.erase(name.find(kTwin + "."), kTwin.size());
}

// A picture and its twin, read with the program's own readers; a pointer's
// hotspot rides along (zero for the others).
struct Loaded {
  PictureRef picture;
  int hotX = 0, hotY = 0;
  std::string error;
};

Loaded loadFile(const fs::path& file) {
  if (file.extension() == ".cur") {
    const kirrik::CursorLoad load = kirrik::loadCursor(file);
    if (!load) return {nullptr, 0, 0, load.error};
    return {load.cursor->picture(), load.cursor->hotX(), load.cursor->hotY(), ""};
  }
  const kirrik::PictureLoad load = kirrik::loadPicture(file);
  return {load.picture, 0, 0, load.error};
}

Loaded loadSprite(const std::string& name) {
  const kirrik::PictureLoad load =
      kirrik::decodePicture(kirrik::embedded_sprites::find(name), name);
  return {load.picture, 0, 0, load.error};
}

// A folder of pictures with their twins: its files' names and how to read
// one of them.
struct Source {
  std::string folder;  // for messages
  std::vector<std::string> names;
  std::function<Loaded(const std::string&)> load;
};

std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

Source fileSource(const fs::path& folder) {
  return {folder.string(), filesIn(folder), [folder](const std::string& name) {
            return loadFile(folder / name);
          }};
}

// The game window's pictures as the program finds them: the data files
// under each root (the repository's data/, the copy beside the programs) and
// the sprites inside the program.
std::vector<Source> sources(const std::vector<fs::path>& roots) {
  std::vector<Source> all;
  for (const fs::path& root : roots) {
    all.push_back(fileSource(root / "media"));
    all.push_back(fileSource(root / "data"));
  }
  const auto embedded = kirrik::embedded_sprites::names();
  all.push_back({"embedded sprites", {embedded.begin(), embedded.end()}, loadSprite});
  return all;
}

using TwinsTest = kirrik::ImageLibraryTest;

TEST_F(TwinsTest, EveryPictureHasATwinOfTwiceItsSizeAndNoTwinStandsAlone) {
  for (const Source& source : sources({kSourceData, kAppDir})) {
    SCOPED_TRACE(source.folder);
    ASSERT_FALSE(source.names.empty());
    const auto has = [&](const std::string& name) {
      return std::find(source.names.begin(), source.names.end(), name) != source.names.end();
    };
    for (const std::string& name : source.names) {
      SCOPED_TRACE(name);
      if (isTwinName(name)) {
        EXPECT_TRUE(has(pictureName(name))) << "a twin without its picture";
        continue;
      }
      if (!has(twinName(name))) {
        ADD_FAILURE() << "no twin";
        continue;
      }
      const Loaded one = source.load(name);
      const Loaded twin = source.load(twinName(name));
      ASSERT_TRUE(one.picture) << one.error;
      ASSERT_TRUE(twin.picture) << twin.error;
      EXPECT_EQ(twin.picture->width(), 2 * one.picture->width());
      EXPECT_EQ(twin.picture->height(), 2 * one.picture->height());
      EXPECT_EQ(twin.hotX, 2 * one.hotX);
      EXPECT_EQ(twin.hotY, 2 * one.hotY);
    }
  }
  // The title screen draws at 640 x 480 in its own engine, from one set.
  for (const std::string& name : filesIn(kSourceData / "title")) {
    EXPECT_FALSE(isTwinName(name)) << name;
  }
}

TEST_F(TwinsTest, EveryTwinReducedLooksLikeItsPictureAndIsDrawnAgain) {
  double worstMean = 0, worstShare = 0;
  std::string worstMeanName, worstShareName;
  // The copy beside the programs holds the same bytes as the repository.
  for (const Source& source : sources({kSourceData})) {
    for (const std::string& name : source.names) {
      if (isTwinName(name)) continue;
      SCOPED_TRACE(source.folder + "/" + twinName(name));
      const Loaded one = source.load(name);
      const Loaded twin = source.load(twinName(name));
      ASSERT_TRUE(one.picture && twin.picture) << one.error << twin.error;
      ASSERT_EQ(twin.picture->width(), 2 * one.picture->width());
      ASSERT_EQ(twin.picture->height(), 2 * one.picture->height());
      const TwinMatch match = compareTwin(*one.picture, *twin.picture);
      EXPECT_TRUE(match.good()) << "mean " << match.meanDifference << ", "
                                << 100 * match.offShare << " % of the pixels off";
      EXPECT_FALSE(pixelDoubled(*twin.picture));
      if (match.meanDifference > worstMean) {
        worstMean = match.meanDifference;
        worstMeanName = twinName(name);
      }
      if (match.offShare > worstShare) {
        worstShare = match.offShare;
        worstShareName = twinName(name);
      }
    }
  }
  std::cout << "worst twins: " << worstMeanName << " mean " << worstMean << " levels; "
            << worstShareName << " " << 100 * worstShare << " % of its pixels off\n";
}

// The comparison itself, on a real twin: it passes the twin, and fails the
// same twin one 1x pixel out of place, a twin of another picture, and the
// picture that the check reads as enlarged rather than drawn.
TEST_F(TwinsTest, ComparisonFailsATwinOutOfPlaceOrOfAnotherPicture) {
  const fs::path media = kSourceData / "media";
  const Loaded one = loadFile(media / "main.jpg");
  const Loaded twin = loadFile(media / "main@2x.jpg");
  ASSERT_TRUE(one.picture && twin.picture) << one.error << twin.error;
  EXPECT_TRUE(compareTwin(*one.picture, *twin.picture).good());

  const int w = twin.picture->width(), h = twin.picture->height();
  std::vector<std::uint32_t> shifted(std::size_t(w) * h), doubled(std::size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      shifted[std::size_t(y) * w + x] = twin.picture->at(std::max(0, x - 2), y);
      doubled[std::size_t(y) * w + x] = one.picture->at(x / 2, y / 2);
    }
  }
  EXPECT_FALSE(compareTwin(*one.picture, Picture(w, h, shifted)).good());
  const Picture enlarged(w, h, doubled);
  EXPECT_TRUE(compareTwin(*one.picture, enlarged).good());
  EXPECT_TRUE(pixelDoubled(enlarged));
  EXPECT_FALSE(pixelDoubled(*twin.picture));

  // A bubble's twin given for another bubble; and the keyed ring's twin with
  // its clear inside filled: the edge blocks left out cannot hide that.
  const Loaded red = loadSprite("image1_2.gif");
  const Loaded yellowTwin = loadSprite("image1_1@2x.gif");
  ASSERT_TRUE(red.picture && yellowTwin.picture);
  EXPECT_FALSE(compareTwin(*red.picture, *yellowTwin.picture).good());

  const Loaded ring = loadSprite("cursor_ring.gif");
  const Loaded ringTwin = loadSprite("cursor_ring@2x.gif");
  ASSERT_TRUE(ring.picture && ringTwin.picture);
  EXPECT_TRUE(compareTwin(*ring.picture, *ringTwin.picture).good());
  std::vector<std::uint32_t> filled(ringTwin.picture->pixels().begin(),
                                    ringTwin.picture->pixels().end());
  for (std::uint32_t& p : filled) {
    if (p >> 24 == 0) p = 0xFF000000;
  }
  EXPECT_FALSE(compareTwin(*ring.picture, Picture(ringTwin.picture->width(),
                                                  ringTwin.picture->height(), filled))
                   .good());
}

}  // namespace
