#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/controls.h"
#include "platform/desktop.h"
#include "platform/x11.h"

namespace kirrik {
namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

// Whether `outer` is `control` or holds it.
bool holds(const Control& outer, const Control* control) {
  for (; control != nullptr; control = control->parent()) {
    if (control == &outer) return true;
  }
  return false;
}

// Logical pixels at the window's edges that resize a frameless window: a
// band a pointer finds without aiming.
constexpr int kResizeBand = 8;

// Whether the one-pass copy can write the screen's pixels; else SDL
// converts.
bool eightBitChannels(const SDL_Surface* screen) {
  const SDL_PixelFormat& format = *screen->format;
  return format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0;
}

// Stretches `frame` onto `area` of the screen (window pixels), writing the
// screen pixels of `part` (relative to the area) alone, cut to the screen;
// false when the screen's format needs SDL's conversion instead.
bool stretchToScreen(SDL_Surface* screen, const FramePixels& frame, const Rect& area,
                     ScreenPart part) {
  if (!eightBitChannels(screen)) return false;
  // The part within the screen.
  const int left = std::max(part.x, -area.x);
  const int top = std::max(part.y, -area.y);
  const int right = std::min(part.x + part.width, screen->w - area.x);
  const int bottom = std::min(part.y + part.height, screen->h - area.y);
  if (right <= left || bottom <= top) return true;
  if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return true;
  const SDL_PixelFormat& format = *screen->format;
  scaleFrame(frame,
             {static_cast<std::uint8_t*>(screen->pixels) + std::ptrdiff_t(area.y) * screen->pitch +
                  std::ptrdiff_t(area.x) * 4,
              screen->pitch, area.width, area.height, format.Rshift, format.Gshift,
              format.Bshift, format.Amask},
             {left, top, right - left, bottom - top});
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  return true;
}

SDL_HitTestResult hitTestOf(Window::Edge edge) {
  switch (edge) {
    case Window::Edge::kTopLeft:
      return SDL_HITTEST_RESIZE_TOPLEFT;
    case Window::Edge::kTopRight:
      return SDL_HITTEST_RESIZE_TOPRIGHT;
    case Window::Edge::kBottomLeft:
      return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case Window::Edge::kBottomRight:
      return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    case Window::Edge::kTop:
      return SDL_HITTEST_RESIZE_TOP;
    case Window::Edge::kBottom:
      return SDL_HITTEST_RESIZE_BOTTOM;
    case Window::Edge::kLeft:
      return SDL_HITTEST_RESIZE_LEFT;
    case Window::Edge::kRight:
      return SDL_HITTEST_RESIZE_RIGHT;
  }
  return SDL_HITTEST_NORMAL;
}

// The double arrow the system shows over an edge.
const CursorRef& edgeCursor(Window::Edge edge) {
  switch (edge) {
    case Window::Edge::kTopLeft:
    case Window::Edge::kBottomRight:
      return systemCursor(Cursor::System::kSizeNWSE);
    case Window::Edge::kTopRight:
    case Window::Edge::kBottomLeft:
      return systemCursor(Cursor::System::kSizeNESW);
    case Window::Edge::kLeft:
    case Window::Edge::kRight:
      return systemCursor(Cursor::System::kSizeWE);
    case Window::Edge::kTop:
    case Window::Edge::kBottom:
      break;
  }
  return systemCursor(Cursor::System::kSizeNS);
}

// A kept window size as this screen can show it: one larger than the
// usable screen reduced, keeping its shape, until it fits; nothing when it
// is, or becomes, smaller than half the window's logical size.
std::optional<std::pair<int, int>> fittedSize(int width, int height, int logicalWidth,
                                              int logicalHeight, int roomWidth, int roomHeight) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const double reduce =
      std::min({1.0, double(roomWidth) / width, double(roomHeight) / height});
  const int fittedWidth = std::min(roomWidth, int(std::floor(width * reduce)));
  const int fittedHeight = std::min(roomHeight, int(std::floor(height * reduce)));
  if (fittedWidth < logicalWidth / 2 || fittedHeight < logicalHeight / 2) return std::nullopt;
  return std::pair{fittedWidth, fittedHeight};
}

// The bounds of the display that shows most of the window.
SDL_Rect displayBoundsOf(SDL_Window* window) {
  SDL_Rect bounds{0, 0, 0, 0};
  const int index = SDL_GetWindowDisplayIndex(window);
  SDL_GetDisplayBounds(index < 0 ? 0 : index, &bounds);
  return bounds;
}

}  // namespace

