/*
 * Fakes a user's input for tests by building SDL events and pushing them onto SDL's queue, each
 * addressed to the given window's system id, so that the program's own event loop reads them as it
 * would real input at its next poll. Mouse positions are given in logical points and turned into
 * window pixels through the window itself. Key events set SDL's global modifier state as well as
 * the event's own. VirtualPad attaches an SDL virtual game controller whose buttons and left stick
 * the test sets; resize changes the real window's size instead of pushing an event.
 */
#include "tests/support/test_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/desktop.h"
#include "platform/sdl_keys.h"
#include "platform/window.h"
#include "text/utf8.h"

namespace kirrik::test_input {
namespace {

// The window pixel of a logical point, through the window's scale and its
// picture's place.
SDL_Point physical(const Window& window, float x, float y) {
  SDL_Point p{};
  window.toWindow(x, y, &p.x, &p.y);
  return p;
}

// Any button other than right or middle is taken as the left one.
Uint8 sdlButton(int button) {
  if (button == kRightButton) return SDL_BUTTON_RIGHT;
  if (button == kMiddleButton) return SDL_BUTTON_MIDDLE;
  return SDL_BUTTON_LEFT;
}

void pushButton(const Window& window, Uint32 type, float x, float y, int button) {
  SDL_Event event{};
  event.type = type;
  event.button.windowID = window.systemId();
  event.button.button = sdlButton(button);
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  // Every press is sent as a single click.
  event.button.clicks = 1;
  const SDL_Point at = physical(window, x, y);
  event.button.x = at.x;
  event.button.y = at.y;
  SDL_PushEvent(&event);
}

Uint16 sdlMod(int shift) {
  return (shift & kShiftKey ? KMOD_LSHIFT : 0) | (shift & kCtrlKey ? KMOD_LCTRL : 0) |
         (shift & kAltKey ? KMOD_LALT : 0);
}

void pushKey(const Window& window, Uint32 type, int keyCode, int shift) {
  // Code that asks SDL for the current modifiers sees the same as the event; a key up clears them
  // all, whatever shift holds.
  SDL_SetModState(SDL_Keymod(type == SDL_KEYDOWN ? sdlMod(shift) : 0));
  SDL_Event event{};
  event.type = type;
  event.key.windowID = window.systemId();
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = sdlKeyOf(keyCode);
  event.key.keysym.mod = sdlMod(shift);
  SDL_PushEvent(&event);
}

void pushWindowEvent(const Window& window, SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = window.systemId();
  event.window.event = Uint8(id);
  SDL_PushEvent(&event);
}

}  // namespace

void mouseMove(const Window& window, float x, float y, int buttonsHeld) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = window.systemId();
  const SDL_Point at = physical(window, x, y);
  event.motion.x = at.x;
  event.motion.y = at.y;
  // Buttons held during the move, as SDL's mask, so that a move can be a drag.
  event.motion.state = (buttonsHeld & kLeftButton ? SDL_BUTTON_LMASK : 0) |
                       (buttonsHeld & kRightButton ? SDL_BUTTON_RMASK : 0) |
                       (buttonsHeld & kMiddleButton ? SDL_BUTTON_MMASK : 0);
  SDL_PushEvent(&event);
}

void mouseDown(const Window& window, float x, float y, int button) {
  pushButton(window, SDL_MOUSEBUTTONDOWN, x, y, button);
}

void mouseUp(const Window& window, float x, float y, int button) {
  pushButton(window, SDL_MOUSEBUTTONUP, x, y, button);
}

// Both events are queued before the program reads either, at the same point.
void click(const Window& window, float x, float y, int button) {
  mouseDown(window, x, y, button);
  mouseUp(window, x, y, button);
}

void keyDown(const Window& window, int keyCode, int shift) {
  pushKey(window, SDL_KEYDOWN, keyCode, shift);
}

void keyUp(const Window& window, int keyCode, int shift) {
  pushKey(window, SDL_KEYUP, keyCode, shift);
}

void typeText(const Window& window, std::string_view utf8) {
  // One event holds up to 31 bytes; longer texts go in pieces that never
  // split a character.
  while (!utf8.empty()) {
    // SDL_TEXTINPUTEVENT_TEXT_SIZE counts the terminating zero, which the zeroed event already
    // has; one byte less is the most text a piece may carry.
    const std::size_t length = cutToBytes(utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1).size();
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = window.systemId();
    std::memcpy(event.text.text, utf8.data(), length);
    SDL_PushEvent(&event);
    utf8.remove_prefix(length);
  }
}

