#pragma once
// The sequences of a game around the moves: its start, the end of a board
// (cleared, or no move left), the next board and undo.
#include <cstdint>

#include "rules/board.h"
#include "rules/game_state.h"
#include "rules/ports.h"

namespace kirrik {

// Writes the count of each code 1 to 5 to its label, "PASS" for none left.
void seaAll(const Board& board, GameView& view);

// Draws the music track of a game or board, 1 to 3, all equally likely.
int16_t drawMusicTrack(RandomSource& random);

// Starts a game: counters and score to 0, new music, the ranking panel
// hidden, a board dealt (once, not tested for a move), saved for undo,
// counted, and the twinkle switched on.
void startGame(GameState& state, const Ports& ports);

// The current board has been emptied: counts it, reveals the youwin picture,
// adds the bonus of 10 per move on the board and lets the cover panel take
// the click that deals the next board.
void YouWin(GameState& state, const Ports& ports);

// No move is left and bubbles remain (the penalty is already taken): the game
// ends, the result goes to the high-score check, and its picture is revealed,
// with the name entry after a new record.
void GameOver(GameState& state, const Ports& ports);

// Moves on from a cleared board: new music after sound slot 13, and deals
// again and again until the board has a move. Score and boardsCleared carry
// over.
void nextBoard(GameState& state, const Ports& ports);

// The undo command: puts back the board and score from before the last move,
// while a game runs; after the end of a game it does nothing.
void undoMove(GameState& state, const Ports& ports);

// The sequences above that take time, as sequences.
namespace timed {
Sequence startGame(GameState& state, Ports ports);
Sequence YouWin(GameState& state, Ports ports);
Sequence GameOver(GameState& state, Ports ports);
Sequence nextBoard(GameState& state, Ports ports);
}  // namespace timed

}  // namespace kirrik
