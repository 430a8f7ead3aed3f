#include "rules/click.h"

#include <cassert>

#include "rules/animation.h"
#include "rules/blast.h"
#include "rules/board.h"
#include "rules/play.h"
#include "rules/scoring.h"

namespace kirrik {
namespace {

// Removes what the cell's move removes, with its points, sound and pop.
ClickResult play(GameState& state, int row, int column, const Ports& ports) {
  ClickResult result;
  const int16_t code = state.board[row][column];
  const bool partner = oneOK(state.board, row, column);
  if (!partner && code != cellBomb) {
    // Empty cells cannot be clicked in the game; here they give slot 20.
    result.sound = static_cast<int16_t>(20 + code);
    ports.sound.PlayEffect(result.sound);
    return result;
  }
  countOne(state.boardMoves);
  BisA(state);
  if (!partner) {
    result.outcome = ClickOutcome::kSingleBlast;
    result.bombs = 1;
    result.others = singleBlast(state.board, row, column);
    addPoints(state.score, singleBlastPoints(result.others));
    result.sound = 5;
  } else if (code == cellBomb) {
    result.outcome = ClickOutcome::kChain;
    state.blastBombs = 0;
    state.blastOthers = 0;
    BooM(state.board, state.undoBoard, row, column, state.blastBombs, state.blastOthers);
    addPoints(state.score, chainPoints(state.blastBombs, state.blastOthers));
    result.bombs = state.blastBombs;
    result.others = state.blastOthers;
    result.sound = chainSoundSlot(state.blastBombs);
  } else {
    result.outcome = ClickOutcome::kGroup;
    result.tally = markGroup(state.board, row, column);
    addPoints(state.score, groupPoints(result.tally));
    result.sound = code;
  }
  ports.sound.PlayEffect(result.sound);
  dongHua(state, code, ports);
  return result;
}

}  // namespace

ClickResult clickCell(GameState& state, int k, const Ports& ports) {
  assert(k >= 0 && k < kCellCount);
  ports.view.setCellsEnabled(false);
  ClickResult result = play(state, k / kBoardSide, k % kBoardSide, ports);
  seaAll(state.board, ports.view);
  if (!areOK(state.board)) {
    const int left = bubblesLeft(state.board);
    if (left > 0) {
      addPoints(state.score, leftoverPenalty(left));
      BisA(state);
      ports.view.showA();
      GameOver(state, ports);
      result.end = BoardEnd::kOver;
    } else {
      YouWin(state, ports);
      result.end = BoardEnd::kCleared;
    }
  }
  ports.view.setCellsEnabled(true);
  return result;
}

}  // namespace kirrik
