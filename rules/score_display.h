#pragma once
// The 7-character score display and its count-up. The display keeps the exact
// number it shows; its text is only the legible form of that number.
#include <cstdint>
#include <optional>
#include <string>

namespace kirrik {

// What the count-up needs of the score display.
class ScoreDisplay {
 public:
  virtual ~ScoreDisplay() = default;
  // The number the display shows now.
  virtual int64_t shownValue() const = 0;
  // Shows the number (as scoreText) and repaints the display at once.
  virtual void showValue(int64_t value) = 0;
  // Switches the count-up timer (Timer1) on or off.
  virtual void setRollUpTimer(bool on) = 0;
};

// The display's text: 7 digits with leading zeros ("0012342"). A negative
// value shows a minus sign and then at least 6 digits ("-001100"); a value
// too wide for 7 characters shows whole rather than cut ("12345678").
std::string scoreText(int64_t value);

// One step of the count-up from the shown value towards the target: the next
// value to show, or nothing when the display has arrived and the timer stops.
// Above the target, the display drops to it at once.
std::optional<int64_t> rollUpStep(int64_t shown, int64_t target);

// One tick of the count-up timer (Timer1), with target the display value.
void Timer1Tick(int64_t target, ScoreDisplay& display);

// The score part of the board redraw: count up to a higher value, show a
// lower or equal one at once.
void syncScoreDisplay(int64_t target, ScoreDisplay& display);

}  // namespace kirrik
