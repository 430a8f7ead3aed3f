#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kirrik {
namespace {

// The buffer as text, one character a pixel: '.' untouched, else the low
// byte of the pixel as a letter.
std::string show(const std::vector<std::uint32_t>& pixels, int width) {
  std::string out;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    out += pixels[i] == 0 ? '.' : char(pixels[i] & 0xFF);
    if (int(i % width) == width - 1) out += '\n';
  }
  return out;
}

TEST(Canvas, EverythingIsClippedToTheViewAndItsContainers) {
  std::vector<std::uint32_t> pixels(8 * 6, 0);
  Canvas whole(pixels.data(), 8, 6, 8);
  // A view at (2, 1) of 4 x 4, and inside it one at (-1, 2) that reaches
  // out of it to the left and below.
  Canvas view = whole.within({2, 1, 4, 4});
  Canvas inner = view.within({-1, 2, 3, 5});
  EXPECT_EQ(inner.clip(), (Rect{1, 0, 2, 2}));
  const Picture letters(3, 3,
                        {0xFF000061, 0xFF000062, 0xFF000063, 0xFF000064, 0xFF000065, 0xFF000066,
                         0xFF000067, 0xFF000068, 0xFF000069});
  inner.draw(letters, 0, -1);              // rows d e f and g h i land
  view.copy(letters, {1, 0, 2, 1}, 3, 0);  // b c, cut to b at the right edge
  view.copyRow(-2, 1, std::vector<std::uint32_t>(4, 0xFF00007A));  // z z, cut on the left
  view.fill({1, -3, 1, 4}, 0xFF000078);                            // one x at the top
  EXPECT_EQ(show(pixels, 8),
            "........\n"
            "...x.b..\n"
            "..zz....\n"
            "..ef....\n"
            "..hi....\n"
            "........\n");
  EXPECT_EQ(view.pixel(0, 2), 0xFF000065u);
  EXPECT_EQ(view.pixel(-3, 0), 0u);  // outside the buffer
}

TEST(Canvas, DrawingBlendsByAlphaWhileCopyingDoesNot) {
  std::vector<std::uint32_t> pixels(2, 0xFF0000FF);
  Canvas canvas(pixels.data(), 2, 1, 2);
  const Picture half(1, 1, {0x80FF0000});
  const Picture clear(1, 1, {0x00FF0000});
  canvas.draw(half, 0, 0);
  canvas.draw(clear, 1, 0);
  EXPECT_EQ(pixels[0], 0xFF80007Fu);
  EXPECT_EQ(pixels[1], 0xFF0000FFu);
  canvas.copy(clear, {0, 0, 1, 1}, 1, 0);
  EXPECT_EQ(pixels[1], 0xFFFF0000u);
}

}  // namespace
}  // namespace kirrik