PictureFit fitPicture(int width, int height, int windowWidth, int windowHeight) {
  if (width <= 0 || height <= 0 || windowWidth <= 0 || windowHeight <= 0) return {1, {0, 0, 0, 0}};
  const double scale = std::min(double(windowWidth) / width, double(windowHeight) / height);
  // The side that fills the window is exact; the other is rounded.
  const int areaWidth =
      std::min(windowWidth, int(std::lround(width * scale)));
  const int areaHeight = std::min(windowHeight, int(std::lround(height * scale)));
  return {scale, {(windowWidth - areaWidth) / 2, (windowHeight - areaHeight) / 2, areaWidth,
                  areaHeight}};
}

Window::Window(Desktop& desktop, int width, int height, bool framed)
    : Container({0, 0, width, height}, 0xFFFFFF), desktop_(desktop) {
  Control::attach(nullptr, this);
  const double scale = desktop.scale();
  int windowWidth = std::max(1, int(std::lround(width * scale)));
  int windowHeight = std::max(1, int(std::lround(height * scale)));
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (!framed) flags |= SDL_WINDOW_BORDERLESS;
  // The size and fullscreen state the player left the program's windows
  // in. A scale the player chose for this run wins over the size.
  if (const auto& placement = desktop.placement()) {
    const auto kept = fittedSize(placement->width, placement->height, width, height,
                                 desktop.usableWidth(), desktop.usableHeight());
    if (kept && !desktop.scaleChosen()) {
      windowWidth = kept->first;
      windowHeight = kept->second;
    }
    if (placement->fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  windowedWidth_ = windowWidth;
  windowedHeight_ = windowHeight;
  sdlWindow_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                windowHeight, flags);
  if (sdlWindow_ == nullptr) return;
  desktop_.add(this);
  SDL_SetWindowMinimumSize(sdlWindow_, std::max(1, width / 2), std::max(1, height / 2));
  framed_ = framed;
  if (!framed) {
    // Without a frame the window's own edges resize it, and with
    // setDragBySurface its surface moves it.
    SDL_SetWindowHitTest(
        sdlWindow_,
        [](SDL_Window*, const SDL_Point* point, void* data) {
          auto* self = static_cast<Window*>(data);
          if (const auto edge = self->resizeEdgeAt(point->x, point->y)) return hitTestOf(*edge);
          if (!self->dragBySurface_) return SDL_HITTEST_NORMAL;
          float x = 0, y = 0;
          // The bars beside the picture are the window's surface too.
          const bool inPicture = self->toLogical(point->x, point->y, &x, &y);
          return !inPicture || self->dragsAt(int(std::floor(x)), int(std::floor(y)))
                     ? SDL_HITTEST_DRAGGABLE
                     : SDL_HITTEST_NORMAL;
        },
        this);
  }
}

Window::~Window() { destroy(); }

void Window::destroy() {
  if (sdlWindow_ == nullptr) return;
  desktop_.remove(this);
  SDL_DestroyWindow(sdlWindow_);
  sdlWindow_ = nullptr;
  shown_ = false;
  for (auto& timer : timers_) timer->setEnabled(false);
  focus_ = capture_ = pressed_ = nullptr;
}

std::uint32_t Window::systemId() const {
  return sdlWindow_ != nullptr ? SDL_GetWindowID(sdlWindow_) : 0;
}

void Window::setCaption(std::string_view utf8) {
  caption_ = std::string(utf8);
  if (sdlWindow_ != nullptr) SDL_SetWindowTitle(sdlWindow_, caption_.c_str());
}

void Window::setIcon(const Picture& picture) {
  if (sdlWindow_ == nullptr || picture.width() == 0) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(picture.pixels().data()), picture.width(), picture.height(), 32,
      picture.width() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(sdlWindow_, icon);
  SDL_FreeSurface(icon);
}

void Window::show() {
  if (sdlWindow_ == nullptr || shown_) return;
  SDL_ShowWindow(sdlWindow_);
  if (fullscreen()) coverScreenUnanswered();
  shown_ = true;
  markDirty();
  if (!drawnByProgram_) repaintNow();
  // Controls learn that they are on the screen, as a user control shows its
  // first picture then.
  for (auto& child : children()) child->announceShown();
}

void Window::hide() {
  if (sdlWindow_ == nullptr || !shown_) return;
  SDL_HideWindow(sdlWindow_);
  shown_ = false;
}

void Window::minimise() {
  if (sdlWindow_ == nullptr || state_ == WindowState::kMinimised) return;
  minimiseRequested_ = true;
  SDL_MinimizeWindow(sdlWindow_);
  // A window system that minimises at once has said so by now.
  if (SDL_GetWindowFlags(sdlWindow_) & SDL_WINDOW_MINIMIZED) {
    deliverState(WindowState::kMinimised);
  }
}

void Window::restore() {
  if (sdlWindow_ == nullptr) return;
  minimiseRequested_ = false;
  if (state_ == WindowState::kNormal) return;
  SDL_RestoreWindow(sdlWindow_);
  deliverState(WindowState::kNormal);
}

void Window::comeForward() {
  if (sdlWindow_ == nullptr || !shown_) return;
  if (state_ == WindowState::kMinimised ||
      (SDL_GetWindowFlags(sdlWindow_) & SDL_WINDOW_MINIMIZED)) {
    SDL_RestoreWindow(sdlWindow_);
    // A window that a window manager unmapped is mapped again.
    SDL_ShowWindow(sdlWindow_);
    deliverState(WindowState::kNormal);
  }
  minimiseRequested_ = false;
  SDL_RaiseWindow(sdlWindow_);
}

bool Window::unload() {
  if (sdlWindow_ == nullptr) return true;
  bool cancel = false;
  if (onUnload) onUnload(cancel);
  if (cancel) return false;
  destroy();
  return true;
}

void Window::setFocus(Control* control) {
  if (control != nullptr) {
    bool canTake = control->takesFocus() && control->window() == this;
    for (const Control* c = control; c != nullptr && canTake; c = c->parent()) {
      canTake = c->visible() && c->enabled();
    }
    if (!canTake) return;
  }
  if (control == focus_) return;
  Control* previous = focus_;
  focus_ = control;
  if (previous != nullptr) previous->focusChanged(false);
  if (focus_ != nullptr) {
    focus_->focusChanged(true);
    SDL_StartTextInput();
  }
}

void Window::setCapture(Control& control) {
  capture_ = &control;
  implicitCapture_ = false;
}

void Window::releaseCapture() {
  capture_ = nullptr;
  implicitCapture_ = false;
}

void Window::setDragBySurface(bool drag) { dragBySurface_ = drag; }

PictureFit Window::fit() const {
  int w = bounds().width, h = bounds().height;
  if (sdlWindow_ != nullptr) SDL_GetWindowSize(sdlWindow_, &w, &h);
  return fitPicture(bounds().width, bounds().height, w, h);
}

bool Window::toLogical(int x, int y, float* logicalX, float* logicalY) const {
  const Rect area = pictureArea();
  if (area.empty()) return false;
  *logicalX = float(double(x - area.x) * bounds().width / area.width);
  *logicalY = float(double(y - area.y) * bounds().height / area.height);
  return area.contains(x, y);
}

void Window::toWindow(float x, float y, int* windowX, int* windowY) const {
  const Rect area = pictureArea();
  const auto along = [](float logical, int origin, int size, int logicalSize) {
    const double ratio = double(size) / logicalSize;
    int p = int(std::floor(logical * ratio));
    // At a ratio below 2 the pixel below may map back to the logical
    // pixel before.
    if (std::floor(p / ratio) < std::floor(logical)) ++p;
    return origin + p;
  };
  *windowX = along(x, area.x, area.width, bounds().width);
  *windowY = along(y, area.y, area.height, bounds().height);
}

bool Window::fullscreen() const {
  return sdlWindow_ != nullptr && (SDL_GetWindowFlags(sdlWindow_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::setFullscreen(bool on) {
  if (sdlWindow_ == nullptr || on == fullscreen()) return;
  SDL_SetWindowFullscreen(sdlWindow_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (on) {
    coverScreenUnanswered();
  } else {
    // Back to the size the window had before, which fits the screen: a
    // window first shown fullscreen (or a window manager that keeps the
    // fullscreen size, or none at all) would otherwise stay as large as
    // the screen, with no fullscreen to leave.
    const auto size =
        fittedSize(windowedWidth_, windowedHeight_, bounds().width, bounds().height,
                   desktop_.usableWidth(), desktop_.usableHeight());
    windowedWidth_ = size ? size->first : int(std::lround(bounds().width * desktop_.scale()));
    windowedHeight_ = size ? size->second : int(std::lround(bounds().height * desktop_.scale()));
    // Asked for whatever size SDL believes the window has: without a window
    // manager SDL's idea and the X window's may differ. Centred, as it
    // first opened.
    SDL_SetWindowSize(sdlWindow_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(sdlWindow_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  // The size changes with it; a driver that sends no event for it still
  // shows the picture at the new size.
  deliverResized();
}

void Window::coverScreenUnanswered() {
  // Without a window manager nobody answers a fullscreen request: the X
  // window keeps its size while SDL draws for the whole screen, so its
  // top-left corner would show enlarged. The window covers the screen
  // itself.
  const SDL_Rect screen = displayBoundsOf(sdlWindow_);
  coverWithoutManager(sdlWindow_, screen.x, screen.y, screen.w, screen.h);
}

bool Window::takeFullscreenKey(bool down, int keyCode, int shift) {
  if (!down) {
    // The release of the key that toggled goes nowhere either.
    if (keyCode != fullscreenKey_) return false;
    fullscreenKey_ = 0;
    return true;
  }
  const bool toggles =
      keyCode == keys::kF1 + 10 || (keyCode == keys::kEnter && (shift & kAltKey) != 0);
  if (!toggles) return false;
  fullscreenKey_ = keyCode;
  setFullscreen(!fullscreen());
  return true;
}

void Window::deliverResized() {
  if (sdlWindow_ == nullptr) return;
  barsNeeded_ = true;
  int w = 0, h = 0;
  SDL_GetWindowSize(sdlWindow_, &w, &h);
  // Fullscreen and maximised keep the windowed size to go back to; so does
  // a window as large as the whole screen, which is fullscreen still on its
  // way out (the next start would open with its edges off the screen).
  const SDL_Rect screen = displayBoundsOf(sdlWindow_);
  const bool wholeScreen = w >= screen.w && h >= screen.h;
  if (!fullscreen() && !(SDL_GetWindowFlags(sdlWindow_) & SDL_WINDOW_MAXIMIZED) && !wholeScreen) {
    windowedWidth_ = w;
    windowedHeight_ = h;
  }
  desktop_.placement_ = WindowPlacement{windowedWidth_, windowedHeight_, fullscreen()};
  // A window the program draws puts up its next frame at the new size.
  if (!drawnByProgram_) markDirty();
}

std::optional<Window::Edge> Window::resizeEdgeAt(int x, int y) {
  if (framed_ || sdlWindow_ == nullptr || fullscreen()) return std::nullopt;
  int width = 0, height = 0;
  SDL_GetWindowSize(sdlWindow_, &width, &height);
  const int b = std::max(kResizeBand, int(std::ceil(kResizeBand * scale())));
  const int corner = 3 * b;  // a corner reaches further along each edge
  const bool left = x < b, right = x >= width - b, top = y < b, bottom = y >= height - b;
  if (!left && !right && !top && !bottom) return std::nullopt;
  float logicalX = 0, logicalY = 0;
  if (toLogical(x, y, &logicalX, &logicalY)) {
    const Control* under = controlAt(int(std::floor(logicalX)), int(std::floor(logicalY)));
    if (under != this && !under->windowless()) return std::nullopt;
  }
  const bool nearLeft = x < corner, nearRight = x >= width - corner;
  const bool nearTop = y < corner, nearBottom = y >= height - corner;
  if ((top && nearLeft) || (left && nearTop)) return Edge::kTopLeft;
  if ((top && nearRight) || (right && nearTop)) return Edge::kTopRight;
  if ((bottom && nearLeft) || (left && nearBottom)) return Edge::kBottomLeft;
  if ((bottom && nearRight) || (right && nearBottom)) return Edge::kBottomRight;
  if (top) return Edge::kTop;
  if (bottom) return Edge::kBottom;
  return left ? Edge::kLeft : Edge::kRight;
}

bool Window::dragsAt(int x, int y) const {
  return dragBySurface_ && const_cast<Window*>(this)->controlAt(x, y) == this;
}

Control* Window::hit(Control& control, int x, int y, bool* blocked) {
  *blocked = false;
  if (!control.visible() || control.passesMouse() || !control.bounds().contains(x, y)) {
    return nullptr;
  }
  if (!control.enabled()) {
    *blocked = true;
    return nullptr;
  }
  if (auto* container = dynamic_cast<Container*>(&control)) {
    const int localX = x - control.bounds().x;
    const int localY = y - control.bounds().y;
    // Controls with a window of their own lie above those drawn on the
    // container's surface; within each group the last is on top.
    for (const bool surfaceGroup : {false, true}) {
      const auto& children = container->children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->windowless() != surfaceGroup) continue;
        bool childBlocked = false;
        if (Control* found = hit(**it, localX, localY, &childBlocked)) return found;
        if (childBlocked) return &control;
      }
    }
  }
  return &control;
}

Control* Window::controlAt(int x, int y) {
  bool blocked = false;
  Control* found = hit(*this, x, y, &blocked);
  return found != nullptr ? found : this;
}

CursorRef Window::cursorAt(int x, int y) { return cursorOf(controlAt(x, y)); }

CursorRef Window::cursorOf(Control* control) const {
  for (; control != nullptr; control = control->parent()) {
    if (control->cursor()) return control->cursor();
    switch (control->pointerKind()) {
      case PointerKind::kWindowSurface:
        return desktop_.classCursor(CursorClass::kWindowSurface);
      case PointerKind::kPictureBox:
        return desktop_.classCursor(CursorClass::kPictureBox);
      case PointerKind::kPushButton:
        return desktop_.classCursor(CursorClass::kPushButton);
      case PointerKind::kText:
        return textCursor();
      case PointerKind::kContainer:
        break;  // labels and images show their container's
    }
  }
  return nullptr;
}

Timer& Window::addTimer(std::uint32_t interval, bool enabled) {
  timers_.push_back(std::make_unique<Timer>(desktop_.clock()));
  Timer& timer = *timers_.back();
  timer.setInterval(interval);
  timer.setEnabled(enabled);
  return timer;
}

double Window::composedScale() const { return std::max(1.0, std::round(scale() * 2) / 2); }

Rect Window::composedSize() const {
  // fitPicture rounds the picture area's sides as this does, so at the
  // window's own scale the two agree.
  return deviceRect({0, 0, bounds().width, bounds().height}, composedScale());
}

std::uint32_t* Window::frame() {
  // Made anew (white) when the scale changed its size.
  const Rect size = composedSize();
  if (frame_.empty() || size != frameSize_) {
    frame_.assign(std::size_t(size.width) * size.height, 0xFFFFFFFFu);
    frameSize_ = size;
  }
  return frame_.data();
}

Canvas Window::composedCanvas() {
  const Rect size = composedSize();
  return Canvas(frame(), size.width, size.height, size.width, composedScale());
}

void Window::inPaintOrder(const std::function<void(const Control&, Canvas&)>& visit) {
  inPaintOrder(visit, composedCanvas());
}

void Window::inPaintOrder(const std::function<void(const Control&, Canvas&)>& visit,
                          const Rect& area) {
  inPaintOrder(visit, composedCanvas().clippedToCover(area));
}

void Window::paintInto(const Canvas& canvas) {
  inPaintOrder(
      [](const Control& control, Canvas& own) {
        if (!own.clip().empty()) control.paint(own);
      },
      canvas);
}

void Window::inPaintOrder(const std::function<void(const Control&, Canvas&)>& visit,
                          const Canvas& canvas) {
  const auto paintTree = [&visit](auto& self, const Control& control,
                                  const Canvas& within) -> void {
    if (!control.visible()) return;
    Canvas own = within.within(control.bounds());
    visit(control, own);
    const auto* container = dynamic_cast<const Container*>(&control);
    if (container == nullptr) return;
    // Controls drawn on the container's surface first, then those with a
    // window of their own; within each group the last is on top.
    for (const bool surfaceGroup : {true, false}) {
      for (const auto& child : container->children()) {
        if (child->windowless() == surfaceGroup) self(self, *child, own);
      }
    }
  };
  paintTree(paintTree, *this, canvas);
}

bool Window::composedAbove(const Control& upper, const Control& lower) {
  if (holds(lower, &upper)) return false;
  bool lowerSeen = false;
  bool above = false;
  inPaintOrder([&](const Control& control, Canvas&) {
    if (&control == &lower) lowerSeen = true;
    if (&control == &upper && lowerSeen) above = true;
  });
  return above;
}

void Window::compose() {
  dirty_ = false;
  drawnOver_ = nullptr;
  composedWhole_ = true;
  composeArea({0, 0, bounds().width, bounds().height});
}

void Window::composeArea(const Rect& area) {
  if (onPaint) onPaint();
  dirtyArea_ = {};
  paintInto(composedCanvas().clippedToCover(area));
}

void Window::markDirty(const Rect& area) {
  dirtyArea_ = dirtyArea_.unite(area.intersect({0, 0, bounds().width, bounds().height}));
}

void Window::present() {
  if (drawnOver_ != nullptr) {
    // What lies above the drawn-over control hides the drawing again.
    const Control& lowest = *drawnOver_;
    drawnOver_ = nullptr;
    bool passed = false;
    inPaintOrder([&](const Control& control, Canvas& canvas) {
      if (&control == &lowest) passed = true;
      if (passed && !holds(lowest, &control) && !canvas.clip().empty()) control.paint(canvas);
    });
  }
  const Rect size = composedSize();
  putOnScreen({frame(), size.width * 4, size.width, size.height, FramePixels::Format::kArgb8888});
}

void Window::presentArea(const Rect& area) {
  SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow_);
  if (screen == nullptr) return;
  shownFrameAt_ = {};
  const Rect size = composedSize();
  const int width = size.width;
  const int height = size.height;
  const Rect picture = pictureArea();
  // The window pixels that show `area`. Where the buffer has the picture
  // area's size they are its own pixels moved to the area. Stretched between
  // whole ratios, each window pixel blends two of the buffer's, so the
  // pixels around the area change too: it grows by one pixel, and its
  // window pixels are rounded outwards.
  const bool whole = picture.width % width == 0 && picture.width / width * height == picture.height;
  const Rect grown = whole ? area
                           : Rect{area.x - 1, area.y - 1, area.width + 2, area.height + 2}.intersect(
                                 {0, 0, width, height});
  const auto outwards = [](int at, int size, int bufferSize, bool up) {
    const long long scaled = (long long)at * size;
    return int(up ? (scaled + bufferSize - 1) / bufferSize : scaled / bufferSize);
  };
  const int left = outwards(grown.x, picture.width, width, false);
  const int top = outwards(grown.y, picture.height, height, false);
  const int right = outwards(grown.right(), picture.width, width, true);
  const int bottom = outwards(grown.bottom(), picture.height, height, true);
  const FramePixels composed{frame(), width * 4, width, height, FramePixels::Format::kArgb8888};
  if (!stretchToScreen(screen, composed, picture, {left, top, right - left, bottom - top})) {
    present();
    return;
  }
  const SDL_Rect changed =
      SDL_Rect{picture.x + left, picture.y + top, right - left, bottom - top};
  SDL_UpdateWindowSurfaceRects(sdlWindow_, &changed, 1);
}

void Window::showFrame(const FramePixels& frame) {
  composedWhole_ = false;
  if (sdlWindow_ == nullptr) return;
  SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow_);
  if (screen == nullptr) return;
  const Rect area = pictureArea();
  const FramePlace place{screen, screen->w, screen->h, area};
  const std::vector<ScreenPart>& changed = shownFrame_.compare(frame);
  // A new window surface, a new size or anything else put up since the last
  // frame means that the screen no longer shows it: the whole frame goes up.
  if (barsNeeded_ || place != shownFrameAt_ || !eightBitChannels(screen)) {
    putOnScreen(frame);
    shownFrameAt_ = place;
    return;
  }
  // Else only what changed is converted and sent to the window system, and
  // nothing at all when the frame is the same.
  std::vector<SDL_Rect> rects;
  rects.reserve(changed.size());
  for (const ScreenPart& part : changed) {
    const ScreenPart shows = screenPartShowing(frame, {nullptr, 0, area.width, area.height}, part);
    stretchToScreen(screen, frame, area, shows);
    rects.push_back({area.x + shows.x, area.y + shows.y, shows.width, shows.height});
  }
  if (!rects.empty()) SDL_UpdateWindowSurfaceRects(sdlWindow_, rects.data(), int(rects.size()));
}

void Window::putOnScreen(const FramePixels& frame) {
  if (sdlWindow_ == nullptr) return;
  SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow_);
  if (screen == nullptr) return;
  shownFrameAt_ = {};
  const Rect area = pictureArea();
  if (barsNeeded_ && frame.width > 0 && frame.height > 0) {
    // The bars beside the picture show the window's own background colour,
    // which each window chooses (the game window its frame's, the title
    // black), and last until the window's size changes.
    const std::uint32_t rgb = argbFromBgr(backColour());
    const Uint32 colour = SDL_MapRGB(screen->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    const SDL_Rect bars[] = {{0, 0, screen->w, area.y},
                             {0, area.bottom(), screen->w, screen->h - area.bottom()},
                             {0, area.y, area.x, area.height},
                             {area.right(), area.y, screen->w - area.right(), area.height}};
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(screen, &bar, colour);
    }
    barsNeeded_ = false;
  }
  if (!stretchToScreen(screen, frame, area, {0, 0, area.width, area.height})) {
    // A screen of 16 or 24 bits a pixel: SDL converts, through a copy of
    // its own when it scales.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<void*>(frame.pixels), frame.width, frame.height,
        frame.format == FramePixels::Format::kRgb555 ? 16 : 32, frame.pitch,
        frame.format == FramePixels::Format::kRgb555 ? SDL_PIXELFORMAT_RGB555
                                                     : SDL_PIXELFORMAT_ARGB8888);
    if (from == nullptr) return;
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect target{area.x, area.y, area.width, area.height};
    SDL_BlitScaled(from, nullptr, screen, &target);
    SDL_FreeSurface(from);
  }
  paintFrameLine(screen, area);
  SDL_UpdateWindowSurface(sdlWindow_);
}

void Window::setFrameLine(std::uint32_t bgr, int width) {
  frameLineColour_ = bgr;
  frameLineWidth_ = width;
  barsNeeded_ = true;
  markDirty();
}

void Window::paintFrameLine(SDL_Surface* screen, const Rect& area) {
  const bool barsBeside = area.x > 0 || area.right() < screen->w;
  const bool barsAbove = area.y > 0 || area.bottom() < screen->h;
  if (frameLineWidth_ <= 0 || (!barsBeside && !barsAbove)) return;
  const int t = std::max(1, int(std::lround(frameLineWidth_ * scale())));
  const auto mapped = [screen](std::uint32_t bgr) {
    const std::uint32_t rgb = argbFromBgr(bgr);
    return SDL_MapRGB(screen->format, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  };
  // The picture's own line where it meets a bar takes the bars' colour...
  const Uint32 band = mapped(backColour());
  std::vector<SDL_Rect> covered;
  if (barsBeside) {
    covered.push_back({area.x, area.y, t, area.height});
    covered.push_back({area.right() - t, area.y, t, area.height});
  }
  if (barsAbove) {
    covered.push_back({area.x, area.y, area.width, t});
    covered.push_back({area.x, area.bottom() - t, area.width, t});
  }
  for (const SDL_Rect& rect : covered) SDL_FillRect(screen, &rect, band);
  // ...and the line runs along the window's edges instead.
  const Uint32 line = mapped(frameLineColour_);
  const SDL_Rect edges[] = {{0, 0, screen->w, t},
                            {0, screen->h - t, screen->w, t},
                            {0, 0, t, screen->h},
                            {screen->w - t, 0, t, screen->h}};
  for (const SDL_Rect& rect : edges) SDL_FillRect(screen, &rect, line);
}

void Window::repaintNow() {
  if (sdlWindow_ == nullptr) return;
  if (!dirty_ && !dirtyArea_.empty() && composedWhole_ && drawnOver_ == nullptr) {
    const Rect area = dirtyArea_;
    composeArea(area);
    presentArea(deviceCover(area, composedScale()).intersect(composedSize()));
    return;
  }
  compose();
  present();
}

void Window::composeIfDirty() {
  if (needsComposing() && shown_ && state_ == WindowState::kNormal && !drawnByProgram_) {
    repaintNow();
  }
}

Canvas Window::drawOver(const Control& control) {
  std::vector<const Control*> chain;
  for (const Control* c = &control; c != nullptr && c != this; c = c->parent()) chain.push_back(c);
  Canvas canvas = composedCanvas();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) canvas = canvas.within((*it)->bounds());
  drawnOver_ = &control;
  composedWhole_ = false;
  return canvas;
}

std::uint32_t Window::screenPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= bounds().width || y >= bounds().height) return 0;
  // The window pixel at the middle of the logical one.
  const Rect area = pictureArea();
  return screenDevicePixel(int((2LL * x + 1) * area.width / (2LL * bounds().width)),
                           int((2LL * y + 1) * area.height / (2LL * bounds().height)));
}

