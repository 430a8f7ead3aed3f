#include "platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/x11.h"
#include "tests/support/test_input.h"

namespace kirrik {
namespace {

namespace input = test_input;

std::string describe(const MouseEvent& e) {
  return std::to_string(e.button) + " " + std::to_string(e.shift) + " " + std::to_string(int(e.x)) +
         "," + std::to_string(int(e.y));
}

// Records every mouse event and click of a control as "name event ...".
void record(Control& control, const std::string& name, std::vector<std::string>* log) {
  control.onMouseDown = [=](const MouseEvent& e) { log->push_back(name + " down " + describe(e)); };
  control.onMouseMove = [=](const MouseEvent& e) { log->push_back(name + " move " + describe(e)); };
  control.onMouseUp = [=](const MouseEvent& e) { log->push_back(name + " up " + describe(e)); };
  control.onClick = [=] { log->push_back(name + " click"); };
}

// Behaves as the game's push button: while the pointer is over it, it holds
// the capture so that it sees the pointer leave.
class FakeButton : public UserControl {
 public:
  using UserControl::UserControl;

 protected:
  void mouseMove(const MouseEvent& e) override {
    const bool inside = e.x >= 0 && e.y >= 0 && e.x <= bounds().width && e.y <= bounds().height;
    if (inside) {
      window()->setCapture(*this);
    } else {
      window()->releaseCapture();
    }
    raiseMouseMove(e);
  }
  void becameVisible() override { ++timesShown; }
  void paint(Canvas& canvas) const override {
    ++timesPainted;
    UserControl::paint(canvas);
  }

 public:
  int timesShown = 0;
  mutable int timesPainted = 0;
};

PictureRef solid(int width, int height, std::uint32_t argb) {
  return std::make_shared<const Picture>(
      width, height, std::vector<std::uint32_t>(std::size_t(width) * height, argb));
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto open = Desktop::open(clock_);
    ASSERT_TRUE(open.desktop) << open.error;
    desktop_ = std::move(open.desktop);
    window_ = std::make_unique<Window>(*desktop_, 200, 150);
    Window& w = *window_;
    outer_ = &w.add<PictureBox>(Rect{10, 10, 100, 80}, 0x0000FF);
    inner_ = &outer_->add<PictureBox>(Rect{20, 20, 40, 30}, 0x00FF00);
    over_ = &w.add<PictureBox>(Rect{90, 60, 40, 40}, 0xFF0000);
    // Added after `over_` but drawn on the window's own surface, so below it.
    label_ = &w.add<Label>(Rect{120, 65, 20, 10}, "Hi");
    image_ = &w.add<Image>(Rect{150, 110, 0, 0}, solid(10, 10, 0xFF123456));
    image_->setVisible(false);
    text_ = &w.add<TextBox>(Rect{120, 120, 70, 20});
    text_->setMaxLength(5);
    button_ = &w.add<FakeButton>(Rect{150, 30, 30, 20}, "ok");
    record(w, "window", &log_);
    record(*outer_, "outer", &log_);
    record(*inner_, "inner", &log_);
    record(*over_, "over", &log_);
    record(*button_, "button", &log_);
    w.show();
    run();
  }
  void TearDown() override {
    window_.reset();
    desktop_.reset();
  }

  // A sequence on the loop: `first` at once, then after `ms`, `then`.
  void runSequence(std::uint32_t ms, std::function<void()> first, std::function<void()> then) {
    auto steps = std::make_shared<int>(0);
    desktop_->runSequence([=]() -> std::optional<std::uint64_t> {
      if ((*steps)++ == 0) {
        if (first) first();
        return std::uint64_t(ms) * 1000;
      }
      if (then) then();
      return std::nullopt;
    });
  }

  void run() { desktop_->processPendingEvents(); }
  std::vector<std::string> takeLog() { return std::exchange(log_, {}); }

  VirtualClock clock_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<Window> window_;
  PictureBox* outer_ = nullptr;
  PictureBox* inner_ = nullptr;
  PictureBox* over_ = nullptr;
  Label* label_ = nullptr;
  Image* image_ = nullptr;
  TextBox* text_ = nullptr;
  FakeButton* button_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(WindowTest, HitTestingFollowsZOrderAndContainers) {
  Window& w = *window_;
  EXPECT_EQ(w.controlAt(35, 35), inner_);  // nested box, at 20,20 inside `outer_`
  EXPECT_EQ(w.controlAt(15, 15), outer_);
  EXPECT_EQ(w.controlAt(100, 70), over_);  // over `outer_`, added later
  EXPECT_EQ(w.controlAt(125, 68), over_);  // over the label, which lies on the surface
  EXPECT_EQ(w.controlAt(135, 68), label_);
  EXPECT_EQ(w.controlAt(5, 5), &w);
  EXPECT_EQ(w.controlAt(155, 115), &w);  // the hidden image takes nothing
  outer_->bringToFront();
  EXPECT_EQ(w.controlAt(100, 70), outer_);
  outer_->sendToBack();
  EXPECT_EQ(w.controlAt(100, 70), over_);
  inner_->setVisible(false);
  EXPECT_EQ(w.controlAt(35, 35), outer_);

  input::click(w, 35, 35);
  run();
  inner_->setVisible(true);
  input::click(w, 35, 35);
  run();
  EXPECT_EQ(takeLog(),
            (std::vector<std::string>{"outer down 1 0 25,25", "outer up 1 0 25,25", "outer click",
                                      "inner down 1 0 5,5", "inner up 1 0 5,5", "inner click"}));
}

TEST_F(WindowTest, DisabledControlsPassTheMouseToTheirContainer) {
  Window& w = *window_;
  inner_->setEnabled(false);
  input::click(w, 35, 35);
  run();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"outer down 1 0 25,25", "outer up 1 0 25,25",
                                                 "outer click"}));

  // A disabled container takes everything inside it down with it, and the
  // mouse does not reach a sibling beneath it either.
  inner_->setEnabled(true);
  over_->setEnabled(false);
  outer_->setEnabled(false);
  EXPECT_EQ(w.controlAt(35, 35), &w);
  EXPECT_EQ(w.controlAt(100, 70), &w);
  input::mouseDown(w, 35, 35);
  run();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"window down 1 0 35,35"}));
}

TEST_F(WindowTest, APressCapturesUntilReleaseAndClickNeedsTheReleaseInside) {
  Window& w = *window_;
  input::mouseDown(w, 35, 35);
  input::mouseMove(w, 190, 140, kLeftButton);
  input::mouseUp(w, 190, 140);
  input::mouseMove(w, 191, 141);
  run();
  EXPECT_EQ(takeLog(),
            (std::vector<std::string>{"inner down 1 0 5,5", "inner move 1 0 160,110",
                                      "inner up 1 0 160,110", "window move 0 0 191,141"}));
  EXPECT_EQ(w.capture(), nullptr);
}

