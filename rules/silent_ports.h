#pragma once
// Ports that show nothing, sound nothing, never wait and keep no ranking: for
// the programs that play the rules without a window (kirrik-sim, the
// solver's measurements).
#include "rules/ports.h"

namespace kirrik {

class SilentView final : public GameView {
 public:
  void showA() override {}
  void setCellsEnabled(bool) override {}
  void showCellPicture(int, CellPicture, int16_t) override {}
  void setEmblemVisible(int16_t, bool) override {}
  void setColourCount(int, const std::string&) override {}
  void hideCover() override {}
  Sequence revealCover(CoverPicture) override { return {}; }
  void setCoverEnabled(bool) override {}
  void setCoverDefaultPointer() override {}
  void showNameEntry() override {}
  void dismissNameEntry() override {}
  void hideRanking() override {}
  void setTwinkleTimer(bool) override {}
  void setTwinkleInterval(int) override {}
};

class SilentSound final : public Sound {
 public:
  void PlayEffect(int16_t) override {}
  void PlayMusic(int16_t) override {}
};

class NoWait final : public WaitClock {
 public:
  void wait(int) override {}
};

class NoRanking final : public HighScores {
 public:
  HighScoreOutcome zgF(int64_t, bool) override { return {}; }
};

// The silent ports around a random source of the caller's.
class SilentPorts {
 public:
  explicit SilentPorts(RandomSource& random) : random_(random) {}
  Ports ports() { return Ports{view_, sound_, clock_, random_, ranking_}; }

 private:
  SilentView view_;
  SilentSound sound_;
  NoWait clock_;
  NoRanking ranking_;
  RandomSource& random_;
};

}  // namespace kirrik
