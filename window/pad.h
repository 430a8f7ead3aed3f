#pragma once
// Playing the game window with a game controller. The buttons run the very
// handlers the keys run (window/keyboard.h): the D-pad or the left stick
// moves the board cursor, A plays its cell (as Return), B undoes, X asks for
// the hint, Y starts a new game, Start opens the exit screen, Back the
// ranking, the shoulder buttons switch the music and the sound. On the
// new-game and exit screens A confirms and B declines, and in the name box
// the controller enters a name letter by letter.
#include <string>
#include <string_view>

#include "platform/events.h"

namespace kirrik {

class Form1;
class Form1Keys;

// The letters a controller steps through in the name box, in this order and
// round again: enough for most players' names without a keyboard.
inline constexpr std::u32string_view kPadLetters =
    U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 "
    U"\u00C4\u00C5\u00C7\u00C9\u00D1\u00D6\u00D8\u00DC\u00DF"
    U"\u00E0\u00E1\u00E4\u00E5\u00E7\u00E8\u00E9\u00EA\u00ED\u00F1\u00F3\u00F6\u00F8\u00FA\u00FC";

// A name as the controller edits it: the text and the caret's place, in
// characters. The letter under the caret is the one after it.
struct PadName {
  std::u32string text;
  int caret = 0;
};

// Up (+1) or down (-1) one letter of kPadLetters from the letter under the
// caret; with the caret at the end, a new letter comes there (the first
// going up, the last going down) unless the name has `maxLength` letters.
PadName stepLetter(PadName name, int step, int maxLength);
// Deletes the letter under the caret, or the one before it at the end.
PadName deleteLetter(PadName name);

class Form1Pad {
 public:
  // Takes the window's controller buttons.
  Form1Pad(Form1& form, Form1Keys& keys);

 private:
  void button(const PadEvent& event);
  void nameBox(const PadEvent& event);

  Form1& form_;
  Form1Keys& keys_;
};

}  // namespace kirrik
