#pragma once
// The board: 16 rows by 16 columns of cell codes, row 0 at the bottom and
// column 0 at the left, and the pure operations of group search on it.
#include <array>
#include <cstdint>

namespace kirrik {

// The highest row and column index; every scan runs from 0 to boardMax.
inline constexpr int boardMax = 15;
inline constexpr int boardSide = boardMax + 1;
inline constexpr int cellCount = boardSide * boardSide;

using BoardRow = std::array<int16_t, boardSide>;
// board[row][column]. Between moves only codes 0 to 5 occur; the negative
// codes live only inside a move, while the pop animation runs.
using Board = std::array<BoardRow, boardSide>;

inline constexpr int16_t cellEmpty = 0;
inline constexpr int16_t cellBomb = 5;
inline constexpr int16_t cellMarked = -1;      // marked for removal by the current move
inline constexpr int16_t cellFading = -2;      // last frame of the pop animation
inline constexpr int16_t cellShineBase = -10;  // shine frame of code c is cellShineBase - c

inline bool insideBoard(int row, int column) {
  return row >= 0 && row <= boardMax && column >= 0 && column <= boardMax;
}

// A cell's number is also the index of the picture box that shows it.
constexpr int cellNumber(int row, int column) { return row * boardSide + column; }
// The row and the column of a cell's number.
constexpr int cellRow(int cell) { return cell / boardSide; }
constexpr int cellColumn(int cell) { return cell % boardSide; }
// The code in the cell of that number.
inline int16_t& codeAt(Board& board, int cell) { return board[cellRow(cell)][cellColumn(cell)]; }
inline int16_t codeAt(const Board& board, int cell) {
  return board[cellRow(cell)][cellColumn(cell)];
}

// True for the codes of a piece: a bubble of colour 1 to 4, or a bomb.
constexpr bool holdsPiece(int16_t code) { return code >= 1 && code <= cellBomb; }

// Edge neighbours in the order every scan visits them: below, left, above, right.
struct Offset {
  int row;
  int column;
};
inline constexpr std::array<Offset, 4> edgeNeighbours{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

// True when the cell is not empty and an edge neighbour holds the same code:
// a click on it removes something. Two bombs side by side are partners.
bool oneOK(const Board& board, int row, int column);

// Marks the same-coloured group of the clicked cell with cellMarked and
// returns its tally. The tally counts a cell once for every marked neighbour
// it finds in the sweep that marks it, so a compact group scores more than
// its cell count (a 2x2 block gives 5). Only for a colour cell with a partner.
int16_t markGroup(Board& board, int row, int column);

// True when an edge neighbour of the cell holds a bomb.
bool touchesBomb(const Board& board, int row, int column);

// True while at least one move remains: a cell with a partner, or any bomb.
bool areOK(const Board& board);

// counts[k] is the number of cells holding code k, for k = 1 to 5; counts[0]
// is the number of empty cells.
using ColourCounts = std::array<int, 6>;
ColourCounts colourCounts(const Board& board);

// True when the board is as moves leave it: every column filled from row 0
// up with no empty cell below a bubble, and every empty column to the right
// of all the others. Only codes 0 to 5 count as settled.
bool isSettled(const Board& board);

// The cells holding any non-zero code: the bubbles (and bombs) left.
int bubblesLeft(const Board& board);

}  // namespace kirrik