TEST_F(WindowTest, ExplicitCaptureHoldsUntilReleased) {
  Window& w = *window_;
  input::mouseMove(w, 160, 35);  // onto the button: it takes the capture
  input::mouseMove(w, 100, 5);   // away: it still sees the move, and lets go
  input::mouseMove(w, 101, 5);   // now the window has it
  run();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"button move 0 0 10,5", "button move 0 0 -50,-25",
                                                 "window move 0 0 101,5"}));

  // Pressed on the button, dragged off and released elsewhere: the move off
  // released the capture, so the button sees no release.
  input::mouseMove(w, 160, 35);
  input::mouseDown(w, 160, 35);
  input::mouseMove(w, 20, 140, kLeftButton);
  input::mouseUp(w, 20, 140);
  run();
  EXPECT_EQ(takeLog(),
            (std::vector<std::string>{"button move 0 0 10,5", "button down 1 0 10,5",
                                      "button move 1 0 -130,110", "window up 1 0 20,140"}));
}

TEST_F(WindowTest, InputDuringASequenceGoesWhereThePointerWasWhenItArrived) {
  Window& w = *window_;
  // A click that disables the box and starts a sequence, during which the
  // player clicks it again, and which enables it at its end: the second
  // click finds the box disabled and goes to its container, after the
  // sequence.
  inner_->onClick = [&] {
    log_.push_back("inner click");
    inner_->setEnabled(false);
    input::click(w, 35, 35);
    runSequence(100, nullptr, [&] {
      inner_->setEnabled(true);
      log_.push_back("inner done");
    });
  };
  input::click(w, 35, 35);
  run();
  EXPECT_EQ(takeLog(), (std::vector<std::string>{
                           "inner down 1 0 5,5", "inner up 1 0 5,5", "inner click", "inner done",
                           "outer down 1 0 25,25", "outer up 1 0 25,25", "outer click"}));
}

// Handlers never run inside handlers: a handler that ran the loop itself
// stops the program, saying why.
TEST_F(WindowTest, TheLoopIsNeverEnteredFromInsideItself) {
  window_->onMouseDown = [&](const MouseEvent&) { desktop_->processPendingEvents(); };
  input::mouseDown(*window_, 5, 5);
  EXPECT_DEATH(run(), "the event loop was entered from inside itself");
}

TEST_F(WindowTest, MovesCarryTheSumOfTheButtonsHeldAndTheShiftBits) {
  Window& w = *window_;
  const struct {
    int held;
    int shift;
  } cases[] = {{kLeftButton, 0},
               {kRightButton, kShiftKey},
               {kLeftButton | kRightButton, kCtrlKey},
               {kLeftButton | kMiddleButton, kShiftKey | kAltKey},
               {kLeftButton | kRightButton | kMiddleButton, 0}};
  for (const auto& c : cases) {
    // The shift bits are the keys' state when the move is handled.
    input::keyDown(w, keys::kF1, c.shift);
    input::mouseMove(w, 5, 5, c.held);
    run();
    input::keyUp(w, keys::kF1);
    ASSERT_EQ(takeLog(), std::vector<std::string>{"window move " + std::to_string(c.held) + " " +
                                                  std::to_string(c.shift) + " 5,5"});
  }
  input::click(w, 5, 5, kRightButton);
  input::click(w, 5, 5, kMiddleButton);
  run();
  // Only the left button clicks.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"window down 2 0 5,5", "window up 2 0 5,5",
                                                 "window down 4 0 5,5", "window up 4 0 5,5"}));
}

TEST_F(WindowTest, TimersFireOnlyWhileIdleAndDoNotCatchUp) {
  Timer& timer = window_->addTimer(100, true);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  desktop_->runFor(1000);
  EXPECT_EQ(ticks, 10);

  // A sequence of 350 ms holds every timer back; afterwards the timer fires
  // once, not three times.
  window_->onMouseDown = [&](const MouseEvent&) {
    runSequence(350, nullptr, [&] { EXPECT_EQ(ticks, 10); });
  };
  input::mouseDown(*window_, 5, 5);
  run();
  EXPECT_EQ(ticks, 11);
  desktop_->runFor(99);
  EXPECT_EQ(ticks, 11);
  desktop_->runFor(1);
  EXPECT_EQ(ticks, 12);

  // A timer that starts a sequence does not fire again while it runs, and
  // switching it off at the sequence's end holds.
  timer.onTimer = [&] {
    ++ticks;
    runSequence(250, nullptr, [&] { timer.setEnabled(false); });
  };
  desktop_->runFor(1000);
  EXPECT_EQ(ticks, 13);

  // The finest step is 10 ms.
  Timer& fast = window_->addTimer(1, true);
  int fastTicks = 0;
  fast.onTimer = [&] { ++fastTicks; };
  desktop_->runFor(1000);
  EXPECT_EQ(fastTicks, 100);
}

TEST_F(WindowTest, RepaintNowIsOnTheScreenBeforeItReturns) {
  Window& w = *window_;
  EXPECT_EQ(w.screenPixel(15, 15), 0xFF0000u);  // red, 0x0000FF as a control colour
  std::vector<std::uint32_t> seen;
  w.onMouseDown = [&](const MouseEvent&) {
    outer_->setBackColour(0xFF0000);  // blue
    seen.push_back(w.screenPixel(15, 15));
    outer_->refresh();
    seen.push_back(w.screenPixel(15, 15));
    // Drawn straight over the inner box, clipped to it, until the next repaint.
    Canvas canvas = w.drawOver(*inner_);
    canvas.copy(*solid(60, 60, 0xFFFFFF00), {0, 0, 60, 60}, -5, -5);
    w.present();
    seen.push_back(w.screenPixel(35, 35));
    seen.push_back(w.screenPixel(29, 35));
  };
  input::mouseDown(w, 5, 5);
  run();
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{0xFF0000, 0x0000FF, 0xFFFF00, 0x0000FF}));
  // Asked to show its contents again, the window puts back what it showed.
  input::exposed(w);
  run();
  EXPECT_EQ(w.screenPixel(35, 35), 0xFFFF00u);
  outer_->setBackColour(0x00FFFF);
  run();
  EXPECT_EQ(w.screenPixel(35, 35), 0x00FF00u);
  EXPECT_EQ(w.screenPixel(15, 15), 0xFFFF00u);
}

