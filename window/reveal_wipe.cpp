#include "window/reveal_wipe.h"

#include <algorithm>

#include "platform/desktop.h"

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

void revealWipe(Window& window, PictureBox& panel, const PictureRef& picture, int rowStep,
                int smearStep) {
  panel.setVisible(true);
  if (!picture) return;
  if (!window.isShown() || window.state() != WindowState::kNormal) return;
  RevealSteps steps(*picture, panel.bounds().width, panel.bounds().height, rowStep, smearStep);
  Clock& clock = window.desktop().clock();
  const std::uint64_t start = clock.microseconds();
  // The steps are spread evenly over the frames, so that the picture rises
  // at an even pace whatever its height.
  const int total = steps.remaining();
  for (int frame = 1; !steps.done(); ++frame) {
    Canvas canvas = window.drawOver(panel);
    const int until = total - total * frame / kRevealFrames;
    while (steps.remaining() > until) steps.step(canvas);
    window.present();
    const std::uint64_t due = start + std::uint64_t(frame) * kRevealFrameMicroseconds;
    const std::uint64_t now = clock.microseconds();
    if (!steps.done() && due > now) clock.sleepMicroseconds(due - now);
  }
}

}  // namespace kirrik
