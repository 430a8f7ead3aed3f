// The game window drawn at a display's own pixels: every control keeps its
// logical layout, mapped to device pixels without gaps or overlaps, and the
// text is the font's own at the device's size.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/window/game_window_fixture.h"

namespace kirrik {
namespace {

class DenseGameWindow : public GameWindowTest {
 protected:
  // The window painted at `scale`, as its composition would be.
  struct Painted {
    Rect size;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * size.width + x]; }
    // The mean of each channel over an area (red, green, blue).
    std::array<double, 3> average(const Rect& area) const {
      std::array<double, 3> sum{};
      for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
          for (std::size_t c = 0; c < 3; ++c) sum[c] += at(x, y) >> (16 - 8 * c) & 0xFF;
        }
      }
      for (double& channel : sum) channel /= area.width * area.height;
      return sum;
    }
  };
  Painted paint(double scale) {
    Painted painted;
    painted.size = deviceRect(window().bounds(), scale);
    painted.pixels.assign(std::size_t(painted.size.width) * painted.size.height, 0);
    window().paintInto(Canvas(painted.pixels.data(), painted.size.width, painted.size.height,
                              painted.size.width, scale));
    return painted;
  }
};

void everyControl(const Container& container, const std::function<void(const Control&)>& visit) {
  for (const auto& child : container.children()) {
    visit(*child);
    if (const auto* inner = dynamic_cast<const Container*>(child.get())) everyControl(*inner, visit);
  }
}

// For every control of the game window, at 1, 1.5, 2 and 3: its device
// rectangle is its window rectangle's edges at the scale, lies inside its
// container's where it does at 1x, and meets its neighbours where it does
// at 1x, without a gap or an overlap. At every scale each board cell of the
// painted window shows on average the colours it shows at 1x.
TEST_F(DenseGameWindow, EveryControlKeepsItsLayoutAtEveryScale) {
  open();
  std::vector<const Control*> all;
  everyControl(window(), [&](const Control& control) { all.push_back(&control); });
  ASSERT_GT(all.size(), 256u);
  int meeting = 0;
  for (const double scale : {1.0, 1.5, 2.0, 3.0}) {
    SCOPED_TRACE(scale);
    for (const Control* control : all) {
      const Rect logical = control->windowRect();
      const Rect device = deviceRect(logical, scale);
      EXPECT_EQ(device.x, int(std::floor(logical.x * scale + 0.5)));
      EXPECT_NEAR(device.width, logical.width * scale, 1.0);
      EXPECT_NEAR(device.height, logical.height * scale, 1.0);
      const Rect outer = control->parent()->windowRect();
      if (outer.intersect(logical) == logical) {
        const Rect container = deviceRect(outer, scale);
        EXPECT_EQ(container.intersect(device), device) << "inside its container";
      }
      for (const Control* other : all) {
        const Rect next = other->windowRect();
        const bool side = next.x == logical.right() && next.y < logical.bottom() &&
                          logical.y < next.bottom();
        const bool below = next.y == logical.bottom() && next.x < logical.right() &&
                           logical.x < next.right();
        if (!side && !below) continue;
        meeting += scale == 1;
        const Rect neighbour = deviceRect(next, scale);
        if (side) {
          EXPECT_EQ(device.right(), neighbour.x);
        }
        if (below) {
          EXPECT_EQ(device.bottom(), neighbour.y);
        }
      }
    }
  }
  EXPECT_GT(meeting, 0) << "the layout has controls that meet";
  const Painted one = paint(1);
  for (const double scale : {1.5, 2.0, 3.0}) {
    SCOPED_TRACE(scale);
    const Painted dense = paint(scale);
    for (int k = 0; k < 256; k += 17) {
      const Rect cell = controls().Picture1[k].windowRect();
      const std::array<double, 3> want = one.average(cell);
      const std::array<double, 3> got = dense.average(deviceRect(cell, scale));
      for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 6) << "cell " << k;
    }
  }
}

