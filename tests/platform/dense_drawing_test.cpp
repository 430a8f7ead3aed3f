// Drawing at a display's own pixels: logical rectangles mapped to device
// pixels from their edges, pictures drawn from their twins of twice the
// size or resampled, and the resampler itself.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/canvas.h"
#include "platform/cursor.h"
#include "platform/picture.h"
#include "platform/resample.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

PictureRef solid(int width, int height, std::uint32_t argb) {
  return std::make_shared<const Picture>(width, height,
                                         std::vector<std::uint32_t>(std::size_t(width) * height, argb));
}

// A device buffer for a logical size at a scale, and a canvas on it.
struct Buffer {
  Buffer(int width, int height, double scale)
      : size(deviceRect({0, 0, width, height}, scale)),
        pixels(std::size_t(size.width) * size.height, 0),
        canvas(pixels.data(), size.width, size.height, size.width, scale) {}
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * size.width + x]; }
  Rect size;
  std::vector<std::uint32_t> pixels;
  Canvas canvas;
};

// Cells of uneven sizes in a row, inside a view at an odd offset, filled,
// drawn from a picture, drawn from a part of a picture and copied: at every
// scale they cover the row's device pixels once each, and each covers what
// its own edges say.
TEST(DenseCanvas, NeighbouringRectanglesMeetWithoutGapsOrOverlaps) {
  const std::vector<int> widths = {7, 8, 5, 3, 11, 1, 6};
  for (const double scale : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
    SCOPED_TRACE(scale);
    Buffer buffer(60, 9, scale);
    Canvas row = buffer.canvas.within({3, 1, 50, 7}).within({1, 1, 48, 5});
    int x = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      const std::uint32_t colour = 0xFF000001u + std::uint32_t(i);
      const int w = widths[i];
      const PictureRef picture = solid(w + 4, 5, colour);
      switch (i % 4) {
        case 0: row.fill({x, 0, w, 5}, colour); break;
        case 1: row.within({x, 0, w, 5}).draw(*solid(w, 5, colour), 0, 0); break;
        case 2: row.draw(*picture, {2, 0, w, 5}, x, 0); break;
        default: row.copy(*picture, {1, 0, w, 5}, x, 0); break;
      }
      x += w;
    }
    std::map<std::uint32_t, int> count;
    for (const std::uint32_t p : buffer.pixels) ++count[p];
    x = 4;
    for (std::size_t i = 0; i < widths.size(); ++i) {
      const Rect cell = deviceRect({x, 2, widths[i], 5}, scale);
      EXPECT_EQ(count[0xFF000001u + std::uint32_t(i)], cell.width * cell.height) << "cell " << i;
      for (int dy = cell.y; dy < cell.bottom(); ++dy) {
        EXPECT_EQ(buffer.at(cell.x, dy), 0xFF000001u + i) << "cell " << i;
        EXPECT_EQ(buffer.at(cell.right() - 1, dy), 0xFF000001u + i) << "cell " << i;
      }
      x += widths[i];
    }
    const Rect all = deviceRect({4, 2, x - 4, 5}, scale);
    EXPECT_EQ(count[0], buffer.size.width * buffer.size.height - all.width * all.height)
        << "nothing outside the row, no gap inside it";
  }
}

TEST(DenseCanvas, ReadsAndClipsInLogicalPixels) {
  Buffer buffer(10, 10, 1.5);
  Canvas view = buffer.canvas.within({2, 2, 5, 5});
  view.fill({0, 0, 1, 1}, 0xFF00AA00);
  EXPECT_EQ(view.pixel(0, 0), 0xFF00AA00u);
  EXPECT_EQ(view.pixel(1, 0), 0u);
  EXPECT_EQ(view.clip(), (Rect{0, 0, 5, 5}));
  EXPECT_EQ(view.toDevice({0, 0, 1, 1}), (Rect{0, 0, 2, 2})) << "3 to 5 from the view's 3";
  // A program's own row covers the device pixels of its logical pixels.
  view.copyRow(0, 2, std::vector<std::uint32_t>{0xFF0000FF, 0xFFFF0000});
  EXPECT_EQ(view.pixel(0, 2), 0xFF0000FFu);
  EXPECT_EQ(view.pixel(1, 2), 0xFFFF0000u);
  // An area to compose again covers every device pixel it touches.
  EXPECT_EQ(deviceCover({1, 1, 1, 1}, 1.5), (Rect{1, 1, 2, 2}));
  EXPECT_EQ(deviceRect({1, 1, 1, 1}, 1.5), (Rect{2, 2, 1, 1}));
}