TEST_F(WindowTest, ANewPictureIsComposedInItsAreaAloneBelowWhatLiesAbove) {
  Window& w = *window_;
  const int buttonPainted = button_->timesPainted;
  outer_->setPicture(solid(100, 80, 0xFF808080));
  outer_->refresh();
  EXPECT_EQ(w.screenPixel(15, 15), 0x808080u);  // the new picture
  EXPECT_EQ(w.screenPixel(35, 35), 0x00FF00u);  // the box inside it
  EXPECT_EQ(w.screenPixel(95, 65), 0x0000FFu);  // `over_`, above it
  EXPECT_EQ(w.screenPixel(5, 5), 0xFFFFFFu);
  EXPECT_EQ(button_->timesPainted, buttonPainted) << "composed outside the picture's area";
  // With another change beside it the whole window is composed.
  outer_->setPicture(solid(100, 80, 0xFF404040));
  button_->setBackColour(0x000000);
  outer_->refresh();
  EXPECT_EQ(w.screenPixel(15, 15), 0x404040u);
  EXPECT_EQ(w.screenPixel(155, 35), 0x000000u);
}

TEST_F(WindowTest, LabelsAndImagesLieBelowPictureBoxes) {
  Window& w = *window_;
  label_->setTransparent(false);
  label_->setBackColour(0x00FFFF);
  image_->setVisible(true);
  run();
  EXPECT_EQ(w.screenPixel(125, 66), 0x0000FFu);   // `over_` hides the label
  EXPECT_EQ(w.screenPixel(135, 66), 0xFFFF00u);   // the label's own part right of `over_`
  EXPECT_EQ(w.screenPixel(155, 115), 0x123456u);  // the image once visible
}

TEST_F(WindowTest, LabelsSizeToTheirTextOrAlignItInTheirWidth) {
  Window& w = *window_;
  const FontSpec verdana{"Verdana", 9.75, true};
  Label& sized = w.add<Label>(Rect{0, 100, 5, 5}, "0000000");
  sized.setFont(verdana);
  sized.setAutoSize(true);
  const Font::Size text = Font::open("Verdana", 9.75, true).font->measure("0000000");
  EXPECT_EQ(sized.bounds(), (Rect{0, 100, text.width, text.height}));

  // The inked columns of a label 100 pixels wide, for each alignment.
  Label& aligned = w.add<Label>(Rect{0, 120, 100, text.height}, "0000000");
  aligned.setFont(verdana);
  const auto inkedColumns = [&] {
    run();
    int first = -1;
    int last = -1;
    for (int x = 0; x < 100; ++x) {
      for (int y = 120; y < 120 + text.height; ++y) {
        if (w.screenPixel(x, y) != 0xFFFFFF) {
          if (first < 0) first = x;
          last = x;
          break;
        }
      }
    }
    return std::make_pair(first, 99 - last);  // the margins left and right
  };
  const auto [leftMargin, wideRight] = inkedColumns();
  EXPECT_LE(leftMargin, 2);
  EXPECT_GT(wideRight, 20);
  aligned.setAlignment(Label::Align::kCentre);
  const auto [centreLeft, centreRight] = inkedColumns();
  EXPECT_NEAR(centreLeft, centreRight, 2);
  aligned.setAlignment(Label::Align::kRight);
  EXPECT_LE(inkedColumns().second, 2);
}

TEST_F(WindowTest, KeyPreviewSeesKeysThatTheTextBoxStillReceives) {
  Window& w = *window_;
  std::u32string previewed;
  std::vector<int> keysDown;
  w.setKeyPreview(true);
  w.onKeyPress = [&](char32_t c) { previewed.push_back(c); };
  w.onKeyDown = [&](const KeyEvent& e) { keysDown.push_back(e.keyCode); };
  input::click(w, 130, 125);  // focuses the text box
  input::keyDown(w, keys::kSpace);
  input::typeText(w, "a b");
  run();
  EXPECT_EQ(w.focus(), text_);
  EXPECT_EQ(previewed, U"a b");
  EXPECT_EQ(keysDown, std::vector<int>{keys::kSpace});
  EXPECT_EQ(text_->text(), "a b");

  // Without preview and with the focus in the box, the window hears nothing.
  w.setKeyPreview(false);
  input::typeText(w, "c");
  run();
  EXPECT_EQ(previewed, U"a b");
  EXPECT_EQ(text_->text(), "a bc");
}

TEST_F(WindowTest, TextEntryKeepsToTheMaximumLengthAndEdits) {
  Window& w = *window_;
  w.setFocus(text_);
  input::typeText(w, "Ärger über Öl");  // 13 characters, 5 fit
  run();
  EXPECT_EQ(text_->text(), "Ärger");
  const struct {
    int key;
    const char* text;
    int caret;
  } steps[] = {{keys::kBackspace, "Ärge", 4}, {keys::kHome, "Ärge", 0}, {keys::kDelete, "rge", 0},
               {keys::kRight, "rge", 1},      {keys::kEnd, "rge", 3},   {keys::kLeft, "rge", 2}};
  for (const auto& step : steps) {
    input::keyDown(w, step.key);
    run();
    EXPECT_EQ(text_->text(), step.text) << step.key;
    EXPECT_EQ(text_->caret(), step.caret) << step.key;
  }
  input::typeText(w, "✓\x01xyz");  // control characters are not typed
  run();
  EXPECT_EQ(text_->text(), "rg✓xe");

  // What the box shows is its text and, while it has the focus, the caret.
  text_->setText("");
  run();
  bool inked = false;
  for (int x = 121; x < 190; ++x) inked |= w.screenPixel(x, 130) != 0xFFFFFF;
  EXPECT_TRUE(inked);  // the caret
  text_->setVisible(false);
  EXPECT_EQ(w.focus(), nullptr);
  w.setFocus(text_);  // hidden: it cannot take the focus
  EXPECT_EQ(w.focus(), nullptr);
}

TEST_F(WindowTest, StateChangesAndCloseRequestsReachTheWindow) {
  Window& w = *window_;
  std::vector<WindowState> states;
  w.onStateChange = [&](WindowState s) { states.push_back(s); };
  w.minimise();  // only asked: a window manager may never carry it out
  run();
  EXPECT_TRUE(states.empty());
  EXPECT_TRUE(w.minimiseRequested());
  EXPECT_EQ(w.state(), WindowState::kNormal);
  input::minimised(w);  // the window system's report makes it so
  run();
  EXPECT_EQ(states, std::vector<WindowState>{WindowState::kMinimised});
  EXPECT_FALSE(w.minimiseRequested());
  input::restored(w);
  run();
  EXPECT_EQ(states, (std::vector<WindowState>{WindowState::kMinimised, WindowState::kNormal}));
  EXPECT_EQ(w.state(), WindowState::kNormal);

  int asked = 0;
  w.onUnload = [&](bool& cancel) { cancel = ++asked == 1; };
  input::closeRequest(w);
  run();
  EXPECT_TRUE(w.isOpen());  // the first request was cancelled
  input::quitRequest();
  run();
  EXPECT_FALSE(w.isOpen());
  EXPECT_TRUE(w.unload());  // a closed window stays closed
  EXPECT_EQ(asked, 2);
}