// The rows of a device rectangle of a painting that differ from the
// rectangle's top-left pixel (the box's background).
int inkHeight(const std::vector<std::uint32_t>& pixels, int pitch, const Rect& box) {
  const std::uint32_t background = pixels[std::size_t(box.y) * pitch + box.x];
  int top = box.bottom();
  int bottom = box.y;
  for (int y = box.y; y < box.bottom(); ++y) {
    for (int x = box.x; x < box.right(); ++x) {
      if (pixels[std::size_t(y) * pitch + x] != background) {
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
    }
  }
  return std::max(0, bottom - top);
}

TEST_F(DenseGameWindow, TheNameBoxRendersItsTextAtTheDeviceSize) {
  open();
  controls().Picture7->setVisible(true);
  TextBox& box = *controls().Text1;
  box.setVisible(true);
  box.setText("Hgjy \xC3\x85sa");
  std::vector<int> heights;
  for (const double scale : {1.0, 2.0}) {
    const Painted painted = paint(scale);
    heights.push_back(inkHeight(painted.pixels, painted.size.width,
                                deviceRect(box.windowRect(), scale)));
  }
  EXPECT_GT(heights[0], 6);
  EXPECT_NEAR(heights[1], 2 * heights[0], 1) << "not the 1x text enlarged: the font's own";
}

// On a desktop of scale 2 the composition holds the window's own pixels:
// twice the logical size, read back at logical positions as at 1x.
TEST_F(DenseGameWindow, ADesktopOfScaleTwoComposesAtItsPixels) {
  setenv("KIRRIK_SCALE", "2", 1);
  open();
  setenv("KIRRIK_SCALE", "1", 1);
  ASSERT_EQ(window().scale(), 2);
  EXPECT_EQ(window().composedSize(), (Rect{0, 0, 2 * kFormWidth, 2 * kFormHeight}));
  const PictureRef device = window().screenDevicePicture();
  const Painted painted = paint(2);
  EXPECT_TRUE(std::equal(painted.pixels.begin(), painted.pixels.end(), device->pixels().begin(),
                         [](std::uint32_t a, std::uint32_t b) { return (a | 0xFF000000u) == b; }));
  const Rect cell = controls().Picture1[0].windowRect();
  EXPECT_EQ(window().screenPixel(cell.x + 3, cell.y + 3),
            device->at(2 * cell.x + 7, 2 * cell.y + 7) & 0xFFFFFF);
}

// The best score's digits keep clear of the edges of their box at every
// scale: wide digits, the ink found as what the text adds to the window.
TEST_F(DenseGameWindow, TheBestScoresDigitsKeepClearOfTheirBox) {
  open();
  Label& best = *controls().Label3;
  const Rect box = best.windowRect();
  for (const double scale : {1.0, 1.5, 2.0, 3.0}) {
    best.setText("");
    const Painted plain = paint(scale);
    best.setText("8888888");
    const Painted inked = paint(scale);
    const Rect device = deviceRect(box, scale);
    int left = device.right(), right = device.x - 1, top = device.bottom(), bottom = device.y - 1;
    for (int y = device.y; y < device.bottom(); ++y) {
      for (int x = device.x; x < device.right(); ++x) {
        if (inked.at(x, y) == plain.at(x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_LE(left, right) << "no digits at " << scale;
    // Two logical pixels of the box's own colour on either side.
    const int margin = int(std::ceil(2 * scale));
    EXPECT_GE(left - device.x, margin) << "left, at " << scale;
    EXPECT_GE(device.right() - 1 - right, margin) << "right, at " << scale;
    EXPECT_GE(top - device.y, 1) << "top, at " << scale;
    EXPECT_GE(device.bottom() - 1 - bottom, 1) << "bottom, at " << scale;
  }
}

}  // namespace
}  // namespace kirrik
