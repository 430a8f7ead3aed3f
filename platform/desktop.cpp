#include "platform/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>

#include "platform/game_pads.h"
#include "platform/sdl_keys.h"
#include "text/utf8.h"
#include "platform/window.h"
#include "platform/x11.h"

namespace kirrik {
namespace {

constexpr std::uint64_t kNever = Clock::kNever;

// The event type of askToComeForward, registered when a desktop opens; 0
// before.
std::atomic<Uint32> comeForwardEvent{0};
// Whether such an event waits in the queue. Asks that arrive meanwhile are
// the same ask, so that a flood of knocks puts one event in the queue, not
// thousands ahead of a request to end.
std::atomic<bool> comeForwardQueued{false};

// Why no window can open when SDL found no display: the displays that the
// environment names could not be opened, or it names none.
std::string noDisplayMessage(const char* x11, const char* wayland) {
  const bool hasX11 = x11 != nullptr && *x11 != '\0';
  const bool hasWayland = wayland != nullptr && *wayland != '\0';
  if (!hasX11 && !hasWayland) {
    return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
  }
  const std::string x11Display =
      hasX11 ? "the X display \"" + std::string(x11) + "\" (DISPLAY)" : "";
  const std::string waylandDisplay =
      hasWayland ? "the Wayland display \"" + std::string(wayland) + "\" (WAYLAND_DISPLAY)" : "";
  if (hasX11 && hasWayland) {
    return "no display to open a window on: neither " + x11Display + " nor " + waylandDisplay +
           " could be opened";
  }
  return "no display to open a window on: " + x11Display + waylandDisplay + " could not be opened";
}

int buttonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return kLeftButton;
    case SDL_BUTTON_RIGHT:
      return kRightButton;
    case SDL_BUTTON_MIDDLE:
      return kMiddleButton;
    default:
      return 0;
  }
}

int buttonsOf(Uint32 state) {
  return (state & SDL_BUTTON_LMASK ? kLeftButton : 0) |
         (state & SDL_BUTTON_RMASK ? kRightButton : 0) |
         (state & SDL_BUTTON_MMASK ? kMiddleButton : 0);
}

// The session's end, SIGTERM, SIGINT, SIGHUP, or a window's close button.
bool isQuitRequest(const SDL_Event& event) {
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

SDL_SystemCursor sdlSystemCursor(Cursor::System shape) {
  switch (shape) {
    case Cursor::System::kArrow:
      return SDL_SYSTEM_CURSOR_ARROW;
    case Cursor::System::kIBeam:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case Cursor::System::kSizeNWSE:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case Cursor::System::kSizeNESW:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case Cursor::System::kSizeWE:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case Cursor::System::kSizeNS:
      return SDL_SYSTEM_CURSOR_SIZENS;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

int shiftOf(Uint16 mod) {
  return (mod & KMOD_SHIFT ? kShiftKey : 0) | (mod & KMOD_CTRL ? kCtrlKey : 0) |
         (mod & KMOD_ALT ? kAltKey : 0);
}

}  // namespace

std::optional<double> scaleNumber(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  // Digits and at most one point, so that "1e0", "0x2", " 2" and "inf"
  // are no numbers here.
  bool point = false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '.' && !point) {
      point = true;
    } else if (*c < '0' || *c > '9') {
      return std::nullopt;
    }
  }
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(value >= 1 && value <= 8)) return std::nullopt;
  return value;
}

double chooseScale(const ScaleSources& sources) {
  double scale = 1;
  if (sources.asked) {
    scale = *sources.asked;
  } else if (const auto value = scaleNumber(sources.kirrikScale)) {
    scale = *value;
  } else if (const auto gdk = scaleNumber(sources.gdkScale); gdk && *gdk == std::floor(*gdk)) {
    scale = *gdk;
  } else if (const auto dpi = sources.desktopDpi ? sources.desktopDpi : sources.screenDpi) {
    // Halves: the usual desktop settings (120, 144, 192 dpi) come out
    // whole or half, while a density a display reports from its measured
    // size (101, 157 dpi) would blur every pixel for a size nobody chose.
    scale = std::max(1.0, std::floor(2.0 * *dpi / 96.0 + 0.5) / 2.0);
  }
  while (scale > 1 &&
         (640 * scale > sources.usableWidth || 480 * scale > sources.usableHeight)) {
    scale = std::max(1.0, scale - 0.5);
  }
  return scale;
}

bool scaleChosenByPlayer(const ScaleSources& sources) {
  return sources.asked || scaleNumber(sources.kirrikScale);
}

