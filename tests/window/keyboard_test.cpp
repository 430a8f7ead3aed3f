// Playing the game window from the keyboard: keys injected into the real
// window run the handlers of the buttons and clicks they stand for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "rules/move.h"
#include "rules/solver.h"
#include "tests/window/game_window_fixture.h"
#include "window/help_panel.h"
#include "window/hint.h"
#include "window/words.h"

namespace kirrik {
namespace {

class KeyboardTest : public GameWindowCases {
 public:
  // Walks the cursor from wherever it is to cell k: far down and left
  // first, which the edges stop, then up and right.
  void cursorTo(int k) {
    for (int i = 0; i < boardSide; ++i) {
      key(keys::kDown);
      key(keys::kLeft);
    }
    for (int i = 0; i < cellRow(k); ++i) key(keys::kUp);
    for (int i = 0; i < cellColumn(k); ++i) key(keys::kRight);
  }
  const PictureRef& cellShows(int k) { return controls().Picture1[k].picture(); }
  // Whether the screen shows the cursor's ring around cell k, read back on
  // its left and right sides, which lie in the gaps between the cells.
  bool ringAround(int k) {
    const Picture& ring = *sprites().cursorRing;
    const int margin = (ring.width() - kCellSize) / 2;
    for (const int x : {1, ring.width() - 2}) {
      for (int y = 4; y < ring.height() - 4; y += 3) {
        const std::uint32_t pixel = ring.at(x, y);
        if ((pixel >> 24) != 0xFF) continue;
        if (window().screenPixel(cellLeft(k) - margin + x, cellTop(k) - margin + y) !=
            (pixel & 0xFFFFFF)) {
          return false;
        }
      }
    }
    return true;
  }
};

// A board whose moves are easy to tell apart: a pair of 1s at cells 0 and 1,
// a pair of 2s at cells 16 and 17 above them, a 3 and a 4 beside.
Board twoPairs() {
  Board board{};
  board[0] = {1, 1, 3, 4};
  board[1] = {2, 2, 4, 3};
  return board;
}

struct KeyCase {
  const char* what;
  std::function<void(KeyboardTest&)> before;  // brings the window to the state
  int keyCode;
  int shift;
  std::function<bool(KeyboardTest&)> effect;  // true when the key did its work
};

TEST_F(KeyboardTest, EachKeyRunsTheHandlerOfItsCommand) {
  std::vector<std::vector<std::string>> started;
  setLauncher([&](const std::vector<std::string>& arguments) {
    started.push_back(arguments);
    return true;
  });
  const auto noGame = [](KeyboardTest&) {};
  const auto playing = [](KeyboardTest& t) { t.startGameWith(twoPairs()); };
  const auto afterAMove = [](KeyboardTest& t) {
    t.startGameWith(twoPairs());
    t.clickCell(0);
  };
  const auto newGameScreen = [](KeyboardTest& t) {
    t.startGameWith(twoPairs());
    t.clickControl(*t.controls().newgame);
  };
  const auto exitScreen = [](KeyboardTest& t) { t.clickControl(*t.controls().iexit); };
  const auto undone = [](KeyboardTest& t) { return t.form_->state().board == twoPairs(); };
  const auto running = [](KeyboardTest& t) { return t.form_->state().gameRunning; };
  const auto newGameAsked = [](KeyboardTest& t) {
    return t.controls().Picture5->visible() && t.controls().iyes->visible();
  };
  const auto newGameDealt = [](KeyboardTest& t) {
    return !t.controls().Picture5->visible() && t.form_->state().gameRunning &&
           t.form_->state().board != twoPairs();
  };
  const auto newGameDeclined = [](KeyboardTest& t) {
    return !t.controls().Picture5->visible() && t.form_->state().board == twoPairs();
  };
  const auto exitAsked = [](KeyboardTest& t) { return t.controls().Picture9->visible(); };
  const auto exitDeclined = [](KeyboardTest& t) {
    return !t.controls().Picture9->visible() && t.window().isOpen();
  };
  const auto closed = [](KeyboardTest& t) { return !t.window().isOpen(); };
  const auto rankingShown = [](KeyboardTest& t) { return t.controls().Picture8->visible(); };
  const auto musicOff = [](KeyboardTest& t) { return t.settings_.musicOn == kFlagOff; };
  const auto soundOff = [](KeyboardTest& t) { return t.settings_.soundOn == kFlagOff; };
  const auto minimised = [](KeyboardTest& t) { return t.window().minimiseRequested(); };
  const auto nothingShines = [](KeyboardTest& t) {
    for (int k = 0; k < cellCount; ++k) {
      const int16_t code = codeAt(t.form_->state().board, k);
      if (code != cellEmpty && t.controls().Picture1[k].picture() == sprites().shine[code]) {
        return false;
      }
    }
    return true;
  };
  const auto noHintSaid = [](KeyboardTest& t) {
    return t.controls().notice->shown() && t.controls().noticeTitle->text() == words::kNoHints;
  };
  const auto unchanged = [](KeyboardTest& t) {
    return t.form_->state().board == twoPairs() && !t.controls().Picture5->visible() &&
           !t.controls().Picture8->visible() && !t.controls().Picture9->visible();
  };

  const KeyCase cases[] = {
      {"F2 starts a game", noGame, keys::kF1 + 1, 0, running},
      {"Ctrl+N starts a game", noGame, 'N', kCtrlKey, running},
      {"F2 during a game asks first", playing, keys::kF1 + 1, 0, newGameAsked},
      {"Ctrl+N during a game asks first", playing, 'N', kCtrlKey, newGameAsked},
      {"Y confirms the new game", newGameScreen, 'Y', 0, newGameDealt},
      {"Return confirms the new game", newGameScreen, keys::kEnter, 0, newGameDealt},
      {"N declines the new game", newGameScreen, 'N', 0, newGameDeclined},
      {"Escape declines the new game", newGameScreen, keys::kEscape, 0, newGameDeclined},
      {"Backspace undoes", afterAMove, keys::kBackspace, 0, undone},
      {"Ctrl+Z undoes", afterAMove, 'Z', kCtrlKey, undone},
      {"Z alone does not", afterAMove, 'Z', 0, std::not_fn(undone)},
      {"R shows the ranking", playing, 'R', 0, rankingShown},
      {"Escape asks to leave", playing, keys::kEscape, 0, exitAsked},
      {"N stays", exitScreen, 'N', 0, exitDeclined},
      {"Escape stays", exitScreen, keys::kEscape, 0, exitDeclined},
      {"Y leaves", exitScreen, 'Y', 0, closed},
      {"Return leaves", exitScreen, keys::kEnter, 0, closed},
      {"M switches the music", playing, 'M', 0, musicOff},
      {"S switches the sound", playing, 'S', 0, soundOff},
      {"F1 shows the help in the window", playing, keys::kF1, 0,
       [](KeyboardTest& t) { return t.form_->help().visible() && !t.window().minimiseRequested(); }},
      {"Space minimises", playing, keys::kSpace, 0, minimised},
      {"H does nothing in the ranked mode", playing, 'H', 0, nothingShines},
      {"H in the ranked mode says there is no hint", playing, 'H', 0, noHintSaid},
      {"Ctrl+R is no command", playing, 'R', kCtrlKey, unchanged},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    c.before(*this);
    key(c.keyCode, c.shift);
    EXPECT_TRUE(c.effect(*this));
    TearDown();
  }
  setLauncher(nullptr);
  EXPECT_TRUE(started.empty()) << "no browser for the help";
}

TEST_F(KeyboardTest, TheArrowsMoveTheCursorWhichReturnPlaysAsAClick) {
  open();
  startGameWith(twoPairs());
  cursorTo(17);  // on the 2s
  EXPECT_TRUE(ringAround(17));
  // The edges stop it: far left and down from 17 ends on cell 0.
  for (int i = 0; i < 20; ++i) key(keys::kLeft);
  for (int i = 0; i < 20; ++i) key(keys::kDown);
  EXPECT_TRUE(ringAround(0));
  EXPECT_FALSE(ringAround(17)) << "one ring only";
  key(keys::kUp);
  key(keys::kRight);  // back on cell 17

  GameState expected = form_->state();
  applyMove(expected, 17);
  key(keys::kEnter);
  EXPECT_EQ(form_->state().board, expected.board);
  EXPECT_EQ(form_->state().score, expected.score);
  EXPECT_EQ(form_->state().boardMoves, 1);
}

// The window is made anew at each size, so nothing of the game may live in
// it. (Its screen is not compared afterwards: the offscreen video driver
// keeps the desktop's size when fullscreen ends.)
TEST_F(KeyboardTest, FullscreenAndBackKeepTheGameAndItsUndo) {
  open();
  startGameWith(twoPairs());
  clickCell(0);  // the pair of 1s
  const GameState played = form_->state();

  key(keys::kF1 + 10);
  EXPECT_TRUE(window().fullscreen());
  key(keys::kEnter, kAltKey);
  EXPECT_FALSE(window().fullscreen());

  EXPECT_EQ(form_->state(), played) << "neither key reached the game";
  key(keys::kBackspace);
  EXPECT_EQ(form_->state().board, twoPairs()) << "the move is still the one to undo";
  clickCell(16);  // the 2s, now at the window's new scale
  EXPECT_EQ(form_->state().boardMoves, 2) << "a click still plays a move";
}

TEST_F(KeyboardTest, TheRingShowsOnEveryKindOfCellAndStepsAsideForTheMouse) {
  open();
  Board board = twoPairs();
  board[0][4] = cellBomb;
  startGameWith(board);
  for (const int k : {0, 2, 4, 5 /* empty */}) {
    cursorTo(k);
    EXPECT_TRUE(ringAround(k)) << "cell " << k;
    if (controls().Picture1[k].visible()) {  // the piece shows through the ring
      const Picture& piece = *controls().Picture1[k].picture();
      for (const auto& [x, y] : {std::pair{12, 12}, {5, 12}, {19, 12}, {12, 5}, {12, 19}}) {
        EXPECT_EQ(window().screenPixel(cellLeft(k) + x, cellTop(k) + y), piece.at(x, y) & 0xFFFFFF);
      }
    }
  }
  key(keys::kF1 + 1);  // the new-game screen covers the board and the ring
  EXPECT_FALSE(ringAround(5));
  key(keys::kEscape);
  EXPECT_TRUE(ringAround(5));
  // The mouse takes over: the ring goes, and a click through where it was
  // reaches the cell.
  test_input::mouseMove(window(), float(cellLeft(1) + 5), float(cellTop(1) + 5));
  run();
  EXPECT_FALSE(ringAround(5));
  test_input::mouseMove(window(), 560, 250);  // off the board again
  run();
  cursorTo(16);
  ASSERT_TRUE(ringAround(16));
  click(float(cellLeft(16)), float(cellTop(16) + 12));  // where the ring lies over the cell
  EXPECT_EQ(form_->state().boardMoves, 1) << "the 2s were played through the ring";
}

// After a deal with the pointer away from the board nothing shows where the
// cursor stands: the first Return or arrow shows its ring and lights its
// move, and only a Return on the ring plays.
TEST_F(KeyboardTest, TheFirstKeyAfterADealOnlyShowsTheCursor) {
  for (const int first : {keys::kEnter, keys::kUp}) {
    SCOPED_TRACE(first == keys::kEnter ? "Return" : "Up");
    open();
    key(keys::kEnter);  // the ready picture: the keys deal
    ASSERT_TRUE(form_->state().gameRunning);
    form_->state().board = twoPairs();
    ASSERT_FALSE(ringAround(0));
    key(first);
    EXPECT_TRUE(ringAround(0)) << "the cursor shows where it stood";
    EXPECT_EQ(cellShows(1), sprites().lit[1]) << "with its move lit";
    EXPECT_EQ(form_->state().board, twoPairs()) << "and nothing played";
    key(keys::kEnter);
    EXPECT_NE(form_->state().board, twoPairs()) << "Return on the ring plays";
    TearDown();
  }
}

TEST_F(KeyboardTest, ThePointerOverACellTakesTheCursorAlong) {
  open();
  startGameWith(twoPairs());
  cursorTo(17);
  test_input::mouseMove(window(), float(cellLeft(1) + 5), float(cellTop(1) + 5));
  run();
  GameState expected = form_->state();
  applyMove(expected, 1);
  key(keys::kEnter);  // plays the 1s under the pointer, not the 2s
  EXPECT_EQ(form_->state().board, expected.board);
}

TEST_F(KeyboardTest, ReturnOnACoveredBoardActsOnTheCover) {
  open();
  key(keys::kEnter);  // the ready picture: a click on it starts a game
  EXPECT_TRUE(form_->state().gameRunning);
}

TEST_F(KeyboardTest, KeysTypeIntoTheNameBoxAndReturnConfirmsIt) {
  open();
  Board last{};
  last[0] = {2, 2, 3};
  startGameWith(last);
  form_->state().score = 5'000'000;  // well above the best result
  clickCell(0);                      // one bubble left: the game ends with a new record
  ASSERT_TRUE(controls().Text1->shown());
  ASSERT_EQ(window().focus(), controls().Text1);
  for (const int letter : {'R', 'M', 'S', 'H', 'N'}) key(letter);
  test_input::typeText(window(), "RMSHN");
  run();
  EXPECT_FALSE(controls().Picture8->visible()) << "R typed, no ranking";
  EXPECT_NE(settings_.musicOn, kFlagOff) << "M typed, the music stays";
  EXPECT_EQ(controls().Text1->text(), "RMSHN");
  key(keys::kEnter);
  EXPECT_FALSE(controls().Text1->shown());
  EXPECT_TRUE(controls().Picture8->visible()) << "the ranking, as after ok";
  EXPECT_EQ(form_->record().ranking.names[0], "RMSHN");
}

TEST_F(KeyboardTest, HLetsTheSolversMoveShineInTheUnrankedMode) {
  open();
  form_->ChuShiHuaGame(true);
  startGameWith(twoPairs());
  const std::optional<SolverMove> move = bestMove(form_->state(), SolverOptions{});
  ASSERT_TRUE(move);
  key('H');
  const std::vector<int> cells = cellsRemovedBy(form_->state(), move->cell);
  ASSERT_FALSE(cells.empty());
  for (const int k : cells) {
    const int16_t code = codeAt(form_->state().board, k);
    EXPECT_EQ(cellShows(k), sprites().shine[code]) << "cell " << k;
  }
  desktop_->runFor(kHintShineMs + 50);
  for (const int k : cells) {
    const int16_t code = codeAt(form_->state().board, k);
    EXPECT_EQ(cellShows(k), sprites().normal[code]) << "cell " << k << " after the moment";
  }
}

}  // namespace
}  // namespace kirrik