std::uint32_t Window::screenDevicePixel(int x, int y) const {
  if (sdlWindow_ == nullptr) return 0;
  SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow_);
  const Rect area = pictureArea();
  const int atX = area.x + x;
  const int atY = area.y + y;
  if (screen == nullptr || x < 0 || y < 0 || x >= area.width || y >= area.height ||
      atX >= screen->w || atY >= screen->h) {
    return 0;
  }
  SDL_LockSurface(screen);
  const auto* row = static_cast<const std::uint8_t*>(screen->pixels) + atY * screen->pitch;
  Uint32 value = 0;
  SDL_memcpy(&value, row + atX * screen->format->BytesPerPixel, screen->format->BytesPerPixel);
  SDL_UnlockSurface(screen);
  Uint8 r = 0;
  Uint8 g = 0;
  Uint8 b = 0;
  SDL_GetRGB(value, screen->format, &r, &g, &b);
  return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}

PictureRef Window::screenPicture() const {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(std::size_t(bounds().width) * bounds().height);
  for (int y = 0; y < bounds().height; ++y) {
    for (int x = 0; x < bounds().width; ++x) pixels.push_back(0xFF000000u | screenPixel(x, y));
  }
  return std::make_shared<const Picture>(bounds().width, bounds().height, std::move(pixels));
}