Desktop::Open Desktop::open(Clock& clock, std::optional<double> scaleAsked) {
  // Closing the last window is that window's own close request, which it may
  // cancel; SDL must not add a request to end the program on top of it.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Frames are drawn by the program itself: SDL's plain window framebuffer
  // shows them without loading an OpenGL stack, which on a machine without a
  // GPU is a software renderer costing more than the drawing. The variable
  // SDL_FRAMEBUFFER_ACCELERATION=1 in the environment takes precedence and
  // chooses the accelerated one (docs/PERFORMANCE.md).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return {nullptr, std::string("cannot open a window: cannot start the window system: ") +
                         SDL_GetError()};
  }
  // Without a display SDL quietly falls back on a driver that shows
  // nothing: the game would run unseen and hold the lock against the next
  // start. Only asked for by name (tests, SDL_VIDEODRIVER) is such a driver
  // taken.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((asked == nullptr || *asked == '\0') && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return {nullptr, noDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))};
  }
  // On X11 the desktop's density is read as GTK reads it, from the X
  // resources (SDL 2.26 does not); elsewhere SDL's measure of the screen
  // is all there is.
  DisplayDensity density;
  if (driver == "x11") {
    density = readDisplayDensity();
  } else if (float dpi = 0; SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
    density.screenDpi = dpi;
  }
  SDL_Rect usable{0, 0, 640, 480};
  SDL_GetDisplayUsableBounds(0, &usable);
  // A driver that shows nothing (tests) has no screen for the scale to fit.
  const bool unseen = driver == "offscreen" || driver == "dummy";
  const int roomWidth = unseen ? std::numeric_limits<int>::max() : usable.w;
  const int roomHeight = unseen ? std::numeric_limits<int>::max() : usable.h;
  const ScaleSources sources{scaleAsked,         std::getenv("KIRRIK_SCALE"), std::getenv("GDK_SCALE"),
                             density.xftDpi,     density.screenDpi,           roomWidth,
                             roomHeight};
  const double scale = chooseScale(sources);
  // Typing always arrives as text, so that a key press reaches the window
  // also while no text box has the focus.
  SDL_StartTextInput();
  if (comeForwardEvent == 0) {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type != Uint32(-1)) comeForwardEvent = type;
  }
  return {std::unique_ptr<Desktop>(new Desktop(clock, scale, scaleChosenByPlayer(sources), usable.w, usable.h)), {}};
}

struct Desktop::HeldInput {
  struct Event {
    SDL_Event event;
    Control* aimedAt;
  };
  std::deque<Event> events;
};

Desktop::Desktop(Clock& clock, double scale, bool scaleChosen, int usableWidth,
                 int usableHeight)
    : clock_(clock),
      scale_(scale),
      scaleChosen_(scaleChosen),
      usableWidth_(usableWidth),
      usableHeight_(usableHeight),
      held_(std::make_unique<HeldInput>()) {}

Desktop::~Desktop() {
  pads_.reset();
  SDL_ShowCursor(SDL_ENABLE);
  SDL_SetCursor(SDL_GetDefaultCursor());
  for (auto& [key, entry] : sdlCursors_) SDL_FreeCursor(static_cast<SDL_Cursor*>(entry.second));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Desktop::askToComeForward() {
  const Uint32 type = comeForwardEvent;
  if (type == 0 || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (comeForwardQueued.exchange(true)) return;
  SDL_Event event{};
  event.type = type;
  if (SDL_PushEvent(&event) != 1) comeForwardQueued = false;  // safe from any thread
}

void Desktop::setClassCursor(CursorClass kind, CursorRef cursor) {
  classCursors_[int(kind)] = std::move(cursor);
}

const CursorRef& Desktop::classCursor(CursorClass kind) const { return classCursors_[int(kind)]; }

void Desktop::showCursor(const CursorRef& cursor) {
  if (!cursor) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    return;
  }
  auto found = sdlCursors_.find(cursor.get());
  if (found == sdlCursors_.end()) {
    SDL_Cursor* made = nullptr;
    if (cursor->picture()) {
      // Pointers grow with the windows, drawn for the scale.
      const Cursor::Shape shape = cursor->atScale(scale_);
      const Picture& picture = *shape.picture;
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
          const_cast<std::uint32_t*>(picture.pixels().data()), picture.width(), picture.height(),
          32, picture.width() * 4, SDL_PIXELFORMAT_ARGB8888);
      if (surface != nullptr) {
        made = SDL_CreateColorCursor(surface, shape.hotX, shape.hotY);
        SDL_FreeSurface(surface);
      }
    } else {
      made = SDL_CreateSystemCursor(sdlSystemCursor(cursor->system()));
    }
    found = sdlCursors_.emplace(cursor.get(), std::make_pair(cursor, made)).first;
  }
  auto* sdlCursor = static_cast<SDL_Cursor*>(found->second.second);
  SDL_SetCursor(sdlCursor != nullptr ? sdlCursor : SDL_GetDefaultCursor());
}

