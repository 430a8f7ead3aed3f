// Playing with a game controller alone: SDL's virtual controllers stand in
// for pads, plugged into the real windows.
#include "window/pad.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "app/engine_bridge.h"
#include "app/start_up.h"
#include "platform/game_pads.h"
#include "rules/move.h"
#include "tests/window/game_window_fixture.h"
#include "title/frm_main.h"

namespace kirrik {
namespace {

using test_input::VirtualPad;

// A board whose last move ends the game: a pair of 2s on a 3.
Board lastPair() {
  Board board{};
  board[0] = {2, 2, 3};
  return board;
}

TEST(PadGame, AControllerAloneTakesAPlayerFromTheTitleToTheRanking) {
  installEngineSources();
  const ScratchFolder folder("kirrik-pad");
  VirtualClock clock;
  ProgramValues values(appPath(), clock);
  values.recordFile = folder / "mirvak.src";
  // The game window, made by the hand-over as the program makes it.
  CursorTable cursors;
  SeededRandom random(20261213);
  std::unique_ptr<GameWindowContext> context;
  std::unique_ptr<Form1> form;
  TitleScreen title([&](bool unranked) {
    context = std::make_unique<GameWindowContext>(
        GameWindowContext{*values.desktop, values.appFolder, values.language, values.soundTable,
                          values.soundSettings, cursors, values.clock, random, values.recordFile});
    form = std::make_unique<Form1>(*context);
    form->ChuShiHuaGame(unranked);
    ASSERT_FALSE(form->show());
  });
  // The pad is plugged in once the title shows, and pressed between its
  // frames: right twice, to the ranked game, and A.
  std::optional<VirtualPad> pad;
  int frame = 0;
  title.onFramePresented = [&] {
    switch (++frame) {
      case 1:
        pad.emplace();
        break;
      case 3:
      case 4:
        pad->tap(PadButton::kRight);
        break;
      case 6:
        pad->tap(PadButton::kA);
        break;
      default:
        break;
    }
  };
  ASSERT_EQ(Main(values, title).end, MainEnd::kTitleShown);
  Desktop& desktop = *values.desktop;
  // The title's frames run on the loop until the pad's A has chosen.
  for (int i = 0; i < 100 && !form; ++i) desktop.runFor(42);
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->state().modeFlag) << "the ranked game";
  desktop.runFor(50);  // the title window closes
  EXPECT_FALSE(title.frmMain()->window().isOpen());

  pad->tap(PadButton::kA);  // on the ready picture: a game starts
  desktop.processPendingEvents();
  ASSERT_TRUE(form->state().gameRunning);
  form->state().board = lastPair();
  form->state().score = 5'000'000;  // well above the best result
  pad->tap(PadButton::kA);          // shows the cursor, unseen since the deal, on cell 0
  desktop.processPendingEvents();
  ASSERT_TRUE(form->state().gameRunning) << "A played a cursor nobody saw";
  pad->tap(PadButton::kA);  // the cursor's cell 0: the 2s, and the game ends
  desktop.processPendingEvents();
  TextBox& box = *form->controls().Text1;
  ASSERT_TRUE(box.shown());

  // B, then a letter round from the end, C; back onto that letter, which B
  // deletes; then up from C held until it has repeated twice.
  for (const PadButton button :
       {PadButton::kUp, PadButton::kUp, PadButton::kRight, PadButton::kDown, PadButton::kRight,
        PadButton::kUp, PadButton::kUp, PadButton::kUp, PadButton::kLeft, PadButton::kB}) {
    pad->tap(button);
  }
  desktop.processPendingEvents();
  EXPECT_EQ(box.text(), "BC");
  pad->press(PadButton::kUp);
  desktop.processPendingEvents();
  desktop.runFor(kPadRepeatDelayMs + kPadRepeatMs);
  pad->release(PadButton::kUp);
  desktop.processPendingEvents();
  EXPECT_EQ(box.text(), "BF");
  pad->tap(PadButton::kA);  // as ok
  desktop.processPendingEvents();
  EXPECT_TRUE(form->controls().Picture8->visible()) << "the ranking";
  EXPECT_EQ(form->record().ranking.names[0], "BF");

