/*
 * Checks the game's lifecycle calls (start, board won, game over, next deal and undo) against a
 * testing::Rig, whose ports write each visible step as a text entry in a log. The rig's queued
 * random draws decide the music track and the deals. Checks filter that log by entry prefix with
 * `only`, or count exact entries, so only the steps that matter are compared in order.
 */
#include "rules/play.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "rules/click.h"
#include "rules/deal.h"
#include "tests/rules/fakes.h"

namespace kirrik {
namespace {

using testing::boardOf;
using testing::Log;
using testing::only;

// Counts exact matches only, so "effect 10" does not also count longer entries that start the same
// way; each deal pass plays that effect once.
long countOf(const Log& log, const std::string& entry) {
  return std::count(log.begin(), log.end(), entry);
}

TEST(StartGameTest, ResetsTheGameDealsOnceAndStartsTheTwinkle) {
  testing::Rig rig;
  rig.state.score = 50;
  rig.state.boardsCleared = 4;
  rig.state.boardMoves = 9;
  rig.state.newRecord = true;
  rig.random.queued = {0.0};  // the music draw: 3 - 0 = track 3
  startGame(rig.state, rig.ports());

  EXPECT_EQ(rig.state.musicTrack, 3);
  EXPECT_EQ(rig.state.score, 0);
  EXPECT_EQ(rig.state.boardsCleared, 0);
  EXPECT_EQ(rig.state.boardMoves, 0);
  EXPECT_FALSE(rig.state.newRecord);
  EXPECT_TRUE(rig.state.gameRunning);
  EXPECT_EQ(rig.state.undoBoard, rig.state.board);
  EXPECT_EQ(rig.state.undoScore, 0);
  const Log steps = only(rig.log, {"music", "ranking", "twinkle"});
  EXPECT_EQ(steps, (Log{"music 3", "ranking hidden", "twinkle on"}));
  EXPECT_EQ(countOf(rig.log, "effect 10"), kDealPasses) << "one deal, whatever it holds";
  EXPECT_EQ(rig.log.front(), "music 3");
  EXPECT_EQ(rig.log.back(), "twinkle on");
}

TEST(StartGameTest, TheMusicTrackIsOneToThree) {
  // One draw from each third of [0, 1); the tracks fit 3 minus the whole part of 3r, e.g. 0.34
  // gives 1.02, so track 2.
  for (const auto& [r, track] : {std::pair{0.0, 3}, {0.34, 2}, {0.999, 1}}) {
    testing::Rig rig;
    rig.random.queued = {r};
    startGame(rig.state, rig.ports());
    EXPECT_EQ(rig.state.musicTrack, track);
  }
}

TEST(YouWinTest, CountsTheBoardAndPaysTenPerMove) {
  testing::Rig rig;
  rig.state.gameRunning = true;
  rig.state.score = 100;
  rig.state.boardMoves = 12;
  YouWin(rig.state, rig.ports());
  // Ten per move on the board: 100 + 12 × 10 = 220.
  EXPECT_EQ(rig.state.score, 220);
  // The move count restarts for the next board, while gameRunning stays true because only the next
  // deal follows.
  EXPECT_EQ(rig.state.boardMoves, 0);
  EXPECT_EQ(rig.state.boardsCleared, 1);
  EXPECT_TRUE(rig.state.gameRunning);
  // Its sound, and the cover's click that deals the next board only once
  // the cover is in place.
  EXPECT_EQ(only(rig.log, {"effect", "reveal", "cover"}),
            (Log{"effect 6", "reveal youwin", "cover on"}));
}

// What a game's end does that a player meets: the ranking's check of the
// shown result, the sound, the cover, the name box and the end's music.
Log gameOverSteps(const Log& log) {
  // Entries match by their start, so "music" keeps "music 4" and "name entry" keeps "name entry
  // shown".
  return only(log, {"zgF", "effect", "reveal", "name entry", "cover on", "music"});
}

TEST(GameOverTest, WithoutANewRecord) {
  testing::Rig rig;
  rig.state.gameRunning = true;
  rig.state.score = 1234;
  rig.state.boardsCleared = 2;
  rig.state.recordPos = 3;
  GameOver(rig.state, rig.ports());
  EXPECT_FALSE(rig.state.gameRunning);
  EXPECT_FALSE(rig.state.newRecord);
  // No name entry is expected, and no cover click, because the check reported no record.
  EXPECT_EQ(rig.state.recordPos, 3) << "kept when the check set none";
  // The ranking is checked with the display value, not the raw score: 1234 followed by the last
  // digit of 2 boards gives 12342.
  EXPECT_EQ(gameOverSteps(rig.log),
            (Log{"zgF 12342 ranked", "effect 7", "reveal gameover", "music 4"}));
}

TEST(GameOverTest, ANewRecordOpensTheNameEntry) {
  testing::Rig rig;
  ChuShiHuaGame(rig.state, true);
  rig.state.gameRunning = true;
  rig.state.score = 500;
  rig.state.boardsCleared = 11;
  // The high-score fake reports a new record at position 2, which GameOver must copy into the
  // state.
  rig.highScores.outcome = {true, 2};
  GameOver(rig.state, rig.ports());
  EXPECT_TRUE(rig.state.newRecord);
  EXPECT_EQ(rig.state.recordPos, 2);
  // The name box and the cover's click come once the cover is in place.
  EXPECT_EQ(gameOverSteps(rig.log), (Log{"zgF 5001 unranked", "effect 8", "reveal congratulation",
                                         "name entry shown", "cover on", "music 4"}));
}

TEST(NextBoardTest, DealsAgainUntilTheBoardHasAMove) {
  testing::Rig rig;
  rig.state.gameRunning = true;
  rig.state.score = 300;
  rig.state.boardsCleared = 1;
  // The music draw, then a first deal whose last pass leaves no move.
  rig.random.queued = {0.5};
  for (int pass = 0; pass < kDealPasses; ++pass) {
    for (int r = 0; r <= boardMax; ++r) {
      for (int c = 0; c <= boardMax; ++c) {
        // Codes 1 and 2 alternate like a checkerboard, so no two equal bubbles touch and the first
        // deal has no move.
        rig.random.queued.push_back(testing::drawFor(static_cast<int16_t>((r + c) % 2 + 1), false));
      }
    }
  }
  nextBoard(rig.state, rig.ports());

  EXPECT_EQ(rig.view.redrawn[kDealPasses], testing::noMoveBoard()) << "the first deal";
  // Two full deals are expected: the rejected one and the one kept.
  EXPECT_EQ(countOf(rig.log, "effect 10"), 2 * kDealPasses);
  EXPECT_TRUE(areOK(rig.state.board));
  EXPECT_EQ(rig.state.undoBoard, rig.state.board);
  // The undo point is the new board with the score it starts from.
  EXPECT_EQ(rig.state.undoScore, 300);
  EXPECT_EQ(rig.state.boardsCleared, 1);
  EXPECT_EQ(rig.state.musicTrack, 2);
  EXPECT_EQ(only(rig.log, {"cover off", "effect 13", "music"}),
            (Log{"cover off", "effect 13", "music 2"}));
  EXPECT_EQ(rig.log.back(), "label 4 " + rig.view.captions[4]);
}

TEST(UndoTest, RightAfterADealNothingChanges) {
  testing::Rig rig;
  startGame(rig.state, rig.ports());
  const GameState dealt = rig.state;
  undoMove(rig.state, rig.ports());
  EXPECT_EQ(rig.state.board, dealt.board);
  EXPECT_EQ(rig.state.score, dealt.score);
}

TEST(UndoTest, TakesBackAGroupButNotItsMoveCount) {
  testing::Rig rig;
  const Board start = boardOf({"2244", "1144", "1133"});
  rig.playOn(start);
  clickCell(rig.state, cellNumber(0, 0), rig.ports());
  ASSERT_EQ(rig.state.score, 25);
  rig.log.clear();
  undoMove(rig.state, rig.ports());
  EXPECT_EQ(rig.state.board, start);
  EXPECT_EQ(rig.state.score, 0);
  EXPECT_EQ(rig.state.boardMoves, 1);
  EXPECT_EQ(only(rig.log, {"name", "showA", "label 4"}),
            (Log{"name entry dismissed", "showA", "label 4 PASS"}));

  const GameState once = rig.state;
  undoMove(rig.state, rig.ports());
  // Only one step is kept, so undoing twice returns to the same state.
  EXPECT_EQ(rig.state.board, once.board) << "a second undo changes nothing";
  EXPECT_EQ(rig.state.score, once.score);

  // Clearing the board in four more moves pays for five, the undone one too.
  for (const int k : {cellNumber(0, 0), cellNumber(0, 0), cellNumber(1, 0), cellNumber(0, 0)}) {
    clickCell(rig.state, k, rig.ports());
  }
  ASSERT_EQ(rig.state.boardsCleared, 1);
  // The four further clicks bring boardMoves from 1 to 5, so the clear pays 5 × 10 and the undone
  // group's points are not counted again.
  EXPECT_EQ(rig.state.score, 25 + 4 + 25 + 4 + 5 * 10);
}

TEST(UndoTest, AfterAClearedBoardTheLastMoveAndTheBonusAreLost) {
  testing::Rig rig;
  rig.playOn(boardOf({"11"}));
  clickCell(rig.state, cellNumber(0, 0), rig.ports());
  ASSERT_EQ(rig.state.boardsCleared, 1);
  undoMove(rig.state, rig.ports());
  EXPECT_EQ(rig.state.board, boardOf({"11"}));
  EXPECT_EQ(rig.state.score, 0);
  // The restored board brings back neither the clear bonus nor the count of cleared boards.
  EXPECT_EQ(rig.state.boardsCleared, 1);
}

TEST(UndoTest, AfterTheGameHasEndedDoesNothing) {
  testing::Rig rig;
  // The 33 pair pops and leaves 1212121 with no move, so this single click ends the game.
  rig.playOn(boardOf({"331212121"}));
  clickCell(rig.state, cellNumber(0, 0), rig.ports());
  ASSERT_FALSE(rig.state.gameRunning);
  // A board that differs from the current one, so any restore by undo would show.
  rig.state.undoBoard = boardOf({"55"});  // anything undo could bring back
  const GameState over = rig.state;
  rig.log.clear();
  undoMove(rig.state, rig.ports());
  EXPECT_EQ(rig.state.board, over.board);
  EXPECT_EQ(rig.state.score, over.score);
  EXPECT_TRUE(rig.log.empty()) << "a pending name entry stays on screen";
}

}  // namespace
}  // namespace kirrik