bool Desktop::pointerHidden() const { return SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE; }

void Desktop::setPointerHidden(bool hidden) {
  if (hidden != pointerHidden()) SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

void Desktop::pointerMoved(std::uint32_t windowId, int x, int y) {
  std::optional<std::pair<int, int>> at;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    int left = 0, top = 0;
    SDL_GetWindowPosition(window, &left, &top);
    at = {left + x, top + y};
  }
  if (!at || at != pointerAt_) setPointerHidden(false);
  pointerAt_ = at;
}

Window* Desktop::padTarget() const {
  const auto onScreen = [](const Window* window) {
    return window->isShown() && window->state() == WindowState::kNormal;
  };
  SDL_Window* focused = SDL_GetKeyboardFocus();
  for (Window* window : windows_) {
    if (window->sdlWindow_ == focused && onScreen(window)) return window;
  }
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (onScreen(*it)) return *it;
  }
  return nullptr;
}

void Desktop::deliverPad(const PadEvent& event) {
  setPointerHidden(true);
  Window* window = padTarget();
  if (window != nullptr && window->onPadButton) window->onPadButton(event);
}

void Desktop::add(Window* window) { windows_.push_back(window); }

void Desktop::remove(Window* window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

Window* Desktop::windowById(std::uint32_t id) const {
  for (Window* window : windows_) {
    if (window->sdlWindow_ != nullptr && SDL_GetWindowID(window->sdlWindow_) == id) return window;
  }
  return nullptr;
}

void Desktop::takeInInput() {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    Control* aimedAt = nullptr;
    float x = 0, y = 0;
    if (event.type == SDL_MOUSEMOTION) {
      if (Window* window = windowById(event.motion.windowID)) {
        window->toLogical(event.motion.x, event.motion.y, &x, &y);
        aimedAt = window->pointerHolder(x, y);
      }
    } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
      if (Window* window = windowById(event.button.windowID)) {
        window->toLogical(event.button.x, event.button.y, &x, &y);
        aimedAt = window->pointerHolder(x, y);
      }
    }
    held_->events.push_back({event, aimedAt});
  }
}

