/*
 * Unit tests of Simulator run in-process: scripts go in line by line through readLine and then
 * endOfScript, and the JSON answers are compared whole or by their start. A board is the board
 * command and 16 rows of 16 characters, '.' for an empty cell and 1 to 5 otherwise, written top
 * first, so row 0 of click is the last row written. Line numbers in error answers count every
 * line, blank lines and comments included, and go on across separate runs on the same simulator. A
 * parameterised table of bad scripts checks each error's line and message and that the script
 * stops there.
 */
#include "tools/kirrik-sim/sim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace kirrik {
namespace {

// Feeds a script line by line, as the tool does, and stops at an error.
std::vector<std::string> run(Simulator& sim, std::string_view script) {
  // Records each answer and whether it is an error; like the tool, it stops at the first error and
  // then skips endOfScript, which may answer an unfinished board.
  std::vector<std::string> answers;
  bool failed = false;
  auto take = [&](const std::optional<SimAnswer>& answer) {
    if (!answer) return;
    answers.push_back(answer->json);
    failed = answer->error;
  };
  while (!script.empty() && !failed) {
    const size_t end = script.find('\n');
    take(sim.readLine(script.substr(0, end)));
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
  }
  if (!failed) take(sim.endOfScript());
  return answers;
}

// A fresh simulator of the given mode for one script.
std::vector<std::string> run(std::string_view script, bool unranked = false) {
  Simulator sim(unranked);
  return run(sim, script);
}

// A board command with the given bottom rows, padded with empty cells.
std::string boardScript(std::initializer_list<std::string> bottomRowsTopFirst) {
  std::string script = "board\n";
  // Empty rows go above, so the given rows end up as the bottom ones; each row is filled to 16
  // cells with '.' on its right. {"11"} gives "board", 15 empty rows and "11..............", 17
  // lines in all.
  for (size_t i = bottomRowsTopFirst.size(); i < 16; ++i) script += "................\n";
  for (const std::string& row : bottomRowsTopFirst)
    script += row + std::string(16 - row.size(), '.') + "\n";
  return script;
}

const std::string kEmptyRow = "................";

TEST(SimTest, ClearingABoardThenUndoThenTheNextBoard) {
  Simulator sim(false);
  const auto answers = run(sim, boardScript({"11.............."}) +
                                    "click 0 0\n"
                                    "undo\n"
                                    "next 5\n");
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[0], R"({"cmd":"board"})");
  EXPECT_EQ(answers[1],
            R"({"cmd":"click","sound":1,"tally":2,"bombs":0,"others":0,"score":14,"display":141,)"
            R"("boardMoves":0,"boardsCleared":1,"gameRunning":true,"end":"cleared"})");
  EXPECT_EQ(answers[2], R"({"cmd":"undo","score":0,"display":1})");
  EXPECT_TRUE(answers[3].starts_with(R"({"cmd":"next","board":[")"));
  // The cleared board still counts after the undo and the next deal.
  EXPECT_EQ(sim.state().boardsCleared, 1);
  EXPECT_TRUE(areOK(sim.state().board));
  // The next board is in play.
  EXPECT_TRUE(run(sim, "click 0 0").at(0).starts_with(R"({"cmd":"click")"));
}

// The unranked mode steps back through the board's moves, also from its
// clearing, and forward again; the ranked mode has no redo.
TEST(SimTest, TheUnrankedModeUndoesEveryMoveOfTheBoardAndRedoesThem) {
  Simulator sim(true);
  // The first click takes the 1s and the second the 2s, which clears the board. Of the three undos
  // the third finds nothing left to undo.
  const auto answers = run(sim, boardScript({"1122............"}) +
                                    "click 0 0\nclick 0 0\nundo\nundo\nundo\nredo\nredo\nredo\n");
  ASSERT_EQ(answers.size(), 9u);
  EXPECT_TRUE(answers[2].ends_with(R"("end":"cleared"})")) << answers[2];
  EXPECT_EQ(answers[4], R"({"cmd":"undo","score":0,"display":0})") << "the clearing taken back too";
  EXPECT_EQ(answers[5], answers[4]) << "nothing before the board's first move";
  EXPECT_EQ(answers[6].substr(0, 14), R"({"cmd":"redo",)");
  // `{"cmd":"redo",` is 14 characters and `{"cmd":"click",` 15, so the rest of each redo answer
  // must equal the click answer it plays again.
  EXPECT_EQ(answers[6].substr(14), answers[1].substr(15));
  EXPECT_EQ(answers[7].substr(14), answers[2].substr(15)) << "the board cleared again";
  EXPECT_EQ(answers[8], R"({"cmd":"error","line":25,"message":"redo: no move to play again"})");

  Simulator ranked(false);
  EXPECT_EQ(run(ranked, boardScript({"11.............."}) + "click 0 0\nundo\nredo\n").back(),
            R"({"cmd":"error","line":20,"message":"redo: the ranked mode has no redo"})");
}

TEST(SimTest, AGameOverEndsPlayUntilANewGame) {
  Simulator sim(false);
  // Taking the 3s leaves 1212121, with no two like cells side by side, so the game is over after
  // one move; the undo changes nothing.
  const auto answers = run(sim, boardScript({"331212121......."}) + "click 0 0\nundo\nshow\n");
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[1],
            R"({"cmd":"click","sound":3,"tally":2,"bombs":0,"others":0,"score":-31,)"
            R"("display":-310,"boardMoves":1,"boardsCleared":0,"gameRunning":false,"end":"over"})");
  EXPECT_EQ(answers[2], R"({"cmd":"undo","score":-31,"display":-310})");
  EXPECT_EQ(
      answers[3], R"({"cmd":"show","board":[)" + [] {
        std::string rows;
        for (int i = 0; i < 15; ++i) rows += "\"" + kEmptyRow + "\",";
        return rows + R"("1212121........."]})";
      }());
  EXPECT_EQ(
      run(sim, "click 0 1").at(0),
      R"({"cmd":"error","line":21,"message":"click: the game is over; start one with board or deal"})");
  // A deal starts a new game, and the click after it is played.
  EXPECT_TRUE(run(sim, "deal 4\nclick 0 0").at(1).starts_with(R"({"cmd":"click")"));
}

