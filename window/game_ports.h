#pragma once
// The rules' interfaces other than the view, on the program's own services:
// sound onto the sound table, the sequences onto the desktop's loop and the
// high-score check onto the ranking the window holds. Randomness needs no
// adapter: the program's generator (rules/random.h) is a RandomSource.
#include <functional>

#include "app/sound_table.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "rules/ports.h"
#include "rules/sequence.h"
#include "scores/record_file.h"

namespace kirrik {

class TableSound final : public Sound {
 public:
  explicit TableSound(SoundTable& table) : table_(table) {}
  void PlayEffect(int16_t slot) override { table_.PlayEffect(slot); }
  void PlayMusic(int16_t track) override { table_.PlayMusic(track); }

 private:
  SoundTable& table_;
};

// Runs the window's sequences on the desktop's loop (Desktop::runSequence),
// each wait divided by the speed: 1 as the game was made, 4 four times as
// fast, with the same frames in the same order.
class SequenceRunner {
 public:
  explicit SequenceRunner(Desktop& desktop) : desktop_(desktop) {}
  void run(Sequence sequence);
  void setSpeed(double speed) { speed_ = speed > 0 ? speed : 1; }
  double speed() const { return speed_; }

 private:
  Desktop& desktop_;
  double speed_ = 1;
};

// The ports' clock of the game window, which is never waited on: the window
// runs every sequence on its loop (SequenceRunner), never to its end at
// once.
class LoopWaits final : public WaitClock {
 public:
  void wait(int) override;
};

// zgF on the record's ranking, dated by the clock; `checked` runs after
// every check with the mode and the result (the window keeps the unranked
// mode's best and shows the best of the mode in play).
class RecordHighScores final : public HighScores {
 public:
  using Checked = std::function<void(bool modeFlag, int64_t displayValue)>;
  RecordHighScores(ScoreRecord& record, Clock& clock, Checked checked)
      : record_(record), clock_(clock), checked_(std::move(checked)) {}
  HighScoreOutcome zgF(int64_t displayValue, bool modeFlag) override;

 private:
  ScoreRecord& record_;
  Clock& clock_;
  Checked checked_;
};

}  // namespace kirrik
