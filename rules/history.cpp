/*
 * Ties play to the record of positions and clicked cells. playMove takes the position before the
 * click and records only clicks that changed the board. stepBack restores a recorded position with
 * no animation. stepForward plays the recorded cell again through playMove, so that made() sees
 * the same move and advances instead of dropping the moves after it.
 */
#include "rules/history.h"

#include <cassert>

#include "rules/click.h"
#include "rules/play.h"

namespace kirrik {

Position positionOf(const GameState& state) {
  return {state.board, state.score, state.boardMoves, state.boardsCleared};
}

void MoveHistory::made(const Position& before, int k, const Position& after) {
  // When the game does not stand on the recorded position, or the record is empty, the record
  // restarts with `before` as its first position.
  if (!standsOn(before)) {
    positions_.assign(1, before);
    moves_.clear();
    at_ = 0;
  }
  // The step forward counts only when both the cell and the resulting position match the next
  // recorded move.
  if (at_ < moves_.size() && moves_[at_] == k && positions_[at_ + 1] == after) {
    ++at_;
    return;
  }
  // With at_ = 2 and five moves, this keeps positions 0 to 2 and moves 0 and 1, then appends the
  // new move.
  positions_.resize(at_ + 1);
  moves_.resize(at_);
  positions_.push_back(after);
  moves_.push_back(k);
  ++at_;
}

bool MoveHistory::canUndo(const Position& now) const { return at_ > 0 && standsOn(now); }

bool MoveHistory::canRedo(const Position& now) const {
  return at_ < moves_.size() && standsOn(now);
}

const Position& MoveHistory::undo() {
  assert(at_ > 0);
  // The decrement makes at_ point to the position before the move just undone.
  return positions_[--at_];
}

namespace timed {

Sequence playMove(GameState& state, MoveHistory& history, int k, Ports ports, ClickResult* out) {
  const Position before = positionOf(state);
  ClickResult result;
  co_await timed::clickCell(state, k, ports, &result);
  // A lone bubble changed nothing, so it is not recorded.
  if (result.outcome != ClickOutcome::kLoneBubble) history.made(before, k, positionOf(state));
  if (out != nullptr) *out = result;
}

Sequence stepForward(GameState& state, MoveHistory& history, Ports ports) {
  if (!history.canRedo(positionOf(state))) co_return;
  co_await timed::playMove(state, history, history.redoCell(), ports);
}

}  // namespace timed

ClickResult playMove(GameState& state, MoveHistory& history, int k, const Ports& ports) {
  ClickResult result;
  runToEnd(timed::playMove(state, history, k, ports, &result), ports.clock);
  return result;
}

void stepBack(GameState& state, MoveHistory& history, const Ports& ports) {
  if (!history.canUndo(positionOf(state))) return;
  // The end is judged on the board being left, before the restore.
  const bool ended = boardEnd(state.board) != BoardEnd::kNone;
  const Position& back = history.undo();
  state.board = back.board;
  state.score = back.score;
  state.boardMoves = back.boardMoves;
  state.boardsCleared = back.boardsCleared;
  // The ranked undo copy is set to the restored position, so the two stay in step.
  BisA(state);
  if (ended) {
    // The board is in play again: the cover panel goes, and a game that had
    // ended runs again with its board's music.
    ports.view.hideCover();
    ports.view.setCoverEnabled(false);
    // Only a game that had stopped is restarted, and its ranking entry is cleared.
    if (!state.gameRunning) {
      state.gameRunning = true;
      state.newRecord = false;
      ports.sound.PlayMusic(state.musicTrack);
      ports.view.setTwinkleTimer(true);
    }
  }
  ports.view.showA();
  seaAll(state.board, ports.view);
}

void stepForward(GameState& state, MoveHistory& history, const Ports& ports) {
  runToEnd(timed::stepForward(state, history, ports), ports.clock);
}

}  // namespace kirrik
