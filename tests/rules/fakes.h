#pragma once
// Fakes of what the board's sequences ask for: they write every call, in
// order, to one shared log, so that tests can check what is redrawn, which
// slot sounds and which waits come in which order.
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "rules/board.h"
#include "rules/game_state.h"
#include "rules/ports.h"
#include "rules/random.h"

namespace kirrik::testing {

using Log = std::vector<std::string>;

// The log entries that start with one of the prefixes.
Log only(const Log& log, std::initializer_list<std::string_view> prefixes);

class RecordingView final : public GameView {
 public:
  RecordingView(Log& log, const GameState& state) : log_(log), state_(state) {}
  void showA() override;
  void setCellsEnabled(bool enabled) override;
  void showCellPicture(int cell, CellPicture picture, int16_t code) override;
  void setEmblemVisible(int16_t code, bool visible) override;
  void setColourCount(int index, const std::string& caption) override;
  void hideCover() override;
  Sequence revealCover(CoverPicture picture) override;
  void setCoverEnabled(bool enabled) override;
  void setCoverDefaultPointer() override;
  void showNameEntry() override;
  void dismissNameEntry() override;
  void hideRanking() override;
  void setTwinkleTimer(bool on) override;
  void setTwinkleInterval(int milliseconds) override;

  // The board as each showA found it.
  std::vector<Board> redrawn;
  // The last caption of each count label.
  std::string captions[5];

 private:
  Log& log_;
  const GameState& state_;
};

class RecordingSound final : public Sound {
 public:
  explicit RecordingSound(Log& log) : log_(log) {}
  void PlayEffect(int16_t slot) override;
  void PlayMusic(int16_t track) override;

 private:
  Log& log_;
};

// A clock that only adds up and logs what it was asked to wait.
class LoggingWaitClock final : public WaitClock {
 public:
  explicit LoggingWaitClock(Log& log) : log_(log) {}
  void wait(int milliseconds) override;
  long long waited = 0;

 private:
  Log& log_;
};

// Gives the queued numbers first, then a seeded sequence.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(uint64_t seed) : fallback_(seed) {}
  double uniform() override;
  std::deque<double> queued;

 private:
  SeededRandom fallback_;
};

class FakeHighScores final : public HighScores {
 public:
  explicit FakeHighScores(Log& log) : log_(log) {}
  HighScoreOutcome zgF(int64_t displayValue, bool modeFlag) override;
  HighScoreOutcome outcome;

 private:
  Log& log_;
};

// A game state with every fake wired to it.
struct Rig {
  explicit Rig(uint64_t seed = 1) : random(seed) {}
  Ports ports() { return Ports{view, sound, clock, random, highScores}; }
  // A game in play on the given board, saved for undo as a deal leaves it.
  void playOn(const Board& board) {
    state.board = board;
    state.gameRunning = true;
    BisA(state);
  }

  GameState state;
  Log log;
  RecordingView view{log, state};
  RecordingSound sound{log};
  LoggingWaitClock clock{log};
  ScriptedRandom random;
  FakeHighScores highScores{log};
};

// A board from rows written top first, as the sim prints them; the last row
// given is row 0, and missing rows and cells are empty. '.' is empty, '1'
// to '5' a code.
Board boardOf(std::initializer_list<std::string_view> rowsTopFirst);

// A full board of colours with no two equal neighbours and no bomb: no move.
Board noMoveBoard();

// A draw r that makes drawCode give the code in the given mode.
double drawFor(int16_t code, bool unranked);

}  // namespace kirrik::testing
