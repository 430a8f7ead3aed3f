#pragma once
// The program's connection to the window system: the one event loop that
// feeds every window, the program-wide pointers of each control kind, and
// the scale at which windows are first shown.
#include <cstdint>
#include <deque>
#include <functional>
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
  std::optional<double> desktopDpi;  // the desktop's choice: Xft.dpi in the X resources
  std::optional<double> screenDpi;   // measured from the screen's size
  int usableWidth = 640;            // the screen less the panels
  int usableHeight = 480;
};

// The window pixels per logical pixel of a new window: the command line's
// scale, else KIRRIK_SCALE (a number from 1 to 8, such as 1.5), else
// GDK_SCALE (a whole number from 1 to 8), else the desktop's dpi (Xft.dpi),
// else the screen's measured dpi, over 96 to the nearest half (a half rounds
// up: 120 dpi gives 1.5, 168 gives 2).
// Whatever its source, the scale is lowered by halves until a 640 x 480
// window fits the usable screen, to 1 at the least: a window larger than the
// screen would open with its edges, and the controls on them, out of reach.
// Values that are not numbers or out of range are passed over.
double chooseScale(const ScaleSources& sources);

// Whether the player chose the scale for this run (--scale or KIRRIK_SCALE),
// which then wins over the size the windows were last left at.
bool scaleChosenByPlayer(const ScaleSources& sources);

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
  // The player chose it for this run: new windows take it, not the size of
  // the placement (whose fullscreen state still counts).
  bool scaleChosen() const { return scaleChosen_; }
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

  // The loop. It is entered once and never from inside a handler or a
  // sequence (a debug check stops the program that does).
  //
  // Handles every event that is waiting, fires the timers that are due and
  // repaints what changed, and runs a sequence that has started to its end
  // (waiting on the clock between its steps), with the input held meanwhile
  // after it; then returns.
  void processPendingEvents();
  // Runs until quit() or until no window is open.
  void run();
  // Runs for `ms` of the clock's time: with a VirtualClock at once, firing
  // every timer in its turn.
  void runFor(std::uint32_t ms);

  // One step of a sequence: it runs, and returns how many microseconds of
  // the clock to wait before the next step, or nothing once the sequence
  // has ended.
  using Step = std::function<std::optional<std::uint64_t>()>;
  // Runs a sequence on the loop: its first step at once, each next one when
  // its time comes, on the sequence's own timeline (a step that comes late
  // shortens the wait after it, so that the whole keeps its length). While
  // it runs, handlers, timers and the composing of what changed wait, as
  // they would for a handler that ran that long: input is held, each mouse event aimed at what lay under the
  // pointer when it arrived, and handed over once the sequence has ended
  // (a request to end first). A sequence started meanwhile runs after it.
  void runSequence(Step step);
  // Whether a sequence runs or waits to run.
  bool sequenceRunning() const { return running_.has_value() || !sequences_.empty(); }
  // Runs `call` once no sequence runs: at once when none does, else right
  // after the last has ended, before any input held meanwhile.
  void whenIdle(std::function<void()> call);
  // Runs `call` on the loop once the running handler has returned (and any
  // sequence it started has ended), calls in the order they were posted:
  // what a handler must not do inside itself, such as opening another
  // window or taking down what is running it.
  void post(std::function<void()> call) { posted_.push_back(std::move(call)); }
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
  Desktop(Clock& clock, double scale, bool scaleChosen, int usableWidth, int usableHeight);

  void add(Window* window);
  void remove(Window* window);
  Window* windowById(std::uint32_t id) const;
  void dispatchPending();
  // `aimedAt` is the control a mouse event was aimed at when it was taken
  // in while a sequence ran; null for one taken in now.
  void dispatch(const SDL_Event& event, Control* aimedAt);
  // Takes the first request to end out of the queues of input, if any.
  bool takeQuitRequest(SDL_Event& request);
  // Takes in the input that arrived while a sequence runs, each mouse event
  // aimed at the control under the pointer as things stand now.
  void takeInInput();
  // Runs the steps of the sequences that are due; the time of the next.
  std::uint64_t runSequences();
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
  bool scaleChosen_;
  int usableWidth_;
  int usableHeight_;
  std::optional<WindowPlacement> placement_;
  bool quitting_ = false;
  // The running sequence and when its next step is due; those started
  // while it runs; the calls posted, which wait for them all to end.
  struct Running {
    Step step;
    std::uint64_t dueUs;
  };
  std::optional<Running> running_;
  std::deque<Step> sequences_;
  std::deque<std::function<void()>> posted_;
  // Whether the loop runs: it is never entered twice.
  bool inLoop_ = false;
  class LoopEntry;
  std::vector<Window*> windows_;
  CursorRef classCursors_[3];
  std::map<const Cursor*, std::pair<CursorRef, void*>> sdlCursors_;  // made at the scale
  struct HeldInput;
  std::unique_ptr<HeldInput> held_;
  std::unique_ptr<GamePads> pads_;
  std::optional<std::pair<int, int>> pointerAt_;  // on the screen, at the last mouse motion
};

}  // namespace kirrik