TEST(SimTest, BombAnswersCountTheBlast) {
  // Rows top first, so row 1 is "2553" and its column 1 a 5. The answer counts 2 bombs and 10
  // others, 12 cells in all, and the board is cleared.
  const auto chain = run(boardScript({"1234", "2553", "3412"}) + "click 1 1\n");
  EXPECT_EQ(
      chain.at(1),
      R"({"cmd":"click","sound":5,"tally":0,"bombs":2,"others":10,"score":210,)"
      R"("display":2101,"boardMoves":0,"boardsCleared":1,"gameRunning":true,"end":"cleared"})");
  // Row 1 is "53"; the click takes its 5, and the answer counts one bomb and three others.
  const auto single = run(boardScript({"2.", "53", "4411"}) + "click 1 0\n");
  EXPECT_TRUE(single.at(1).starts_with(
      R"({"cmd":"click","sound":5,"tally":0,"bombs":1,"others":3,"score":30,)"))
      << single.at(1);
}

TEST(SimTest, DealsFollowTheirSeedAndMode) {
  const auto first = run("deal 42\nshow\n");
  EXPECT_EQ(first, run("deal 42\nshow\n"));
  EXPECT_NE(first, run("deal 43\nshow\n"));
  EXPECT_NE(first, run("deal 42\nshow\n", true));
  const std::string& deal = first.at(0);
  // Each of the 16 rows adds a quoted row and a comma, 19 characters, and the last has no comma:
  // 25 + 304 - 1.
  ASSERT_EQ(deal.size(), std::string(R"({"cmd":"deal","board":[]})").size() + 16 * 19 - 1);
  // A full board has no '.' and only 1 to 5 in its rows.
  EXPECT_EQ(deal.find_first_of(".06789"), std::string::npos) << "a dealt board is full";
  // The largest seed accepted, 2^63-1.
  EXPECT_TRUE(run("deal 9223372036854775807").at(0).starts_with(R"({"cmd":"deal")"));
}