// A request to end must not wait behind input queued before it: a burst of
// held clicks, each a move, would keep the program (and its save) from
// ending for as long as they take to play.
TEST_F(WindowTest, ARequestToEndGoesBeforeInputQueuedAheadOfIt) {
  Window& w = *window_;
  std::vector<std::string> order;
  inner_->onClick = [&] { order.push_back("click"); };
  w.onUnload = [&](bool& cancel) {
    order.push_back("close");
    cancel = order.size() == 1;  // the first is cancelled, as a window may
  };
  for (int i = 0; i < 3; ++i) input::click(w, 35, 35);
  input::closeRequest(w);
  run();
  EXPECT_EQ(order, (std::vector<std::string>{"close", "click", "click", "click"}));

  // A flood of knocks from second starts, more than SDL's queue holds, then
  // the session's end: the asks to come forward are one event, and the end
  // still gets into the queue.
  order.clear();
  w.onUnload = [&](bool& cancel) {
    order.push_back("close");
    cancel = true;
    desktop_->quit();
  };
  for (int i = 0; i < 100'000; ++i) Desktop::askToComeForward();
  input::quitRequest();
  desktop_->run();
  EXPECT_EQ(order, (std::vector<std::string>{"close"}));

  // Clicks held during a move's waits, then the session's end: the end goes
  // first and nothing after it is played.
  order.clear();
  inner_->onClick = [&] {
    order.push_back("click");
    if (order.size() > 1) return;
    for (int i = 0; i < 50; ++i) input::click(w, 35, 35);
    input::quitRequest();
    runSequence(100, nullptr, nullptr);
  };
  w.onUnload = [&](bool&) {
    order.push_back("close");
    desktop_->quit();
  };
  input::click(w, 35, 35);
  desktop_->run();
  EXPECT_EQ(order, (std::vector<std::string>{"click", "close"}));
  EXPECT_FALSE(w.isOpen());
}

TEST_F(WindowTest, ThePointerFollowsWhatLiesUnderIt) {
  Window& w = *window_;
  const CursorRef surface = std::make_shared<const Cursor>(solid(4, 4, 0xFF000000), 1, 1);
  const CursorRef box = std::make_shared<const Cursor>(solid(4, 4, 0xFF0000FF), 0, 0);
  const CursorRef button = std::make_shared<const Cursor>(solid(4, 4, 0xFFFF0000), 0, 0);
  const CursorRef own = std::make_shared<const Cursor>(solid(4, 4, 0xFF00FF00), 0, 0);
  desktop_->setClassCursor(CursorClass::kWindowSurface, surface);
  desktop_->setClassCursor(CursorClass::kPictureBox, box);
  desktop_->setClassCursor(CursorClass::kPushButton, button);
  inner_->setCursor(own);
  const struct {
    float x, y;
    CursorRef expected;
  } cases[] = {{5, 5, surface}, {15, 15, box},     {35, 35, own},
               {100, 68, box},  {165, 35, button}, {130, 125, textCursor()}};
  for (const auto& c : cases) {
    input::mouseMove(w, c.x, c.y);
    run();
    EXPECT_EQ(w.currentCursor(), c.expected) << c.x << "," << c.y;
  }
  // A label shows its container's pointer, a disabled box its container's.
  EXPECT_EQ(w.cursorAt(135, 66), surface);
  label_->setCursor(own);
  EXPECT_EQ(w.cursorAt(135, 66), own);
  outer_->setEnabled(false);
  EXPECT_EQ(w.cursorAt(35, 35), surface);
  // Without a pointer of its kind the system's shows.
  desktop_->setClassCursor(CursorClass::kWindowSurface, nullptr);
  EXPECT_EQ(w.cursorAt(5, 5), nullptr);
}

TEST_F(WindowTest, TheSurfaceDragsTheWindowWhereNoControlTakesTheMouse) {
  Window& w = *window_;
  EXPECT_FALSE(w.dragsAt(5, 5));
  w.setDragBySurface(true);
  EXPECT_TRUE(w.dragsAt(5, 5));
  EXPECT_FALSE(w.dragsAt(35, 35));
  outer_->setEnabled(false);
  EXPECT_TRUE(w.dragsAt(35, 35));
}

TEST_F(WindowTest, UserControlsLearnWhenTheyComeOnTheScreen) {
  EXPECT_EQ(button_->timesShown, 1);  // with the window
  PictureBox& panel = window_->add<PictureBox>(Rect{0, 0, 50, 50});
  panel.setVisible(false);
  FakeButton& inside = panel.add<FakeButton>(Rect{5, 5, 10, 10}, "yes");
  inside.setVisible(false);
  inside.setVisible(true);  // its panel is hidden: not yet on the screen
  EXPECT_EQ(inside.timesShown, 0);
  panel.setVisible(true);
  EXPECT_EQ(inside.timesShown, 1);
  inside.setVisible(false);
  inside.setVisible(true);
  EXPECT_EQ(inside.timesShown, 2);
}

TEST_F(WindowTest, ControlArraysKnowTheirIndex) {
  ControlArray<PictureBox> cells;
  for (int i = 0; i < 3; ++i) {
    PictureBox& cell = cells.add(i, outer_->add<PictureBox>(Rect{i * 10, 0, 8, 8}, 0xFFFFFF));
    cell.onClick = [this, &cell] { log_.push_back("cell " + std::to_string(cell.index())); };
  }
  input::click(*window_, 10 + 21, 11);
  run();
  EXPECT_EQ(takeLog().back(), "cell 2");
  EXPECT_EQ(&cells[1], window_->controlAt(10 + 12, 12));
  EXPECT_FALSE(cells.contains(3));
}

TEST(Scale, ComesFromTheCommandLineTheEnvironmentOrTheScreensDensity) {
  struct Case {
    const char* name;
    ScaleSources sources;
    double scale;
  };
  const std::optional<double> none;
  const Case cases[] = {
      {"the command line first", {1.5, "3", "2", 192, 192, 3840, 2160}, 1.5},
      {"asked for, lowered until the window fits", {3, nullptr, nullptr, none, 96, 1280, 1024}, 2},
      {"8 asked for on a small screen", {8, nullptr, nullptr, none, 96, 1024, 768}, 1.5},
      {"asked for and fitting: taken as it stands", {1.25, nullptr, nullptr, none, 96, 820, 620}, 1.25},
      {"KIRRIK_SCALE lowered until the window fits", {{}, "4", nullptr, none, 96, 1920, 1080}, 2},
      {"KIRRIK_SCALE before the desktop's", {{}, "1.25", "2", 192, 192, 3840, 2160}, 1.25},
      {"KIRRIK_SCALE out of range: passed over", {{}, "0", nullptr, none, 96, 1920, 1080}, 1},
      {"KIRRIK_SCALE not a number: passed over", {{}, "2x", nullptr, none, 96, 1920, 1080}, 1},
      {"KIRRIK_SCALE in another notation: passed over", {{}, "2e0", nullptr, none, 96, 1920, 1080}, 1},
      {"GDK_SCALE", {{}, nullptr, "2", none, 96, 3840, 2160}, 2},
      {"GDK_SCALE before Xft.dpi", {{}, nullptr, "1", 192, none, 3840, 2160}, 1},
      {"GDK_SCALE is whole or nothing", {{}, "", "1.5", none, 96, 3840, 2160}, 1},
      {"GDK_SCALE lowered until the window fits", {{}, nullptr, "3", none, 96, 1920, 1080}, 2},
      {"Xft.dpi 96", {{}, nullptr, nullptr, 96, 192, 3840, 2160}, 1},
      {"Xft.dpi 120: a half rounds up", {{}, nullptr, nullptr, 120, none, 1920, 1080}, 1.5},
      {"Xft.dpi 144", {{}, nullptr, nullptr, 144, none, 1920, 1080}, 1.5},
      {"Xft.dpi 168", {{}, nullptr, nullptr, 168, none, 3840, 2160}, 2},
      {"Xft.dpi 192, before the screen's size", {{}, nullptr, nullptr, 192, 96, 3840, 2160}, 2},
      {"Xft.dpi 288 on a 4K screen", {{}, nullptr, nullptr, 288, none, 3840, 2110}, 3},
      {"Xft.dpi 192 where twice the window does not fit", {{}, nullptr, nullptr, 192, none, 1200, 900}, 1.5},
      {"Xft.dpi 192 on a tiny screen", {{}, nullptr, nullptr, 192, none, 800, 600}, 1},
      {"the screen's size, last", {{}, nullptr, nullptr, none, 192, 3840, 2160}, 2},
      {"a measured 101 dpi stays sharp", {{}, nullptr, nullptr, none, 101, 1920, 1080}, 1},
      {"a measured 157 dpi", {{}, nullptr, nullptr, none, 157, 1920, 1080}, 1.5},
      {"below 96 dpi", {{}, nullptr, nullptr, none, 60, 1920, 1080}, 1},
      {"nothing known", {{}, nullptr, nullptr, none, none, 1920, 1080}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseScale(c.sources), c.scale) << c.name;
  EXPECT_TRUE(scaleChosenByPlayer({2, nullptr, "2", 192, 192, 3840, 2160}));
  EXPECT_TRUE(scaleChosenByPlayer({{}, "1.5", nullptr, none, none, 3840, 2160}));
  EXPECT_FALSE(scaleChosenByPlayer({{}, "0", "2", 192, 192, 3840, 2160})) << "out of range";
  EXPECT_FALSE(scaleChosenByPlayer({{}, nullptr, "2", 192, 192, 3840, 2160})) << "the desktop's";
}

TEST(Scale, XftDpiIsReadFromTheXResourcesAsXrdbLeavesThem) {
  struct Case {
    const char* resources;
    std::optional<double> dpi;
  };
  const Case cases[] = {
      {"Xft.dpi:\t192\n", 192},
      {"*customization:\t-color\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
      {"Xft.dpi: 120", 120},
      {"Xft.dpi:\t96.5\r\n", 96.5},
      {"Xft.dpi:\t192\nXft.dpi:\t144\n", 144},
      {"", std::nullopt},
      {"Xft.antialias:\t1\n", std::nullopt},
      {"Xft.dpix:\t192\n", std::nullopt},
      {"Xft.dpi:\n", std::nullopt},
      {"Xft.dpi:\tlarge\n", std::nullopt},
      {"Xft.dpi:\t192dpi\n", std::nullopt},
      {"Xft.dpi:\t0\n", std::nullopt},
      {"Xft.dpi:\t-192\n", std::nullopt},
      {"Xft.dpi:\t1e9\n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(xftDpiFromResources(c.resources), c.dpi) << c.resources;
}

TEST(Scale, TheLetterboxIsTheLargestFitCentred) {
  struct Case {
    int windowW, windowH;
    double scale;
    Rect area;
  };
  const Case cases[] = {
      {640, 480, 1, {0, 0, 640, 480}},          {1280, 960, 2, {0, 0, 1280, 960}},
      {960, 720, 1.5, {0, 0, 960, 720}},        {1920, 1080, 2.25, {240, 0, 1440, 1080}},
      {3840, 2160, 4.5, {480, 0, 2880, 2160}},  {1920, 1440, 3, {0, 0, 1920, 1440}},
      {1000, 1000, 1.5625, {0, 125, 1000, 750}}, {801, 480, 1, {80, 0, 640, 480}},
      {1000, 700, 700.0 / 480, {33, 0, 933, 700}}, {320, 240, 0.5, {0, 0, 320, 240}},
  };
  for (const Case& c : cases) {
    const PictureFit fit = fitPicture(640, 480, c.windowW, c.windowH);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(fit.area, c.area) << c.windowW << "x" << c.windowH;
  }
}

// A window of 64 x 48 logical pixels whose size the test sets, and two
// boxes side by side, as two cells of the board.
class SizedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto open = Desktop::open(clock_);
    ASSERT_TRUE(open.desktop) << open.error;
    desktop_ = std::move(open.desktop);
    window_ = std::make_unique<Window>(*desktop_, 64, 48);
    left_ = &window_->add<PictureBox>(Rect{10, 10, 5, 5}, 0x0000FF);
    right_ = &window_->add<PictureBox>(Rect{15, 10, 5, 5}, 0x00FF00);
    record(*window_, "window", &log_);
    record(*left_, "left", &log_);
    record(*right_, "right", &log_);
    window_->show();
    run();
  }
  void TearDown() override {
    window_.reset();
    desktop_.reset();
  }
  void run() { desktop_->processPendingEvents(); }

  // A left press and release at a window pixel, as the window system
  // reports them; the name of what took the press, or "nothing".
  std::string pressAt(int x, int y) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.windowID = window_->systemId();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.x = x;
      event.button.y = y;
      SDL_PushEvent(&event);
    }
    log_.clear();
    run();
    return log_.empty() ? "nothing" : log_.front().substr(0, log_.front().find(' '));
  }

  // The pixels the window's surface holds.
  std::vector<std::uint32_t> surface() {
    SDL_Surface* screen = SDL_GetWindowSurface(SDL_GetWindowFromID(window_->systemId()));
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < screen->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(screen->pixels) + y * screen->pitch);
      pixels.insert(pixels.end(), row, row + screen->w);
    }
    return pixels;
  }

  VirtualClock clock_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<Window> window_;
  PictureBox* left_ = nullptr;
  PictureBox* right_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(SizedWindowTest, InputIsMappedBackExactlyAtAnyScaleWithBars) {
  // The window pixels where the left box begins and ends, across and down,
  // worked out by hand from the scale and the bars.
  struct Case {
    double scale;
    int windowW, windowH;
    int firstX, lastX, firstY, lastY;
    int barX, barY;  // a pixel in a bar
  };
  const Case cases[] = {
      {1, 100, 48, 28, 32, 10, 14, 5, 20},     // bars left and right of 18
      {1.5, 96, 100, 15, 22, 29, 36, 40, 5},   // bars above and below of 14
      {2, 160, 96, 36, 45, 20, 29, 155, 50},   // bars of 16
      {3, 192, 150, 30, 44, 33, 47, 100, 149},  // bars of 3
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    input::resize(*window_, c.windowW, c.windowH);
    run();
    ASSERT_DOUBLE_EQ(window_->scale(), c.scale);
    const int midX = (c.firstX + c.lastX) / 2, midY = (c.firstY + c.lastY) / 2;
    EXPECT_EQ(pressAt(c.firstX, midY), "left");
    EXPECT_EQ(pressAt(c.firstX - 1, midY), "window");
    EXPECT_EQ(pressAt(c.lastX, midY), "left");
    EXPECT_EQ(pressAt(c.lastX + 1, midY), "right") << "the next cell begins";
    EXPECT_EQ(pressAt(midX, c.firstY), "left");
    EXPECT_EQ(pressAt(midX, c.firstY - 1), "window");
    EXPECT_EQ(pressAt(midX, c.lastY), "left");
    EXPECT_EQ(pressAt(midX, c.lastY + 1), "window");
    EXPECT_EQ(pressAt(c.barX, c.barY), "nothing") << "a press in the bars";
    // What the test harness clicks lands where it aims.
    input::click(*window_, 14.99f, 10);
    input::click(*window_, 15, 14);
    log_.clear();
    run();
    EXPECT_EQ(log_.front().substr(0, 4), "left");
    EXPECT_EQ(log_[3].substr(0, 5), "right");
  }
}

