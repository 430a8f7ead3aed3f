/*
 * Turns SDL controller events into PadEvents. take opens and closes controllers as they come and
 * go, maps button presses, and folds the left stick's two axes into D-pad directions, with a gap
 * between press and release points. A direction pressed on buttons or stick becomes the one
 * direction in held_, replacing any earlier one. repeatDue yields its repeats once each due time
 * passes, and the caller can wait until nextRepeatUs. A release on the pad and direction that hold
 * it, or that pad's removal, stops the repeats.
 */
#include "platform/game_pads.h"

#include <SDL.h>

#include <cstdlib>
#include <limits>

namespace kirrik {
namespace {

std::optional<PadButton> padButtonOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::kA;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::kB;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::kX;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::kY;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::kBack;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::kStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::kLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::kRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::kRight;
    default:
      return std::nullopt;  // the guide button and the sticks' clicks
  }
}

bool isDirection(PadButton button) {
  return button == PadButton::kUp || button == PadButton::kDown || button == PadButton::kLeft ||
         button == PadButton::kRight;
}

// How far the stick leans towards `direction` (SDL's y grows downwards).
int lean(int x, int y, PadButton direction) {
  // The first three cases negate or pass the axis, so that a positive result always means leaning
  // towards `direction`: x = -20000 gives 20000 for kLeft, past kStickPress.
  switch (direction) {
    case PadButton::kLeft:
      return -x;
    case PadButton::kRight:
      return x;
    case PadButton::kUp:
      return -y;
    default:
      return y;
  }
}

}  // namespace

GamePads::GamePads() {
  // SDL reports the controllers already connected as arrivals, in the
  // first events after this.
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GamePads::~GamePads() {
  // Every controller opened here is closed before the subsystem is shut down.
  for (auto& [pad, controller] : open_) {
    SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
  }
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<PadEvent> GamePads::take(const SDL_Event& event, std::uint64_t nowUs) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // For an arrival, `which` is a device index, not the instance number that later button, axis
      // and removal events carry; the next line converts it, and open_ is keyed by instance.
      SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
      if (controller == nullptr) return std::nullopt;
      const SDL_JoystickID pad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
      if (open_.count(pad) != 0) {
        SDL_GameControllerClose(controller);  // reported twice; SDL counts the opens
      } else {
        open_[pad] = controller;
      }
      return std::nullopt;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto found = open_.find(event.cdevice.which);
      if (found != open_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(found->second));
        open_.erase(found);
      }
      // The stick's state goes too, so a pad that reconnects starts centred with no direction.
      sticks_.erase(event.cdevice.which);
      if (held_ && held_->pad == event.cdevice.which) held_.reset();
      return std::nullopt;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (const auto button = padButtonOf(event.cbutton.button)) {
        return press(event.cbutton.which, *button, nowUs);
      }
      return std::nullopt;
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = padButtonOf(event.cbutton.button)) {
        release(event.cbutton.which, *button);
      }
      return std::nullopt;
    case SDL_CONTROLLERAXISMOTION: {
      // The first motion of a pad creates its Stick with both axes at 0.
      Stick& stick = sticks_[event.caxis.which];
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stick.x = event.caxis.value;
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stick.y = event.caxis.value;
      } else {
        return std::nullopt;
      }
      return stickMoved(event.caxis.which, stick, nowUs);
    }
    default:
      return std::nullopt;
  }
}

std::optional<PadEvent> GamePads::press(std::int32_t pad, PadButton button, std::uint64_t nowUs) {
  // The repeat falls due 400 ms on: nowUs + 400000. Other buttons leave held_ unchanged.
  if (isDirection(button)) held_ = Held{pad, button, nowUs + kPadRepeatDelayMs * 1000ull};
  return PadEvent{button, false};
}

void GamePads::release(std::int32_t pad, PadButton button) {
  if (held_ && held_->pad == pad && held_->button == button) held_.reset();
}

std::optional<PadEvent> GamePads::stickMoved(std::int32_t pad, Stick& stick, std::uint64_t nowUs) {
  // A direction ends only below kStickRelease: x falling from 20000 to 10000 keeps kRight.
  if (stick.direction && lean(stick.x, stick.y, *stick.direction) < kStickRelease) {
    release(pad, *stick.direction);
    stick.direction.reset();
  }
  // While a direction lasts, leaning another way cannot start a new one.
  if (stick.direction) return std::nullopt;
  // The axis that leans further decides, and a tie counts as across: x = 17000, y = -17000 gives
  // kRight.
  const bool across = std::abs(stick.x) >= std::abs(stick.y);
  const int value = across ? stick.x : stick.y;
  if (std::abs(value) < kStickPress) return std::nullopt;
  stick.direction = across ? (value < 0 ? PadButton::kLeft : PadButton::kRight)
                           : (value < 0 ? PadButton::kUp : PadButton::kDown);
  return press(pad, *stick.direction, nowUs);
}

std::optional<PadEvent> GamePads::repeatDue(std::uint64_t nowUs) {
  if (!held_ || nowUs < held_->dueUs) return std::nullopt;
  // The next repeat is timed from this call, so a late call shifts all later repeats rather than
  // bunching them.
  held_->dueUs = nowUs + kPadRepeatMs * 1000ull;
  return PadEvent{held_->button, true};
}

std::uint64_t GamePads::nextRepeatUs() const {
  // The maximum lets a caller take the minimum of its waits without a special case.
  return held_ ? held_->dueUs : std::numeric_limits<std::uint64_t>::max();
}

}  // namespace kirrik
