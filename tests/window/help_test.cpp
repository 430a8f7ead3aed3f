// The game window's own help: shown by F1 and the help button with no
// browser at all, scrolled by keys, wheel and controller, closed by Escape,
// F1, the controller's B or a click, with the browser's page one key away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/game_pads.h"
#include "platform/shell.h"
#include "rules/move.h"
#include "tests/window/game_window_fixture.h"
#include "window/help_panel.h"
#include "window/help_text.h"

namespace kirrik {
namespace {

// A browser that never opens: xdg-open missing.
class HelpTest : public GameWindowTest {
 protected:
  // Each launch records its last argument, the page, and reports browser_ as its success, so a
  // default false stands for a browser that cannot start.
  void SetUp() override {
    setLauncher([this](const std::vector<std::string>& arguments) {
      launched_.push_back(arguments.back());
      return browser_;
    });
  }
  void TearDown() override {
    // The form goes first, while the recording launcher is still installed.
    GameWindowTest::TearDown();
    setLauncher(nullptr);
  }
  HelpPanel& help() { return form_->help(); }

  // How many pixels of the panel's view differ from its plain colour.
  int inkInView() {
    const Rect panel = help().panel().windowRect();
    int ink = 0;
    // The plain colour is read at the panel's left margin, where no text is drawn.
    const std::uint32_t plain = window().screenPixel(panel.x + 2, panel.y + 200);
    // Every second pixel in each direction is sampled, so the count is about a quarter of the
    // pixels that differ.
    for (int y = panel.y + 44; y < panel.y + 400; y += 2) {
      for (int x = panel.x + 18; x < panel.x + 420; x += 2) ink += window().screenPixel(x, y) != plain;
    }
    return ink;
  }

