/*
 * Decides and scores a move without frames. markMove sorts a click into a lone bubble, a single
 * bomb blast, a bomb chain or a colour group, marks the removed cells with cellMarked, adds the
 * points and picks the sound. Its callers differ in how the marked cells go: clickCell animates
 * them, applyMove empties and settles them at once, and previewMove only reads them on a copy.
 */
#include "rules/move.h"

#include <cassert>

#include "rules/blast.h"
#include "rules/effect_slots.h"
#include "rules/scoring.h"

namespace kirrik {

ClickResult markMove(GameState& state, int row, int column) {
  ClickResult result;
  const int16_t code = state.board[row][column];
  const bool partner = oneOK(state.board, row, column);
  // A lone bubble counts no move, saves no undo and leaves the board as it is; only the sound is
  // set.
  if (!partner && code != cellBomb) {
    result.sound = noPartnerEffect(code);
    return result;
  }
  // The undo copy is saved before any marking, because BooM reads undoBoard to decide which bombs
  // blast their whole 3x3 block.
  countOne(state.boardMoves);
  BisA(state);
  if (!partner) {
    result.outcome = ClickOutcome::kSingleBlast;
    result.bombs = 1;
    result.others = singleBlast(state.board, row, column);
    addPoints(state.score, singleBlastPoints(result.others));
    result.sound = kEffectShortChain;
  } else if (code == cellBomb) {
    result.outcome = ClickOutcome::kChain;
    // BooM only adds to the counters, so they start at zero.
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
    result.sound = groupEffect(code);
  }
  return result;
}

BoardEnd boardEnd(const Board& board) {
  // While a move remains, the board goes on. With none left, remaining pieces mean game over and
  // no pieces mean the board is cleared.
  if (areOK(board)) return BoardEnd::kNone;
  return bubblesLeft(board) > 0 ? BoardEnd::kOver : BoardEnd::kCleared;
}

ClickResult applyMove(GameState& state, int k) {
  assert(k >= 0 && k < cellCount);
  ClickResult result = markMove(state, cellRow(k), cellColumn(k));
  if (result.outcome != ClickOutcome::kLoneBubble) {
    // Without the animation, the marked cells go straight to empty, which lets MoveSpace run.
    moveOne(state.board, cellEmpty);
    MoveSpace(state.board);
  }
  result.end = boardEnd(state.board);
  return result;
}

MovePreview previewMove(const GameState& state, int k) {
  assert(k >= 0 && k < cellCount);
  // Marking a copy leaves the caller's state untouched.
  GameState copy = state;
  const ClickResult result = markMove(copy, cellRow(k), cellColumn(k));
  MovePreview preview;
  if (result.outcome == ClickOutcome::kLoneBubble) return preview;
  for (int cell = 0; cell < cellCount; ++cell) {
    if (codeAt(copy.board, cell) == cellMarked)
      preview.cells.push_back(cell);
  }
  // The points are the copy's score gain, taken in 64 bits.
  preview.points = displayPoints(int64_t{copy.score} - state.score);
  return preview;
}

std::vector<int> cellsRemovedBy(const GameState& state, int k) {
  return previewMove(state, k).cells;
}

}  // namespace kirrik