TEST_F(SizedWindowTest, ThePictureFillsTheLargestFitWithBarsOfTheWindowsColour) {
  window_->setBackColour(0x204060);  // 0x00BBGGRR
  window_->add<PictureBox>(Rect{0, 0, 64, 2}, 0x0000FF);  // not the bars' colour
  input::resize(*window_, 160, 96);   // scale 2, bars of 16 left and right
  run();
  std::vector<std::uint32_t> pixels = surface();
  EXPECT_EQ(pixels[50 * 160 + 3] & 0xFFFFFF, 0x604020u) << "the left bar";
  EXPECT_EQ(pixels[50 * 160 + 150] & 0xFFFFFF, 0x604020u) << "the right bar";
  EXPECT_EQ(pixels[0 * 160 + 20] & 0xFFFFFF, 0xFF0000u) << "the picture's top edge";
  EXPECT_EQ(pixels[21 * 160 + 37] & 0xFFFFFF, 0xFF0000u) << "the left box, doubled";
  EXPECT_EQ(window_->screenPixel(12, 12), 0xFF0000u);
  EXPECT_EQ(window_->screenPixel(17, 12), 0x00FF00u);
}

// The controls are drawn at the window's scale to the nearest half, so that
// the pictures are not made again at every step of a drag; at a half the
// buffer is the picture area, pixel for pixel.
TEST_F(SizedWindowTest, ItIsDrawnAtTheNearestHalfScaleAndPutUpStretchedToTheArea) {
  struct Case {
    int windowW, windowH;
    double composed;
    Rect size;
  };
  const Case cases[] = {
      {96, 72, 1.5, {0, 0, 96, 72}},     {100, 75, 1.5, {0, 0, 96, 72}},
      {112, 84, 2, {0, 0, 128, 96}},     {141, 107, 2, {0, 0, 128, 96}},
      {32, 24, 1, {0, 0, 64, 48}},       {192, 150, 3, {0, 0, 192, 144}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowW);
    input::resize(*window_, c.windowW, c.windowH);
    run();
    EXPECT_EQ(window_->composedScale(), c.composed);
    EXPECT_EQ(window_->composedSize(), c.size);
    if (window_->scale() == c.composed) {
      EXPECT_EQ(window_->composedSize().width, window_->pictureArea().width);
      EXPECT_EQ(window_->composedSize().height, window_->pictureArea().height);
    }
    // Whatever the buffer's size, the boxes show where the input goes.
    EXPECT_EQ(window_->screenPixel(12, 12), 0xFF0000u);
    EXPECT_EQ(window_->screenPixel(17, 12), 0x00FF00u);
  }
}

