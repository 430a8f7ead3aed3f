#pragma once
// Playing the game window from the keyboard: a board cursor that the arrow
// keys move and Return plays as a click, the side commands on keys of their
// own, and the hint of the unranked mode. Each key runs the very handler of
// the button or click it stands for, so nothing differs from the mouse.
#include "platform/events.h"
#include "window/hint.h"

namespace kirrik {

class Form1;

class Form1Keys {
 public:
  // Takes the window's key-down events and follows the pointer over the cells.
  explicit Form1Keys(Form1& form);

  // The cell the board cursor stands on.
  int cursor() const { return cursor_; }
  const HintShine& hint() const { return hint_; }
  // A key pressed in the window (the game controller's buttons come here
  // as the keys they stand for).
  void keyDown(const KeyEvent& event);

 private:
  bool screenKey(int keyCode);
  void moveCursor(int rows, int columns);
  void playCursor();
  // Whether the player can see where the cursor stands: its ring shows, or
  // the pointer rests on its cell, which shows its hover face.
  bool cursorSeen() const;
  // Shows the cursor where it stands, its move lit, and plays nothing.
  void revealCursor();
  // Shows the cursor's ring once the keys have shown it (the panels cover
  // it like the cells beneath).
  void showCursor();
  void showCursorWhenIdle();
  void hideCursor();

  Form1& form_;
  HintShine hint_;
  int cursor_ = 0;
  bool cursorShown_ = false;
};

}  // namespace kirrik