PictureRef Window::screenDevicePicture() const {
  const Rect size = pictureArea();
  std::vector<std::uint32_t> pixels;
  pixels.reserve(std::size_t(size.width) * size.height);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) pixels.push_back(0xFF000000u | screenDevicePixel(x, y));
  }
  return std::make_shared<const Picture>(size.width, size.height, std::move(pixels));
}

MouseEvent Window::relative(const Control& control, int button, int shift, float x, float y) const {
  const Rect rect = control.windowRect();
  return {button, shift, x - float(rect.x), y - float(rect.y)};
}

Control* Window::pointerHolder(float x, float y, Control* aimedAt) {
  if (capture_ != nullptr) return capture_;
  return aimedAt != nullptr ? aimedAt : controlAt(int(std::floor(x)), int(std::floor(y)));
}

void Window::deliverMouseButton(bool down, int button, float x, float y, int shift,
                                Control* aimedAt) {
  lastX_ = x;
  lastY_ = y;
  if (down) {
    buttonsHeld_ |= button;
    Control* target = pointerHolder(x, y, aimedAt);
    if (capture_ == nullptr) {
      capture_ = target;
      implicitCapture_ = true;
    }
    if (button == kLeftButton) pressed_ = target;
    if (target->takesFocus()) setFocus(target);
    target->mouseDown(relative(*target, button, shift, x, y));
  } else {
    buttonsHeld_ &= ~button;
    Control* target = pointerHolder(x, y, aimedAt);
    if (implicitCapture_ && buttonsHeld_ == 0) releaseCapture();
    const bool clicked = button == kLeftButton && pressed_ == target && target->shown() &&
                         target->windowRect().contains(int(std::floor(x)), int(std::floor(y)));
    if (button == kLeftButton) pressed_ = nullptr;
    target->mouseUp(relative(*target, button, shift, x, y));
    if (clicked && isOpen()) target->click();
  }
  if (isOpen()) updateCursor(x, y);
}

