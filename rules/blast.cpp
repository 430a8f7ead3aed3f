#include "rules/blast.h"

#include <array>

namespace kirrik {
namespace {

// Diagonal neighbours in the chain's order: below-left, below-right,
// above-right, above-left.
constexpr std::array<Offset, 4> kDiagonalNeighbours{{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}};

struct Chain {
  Board& board;
  const Board& undoBoard;
  int16_t& bombs;
  int16_t& others;

  void explode(int row, int column) {
    int16_t& cell = board[row][column];
    if (cell != cellMarked) {
      ++(cell == cellBomb ? bombs : others);
      cell = cellMarked;
    }
    for (const Offset n : edgeNeighbours) hit(row + n.row, column + n.column);
    if (!touchesBomb(undoBoard, row, column)) return;
    for (const Offset n : kDiagonalNeighbours) hit(row + n.row, column + n.column);
  }

  // A bomb in the blast goes off at once; a bubble is destroyed; empty and
  // already destroyed cells are left alone.
  void hit(int row, int column) {
    if (!insideBoard(row, column)) return;
    int16_t& cell = board[row][column];
    if (cell == cellBomb) {
      explode(row, column);
    } else if (cell != cellMarked && cell != cellEmpty) {
      ++others;
      cell = cellMarked;
    }
  }
};

}  // namespace

void BooM(Board& board, const Board& undoBoard, int row, int column, int16_t& blastBombs,
          int16_t& blastOthers) {
  Chain{board, undoBoard, blastBombs, blastOthers}.explode(row, column);
}

int16_t singleBlast(Board& board, int row, int column) {
  int16_t destroyed = 0;
  for (const Offset n : edgeNeighbours) {
    const int r = row + n.row;
    const int c = column + n.column;
    if (insideBoard(r, c) && board[r][c] != cellEmpty) {
      board[r][c] = cellMarked;
      ++destroyed;
    }
  }
  board[row][column] = cellMarked;
  return destroyed;
}

void moveOne(Board& board, int16_t code) {
  for (BoardRow& row : board) {
    for (int16_t& cell : row) {
      if (cell < 0) cell = code;
    }
  }
}

void MoveSpace(Board& board) {
  // Gravity: a pass drops each bubble at most one row; repeat until still.
  for (bool moved = true; moved;) {
    moved = false;
    for (int c = 0; c <= boardMax; ++c) {
      for (int r = 1; r <= boardMax; ++r) {
        if (board[r][c] != cellEmpty && board[r - 1][c] == cellEmpty) {
          board[r - 1][c] = board[r][c];
          board[r][c] = cellEmpty;
          moved = true;
        }
      }
    }
  }
  // Column closing: after gravity a column is empty exactly when its bottom
  // cell is, so that cell alone decides.
  for (bool shifted = true; shifted;) {
    shifted = false;
    for (int c = 0; c < boardMax; ++c) {
      if (board[0][c] != cellEmpty || board[0][c + 1] == cellEmpty) continue;
      for (int k = c + 1; k <= boardMax; ++k) {
        for (int r = 0; r <= boardMax; ++r) {
          board[r][k - 1] = board[r][k];
          board[r][k] = cellEmpty;
        }
      }
      shifted = true;
    }
  }
}

}  // namespace kirrik
