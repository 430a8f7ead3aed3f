// The real program on Xvfb, played as a player plays it: only real X input,
// only what the screen shows.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <iostream>
#include <string>

#include "rules/scoring.h"
#include "tests/e2e/game_session.h"
#include "tools/kirrik-sim/sim.h"

namespace kirrik::e2e {
namespace {

// A ranking that every result enters first: its eight results lie below
// anything a game can score (a top score of 0 would bring in the defaults).
ScoreRecord rankingBelowEveryResult() {
  ScoreRecord record;
  for (int i = 0; i < kRankingSize; ++i) {
    record.ranking.scores[i] = -2'000'000'000;
    record.ranking.dates[i] = 46000;
    record.ranking.names[i] = "Seed";
  }
  return record;
}

// One board played with kirrik-sim beside the screen: the sim is given the
// board read after the deal and every click made on the screen.
class BoardOnTheSide {
 public:
  explicit BoardOnTheSide(const Board& dealt) : sim_(false) {
    sim_.readLine("board");
    std::string text = boardText(dealt);
    for (std::size_t start = 0; start < text.size(); start = text.find('\n', start) + 1) {
      sim_.readLine(text.substr(start, text.find('\n', start) - start));
    }
  }
  // The end the click on `index` gives: "none", "cleared" or "over".
  std::string click(int index) {
    const auto answer = sim_.readLine("click " + std::to_string(index / kBoardSide) + " " +
                                      std::to_string(index % kBoardSide));
    for (const char* end : {"cleared", "over"}) {
      if (answer &&
          answer->json.find(std::string("\"end\":\"") + end + "\"") != std::string::npos) {
        return end;
      }
    }
    return "none";
  }
  const GameState& state() const { return sim_.state(); }

