// The shipped pictures: every file the program names is where the program
// looks for it, decodes with SDL2_image and with the program's own readers
// alike, has the format its name says and the
// size its place on screen needs; masks fit their pictures, the title frame is
// keyed with a clean edge, the pointers carry their hotspots, the sprites
// built into the program decode and sit on the ground they are drawn on
// without a seam, and the game's own text colours read on the grounds drawn
// for them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "embedded/sprites.h"
#include "platform/cursor.h"
#include "platform/picture.h"
#include "tests/assets/image_library_test.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceData = KIRRIK_SOURCE_DATA_DIR;
const fs::path kAppDir = KIRRIK_APP_DIR;

enum class Format { kGif, kJpeg };

struct Picture {
  std::string path;  // under the program's folder
  Format format;
  int width;
  int height;
};

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Rgba {
  int r, g, b, a;
};

// Decodes with the loader the program uses and converts to RGBA bytes, so
// that pixels can be read whatever the file's own format.
Surface decode(SDL_RWops* rw) {
  Surface loaded(IMG_Load_RW(rw, 1));
  if (!loaded) return nullptr;
  return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

Surface decodeFile(const fs::path& file) { return decode(SDL_RWFromFile(file.c_str(), "rb")); }

Rgba pixel(const SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  const std::uint8_t* p = row + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

// The engine reduces every channel to its 5 high bits.
bool isColourKey(Rgba c) { return c.r >> 3 == 31 && c.g >> 3 == 0 && c.b >> 3 == 31; }

bool near(Rgba a, Rgba b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Contrast of two colours as WCAG defines it, from their relative luminance.
double luminance(Rgba c) {
  const auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgba a, Rgba b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The average colour of an area: the ground a label is drawn on, smoothing
// what JPEG leaves of it.
Rgba meanColour(const SDL_Surface* surface, SDL_Rect area) {
  long r = 0, g = 0, b = 0;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      const Rgba c = pixel(surface, x, y);
      r += c.r;
      g += c.g;
      b += c.b;
    }
  }
  const long n = static_cast<long>(area.w) * area.h;
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n), 255};
}

std::vector<Picture> mediaPictures() {
  std::vector<Picture> pictures = {{"media/main.jpg", Format::kJpeg, 640, 480}};
  for (const char* panel : {"ready", "youwin", "gameover", "congratulation", "newgame",
                            "areyousuretoquit", "ranking"}) {
    pictures.push_back({std::string("media/") + panel + ".jpg", Format::kJpeg, 452, 437});
  }
  for (const char* sw : {"music00", "music01", "music10", "music11"}) {
    pictures.push_back({std::string("media/") + sw + ".gif", Format::kGif, 39, 12});
  }
  struct Button {
    const char* name;
    int width, height;
  };
  const Button buttons[] = {{"newgame", 64, 19}, {"undo", 64, 19}, {"ranking", 64, 19},
                            {"iexit", 64, 19},   {"help", 86, 19}, {"website", 86, 19},
                            {"nlqzp", 86, 19},   {"min", 21, 21},  {"close", 21, 21},
                            {"iyes", 89, 52},    {"yes", 89, 52},  {"ino", 63, 42},
                            {"no", 63, 42},      {"ok", 40, 40}};
  for (const Button& b : buttons) {
    for (int state = 0; state < 3; ++state) {
      pictures.push_back({std::string("media/") + b.name + std::to_string(state) + ".gif",
                          Format::kGif, b.width, b.height});
    }
  }
  return pictures;
}

// Title pictures whose size the title screen's drawing fixes; the others are
// checked against the window below.
std::vector<Picture> titlePictures() {
  return {{"title/bk.gif", Format::kGif, 853, 660}, {"title/bbrode.gif", Format::kGif, 640, 480}};
}

using PicturesTest = kirrik::ImageLibraryTest;

