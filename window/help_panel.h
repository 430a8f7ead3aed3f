#pragma once
// The game window's own help: a panel over the board with the rules, the
// points of small examples, the keys and the controller, drawn by the
// window at the screen's pixels, scrolled by keys, wheel and controller.
// Its words are those of window/help_text.h.
#include "platform/controls.h"
#include "platform/window.h"

namespace kirrik {

class HelpPanel {
 public:
  // Builds the panel, hidden, above everything else on the window; call
  // it after the window's other controls are made.
  explicit HelpPanel(Window& window);

  bool visible() const { return panel_->visible(); }
  // Shown from its top.
  void show();
  void hide();

  // What a key does while the panel shows: arrows, Page Up and Page Down,
  // Home and End scroll; Escape, F1 and Backspace (a controller's B) close;
  // B asks for the help page in the browser. Every other key does nothing.
  enum class Action { kNone, kClose, kOpenPage };
  Action key(int keyCode);
  // Wheel steps: up positive.
  void wheel(int steps);

  // How far the text is scrolled, in logical pixels, and how far it can be.
  int scroll() const { return scroll_; }
  int maxScroll() const;
  PictureBox& panel() { return *panel_; }

 private:
  void scrollTo(int pixels);

  PictureBox* panel_ = nullptr;
  PictureBox* view_ = nullptr;     // the part of the panel the text scrolls in
  PictureBox* content_ = nullptr;  // every line of the text, moved up as it scrolls
  PictureBox* thumb_ = nullptr;    // where the view stands in the text
  int scroll_ = 0;
};

}  // namespace kirrik
