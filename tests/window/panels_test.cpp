// The panels over the board as a player meets them: what a click on a panel
// reaches, what a reveal may draw over, when the cover panel takes a click,
// and what becomes of a name typed and not yet confirmed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/ole_date.h"
#include "scores/ranking_text.h"
#include "tests/support/case_name.h"
#include "tests/window/game_window_fixture.h"
#include "window/words.h"

namespace kirrik {
namespace {

// Every cell holds a 1: any click on the board plays a move.
Board allOnes() {
  Board board{};
  for (auto& row : board) row.fill(1);
  return board;
}

// The cell under the exit screen's `no` and the new-game screen's `ino`
// (both at 251, 363, 63 x 42 in the window).
constexpr int kCellUnderNo = 2 * boardSide + 8;

struct CoveringKey {
  const char* what;
  int keyCode;
  // Where the click that should close the panel goes.
  RuloBut* Form1Controls::*button;  // null: the panel itself
  PictureBox* Form1Controls::*panel;
};

TEST_F(GameWindowTest, AKeyOpenedPanelOverAHoveredBubbleTakesTheClick) {
  const CoveringKey cases[] = {
      {"Escape, then no", keys::kEscape, &Form1Controls::no, &Form1Controls::Picture9},
      {"F2, then ino", keys::kF1 + 1, &Form1Controls::ino, &Form1Controls::Picture5},
      {"R, then the ranking", 'R', nullptr, &Form1Controls::Picture8},
  };
  for (const CoveringKey& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    startGameWith(allOnes());
    const float x = float(cellLeft(kCellUnderNo) + 12);
    const float y = float(cellTop(kCellUnderNo) + 12);
    test_input::mouseMove(window(), x, y);  // the pointer rests on a bubble
    run();
    ASSERT_EQ(window().capture(), &controls().Picture1[kCellUnderNo]);
    key(c.keyCode);
    PictureBox& panel = *(controls().*c.panel);
    ASSERT_TRUE(panel.visible());
    if (c.button != nullptr) {
      ASSERT_TRUE((controls().*c.button)->windowRect().contains(int(x), int(y)));
    }
    click(x, y);  // without moving: the pointer is still where it was
    EXPECT_EQ(form_->state().boardMoves, 0) << "a move was played under the panel";
    EXPECT_EQ(form_->state().board, allOnes());
    EXPECT_FALSE(panel.visible()) << "the click did not reach the panel";
    EXPECT_EQ(controls().Picture1[kCellUnderNo].picture(), sprites().normal[1])
        << "the covered cell keeps its hover picture";
    TearDown();
  }
}

// The ranking rises frame by frame over what the window showed, and only
// once it stands is the window composed with the panel and its rows: a
// composition between the frames would show the whole panel at once.
TEST_F(GameWindowTest, APanelRisesFrameByFrameAndIsComposedOnceItStands) {
  open();
  const Rect panel = controls().Picture8->windowRect();
  const auto panelPixels = [&] {
    std::vector<std::uint32_t> pixels;
    for (int y = panel.y + 2; y < panel.y + panel.height; y += 7) {
      for (int x = panel.x + 2; x < panel.x + panel.width; x += 7) {
        pixels.push_back(window().screenPixel(x, y));
      }
    }
    return pixels;
  };
  std::vector<std::vector<std::uint32_t>> frames;
  clock_.setDuringSleep([&] { frames.push_back(panelPixels()); });
  clickControl(*controls().ranking);
  clock_.setDuringSleep(nullptr);
  ASSERT_GT(frames.size(), 10u) << "the reveal ran";
  window().repaintNow();
  const std::vector<std::uint32_t> composed = panelPixels();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_NE(frames[i], composed) << "frame " << i << " shows the panel composed";
  }
}

TEST_F(GameWindowTest, ARevealUnderAnUpperScreenDrawsNothingOverIt) {
  struct Case {
    const char* what;
    int upperKey;  // opens the upper screen
    int lowerKey;  // reveals a panel beneath it
  };
  const Case cases[] = {{"the ranking under the exit screen", keys::kEscape, 'R'},
                        {"the new-game screen under the exit screen", keys::kEscape, keys::kF1 + 1},
                        {"the ranking under the new-game screen", keys::kF1 + 1, 'R'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    startGameWith(allOnes());
    key(c.upperKey);
    // A grid of points over the panels, as the upper screen shows them.
    std::vector<std::pair<int, int>> points;
    for (int y = 30; y < 455; y += 20) {
      for (int x = 30; x < 470; x += 40) points.emplace_back(x, y);
    }
    std::vector<std::uint32_t> upper;
    for (auto [x, y] : points) upper.push_back(window().screenPixel(x, y));
    // Every frame of the reveal is on the screen while the reveal waits.
    int frames = 0;
    int changed = 0;
    clock_.setDuringSleep([&] {
      ++frames;
      for (std::size_t i = 0; i < points.size(); ++i) {
        changed += window().screenPixel(points[i].first, points[i].second) != upper[i];
      }
    });
    key(c.lowerKey);
    clock_.setDuringSleep(nullptr);
    EXPECT_GT(frames, 10) << "the reveal ran";
    EXPECT_EQ(changed, 0) << "pixels of the upper screen were drawn over";
    TearDown();
  }
}

TEST_F(GameWindowTest, TheNewestRowStopsCyclingWhenANewGameHidesTheRanking) {
  open();
  endGameWithARecord();
  clickControl(*controls().ok);
  ASSERT_TRUE(controls().Timer2->enabled());
  clickControl(*controls().newgame);  // no game runs: a new one is dealt
  ASSERT_TRUE(form_->state().gameRunning);
  EXPECT_FALSE(controls().Picture8->visible());
  EXPECT_FALSE(controls().Timer2->enabled());
}

TEST_F(GameWindowTest, AClickAnywhereOnTheRankingClosesIt) {
  open();
  clickControl(*controls().ranking);
  ASSERT_TRUE(controls().Picture8->visible());
  clickControl(controls().Label4[3]);  // on the text of a row
  EXPECT_FALSE(controls().Picture8->visible());
}

// The ranking as the player reads it, from the screen's pixels: every
// row's place, score and date start where the other rows' do, whatever the
// name's letters, and a name too wide for its column is cut before the
// score's.
TEST_F(GameWindowTest, TheRankingStandsInColumnsWhateverTheNames) {
  ScoreRecord stored;
  stored.ranking = defaultRanking(OleDate(clock_.today()));
  stored.ranking.names[0] = "WWWWWWWWWWWWWWW";
  stored.ranking.names[1] = "iiiiiiiiiiiiiii";
  stored.ranking.names[2] =
      "\uFF37\uFF37\uFF37\uFF37\uFF37\uFF37\uFF37\uFF37\uFF37\uFF37"
      "\uFF37\uFF37\uFF37\uFF37\uFF37";  // fullwidth W
  stored.ranking.names[3] = "Ann Lee Zo\u00EB";
  stored.ranking.names[4] = "";
  stored.ranking.scores[0] = 99999999;
  open(stored);
  clickControl(*controls().ranking);
  desktop_->runFor(1000);  // the reveal ends
  ASSERT_TRUE(controls().Picture8->visible());
  // Ink is whatever differs from the panel's picture.
  const PictureRef slate = loadAppPicture("\\media\\ranking.jpg").picture;
  ASSERT_TRUE(slate);
  const Rect panel = controls().Picture8->windowRect();
  const auto inked = [&](int x, int row) {
    const int top = 207 + 24 * row;
    for (int y = top; y < top + 17; ++y) {
      if (window().screenPixel(panel.x + x, panel.y + y) != (slate->at(x, y) & 0xFFFFFF)) return true;
    }
    return false;
  };
  // The first and last inked x of a row between two places of the panel.
  const auto inkSpan = [&](int row, int from, int to) {
    std::pair<int, int> span{-1, -1};
    for (int x = from; x < to; ++x) {
      if (!inked(x, row)) continue;
      if (span.first < 0) span.first = x;
      span.second = x;
    }
    return span;
  };
  const int scoreLeft = kRankingNameLeft + kRankingNameWidth;
  const int dateLeft = kRankingRowsRight - kRankingDateWidth;
  const auto place = [&](int row) { return inkSpan(row, kRankingRowsLeft, kRankingNameLeft); };
  const auto name = [&](int row) { return inkSpan(row, kRankingNameLeft, scoreLeft); };
  const auto score = [&](int row) { return inkSpan(row, scoreLeft, dateLeft); };
  const auto date = [&](int row) { return inkSpan(row, dateLeft, kRankingRowsRight + 20); };
  for (int row = 0; row < kRankingSize; ++row) {
    SCOPED_TRACE("row " + std::to_string(row) + ": " + stored.ranking.names[row]);
    // Digits differ in their ink by a pixel, never by a letter.
    EXPECT_NEAR(place(row).second, place(7).second, 1) << "the places' right ends";
    EXPECT_NEAR(score(row).first, score(7).first, 1) << "the scores' left ends";
    EXPECT_NEAR(score(row).second, score(7).second, 1) << "the scores' right ends";
    EXPECT_EQ(date(row), date(7)) << "the dates, all of today";
    ASSERT_GE(score(row).first, 0);
    // Whole, not cut at the left of their columns.
    EXPECT_GT(score(row).first, scoreLeft + 2);
    EXPECT_GT(date(row).first, dateLeft + 2);
    EXPECT_LE(date(row).second, kRankingRowsRight) << "the date ends within the slate";
    if (row == 4) {
      EXPECT_EQ(name(row).first, -1) << "an empty name";
    } else {
      EXPECT_NEAR(name(row).first, name(7).first, 2) << "the names' left ends";
      EXPECT_LT(name(row).second, score(row).first - 4) << "a gap before the score";
    }
  }
  // (The fullwidth letters are cut only where the font has them; either
  // way they keep out of the score's column, as checked above.)
  EXPECT_NE(controls().Label4[0].text().find("\u2026"), std::string::npos)
      << "cut, and said so: " << controls().Label4[0].text();
  EXPECT_EQ(controls().Label4[1].text(), stored.ranking.names[1]) << "narrow letters fit whole";
  EXPECT_EQ(controls().Label4[3].text(), stored.ranking.names[3]);
}

TEST_F(GameWindowTest, TheCoverPanelDealsWheneverItsPictureAsksForAClick) {
  // After a confirmed name: the ready picture.
  open();
  endGameWithARecord();
  clickControl(*controls().ok);
  clickControl(*controls().ranking);  // closes the ranking over the cover
  ASSERT_TRUE(controls().Picture7->shown());
  clickControl(*controls().Picture7);
  EXPECT_TRUE(form_->state().gameRunning) << "after ok";
  TearDown();

  // A cleared board, the next board, then a game over without a record.
  open();
  Board pair{};
  pair[0] = {1, 1};
  startGameWith(pair);
  clickCell(0);
  clickControl(*controls().Picture7);  // the next board
  Board lone{};
  lone[0] = {1, 1, 3};
  form_->state().board = lone;
  form_->state().score = 0;  // far from the ranking
  clickCell(0);
  ASSERT_FALSE(form_->state().gameRunning);
  ASSERT_FALSE(controls().Text1->visible()) << "no record with this score";
  clickControl(*controls().Picture7);
  EXPECT_TRUE(form_->state().gameRunning) << "after a game over";
}

// The end picture rises from the bottom, its button first: a click on it
// while the rest rises is the player's click for the next board, taken once
// the picture stands, not lost to the cover that was not yet listening.
TEST_F(GameWindowTest, AClickWhileTheClearedBoardsPictureRisesDealsTheNextBoard) {
  open();
  Board pair{};
  pair[0] = {1, 1};
  startGameWith(pair);
  clickCell(0);
  clickControl(*controls().Picture7);  // the second board, dealt by the cover
  form_->state().board = pair;
  bool clicked = false;
  clock_.setDuringSleep([&] {
    if (clicked || !controls().Picture7->visible()) return;
    const Rect cover = controls().Picture7->windowRect();
    test_input::click(window(), float(cover.x + cover.width / 2),
                      float(cover.y + cover.height - 40));
    clicked = true;
  });
  clickCell(0);
  clock_.setDuringSleep(nullptr);
  ASSERT_TRUE(clicked) << "the picture rose without a wait";
  EXPECT_EQ(form_->state().boardsCleared, 2);
  EXPECT_FALSE(controls().Picture7->visible()) << "the next board is dealt and in play";
  EXPECT_TRUE(areOK(form_->state().board));
}

TEST_F(GameWindowTest, AClickBesideTheNameBoxKeepsTheNameEntry) {
  open();
  endGameWithARecord();
  test_input::typeText(window(), "Ann");
  click(40, 40);                                           // on the congratulation picture
  click(float(cellLeft(0) + 12), float(cellTop(0) + 12));  // a second click on the last group
  EXPECT_FALSE(form_->state().gameRunning);
  EXPECT_TRUE(controls().Text1->shown());
  EXPECT_EQ(controls().Text1->text(), "Ann");
  EXPECT_EQ(window().focus(), controls().Text1);
}

// The exit screen says that the game in play will be kept, when one is.
TEST_F(GameWindowTest, TheExitScreenSaysWhenTheGameInPlayWillBeKept) {
  open();
  clickControl(*controls().iexit);
  EXPECT_FALSE(controls().gameKept->shown()) << "no game yet";
  clickControl(*controls().no);
  clickControl(*controls().Picture7);  // a game
  clickControl(*controls().iexit);
  EXPECT_TRUE(controls().gameKept->shown());
  EXPECT_EQ(controls().gameKept->text(), words::kGameKept);
}

// A name typed past the box's width and shortened again shows as much as
// fits: the same pixels as the shorter name typed at once.
TEST_F(GameWindowTest, TheNameBoxScrollsBackWhenTheNameShrinks) {
  const auto boxPixels = [this] {
    const Rect box = controls().Text1->windowRect();
    std::vector<std::uint32_t> pixels;
    for (int y = box.y; y < box.bottom(); ++y) {
      for (int x = box.x; x < box.right(); ++x) pixels.push_back(window().screenPixel(x, y));
    }
    return pixels;
  };
  open();
  endGameWithARecord();
  test_input::typeText(window(), "Ann Lee Zo\u00eb");
  run();
  const auto whole = boxPixels();
  TearDown();

  open();
  endGameWithARecord();
  test_input::typeText(window(), "Ann Lee Zo\u00ebWWWW");
  run();
  ASSERT_NE(boxPixels(), whole) << "the longer name is scrolled";
  for (int i = 0; i < 4; ++i) key(keys::kBackspace);
  EXPECT_EQ(controls().Text1->text(), "Ann Lee Zo\u00eb");
  EXPECT_EQ(boxPixels(), whole);
}

// Every way out of the name box keeps the name typed in it, as `ok` does,
// and none gives the new result the name of the one it pushed out.
enum class WayOut {
  kOk,
  kReturn,
  kNewGame,
  kRanking,
  kExitAndYes,
  kExitNoThenYes,
  kWindowClose,
  kSessionEnd
};

struct WayOutCase {
  const char* name;
  WayOut how;
  const char* typed;
  const char* kept;
};

void PrintTo(const WayOutCase& c, std::ostream* os) { *os << c.name; }

class NameBoxWayOutTest : public GameWindowTest,
                          public ::testing::WithParamInterface<WayOutCase> {};

TEST_P(NameBoxWayOutTest, KeepsTheTypedNameAsOkWould) {
  const WayOutCase& c = GetParam();
  open();
  endGameWithARecord();
  const int pos = form_->state().recordPos;
  const int32_t result = form_->record().ranking.scores[pos];
  test_input::typeText(window(), c.typed);
  run();
  switch (c.how) {
    case WayOut::kOk:
      clickControl(*controls().ok);
      break;
    case WayOut::kReturn:
      key(keys::kEnter);
      break;
    case WayOut::kNewGame:
      clickControl(*controls().newgame);
      EXPECT_TRUE(form_->state().gameRunning) << "the new game starts";
      break;
    case WayOut::kRanking:
      clickControl(*controls().ranking);
      EXPECT_TRUE(controls().Picture8->shown()) << "the ranking opens";
      EXPECT_TRUE(controls().Timer2->enabled()) << "with the new row cycling";
      break;
    case WayOut::kExitAndYes:
      leave(Leaving::kExitAndKeyY);
      break;
    case WayOut::kExitNoThenYes:
      clickControl(*controls().close);
      clickControl(*controls().no);
      ASSERT_EQ(controls().Text1->text(), c.typed) << "back at the name box";
      ASSERT_EQ(window().focus(), controls().Text1);
      clickControl(*controls().iexit);
      clickControl(*controls().yes);
      break;
    case WayOut::kWindowClose:
      leave(Leaving::kWindowClose);
      break;
    case WayOut::kSessionEnd:
      leave(Leaving::kSessionEnd);
      break;
  }
  EXPECT_FALSE(controls().Text1->visible());
  EXPECT_EQ(form_->record().ranking.names[pos], c.kept);
  if (window().isOpen()) {
    // On the disk at once, not only when the program ends.
    const ScoreRecord now = loadSCO(recordFile(), ScoreRecord{}, OleDate(clock_.today()));
    EXPECT_EQ(now.ranking.scores[pos], result);
    EXPECT_EQ(now.ranking.names[pos], c.kept);
    test_input::closeRequest(window());
    run();
  }
  ASSERT_FALSE(window().isOpen());
  const ScoreRecord read = loadSCO(recordFile(), ScoreRecord{}, OleDate(clock_.today()));
  EXPECT_EQ(read.ranking.scores[pos], result);
  EXPECT_EQ(read.ranking.names[pos], c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, NameBoxWayOutTest,
    ::testing::Values(WayOutCase{"Ok", WayOut::kOk, "Ann Lee", "Ann Lee"},
                      WayOutCase{"ReturnWithNoName", WayOut::kReturn, "", "Bomb"},
                      WayOutCase{"NewGame", WayOut::kNewGame, "Pending", "Pending"},
                      WayOutCase{"Ranking", WayOut::kRanking, "Zoë", "Zoë"},
                      WayOutCase{"ExitAndYes", WayOut::kExitAndYes, "Ann Lee", "Ann Lee"},
                      WayOutCase{"ExitNoThenYes", WayOut::kExitNoThenYes, "Zoë", "Zoë"},
                      WayOutCase{"WindowClose", WayOut::kWindowClose, "Ann Lee", "Ann Lee"},
                      WayOutCase{"SessionEndWithNoName", WayOut::kSessionEnd, "", "Bomb"}),
    testing::CaseName());

}  // namespace
}  // namespace kirrik
