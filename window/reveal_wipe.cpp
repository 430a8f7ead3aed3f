#include "window/reveal_wipe.h"

#include <algorithm>


namespace kirrik {

RevealSteps::RevealSteps(const Picture& picture, int width, int height, int rowStep,
                         int smearStep)
    : picture_(picture),
      width_(std::min(picture.width(), width)),
      row_(std::min(picture.height(), height) - 1),
      rowStep_(std::max(rowStep, 1)),
      smearStep_(std::max(smearStep, 1)) {}

void RevealSteps::step(Canvas& panel) {
  if (done()) return;
  const Rect source{0, row_, width_, 1};
  panel.copy(picture_, source, 0, row_);
  for (int y = row_ - 1; y >= 0; y -= smearStep_) panel.copy(picture_, source, 0, y);
  row_ -= rowStep_;
}

Sequence revealWipe(Window& window, PictureBox& panel, PictureRef picture, int rowStep,
                    int smearStep) {
  panel.setVisible(true);
  if (!picture) co_return;
  if (!window.isShown() || window.state() != WindowState::kNormal) co_return;
  RevealSteps steps(*picture, panel.bounds().width, panel.bounds().height, rowStep, smearStep);
  // The steps are spread evenly over the frames, so that the picture rises
  // at an even pace whatever its height; the loop keeps the frames on the
  // sequence's own timeline, so that a late frame shortens the wait after it.
  const int total = steps.remaining();
  for (int frame = 1; !steps.done(); ++frame) {
    {
      Canvas canvas = window.drawOver(panel);
      const int until = total - total * frame / kRevealFrames;
      while (steps.remaining() > until) steps.step(canvas);
    }
    window.present();
    if (!steps.done()) co_await afterMicroseconds(kRevealFrameMicroseconds);
  }
  // The risen picture gives way to the panel when the loop next composes
  // the window, once the sequence has ended: its own controls (the
  // ranking's rows) on it, at the screen's pixels.
}

}  // namespace kirrik