void Window::deliverMouseMotion(float x, float y, int buttons, int shift, Control* aimedAt) {
  lastX_ = x;
  lastY_ = y;
  buttonsHeld_ = buttons;
  Control* target = pointerHolder(x, y, aimedAt);
  target->mouseMove(relative(*target, buttons, shift, x, y));
  if (isOpen()) updateCursor(x, y);
}

void Window::deliverKey(bool down, int keyCode, int shift) {
  if (takeFullscreenKey(down, keyCode, shift)) return;
  const KeyEvent event{keyCode, shift};
  Control* target = focus_;
  if (keyPreview_ || target == nullptr) down ? keyDown(event) : keyUp(event);
  if (target != nullptr && target == focus_ && isOpen()) {
    down ? target->keyDown(event) : target->keyUp(event);
  }
  // Keys that type a control character, as Windows reports them.
  if (down && (keyCode == keys::kBackspace || keyCode == keys::kTab || keyCode == keys::kEnter ||
               keyCode == keys::kEscape)) {
    const char32_t typed = char32_t(keyCode);
    deliverText(std::u32string_view(&typed, 1));
  }
}

void Window::deliverText(std::u32string_view characters) {
  for (char32_t c : characters) {
    if (!isOpen()) return;
    Control* target = focus_;
    if (keyPreview_ || target == nullptr) keyPress(c);
    if (target != nullptr && target == focus_ && isOpen()) target->keyPress(c);
  }
}

