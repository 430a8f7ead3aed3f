// A game left in the middle comes back: the window's end keeps it beside
// the record, and a window opened in the same mode with the kept game shows
// it as it was and plays on from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "resume/kept_game.h"
#include "rules/game_state.h"
#include "rules/move.h"
#include "rules/scoring.h"
#include "rules/solver.h"
#include "tests/window/game_window_fixture.h"
#include "window/board_notice.h"
#include "window/words.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

// The first move of the board, by the rules' own list of distinct moves.
int firstMove(const Board& board) { return distinctMoves(board).front(); }

// The bottom row starts with a pair of `pair`, then `rest` (0 for none).
Board boardOf(int16_t pair, int16_t rest) {
  Board board{};
  board[0] = {pair, pair, rest};
  return board;
}

class ResumeTest : public GameWindowTest {
 protected:
  fs::path keptFile(bool unranked) const { return keptGameFile(folder_.path(), unranked); }

  // Ends the window through the window manager's close, an orderly end.
  void closeWindow() {
    test_input::closeRequest(window());
    run();
    ASSERT_FALSE(window().isOpen());
  }

  // A new run: the program reads the mode's kept game and hands it to a new
  // window, as the hand-over from the title screen does.
  void startAgain(bool unranked) {
    form_.reset();
    desktop_.reset();
    beforeShow_ = [this, unranked](Form1& form) {
      form.ChuShiHuaGame(unranked);
      KeptGameLoad kept = readKeptGame(keptFile(unranked), unranked);
      ASSERT_TRUE(kept.game) << kept.message;
      form.resumeGame(*kept.game);
    };
    open();
  }

  // A new run in a mode with a kept game of its own making: the first move
  // of a game of that mode, kept as the window closes.
  void startAgainWith(bool unranked) {
    beforeShow_ = [unranked](Form1& form) { form.ChuShiHuaGame(unranked); };
    open();
    clickControl(*controls().Picture7);
    clickCell(firstMove(form_->state().board));
    closeWindow();
    startAgain(unranked);
  }

  // The resumed game's notice covers the board's top rows: the board is
  // read once a click has put it away.
  void expectBoardOnScreen(const Board& board) {
    if (controls().notice->shown()) clickControl(*controls().notice);
    for (int k = 0; k < cellCount; ++k) {
      ASSERT_EQ(codeOnScreen(k), codeAt(board, k)) << "cell " << k;
    }
  }
};

TEST_F(ResumeTest, ARankedGameLeftAfterAFewMovesComesBackAsItWasAndPlaysOn) {
  open();
  clickControl(*controls().Picture7);  // deals a ranked game
  for (int move = 0; move < 3; ++move) clickCell(firstMove(form_->state().board));
  const GameState left = form_->state();
  ASSERT_TRUE(left.gameRunning);
  closeWindow();
  ASSERT_TRUE(fs::exists(keptFile(false)));

  startAgain(false);
  EXPECT_FALSE(fs::exists(keptFile(false))) << "a ranked game leaves the disk once shown";
  EXPECT_EQ(form_->state(), left);
  expectBoardOnScreen(left.board);
  EXPECT_FALSE(controls().Picture7->visible()) << "no cover over the board";
  // The score shows at once, with no count-up from zero.
  EXPECT_EQ(controls().Label1->text(), scoreText(displayValue(left.score, left.boardsCleared)));
  EXPECT_FALSE(controls().Timer1->enabled());
  EXPECT_TRUE(controls().Timer4->enabled()) << "the bubbles twinkle as in any game";

  // The next move is the one the game left behind would have made.
  const int k = firstMove(left.board);
  GameState expected = left;
  applyMove(expected, k);
  clickCell(k);
  EXPECT_EQ(form_->state().board, expected.board);
  EXPECT_EQ(form_->state().score, expected.score);
  EXPECT_EQ(form_->state().undoBoard, left.board);
}