// Between whole scales a window pixel blends two logical ones, so that a
// part composed alone must put up the pixels around it too: the result
// is the same as putting the whole window up.
TEST_F(SizedWindowTest, APartPutUpAtAScaleBetweenMatchesTheWhole) {
  for (const auto& [w, h] : {std::pair{96, 100}, std::pair{141, 107}, std::pair{128, 96}}) {
    SCOPED_TRACE(w);
    input::resize(*window_, w, h);
    run();
    left_->setPicture(solid(5, 5, w % 2 ? 0xFFFF00FF : 0xFF00FFFF));
    window_->repaintNow();
    const std::vector<std::uint32_t> part = surface();
    window_->present();
    EXPECT_EQ(part, surface());
  }
}

// A program's frames, each put up where it differs from the one before,
// show what each would show put up whole: at whole scales, between them
// (where a pixel blends its neighbours), below 1, after a new size and after
// the window's own composition went up in between. A frame that changes
// nothing puts up nothing, and one that changes a corner leaves the rest.
TEST_F(SizedWindowTest, AProgramsFramePutUpWhereItChangedMatchesTheWhole) {
  constexpr int kPitch = 66;  // a part of a wider buffer, as the title's frame is
  std::vector<std::uint16_t> pixels(kPitch * 48);
  std::mt19937 rng(26);
  const auto paint = [&](int x, int y, int w, int h) {
    for (int row = y; row < y + h; ++row) {
      for (int column = x; column < x + w; ++column) pixels[row * kPitch + column] = rng() & 0x7FFF;
    }
  };
  paint(0, 0, 64, 48);
  const FramePixels frame{pixels.data(), kPitch * 2, 64, 48, FramePixels::Format::kRgb555};
  SDL_Surface* screen = nullptr;
  // The surface as it is with the whole frame put up on it.
  const auto withWholeFrame = [&] {
    std::vector<std::uint32_t> expected = surface();
    const Rect area = window_->pictureArea();
    const SDL_PixelFormat& format = *screen->format;
    scaleFrame(frame,
               {expected.data() + area.y * screen->w + area.x, screen->w * 4, area.width,
                area.height, format.Rshift, format.Gshift, format.Bshift, format.Amask},
               {0, 0, area.width, area.height});
    return expected;
  };
  struct Change {
    int x, y, width, height;
  };
  // One pixel inside, the two far corners, two places at once, a whole row.
  const std::vector<std::vector<Change>> changes = {
      {{30, 20, 1, 1}}, {{0, 0, 1, 1}, {63, 47, 1, 1}}, {{5, 5, 4, 3}, {40, 30, 2, 2}}, {{0, 24, 64, 1}}};
  for (const auto& [w, h] : {std::pair{64, 48}, std::pair{96, 72}, std::pair{128, 96},
                             std::pair{141, 107}, std::pair{48, 36}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    input::resize(*window_, w, h);
    run();
    screen = SDL_GetWindowSurface(SDL_GetWindowFromID(window_->systemId()));
    window_->showFrame(frame);
    EXPECT_EQ(surface(), withWholeFrame()) << "after the new size";
    for (const auto& change : changes) {
      for (const Change& c : change) paint(c.x, c.y, c.width, c.height);
      window_->showFrame(frame);
      EXPECT_EQ(surface(), withWholeFrame()) << "changed at " << change[0].x << "," << change[0].y;
    }
    // A pixel of the screen that no frame put there stays while the frames
    // change nothing near it.
    const Rect area = window_->pictureArea();
    auto* corner = static_cast<std::uint32_t*>(screen->pixels) + area.y * screen->pitch / 4 + area.x;
    *corner ^= 0xFFFFFF;
    const std::vector<std::uint32_t> marked = surface();
    window_->showFrame(frame);
    EXPECT_EQ(surface(), marked) << "the same frame again";
    paint(63, 47, 1, 1);
    window_->showFrame(frame);
    EXPECT_EQ(surface()[area.y * w + area.x], marked[area.y * w + area.x]) << "a change far off";
    // The window's own composition over it means the whole frame again.
    window_->present();
    window_->showFrame(frame);
    EXPECT_EQ(surface(), withWholeFrame()) << "after the composition";
  }
}

TEST_F(SizedWindowTest, WithBarsTheFrameLineRunsAlongTheWindowsEdges) {
  window_->add<PictureBox>(Rect{0, 0, 64, 48}, 0xFFFFFF).sendToBack();  // a white picture
  window_->setBackColour(0x0000FF);     // red bars
  window_->setFrameLine(0x00FF00, 1);  // a green line
  const auto at = [this](int x, int y) {
    SDL_Surface* screen = SDL_GetWindowSurface(SDL_GetWindowFromID(window_->systemId()));
    return surface()[std::size_t(y) * screen->w + x] & 0xFFFFFF;
  };
  window_->repaintNow();
  EXPECT_EQ(at(0, 24), 0xFFFFFFu) << "no bars: the picture alone";
  input::resize(*window_, 128, 48);  // bars of 32 pixels left and right
  run();
  window_->repaintNow();
  struct Case {
    int x, y;
    std::uint32_t rgb;
    const char* what;
  };
  const Case cases[] = {
      {0, 24, 0x00FF00, "the window's left edge"},   {127, 24, 0x00FF00, "its right edge"},
      {64, 0, 0x00FF00, "its top edge"},             {64, 47, 0x00FF00, "its bottom edge"},
      {10, 0, 0x00FF00, "the top edge over a bar"},  {10, 24, 0xFF0000, "a bar"},
      {32, 24, 0xFF0000, "the picture's left edge"}, {95, 24, 0xFF0000, "the picture's right edge"},
      {33, 24, 0xFFFFFF, "the picture"},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.x, c.y), c.rgb) << c.what;
}

