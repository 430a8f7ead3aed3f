/*
 * Builds the help panel's lines in order: headings, paragraphs and key rows. The example points
 * are not written out by hand. Each call works them out with the rules' preview and scoring
 * functions on tiny boards, so the help follows any change to the scoring.
 */
#include "window/help_text.h"

#include "rules/board.h"
#include "rules/game_state.h"
#include "rules/move.h"
#include "rules/scoring.h"

namespace kirrik {
namespace {

// What a move earns on the score display: the rules' own preview of the
// move on a small board, so that the help can never disagree with the game.
std::string movePoints(const Board& board, int cell) {
  // This is a default state with only the board replaced, so previewMove sees the example cells
  // and nothing from a game in play.
  GameState state;
  state.board = board;
  return "+" + std::to_string(previewMove(state, cell).points);
}

// A negative display value keeps the minus sign std::to_string gives it, and zero or more gets a
// leading plus.
std::string shown(int64_t points) {
  const int64_t display = displayPoints(points);
  return display < 0 ? std::to_string(display) : "+" + std::to_string(display);
}

}  // namespace

std::vector<HelpLine> helpLines() {
  using Style = HelpLine::Style;
  // Codes 1, 1, 1 and then 2 sit in the board's first line. Playing cell 0 takes a straight group
  // of three, cut off by the different code.
  Board row{};
  row[0] = {1, 1, 1, 2};
  // Two lines of 1, 1, 2 make a 2-by-2 block of code 1. Cell 0 then previews a four-cell compact
  // group, to set against the row of three.
  Board square{};
  square[0] = {1, 1, 2};
  square[1] = {1, 1, 2};
  // Each call returns a fresh vector with the example points worked out again. In the key rows,
  // the first string fills the left column and the second fills the right.
  return {
      {Style::kHeading, {}, "The game"},
      {Style::kText, {},
       "Click a bubble that touches bubbles of its colour to pop the whole group. Click a bomb "
       "to blow it up with its neighbours: a bomb beside it goes off too, and so on along the "
       "chain."},
      {Style::kText, {},
       "Bubbles fall into the holes and empty columns close up to the left. Clear the board for "
       "a bonus and the next board; the game ends when bubbles are left but no move is."},
      {Style::kHeading, {}, "Points"},
      {Style::kText, {},
       "Every number the game shows counts points as the score display does, so all of them "
       "end in a zero: the display's last digit is not points but the number of boards you "
       "have cleared. The points of a move show beside the score while the pointer or the "
       "cursor is on it."},
      {Style::kKey, "Three in a row", movePoints(row, 0)},
      {Style::kKey, "A square of four", movePoints(square, 0) + ": a compact group counts more"},
      {Style::kKey, "2 bombs, 10 bubbles", shown(chainPoints(2, 10))},
      {Style::kKey, "A lone bomb, 2 bubbles", shown(singleBlastPoints(2))},
      {Style::kKey, "Board cleared in 12 moves", shown(clearBonus(12)) + " bonus"},
      {Style::kKey, "7 bubbles left at the end", shown(leftoverPenalty(7))},
      {Style::kHeading, {}, "Keys"},
      {Style::kKey, "Arrows", "move the board cursor"},
      {Style::kKey, "Return, Enter", "play the cursor's cell, as a click on it"},
      {Style::kKey, "Ctrl+Z, Backspace", "undo: one move in a ranked game, every move of the board in Bomb Party"},
      {Style::kKey, "Ctrl+Y, Ctrl+Shift+Z", "redo what was undone (Bomb Party)"},
      {Style::kKey, "F2, Ctrl+N", "new game"},
      {Style::kKey, "R", "show or hide the ranking"},
      {Style::kKey, "H", "a hint: the solver's move shines (Bomb Party)"},
      {Style::kKey, "M, S", "music and sound switches"},
      {Style::kKey, "F1", "this help"},
      {Style::kKey, "F11, Alt+Enter", "fullscreen on or off"},
      {Style::kKey, "Space", "minimise"},
      {Style::kKey, "Escape", "exit screen"},
      {Style::kKey, "Y or Return, N or Escape", "confirm or decline on the new-game and exit screens"},
      {Style::kHeading, {}, "Game controller"},
      {Style::kKey, "D-pad, left stick", "move the board cursor"},
      {Style::kKey, "A", "play the cursor's cell; yes"},
      {Style::kKey, "B", "undo; no"},
      {Style::kKey, "X", "a hint (Bomb Party)"},
      {Style::kKey, "Y", "new game"},
      {Style::kKey, "Start", "exit screen"},
      {Style::kKey, "Back", "show or hide the ranking"},
      {Style::kKey, "LB, RB", "music and sound switches"},
      {Style::kKey, "In the name box", "Up and Down change the letter, Left and Right move, B deletes, A confirms"},
      {Style::kKey, "In this help", "Up and Down scroll, B closes"},
  };
}

}  // namespace kirrik
