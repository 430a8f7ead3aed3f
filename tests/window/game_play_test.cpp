// Whole games played through the window's own input, judged by what the
// screen shows and what the record file keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "rules/scoring.h"
#include "scores/ranking_text.h"
#include "tests/support/file_size_limit.h"
#include "tests/window/game_window_fixture.h"

namespace kirrik {
namespace {

TEST_F(GameWindowTest, SeededGamePlayedByClicksShowsTheBoardAfterEveryMove) {
  open();
  // A first board that one click clears, so that the game goes on to a
  // dealt board of its own; the seeded play that follows ends a game.
  Board first{};
  first[0][0] = first[0][1] = 1;
  startGameWith(first);
  const GameState& state = form_->state();
  int moves = 0;
  int boards = 1;
  while (state.gameRunning && moves < 2000) {
    if (controls().Picture7->visible()) {  // a cleared board: on to the next
      clickControl(*controls().Picture7);
      ++boards;
      continue;
    }
    const int k = firstRemovingCell(state.board);
    ASSERT_GE(k, 0);
    clickCell(k);
    ++moves;
    for (int cell = 0; cell < cellCount; ++cell) {
      if (controls().Picture7->visible()) break;  // the end of a board covers it
      ASSERT_EQ(codeOnScreen(cell), codeAt(state.board, cell))
          << "cell " << cell << " after move " << moves;
    }
  }
  EXPECT_FALSE(state.gameRunning) << "the game ends";
  EXPECT_GT(moves, 10);
  EXPECT_TRUE(controls().Picture7->visible());
  EXPECT_FALSE(controls().Timer4->enabled()) << "no twinkle after the game";
  // The score display counts up to the result and stays there.
  desktop_->runFor(20'000);
  EXPECT_EQ(controls().Label1->text(), scoreText(displayValue(state.score, state.boardsCleared)));
  EXPECT_EQ(boards, state.boardsCleared + 1) << "every cleared board led to the next one";
}

// Cells 0 and 1 hold code `pair`, cell 2 holds `rest` (0 for none).
Board boardOf(int16_t pair, int16_t rest) {
  Board board{};
  board[0][0] = board[0][1] = pair;
  board[0][2] = rest;
  return board;
}

TEST_F(GameWindowTest, NewRecordAfterAClearedBoardTakesTheTypedNameIntoTheRanking) {
  open();
  startGameWith(boardOf(1, 0));
  clickCell(0);  // clears the board: the cover panel offers the next one
  ASSERT_TRUE(controls().Picture7->visible());
  ASSERT_TRUE(form_->state().gameRunning);
  clickControl(*controls().Picture7);  // next board; the panel is disabled now
  ASSERT_FALSE(controls().Picture7->visible());

  form_->state().board = boardOf(2, 3);
  form_->state().score = 5'000'000;  // well above the best result
  clickCell(0);                      // one bubble left: the game ends with a new record
  ASSERT_FALSE(form_->state().gameRunning);
  ASSERT_TRUE(controls().Text1->shown());
  ASSERT_EQ(window().focus(), controls().Text1) << "typing must reach the name box";

  // A space in the name is a space and nothing else.
  test_input::typeText(window(), "Ana");
  key(keys::kSpace);
  test_input::typeText(window(), "Lu");
  run();
  EXPECT_FALSE(window().minimiseRequested());
  EXPECT_EQ(controls().Text1->text(), "Ana Lu");

  clickControl(*controls().ok);
  const int pos = form_->state().recordPos;
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(form_->record().ranking.names[pos], "Ana Lu");
  EXPECT_FALSE(controls().Text1->visible());
  ASSERT_TRUE(controls().Picture8->visible()) << "the ranking opens";
  const RankingColumns row = rankingColumns(form_->record().ranking, pos);
  EXPECT_EQ(controls().Label4[pos].text(), "Ana Lu");
  EXPECT_EQ(controls().rankScore[pos].text(), row.score);
  EXPECT_EQ(controls().rankDate[pos].text(), row.date);
  EXPECT_EQ(controls().Label3->text(), label3Text(form_->record().ranking));
  // Only the new row changes colour, one step every 80 ms.
  EXPECT_EQ(controls().Label4[pos].foreColour(), kRowRed);
  desktop_->runFor(85);
  EXPECT_EQ(controls().Label4[pos].foreColour(), kRowGreen);
  EXPECT_EQ(controls().rankDate[pos].foreColour(), kRowGreen) << "the whole row";
  EXPECT_EQ(controls().Label4[1].foreColour(), kRowRed);
}

class LeavingTest : public GameWindowTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingTest, EveryOrderlyEndSavesTheRecordWhole) {
  open();
  // A changed setting and a new ranked result, so that the file differs
  // from any default.
  test_input::mouseDown(window(), 552 + 12, 450);  // sound-effect slider
  run();
  test_input::mouseUp(window(), 552 + 12, 450);
  clickControl(controls().Picture6[0]);  // music off
  startGameWith(boardOf(4, 1));
  form_->state().score = 200'000;
  clickCell(0);
  ASSERT_FALSE(form_->state().gameRunning);
  const ScoreRecord shown = form_->record();
  ASSERT_EQ(settings_.effectBarWidth, 12);
  ASSERT_EQ(settings_.musicOn, kFlagOff);
  ASSERT_EQ(shown.ranking.scores[0], int32_t(displayValue(form_->state().score, 0)));

  leave(GetParam());
  EXPECT_FALSE(window().isOpen());
  EXPECT_TRUE(desktop_->quitting());
  const ScoreRecord read = loadSCO(recordFile(), ScoreRecord{}, OleDate(clock_.today()));
  EXPECT_EQ(read, form_->record());
  EXPECT_EQ(read.effectBarWidth, 12);
  EXPECT_EQ(read.musicOn, kFlagOff);
  EXPECT_EQ(read.ranking.scores[0], shown.ranking.scores[0]);
}

INSTANTIATE_TEST_SUITE_P(Ends, LeavingTest,
                         ::testing::Values(Leaving::kExitAndYes, Leaving::kWindowClose,
                                           Leaving::kSessionEnd),
                         [](const auto& info) { return std::string(leavingName(info.param)); });

// Shown in a box too: a player who started the game from the desktop's menu
// never sees standard error.
TEST_F(GameWindowTest, AFailedSaveIsReportedWithTheFileAndTheWindowStillCloses) {
  open();
  std::vector<std::string> boxes;
  setErrorBoxShower([&](const std::string& caption, const std::string& text) {
    boxes.push_back(caption + " " + text);
    std::replace(boxes.back().begin(), boxes.back().end(), '\n', ' ');  // lines broken at spaces
    return true;
  });
  // A disk that is full: the record's new file cannot grow (nor can a file
  // that captures standard error, so only the box is read here).
  withFileSizeLimit(16, [&] {
    test_input::closeRequest(window());
    run();
    return 0;
  });
  setErrorBoxShower(nullptr);
  EXPECT_FALSE(window().isOpen());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("ranking was not saved"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find(recordFile().string()), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("too large"), std::string::npos) << boxes[0];
}

}  // namespace
}  // namespace kirrik
