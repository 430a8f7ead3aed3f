#include "rules/history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/board.h"
#include "rules/play.h"
#include "rules/scoring.h"
#include "rules/solver.h"
#include "tests/rules/fakes.h"

namespace kirrik {
namespace {

using testing::boardOf;
using testing::only;

// What a step must bring back: the position and the counts beside the board.
struct Seen {
  Position position;
  std::vector<std::string> captions;
  bool running;
};

Seen seen(const testing::Rig& rig) {
  return {positionOf(rig.state),
          {std::begin(rig.view.captions), std::end(rig.view.captions)},
          rig.state.gameRunning};
}

void expectSame(const Seen& got, const Seen& want) {
  EXPECT_EQ(got.position.board, want.position.board);
  EXPECT_EQ(got.position.score, want.position.score);
  EXPECT_EQ(got.position.boardMoves, want.position.boardMoves);
  EXPECT_EQ(got.position.boardsCleared, want.position.boardsCleared);
  EXPECT_EQ(got.captions, want.captions);
  EXPECT_EQ(got.running, want.running);
}

// An unranked game on the board, its counts shown as after a deal.
void unrankedOn(testing::Rig& rig, const Board& board) {
  ChuShiHuaGame(rig.state, true);
  rig.playOn(board);
  rig.state.score = 40;
  rig.state.boardStartScore = 40;
  rig.state.musicTrack = 2;
  seaAll(rig.state.board, rig.view);
}

// Plays the lowest move until the board ends, and returns what was seen
// before the first move and after each.
std::vector<Seen> playOut(testing::Rig& rig, MoveHistory& history) {
  std::vector<Seen> steps{seen(rig)};
  while (boardEnd(rig.state.board) == BoardEnd::kNone) {
    playMove(rig.state, history, distinctMoves(rig.state.board).front(), rig.ports());
    steps.push_back(seen(rig));
  }
  return steps;
}

// Undo walks back through every move of the board to the deal, from the end
// of the board (cleared, or a game over, which runs again), and redo walks
// forward to the same end.
TEST(HistoryTest, StepsBackToTheDealAndForwardToTheEnd) {
  struct Case {
    const char* what;
    Board board;
    BoardEnd end;
  };
  const Case cases[] = {
      {"cleared", boardOf({"1234", "1234"}), BoardEnd::kCleared},
      {"game over", boardOf({"3", "1", "1", "2"}), BoardEnd::kOver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Rig rig;
    unrankedOn(rig, c.board);
    MoveHistory history;
    const std::vector<Seen> steps = playOut(rig, history);
    ASSERT_EQ(boardEnd(rig.state.board), c.end);
    ASSERT_GE(steps.size(), 2u);

    rig.log.clear();
    for (size_t i = steps.size() - 1; i-- > 0;) {
      stepBack(rig.state, history, rig.ports());
      expectSame(seen(rig), steps[i]);
    }
    // The first step back put the board in play again.
    const testing::Log reopened = only(rig.log, {"cover", "music", "twinkle"});
    if (c.end == BoardEnd::kOver) {
      EXPECT_EQ(reopened, (testing::Log{"cover hidden", "cover off", "music 2", "twinkle on"}));
    } else {
      EXPECT_EQ(reopened, (testing::Log{"cover hidden", "cover off"}));
    }
    const Seen atDeal = seen(rig);
    stepBack(rig.state, history, rig.ports());  // nothing before the deal
    expectSame(seen(rig), atDeal);

    for (size_t i = 1; i < steps.size(); ++i) {
      stepForward(rig.state, history, rig.ports());
      expectSame(seen(rig), steps[i]);
    }
    const Seen atEnd = seen(rig);
    stepForward(rig.state, history, rig.ports());  // nothing after the last move
    expectSame(seen(rig), atEnd);
  }
}

TEST(HistoryTest, ANewMoveDropsRedoAndTheSameMoveKeepsIt) {
  testing::Rig rig;
  // Four columns of pairs: each is a move of its own.
  unrankedOn(rig, boardOf({"1234", "1234"}));
  MoveHistory history;
  playMove(rig.state, history, 0, rig.ports());
  playMove(rig.state, history, 0, rig.ports());
  const Seen afterTwo = seen(rig);
  stepBack(rig.state, history, rig.ports());
  stepBack(rig.state, history, rig.ports());

  // Playing the move that was undone is a step forward: the second move
  // can still be played forward.
  playMove(rig.state, history, 0, rig.ports());
  stepForward(rig.state, history, rig.ports());
  expectSame(seen(rig), afterTwo);

  // Another move drops it.
  stepBack(rig.state, history, rig.ports());
  const GameState before = rig.state;
  playMove(rig.state, history, 2, rig.ports());
  const Seen afterOther = seen(rig);
  EXPECT_NE(afterOther.position.board, before.board);
  stepForward(rig.state, history, rig.ports());
  expectSame(seen(rig), afterOther);
  stepBack(rig.state, history, rig.ports());
  EXPECT_EQ(rig.state.board, before.board);
}

// A board dealt since (or the ranked undo) leaves the history behind: undo
// never reaches back into another board.
TEST(HistoryTest, ANewBoardLeavesTheHistoryBehind) {
  testing::Rig rig;
  unrankedOn(rig, boardOf({"1234", "1234"}));
  MoveHistory history;
  playMove(rig.state, history, 0, rig.ports());
  const Board dealt = boardOf({"1122"});
  rig.playOn(dealt);
  stepBack(rig.state, history, rig.ports());
  EXPECT_EQ(rig.state.board, dealt);
  EXPECT_FALSE(history.canUndo(positionOf(rig.state)));
}

// The account of the board that ended: its moves' points, then the bonus or
// the penalty, from the score the board was dealt with.
TEST(BoardAccountTest, MovesAndTheEndOfTheBoard) {
  for (const bool cleared : {true, false}) {
    SCOPED_TRACE(cleared ? "cleared" : "game over");
    testing::Rig rig;
    unrankedOn(rig, cleared ? boardOf({"1122"}) : boardOf({"11223"}));
    MoveHistory history;
    playOut(rig, history);
    const BoardAccount& account = rig.state.account;
    EXPECT_EQ(account.cleared, cleared);
    EXPECT_EQ(account.moves, cleared ? 4 + 4 : 4 + 4);
    EXPECT_EQ(account.end, cleared ? clearBonus(2) : leftoverPenalty(1));
    EXPECT_EQ(40 + account.total(), rig.state.score);
  }
}

}  // namespace
}  // namespace kirrik