TEST_F(SizedWindowTest, FullscreenKeysToggleBeforeAnyHandlerAndChangeNothingElse) {
  TextBox& text = window_->add<TextBox>(Rect{20, 30, 40, 12});
  window_->setFocus(&text);
  input::typeText(*window_, "ab");
  run();
  std::vector<int> keys;
  window_->setKeyPreview(true);
  window_->onKeyDown = [&keys](const KeyEvent& e) { keys.push_back(e.keyCode); };
  window_->onKeyUp = [&keys](const KeyEvent& e) { keys.push_back(-e.keyCode); };
  text.onKeyDown = window_->onKeyDown;
  ASSERT_FALSE(window_->fullscreen());

  input::keyDown(*window_, keys::kF1 + 10);
  input::keyUp(*window_, keys::kF1 + 10);
  run();
  EXPECT_TRUE(window_->fullscreen());
  input::keyDown(*window_, keys::kEnter, kAltKey);
  input::keyUp(*window_, keys::kEnter);  // Alt let go first
  run();
  EXPECT_FALSE(window_->fullscreen());
  EXPECT_EQ(keys, std::vector<int>{}) << "no handler saw the keys";
  EXPECT_EQ(text.text(), "ab") << "nor did the text box, which Enter would have reached";
  EXPECT_EQ(window_->focus(), &text);
  ASSERT_TRUE(desktop_->placement());
  EXPECT_FALSE(desktop_->placement()->fullscreen);

  // Enter alone is the window's as before.
  input::keyDown(*window_, keys::kEnter);
  run();
  EXPECT_EQ(keys, (std::vector<int>{keys::kEnter, keys::kEnter}));
}

// A desktop as a player's run opens it: with the scale `asked` on the
// command line, or with none chosen for the run (the tests' environment
// chooses 1 through KIRRIK_SCALE).
std::unique_ptr<Desktop> openDesktop(Clock& clock, std::optional<double> asked = std::nullopt) {
  const char* chosen = std::getenv("KIRRIK_SCALE");
  const std::string saved = chosen != nullptr ? chosen : "";
  unsetenv("KIRRIK_SCALE");
  auto open = Desktop::open(clock, asked);
  if (chosen != nullptr) setenv("KIRRIK_SCALE", saved.c_str(), 1);
  EXPECT_TRUE(open.desktop) << open.error;
  return std::move(open.desktop);
}

std::pair<int, int> sizeOf(const Window& window) {
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(window.systemId()), &w, &h);
  return {w, h};
}

std::pair<int, int> keptSize(const Desktop& desktop) {
  if (!desktop.placement()) return {0, 0};
  return {desktop.placement()->width, desktop.placement()->height};
}

TEST(Placement, NewWindowsTakeTheKeptSizeReducedToFitTheScreen) {
  VirtualClock clock;
  auto desktop = openDesktop(clock);
  ASSERT_TRUE(desktop);
  ASSERT_FALSE(desktop->scaleChosen());
  {
    Window sized(*desktop, 64, 48);
    sized.show();
    input::resize(sized, 150, 110);
    desktop->processPendingEvents();
    EXPECT_EQ(keptSize(*desktop), (std::pair{150, 110}));
  }
  const int w = desktop->usableWidth();
  const int h = desktop->usableHeight();
  struct Case {
    const char* name;
    WindowPlacement kept;
    std::pair<int, int> size;
  };
  const Case cases[] = {
      {"as kept", {150, 110, false}, {150, 110}},
      {"too small: the scale's", {10, 10, false}, {64, 48}},
      {"negative: the scale's", {-64, -48, false}, {64, 48}},
      {"twice the screen: halved", {2 * w, 2 * h, false}, {w, h}},
      {"wider than the screen: its shape kept", {2 * w, h, false}, {w, h / 2}},
      {"nothing left once reduced: the scale's", {100000, 480, false}, {64, 48}},
  };
  for (const Case& c : cases) {
    desktop->setPlacement(c.kept);
    Window made(*desktop, 64, 48);
    EXPECT_EQ(sizeOf(made), c.size) << c.name;
  }

  // A scale chosen for the run wins over the kept size.
  desktop.reset();
  desktop = openDesktop(clock, 2);
  ASSERT_TRUE(desktop->scaleChosen());
  desktop->setPlacement({150, 110, false});
  Window chosen(*desktop, 64, 48);
  EXPECT_EQ(sizeOf(chosen), (std::pair{128, 96}));
}

