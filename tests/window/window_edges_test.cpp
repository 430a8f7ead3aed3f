// The edges of the game window that a player meets: what it loads, the
// sliders, the screens over the board, the push buttons, the pointer over
// the cells and dragging.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "rules/move.h"
#include "tests/support/case_name.h"
#include "tests/window/game_window_fixture.h"

namespace kirrik {
namespace {

// One stored record: the switches and bar widths as written to the file, then the switch states
// and bar widths the window should show after loading it.
struct LoadCase {
  const char* name;
  int16_t musicOn;
  int16_t soundOn;
  int32_t effectBar;
  int32_t musicBar;
  bool musicShownOn;
  bool soundShownOn;
  int32_t effectBarShown;
  int32_t musicBarShown;
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadTest : public GameWindowTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTest, SwitchesAndBarsComeFromTheStoredRecord) {
  const LoadCase& c = GetParam();
  ScoreRecord stored;
  // A ranking whose best is 25000, so Label3 should show it zero-padded to seven digits.
  stored.ranking = defaultRanking(OleDate(clock_.today()));
  stored.ranking.scores[0] = 25000;
  stored.musicOn = c.musicOn;
  stored.soundOn = c.soundOn;
  stored.effectBarWidth = c.effectBar;
  stored.musicBarWidth = c.musicBar;
  open(stored);
  const auto picture = [](const char* file) { return loadAppPicture(file).picture; };
  EXPECT_TRUE(controls().Picture6[0].picture()) << c.name;
  // The switch shows the stored state's picture, compared by its pixels.
  EXPECT_EQ(
      controls().Picture6[0].picture()->pixels()[40],
      picture(c.musicShownOn ? "\\media\\music00.gif" : "\\media\\music01.gif")->pixels()[40]);
  EXPECT_EQ(
      controls().Picture6[1].picture()->pixels()[40],
      picture(c.soundShownOn ? "\\media\\music10.gif" : "\\media\\music11.gif")->pixels()[40]);
  // The loaded switch reaches the shared settings as kFlagOn or kFlagOff, not as the raw stored
  // value; the damaged case's 7 becomes kFlagOn.
  EXPECT_EQ(settings_.musicOn, c.musicShownOn ? kFlagOn : kFlagOff);
  EXPECT_EQ(controls().Picture80[0].bounds().width, c.effectBarShown);
  EXPECT_EQ(controls().Picture80[1].bounds().width, c.musicBarShown);
  EXPECT_EQ(controls().Label3->text(), "0025000");
  EXPECT_EQ(controls().Label1->text(), "0000000");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(controls().Label2[i].text(), "PASS");
}

// The damaged case shows the bar range: 999 is held at 50 and -4 at 1.
INSTANTIATE_TEST_SUITE_P(
    Records, LoadTest,
    ::testing::Values(LoadCase{"both on", -1, -1, 30, 30, true, true, 30, 30},
                      LoadCase{"music off", 0, -1, 10, 45, false, true, 10, 45},
                      LoadCase{"sound off", -1, 0, 1, 50, true, false, 1, 50},
                      // A damaged file: any non-zero switch is on, bars stay in the slider.
                      LoadCase{"damaged", 7, 1, 999, -4, true, true, 50, 1}),
    testing::CaseName());

TEST_F(GameWindowTest, WithoutARecordTheWindowOpensOnTheDefaults) {
  // No record and language flag 0: the window falls back to music and sound on, bars of 30 and a
  // best of 18000.
  open(std::nullopt, 0);
  EXPECT_EQ(settings_.musicOn, kFlagOn);
  EXPECT_EQ(settings_.soundOn, kFlagOn);
  EXPECT_EQ(controls().Picture80[0].bounds().width, 30);
  EXPECT_EQ(controls().Label3->text(), "0018000");
  EXPECT_TRUE(controls().nlqzp->visible()) << "lngFlag 0 shows the gift page button";
  EXPECT_TRUE(controls().Picture7->shown());
  // ASSERT stops at the first board cell shown before the cover panel deals a game.
  for (int k = 0; k < cellCount; ++k) ASSERT_FALSE(controls().Picture1[k].visible());
}

TEST_F(GameWindowTest, LanguageFlagOneHidesTheGiftPageButton) {
  open(std::nullopt, 1);
  EXPECT_FALSE(controls().nlqzp->visible());
}

struct SliderCase {
  const char* name;
  bool press;  // a press, else a move
  int buttons;
  float x;
  int32_t width;  // the bar afterwards, from 30
};

void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class SliderTest : public GameWindowTest, public ::testing::WithParamInterface<SliderCase> {};

// Picture70[1] is the music slider and Picture80[1] its bar; every case starts from a bar of 30.
TEST_P(SliderTest, TheBarFollowsTheLeftButtonWithinItsEnds) {
  const SliderCase& c = GetParam();
  open();
  const Rect slider = controls().Picture70[1].windowRect();  // music
  const float y = float(slider.y + 5);
  if (c.press) {
    test_input::mouseDown(window(), float(slider.x) + c.x, y, c.buttons);
  } else {
    // A right-button press leaves the bar at 30, as the "right button" case shows, so only the
    // following move can change it.
    test_input::mouseDown(window(), float(slider.x + 30), y, kRightButton);
    test_input::mouseMove(window(), float(slider.x) + c.x, y, c.buttons);
  }
  run();
  // Inside the slider the offset becomes the width one to one (17 gives 17), held to 1 at the left
  // end and 50 beyond the right (75 gives 50); the settings follow the bar.
  EXPECT_EQ(controls().Picture80[1].bounds().width, c.width) << c.name;
  EXPECT_EQ(settings_.musicBarWidth, c.width) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SliderTest,
    ::testing::Values(SliderCase{"press at the left end", true, kLeftButton, 0, 1},
                      SliderCase{"dragged beyond the right end", false, kLeftButton, 75, 50},
                      SliderCase{"inside", true, kLeftButton, 17, 17},
                      SliderCase{"right button", true, kRightButton, 10, 30},
                      SliderCase{"move with no left button", false, kRightButton, 10, 30}),
    testing::CaseName());

// Picture7 deals the game; newgame raises the Picture5 question, answered by ino or iyes.
TEST_F(GameWindowTest, DecliningANewGameLeavesTheRunningGameUntouched) {
  open();
  clickControl(*controls().Picture7);
  const GameState before = form_->state();
  clickControl(*controls().newgame);
  ASSERT_TRUE(controls().Picture5->visible());
  ASSERT_TRUE(controls().ino->shown());
  clickControl(*controls().ino);
  EXPECT_FALSE(controls().Picture5->visible());
  EXPECT_EQ(form_->state().board, before.board);
  EXPECT_EQ(form_->state().score, before.score);
  EXPECT_TRUE(form_->state().gameRunning);
  // Declining also leaves Timer4, the twinkle's timer, running.
  EXPECT_TRUE(controls().Timer4->enabled());

  // Accepting deals a new game.
  clickControl(*controls().newgame);
  clickControl(*controls().iyes);
  EXPECT_FALSE(controls().Picture5->visible());
  EXPECT_TRUE(form_->state().gameRunning);
  // Accepting deals again, so the board differs from the one before.
  EXPECT_NE(form_->state().board, before.board);
}

// Picture8 is the panel the ranking button opens, so its staying hidden shows that no command ran.
TEST_F(GameWindowTest, APressDraggedOffAPushButtonRunsNoCommand) {
  open();
  RuloBut& ranking = *controls().ranking;
  const Rect r = ranking.windowRect();
  const float x = float(r.x + 10);
  const float y = float(r.y + 8);
  test_input::mouseDown(window(), x, y);
  // A move on the spot with the left button held keeps the button pressed.
  test_input::mouseMove(window(), x, y, kLeftButton);
  run();
  EXPECT_EQ(ranking.state(), RuloBut::kPressed);
  test_input::mouseMove(window(), x, y + 40, kLeftButton);
  test_input::mouseUp(window(), x, y + 40);
  run();
  // Dragged off, the button returns to normal and the release there runs nothing.
  EXPECT_EQ(ranking.state(), RuloBut::kNormal);
  EXPECT_FALSE(controls().Picture8->visible());

  // Off and back on while pressed, then released over it: the command runs.
  test_input::mouseDown(window(), x, y);
  test_input::mouseMove(window(), x, y + 40, kLeftButton);
  test_input::mouseMove(window(), x, y, kLeftButton);
  test_input::mouseUp(window(), x, y);
  run();
  EXPECT_TRUE(controls().Picture8->visible());
  // A right-button release runs it too: the panel closes.
  click(x, y, kRightButton);
  EXPECT_FALSE(controls().Picture8->visible());
}

TEST_F(GameWindowTest, OnlyTheCellUnderThePointerShowsItsHoverPicture) {
  open();
  clickControl(*controls().Picture7);
  const auto& board = form_->state().board;
  // A point 12 pixels in from each cell's top-left corner, inside the cell.
  const auto centre = [](int k) {
    return std::pair{float(cellLeft(k) + 12), float(cellTop(k) + 12)};
  };
  auto [x0, y0] = centre(0);
  auto [x1, y1] = centre(1);
  // The hover face, with the ring of light when the cell is a move.
  const auto hoverOf = [this](int k) {
    const int16_t code = codeAt(form_->state().board, k);
    return cellsRemovedBy(form_->state(), k).empty() ? sprites().hover[code]
                                                     : sprites().litHover[code];
  };
  test_input::mouseMove(window(), x0, y0);
  run();
  EXPECT_EQ(controls().Picture1[0].picture(), hoverOf(0));
  test_input::mouseMove(window(), x1, y1);
  test_input::mouseMove(window(), x1 + 1, y1);
  run();
  // The cell left behind shows its normal picture, or its lit one when the
  // move under the pointer would take it too.
  const std::vector<int> taken = cellsRemovedBy(form_->state(), 1);
  // Cell 0 is lit when the group that the move at cell 1 would take includes it.
  const bool lit = std::count(taken.begin(), taken.end(), 0) > 0;
  const int16_t code = board[0][0];
  const int16_t code1 = board[0][1];
  EXPECT_EQ(controls().Picture1[0].picture(), lit ? sprites().lit[code] : sprites().normal[code]);
  EXPECT_EQ(controls().Picture1[1].picture(), hoverOf(1));
  // Holding the left button shows the normal picture (lit when a move).
  test_input::mouseMove(window(), x1, y1, kLeftButton);
  run();
  EXPECT_EQ(controls().Picture1[1].picture(),
            cellsRemovedBy(form_->state(), 1).empty() ? sprites().normal[code1]
                                                       : sprites().lit[code1]);
}

TEST_F(GameWindowTest, TheWindowIsDraggedByItsSurfaceAndThroughADisabledCover) {
  open();
  // dragsAt tells whether a press at that point would move the window.
  EXPECT_TRUE(window().dragsAt(500, 300)) << "side panel background";
  EXPECT_FALSE(window().dragsAt(100, 100)) << "enabled cover panel";
  clickControl(*controls().Picture7);
  EXPECT_FALSE(window().dragsAt(cellLeft(0) + 5, cellTop(0) + 5)) << "a board cell";
  // The cover is shown again but disabled, so a press falls through it to the surface.
  controls().Picture7->setVisible(true);
  controls().Picture7->setEnabled(false);
  EXPECT_TRUE(window().dragsAt(100, 100)) << "disabled cover panel";
}

TEST_F(GameWindowTest, SideCommandsOpenTheHelpAndOnlyWebAddresses) {
  std::vector<std::vector<std::string>> started;
  // Records each launch instead of starting anything; returning true reports success.
  setLauncher([&](const std::vector<std::string>& arguments) {
    started.push_back(arguments);
    return true;
  });
  open(std::nullopt, 0);
  clickControl(*controls().help);  // the help in the window, and its page one key away
  // The help opens in the window and 'B' opens its page, and opening a document asks for the
  // window to be minimised.
  key('B');
  EXPECT_TRUE(window().minimiseRequested());
  window().restore();
  key(keys::kEscape);
  ::testing::internal::CaptureStderr();
  // lngText[4] holds the website address; a file: address is refused and reported on stderr with
  // the address, and the launcher is not called for it.
  language_.lngText[4] = "file:///etc/passwd";
  clickControl(*controls().website);
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(window().minimiseRequested()) << "nothing opened: the game stays";
  EXPECT_NE(report.find("file:///etc/passwd"), std::string::npos) << report;
  clickControl(*controls().nlqzp);
  EXPECT_FALSE(window().minimiseRequested());
  setLauncher(nullptr);
  ASSERT_EQ(started.size(), 2u) << "the file: address is refused";
  // The last argument is the document or address handed to the launcher.
  EXPECT_NE(started[0].back().find("help.html"), std::string::npos);
  EXPECT_EQ(started[1].back().rfind("https://", 0), 0u);
}

TEST_F(GameWindowTest, ADocumentThatDoesNotOpenLeavesTheGameOnTheScreenAndSaysWhy) {
  // A launcher that reports failure, as when xdg-open cannot be run.
  setLauncher([](const std::vector<std::string>&) { return false; });  // no xdg-open
  open();
  for (RuloBut* command : {controls().help, controls().website}) {
    ::testing::internal::CaptureStderr();
    clickControl(*command);
    // The help's page opens only on the key pressed after the help is shown.
    if (command == controls().help) key('B');  // the help's page
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(window().minimiseRequested());
    EXPECT_EQ(window().state(), WindowState::kNormal);
    EXPECT_NE(report.find("xdg-open"), std::string::npos) << report;
    ASSERT_FALSE(boxes_.empty()) << "no message box";
    // The reason also reaches the player in a message box, collected in boxes_.
    EXPECT_NE(boxes_.back().find("xdg-open"), std::string::npos) << boxes_.back();
  }
  setLauncher(nullptr);
}

TEST_F(GameWindowTest, AMinimiseThatIsNeverCarriedOutKeepsTheWindowDrawing) {
  open();
  // Space asks for the window to be minimised.
  key(keys::kSpace);
  EXPECT_TRUE(window().minimiseRequested());
  // No window manager answers: the next game must still reach the screen.
  clickControl(*controls().Picture7);
  ASSERT_TRUE(form_->state().gameRunning);
  for (int k = 0; k < cellCount; k += 17) {
    EXPECT_EQ(codeOnScreen(k), codeAt(form_->state().board, k)) << k;
  }
  // Once the system minimises it, Space asks nothing more.
  test_input::minimised(window());
  run();
  key(keys::kSpace);
  EXPECT_EQ(window().state(), WindowState::kMinimised);
  EXPECT_FALSE(window().minimiseRequested());
}

}  // namespace
}  // namespace kirrik
