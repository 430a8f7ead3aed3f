/*
 * Drives the game rules from script lines and turns each result into one JSON answer. readLine
 * hands a line to command or, after a board command, collects it as a board row. The commands act
 * on state_, history_ and phase_, and phase_ decides which commands are allowed: board, deal and
 * load start play, a click that clears or ends the board moves it to cleared or over, and next
 * resumes after a clear. Every rules call goes through silent ports over random_, which deal and
 * next reseed, so a seed fixes the draws that follow it.
 */
#include "tools/kirrik-sim/sim.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "resume/kept_game.h"
#include "rules/click.h"
#include "rules/history.h"
#include "rules/play.h"
#include "rules/ports.h"
#include "rules/scoring.h"
#include "rules/silent_ports.h"
#include "rules/solver.h"

namespace kirrik {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Splits on runs of spaces and tabs only. The views point into `line`, and command relies on that
// to find where a file name starts.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> result;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSpace(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !isSpace(line[i])) ++i;
    if (i > start) result.push_back(line.substr(start, i - start));
  }
  return result;
}

// A whole number of decimal digits only, up to `most`.
std::optional<uint64_t> wholeNumber(std::string_view text, uint64_t most) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // The overflow check comes before the multiply. With most 15, "15" passes because 1 is not
    // above (15-5)/10 = 1, while "16" fails because 1 is above (15-6)/10 = 0. Signs, spaces and an
    // empty text are refused; leading zeros are taken.
    if (value > (most - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// A JSON string of any bytes, in plain ASCII: whatever is not printable
// ASCII is escaped, so that the answer stays one valid line.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += ch;
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += ch;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out + "\"";
}

// Up to 32 bytes of the input, for a message.
std::string quoted(std::string_view text) {
  constexpr size_t kMost = 32;
  return text.size() <= kMost ? std::string(text) : std::string(text.substr(0, kMost)) + "...";
}

char cellChar(int16_t code) { return code == cellEmpty ? '.' : static_cast<char>('0' + code); }

std::string boardJson(const Board& board) {
  std::string out = "[";
  // Rows are printed from index boardMax down, the order boardRow stores them in, so a board read
  // from a script comes back in its script order.
  for (int r = boardMax; r >= 0; --r) {
    out += '"';
    for (const int16_t code : board[r]) out += cellChar(code);
    out += r > 0 ? "\"," : "\"";
  }
  return out + "]";
}

std::string boolJson(bool value) { return value ? "true" : "false"; }

const char* endName(BoardEnd end) {
  switch (end) {
    case BoardEnd::kCleared:
      return "cleared";
    case BoardEnd::kOver:
      return "over";
    case BoardEnd::kNone:
      break;
  }
  return "none";
}

constexpr uint64_t kLargestSeed = std::numeric_limits<int64_t>::max();

// Runs a sequence of the rules with the silent ports.
template <typename Sequence>
auto withPorts(RandomSource& random, Sequence sequence) {
  // The silent ports are made afresh for each sequence, but random_ is shared, so draws go on from
  // where the last call left them. The sequence's result is returned as it is.
  SilentPorts silent(random);
  return sequence(silent.ports());
}

}  // namespace

Simulator::Simulator(bool unranked, SimFiles files) : files_(files) {
  ChuShiHuaGame(state_, unranked);
}

std::optional<SimAnswer> Simulator::readLine(std::string_view line) {
  // The count rises before anything else, so blank, comment and rejected lines still keep the
  // numbers in step with the script.
  ++lineNumber_;
  if (line.size() > kLongestLine) {
    // A line that is too long also abandons a board being read, so the next line is taken as a
    // command.
    boardLine_ = 0;
    return error("the line is longer than " + std::to_string(kLongestLine) + " bytes", lineNumber_);
  }
  // The length check comes first, so a CR counts toward the limit. Stripping the CR lets scripts
  // with CRLF line ends work.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const size_t first = line.find_first_not_of(" \t");
  // Blank and # lines are skipped even between a board's rows.
  if (first == std::string_view::npos || line[first] == '#') return std::nullopt;
  return boardLine_ != 0 ? boardRow(line) : command(line);
}

