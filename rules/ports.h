#pragma once
// What the board's sequences ask of the world around them: the game window,
// the sound, the clock, randomness and the ranking. The game window provides
// the real ones; tests fake them and kirrik-sim leaves them silent.
#include <cstdint>
#include <optional>
#include <string>

#include "rules/sequence.h"

namespace kirrik {

// The pictures that the end of a board reveals on the cover panel.
enum class CoverPicture { kYouWin, kGameOver, kCongratulation };

// The pictures a board cell can show outside a move.
enum class CellPicture { kNormal, kHover, kShine };

class GameView {
 public:
  virtual ~GameView() = default;
  // Brings every board cell and the score display into line with the game
  // state and puts them on the screen at once (showA).
  virtual void showA() = 0;
  // Lets all 256 board cells take clicks, or not.
  virtual void setCellsEnabled(bool enabled) = 0;
  // Shows one picture of the code in board cell `cell`, on the screen at once.
  virtual void showCellPicture(int cell, CellPicture picture, int16_t code) = 0;
  // Shows (repainted at once) or hides the large emblem of a code beside its count.
  virtual void setEmblemVisible(int16_t code, bool visible) = 0;
  // The caption of the count of code index + 1 (Label2(index)).
  virtual void setColourCount(int index, const std::string& caption) = 0;
  // The cover panel over the board (Picture7).
  virtual void hideCover() = 0;
  // Makes the picture the cover panel's own and reveals it from the bottom
  // up, one row at a time; the panel becomes visible. The sequence that
  // shows the end awaits the reveal's frames.
  virtual Sequence revealCover(CoverPicture picture) = 0;
  virtual void setCoverEnabled(bool enabled) = 0;
  // Gives the cover panel the ordinary pointer of a picture box again.
  virtual void setCoverDefaultPointer() = 0;
  // Shows the name box and its ok button and puts the keyboard focus in the box.
  virtual void showNameEntry() = 0;
  // Hides and empties the name box and hides its ok button (doIamNot).
  virtual void dismissNameEntry() = 0;
  // Hides the ranking panel (Picture8).
  virtual void hideRanking() = 0;
  // The twinkle timer (Timer4): on or off, and its next interval.
  virtual void setTwinkleTimer(bool on) = 0;
  virtual void setTwinkleInterval(int milliseconds) = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void PlayEffect(int16_t slot) = 0;
  virtual void PlayMusic(int16_t track) = 0;
};

// What runToEnd waits on between the steps of a sequence: tests count the
// waits, tools do not wait. The game window runs its sequences on its event
// loop instead, which waits between the steps without blocking.
class WaitClock {
 public:
  virtual ~WaitClock() = default;
  virtual void wait(int milliseconds) = 0;
};

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A number drawn uniformly from [0, 1).
  virtual double uniform() = 0;
};

struct HighScoreOutcome {
  bool newRecord = false;
  // Where the check last moved a result in the ranking; empty when it moved
  // none, and the game then keeps its earlier recordPos.
  std::optional<int> recordPos;
};

// The high-score check at the end of a game (zgF): enters the display value
// into the ranking when it is good enough; in the unranked mode (modeFlag
// true) it does nothing.
class HighScores {
 public:
  virtual ~HighScores() = default;
  virtual HighScoreOutcome zgF(int64_t displayValue, bool modeFlag) = 0;
};

// Everything a sequence may ask for, handed over together.
struct Ports {
  GameView& view;
  Sound& sound;
  WaitClock& clock;
  RandomSource& random;
  HighScores& highScores;
};

}  // namespace kirrik