void minimised(const Window& window) { pushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED); }

void restored(const Window& window) { pushWindowEvent(window, SDL_WINDOWEVENT_RESTORED); }

void closeRequest(const Window& window) { pushWindowEvent(window, SDL_WINDOWEVENT_CLOSE); }

void exposed(const Window& window) { pushWindowEvent(window, SDL_WINDOWEVENT_EXPOSED); }

void quitRequest() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

namespace {

// SDL's virtual controller numbers its buttons in the order of
// SDL_GameControllerButton and its axes in that of SDL_GameControllerAxis.
SDL_GameControllerButton sdlPadButton(PadButton button) {
  switch (button) {
    case PadButton::kA:
      return SDL_CONTROLLER_BUTTON_A;
    case PadButton::kB:
      return SDL_CONTROLLER_BUTTON_B;
    case PadButton::kX:
      return SDL_CONTROLLER_BUTTON_X;
    case PadButton::kY:
      return SDL_CONTROLLER_BUTTON_Y;
    case PadButton::kBack:
      return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::kStart:
      return SDL_CONTROLLER_BUTTON_START;
    case PadButton::kLeftShoulder:
      return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case PadButton::kRightShoulder:
      return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case PadButton::kUp:
      return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::kDown:
      return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::kLeft:
      return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::kRight:
      return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  }
  // Reached only for a value outside PadButton's named cases.
  return SDL_CONTROLLER_BUTTON_A;
}

}  // namespace

// Should the subsystem fail to start or the device fail to attach or open, joystick_ stays null
// and every later call does nothing.
VirtualPad::VirtualPad() {
  // SDL drops controller input while none of the program's windows has the
  // keyboard's focus, and headless windows never get it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // The desktop may not have started its controllers yet; SDL counts the
  // starts, and those controllers meet this one when they do.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  // As many axes and buttons as SDL's controller enums have, and no hats, so that each enum value
  // is the index of the matching control.
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                               SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  if (device >= 0) joystick_ = SDL_JoystickOpen(device);
}

// With no joystick, only the subsystem's start is balanced, and only when it is running.
VirtualPad::~VirtualPad() {
  if (joystick_ == nullptr) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return;
  }
  // The instance id is read while the joystick is still open; after closing, it is the only way to
  // find the device.
  const SDL_JoystickID instance = SDL_JoystickInstanceID(static_cast<SDL_Joystick*>(joystick_));
  SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
  // Detaching takes the device's number, which the instance gives.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == instance) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  }
  // Lets SDL take in the detached device before the subsystem's count is dropped.
  SDL_JoystickUpdate();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The update posts the change at once instead of at SDL's next joystick update.
void VirtualPad::set(PadButton button, bool down) {
  if (joystick_ == nullptr) return;
  SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), sdlPadButton(button),
                               down ? 1 : 0);
  SDL_JoystickUpdate();
}

void VirtualPad::press(PadButton button) { set(button, true); }

void VirtualPad::release(PadButton button) { set(button, false); }

// Both states are posted before the program polls, so it sees a press and a release.
void VirtualPad::tap(PadButton button) {
  press(button);
  release(button);
}

// x and y become Sint16 axis values, -32768 to 32767; the left stick's y axis is set after its x.
void VirtualPad::stick(int x, int y) {
  if (joystick_ == nullptr) return;
  auto* joystick = static_cast<SDL_Joystick*>(joystick_);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x));
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, Sint16(y));
  SDL_JoystickUpdate();
}

void wheel(const Window& window, int steps) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = window.systemId();
  // In the normal direction, positive steps are away from the user and negative towards them.
  event.wheel.y = steps;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&event);
}

// Resizes the real window, so the resize events come from SDL itself; an id with no window does
// nothing.
void resize(const Window& window, int width, int height) {
  if (SDL_Window* sdlWindow = SDL_GetWindowFromID(window.systemId())) {
    SDL_SetWindowSize(sdlWindow, width, height);
  }
}

}  // namespace kirrik::test_input
