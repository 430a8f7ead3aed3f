#include "window/pad.h"

#include <algorithm>

#include "text/utf8.h"
#include "window/form1.h"
#include "window/keyboard.h"

namespace kirrik {

PadName stepLetter(PadName name, int step, int maxLength) {
  const int count = int(kPadLetters.size());
  if (name.caret >= int(name.text.size())) {
    if (maxLength > 0 && int(name.text.size()) >= maxLength) return name;
    name.caret = int(name.text.size());
    name.text.push_back(kPadLetters[step > 0 ? 0 : std::size_t(count - 1)]);
    return name;
  }
  char32_t& letter = name.text[std::size_t(name.caret)];
  const std::size_t found = kPadLetters.find(letter);
  // From a letter typed on a keyboard that the list lacks, up gives the
  // first letter of the list and down the last.
  const int from = found == std::u32string_view::npos ? (step > 0 ? count - 1 : 0) : int(found);
  letter = kPadLetters[std::size_t(((from + step) % count + count) % count)];
  return name;
}

PadName deleteLetter(PadName name) {
  const int length = int(name.text.size());
  if (length == 0) return name;
  if (name.caret >= length) name.caret = length - 1;
  name.text.erase(std::size_t(name.caret), 1);
  return name;
}

namespace {

// The key a button stands for in the game window; `screen` while the
// new-game or exit screen asks.
int keyOf(PadButton button, bool screen) {
  switch (button) {
    case PadButton::kUp:
      return keys::kUp;
    case PadButton::kDown:
      return keys::kDown;
    case PadButton::kLeft:
      return keys::kLeft;
    case PadButton::kRight:
      return keys::kRight;
    case PadButton::kA:
      return keys::kEnter;
    case PadButton::kB:
      return screen ? 'N' : keys::kBackspace;
    case PadButton::kX:
      return 'H';
    case PadButton::kY:
      return keys::kF1 + 1;  // F2
    case PadButton::kStart:
      return keys::kEscape;
    case PadButton::kBack:
      return 'R';
    case PadButton::kLeftShoulder:
      return 'M';
    case PadButton::kRightShoulder:
      return 'S';
  }
  return 0;
}

}  // namespace

Form1Pad::Form1Pad(Form1& form, Form1Keys& keys) : form_(form), keys_(keys) {
  form.window().onPadButton = [this](const PadEvent& event) { button(event); };
}

void Form1Pad::button(const PadEvent& event) {
  Form1Controls& c = form_.c_;
  if (c.Text1 != nullptr && form_.window().focus() == c.Text1) return nameBox(event);
  // On the exit and new-game screens B declines, as N does.
  const bool screen = c.Picture9->visible() || c.Picture5->visible();
  keys_.keyDown(KeyEvent{keyOf(event.button, screen), 0});
}

// Up and Down change the letter under the caret, Left and Right move the
// caret, B deletes and A confirms the name as ok does.
void Form1Pad::nameBox(const PadEvent& event) {
  TextBox& box = *form_.c_.Text1;
  PadName name{decodeUtf8(box.text()), box.caret()};
  switch (event.button) {
    case PadButton::kUp:
      name = stepLetter(std::move(name), 1, box.maxLength());
      break;
    case PadButton::kDown:
      name = stepLetter(std::move(name), -1, box.maxLength());
      break;
    case PadButton::kLeft:
      name.caret = std::max(0, name.caret - 1);
      break;
    case PadButton::kRight:
      name.caret = std::min(int(name.text.size()), name.caret + 1);
      break;
    case PadButton::kB:
      name = deleteLetter(std::move(name));
      break;
    case PadButton::kA:
      form_.okCommand();
      return;
    default:
      return;
  }
  box.setText(encodeUtf8(name.text));
  box.setCaret(name.caret);
}

}  // namespace kirrik