TEST(Placement, AWindowFirstShownFullscreenLeavesItForASizeThatFits) {
  VirtualClock clock;
  auto desktop = openDesktop(clock);
  ASSERT_TRUE(desktop);
  {
    // The first window of the first run goes fullscreen: the size kept for
    // the windows is still the scale's.
    Window first(*desktop, 64, 48);
    first.show();
    first.setFullscreen(true);
    desktop->processPendingEvents();
    ASSERT_TRUE(first.fullscreen());
    ASSERT_TRUE(desktop->placement());
    EXPECT_TRUE(desktop->placement()->fullscreen);
    EXPECT_EQ(keptSize(*desktop), (std::pair{64, 48}));
  }
  // The next window opens fullscreen; leaving it gives that size, which is
  // what is kept.
  Window next(*desktop, 64, 48);
  next.show();
  desktop->processPendingEvents();
  ASSERT_TRUE(next.fullscreen());
  next.setFullscreen(false);
  desktop->processPendingEvents();
  EXPECT_EQ(sizeOf(next), (std::pair{64, 48}));
  EXPECT_EQ(keptSize(*desktop), (std::pair{64, 48}));
  EXPECT_FALSE(desktop->placement()->fullscreen);
}

TEST(Placement, AFramelessWindowsEdgesShowTheResizePointers) {
  VirtualClock clock;
  auto desktop = openDesktop(clock);
  ASSERT_TRUE(desktop);
  Window window(*desktop, 200, 150, false);
  window.add<FakeButton>(Rect{192, 0, 8, 8}, "corner");  // a button in the top-right corner
  window.add<Label>(Rect{0, 140, 200, 10}, "label");     // drawn on the surface
  window.show();
  input::resize(window, 400, 300);  // twice the size: a band of 16 window pixels
  desktop->processPendingEvents();
  using Edge = Window::Edge;
  struct Case {
    int x, y;
    std::optional<Edge> edge;
    Cursor::System pointer;
  };
  const Case cases[] = {
      {0, 150, Edge::kLeft, Cursor::System::kSizeWE},
      {15, 150, Edge::kLeft, Cursor::System::kSizeWE},
      {16, 150, std::nullopt, Cursor::System::kArrow},
      {384, 150, Edge::kRight, Cursor::System::kSizeWE},
      {383, 150, std::nullopt, Cursor::System::kArrow},
      {200, 0, Edge::kTop, Cursor::System::kSizeNS},
      {200, 299, Edge::kBottom, Cursor::System::kSizeNS},  // over the label
      {0, 0, Edge::kTopLeft, Cursor::System::kSizeNWSE},
      {40, 3, Edge::kTopLeft, Cursor::System::kSizeNWSE},
      {399, 299, Edge::kBottomRight, Cursor::System::kSizeNWSE},
      {5, 290, Edge::kBottomLeft, Cursor::System::kSizeNESW},
      {360, 2, Edge::kTopRight, Cursor::System::kSizeNESW},
      {392, 4, std::nullopt, Cursor::System::kArrow},  // the button keeps its corner
  };
  for (const Case& c : cases) {
    EXPECT_EQ(window.resizeEdgeAt(c.x, c.y), c.edge) << c.x << "," << c.y;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = window.systemId();
    motion.motion.x = c.x;
    motion.motion.y = c.y;
    SDL_PushEvent(&motion);
    desktop->processPendingEvents();
    const Cursor::System shown =
        window.currentCursor() ? window.currentCursor()->system() : Cursor::System::kArrow;
    EXPECT_EQ(shown, c.pointer) << c.x << "," << c.y;
  }
  window.setFullscreen(true);
  EXPECT_FALSE(window.resizeEdgeAt(0, 50)) << "nothing to size in fullscreen";
}

TEST(ScaledWindow, ControlsKeepTheirLogicalPixels) {
  setenv("KIRRIK_SCALE", "2", 1);
  VirtualClock clock;
  auto open = Desktop::open(clock);
  setenv("KIRRIK_SCALE", "1", 1);
  ASSERT_TRUE(open.desktop) << open.error;
  ASSERT_EQ(open.desktop->scale(), 2);
  {
    Window window(*open.desktop, 64, 48);
    PictureBox& box = window.add<PictureBox>(Rect{10, 10, 5, 5}, 0x0000FF);
    std::vector<std::string> log;
    record(box, "box", &log);
    window.show();
    input::mouseDown(window, 14.5f, 12);
    open.desktop->processPendingEvents();
    EXPECT_EQ(log, std::vector<std::string>{"box down 1 0 4,2"});
    EXPECT_EQ(window.screenPixel(14, 14), 0xFF0000u);
    EXPECT_EQ(window.screenPixel(15, 14), 0xFFFFFFu);
    // A new picture alone is put up in its own place.
    box.setPicture(solid(5, 5, 0xFF00FF00));
    window.repaintNow();
    EXPECT_EQ(window.screenPixel(10, 10), 0x00FF00u);
    EXPECT_EQ(window.screenPixel(14, 14), 0x00FF00u);
    EXPECT_EQ(window.screenPixel(15, 14), 0xFFFFFFu);

    // A program's own 16-bit frame of half the size fills the window:
    // each pixel four times across and down. Asked for its contents again,
    // the window keeps it.
    std::vector<std::uint16_t> frame(32 * 24, 0x03E0);  // green
    frame[3 * 32 + 5] = 0x7C00;                         // one red pixel
    window.showFrame({frame.data(), 32 * 2, 32, 24, FramePixels::Format::kRgb555});
    input::exposed(window);
    open.desktop->processPendingEvents();
    EXPECT_EQ(window.screenPixel(10, 6), 0xFF0000u);
    EXPECT_EQ(window.screenPixel(11, 7), 0xFF0000u);
    EXPECT_EQ(window.screenPixel(12, 7), 0x00FF00u);
    EXPECT_EQ(window.screenPixel(63, 47), 0x00FF00u);
  }
}

}  // namespace
}  // namespace kirrik
