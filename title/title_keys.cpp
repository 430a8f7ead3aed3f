// The title screen from the keyboard and a game controller. The keys, the
// controller and the pointer share one selection: the selected button is
// drawn hovered, with the pointer's fade, and the keys start from the button
// under the pointer after it moved.
#include "title/frm_main.h"

namespace kirrik {
namespace {

// The buttons that 1, 2 and 3 press: the unranked game, the ranked game and
// the exit, in the order they stand on the screen.
constexpr int kDirectButtons = 3;

}  // namespace

std::optional<int> Frm_Main::selectedButton() const {
  if (keySelection_) return keySelection_;
  return buttons_.buttonAt(mouseX_, mouseY_);
}

void Frm_Main::Form_KeyDown(const KeyEvent& event) {
  if (buttonTaken()) return;
  const bool shift = (event.shift & kShiftKey) != 0;
  switch (event.keyCode) {
    case keys::kLeft:
      return stepSelection(-1);
    case keys::kRight:
      return stepSelection(1);
    case keys::kTab:
      return stepSelection(shift ? -1 : 1);
    case keys::kEnter:
    case keys::kSpace:
      return pressSelection();
    case keys::kEscape:
      window_.unload();
      return;
    case keys::kF1 + 3:  // F4: with Alt, the window's close
      if ((event.shift & kAltKey) != 0) window_.unload();
      return;
    default:
      if (event.keyCode >= '1' && event.keyCode < '1' + kDirectButtons &&
          (event.shift & (kCtrlKey | kAltKey)) == 0) {
        myButton_Click(event.keyCode - '1');
      }
      return;
  }
}

void Frm_Main::Form_PadButton(const PadEvent& event) {
  if (buttonTaken()) return;
  switch (event.button) {
    case PadButton::kLeft:
      return stepSelection(-1);
    case PadButton::kRight:
      return stepSelection(1);
    case PadButton::kA:
      return pressSelection();
    case PadButton::kB:
    case PadButton::kBack:
      window_.unload();
      return;
    default:
      return;
  }
}

void Frm_Main::stepSelection(int step) {
  const int count = int(buttons_.buttons().size());
  if (count == 0) return;
  const std::optional<int> from = selectedButton();
  if (!from) {
    keySelection_ = step > 0 ? 0 : count - 1;
  } else {
    keySelection_ = (*from + step + count) % count;
  }
}

void Frm_Main::pressSelection() {
  if (const std::optional<int> index = selectedButton()) myButton_Click(*index);
}

}  // namespace kirrik