TEST(SimTest, HintAnswersTheSolversCell) {
  // Taking the 2s first joins the two blocks of 1s: the best end, 4 + 289 + 20.
  const auto answers = run(boardScript({"1112111", "1112111"}) + "hint\n");
  EXPECT_EQ(answers.at(1), R"({"cmd":"hint","row":0,"column":3,"boardEnd":313,"clears":true})");
  // With no two like cells next to each other there is no move, and the hint answers null for
  // both.
  EXPECT_EQ(run(boardScript({"1212"}) + "hint\n").at(1),
            R"({"cmd":"hint","row":null,"column":null})");
  // The same seed gives the same hint.
  EXPECT_EQ(run("deal 3\nhint\n").at(1), run("deal 3\nhint\n").at(1)) << "the same hint twice";
}

TEST(SimTest, SkipsBlankLinesCommentsAndLineEndsOfCarriageReturns) {
  std::string script = "# a comment\n\n   \nboard\r\n";
  // Line ends of \r\n are taken as plain line ends, and comments and blank lines are skipped even
  // between a board's rows.
  for (int i = 0; i < 15; ++i) script += kEmptyRow + "\r\n" + (i == 7 ? "# inside\n\n" : "");
  // The clicked cell is the second 1 of row 0; taking the pair clears the board.
  script += "11..............\r\n  # indented comment\nclick 0 1\r\n";
  const auto answers = run(script);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], R"({"cmd":"board"})");
  EXPECT_TRUE(answers[1].find(R"("end":"cleared")") != std::string::npos) << answers[1];
}

// name names the case through CaseName; message is written as it stands inside the JSON string,
// its quotes and backslashes already escaped.
struct BadScript {
  const char* name;
  std::string script;
  int line;
  std::string message;
};

// GoogleTest shows a failing case by its name through this instead of a dump of the struct's
// bytes.
void PrintTo(const BadScript& bad, std::ostream* os) { *os << bad.name; }

class SimErrorTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(SimErrorTest, AnswersWithTheLineAndStops) {
  const BadScript& bad = GetParam();
  const auto answers = run(bad.script);
  ASSERT_FALSE(answers.empty());
  const std::string expected = R"({"cmd":"error","line":)" + std::to_string(bad.line) +
                               R"(,"message":")" + bad.message + "\"}";
  EXPECT_EQ(answers.back(), expected);
}

// One row short of a board, each row ending in a newline.
const std::string kFifteenRows = [] {
  std::string rows;
  for (int i = 0; i < 15; ++i) rows += kEmptyRow + "\n";
  return rows;
}();

