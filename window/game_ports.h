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

// zgF on the record's ranking, dated by the clock; `rankingChanged` runs
// after a check in the ranked mode (the window refreshes its best score).
class RecordHighScores final : public HighScores {
 public:
  RecordHighScores(ScoreRecord& record, Clock& clock, std::function<void()> rankingChanged)
      : record_(record), clock_(clock), rankingChanged_(std::move(rankingChanged)) {}
  HighScoreOutcome zgF(int64_t displayValue, bool modeFlag) override;

 private:
  ScoreRecord& record_;
  Clock& clock_;
  std::function<void()> rankingChanged_;
};

}  // namespace kirrik
