#pragma once
// The program's connection to the window system: the one event loop that
// feeds every window, the program-wide pointers of each control kind, and
// the scale at which windows are first shown.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/control.h"

union SDL_Event;

namespace kirrik {

class GamePads;
class Window;

// Where the scale of new windows comes from, first to last.
struct ScaleSources {
  std::optional<double> asked;      // --scale on the command line
  const char* kirrikScale = nullptr;  // KIRRIK_SCALE
  const char* gdkScale = nullptr;     // GDK_SCALE, the desktop's whole factor
  float displayDpi = 96;            // SDL's, which on X11 is Xft.dpi when set
  int usableWidth = 640;            // the screen less the panels
  int usableHeight = 480;
};

// The window pixels per logical pixel of a new window: the command line's
// scale, else KIRRIK_SCALE (a number from 1 to 8, such as 1.5), else
// GDK_SCALE (a whole number from 1 to 8), else the display's dpi over 96 to
// the nearest half (a half rounds up: 120 dpi gives 1.5, 168 gives 2).
// Whatever its source, the scale is lowered by halves until a 640 x 480
// window fits the usable screen, to 1 at the least: a window larger than the
// screen would open with its edges, and the controls on them, out of reach.
// Values that are not numbers or out of range are passed over.
double chooseScale(const ScaleSources& sources);

// A number from 1 to 8 ("2", "1.5", "1.25"), else nothing.
std::optional<double> scaleNumber(const char* text);

// The size of the program's windows and whether they are fullscreen, as the
// player last left them: kept in the program's settings between runs.
struct WindowPlacement {
  int width = 0;  // window pixels, outside fullscreen
  int height = 0;
  bool fullscreen = false;
};

class Desktop {
 public:
  struct Open {
    std::unique_ptr<Desktop> desktop;
    std::string error;
  };
  // Starts SDL's video. One desktop at a time; it must outlive its windows.
  // The clock drives timers and is the loop's one wait: with a VirtualClock
  // nothing ever blocks.
  // `scale` is the command line's, if any (chooseScale).
  static Open open(Clock& clock = systemClock(), std::optional<double> scale = std::nullopt);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  Clock& clock() const { return clock_; }
  // The scale new windows are made at, unless a placement says otherwise.
  double scale() const { return scale_; }
  // The usable part of the first display, in window pixels.
  int usableWidth() const { return usableWidth_; }
  int usableHeight() const { return usableHeight_; }

  // The placement new windows take (a size of at least half their logical
  // size that fits the usable screen; else they are made at the scale),
  // and which each window's resizing and fullscreen toggles update.
  const std::optional<WindowPlacement>& placement() const { return placement_; }
  void setPlacement(const WindowPlacement& placement) { placement_ = placement; }

  // A null pointer shows the system's.
  void setClassCursor(CursorClass kind, CursorRef cursor);
  const CursorRef& classCursor(CursorClass kind) const;

  // Handles every event that is waiting, fires the timers that are due and
  // repaints what changed, then returns. Handlers may call it (the title
  // screen does so between frames).
  void processPendingEvents();
  // Runs until quit() or until no window is open.
  void run();
  // Runs for `ms` of the clock's time: with a VirtualClock at once, firing
  // every timer in its turn.
  void runFor(std::uint32_t ms);
  void quit() { quitting_ = true; }
  bool quitting() const { return quitting_; }

  // Asks the open desktop, from any thread, to bring its shown windows to
  // the front, restoring the minimised ones (a second start of the
  // program). Nothing happens while no desktop is open.
  static void askToComeForward();

  // The pointer hides at a key press or a game controller's button, as
  // players expect from games, and comes back at the next use of the mouse.
  bool pointerHidden() const;

 private:
  friend class Window;
  Desktop(Clock& clock, double scale, int usableWidth, int usableHeight);

  void add(Window* window);
  void remove(Window* window);
  Window* windowById(std::uint32_t id) const;
  void dispatchPending();
  // `aimedAt` is the control a mouse event was aimed at when it was taken
  // in during a handler's sleep; null for one taken in now.
  void dispatch(const SDL_Event& event, Control* aimedAt);
  // Takes the first request to end out of the queues of input, if any.
  bool takeQuitRequest(SDL_Event& request);
  // Takes in the input that arrived while a handler slept, each mouse event
  // aimed at the control under the pointer as things stand now.
  void takeInInput();
  std::uint64_t runDue();
  void repaintDirty();
  // The clock's wait until `dueUs` or input; false when nothing can happen.
  bool waitUntil(std::uint64_t dueUs);
  void showCursor(const CursorRef& cursor);
  void setPointerHidden(bool hidden);
  // A mouse motion to (x, y) in the window `windowId`: the pointer comes
  // back unless it stands where it stood (a window that appears under a
  // still pointer reports a motion, which is no use of the mouse).
  void pointerMoved(std::uint32_t windowId, int x, int y);
  // The window a game controller's buttons go to: the one with the
  // keyboard's focus, else the last made that is on the screen.
  Window* padTarget() const;
  void deliverPad(const PadEvent& event);

  Clock& clock_;
  double scale_;
  int usableWidth_;
  int usableHeight_;
  std::optional<WindowPlacement> placement_;
  bool quitting_ = false;
  std::vector<Window*> windows_;
  CursorRef classCursors_[3];
  std::map<const Cursor*, std::pair<CursorRef, void*>> sdlCursors_;  // made at the scale
  struct HeldInput;
  std::unique_ptr<HeldInput> held_;
  std::unique_ptr<GamePads> pads_;
  std::optional<std::pair<int, int>> pointerAt_;  // on the screen, at the last mouse motion
};

}  // namespace kirrik