 private:
  Simulator sim_;
};

TEST(Game, APlayedRankedGameEntersItsRecordAndLeavingKeepsIt) {
  GameSession session;
  ASSERT_FALSE(saveSCO(session.recordFile(), rankingBelowEveryResult()));
  const auto program = session.start();
  bool sawTitle = false;
  const auto place = session.reachGameWindow(*program, &sawTitle);
  ASSERT_TRUE(place) << session.output();
  EXPECT_TRUE(sawTitle) << "the program did not open on its title screen";

  ASSERT_TRUE(session.waitForPanel(*place, "ready.jpg", 0.9));
  session.click(*place, kCoverMiddle);
  int32_t score = 0;
  int16_t boardsCleared = 0;
  int moves = 0;
  for (std::string end = "cleared"; end == "cleared";) {
    std::string why;
    auto ready = session.waitUntilReady(*place, std::nullopt, &why);
    ASSERT_TRUE(ready) << "no dealt board that takes clicks: " << why;
    BoardOnTheSide sim(ready->board);
    for (end = "none"; end == "none";) {
      const Board before = sim.state().board;
      const int cell = ready->move;
      end = sim.click(cell);
      session.clickCell(*place, cell);
      ++moves;
      if (end != "none") break;
      ready = session.waitUntilReady(*place, sim.state().board, &why);
      ASSERT_TRUE(ready) << "move " << moves << ", cell " << cell << ", from\n"
                         << boardText(before) << "the rules give\n"
                         << boardText(sim.state().board) << why;
    }
    score += sim.state().score;
    if (end == "cleared") {
      ++boardsCleared;
      ASSERT_TRUE(session.waitForPanel(*place, "youwin.jpg"));
      session.click(*place, kCoverMiddle);
    }
  }
  std::cout << moves << " moves, " << boardsCleared << " boards cleared, score " << score << '\n';

  // The result enters the ranking first: the name entry comes up.
  ASSERT_TRUE(session.waitForPanel(*place, "congratulation.jpg", 0.7));
  const auto okShown = loadOrThrow(sourceFile("data/media/ok0.gif"));
  ASSERT_TRUE(waitFor(
      [&] { return likeness(session.shoot(*place, "name entry"), kNameOk.place, *okShown) > 0.9; },
      kStepLimit))
      << "no name entry";
  // The space in the name also minimises the window, as Space does whatever
  // has the focus; the player shows it again and the name is there.
  const std::string name = "Zo\u00eb Player";
  session.server().focus(session.server().windowsOf(program->pid()).at(0).id);
  session.server().type(name);
  ASSERT_TRUE(waitFor(
      [&] {
        return shareOf(session.shoot(*place, "name typed"), kNameBox, kNameBoxColour) < 0.9 &&
               session.restores() > 0;
      },
      kStepLimit))
      << (session.restores() > 0 ? "the name typed does not show"
                                 : "the space did not minimise the window");
  ASSERT_TRUE(session.clickButton(*place, kNameOk));

  // The ranking panel shows, its newest row (the first) in its colour cycle.
  ASSERT_TRUE(session.waitForPanel(*place, "ranking.jpg", 0.6));
  const Rect firstRow{119, 230, 300, 20};
  std::optional<Shot> earlier;
  EXPECT_TRUE(waitFor(
      [&] {
        Shot row = session.shoot(*place, "ranking").part(firstRow);
        const bool changed = earlier && earlier->pixels != row.pixels;
        earlier = std::move(row);
        return changed;
      },
      kStepLimit))
      << "the first row of the ranking does not change colour";

  // close, then yes: the program ends well and the file holds the result.
  ASSERT_TRUE(session.clickButton(*place, kCloseButton));
  ASSERT_TRUE(session.waitForPanel(*place, "areyousuretoquit.jpg"));
  ASSERT_TRUE(session.clickButton(*place, kExitYes));
  const auto ending = program->waitForEnd(kStepLimit);
  ASSERT_TRUE(ending) << "the program did not end after yes";
  EXPECT_EQ(ending->exitCode, 0) << ending->describe() << '\n' << session.output();
  const auto saved = session.readRecord();
  EXPECT_TRUE(saved.whole);
  EXPECT_EQ(saved.record.ranking.names[0], name);
  EXPECT_EQ(saved.record.ranking.scores[0], displayValue(score, boardsCleared));
  EXPECT_EQ(saved.record.ranking.names[1], "Seed");
}

TEST(Game, ASecondCopyEndsAtOnceWithoutAWindow) {
  GameSession session;
  const auto first = session.start();
  ASSERT_TRUE(session.reachGameWindow(*first)) << session.output();
  const auto second = session.start();
  bool windowShown = false;
  waitFor(
      [&] {
        windowShown = windowShown || session.windowOf(*second).has_value();
        return !second->running();
      },
      kStartLimit);
  ASSERT_FALSE(second->running()) << "a second copy runs beside the first";
  EXPECT_FALSE(windowShown) << "the second copy showed a window";
  EXPECT_TRUE(first->running());
}

// SIGTERM, and SIGHUP (a closed terminal, a dropped remote session), which
// ends the program in the same way; a SIGPIPE before it changes nothing.
class EndingBySignal : public ::testing::TestWithParam<int> {};

TEST_P(EndingBySignal, DuringAGameSavesTheRecord) {
  GameSession session;
  const auto program = session.start();
  const auto place = session.reachGameWindow(*program);
  ASSERT_TRUE(place) << session.output();
  ASSERT_TRUE(session.waitForPanel(*place, "ready.jpg", 0.9));
  session.click(*place, kCoverMiddle);
  std::string why;
  const auto ready = session.waitUntilReady(*place, std::nullopt, &why);
  ASSERT_TRUE(ready) << why;
  BoardOnTheSide sim(ready->board);
  sim.click(ready->move);
  session.clickCell(*place, ready->move);
  ASSERT_TRUE(session.waitUntilReady(*place, sim.state().board, &why)) << why;

  program->signal(SIGPIPE);
  program->signal(GetParam());
  const auto ending = program->waitForEnd(kStepLimit);
  ASSERT_TRUE(ending) << strsignal(GetParam()) << " did not end the program";
  EXPECT_EQ(ending->exitCode, 0) << ending->describe() << '\n' << session.output();
  const auto saved = session.readRecord();
  EXPECT_TRUE(saved.whole) << "no whole record file at " << session.recordFile();
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingBySignal, ::testing::Values(SIGTERM, SIGHUP));

}  // namespace
}  // namespace kirrik::e2e
