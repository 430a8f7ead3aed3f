#include "title/frm_main.h"

#include <gtest/gtest.h>

#include "app/title_surfaces.h"
#include "engine/back_buffer.h"
#include "platform/test_input.h"
#include "tests/title/title_fixture.h"

namespace kirrik {
namespace {

using testing::AppFolder;

// Frm_Main over the synthetic title scene, in an offscreen window, with the
// time of day standing still until a test moves it.
class FrmMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setPictureSource(&pictures);
    values.desktop = Desktop::open(clock).desktop;
    ASSERT_NE(values.desktop, nullptr);
    values.settings.setINIFileName((folder.path() / "kirrik.ini").string());
    values.pictureDir = folder.path().string() + "/title/";
    values.ButtonMinAlpha = 10;
    values.surfaceCount = 2;
    values.audio.init();
    ASSERT_EQ(loadTitleSurfaces(values), "");
    ASSERT_EQ(buttons.LoadTitleButtons(values, "TitleButton"), "");
    frm = std::make_unique<Frm_Main>(values, buttons, [this](bool unranked) {
      handOvers.push_back(unranked);
      gameWindow = std::make_unique<Window>(*values.desktop, 320, 240);
      gameWindow->show();
    });
  }

  void setTimeOfDay(double seconds) {
    clock.advanceMicroseconds(std::uint64_t((seconds - clock.secondsSinceMidnight()) * 1e6));
  }

  void clickAt(float x, float y, int button = kLeftButton) {
    test_input::mouseMove(frm->window(), x, y);
    test_input::mouseDown(frm->window(), x, y, button);
    test_input::mouseUp(frm->window(), x, y, button);
  }

  const testing::TitleScene scene = testing::makeTitleScene(20261213);
  testing::ScenePictures pictures{scene};
  AppFolder folder;
  VirtualClock clock{46000, 0.25};
  ProgramValues values{folder.path(), clock};
  TitleButtons buttons;
  std::vector<bool> handOvers;
  std::unique_ptr<Window> gameWindow;
  std::unique_ptr<Frm_Main> frm;
};

int differingPixels(const CGDISurface& a, const CGDISurface& b) {
  int differ = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) differ += a.pixel(x, y) != b.pixel(x, y);
  return differ;
}

TEST_F(FrmMainTest, FramesMatchTheSceneDrawnByTheReference) {
  ASSERT_EQ(frm->LoadRes(), "");
  ASSERT_TRUE(backBuffer.Create(642, 482));
  CGDISurface expected;
  expected.Create(642, 482);
  // Early in the day; the background at its right and bottom ends (0.12 t
  // and 0.07 t near a quarter turn); the bubble and the name in between.
  const double times[] = {0.25, 13.09, 22.44, 43210.5, 86399.9};
  int alpha = 10;  // untouched buttons: drawn at 10 once, then at rest at 8
  for (double t : times) {
    setTimeOfDay(t);
    frm->m_GDIEngine_GameRefresh();
    testing::drawTitleFrame(scene, expected, float(t), {alpha, alpha, alpha});
    EXPECT_EQ(differingPixels(backBuffer, expected), 0) << "t = " << t;
    alpha = 8;
  }
}

TEST_F(FrmMainTest, PointerTakesTheButtonShapeAfterAFrameFoundItOverAButton) {
  for (int k = 1; k <= 3; ++k) values.cursorTable[std::size_t(k)] = std::make_shared<Cursor>(Cursor::System::kArrow);
  ASSERT_EQ(frm->LoadRes(), "");
  ASSERT_TRUE(backBuffer.Create(642, 482));
  const auto pointer = [this] { return values.desktop->classCursor(CursorClass::kWindowSurface); };
  frm->Form_MouseMove(300.4f, 320.5f);  // halves go to the even neighbour
  EXPECT_EQ(frm->mouseX(), 300);
  EXPECT_EQ(frm->mouseY(), 320);
  EXPECT_EQ(pointer(), values.cursorTable[kCursorNormal]) << "the first move applies a shape";
  frm->m_GDIEngine_GameRefresh();
  EXPECT_EQ(frm->hoverFlag(), 1);
  EXPECT_EQ(pointer(), values.cursorTable[kCursorNormal]) << "a frame changes no shape";
  frm->Form_MouseMove(301, 321);
  EXPECT_EQ(pointer(), values.cursorTable[kCursorButton]);
  frm->Form_MouseMove(10, 10);
  EXPECT_EQ(pointer(), values.cursorTable[kCursorButton]) << "until a frame has seen it leave";
  frm->m_GDIEngine_GameRefresh();
  frm->Form_MouseMove(11, 10);
  EXPECT_EQ(pointer(), values.cursorTable[kCursorNormal]);
}

TEST_F(FrmMainTest, EdgeClicksAndOtherButtonsDoNothingAndACloseTakesTwoStages) {
  clickAt(240, 320);                 // on button 0's left edge
  clickAt(300, 320, kRightButton);   // inside, with the right button
  clickAt(300, 380, kMiddleButton);  // inside button 1, with the middle button
  test_input::closeRequest(frm->window());
  const TitleStage::Outcome outcome = frm->Form_Load();
  EXPECT_EQ(outcome.end, TitleStage::End::kLoopEnded);
  EXPECT_TRUE(handOvers.empty());
  EXPECT_EQ(frm->mouseX(), 300);
  // The loop ended after its pass; the window goes in the second stage.
  EXPECT_TRUE(frm->window().isOpen());
  values.desktop->run();
  EXPECT_FALSE(frm->window().isOpen());
}

TEST_F(FrmMainTest, GameButtonsHandOverInTheirModeAndLeaveOnlyTheGameWindow) {
  clickAt(300, 380);  // button 1: the ranked game
  const TitleStage::Outcome outcome = frm->Form_Load();
  EXPECT_EQ(outcome.end, TitleStage::End::kLoopEnded);
  EXPECT_EQ(handOvers, std::vector<bool>{false});
  values.desktop->run();  // the game window has no timers: run returns once idle
  EXPECT_FALSE(frm->window().isOpen());
  ASSERT_NE(gameWindow, nullptr);
  EXPECT_TRUE(gameWindow->isShown());
}

TEST_F(FrmMainTest, ExitButtonReleasesTheAudioAndEndsTheProgram) {
  ASSERT_TRUE(values.audio.isOpen());
  clickAt(300, 430);
  EXPECT_EQ(frm->Form_Load().end, TitleStage::End::kExitChosen);
  EXPECT_TRUE(handOvers.empty());
  EXPECT_FALSE(values.audio.isOpen());
}

}  // namespace
}  // namespace kirrik