std::optional<SimAnswer> Simulator::endOfScript() {
  // Only an unfinished board is an error at the end, and it is reported at the line of its board
  // command.
  if (boardLine_ == 0) return std::nullopt;
  return error("board: the script ended after " + std::to_string(rowsRead_) + " of 16 rows",
               boardLine_);
}

std::optional<SimAnswer> Simulator::command(std::string_view line) {
  const std::vector<std::string_view> w = words(line);
  // w is never empty here, because readLine passes on only lines holding a character other than
  // space or tab.
  const std::string_view name = w[0];
  const size_t arguments = w.size() - 1;
  if (name == "board" || name == "undo" || name == "redo" || name == "show" || name == "hint") {
    if (arguments != 0) return error(std::string(name) + " takes no arguments", lineNumber_);
    if (name == "board") {
      // The board command answers nothing itself; the answer comes from startBoard after the last
      // row.
      boardLine_ = lineNumber_;
      rowsRead_ = 0;
      return std::nullopt;
    }
    if (name == "undo") return undo();
    if (name == "redo") return redo();
    if (name == "hint") return hint();
    return SimAnswer{R"({"cmd":"show","board":)" + boardJson(state_.board) + "}"};
  }
  if (name == "deal" || name == "next") {
    if (arguments != 1) {
      return error(std::string(name) + " needs one seed, a whole number from 0 to 2^63-1",
                   lineNumber_);
    }
    return name == "deal" ? deal(w[1]) : next(w[1]);
  }
  if (name == "save" || name == "load") {
    // The file is the rest of the line, so that its name may hold spaces.
    const size_t start = static_cast<size_t>(name.data() - line.data()) + name.size();
    const size_t first = line.find_first_not_of(" \t", start);
    if (first == std::string_view::npos) {
      return error(std::string(name) + " needs a file", lineNumber_);
    }
    const std::string_view file = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
    return name == "save" ? save(file) : load(file);
  }
  if (name == "click") {
    if (arguments != 2) return error("click needs a row and a column", lineNumber_);
    return click(w[1], w[2]);
  }
  return error("unknown command \"" + quoted(name) + "\"", lineNumber_);
}

std::optional<SimAnswer> Simulator::boardRow(std::string_view line) {
  const int rowNumber = rowsRead_ + 1;
  if (line.size() != boardSide) {
    boardLine_ = 0;
    return error("board: row " + std::to_string(rowNumber) + " has " + std::to_string(line.size()) +
                     " characters, not 16",
                 lineNumber_);
  }
  // The first row read goes to index boardMax and each next one lower, so the script's top row
  // becomes the board's highest row.
  BoardRow& row = rows_[boardMax - rowsRead_];
  for (int c = 0; c < boardSide; ++c) {
    const char ch = line[c];
    if (ch == '.') {
      row[c] = cellEmpty;
    } else if (ch >= '1' && ch <= '5') {
      row[c] = static_cast<int16_t>(ch - '0');
    } else {
      // A bad row abandons the whole board. state_ is untouched, because rows_ is copied in only
      // after the last row.
      boardLine_ = 0;
      return error("board: row " + std::to_string(rowNumber) + " holds \"" +
                       quoted(line.substr(c, 1)) + "\"; a cell is . or 1 to 5",
                   lineNumber_);
    }
  }
  if (++rowsRead_ < boardSide) return std::nullopt;
  boardLine_ = 0;
  return startBoard();
}

SimAnswer Simulator::startBoard() {
  // The board replaces state_.board as it was read, and the score, counts and record flag start
  // over as for a new game.
  state_.board = rows_;
  state_.score = 0;
  state_.boardsCleared = 0;
  state_.boardMoves = 0;
  state_.newRecord = false;
  state_.gameRunning = true;
  BisA(state_);
  phase_ = Phase::kPlaying;
  return SimAnswer{R"({"cmd":"board"})"};
}

