#pragma once
// The game state that lives beside the board for the whole run: a plain,
// copyable value. The sequences that change it are in rules/play.h.
#include <cstdint>

#include "rules/board.h"

namespace kirrik {

// How the board that ended last was scored, in points of the score: what its
// moves earned, and what its end added (the clear bonus, positive) or took
// (the penalty for the bubbles left, negative).
struct BoardAccount {
  int64_t moves = 0;
  int64_t end = 0;
  bool cleared = false;
  int64_t total() const { return moves + end; }
  bool operator==(const BoardAccount&) const = default;
};

struct GameState {
  Board board{};      // all zeros until the first deal
  Board undoBoard{};  // the board before the last move (or as dealt, or as the game ended)
  int32_t score = 0;
  int32_t undoScore = 0;  // the score that belongs to undoBoard
  int16_t boardsCleared = 0;
  int16_t boardMoves = 0;  // moves on the current board, undone ones included
  bool gameRunning = false;
  bool modeFlag = false;    // true: the unranked mode (more bombs, no ranking)
  int16_t blastBombs = 0;   // bombs of the last chain
  int16_t blastOthers = 0;  // bubbles the last chain destroyed
  bool newRecord = false;   // the last game entered the ranking
  int16_t recordPos = 0;    // where it entered (0 = best)
  int16_t musicTrack = 0;   // music of the current board, 1 to 3 (0 before the first game)

  // The score when the current board was dealt, and the account of the
  // board that ended last.
  int32_t boardStartScore = 0;
  BoardAccount account{};

  bool operator==(const GameState&) const = default;
};

// Stores the game mode chosen on the title screen.
inline void ChuShiHuaGame(GameState& state, bool unranked) { state.modeFlag = unranked; }

// Saves the board and the score for undo.
inline void BisA(GameState& state) {
  state.undoBoard = state.board;
  state.undoScore = state.score;
}

// Puts the saved board and score back.
inline void AisB(GameState& state) {
  state.board = state.undoBoard;
  state.score = state.undoScore;
}

}  // namespace kirrik
