#pragma once
// The arguments that mouse and key events carry to their handlers.
#include <cstdint>

namespace kirrik {

// Mouse buttons. A press or release names one; a move carries the sum of the
// buttons held.
inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

// Shift bits: which modifier keys are down.
inline constexpr int kShiftKey = 1;
inline constexpr int kCtrlKey = 2;
inline constexpr int kAltKey = 4;

struct MouseEvent {
  int button = 0;
  int shift = 0;
  float x = 0;  // pixels from the receiving control's top-left corner
  float y = 0;
};

// Key codes of key-down and key-up events: the Windows virtual-key numbers,
// which keep letters as their capitals 'A'..'Z' and digits as '0'..'9'.
namespace keys {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kDelete = 46;
inline constexpr int kF1 = 112;  // F1 to F12 follow on
}  // namespace keys

struct KeyEvent {
  int keyCode = 0;  // 0 for keys without a code here
  int shift = 0;
};

// The buttons of a game controller, by their place on a standard pad (A is
// the lower of the four face buttons). The D-pad and the left stick both
// give the four directions.
enum class PadButton {
  kA,
  kB,
  kX,
  kY,
  kBack,
  kStart,
  kLeftShoulder,
  kRightShoulder,
  kUp,
  kDown,
  kLeft,
  kRight
};

struct PadEvent {
  PadButton button = PadButton::kA;
  // A direction held down comes again after a delay, as a held key does.
  bool repeat = false;
};

enum class WindowState { kNormal, kMinimised };

}  // namespace kirrik