// A notice over the board names the game that came back, and for a ranked
// game says that it comes back once; it stays long enough to read, until
// the first move puts it away.
TEST_F(ResumeTest, TheNoticeNamesTheModeAndStaysUntilTheFirstMove) {
  struct Case {
    bool unranked;
    const char* title;
    const char* detail;
  };
  for (const Case& c : {Case{false, "Ranked game resumed", "It can be resumed once."},
                        Case{true, "Bomb Party game resumed", words::kPartyResumedUndo}}) {
    SCOPED_TRACE(c.title);
    startAgainWith(c.unranked);
    const PictureBox& notice = *controls().notice;
    ASSERT_TRUE(notice.shown());
    EXPECT_EQ(controls().noticeTitle->text(), c.title);
    EXPECT_EQ(controls().noticeDetail->text(), c.detail);
    const Rect plate = notice.windowRect();
    const Rect board = controls().Picture7->windowRect();
    EXPECT_TRUE(board.contains(plate.x, plate.y) &&
                board.contains(plate.right() - 1, plate.bottom() - 1))
        << "over the board";
    EXPECT_EQ(window().screenPixel(plate.x, plate.y), 0xF8C048u) << "its gold edge shows";
    desktop_->runFor(kResumeNoticeMs / 2);
    EXPECT_TRUE(notice.shown()) << "long enough to read";
    clickCell(firstMove(form_->state().board));
    EXPECT_FALSE(notice.shown()) << "the first move puts it away";
    TearDown();
    fs::remove(keptFile(c.unranked));
  }
  // Left alone, it goes after its time.
  startAgainWith(false);
  ASSERT_TRUE(controls().notice->shown());
  desktop_->runFor(kResumeNoticeMs + 100);
  EXPECT_FALSE(controls().notice->shown());
}

// A Bomb Party game stays on the disk while it is played, so New game
// leaves it there too until the new game has its first move: then a crash
// brings back the new game's start, never the game given up.
TEST_F(ResumeTest, ABombPartyGameGivenUpLeavesTheDiskAtTheNewGamesFirstMove) {
  startAgainWith(true);
  ASSERT_TRUE(fs::exists(keptFile(true)));
  clickControl(*controls().newgame);
  clickControl(*controls().iyes);
  ASSERT_TRUE(form_->state().gameRunning);
  EXPECT_TRUE(fs::exists(keptFile(true))) << "no move of the new game yet";
  Board loneFirst{};
  loneFirst[0] = {1, 2, 2};
  form_->state().board = loneFirst;
  clickCell(0);  // a lone 1: no move
  EXPECT_TRUE(fs::exists(keptFile(true)));
  clickCell(1);
  EXPECT_FALSE(fs::exists(keptFile(true))) << "the game given up is gone";
}

TEST_F(ResumeTest, AClearedBoardComesBackWaitingForTheNextDeal) {
  open();
  startGameWith(boardOf(1, 0));
  clickCell(0);  // clears the board: the cover offers the next one
  ASSERT_TRUE(controls().Picture7->visible());
  const GameState left = form_->state();

  std::vector<std::string> account;
  for (int i = 0; i < 3; ++i) account.push_back(controls().accountValue[i].text());
  closeWindow();

  startAgain(false);
  EXPECT_EQ(form_->state(), left);
  EXPECT_TRUE(controls().Picture7->visible());
  EXPECT_TRUE(controls().Picture7->enabled());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(controls().accountValue[i].visible()) << "the board's account, row " << i;
    EXPECT_EQ(controls().accountValue[i].text(), account[size_t(i)]) << "row " << i;
  }
  clickControl(*controls().Picture7);  // the next board
  EXPECT_FALSE(controls().Picture7->visible());
  EXPECT_TRUE(form_->state().gameRunning);
  EXPECT_EQ(form_->state().boardsCleared, 1);
  expectBoardOnScreen(form_->state().board);
}

// In the unranked mode the board's whole history comes back: undo steps
// back through the moves made before the program ended, and redo forward.
TEST_F(ResumeTest, AnUnrankedGameComesBackWithTheMovesOfItsBoardToStepThrough) {
  beforeShow_ = [](Form1& form) { form.ChuShiHuaGame(true); };
  open();
  Board pairs{};
  pairs[0] = {1, 2, 3, 4};
  pairs[1] = {1, 2, 3, 4};
  startGameWith(pairs);
  std::vector<Board> seen{form_->state().board};
  for (int i = 0; i < 3; ++i) {
    clickCell(0);
    seen.push_back(form_->state().board);
  }
  key('Z', kCtrlKey);  // one step back before leaving: redo has a move to play
  closeWindow();

  startAgain(true);
  EXPECT_EQ(form_->state().board, seen[2]);
  for (int back = 1; back >= 0; --back) {
    key('Z', kCtrlKey);
    EXPECT_EQ(form_->state().board, seen[size_t(back)]) << "back to step " << back;
  }
  expectBoardOnScreen(seen[0]);
  for (size_t forward = 1; forward <= 3; ++forward) {
    key('Y', kCtrlKey);
    EXPECT_EQ(form_->state().board, seen[forward]) << "forward to step " << forward;
  }
}

