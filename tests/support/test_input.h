#pragma once
// Input for headless tests: events put into the window system's queue as if
// the user had made them, at a window's logical coordinates. They are
// handled at the next Desktop::processPendingEvents or runFor.
#include <string_view>

#include "platform/events.h"

namespace kirrik {

class Window;

namespace test_input {

// `buttonsHeld` is the sum of kLeftButton, kRightButton and kMiddleButton.
void mouseMove(const Window& window, float x, float y, int buttonsHeld = 0);
void mouseDown(const Window& window, float x, float y, int button = kLeftButton);
void mouseUp(const Window& window, float x, float y, int button = kLeftButton);
// A press and a release at one place.
void click(const Window& window, float x, float y, int button = kLeftButton);

// A key by its code (keys::kSpace, 'A', ...); the shift bits also become the
// modifier state that mouse events report.
void keyDown(const Window& window, int keyCode, int shift = 0);
void keyUp(const Window& window, int keyCode, int shift = 0);
// Text as the keyboard or an input method types it.
void typeText(const Window& window, std::string_view utf8);

void minimised(const Window& window);
// The mouse wheel over the window: steps up positive.
void wheel(const Window& window, int steps);
void restored(const Window& window);
void closeRequest(const Window& window);
// The window system lost the window's contents and asks for them again.
void exposed(const Window& window);
// The window system gives the window a new size in window pixels (the
// player dragging its edge).
void resize(const Window& window, int width, int height);
// The session asks the program to end (as on SIGTERM).
void quitRequest();

// A game controller plugged in as SDL's virtual joystick, with the standard
// pad's buttons and axes. Its button and stick changes become events at
// once; its arrival reaches the desktop with the next events handled, after
// which it acts. It is pulled out when it goes.
class VirtualPad {
 public:
  VirtualPad();
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool attached() const { return joystick_ != nullptr; }
  void press(PadButton button);
  void release(PadButton button);
  // A press and a release.
  void tap(PadButton button);
  // The left stick: -32768 to 32767 each, y growing downwards.
  void stick(int x, int y);

 private:
  void set(PadButton button, bool down);
  void* joystick_ = nullptr;  // SDL_Joystick
};

}  // namespace test_input
}  // namespace kirrik