TEST_F(PicturesTest, EveryNamedPictureIsShippedDecodesAndHasItsFormatAndSize) {
  std::vector<Picture> pictures = mediaPictures();
  for (const Picture& p : titlePictures()) pictures.push_back(p);
  for (const fs::path& root : {kSourceData, kAppDir}) {
    for (const Picture& p : pictures) {
      SCOPED_TRACE(root / p.path);
      const fs::path file = root / p.path;
      ASSERT_TRUE(fs::exists(file));
      SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
      ASSERT_NE(rw, nullptr);
      EXPECT_EQ(p.format == Format::kGif ? IMG_isGIF(rw) : IMG_isJPG(rw), 1);
      Surface s = decode(rw);
      ASSERT_TRUE(s) << IMG_GetError();
      EXPECT_EQ(s->w, p.width);
      EXPECT_EQ(s->h, p.height);
    }
  }
}

// The program reads its JPEGs with libjpeg-turbo and its pointers with a
// reader of its own: every shipped one must come out pixel for pixel as
// SDL2_image, the reference, decodes it (colour pixels; where the reference
// is see-through only that is compared).
TEST_F(PicturesTest, ShippedJpegsAndPointersDecodeAsTheReferenceDecoderDoes) {
  std::vector<fs::path> files;
  for (const Picture& p : mediaPictures()) {
    if (p.format == Format::kJpeg) files.push_back(kAppDir / p.path);
  }
  for (const char* cursor : {"data/m1.cur", "data/m2.cur", "data/m3.cur"}) files.push_back(kAppDir / cursor);
  // And their 2x twins, "<stem>@2x.<ext>" beside them.
  for (std::size_t i = 0, count = files.size(); i < count; ++i) {
    fs::path twin = files[i];
    twin.replace_filename(files[i].stem().string() + "@2x" + files[i].extension().string());
    files.push_back(twin);
  }
  for (const fs::path& file : files) {
    SCOPED_TRACE(file);
    kirrik::PictureRef ours;
    if (file.extension() == ".cur") {
      const kirrik::CursorLoad load = kirrik::loadCursor(file);
      ASSERT_TRUE(load) << load.error;
      ours = load.cursor->picture();
    } else {
      const kirrik::PictureLoad load = kirrik::loadPicture(file);
      ASSERT_TRUE(load) << load.error;
      ours = load.picture;
    }
    Surface reference = decodeFile(file);
    ASSERT_TRUE(reference) << IMG_GetError();
    ASSERT_EQ(ours->width(), reference->w);
    ASSERT_EQ(ours->height(), reference->h);
    int differing = 0;
    for (int y = 0; y < reference->h; ++y) {
      for (int x = 0; x < reference->w; ++x) {
        const Rgba r = pixel(reference.get(), x, y);
        const std::uint32_t o = ours->at(x, y);
        const Rgba c{int(o >> 16 & 0xFF), int(o >> 8 & 0xFF), int(o & 0xFF), int(o >> 24)};
        const bool same = r.a == 0 ? c.a == 0 : std::tie(r.r, r.g, r.b, r.a) == std::tie(c.r, c.g, c.b, c.a);
        if (!same && ++differing <= 3) ADD_FAILURE() << "differs at " << x << "," << y;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

// The title pictures drawn through a mask, with where they land: the mask
// must have the picture's size (the blend reads both at the same place), be
// grey with both opaque and clear parts, and the picture must stay inside the
// window wherever it sways.
TEST_F(PicturesTest, TitleMasksFitTheirPicturesAndThePicturesFitTheWindow) {
  struct Masked {
    const char* picture;
    const char* mask;
    int maxWidth;   // room across the window at the picture's place
    int maxHeight;  // room down the window
  };
  const Masked masked[] = {
      {"bk.gif", nullptr, 853, 660},
      {"name.gif", "namem.gif", 640 - 120 - 40, 480 - 70 - 28},
      {"top.gif", "topm.gif", 640, 480 - 154},
      {"dunni.gif", "dunnim.gif", 640 - 285, 10 * (480 - 229)},
      {"but0.gif", "butm0.gif", 640, 480},
      {"but1.gif", "butm1.gif", 640, 480},
      {"but2.gif", "butm2.gif", 640, 480},
      {"ver.gif", nullptr, 640 - 455, 480 - 8},
  };
  for (const fs::path& root : {kSourceData, kAppDir}) {
    for (const Masked& m : masked) {
      SCOPED_TRACE(root / "title" / m.picture);
      Surface picture = decodeFile(root / "title" / m.picture);
      ASSERT_TRUE(picture) << IMG_GetError();
      EXPECT_LE(picture->w, m.maxWidth);
      EXPECT_LE(picture->h, m.maxHeight);
      if (!m.mask) continue;
      Surface mask = decodeFile(root / "title" / m.mask);
      ASSERT_TRUE(mask) << IMG_GetError();
      ASSERT_EQ(mask->w, picture->w);
      ASSERT_EQ(mask->h, picture->h);
      bool opaque = false, clear = false, grey = true;
      for (int y = 0; y < mask->h; ++y) {
        for (int x = 0; x < mask->w; ++x) {
          Rgba c = pixel(mask.get(), x, y);
          grey = grey && c.r == c.g && c.g == c.b;
          opaque = opaque || c.g >> 3 == 31;
          clear = clear || c.g >> 3 == 0;
        }
      }
      EXPECT_TRUE(grey);
      EXPECT_TRUE(opaque);
      EXPECT_TRUE(clear);
    }
  }
}

TEST_F(PicturesTest, BreathingBubbleIsAStripOfTenEqualFrames) {
  Surface strip = decodeFile(kSourceData / "title/dunni.gif");
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->h % 10, 0);
  EXPECT_GT(strip->h / 10, 0);
}

TEST_F(PicturesTest, TitleFrameIsMagentaInsideAndOpaqueAroundIt) {
  Surface frame = decodeFile(kSourceData / "title/bbrode.gif");
  ASSERT_TRUE(frame);
  // Everything between the name's and the buttons' places is the key, exactly.
  for (int y = 60; y < 440; ++y) {
    for (int x = 30; x < 610; ++x) {
      Rgba c = pixel(frame.get(), x, y);
      ASSERT_TRUE(c.r == 255 && c.g == 0 && c.b == 255) << x << ", " << y;
    }
  }
  // The border itself is drawn: corners and the middle of every edge.
  for (auto [x, y] : {std::pair{1, 1},
                      {638, 1},
                      {1, 478},
                      {638, 478},
                      {320, 2},
                      {320, 477},
                      {2, 240},
                      {637, 240}}) {
    EXPECT_FALSE(isColourKey(pixel(frame.get(), x, y))) << x << ", " << y;
  }
  // The version is copied with the key too: a keyed pixel would be a hole.
  Surface version = decodeFile(kSourceData / "title/ver.gif");
  ASSERT_TRUE(version);
  for (int y = 0; y < version->h; ++y) {
    for (int x = 0; x < version->w; ++x) {
      ASSERT_FALSE(isColourKey(pixel(version.get(), x, y))) << x << ", " << y;
    }
  }
}

// Only pixels wholly keyed or wholly drawn survive the key: the frame's edge
// along its opening must be one colour, not a stair of mixes with what lay
// behind the opening.
TEST_F(PicturesTest, TitleFramesOpeningIsEdgedInOneColour) {
  Surface frame = decodeFile(kSourceData / "title/bbrode.gif");
  ASSERT_TRUE(frame);
  std::map<std::tuple<int, int, int>, int> edge;
  for (int y = 1; y + 1 < frame->h; ++y) {
    for (int x = 1; x + 1 < frame->w; ++x) {
      const Rgba c = pixel(frame.get(), x, y);
      if (isColourKey(c)) continue;
      const bool besideKey =
          isColourKey(pixel(frame.get(), x - 1, y)) || isColourKey(pixel(frame.get(), x + 1, y)) ||
          isColourKey(pixel(frame.get(), x, y - 1)) || isColourKey(pixel(frame.get(), x, y + 1));
      if (besideKey) ++edge[{c.r, c.g, c.b}];
    }
  }
  ASSERT_FALSE(edge.empty());
  EXPECT_EQ(edge.size(), 1u) << "colours along the opening: " << edge.size();
}

// A small reader of the settings file's sections, enough to see what the
// title screen will read.
std::map<std::string, std::map<std::string, std::string>> readIni(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::map<std::string, std::map<std::string, std::string>> sections;
  std::string line, section;
  while (std::getline(in, line)) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << "line without CR LF: " << line;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[') {
      section = line.substr(1, line.find(']') - 1);
    } else if (auto eq = line.find('='); eq != std::string::npos) {
      sections[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
  }
  return sections;
}

int wholeNumber(const std::string& text) {
  std::size_t used = 0;
  int value = std::stoi(text, &used);
  EXPECT_EQ(used, text.size()) << text;
  return value;
}

TEST_F(PicturesTest, SettingsFileNamesTheTitleFolderAndPlacesTheButtonsApartInTheWindow) {
  for (const fs::path& root : {kSourceData, kAppDir}) {
    SCOPED_TRACE(root);
    auto ini = readIni(root / "kirrik.ini");
    auto& main = ini["MainSetting"];
    ASSERT_EQ(main["PictureDir"], "\\title\\");
    const int minAlpha = wholeNumber(main["ButtonMinAlpha"]);
    EXPECT_GT(minAlpha, 2);
    EXPECT_LE(minAlpha, 32);
    EXPECT_EQ(minAlpha % 2, 0) << "an odd level climbs past full opacity";
    const int maxPicture = wholeNumber(main["MaxButton"]);
    EXPECT_EQ(maxPicture, 2);

    auto& buttons = ini["TitleButton"];
    const int maxButton = wholeNumber(buttons["MaxButton"]);
    ASSERT_EQ(maxButton, 2);
    std::vector<SDL_Rect> places;
    for (int i = 0; i <= maxButton; ++i) {
      const std::string key = "Button" + std::to_string(i);
      const int pic = wholeNumber(buttons[key]);
      ASSERT_GE(pic, 0);
      ASSERT_LE(pic, maxPicture);
      Surface picture = decodeFile(root / "title" / ("but" + std::to_string(pic) + ".gif"));
      ASSERT_TRUE(picture);
      SDL_Rect place{wholeNumber(buttons[key + "_X"]), wholeNumber(buttons[key + "_Y"]), picture->w,
                     picture->h};
      EXPECT_GE(place.x, 0);
      EXPECT_GE(place.y, 0);
      EXPECT_LE(place.x + place.w, 640);
      EXPECT_LE(place.y + place.h, 480);
      for (const SDL_Rect& other : places) EXPECT_FALSE(SDL_HasIntersection(&place, &other));
      places.push_back(place);
    }
  }
}

// The counts beside the emblems are drawn by the game in fixed colours on
// the plaques of main.jpg; the ranking's rows are drawn in red, and the
// newest row cycles red, green and blue, on the ranking picture's rows.
TEST_F(PicturesTest, CountsAndRankingRowsReadOnTheirGrounds) {
  Surface window = decodeFile(kSourceData / "media/main.jpg");
  ASSERT_TRUE(window);
  struct Count {
    int y;
    Rgba colour;
  };
  const Count counts[] = {{200, {255, 0, 0, 255}},
                          {230, {255, 255, 192, 255}},
                          {320, {128, 64, 0, 255}},
                          {290, {0, 128, 128, 255}},
                          {260, {224, 224, 224, 255}}};
  for (const Count& count : counts) {
    // The middle of the 40 x 16 label at (536, y), inside its plaque.
    const Rgba ground = meanColour(window.get(), {542, count.y + 1, 28, 14});
    EXPECT_GE(contrast(count.colour, ground), 4.5)
        << contrast(count.colour, ground) << " : 1, count at y " << count.y << " on " << ground.r << ", " << ground.g << ", " << ground.b;
  }

  Surface ranking = decodeFile(kSourceData / "media/ranking.jpg");
  ASSERT_TRUE(ranking);
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  for (int row = 0; row < 8; ++row) {
    SCOPED_TRACE(row);
    // The row's text runs from (96, 207 + 24 row), 17 pixels high, to about
    // x = 416 for its 36 characters.
    const Rgba ground = meanColour(ranking.get(), {96, 207 + 24 * row, 320, 17});
    EXPECT_GE(contrast(red, ground), 4.5);
    EXPECT_GE(contrast(green, ground), 2.3);
    EXPECT_GE(contrast(blue, ground), 2.3);
  }
}

struct Cursor {
  int width, height, hotspotX, hotspotY;
  std::uint8_t hotspotAlpha;
};

std::uint16_t word(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b.at(at) | b.at(at + 1) << 8);
}

std::uint32_t dword(const std::vector<std::uint8_t>& b, std::size_t at) {
  return word(b, at) | static_cast<std::uint32_t>(word(b, at + 2)) << 16;
}

// Reads the first image of a .cur file: its size, hotspot and the alpha of
// the hotspot's pixel (32-bit images are stored bottom row first).
Cursor readCursor(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(word(b, 0), 0);
  EXPECT_EQ(word(b, 2), 2) << "not a cursor";
  EXPECT_GE(word(b, 4), 1);
  Cursor c{b.at(6) ? b.at(6) : 256, b.at(7) ? b.at(7) : 256, word(b, 10), word(b, 12), 0};
  const std::uint32_t size = dword(b, 14), offset = dword(b, 18);
  EXPECT_LE(offset + size, b.size());
  EXPECT_EQ(dword(b, offset), 40u);
  EXPECT_EQ(word(b, offset + 14), 32) << "bits a pixel";
  const std::size_t row = c.height - 1 - c.hotspotY;
  c.hotspotAlpha = b.at(offset + 40 + (row * c.width + c.hotspotX) * 4 + 3);
  return c;
}

TEST_F(PicturesTest, PointersAreCursorsWithTheirHotspotOnTheTip) {
  struct Expected {
    const char* file;
    int x, y;
  };
  for (const fs::path& root : {kSourceData, kAppDir}) {
    for (const Expected& e : {Expected{"m1.cur", 1, 1}, {"m2.cur", 11, 1}, {"m3.cur", 1, 1}}) {
      SCOPED_TRACE(root / "data" / e.file);
      const fs::path file = root / "data" / e.file;
      ASSERT_TRUE(fs::exists(file));
      Cursor c = readCursor(file);
      EXPECT_EQ(c.width, 32);
      EXPECT_EQ(c.height, 32);
      EXPECT_EQ(c.hotspotX, e.x);
      EXPECT_EQ(c.hotspotY, e.y);
      EXPECT_GT(c.hotspotAlpha, 128) << "the hotspot points at nothing drawn";
      SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
      ASSERT_EQ(IMG_isCUR(rw), 1);
      Surface s(IMG_LoadCUR_RW(rw));
      SDL_RWclose(rw);
      ASSERT_TRUE(s) << IMG_GetError();
      EXPECT_EQ(s->w, 32);
      EXPECT_EQ(s->h, 32);
    }
  }
}

// The sprites as the program carries them: every cell picture sits on the
// board's sand and every emblem on the side panel's dark red, as main.jpg
// shows them there (JPEG leaves a little noise).
TEST_F(PicturesTest, EmbeddedSpritesDecodeAndMatchTheGroundBeneathThem) {
  Surface window = decodeFile(kSourceData / "media/main.jpg");
  ASSERT_TRUE(window);

  struct Sprite {
    std::string name;
    int width, height;
    int groundX, groundY;  // a corner of main.jpg that shows the sprite's ground; -1 if none
  };
  const int tray = 26;  // the board's first cell
  std::vector<Sprite> sprites;
  for (int i = 0; i <= 6; ++i) {
    sprites.push_back({"image1_" + std::to_string(i) + ".gif", 25, 25, tray, tray});
  }
  for (int i = 1; i <= 5; ++i) {
    sprites.push_back({"image3_" + std::to_string(i) + ".gif", 25, 25, tray, tray});
    sprites.push_back({"image14_" + std::to_string(i) + ".gif", 25, 25, tray, tray});
    sprites.push_back({"lit_" + std::to_string(i) + ".gif", 25, 25, tray, tray});
    sprites.push_back({"lit_hover_" + std::to_string(i) + ".gif", 25, 25, tray, tray});
  }
  // The middle frames of the bubbles' pops and the three of a blast.
  for (int i = 1; i <= 4; ++i) {
    sprites.push_back({"pop_" + std::to_string(i) + ".gif", 25, 25, tray, tray});
  }
  for (int i = 0; i < 3; ++i) {
    sprites.push_back({"blast_" + std::to_string(i) + ".gif", 25, 25, tray, tray});
  }
  const SDL_Rect emblems[] = {{590, 195, 40, 33},
                              {486, 222, 40, 33},
                              {591, 309, 39, 33},
                              {487, 280, 39, 37},
                              {595, 247, 41, 42}};
  for (int i = 1; i <= 5; ++i) {
    const SDL_Rect& e = emblems[i - 1];
    sprites.push_back({"image4_" + std::to_string(i) + ".gif", e.w, e.h, e.x, e.y});
  }
  // An emblem is drawn over main.jpg during a pop: along its edges it must
  // carry whatever main.jpg draws there besides the plain ground (the frame
  // around the counts), or that line breaks while the emblem shows.
  const Rgba cabinet = pixel(window.get(), emblems[0].x + 1, emblems[0].y + 1);
  int frameCarried = 0;
  for (int i = 1; i <= 5; ++i) {
    const SDL_Rect& e = emblems[i - 1];
    SCOPED_TRACE("image4_" + std::to_string(i) + ".gif");
    auto bytes = kirrik::embedded_sprites::find("image4_" + std::to_string(i) + ".gif");
    Surface emblem = decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    ASSERT_TRUE(emblem) << IMG_GetError();
    for (int y = 0; y < e.h; ++y) {
      for (int x = 0; x < e.w; ++x) {
        const bool edge = x < 2 || y < 2 || x >= e.w - 2 || y >= e.h - 2;
        const Rgba beneath = pixel(window.get(), e.x + x, e.y + y);
        if (!edge || near(beneath, cabinet, 24)) continue;
        EXPECT_TRUE(near(pixel(emblem.get(), x, y), beneath, 32)) << x << ", " << y;
        ++frameCarried;
      }
    }
  }
  EXPECT_GT(frameCarried, 0) << "no emblem reaches the frame: the check saw nothing";
  sprites.push_back({"volume_bar.gif", 55, 11, -1, -1});

  for (const Sprite& sprite : sprites) {
    SCOPED_TRACE(sprite.name);
    auto bytes = kirrik::embedded_sprites::find(sprite.name);
    ASSERT_FALSE(bytes.empty());
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(IMG_isGIF(rw), 1);
    Surface s = decode(rw);
    ASSERT_TRUE(s) << IMG_GetError();
    EXPECT_EQ(s->w, sprite.width);
    EXPECT_EQ(s->h, sprite.height);
    if (sprite.groundX < 0) continue;
    const Rgba ground = pixel(window.get(), sprite.groundX + 1, sprite.groundY + 1);
    EXPECT_TRUE(near(pixel(s.get(), 1, 1), ground, 6));
  }
  EXPECT_TRUE(kirrik::embedded_sprites::find("no-such.gif").empty());

  // The window's icon: a bubble on a transparent ground.
  auto bytes = kirrik::embedded_sprites::find("icon.gif");
  Surface icon = decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  ASSERT_TRUE(icon) << IMG_GetError();
  EXPECT_EQ(icon->w, 64);
  EXPECT_EQ(icon->h, 64);
  EXPECT_EQ(pixel(icon.get(), 0, 0).a, 0);
  EXPECT_EQ(pixel(icon.get(), 32, 32).a, 255);
}

}  // namespace