INSTANTIATE_TEST_SUITE_P(
    Scripts, SimErrorTest,
    ::testing::Values(
        BadScript{"UnknownCommand", "frobnicate 1 2", 1, R"(unknown command \"frobnicate\")"},
        BadScript{"CommandsAreCaseSensitive", "Show", 1, R"(unknown command \"Show\")"},
        BadScript{"UnknownCommandQuotedAsJson", "\x01\xff\"\\", 1,
                  R"(unknown command \"\u0001\u00ff\"\\\")"},
        BadScript{"ClickWithOneNumber", "deal 1\nclick 1", 2, "click needs a row and a column"},
        BadScript{"ClickWithThreeNumbers", "deal 1\nclick 1 2 3", 2,
                  "click needs a row and a column"},
        BadScript{"ClickRowNotANumber", "deal 1\nclick a 2", 2,
                  "click: row and column are whole numbers from 0 to 15"},
        BadScript{"ClickRowPastTheBoard", "deal 1\nclick 16 0", 2,
                  "click: row and column are whole numbers from 0 to 15"},
        BadScript{"ClickColumnNegative", "deal 1\nclick 0 -1", 2,
                  "click: row and column are whole numbers from 0 to 15"},
        BadScript{"ClickRowWithASign", "deal 1\nclick +1 0", 2,
                  "click: row and column are whole numbers from 0 to 15"},
        BadScript{"ClickWithNoBoard", "# none yet\n\nclick 0 0", 3,
                  "click: no board is in play; start one with board or deal"},
        BadScript{"DealWithNoSeed", "deal", 1,
                  "deal needs one seed, a whole number from 0 to 2^63-1"},
        BadScript{"DealWithTwoSeeds", "deal 1 2", 1,
                  "deal needs one seed, a whole number from 0 to 2^63-1"},
        BadScript{"DealSeedNotANumber", "deal x1", 1,
                  "deal: the seed is a whole number from 0 to 2^63-1"},
        BadScript{"DealSeedPast63Bits", "deal 9223372036854775808", 1,
                  "deal: the seed is a whole number from 0 to 2^63-1"},
        BadScript{"DealSeedFarTooLarge", "deal 99999999999999999999999", 1,
                  "deal: the seed is a whole number from 0 to 2^63-1"},
        BadScript{"NextOnABoardInPlay", "deal 1\nnext 2", 2,
                  "next: allowed only after a cleared board"},
        BadScript{"NextWithNoSeed", "next", 1,
                  "next needs one seed, a whole number from 0 to 2^63-1"},
        BadScript{"UndoWithAnArgument", "undo now", 1, "undo takes no arguments"},
        BadScript{"ShowWithAnArgument", "show board", 1, "show takes no arguments"},
        BadScript{"HintWithAnArgument", "deal 1\nhint 2", 2, "hint takes no arguments"},
        BadScript{"HintWithNoBoard", "hint", 1, "hint: no board is in play"},
        BadScript{"HintAfterTheGameEnded", boardScript({"12"}) + "click 0 0\nhint", 19,
                  "hint: no board is in play"},
        BadScript{"BoardWithAnArgument", "board 1", 1, "board takes no arguments"},
        BadScript{"BoardCutShort", "\nboard\n" + kFifteenRows, 2,
                  "board: the script ended after 15 of 16 rows"},
        BadScript{"BoardRowTooShort", "board\n" + kFifteenRows + "..............." + "\nshow", 17,
                  "board: row 16 has 15 characters, not 16"},
        BadScript{"BoardCellSix", "board\n" + kEmptyRow + "\n1234567.........", 3,
                  R"(board: row 2 holds \"6\"; a cell is . or 1 to 5)"},
        BadScript{"BoardCellZero", "board\n0...............", 2,
                  R"(board: row 1 holds \"0\"; a cell is . or 1 to 5)"},
        BadScript{"BoardRowIsACommand", "board\nshow", 2, "board: row 1 has 4 characters, not 16"},
        BadScript{"LineTooLongForACommand", "show" + std::string(1021, ' '), 1,
                  "the line is longer than 1024 bytes"},
        BadScript{"LineTooLongForABoardRow", "board\n" + std::string(1025, '.'), 2,
                  "the line is longer than 1024 bytes"}),
    testing::CaseName());

// The board fails at its last row, on the x; the game dealt before it must be kept, and its show
// must match a fresh deal 7.
TEST(SimTest, AnErrorLeavesTheGameAsItWas) {
  Simulator sim(false);
  run(sim, "deal 7");
  const GameState before = sim.state();
  run(sim, "board\n" + kFifteenRows + "5555x55555555555");
  EXPECT_EQ(sim.state().board, before.board);
  EXPECT_EQ(run(sim, "show").at(0), run("deal 7\nshow").at(1));
}

}  // namespace
}  // namespace kirrik
