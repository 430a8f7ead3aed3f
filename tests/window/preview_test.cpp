// What the game window shows around a move: the cells the move under the
// pointer or the cursor would take, lit, with its points beside the score;
// the unranked mode's undo and redo; and the account on the cover panel when
// a board ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "files/whole_file.h"
#include "platform/app_path.h"
#include "rules/move.h"
#include "rules/scoring.h"
#include "scores/ranking.h"
#include "tests/window/game_window_fixture.h"
#include "window/end_card.h"

namespace kirrik {
namespace {

class PreviewTest : public GameWindowTest {
 protected:
  void key(int keyCode, int shift = 0) {
    test_input::keyDown(window(), keyCode, shift);
    test_input::keyUp(window(), keyCode, shift);
    run();
  }
  // Starts a game on the board and shows it: the ranked undo redraws the
  // board that the start left for it.
  void startOn(const Board& board) {
    startGameWith(board);
    key('Z', kCtrlKey);
  }
  // The first move reaches the cell that held the pointer (it lets go), the
  // second the cell under it.
  void pointAt(int k) {
    test_input::mouseMove(window(), float(cellLeft(k) + 12), float(cellTop(k) + 12));
    test_input::mouseMove(window(), float(cellLeft(k) + 13), float(cellTop(k) + 12));
    run();
  }
  // Every cell on the screen but `cell` itself (whose face is the hover's
  // business): lit exactly where the move on `cell` takes one.
  void expectLit(int cell) {
    const GameState& state = form_->state();
    const std::vector<int> taken = cellsRemovedBy(state, cell);
    for (int k = 0; k < cellCount; ++k) {
      const int16_t code = codeAt(state.board, k);
      if (code == cellEmpty || k == cell) continue;
      const bool lit = std::count(taken.begin(), taken.end(), k) > 0;
      EXPECT_TRUE(showsPicture(k, lit ? *sprites().lit[code] : *sprites().normal[code])) << k;
    }
    const bool points = !taken.empty();
    EXPECT_EQ(controls().movePoints->visible(), points);
    if (points) {
      // The points the move adds to the display, as the move itself adds them.
      GameState played = state;
      applyMove(played, cell);
      const int64_t added = displayValue(played.score, played.boardsCleared) -
                            displayValue(state.score, state.boardsCleared);
      EXPECT_EQ(controls().movePoints->text(), "+" + std::to_string(added));
    }
  }
};

// Row 0 "1123", row 1 "1553", row 2 "4..5": a group of 1s, a chain of bombs
// that reaches the lone bomb above, a lone 2, an empty cell.
Board mixed() {
  Board board{};
  board[0] = {1, 1, 2, 3};
  board[1] = {1, 5, 5, 3};
  board[2] = {4, 0, 0, 5};
  return board;
}

TEST_F(PreviewTest, ThePointerAndTheCursorLightTheMoveAndItsPoints) {
  open();
  startOn(mixed());
  struct Case {
    const char* what;
    int cell;
    size_t taken;
  };
  for (const Case& c : {Case{"group", 1, 3}, Case{"chain", 18, 10}, Case{"single blast", 35, 2},
                        Case{"lone bubble", 2, 0}, Case{"empty cell", 33, 0}}) {
    SCOPED_TRACE(c.what);
    pointAt(c.cell);
    ASSERT_EQ(cellsRemovedBy(form_->state(), c.cell).size(), c.taken);
    expectLit(c.cell);
    const int16_t code = codeAt(form_->state().board, c.cell);
    // The cell under the pointer keeps its hover face, with the ring of
    // the rest of its move.
    if (code != cellEmpty) {
      EXPECT_TRUE(
          showsPicture(c.cell, *(c.taken > 0 ? sprites().litHover : sprites().hover)[code]));
    }
  }
  // The pointer leaves the board: nothing stays lit.
  test_input::mouseMove(window(), 560, 300);
  test_input::mouseMove(window(), 561, 300);
  run();
  expectLit(33);  // as for an empty cell, which lights nothing

  // The keyboard cursor lights the same way: to cell 0, which the edges
  // stop, and one step right.
  for (int i = 0; i < boardSide; ++i) {
    key(keys::kDown);
    key(keys::kLeft);
  }
  key(keys::kRight);
  expectLit(1);
}

TEST_F(PreviewTest, AMoveEndsTheLight) {
  open();
  startOn(mixed());
  pointAt(0);
  ASSERT_TRUE(controls().movePoints->visible());
  clickCell(0);
  EXPECT_FALSE(controls().movePoints->visible());
  for (int k = 0; k < cellCount; ++k) {
    const int16_t code = codeAt(form_->state().board, k);
    if (code != cellEmpty) {
      EXPECT_NE(controls().Picture1[k].picture(), sprites().lit[code]) << k;
    }
  }
}

TEST_F(PreviewTest, BombPartyUndoesAndRedoesEveryMoveOfTheBoard) {
  open();
  form_->ChuShiHuaGame(true);
  Board pairs{};
  pairs[0] = {1, 2, 3, 4};
  pairs[1] = {1, 2, 3, 4};
  startGameWith(pairs);
  std::vector<GameState> seen{form_->state()};
  for (int i = 0; i < 3; ++i) {
    clickCell(0);
    seen.push_back(form_->state());
  }
  auto expectAt = [this, &seen](size_t i) {
    SCOPED_TRACE("step " + std::to_string(i));
    EXPECT_EQ(form_->state().board, seen[i].board);
    EXPECT_EQ(form_->state().score, seen[i].score);
    EXPECT_EQ(form_->state().boardMoves, seen[i].boardMoves);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(codeOnScreen(k), seen[i].board[0][k]) << k;
  };
  key('Z', kCtrlKey);
  expectAt(2);
  clickControl(*controls().undo);
  expectAt(1);
  key('Z', kCtrlKey);
  expectAt(0);
  key('Y', kCtrlKey);
  expectAt(1);
  key('Z', kCtrlKey | kShiftKey);
  expectAt(2);
  // A new move drops what was left to redo.
  key('Z', kCtrlKey);
  clickCell(2);
  const GameState other = form_->state();
  key('Y', kCtrlKey);
  EXPECT_EQ(form_->state().board, other.board);
}

TEST_F(PreviewTest, TheRankedGameKeepsItsOneStepAndHasNoRedo) {
  open();
  Board pairs{};
  pairs[0] = {1, 2, 3, 4};
  pairs[1] = {1, 2, 3, 4};
  startGameWith(pairs);
  clickCell(0);
  const Board afterOne = form_->state().board;
  clickCell(0);
  key('Z', kCtrlKey);
  EXPECT_EQ(form_->state().board, afterOne);
  key('Z', kCtrlKey);
  EXPECT_EQ(form_->state().board, afterOne) << "one step only";
  key('Y', kCtrlKey);
  EXPECT_EQ(form_->state().board, afterOne);
}

// The cover panel adds up the board that ended: a cleared board, a game
// over, a record in first place and one lower down.
TEST_F(PreviewTest, TheEndCardAddsUpTheBoard) {
  struct Case {
    const char* what;
    std::array<int16_t, 3> row;  // row 0 of the board; the click is on cell 0
    int32_t score;               // before the move, also the board's start
    std::vector<std::string> lines;
    std::string place;
  };
  // The one move is a pair: 4 points, 40 on the display.
  const Case cases[] = {
      {"cleared",
       {1, 1, 0},
       100,
       {"Points from moves", "+40", "Clear bonus", "+100", "Board total", "+140"},
       ""},
      {"game over",
       {2, 2, 3},
       100,
       {"Points from moves", "+40", "1 bubble left", "-50", "Board total", "-10"},
       ""},
      // 1300 points show as 13000: between 15000 and 12000, the third place.
      {"third place",
       {2, 2, 3},
       1301,
       {"Points from moves", "+40", "1 bubble left", "-50", "Board total", "-10"},
       "3rd place"},
      {"first place",
       {2, 2, 3},
       5'000'000,
       {"Points from moves", "+40", "1 bubble left", "-50", "Board total", "-10"},
       "New record!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    Board board{};
    board[0] = {c.row[0], c.row[1], c.row[2]};
    startGameWith(board);
    form_->state().score = c.score;
    form_->state().boardStartScore = c.score;
    clickCell(0);
    ASSERT_TRUE(controls().Picture7->visible());
    std::vector<std::string> lines;
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(controls().accountCaption[i].visible());
      lines.push_back(controls().accountCaption[i].text());
      lines.push_back(controls().accountValue[i].text());
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(controls().accountPlace->visible(), !c.place.empty());
    if (!c.place.empty()) {
      EXPECT_EQ(controls().accountPlace->text(), c.place);
    }
    TearDown();
  }
}


// The help page's small example is what the window shows: each row of its
// table, played on a board of its own, reads on the screen as the page
// writes it, the points beside the score for the move under the pointer,
// or a line of the board's account when the board ends.
TEST_F(PreviewTest, TheHelpsExampleIsWhatTheWindowShows) {
  const FileRead help = readWholeFile(appPath() / "help.html", 1 << 20);
  ASSERT_FALSE(help.error) << help.error.message();
  const auto boardOf = [](std::initializer_list<std::vector<int16_t>> rows) {
    Board board{};
    int row = 0;
    for (const auto& cells : rows) {
      for (size_t column = 0; column < cells.size(); ++column) board[row][column] = cells[column];
      ++row;
    }
    return board;
  };
  struct Case {
    const char* move;  // the example's first column
    Board board;
    std::vector<int> played;  // the cells played, in turn
    int pointed;              // the cell the pointer then rests on, or -1
    const char* shows;        // the example's second column
  };
  const Case cases[] = {
      {"a row of three bubbles", boardOf({{1, 1, 1, 2, 2}}), {}, 0, "+90"},
      {"a square of four bubbles", boardOf({{1, 1, 2, 2}, {1, 1, 3, 3}}), {}, 0, "+250"},
      {"two bombs side by side, with 10 bubbles around them",
       boardOf({{1, 2, 3, 4}, {2, 5, 5, 1}, {3, 4, 1, 2}}),
       {},
       17,
       "+2000"},
      {"a lone bomb in a corner, with 2 bubbles beside it", boardOf({{5, 1, 2}, {3}}), {}, 0,
       "+200"},
      {"a board cleared in 3 moves", boardOf({{1, 1, 2, 2, 3, 3}}), {0, 0, 0}, -1,
       "Clear bonus +300"},
      {"a game over with 7 bubbles left", boardOf({{1, 1, 2, 3, 2, 3, 2, 3, 2}}), {0}, -1,
       "7 bubbles left -350"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    const std::string row =
        std::string("<tr><td>") + c.move + "</td><td><samp>" + c.shows + "</samp></td></tr>";
    EXPECT_NE(help.bytes.find(row), std::string::npos) << "the help's example has no row " << row;
    open();
    startOn(c.board);
    for (const int k : c.played) clickCell(k);
    if (c.pointed >= 0) {
      pointAt(c.pointed);
      EXPECT_EQ(controls().movePoints->text(), c.shows);
    } else {
      ASSERT_TRUE(controls().accountCaption[1].visible());
      EXPECT_EQ(controls().accountCaption[1].text() + " " + controls().accountValue[1].text(),
                c.shows);
    }
    TearDown();
  }
}

}  // namespace
}  // namespace kirrik