TEST_F(ResumeTest, AnEndedGameIsNotKeptAndTakesAnEarlierKeptOneAway) {
  open();
  startGameWith(boardOf(1, 0));
  ASSERT_FALSE(keepGame(keptFile(false), KeptGame{form_->state(), KeptStage::kPlaying, {}}));
  form_->state().board = boardOf(2, 3);
  clickCell(0);  // one bubble left: the game is over
  ASSERT_FALSE(form_->state().gameRunning);
  closeWindow();
  EXPECT_FALSE(fs::exists(keptFile(false)));
}

// The end's save can come in the middle of a move (the X server gone while
// a group pops): the game is kept as it stood before the move.
TEST_F(ResumeTest, AGameEndedInTheMiddleOfAMoveIsKeptAsBeforeTheMove) {
  open();
  startGameWith(boardOf(1, 2));
  GameState& state = form_->state();
  const Board before = state.board;
  state.score = 70;
  BisA(state);
  state.board[0][0] = state.board[0][1] = cellMarked;  // the pair popping
  state.score = 72;
  form_->saveBeforeTheEnd();
  const KeptGameLoad kept = readKeptGame(keptFile(false), false);
  ASSERT_TRUE(kept.game) << kept.message;
  EXPECT_EQ(kept.game->state.board, before);
  EXPECT_EQ(kept.game->state.score, 70);
}

// A window that cannot load (a damaged picture ends the program) leaves a
// ranked kept game on the disk; the next window that loads takes it.
TEST_F(ResumeTest, ARankedGameStaysOnTheDiskUntilAWindowHasLoaded) {
  KeptGame kept;
  ChuShiHuaGame(kept.state, false);
  kept.state.gameRunning = true;
  kept.state.board = boardOf(1, 2);
  kept.state.musicTrack = 1;
  ASSERT_FALSE(keepGame(keptFile(false), kept));

  ScratchFolder broken{"kirrik-broken-media"};
  fs::copy(appPath() / "media", broken.path() / "media");
  const fs::path main = broken.path() / "media" / "main.jpg";
  fs::resize_file(main, fs::file_size(main) / 2);
  auto opened = Desktop::open(clock_);
  ASSERT_TRUE(opened.desktop) << opened.error;
  GameWindowContext context{*opened.desktop, broken.path(), language_, sounds_, settings_,
                            cursors_,        clock_,         random_,   recordFile()};
  {
    Form1 form(context);
    form.ChuShiHuaGame(false);
    form.resumeGame(kept);
    const auto error = form.show();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("main.jpg"), std::string::npos) << *error;
  }
  opened.desktop.reset();
  EXPECT_TRUE(fs::exists(keptFile(false)));

  startAgain(false);
  EXPECT_FALSE(fs::exists(keptFile(false)));
  expectBoardOnScreen(kept.state.board);
}

// A game that cannot be kept is lost when the program ends: the player is
// told in the box a failed save shows, with the file and the reason.
TEST_F(ResumeTest, AGameThatCannotBeKeptIsReportedInABox) {
  open();
  clickControl(*controls().Picture7);
  fs::create_directories(keptFile(false) / "in-the-way");
  std::vector<std::string> boxes;
  setErrorBoxShower([&](const std::string& caption, const std::string& text) {
    boxes.push_back(caption + "\n" + text);
    return true;
  });
  ::testing::internal::CaptureStderr();
  closeWindow();
  ::testing::internal::GetCapturedStderr();
  setErrorBoxShower(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("game was not kept"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find(keptFile(false).string()), std::string::npos) << boxes[0];
}

}  // namespace
}  // namespace kirrik
