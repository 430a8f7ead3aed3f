// The side panel tells the game in play: its mode, the number of its board
// and the best result of the mode, Bomb Party's kept on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/score_display.h"
#include "scores/party_best.h"
#include "tests/window/game_window_fixture.h"
#include "window/words.h"

namespace kirrik {
namespace {

class SidePanelTest : public GameWindowTest {
 protected:
  void openIn(bool unranked) {
    beforeShow_ = [unranked](Form1& form) { form.ChuShiHuaGame(unranked); };
    open();
  }
  std::vector<std::uint32_t> pixelsOf(const Control& control) {
    const Rect r = control.windowRect();
    std::vector<std::uint32_t> pixels;
    for (int y = r.y; y < r.bottom(); ++y) {
      for (int x = r.x; x < r.right(); ++x) pixels.push_back(window().screenPixel(x, y));
    }
    return pixels;
  }
  // A game whose one move, a pair, leaves a lone bubble: it ends at once
  // with `score` before the move, plus 4 for the pair, less 5 for the bubble.
  void playAGameFrom(int32_t score) {
    Board board{};
    board[0] = {2, 2, 3};
    startGameWith(board);
    form_->state().score = score;
    clickCell(0);
    ASSERT_FALSE(form_->state().gameRunning);
  }
};

TEST_F(SidePanelTest, TheBadgeNamesTheModeAndTheBoardItsNumber) {
  std::vector<std::vector<std::uint32_t>> badges;
  for (const bool unranked : {false, true}) {
    SCOPED_TRACE(unranked ? "Bomb Party" : "ranked");
    openIn(unranked);
    EXPECT_TRUE(controls().modeBadge->shown());
    EXPECT_EQ(controls().modeText->text(), unranked ? words::kBombParty : words::kRanked);
    EXPECT_EQ(controls().boardText->text(), "Board 1");
    badges.push_back(pixelsOf(*controls().modeBadge));
    // Two boards cleared: the number is the board's own, not the score's
    // last digit, which counts the boards cleared.
    for (const int cleared : {1, 2}) {
      Board pair{};
      pair[0] = {1, 1};
      if (cleared == 1) {
        startGameWith(pair);
      } else {
        clickControl(*controls().Picture7);  // the next board
        form_->state().board = pair;
      }
      clickCell(0);
      EXPECT_EQ(controls().boardText->text(), "Board " + std::to_string(cleared + 1));
    }
    TearDown();
  }
  EXPECT_NE(badges[0], badges[1]) << "the two modes' badges look alike";
}

TEST_F(SidePanelTest, BombPartyKeepsABestOfItsOwnBesideTheRecord) {
  const std::filesystem::path file = partyBestFile(folder_.path());
  openIn(true);
  EXPECT_EQ(controls().Label3->text(), "0000000") << "no Bomb Party game yet";
  playAGameFrom(5000);  // 4999 points, 49990 on the display
  EXPECT_EQ(controls().Label3->text(), "0049990");
  EXPECT_EQ(readPartyBest(file).best, 49990) << "on the disk the moment it is beaten";
  playAGameFrom(100);
  EXPECT_EQ(controls().Label3->text(), "0049990") << "a lower result leaves it";
  TearDown();

  openIn(false);
  EXPECT_EQ(controls().Label3->text(), "0018000") << "the ranked mode shows the ranking's best";
  EXPECT_EQ(form_->record().ranking.scores[0], 18000) << "the ranking took nothing of it";
  TearDown();
  openIn(true);
  EXPECT_EQ(controls().Label3->text(), "0049990") << "kept for the next run";
}

}  // namespace
}  // namespace kirrik
