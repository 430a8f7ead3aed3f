#pragma once
// The rules' interfaces other than the view, on the program's own services:
// sound onto the sound table, waits onto the window's clock and the
// high-score check onto the ranking the window holds. Randomness needs no
// adapter: the program's generator (rules/random.h) is a RandomSource.
#include <functional>

#include "app/sound_table.h"
#include "platform/clock.h"
#include "rules/ports.h"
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

// A wait blocks the one thread. The window stays on the screen as the last
// redraw left it; input that arrives meanwhile is held until the running
// handler has returned.
class SleepingClock final : public WaitClock {
 public:
  explicit SleepingClock(Clock& clock) : clock_(clock) {}
  void wait(int milliseconds) override {
    if (milliseconds > 0) clock_.sleep(std::uint32_t(milliseconds));
  }

 private:
  Clock& clock_;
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