bool Desktop::takeQuitRequest(SDL_Event& request) {
  const auto held = std::find_if(held_->events.begin(), held_->events.end(),
                                 [](const HeldInput::Event& e) { return isQuitRequest(e.event); });
  if (held != held_->events.end()) {
    request = held->event;
    held_->events.erase(held);
    return true;
  }
  if (SDL_PeepEvents(&request, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) == 1) return true;
  // A window's close request among SDL's window events: taken out of the
  // queue alone, the others keep their order.
  SDL_Event windowEvents[64];
  const int count =
      SDL_PeepEvents(windowEvents, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  const auto last = windowEvents + std::max(count, 0);
  const auto close = std::find_if(windowEvents, last, isQuitRequest);
  if (close == last) return false;
  request = *close;
  struct Removal {
    SDL_Event wanted;
    bool done = false;
  } removal{request};
  SDL_FilterEvents(
      [](void* data, SDL_Event* event) -> int {
        auto& r = *static_cast<Removal*>(data);
        if (r.done || event->type != SDL_WINDOWEVENT ||
            event->window.event != SDL_WINDOWEVENT_CLOSE ||
            event->window.windowID != r.wanted.window.windowID) {
          return 1;
        }
        r.done = true;
        return 0;
      },
      &removal);
  return true;
}

// Marks the loop as running for as long as it lives. A handler or a
// sequence that ran the loop itself would run handlers inside handlers: the
// program stops at once, saying so, rather than go on in a state nobody
// designed (always, not only in debug builds: the check costs nothing).
class Desktop::LoopEntry {
 public:
  explicit LoopEntry(Desktop& desktop) : desktop_(desktop) {
    if (desktop_.inLoop_) {
      std::fputs("kirrik: the event loop was entered from inside itself\n", stderr);
      std::abort();
    }
    desktop_.inLoop_ = true;
  }
  ~LoopEntry() { desktop_.inLoop_ = false; }
  LoopEntry(const LoopEntry&) = delete;
  LoopEntry& operator=(const LoopEntry&) = delete;

 private:
  Desktop& desktop_;
};

void Desktop::runSequence(Step step) {
  if (sequenceRunning()) {
    sequences_.push_back(std::move(step));
    return;
  }
  running_ = Running{std::move(step), clock_.microseconds()};
  // The first step runs inside the handler that started the sequence, so
  // that what it changes (cells that take no more clicks, a panel that
  // shows) holds for the input behind the handler's own.
  if (const std::optional<std::uint64_t> wait = running_->step()) {
    running_->dueUs += *wait;
  } else {
    running_.reset();
  }
}

void Desktop::whenIdle(std::function<void()> call) {
  if (sequenceRunning()) {
    post(std::move(call));
  } else {
    call();
  }
}

std::uint64_t Desktop::runSequences() {
  for (;;) {
    if (!running_ && !sequences_.empty()) {
      Step next = std::move(sequences_.front());
      sequences_.pop_front();
      running_ = Running{std::move(next), clock_.microseconds()};
    }
    if (running_) {
      if (clock_.microseconds() < running_->dueUs) return running_->dueUs;
      if (const std::optional<std::uint64_t> wait = running_->step()) {
        running_->dueUs += *wait;
      } else {
        running_.reset();
      }
      continue;
    }
    if (posted_.empty()) return kNever;
    // One at a time: a call that starts a sequence holds the rest back.
    const std::function<void()> call = std::move(posted_.front());
    posted_.pop_front();
    call();
  }
}

void Desktop::dispatchPending() {
  // SDL's controller subsystem takes tens of milliseconds to start, looking
  // for devices: it starts once a window is on the screen, so that the
  // first frame never waits for it. Controllers already connected then
  // arrive as events.
  if (!pads_ && std::any_of(windows_.begin(), windows_.end(),
                            [](const Window* window) { return window->isShown(); })) {
    pads_ = std::make_unique<GamePads>();
  }
  // A request to end goes before any input queued ahead of it, so that a
  // burst of held clicks cannot keep the program from ending (and saving)
  // while they are played. What was taken in while a sequence ran goes
  // first, in its order, then the rest. The window system is asked once for
  // what it has (a pump reads its socket); the queue is then only read,
  // since SDL_PollEvent would ask again for every event taken. While a
  // sequence runs, everything waits for its end, aimed as things stand when
  // it is taken in.
  if (sequenceRunning()) {
    takeInInput();
    return;
  }
  SDL_Event event;
  SDL_PumpEvents();
  for (;;) {
    // A handler started a sequence: the rest waits for it.
    if (sequenceRunning()) {
      takeInInput();
      return;
    }
    if (takeQuitRequest(event)) {
      dispatch(event, nullptr);
      if (quitting_) return;
    } else if (!held_->events.empty()) {
      const HeldInput::Event held = held_->events.front();
      held_->events.pop_front();
      dispatch(held.event, held.aimedAt);
    } else if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
      dispatch(event, nullptr);
    } else {
      return;
    }
  }
}

