#include "title/frm_main.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/title_surfaces.h"
#include "engine/back_buffer.h"
#include "tests/support/test_input.h"
#include "tests/engine/test_surfaces.h"
#include "tests/title/title_fixture.h"

namespace kirrik {
namespace {

using testing::AppFolder;

// What keys or a controller did on the title screen.
enum class Pressed { kNothing, kUnrankedGame, kRankedGame, kExit, kClosed };

// Frm_Main over the synthetic title scene, in an offscreen window, with the
// time of day standing still until a test moves it.
class FrmMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    values.desktop = Desktop::open(clock).desktop;
    ASSERT_NE(values.desktop, nullptr);
    values.settings.setINIFileName((folder.path() / "kirrik.ini").string());
    values.pictureDir = folder.path().string() + "/title/";
    values.ButtonMinAlpha = 10;
    values.surfaceCount = 2;
    values.audio.init();
    ASSERT_EQ(loadTitleSurfaces(values), std::nullopt);
    ASSERT_EQ(buttons.LoadTitleButtons(values, "TitleButton"), std::nullopt);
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

  // Runs the desktop's loop, a millisecond at a time, until the title's
  // engine loop has ended.
  void runUntilTheTitleEnds() {
    const auto ended = [this] {
      return frm->life() == Frm_Main::Life::kClosed || frm->life() == Frm_Main::Life::kExited;
    };
    for (int i = 0; i < 100'000 && !ended(); ++i) values.desktop->runFor(1);
    ASSERT_TRUE(ended());
  }

  // What `input` presses on the title screen: it runs between the loop's
  // frames, and the loop ends through it or, when it presses nothing,
  // through a close request from beside the window a moment later.
  Pressed pressOnTitle(const std::function<void()>& input) {
    handOvers.clear();
    values.audio.init();  // the exit releases it
    frm = std::make_unique<Frm_Main>(values, buttons,
                                     [this](bool unranked) { handOvers.push_back(unranked); });
    int frames = 0;
    frm->onFramePresented = [&] {
      if (++frames == 3) input();
    };
    Window beside(*values.desktop, 10, 10);
    bool closedBeside = false;
    Timer& watchdog = beside.addTimer(500, true);
    watchdog.onTimer = [&] {
      watchdog.setEnabled(false);
      closedBeside = true;
      test_input::closeRequest(frm->window());
    };
    EXPECT_EQ(frm->Form_Load().end, TitleStage::End::kShown);
    runUntilTheTitleEnds();
    frm->onFramePresented = nullptr;
    if (frm->life() == Frm_Main::Life::kExited) return Pressed::kExit;
    if (!handOvers.empty()) {
      EXPECT_EQ(handOvers.size(), 1u);
      return handOvers[0] ? Pressed::kUnrankedGame : Pressed::kRankedGame;
    }
    return closedBeside ? Pressed::kNothing : Pressed::kClosed;
  }

  const testing::TitleScene scene = testing::makeTitleScene(20261213);
  testing::ScenePictures pictures{scene};
  const PictureSourceScope source{&pictures};
  AppFolder folder;
  VirtualClock clock{46000, 0.25};
  ProgramValues values{folder.path(), clock};
  TitleButtons buttons;
  std::vector<bool> handOvers;
  std::unique_ptr<Window> gameWindow;
  std::unique_ptr<Frm_Main> frm;
};

// The title window's own frames, pinned by their hashes at moments of the
// day: early; the background at its right and bottom ends (0.12 t and
// 0.07 t near a quarter turn); the bubble and the name in between. The
// untouched buttons are drawn at 10 in the first frame, then rest at 8. The
// hashes were taken once from the frames, which were looked at as pictures.
TEST_F(FrmMainTest, FramesAtMomentsOfTheDayArePinned) {
  ASSERT_EQ(frm->LoadRes(), std::nullopt);
  ASSERT_TRUE(backBuffer.Create(642, 482));
  struct Moment {
    double t;
    std::uint64_t hash;
  };
  const Moment moments[] = {
      {0.25, 996258448491803872ULL},     {13.09, 10484934274949491740ULL},
      {22.44, 4236407461177858868ULL},   {43210.5, 4124543056593228583ULL},
      {86399.9, 3111695657689122336ULL},
  };
  for (const Moment& m : moments) {
    setTimeOfDay(m.t);
    frm->m_GDIEngine_GameRefresh();
    EXPECT_EQ(testing::frameHash(backBuffer), m.hash) << "t = " << m.t;
  }
}

TEST_F(FrmMainTest, PointerTakesTheButtonShapeAfterAFrameFoundItOverAButton) {
  for (std::size_t k = 0; k < CursorTable::kEntries; ++k) {
    values.cursorTable[PointerEntry(k)] = std::make_shared<Cursor>(Cursor::System::kArrow);
  }
  ASSERT_EQ(frm->LoadRes(), std::nullopt);
  ASSERT_TRUE(backBuffer.Create(642, 482));
  const auto pointer = [this] { return values.desktop->classCursor(CursorClass::kWindowSurface); };
  frm->Form_MouseMove(300.4f, 320.5f);  // halves go to the even neighbour
  EXPECT_EQ(frm->mouseX(), 300);
  EXPECT_EQ(frm->mouseY(), 320);
  EXPECT_EQ(pointer(), values.cursorTable[PointerEntry::kNormal])
      << "the first move applies a shape";
  frm->m_GDIEngine_GameRefresh();
  EXPECT_EQ(frm->hoverFlag(), 1);
  EXPECT_EQ(pointer(), values.cursorTable[PointerEntry::kNormal]) << "a frame changes no shape";
  frm->Form_MouseMove(301, 321);
  EXPECT_EQ(pointer(), values.cursorTable[PointerEntry::kButton]);
  frm->Form_MouseMove(10, 10);
  EXPECT_EQ(pointer(), values.cursorTable[PointerEntry::kButton])
      << "until a frame has seen it leave";
  frm->m_GDIEngine_GameRefresh();
  frm->Form_MouseMove(11, 10);
  EXPECT_EQ(pointer(), values.cursorTable[PointerEntry::kNormal]);
}

TEST_F(FrmMainTest, EdgeClicksAndOtherButtonsDoNothingAndACloseTakesTwoStages) {
  clickAt(240, 320);                 // on button 0's left edge
  clickAt(300, 320, kRightButton);   // inside, with the right button
  clickAt(300, 380, kMiddleButton);  // inside button 1, with the middle button
  test_input::closeRequest(frm->window());
  EXPECT_EQ(frm->Form_Load().end, TitleStage::End::kShown);
  runUntilTheTitleEnds();
  EXPECT_EQ(frm->life(), Frm_Main::Life::kClosed);
  EXPECT_TRUE(handOvers.empty());
  EXPECT_EQ(frm->mouseX(), 300);
  // The loop ended after its pass; the window goes in the second stage.
  EXPECT_TRUE(frm->window().isOpen());
  values.desktop->run();
  EXPECT_FALSE(frm->window().isOpen());
}

TEST_F(FrmMainTest, GameButtonsHandOverInTheirModeAndLeaveOnlyTheGameWindow) {
  clickAt(300, 380);  // button 1: the ranked game
  EXPECT_EQ(frm->Form_Load().end, TitleStage::End::kShown);
  values.desktop->run();  // the game window has no timers: run returns once idle
  EXPECT_EQ(handOvers, std::vector<bool>{false});
  EXPECT_FALSE(frm->window().isOpen());
  ASSERT_NE(gameWindow, nullptr);
  EXPECT_TRUE(gameWindow->isShown());
}

TEST_F(FrmMainTest, ExitButtonReleasesTheAudioAndEndsTheProgram) {
  ASSERT_TRUE(values.audio.isOpen());
  clickAt(300, 430);
  EXPECT_EQ(frm->Form_Load().end, TitleStage::End::kShown);
  values.desktop->run();  // until the exit ends it
  EXPECT_EQ(frm->life(), Frm_Main::Life::kExited);
  EXPECT_TRUE(handOvers.empty());
  EXPECT_FALSE(values.audio.isOpen());
}

// An input before the key of a row: a key, or a pointer move to (x, y)
// when `key` is 0.
struct TitleInput {
  int key = 0;
  float x = 0;
  float y = 0;
};

struct TitleKeyCase {
  const char* what;
  std::vector<TitleInput> before;
  int key;
  int shift;
  std::optional<int> selectedAfter;
  Pressed pressed;
};

TEST_F(FrmMainTest, KeysMoveTheSelectionSharedWithThePointerAndPressTheButtons) {
  constexpr TitleInput kOver0{0, 300, 320};
  constexpr TitleInput kOver1{0, 300, 380};
  constexpr TitleInput kOver2{0, 300, 430};
  constexpr TitleInput kAway{0, 20, 20};
  constexpr TitleInput kRight{keys::kRight};
  constexpr TitleInput kLeft{keys::kLeft};
  const TitleKeyCase cases[] = {
      {"Right from nothing selects the first", {}, keys::kRight, 0, 0, Pressed::kNothing},
      {"Left from nothing selects the last", {}, keys::kLeft, 0, 2, Pressed::kNothing},
      {"Tab from nothing selects the first", {}, keys::kTab, 0, 0, Pressed::kNothing},
      {"Shift+Tab goes back", {kRight, kRight}, keys::kTab, kShiftKey, 0, Pressed::kNothing},
      {"Right goes on", {kRight}, keys::kRight, 0, 1, Pressed::kNothing},
      {"Right from the last comes round", {kLeft}, keys::kRight, 0, 0, Pressed::kNothing},
      {"Left from the first comes round", {kRight}, keys::kLeft, 0, 2, Pressed::kNothing},
      {"a key starts from the pointer's button", {kOver1}, keys::kRight, 0, 2, Pressed::kNothing},
      {"the pointer's move takes the selection", {kRight, kOver2}, keys::kLeft, 0, 1,
       Pressed::kNothing},
      {"a pointer moved away leaves nothing selected", {kRight, kAway}, keys::kEnter, 0,
       std::nullopt, Pressed::kNothing},
      {"Return presses the selected button", {kRight, kRight}, keys::kEnter, 0, 1,
       Pressed::kRankedGame},
      {"Space presses it too", {kRight}, keys::kSpace, 0, 0, Pressed::kUnrankedGame},
      {"Return presses the button under the pointer", {kOver0}, keys::kEnter, 0, 0,
       Pressed::kUnrankedGame},
      {"Return on the exit button", {kLeft}, keys::kEnter, 0, 2, Pressed::kExit},
      {"Return with nothing selected", {}, keys::kEnter, 0, std::nullopt, Pressed::kNothing},
      {"1 presses the unranked game", {kOver2}, '1', 0, 2, Pressed::kUnrankedGame},
      {"2 presses the ranked game", {}, '2', 0, std::nullopt, Pressed::kRankedGame},
      {"3 presses the exit", {}, '3', 0, std::nullopt, Pressed::kExit},
      {"4 is no button", {}, '4', 0, std::nullopt, Pressed::kNothing},
      {"Ctrl+1 is no button", {}, '1', kCtrlKey, std::nullopt, Pressed::kNothing},
      {"Escape closes", {kRight}, keys::kEscape, 0, 0, Pressed::kClosed},
      {"Alt+F4 closes", {}, keys::kF1 + 3, kAltKey, std::nullopt, Pressed::kClosed},
      {"F4 alone does not", {}, keys::kF1 + 3, 0, std::nullopt, Pressed::kNothing},
  };
  for (const TitleKeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Pressed pressed = pressOnTitle([&] {
      for (const TitleInput& input : c.before) {
        input.key != 0 ? test_input::keyDown(frm->window(), input.key)
                       : test_input::mouseMove(frm->window(), input.x, input.y);
      }
      test_input::keyDown(frm->window(), c.key, c.shift);
    });
    EXPECT_EQ(frm->selectedButton(), c.selectedAfter);
    EXPECT_EQ(pressed, c.pressed);
  }
}

TEST_F(FrmMainTest, AControllerMovesTheSameSelectionPressesAndLeaves) {
  struct PadCase {
    const char* what;
    std::vector<PadButton> taps;
    std::optional<int> selectedAfter;
    Pressed pressed;
  };
  const PadCase cases[] = {
      {"right selects the first", {PadButton::kRight}, 0, Pressed::kNothing},
      {"left selects the last", {PadButton::kLeft}, 2, Pressed::kNothing},
      {"up and down are no move along the row", {PadButton::kDown}, std::nullopt,
       Pressed::kNothing},
      {"A presses the selected button", {PadButton::kRight, PadButton::kRight, PadButton::kA}, 1,
       Pressed::kRankedGame},
      {"A with nothing selected", {PadButton::kA}, std::nullopt, Pressed::kNothing},
      {"B leaves", {PadButton::kB}, std::nullopt, Pressed::kClosed},
      {"Back leaves", {PadButton::kBack}, std::nullopt, Pressed::kClosed},
  };
  for (const PadCase& c : cases) {
    SCOPED_TRACE(c.what);
    test_input::VirtualPad pad;
    ASSERT_TRUE(pad.attached());
    const Pressed pressed = pressOnTitle([&] {
      for (const PadButton button : c.taps) pad.tap(button);
    });
    EXPECT_EQ(frm->selectedButton(), c.selectedAfter);
    EXPECT_EQ(pressed, c.pressed);
  }
}

TEST_F(FrmMainTest, TheKeysSelectionFadesInAsThePointerMakesItAndTheNextMoveTakesItBack) {
  ASSERT_EQ(frm->LoadRes(), std::nullopt);
  ASSERT_TRUE(backBuffer.Create(642, 482));
  const auto alphas = [this] {
    std::vector<int> a;
    for (const TitleButton& button : buttons.buttons()) a.push_back(button.alpha);
    return a;
  };
  frm->Form_MouseMove(20, 20);  // away from every button
  test_input::keyDown(frm->window(), keys::kRight);
  values.desktop->processPendingEvents();
  ASSERT_EQ(frm->selectedButton(), 0);
  // From 10, up by 2 a frame to 32, where it stays; the others rest at 8.
  for (int frame = 1; frame <= 13; ++frame) {
    frm->m_GDIEngine_GameRefresh();
    EXPECT_EQ(frm->hoverFlag(), 1);
    EXPECT_EQ(alphas(), (std::vector<int>{std::min(10 + 2 * frame, 32), 8, 8})) << frame;
  }
  // The pointer moves onto button 1: it fades in the same way and button 0
  // fades out until it is below ButtonMinAlpha.
  test_input::mouseMove(frm->window(), 300, 380);
  values.desktop->processPendingEvents();
  ASSERT_EQ(frm->selectedButton(), 1);
  for (int frame = 1; frame <= 13; ++frame) {
    frm->m_GDIEngine_GameRefresh();
    EXPECT_EQ(alphas(), (std::vector<int>{std::max(32 - 2 * frame, 8), std::min(8 + 2 * frame, 32), 8}))
        << frame;
  }
}

}  // namespace
}  // namespace kirrik