  bool browser_ = false;
  std::vector<std::string> launched_;
};

TEST_F(HelpTest, F1ShowsTheHelpInTheWindowWithoutABrowserAndItScrolls) {
  open();
  Board row{};
  row[0] = {1, 1, 1, 2};
  startGameWith(row);
  // F1 is pressed during a running game, so the help must cover a live board.
  key(keys::kF1);
  ASSERT_TRUE(help().visible());
  EXPECT_TRUE(launched_.empty()) << "no browser asked";
  EXPECT_TRUE(boxes_.empty()) << "no message";
  EXPECT_FALSE(window().minimiseRequested());
  const int ink = inkInView();
  EXPECT_GT(ink, 500) << "lines of text on the panel";
  EXPECT_GT(help().maxScroll(), 0) << "more than one screenful";

  struct Step {
    const char* what;
    std::function<void()> act;
    std::function<bool(int before)> scrolled;
  };
  // Each Step's act injects input, and scrolled checks the new offset against the one before it.
  const auto press = [this](int code) { return [this, code] { key(code); }; };
  const auto turn = [this](int steps) {
    return [this, steps] {
      test_input::wheel(window(), steps);
      run();
    };
  };
  const Step steps[] = {
      {"Down: a line", press(keys::kDown), [this](int before) { return help().scroll() == before + 17; }},
      {"Page Down: further", press(keys::kPageDown), [this](int) { return help().scroll() > 100; }},
      {"End: the last line", press(keys::kEnd), [this](int) { return help().scroll() == help().maxScroll(); }},
      {"Down at the end: stays", press(keys::kDown), [this](int) { return help().scroll() == help().maxScroll(); }},
      {"Home: the top", press(keys::kHome), [this](int) { return help().scroll() == 0; }},
      {"Up at the top: stays", press(keys::kUp), [this](int) { return help().scroll() == 0; }},
      {"the wheel down", turn(-1), [this](int) { return help().scroll() > 0; }},
      {"the wheel up, far", turn(10), [this](int) { return help().scroll() == 0; }},
  };
  for (const Step& step : steps) {
    const int before = help().scroll();
    step.act();
    EXPECT_TRUE(step.scrolled(before)) << step.what << ": at " << help().scroll();
  }
  // After Home and the wheel the view is back at the top, so a Page Down must change the pixels
  // drawn.
  key(keys::kPageDown);
  EXPECT_NE(inkInView(), ink) << "the text moved on the screen";

  // Keys of the game do nothing behind the help.
  const GameState before = form_->state();
  // keys::kF1 + 1 is F2; R, Return, H and F2 would show the ranking, play, hint and deal without
  // the help.
  for (const int code : {int('R'), int(keys::kEnter), int('H'), keys::kF1 + 1}) key(code);
  EXPECT_TRUE(help().visible());
  EXPECT_EQ(form_->state().board, before.board);
  EXPECT_FALSE(controls().Picture8->visible());
  EXPECT_FALSE(controls().Picture5->visible());

  // Escape closes it, not the game; the help button and F1 toggle it.
  key(keys::kEscape);
  EXPECT_FALSE(help().visible());
  EXPECT_FALSE(controls().Picture9->visible()) << "no exit screen";
  // The help button reopens the panel from the top even though it was scrolled before Escape.
  clickControl(*controls().help);
  ASSERT_TRUE(help().visible());
  EXPECT_EQ(help().scroll(), 0) << "shown from the top";
  key(keys::kF1);
  EXPECT_FALSE(help().visible());
  key(keys::kF1);
  // F1 reopened it just before, so this click tests closing by mouse.
  clickControl(help().panel());
  EXPECT_FALSE(help().visible()) << "a click closes it";
  EXPECT_TRUE(launched_.empty());
}

TEST_F(HelpTest, TheBrowserKeyOpensThePageOrNamesItsPath) {
  open();
  key(keys::kF1);
  ::testing::internal::CaptureStderr();
  // With browser_ still false the launch fails, and the page's path must appear both on standard
  // error and in the message box.
  key('B');
  const std::string report = ::testing::internal::GetCapturedStderr();
  // The expected page is help.html mapped into the program folder, as the window itself would name
  // it.
  const std::string page = mapAppPath(appPath(), "\\help.html").string();
  ASSERT_EQ(launched_.size(), 1u);
  EXPECT_NE(report.find(page), std::string::npos) << report;
  ASSERT_FALSE(boxes_.empty());
  EXPECT_NE(boxes_.back().find(page), std::string::npos) << boxes_.back();
  EXPECT_TRUE(help().visible()) << "the help stays";
  EXPECT_FALSE(window().minimiseRequested());

  // Now the launch succeeds, so the window asks to be minimised instead of reporting.
  browser_ = true;
  key('B');
  ASSERT_EQ(launched_.size(), 2u);
  EXPECT_NE(launched_.back().find("help.html"), std::string::npos);
  EXPECT_TRUE(window().minimiseRequested()) << "the game steps aside for the page";
}

TEST_F(HelpTest, AControllerScrollsTheHelpAndItsBClosesIt) {
  open();
  test_input::VirtualPad pad;
  // The pending events are processed so the window sees the new pad before any tap.
  run();
  key(keys::kF1);
  pad.tap(PadButton::kDown);
  run();
  EXPECT_GT(help().scroll(), 0);
  pad.tap(PadButton::kB);
  run();
  EXPECT_FALSE(help().visible());
}

TEST_F(HelpTest, ANameBeingTypedWaitsWhileTheHelpShows) {
  open();
  endGameWithARecord();
  test_input::typeText(window(), "Ann");
  key(keys::kF1);
  ASSERT_TRUE(help().visible());
  // Text typed and the B key pressed while the help shows must reach neither the name box nor the
  // browser.
  test_input::typeText(window(), "b");
  key('B');
  key(keys::kEscape);
  EXPECT_FALSE(help().visible());
  EXPECT_EQ(window().focus(), controls().Text1);
  test_input::typeText(window(), " Lee");
  run();
  EXPECT_EQ(controls().Text1->text(), "Ann Lee");
}

// The help's examples are the points the window shows for the same moves.
TEST_F(HelpTest, TheExamplesPointsAreThoseTheScoreDisplayCounts) {
  std::string threeInARow;
  for (const HelpLine& line : helpLines()) {
    // Only a line whose key is exactly "Three in a row" is taken; the last such line wins.
    if (line.key == "Three in a row") threeInARow = line.text;
  }
  open();
  Board row{};
  row[0] = {1, 1, 1, 2};
  startGameWith(row);
  // Hovering over cell 0 of the row 1, 1, 1 shows that move's points without playing it.
  test_input::mouseMove(window(), float(cellLeft(0) + 12), float(cellTop(0) + 12));
  run();
  ASSERT_TRUE(controls().movePoints->visible());
  EXPECT_EQ(threeInARow, controls().movePoints->text());
}

}  // namespace
}  // namespace kirrik
