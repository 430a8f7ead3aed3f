#pragma once
// revealWipe: a picture rises onto a panel from the bottom, one row at a
// time, the current row smeared over the part of the panel above it.
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/picture.h"
#include "platform/window.h"
#include "rules/sequence.h"

namespace kirrik {

// The reveal as a sequence of steps over a canvas: each step copies one row
// of the picture to its place and smears it upwards onto every
// `smearStep`-th row above it. Rows are taken from the bottom up, every
// `rowStep`-th; the last step is row 0 or 1.
class RevealSteps {
 public:
  // `width` and `height` bound the rows copied (the panel's inner size).
  RevealSteps(const Picture& picture, int width, int height, int rowStep, int smearStep);

  bool done() const { return row_ < 0; }
  // The steps still to come.
  int remaining() const { return done() ? 0 : row_ / rowStep_ + 1; }
  // One step onto `panel`, whose origin is the panel's top-left.
  void step(Canvas& panel);

 private:
  const Picture& picture_;
  int width_;
  int row_;  // the next row to copy
  int rowStep_;
  int smearStep_;
};

// How long a whole reveal takes on the screen, and the frames it is shown
// in: one frame per refresh of a 60 Hz display.
inline constexpr int kRevealFrames = 21;
inline constexpr int kRevealFrameMicroseconds = 16'667;

// Makes `panel` visible and reveals `picture` on it, a frame at each step of
// the sequence (input that arrives meanwhile waits until it has ended).
// What it draws lasts until the window is next composed, which then shows
// the panel's own picture. A window that is not on the screen gets the
// panel at once.
Sequence revealWipe(Window& window, PictureBox& panel, PictureRef picture, int rowStep,
                    int smearStep);

}  // namespace kirrik