SimAnswer Simulator::deal(std::string_view seedText) {
  const std::optional<uint64_t> seed = wholeNumber(seedText, kLargestSeed);
  if (!seed) return error("deal: the seed is a whole number from 0 to 2^63-1", lineNumber_);
  // Reseeding here makes a deal depend only on its seed. A deal is taken in any phase and replaces
  // any game in play.
  random_ = SeededRandom(*seed);
  withPorts(random_, [this](const Ports& ports) { startGame(state_, ports); });
  phase_ = Phase::kPlaying;
  return SimAnswer{R"({"cmd":"deal","board":)" + boardJson(state_.board) + "}"};
}

SimAnswer Simulator::next(std::string_view seedText) {
  if (phase_ != Phase::kCleared)
    return error("next: allowed only after a cleared board", lineNumber_);
  const std::optional<uint64_t> seed = wholeNumber(seedText, kLargestSeed);
  if (!seed) return error("next: the seed is a whole number from 0 to 2^63-1", lineNumber_);
  random_ = SeededRandom(*seed);
  withPorts(random_, [this](const Ports& ports) { nextBoard(state_, ports); });
  phase_ = Phase::kPlaying;
  return SimAnswer{R"({"cmd":"next","board":)" + boardJson(state_.board) + "}"};
}

SimAnswer Simulator::click(std::string_view rowText, std::string_view columnText) {
  const std::optional<uint64_t> row = wholeNumber(rowText, boardMax);
  const std::optional<uint64_t> column = wholeNumber(columnText, boardMax);
  if (!row || !column)
    return error("click: row and column are whole numbers from 0 to 15", lineNumber_);
  switch (phase_) {
    case Phase::kNoGame:
      return error("click: no board is in play; start one with board or deal", lineNumber_);
    case Phase::kCleared:
      return error("click: the board is cleared; go on with next", lineNumber_);
    case Phase::kOver:
      return error("click: the game is over; start one with board or deal", lineNumber_);
    case Phase::kPlaying:
      break;
  }
  const int k = cellNumber(static_cast<int>(*row), static_cast<int>(*column));
  return playAt(k, "click");
}

SimAnswer Simulator::playAt(int k, std::string_view commandName) {
  const ClickResult result = withPorts(
      random_, [this, k](const Ports& ports) { return playMove(state_, history_, k, ports); });
  // A move that leaves the board unended leaves phase_ as it was. The answer reports the state
  // after the move.
  if (result.end == BoardEnd::kCleared) phase_ = Phase::kCleared;
  if (result.end == BoardEnd::kOver) phase_ = Phase::kOver;
  return SimAnswer{R"({"cmd":")" + std::string(commandName) + R"(","sound":)" +
                   std::to_string(result.sound) + R"(,"tally":)" + std::to_string(result.tally) +
                   R"(,"bombs":)" + std::to_string(result.bombs) + R"(,"others":)" +
                   std::to_string(result.others) + R"(,"score":)" + std::to_string(state_.score) +
                   R"(,"display":)" +
                   std::to_string(displayValue(state_.score, state_.boardsCleared)) +
                   R"(,"boardMoves":)" + std::to_string(state_.boardMoves) +
                   R"(,"boardsCleared":)" + std::to_string(state_.boardsCleared) +
                   R"(,"gameRunning":)" + boolJson(state_.gameRunning) + R"(,"end":")" +
                   endName(result.end) + R"("})"};
}

SimAnswer Simulator::hint() {
  if (phase_ != Phase::kPlaying) return error("hint: no board is in play", lineNumber_);
  const std::optional<SolverMove> move = bestMove(state_, SolverOptions{});
  // When there is no move, row and column are null, so every hint answer keeps one shape.
  if (!move) return SimAnswer{R"({"cmd":"hint","row":null,"column":null})"};
  return SimAnswer{R"({"cmd":"hint","row":)" + std::to_string(cellRow(move->cell)) +
                   R"(,"column":)" + std::to_string(cellColumn(move->cell)) + R"(,"boardEnd":)" +
                   std::to_string(move->boardEnd) + R"(,"clears":)" + boolJson(move->clears) + "}"};
}

