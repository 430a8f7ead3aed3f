/*
 * Tests TitleButtons on three buttons built from scene 7's pictures and placed by the settings'
 * TitleButton section. Position comes from the settings and size from the picture. Each button
 * fades on its own, by 2 per drawn frame, between a rest of 8, which lies below ButtonMinAlpha 10,
 * and a top of 32. Hits count only points strictly inside a button. drawnAlphas records each
 * opacity before its draw, so every sequence starts from the state the previous call left.
 */
#include "title/title_buttons.h"

#include <gtest/gtest.h>

#include "tests/title/title_fixture.h"

namespace kirrik {
namespace {

using testing::AppFolder;
using testing::makeTitleScene;

class TitleButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const testing::TitleScene scene = makeTitleScene(7);
    values.settings.setINIFileName((folder.path() / "kirrik.ini").string());
    values.ButtonMinAlpha = 10;
    values.surfaceCount = 2;
    // Picture i and its mask, the pair a button with pic i is drawn from.
    for (int i = 0; i < 3; ++i) {
      values.titleSurfaces.push_back({scene.button[std::size_t(i)], scene.buttonM[std::size_t(i)]});
    }
    ASSERT_EQ(buttons.LoadTitleButtons(values, "TitleButton"), std::nullopt);
    target.Create(642, 482);
  }

  // The opacity button `i` is drawn at in each of `frames` frames with the
  // pointer at (x, y).
  std::vector<int> drawnAlphas(int i, int frames, int x, int y) {
    std::vector<int> seen;
    for (int f = 0; f < frames; ++f) {
      // Read before the draw, so the first entry is the opacity the frame starts with.
      seen.push_back(buttons.buttons()[std::size_t(i)].alpha);
      buttons.DrawButton(target, x, y);
    }
    return seen;
  }

  AppFolder folder;
  VirtualClock clock;
  ProgramValues values{folder.path(), clock};
  TitleButtons buttons;
  CGDISurface target;
};

TEST_F(TitleButtonsTest, TableTakesPlaceFromSettingsAndSizeFromPicture) {
  const TitleButton& b = buttons.buttons()[1];
  EXPECT_EQ(buttons.buttons().size(), 3u);
  EXPECT_EQ(b.pic, 1);
  EXPECT_EQ(b.x, 240);
  EXPECT_EQ(b.y, 356);
  // Picture width 160 and height 48 added to the settings' place.
  EXPECT_EQ(b.right, 240 + 160);
  EXPECT_EQ(b.bottom, 356 + 48);
  EXPECT_EQ(b.alpha, 10);
}

TEST_F(TitleButtonsTest, FadeRestsBelowTheMinimumClimbsToFullAndSinksBack) {
  // Away from every button, the start value 10 drops to the rest of 8 in one frame and stays
  // there.
  EXPECT_EQ(drawnAlphas(0, 4, 0, 0), (std::vector<int>{10, 8, 8, 8}));
  EXPECT_EQ(drawnAlphas(0, 14, 300, 320),
            (std::vector<int>{8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 32}));
  EXPECT_EQ(drawnAlphas(0, 14, 0, 0),
            (std::vector<int>{32, 30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 8}));
  // Each button keeps its own opacity: the others never moved from rest.
  EXPECT_EQ(buttons.buttons()[1].alpha, 8);
  EXPECT_EQ(buttons.buttons()[2].alpha, 8);
}

TEST_F(TitleButtonsTest, HoverFlagAndButtonUnderThePointerCountOnlyStrictlyInside) {
  struct Case {
    int x, y;
    std::optional<int> button;
  };
  // Button 0 spans 240 to 400 across and 300 to 348 down, so each edge point lies on a border and
  // counts as outside.
  const Case cases[] = {
      {241, 301, 0},  {399, 403, 1},          {300, 430, 2},
      // On the left, right, top and bottom edges, and nowhere near.
      {240, 320, {}}, {400, 320, {}},         {300, 356, {}},  {300, 348, {}}, {0, 0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(buttons.buttonAt(c.x, c.y), c.button) << c.x << "," << c.y;
    // DrawButton returns whether any button is under the pointer, the hover flag.
    EXPECT_EQ(buttons.DrawButton(target, c.x, c.y), c.button.has_value()) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace kirrik
