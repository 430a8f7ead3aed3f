// A game kept and read back plays on exactly as the game it was taken from:
// seeded games cut after every step, each copy played on to the end beside
// the original.
#include <gtest/gtest.h>

#include <vector>

#include "resume/game_file.h"
#include "rules/click.h"
#include "rules/history.h"
#include "rules/play.h"
#include "rules/random.h"
#include "rules/silent_ports.h"
#include "rules/solver.h"

namespace kirrik {
namespace {

// One step of play: a click on a cell, an undo, or the next board dealt
// from a seed.
struct Step {
  enum Kind { kClick, kUndo, kNext } kind;
  int value = 0;
};

// The game as the window holds it: the state, the cover's stage and, in the
// unranked mode, the history its undo and redo step through.
struct Snapshot {
  GameState state;
  KeptStage stage;
  MoveHistory history;
};

Snapshot play(Snapshot position, const Step& step) {
  SeededRandom random(step.kind == Step::kNext ? uint64_t(step.value) : 0);
  SilentPorts silent(random);
  switch (step.kind) {
    case Step::kClick:
      if (playMove(position.state, position.history, step.value, silent.ports()).end ==
          BoardEnd::kCleared) {
        position.stage = KeptStage::kBoardCleared;
      }
      break;
    case Step::kUndo:
      if (position.state.modeFlag) {
        stepBack(position.state, position.history, silent.ports());
        // Undo from a cleared board puts the board back in play.
        position.stage = KeptStage::kPlaying;
      } else {
        undoMove(position.state, silent.ports());
      }
      break;
    case Step::kNext:
      nextBoard(position.state, silent.ports());
      position.stage = KeptStage::kPlaying;
      break;
  }
  return position;
}

// A game played on from `start` to its end (or 300 steps): the steps and the
// position after each. Moves go to a seeded choice among the distinct
// moves; every fifth step is an undo (in the unranked mode a step back
// through the board's history), which the copies must take back exactly as
// the original does.
void playOn(Snapshot position, uint64_t seed, std::vector<Step>& steps,
            std::vector<Snapshot>& positions) {
  positions.push_back(position);
  SeededRandom player(seed);
  while (position.state.gameRunning && steps.size() < 300) {
    Step step{Step::kClick};
    if (position.stage == KeptStage::kBoardCleared) {
      step = {Step::kNext, int(steps.size())};
    } else if (steps.size() % 5 == 4) {
      step = {Step::kUndo};
    } else {
      const std::vector<int> moves = distinctMoves(position.state.board);
      step.value = moves.empty() ? 0 : moves[size_t(player.uniform() * double(moves.size()))];
    }
    position = play(position, step);
    steps.push_back(step);
    positions.push_back(position);
  }
}

// A game dealt from a seed; with `easy`, its first board is only a few
// pairs instead, which random play clears, so that the cuts also fall on
// cleared boards and next boards.
Snapshot startOf(uint64_t seed, bool unranked, bool easy) {
  SeededRandom dealer(seed);
  SilentPorts silent(dealer);
  Snapshot position{{}, KeptStage::kPlaying, {}};
  ChuShiHuaGame(position.state, unranked);
  startGame(position.state, silent.ports());
  if (easy) {
    position.state.board = {};
    for (int16_t code = 1; code <= 4; ++code) {
      position.state.board[0][2 * code - 2] = position.state.board[0][2 * code - 1] = code;
    }
    BisA(position.state);
  }
  return position;
}

TEST(ResumedPlayTest, AKeptGamePlaysOnExactlyAsTheOriginal) {
  int clearedCuts = 0;
  for (const bool unranked : {false, true}) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      std::vector<Step> steps;
      std::vector<Snapshot> positions;
      playOn(startOf(seed, unranked, seed == 1), seed + 100, steps, positions);
      for (size_t cut = 0; cut < steps.size(); ++cut) {
        const Snapshot& original = positions[cut];
        if (!original.state.gameRunning) break;
        clearedCuts += original.stage == KeptStage::kBoardCleared;
        const GameFileRead read = decodeGame(
            encodeGame({original.state, original.stage, original.history}), unranked);
        ASSERT_TRUE(read.game) << read.refusal;
        Snapshot copy{read.game->state, read.game->stage, read.game->history};
        ASSERT_EQ(copy.state, original.state) << "seed " << seed << " cut " << cut;
        ASSERT_EQ(copy.history, unranked ? original.history : MoveHistory{}) << "cut " << cut;
        for (size_t i = cut; i < steps.size(); ++i) {
          copy = play(copy, steps[i]);
          ASSERT_EQ(copy.state, positions[i + 1].state)
              << "seed " << seed << " cut after " << cut << " steps, step " << i;
          ASSERT_EQ(copy.stage, positions[i + 1].stage);
        }
      }
    }
  }
  EXPECT_GT(clearedCuts, 0) << "some cuts fall on a cleared board";
}

}  // namespace
}  // namespace kirrik
