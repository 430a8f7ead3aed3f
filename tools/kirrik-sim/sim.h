#pragma once
// kirrik-sim's reader: a script of commands, one a line, played on the rules
// with no screen, no sound and a clock that does not wait. Each command gets
// one JSON answer on one line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/board.h"
#include "rules/game_state.h"
#include "rules/history.h"
#include "rules/random.h"

namespace kirrik {

struct SimAnswer {
  std::string json;    // one JSON object, without the line end
  bool error = false;  // the script broke the contract: the tool stops here
};

// Whether save and load may touch files: a fuzzer's scripts may not.
enum class SimFiles { kAllowed, kRefused };

class Simulator {
 public:
  explicit Simulator(bool unranked, SimFiles files = SimFiles::kAllowed);

  // No command needs more than a few dozen bytes; a longer line is refused
  // before it is looked at, so that its length costs nothing.
  static constexpr std::size_t kLongestLine = 1024;

  // Takes the next line of the script (without its line end) and gives the
  // answer it calls for; nothing for a blank line, a comment or a board row
  // before the last. A line in error leaves the game as it was.
  std::optional<SimAnswer> readLine(std::string_view line);

  // The end of the script: an error if it ended inside a board.
  std::optional<SimAnswer> endOfScript();

  const GameState& state() const { return state_; }

 private:
  // Where play stands, which decides the commands allowed.
  enum class Phase { kNoGame, kPlaying, kCleared, kOver };

  std::optional<SimAnswer> command(std::string_view line);
  std::optional<SimAnswer> boardRow(std::string_view line);
  SimAnswer startBoard();
  SimAnswer deal(std::string_view seedText);
  SimAnswer click(std::string_view rowText, std::string_view columnText);
  SimAnswer next(std::string_view seedText);
  // A move on cell k, recorded in the unranked mode's history, answered
  // under the command's name.
  SimAnswer playAt(int k, std::string_view commandName);
  SimAnswer undo();
  SimAnswer redo();
  SimAnswer hint();
  SimAnswer save(std::string_view file);
  SimAnswer load(std::string_view file);
  SimAnswer error(std::string_view message, uint64_t line) const;

  GameState state_;
  MoveHistory history_;  // the unranked mode's moves on the board in play
  SimFiles files_;
  Phase phase_ = Phase::kNoGame;
  SeededRandom random_{0};
  uint64_t lineNumber_ = 0;
  // A board command whose rows are being read: its line and the rows so far.
  uint64_t boardLine_ = 0;
  int rowsRead_ = 0;
  Board rows_{};
};

}  // namespace kirrik