// The twin is read only when a denser display draws, drawn as it is at its
// own size, the source of every other size, and each size is made once.
TEST(DensePicture, DrawsFromItsTwinAtTwiceTheSizeAndResamplesBetween) {
  const PictureRef picture = solid(4, 4, 0xFFFF0000);
  std::vector<std::uint32_t> twinPixels(8 * 8, 0xFF0000FF);
  twinPixels[0] = 0xFF00FF00;  // a detail only the twin has
  int reads = 0;
  picture->setTwinSource([&] {
    ++reads;
    return std::make_shared<const Picture>(8, 8, twinPixels);
  });

  Buffer one(4, 4, 1);
  one.canvas.draw(*picture, 0, 0);
  EXPECT_EQ(one.at(0, 0), 0xFFFF0000u);
  EXPECT_EQ(reads, 0) << "no twin is read at scale 1";

  Buffer two(4, 4, 2);
  two.canvas.draw(*picture, 0, 0);
  EXPECT_EQ(two.pixels, twinPixels) << "the twin as it is";
  Buffer three(4, 4, 3);
  three.canvas.draw(*picture, 0, 0);
  EXPECT_EQ(three.at(6, 6), 0xFF0000FFu) << "enlarged from the twin, not from 1x";
  Buffer between(4, 4, 1.5);
  between.canvas.draw(*picture, 0, 0);
  EXPECT_EQ(between.at(3, 3), 0xFF0000FFu) << "reduced from the twin";
  EXPECT_EQ(reads, 3);
  between.canvas.draw(*picture, 0, 0);
  two.canvas.draw(*picture, 0, 0);
  EXPECT_EQ(reads, 3) << "each size is made once";

  // Only kKeptSizes sizes are kept: a fourth drops the oldest.
  Buffer four(4, 4, 4);
  four.canvas.draw(*picture, 0, 0);
  two.canvas.draw(*picture, 0, 0);
  EXPECT_EQ(reads, 5);

  // Without a twin (or with one of the wrong size) the picture itself is
  // resampled.
  const PictureRef alone = solid(4, 4, 0xFFFF0000);
  alone->setTwinSource([] { return solid(9, 8, 0xFF0000FF); });
  Buffer again(4, 4, 2);
  again.canvas.draw(*alone, 0, 0);
  EXPECT_EQ(again.at(7, 7), 0xFFFF0000u);
}

// A picture file finds "<stem>@2x.<ext>" beside it; a missing twin is no
// error.
TEST(DensePicture, AFileFindsItsTwinBesideIt) {
  ScratchFolder folder;
  const auto writeJpeg = [&](const char* name, int size, Uint8 red, Uint8 blue) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, red, 0, blue));
    ASSERT_EQ(IMG_SaveJPG(surface, (folder.path() / name).c_str(), 100), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
  };
  writeJpeg("panel.jpg", 8, 255, 0);
  writeJpeg("panel@2x.jpg", 16, 0, 255);
  writeJpeg("lone.jpg", 8, 255, 0);
  for (const char* name : {"panel.jpg", "lone.jpg"}) {
    const PictureLoad load = loadPicture(folder.path() / name);
    ASSERT_TRUE(load) << load.error;
    Buffer buffer(8, 8, 2);
    buffer.canvas.draw(*load.picture, 0, 0);
    const std::uint32_t seen = buffer.at(8, 8);
    const bool blue = (seen & 0xFF) > 0xE0 && (seen >> 16 & 0xFF) < 0x20;
    EXPECT_EQ(blue, std::string(name) == "panel.jpg") << name << std::hex << " " << seen;
  }
  EXPECT_EQ(twinPath("/a/b/m1.cur"), std::filesystem::path("/a/b/m1@2x.cur"));
}

// A pointer is made from its twin at 2 (with the twin's own hotspot),
// resampled from it above, and its pixels repeated where it has none.
TEST(DenseCursor, APointerTakesItsTwinFromScaleTwoUp) {
  const auto cursor = std::make_shared<const Cursor>(solid(4, 4, 0xFFFF0000), 1, 2);
  EXPECT_EQ(cursor->atScale(2).picture->width(), 8) << "no twin: repeated";
  EXPECT_EQ(cursor->atScale(2).hotX, 2);
  EXPECT_EQ(cursor->atScale(2).picture->at(7, 7), 0xFFFF0000u);
  int reads = 0;
  cursor->setTwin([&] {
    ++reads;
    return std::make_shared<const Cursor>(solid(8, 8, 0xFF0000FF), 3, 5);
  });
  EXPECT_EQ(cursor->atScale(1).picture, cursor->picture());
  EXPECT_EQ(reads, 0);
  const Cursor::Shape two = cursor->atScale(2);
  EXPECT_EQ(two.picture->at(0, 0), 0xFF0000FFu);
  EXPECT_EQ(two.hotX, 3);
  EXPECT_EQ(two.hotY, 5);
  const Cursor::Shape three = cursor->atScale(3);
  EXPECT_EQ(three.picture->width(), 12);
  EXPECT_EQ(three.picture->at(11, 11), 0xFF0000FFu);
  EXPECT_EQ(three.hotX, 4);
  EXPECT_EQ(three.hotY, 7);
}

TEST(Resample, AveragesWhatItReducesAndBlendsWhatItEnlarges) {
  // Reducing: a 2 x 2 checker becomes its average; a see-through pixel
  // lends no colour.
  const Picture checker(2, 2, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000});
  EXPECT_EQ(resample(checker, 1, 1)->at(0, 0), 0xFF808080u);
  const Picture halfClear(2, 1, {0xFFFF0000, 0x000000FF});
  EXPECT_EQ(resample(halfClear, 1, 1)->at(0, 0), 0x80FF0000u);
  // Reducing by a fraction weighs each pixel by the area it covers.
  const Picture three(3, 1, {0xFF000000, 0xFF000000, 0xFFFFFFFF});
  const PictureRef two = resample(three, 2, 1);
  EXPECT_EQ(two->at(0, 0), 0xFF000000u);
  EXPECT_EQ(two->at(1, 0), 0xFFAAAAAAu) << "half a black pixel and a white one";
  // Enlarging runs linearly between the centres and holds at the ends.
  const Picture ends(2, 1, {0xFF000000, 0xFFFFFFFF});
  const PictureRef four = resample(ends, 4, 1);
  EXPECT_EQ(four->at(0, 0), 0xFF000000u);
  EXPECT_EQ(four->at(1, 0), 0xFF404040u);
  EXPECT_EQ(four->at(2, 0), 0xFFBFBFBFu);
  EXPECT_EQ(four->at(3, 0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace kirrik