void Desktop::dispatch(const SDL_Event& event, Control* aimedAt) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      pointerMoved(event.motion.windowID, event.motion.x, event.motion.y);
      if (Window* window = windowById(event.motion.windowID)) {
        window->pointerEdge_ = window->resizeEdgeAt(event.motion.x, event.motion.y);
        // Over the bars beside the picture the pointer lies outside the
        // window's logical area, as it does outside a window it drags in.
        float x = 0, y = 0;
        window->toLogical(event.motion.x, event.motion.y, &x, &y);
        window->deliverMouseMotion(x, y, buttonsOf(event.motion.state),
                                   shiftOf(SDL_GetModState()), aimedAt);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      setPointerHidden(false);
      if (Window* window = windowById(event.button.windowID)) {
        const int button = buttonOf(event.button.button);
        float x = 0, y = 0;
        const bool inPicture = window->toLogical(event.button.x, event.button.y, &x, &y);
        // A press in the bars beside the picture goes nowhere: it lies on
        // no control, and taking it to the nearest edge would press a cell
        // or a button the player did not point at. A release goes on, so
        // that a press made in the picture ends.
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (button != 0 && (inPicture || (!down && (window->buttonsHeld_ & button) != 0))) {
          window->deliverMouseButton(down, button, x, y, shiftOf(SDL_GetModState()), aimedAt);
        }
      }
      break;
    case SDL_MOUSEWHEEL:
      if (Window* window = windowById(event.wheel.windowID); window && window->onMouseWheel) {
        const int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                           : event.wheel.y;
        if (steps != 0) window->onMouseWheel(steps);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.type == SDL_KEYDOWN) setPointerHidden(true);
      if (Window* window = windowById(event.key.windowID)) {
        window->deliverKey(event.type == SDL_KEYDOWN, keyCodeOf(event.key.keysym.sym),
                           shiftOf(event.key.keysym.mod));
      }
      break;
    case SDL_TEXTINPUT:
      if (Window* window = windowById(event.text.windowID)) {
        window->deliverText(decodeUtf8(event.text.text));
      }
      break;
    case SDL_WINDOWEVENT:
      if (Window* window = windowById(event.window.windowID)) {
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            window->deliverCloseRequest();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            window->deliverState(WindowState::kMinimised);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            window->deliverState(WindowState::kNormal);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // A window that takes the focus is on the screen, whatever was
            // asked of it before.
            if (!(SDL_GetWindowFlags(window->sdlWindow_) & SDL_WINDOW_MINIMIZED)) {
              window->deliverState(WindowState::kNormal);
            }
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            window->deliverExposed();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            window->deliverResized();
            break;
          default:
            break;
        }
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      if (!pads_) pads_ = std::make_unique<GamePads>();  // started by someone else
      if (const auto pressed = pads_->take(event, clock_.microseconds())) deliverPad(*pressed);
      break;
    case SDL_QUIT: {
      // The session asks the program to end: every window is asked to close.
      const std::vector<Window*> open = windows_;
      for (Window* window : open) {
        if (std::find(windows_.begin(), windows_.end(), window) != windows_.end()) {
          window->unload();
        }
      }
      break;
    }
    default:
      if (event.type == comeForwardEvent && event.type != 0) {
        comeForwardQueued = false;
        const std::vector<Window*> open = windows_;
        for (Window* window : open) window->comeForward();
      }
      break;
  }
}

std::uint64_t Desktop::runDue() {
  // Timers wait while a sequence runs, as they would for a handler.
  std::uint64_t next = runSequences();
  if (sequenceRunning()) return next;
  if (pads_) {
    if (const auto repeat = pads_->repeatDue(clock_.microseconds())) deliverPad(*repeat);
    next = pads_->nextRepeatUs();
  }
  const std::vector<Window*> open = windows_;
  for (Window* window : open) {
    if (std::find(windows_.begin(), windows_.end(), window) == windows_.end()) continue;
    next = std::min(next, window->runDue(clock_.microseconds()));
    // A timer started a sequence: the other timers wait for its end.
    if (running_) return running_->dueUs;
  }
  return next;
}

void Desktop::repaintDirty() {
  // A sequence draws its own frames (a reveal over the composed window):
  // what changed is composed once it has ended.
  if (sequenceRunning()) return;
  const std::vector<Window*> open = windows_;
  for (Window* window : open) {
    if (std::find(windows_.begin(), windows_.end(), window) != windows_.end()) {
      window->composeIfDirty();
    }
  }
}

void Desktop::processPendingEvents() {
  const LoopEntry entry(*this);
  for (;;) {
    dispatchPending();
    const std::uint64_t next = runDue();
    repaintDirty();
    if (running_) {
      waitUntil(next);
    } else if (quitting_ || (held_->events.empty() && posted_.empty())) {
      return;
    }
  }
}

bool Desktop::waitUntil(std::uint64_t dueUs) {
  struct SdlInput final : InputWait {
    void waitForInput(std::uint32_t timeoutMs) override {
      SDL_WaitEventTimeout(nullptr, int(timeoutMs));
    }
  } input;
  return clock_.waitUntil(dueUs, input);
}

void Desktop::run() {
  const LoopEntry entry(*this);
  quitting_ = false;
  while (!quitting_ && !windows_.empty()) {
    dispatchPending();
    const std::uint64_t next = runDue();
    repaintDirty();
    if (quitting_ || windows_.empty()) break;
    if (!sequenceRunning() && (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) ||
                               !held_->events.empty() || !posted_.empty())) {
      continue;
    }
    if (!waitUntil(next)) break;  // nothing can happen
  }
}

void Desktop::runFor(std::uint32_t ms) {
  const LoopEntry entry(*this);
  const std::uint64_t end = clock_.microseconds() + std::uint64_t(ms) * 1000;
  for (;;) {
    dispatchPending();
    const std::uint64_t next = runDue();
    repaintDirty();
    if (clock_.microseconds() >= end || windows_.empty()) return;
    if (!sequenceRunning() && !posted_.empty()) continue;
    waitUntil(std::min(next, end));
  }
}

}  // namespace kirrik