  pad->tap(PadButton::kStart);  // the exit screen
  desktop.processPendingEvents();
  ASSERT_TRUE(form->controls().Picture9->visible());
  pad->tap(PadButton::kA);  // yes
  desktop.processPendingEvents();
  EXPECT_FALSE(form->window().isOpen());
  EXPECT_EQ(loadSCO(values.recordFile, {}, OleDate(clock.today())).ranking.names[0], "BF");
  form.reset();
  pad.reset();
}

class PadTest : public GameWindowCases {};

// A pair of 1s, a 3, then a pair of 4s at cells 3 and 4.
Board pairs() {
  Board board{};
  board[0] = {1, 1, 3, 4, 4};
  board[1] = {2, 2, 3, 1};
  return board;
}

TEST_F(PadTest, AControllerPulledOutMidGameStopsAndAnotherTakesOver) {
  open();
  startGameWith(pairs());
  auto first = std::make_unique<VirtualPad>();
  run();
  first->press(PadButton::kRight);
  run();
  // The press shows the cursor on cell 0; three repeats step it to cell 3.
  desktop_->runFor(kPadRepeatDelayMs + 2 * kPadRepeatMs);
  first.reset();
  run();
  desktop_->runFor(1000);
  VirtualPad second;
  run();
  GameState expected = form_->state();
  applyMove(expected, 3);
  second.tap(PadButton::kA);
  run();
  EXPECT_EQ(form_->state().board, expected.board)
      << "the 4s played, where the first pad left the cursor";
}

struct PadCase {
  const char* what;
  std::function<void(PadTest&)> before;
  PadButton button;
  std::function<bool(PadTest&)> effect;
};

TEST_F(PadTest, TheButtonsRunTheHandlersOfTheKeys) {
  const auto playing = [](PadTest& t) { t.startGameWith(pairs()); };
  const auto afterAMove = [](PadTest& t) {
    t.startGameWith(pairs());
    t.clickCell(0);
  };
  const auto exitScreen = [](PadTest& t) {
    t.startGameWith(pairs());
    t.clickControl(*t.controls().iexit);
  };
  const auto newGameScreen = [](PadTest& t) {
    t.startGameWith(pairs());
    t.clickControl(*t.controls().newgame);
  };
  const PadCase cases[] = {
      {"B undoes", afterAMove, PadButton::kB,
       [](PadTest& t) { return t.form_->state().board == pairs(); }},
      {"Y asks for a new game", playing, PadButton::kY,
       [](PadTest& t) { return t.controls().Picture5->visible(); }},
      {"A confirms the new game", newGameScreen, PadButton::kA,
       [](PadTest& t) {
         return !t.controls().Picture5->visible() && t.form_->state().board != pairs();
       }},
      {"B declines it", newGameScreen, PadButton::kB,
       [](PadTest& t) {
         return !t.controls().Picture5->visible() && t.form_->state().board == pairs();
       }},
      {"Start asks to leave", playing, PadButton::kStart,
       [](PadTest& t) { return t.controls().Picture9->visible(); }},
      {"B stays", exitScreen, PadButton::kB,
       [](PadTest& t) { return !t.controls().Picture9->visible() && t.window().isOpen(); }},
      {"A leaves", exitScreen, PadButton::kA, [](PadTest& t) { return !t.window().isOpen(); }},
      {"Back shows the ranking", playing, PadButton::kBack,
       [](PadTest& t) { return t.controls().Picture8->visible(); }},
      {"the left shoulder switches the music", playing, PadButton::kLeftShoulder,
       [](PadTest& t) { return t.settings_.musicOn == kFlagOff; }},
      {"the right shoulder switches the sound", playing, PadButton::kRightShoulder,
       [](PadTest& t) { return t.settings_.soundOn == kFlagOff; }},
  };
  for (const PadCase& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    {
      VirtualPad pad;
      run();
      c.before(*this);
      pad.tap(c.button);
      run();
      EXPECT_TRUE(c.effect(*this));
    }
    TearDown();
  }
}

TEST(PadName, LettersStepRoundTheListAndStopAtTheLongestName) {
  struct Case {
    const char32_t* text;
    int caret;
    int step;
    const char32_t* after;
    int caretAfter;
  };
  const Case cases[] = {
      {U"", 0, 1, U"A", 0},        // a new letter going up
      {U"", 0, -1, U"\u00FC", 0},  // and going down: the last
      {U"Bo", 2, 1, U"BoA", 2},
      {U"Bo", 0, -1, U"Ao", 0},
      {U"Az", 0, -1, U"\u00FCz", 0},                        // round the list
      {U"B!", 1, 1, U"BA", 1},                              // a letter the list lacks
      {U"ABCDEFGHIJKLMNO", 15, 1, U"ABCDEFGHIJKLMNO", 15},  // the longest name
  };
  for (const Case& c : cases) {
    const PadName after = stepLetter({c.text, c.caret}, c.step, 15);
    EXPECT_TRUE(after.text == c.after && after.caret == c.caretAfter)
        << std::u32string(c.text).size() << " " << c.caret << " " << c.step;
  }
  EXPECT_EQ(deleteLetter({U"Bob", 1}).text, U"Bb");
  EXPECT_EQ(deleteLetter({U"Bob", 3}).text, U"Bo");
  EXPECT_EQ(deleteLetter({U"Bob", 3}).caret, 2);
}

}  // namespace
}  // namespace kirrik