void Window::deliverState(WindowState state) {
  minimiseRequested_ = false;
  if (state == state_) return;
  state_ = state;
  if (state == WindowState::kNormal) deliverExposed();
  if (onStateChange) onStateChange(state);
}

void Window::deliverExposed() {
  // The window system lost what was on the screen: show again what the
  // window's pixels hold (which may be a program's own frame, such as the
  // title's engine frame), or compose if something changed. Pixels that
  // SDL let go of are composed afresh, and so is the whole window when
  // anything in it changed.
  if (needsComposing()) {
    markDirty();
    composeIfDirty();
  } else if (shown_ && state_ == WindowState::kNormal && SDL_UpdateWindowSurface(sdlWindow_) != 0) {
    present();
  }
}

std::uint64_t Window::runDue(std::uint64_t nowUs) {
  std::uint64_t next = kNever;
  // By index: a handler may add timers. One that starts a sequence holds
  // the others back until it has ended.
  for (std::size_t i = 0; i < timers_.size() && isOpen() && !desktop_.sequenceRunning(); ++i) {
    Timer& timer = *timers_[i];
    if (timer.due(desktop_.clock().microseconds())) timer.fire();
  }
  if (!isOpen()) return next;
  for (const auto& timer : timers_) {
    if (timer->enabled() && timer->interval() > 0 && !timer->firing_) {
      next = std::min(next, timer->dueAt());
    }
  }
  if (auto* box = dynamic_cast<TextBox*>(focus_); box != nullptr && box->shown()) {
    box->blinkCaret(nowUs, &next);
  }
  return next;
}

void Window::updateCursor(float x, float y) {
  // While a control holds the capture the pointer keeps that control's
  // shape. Over an edge that sizes the window, the system's double arrow.
  const CursorRef cursor = pointerEdge_ && capture_ == nullptr ? edgeCursor(*pointerEdge_)
                                                               : cursorOf(pointerHolder(x, y));
  if (cursorApplied_ && cursor == currentCursor_) return;
  currentCursor_ = cursor;
  cursorApplied_ = true;
  desktop_.showCursor(cursor);
}

void Window::controlHidden(Control& control) {
  if (holds(control, focus_)) setFocus(nullptr);
  if (holds(control, capture_)) releaseCapture();
  if (holds(control, pressed_)) pressed_ = nullptr;
}

void Window::controlShown(Control& control) {
  // A panel shown over the control that holds the capture (a hovered cell,
  // a hovered button) takes the mouse from it: a click on the panel must
  // act on the panel.
  if (capture_ == nullptr || !isOpen() || control.passesMouse()) return;
  Control& holder = *capture_;
  if (holder.windowRect().intersect(control.windowRect()).empty()) return;
  if (!composedAbove(control, holder)) return;
  releaseCapture();
  holder.mouseLeave();
}

}  // namespace kirrik