SimAnswer Simulator::save(std::string_view file) {
  if (files_ == SimFiles::kRefused) return error("save: no files in this run", lineNumber_);
  if (phase_ != Phase::kPlaying && phase_ != Phase::kCleared) {
    return error("save: only a game in play is kept", lineNumber_);
  }
  // A cleared board is kept with its stage, so a later load resumes it with next rather than with
  // click.
  const KeptStage stage =
      phase_ == Phase::kCleared ? KeptStage::kBoardCleared : KeptStage::kPlaying;
  if (const std::optional<std::string> failed = keepGame(file, KeptGame{state_, stage, history_})) {
    return error("save: " + *failed, lineNumber_);
  }
  return SimAnswer{R"({"cmd":"save"})"};
}

SimAnswer Simulator::load(std::string_view file) {
  if (files_ == SimFiles::kRefused) return error("load: no files in this run", lineNumber_);
  // The tool's read leaves the file in place, also for the ranked mode.
  const KeptGameLoad read = readKeptGame(file, state_.modeFlag);
  // An empty message from the reader is taken to mean the file is absent.
  if (!read.game) {
    return error(
        "load: " + (read.message.empty() ? "there is no file " + std::string(file) : read.message),
        lineNumber_);
  }
  // A load is taken in any phase and replaces both the state and the history; the phase follows
  // the kept stage.
  state_ = read.game->state;
  history_ = read.game->history;
  const bool cleared = read.game->stage == KeptStage::kBoardCleared;
  phase_ = cleared ? Phase::kCleared : Phase::kPlaying;
  return SimAnswer{R"({"cmd":"load","board":)" + boardJson(state_.board) + R"(,"score":)" +
                   std::to_string(state_.score) + R"(,"display":)" +
                   std::to_string(displayValue(state_.score, state_.boardsCleared)) +
                   R"(,"boardMoves":)" + std::to_string(state_.boardMoves) +
                   R"(,"boardsCleared":)" + std::to_string(state_.boardsCleared) + R"(,"stage":")" +
                   (cleared ? "cleared" : "playing") + R"("})"};
}

SimAnswer Simulator::undo() {
  withPorts(random_, [this](const Ports& ports) {
    // A set modeFlag is the unranked mode, as redo shows by refusing when it is clear. That mode
    // steps back through history_, while the ranked mode calls undoMove, and neither path checks
    // phase_.
    if (state_.modeFlag) {
      stepBack(state_, history_, ports);
    } else {
      undoMove(state_, ports);
    }
  });
  // The unranked mode's step back puts an ended board in play again.
  if (state_.modeFlag && phase_ != Phase::kNoGame && boardEnd(state_.board) == BoardEnd::kNone) {
    phase_ = Phase::kPlaying;
  }
  return SimAnswer{R"({"cmd":"undo","score":)" + std::to_string(state_.score) + R"(,"display":)" +
                   std::to_string(displayValue(state_.score, state_.boardsCleared)) + "}"};
}

SimAnswer Simulator::redo() {
  if (!state_.modeFlag) return error("redo: the ranked mode has no redo", lineNumber_);
  if (!history_.canRedo(positionOf(state_))) return error("redo: no move to play again", lineNumber_);
  // The redo replays its cell through playAt, so it answers like a click and can clear or end the
  // board.
  return playAt(history_.redoCell(), "redo");
}

SimAnswer Simulator::error(std::string_view message, uint64_t line) const {
  // The true flag marks the answer as an error; main's answer writes it and then ends the run with
  // status 2.
  return SimAnswer{R"({"cmd":"error","line":)" + std::to_string(line) + R"(,"message":)" +
                       jsonString(message) + "}",
                   true};
}

}  // namespace kirrik
