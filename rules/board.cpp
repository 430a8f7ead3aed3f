/*
 * Queries and marking on the board: the partner test, the marking of a group, bomb adjacency,
 * whether a move remains, the counts and the settled test. Every scan visits rows 0 to boardMax,
 * columns 0 to boardMax and neighbours in edgeNeighbours order, and markGroup's tally depends on
 * that order.
 */
#include "rules/board.h"

#include <cassert>

namespace kirrik {

bool oneOK(const Board& board, int row, int column) {
  const int16_t code = board[row][column];
  if (code == cellEmpty) return false;
  for (const Offset n : edgeNeighbours) {
    const int r = row + n.row;
    const int c = column + n.column;
    if (insideBoard(r, c) && board[r][c] == code) return true;
  }
  return false;
}

int16_t markGroup(Board& board, int row, int column) {
  const int16_t colour = board[row][column];
  // The clicked cell must hold a colour; a bomb or an empty cell is not a group.
  assert(colour >= 1 && colour <= 4);
  board[row][column] = cellMarked;
  int16_t tally = 1;
  bool markedSomething = true;
  // A cell marked early in a sweep can spread to cells later in the same sweep; the sweeps stop
  // after one that marks nothing.
  while (markedSomething) {
    markedSomething = false;
    for (int r = 0; r <= boardMax; ++r) {
      for (int c = 0; c <= boardMax; ++c) {
        // The cell's own colour is tested once; each marked neighbour then
        // adds to the tally, even after the cell itself has been marked.
        if (board[r][c] != colour) continue;
        for (const Offset n : edgeNeighbours) {
          const int nr = r + n.row;
          const int nc = c + n.column;
          // A cell with two marked neighbours adds 2. In a 2x2 block clicked at the bottom left,
          // the last cell finds both its lower and its left neighbour marked, which brings the
          // tally to 5.
          if (insideBoard(nr, nc) && board[nr][nc] == cellMarked) {
            board[r][c] = cellMarked;
            ++tally;
            markedSomething = true;
          }
        }
      }
    }
  }
  return tally;
}

bool touchesBomb(const Board& board, int row, int column) {
  for (const Offset n : edgeNeighbours) {
    const int r = row + n.row;
    const int c = column + n.column;
    if (insideBoard(r, c) && board[r][c] == cellBomb) return true;
  }
  return false;
}

bool areOK(const Board& board) {
  for (int r = 0; r <= boardMax; ++r) {
    for (int c = 0; c <= boardMax; ++c) {
      // A bomb is always a move, even with no partner, since it blasts alone.
      if (board[r][c] == cellBomb || oneOK(board, r, c)) return true;
    }
  }
  return false;
}

ColourCounts colourCounts(const Board& board) {
  ColourCounts counts{};
  for (const BoardRow& row : board) {
    for (const int16_t code : row) {
      // Negative codes are skipped, and the range test keeps the index within the six counts.
      if (code >= 0 && code <= cellBomb) ++counts[code];
    }
  }
  return counts;
}

int bubblesLeft(const Board& board) {
  int left = 0;
  for (const BoardRow& row : board) {
    for (const int16_t code : row) {
      if (code != cellEmpty) ++left;
    }
  }
  return left;
}

bool isSettled(const Board& board) {
  bool emptyColumnSeen = false;
  for (int column = 0; column <= boardMax; ++column) {
    bool emptyCellSeen = false;
    for (int row = 0; row <= boardMax; ++row) {
      const int16_t code = board[row][column];
      // A negative code, which exists only mid-move, makes the board unsettled.
      if (code < cellEmpty || code > cellBomb) return false;
      if (code == cellEmpty) {
        emptyCellSeen = true;
      } else if (emptyCellSeen || emptyColumnSeen) {
        return false;
      }
    }
    // A column that passed the checks above with an empty bottom cell holds nothing at all.
    if (board[0][column] == cellEmpty) emptyColumnSeen = true;
  }
  return true;
}

}  // namespace kirrik
