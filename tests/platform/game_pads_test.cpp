// Game controllers as the desktop reports them: SDL's virtual controllers
// stand in for pads, with a virtual clock for the repeats.
#include "platform/game_pads.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/desktop.h"
#include "tests/support/test_input.h"
#include "platform/window.h"

namespace kirrik {
namespace {

using test_input::VirtualPad;

std::string nameOf(const PadEvent& event) {
  // The order must follow PadButton's values, since the button's value indexes this table
  // directly.
  static const char* const names[] = {"A",  "B",  "X",  "Y",    "Back", "Start",
                                      "LB", "RB", "Up", "Down", "Left", "Right"};
  // A "+" marks a repeat, so expectations tell held repeats apart from first presses.
  return std::string(names[int(event.button)]) + (event.repeat ? "+" : "");
}

class GamePadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The desktop runs on the virtual clock, so runFor moves time forward without waiting.
    desktop = Desktop::open(clock).desktop;
    ASSERT_NE(desktop, nullptr);
    window = std::make_unique<Window>(*desktop, 100, 100);
    window->show();
    // Every pad event the window receives is recorded by name for take() to check.
    window->onPadButton = [this](const PadEvent& event) { heard.push_back(nameOf(event)); };
  }
  void run() { desktop->processPendingEvents(); }
  // It returns what was heard and empties the list, so each check sees only the events since the
  // last take().
  std::vector<std::string> take() { return std::exchange(heard, {}); }

  VirtualClock clock;
  std::unique_ptr<Desktop> desktop;
  std::unique_ptr<Window> window;
  std::vector<std::string> heard;
};

TEST_F(GamePadsTest, ButtonsAndTheDPadReachTheWindowAndAHeldDirectionRepeats) {
  VirtualPad pad;
  ASSERT_TRUE(pad.attached());
  run();  // the pad arrives
  for (PadButton button :
       {PadButton::kA, PadButton::kB, PadButton::kX, PadButton::kY, PadButton::kBack,
        PadButton::kStart, PadButton::kLeftShoulder, PadButton::kRightShoulder, PadButton::kUp,
        PadButton::kDown, PadButton::kLeft}) {
    // Taps reach the window in the order they were made. Right is left out so that the test can
    // hold it below.
    pad.tap(button);
  }
  run();
  EXPECT_EQ(take(), (std::vector<std::string>{"A", "B", "X", "Y", "Back", "Start", "LB", "RB", "Up",
                                              "Down", "Left"}));

  pad.press(PadButton::kRight);
  run();
  // One millisecond short of the delay, only the first press has been heard.
  desktop->runFor(kPadRepeatDelayMs - 1);
  EXPECT_EQ(take(), std::vector<std::string>{"Right"}) << "no repeat before the delay";
  // The extra millisecond reaches the delay, which gives the first repeat. Two repeat periods give
  // two more, so three repeats in all.
  desktop->runFor(1 + 2 * kPadRepeatMs);
  EXPECT_EQ(take(), (std::vector<std::string>{"Right+", "Right+", "Right+"}));
  pad.release(PadButton::kRight);
  run();
  desktop->runFor(1000);
  EXPECT_TRUE(take().empty()) << "a released direction stops";
}

TEST_F(GamePadsTest, TheStickCountsBeyondItsDeadZoneAndEndsOnlyWellInsideIt) {
  VirtualPad pad;
  run();
  struct Lean {
    int x;
    int y;
    std::vector<std::string> heard;
  };
  // The stick has two thresholds: a direction starts at kStickPress and ends only below
  // kStickRelease. Only starts are heard, never releases.
  const Lean leans[] = {
      {kStickPress - 1, 0, {}},                           // resting off centre: nothing
      {kStickPress, 0, {"Right"}},                        // a push
      {kStickRelease, 0, {}},                             // coming back, still held
      {kStickPress, 0, {}},                               // so no second press
      {kStickRelease - 1, 0, {}},                         // let go
      {0, -25000, {"Up"}},         {-25000, -20000, {}},  // still up while it leans up enough
      {-25000, 0, {"Left"}},                              // up ends, left begins
      {0, 32767, {"Down"}},        {0, 0, {}},
  };
  for (const Lean& lean : leans) {
    pad.stick(lean.x, lean.y);
    run();
    EXPECT_EQ(take(), lean.heard) << lean.x << ", " << lean.y;
  }
  pad.stick(kStickPress, 0);
  run();
  desktop->runFor(kPadRepeatDelayMs);
  // After the delay, a held stick gives one repeat, just as a held button does.
  EXPECT_EQ(take(), (std::vector<std::string>{"Right", "Right+"})) << "a held stick repeats";
  pad.stick(0, 0);
  run();
}

TEST_F(GamePadsTest, ControllersComeAndGoAndEveryOneActs) {
  auto first = std::make_unique<VirtualPad>();
  run();
  first->press(PadButton::kDown);
  run();
  first.reset();  // pulled out while its direction is held
  run();
  desktop->runFor(1000);
  // Removing the pad while Down is held must stop its repeats. Only the original press is heard.
  EXPECT_EQ(take(), std::vector<std::string>{"Down"}) << "no repeat from a pad that is gone";

  VirtualPad second;
  VirtualPad third;
  run();
  second.tap(PadButton::kA);
  third.tap(PadButton::kB);
  second.tap(PadButton::kX);
  run();
  // With two pads attached, presses from both arrive interleaved in the order they were made.
  EXPECT_EQ(take(), (std::vector<std::string>{"A", "B", "X"}));
}

TEST_F(GamePadsTest, ThePointerHidesAtAKeyOrAPadAndComesBackWhenTheMouseMoves) {
  EXPECT_FALSE(desktop->pointerHidden());
  test_input::keyDown(*window, 'A');
  run();
  EXPECT_TRUE(desktop->pointerHidden());
  test_input::mouseMove(*window, 10, 10);
  run();
  EXPECT_FALSE(desktop->pointerHidden());
  // A motion to where the pointer stood, as a window that appears under a
  // still pointer reports, leaves it hidden; a real move brings it back.
  test_input::keyDown(*window, 'A');
  test_input::mouseMove(*window, 10, 10);
  run();
  EXPECT_TRUE(desktop->pointerHidden());
  test_input::mouseMove(*window, 11, 10);
  run();
  EXPECT_FALSE(desktop->pointerHidden());
  VirtualPad pad;
  run();
  pad.tap(PadButton::kA);
  run();
  // Pad input hides the pointer just as a key does.
  EXPECT_TRUE(desktop->pointerHidden());
  // The click is at a point other than the last one, (11, 10), so the pointer shows again.
  test_input::click(*window, 10, 10);
  run();
  EXPECT_FALSE(desktop->pointerHidden());
}

}  // namespace
}  // namespace kirrik
