#pragma once
// Removing cells: the bomb blasts that mark what a bomb destroys, the
// recoding of marked cells through the pop frames, and the settling of the
// board afterwards (bubbles fall, empty columns close up to the left).
#include <cstdint>

#include "rules/board.h"

namespace kirrik {

// Explodes the bomb at (row, column) and every bomb its blast reaches, marking
// each destroyed cell with cellMarked and counting it once, in blastBombs
// (bombs) or blastOthers (bubbles). A bomb that shared an edge with another
// bomb in undoBoard (the board before the click) blasts its whole 3x3 block;
// any other bomb of the chain blasts only its four edge neighbours.
void BooM(Board& board, const Board& undoBoard, int row, int column, int16_t& blastBombs,
          int16_t& blastOthers);

// The blast of a bomb that shares no edge with another bomb: marks the bomb
// and its non-empty edge neighbours, and returns how many neighbours it
// destroyed (the bomb itself not counted).
int16_t singleBlast(Board& board, int row, int column);

// Sets every cell with a negative code to the given code (the next pop frame,
// or 0 to empty them).
void moveOne(Board& board, int16_t code);

// Lets every bubble fall to the lowest free place of its column, then closes
// empty columns up to the left. Runs when no cell holds a negative code.
void MoveSpace(Board& board);

}  // namespace kirrik
