#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/controls.h"
#include "platform/desktop.h"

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

// Copies `frame` straight into the screen's pixels with its top-left at
// (x, y) in screen pixels, each pixel as a block of `scale` x `scale`; false
// when the screen's format needs SDL's conversion instead.
bool copyToScreen(SDL_Surface* screen, const FramePixels& frame, int x, int y, int scale) {
  const SDL_PixelFormat& format = *screen->format;
  const bool eightBitChannels =
      format.BytesPerPixel == 4 && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0;
  if (!eightBitChannels) return false;
  if (x >= screen->w || y >= screen->h) return true;
  if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return true;
  copyFrame(frame,
            {static_cast<std::uint8_t*>(screen->pixels) + std::size_t(y) * screen->pitch + x * 4,
             screen->pitch, screen->w - x, screen->h - y, format.Rshift, format.Gshift,
             format.Bshift, format.Amask},
            scale);
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  return true;
}

}  // namespace

Window::Window(Desktop& desktop, int width, int height, bool framed)
    : Container({0, 0, width, height}, 0xFFFFFF), desktop_(desktop) {
  Control::attach(nullptr, this);
  const int scale = desktop.scale();
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (!framed) flags |= SDL_WINDOW_BORDERLESS;
  sdlWindow_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale,
                                height * scale, flags);
  if (sdlWindow_ != nullptr) desktop_.add(this);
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

void Window::setDragBySurface(bool drag) {
  dragBySurface_ = drag;
  if (sdlWindow_ == nullptr) return;
  if (!drag) {
    SDL_SetWindowHitTest(sdlWindow_, nullptr, nullptr);
    return;
  }
  SDL_SetWindowHitTest(
      sdlWindow_,
      [](SDL_Window*, const SDL_Point* point, void* data) {
        auto* self = static_cast<Window*>(data);
        const int scale = self->desktop_.scale();
        return self->dragsAt(point->x / scale, point->y / scale) ? SDL_HITTEST_DRAGGABLE
                                                                 : SDL_HITTEST_NORMAL;
      },
      this);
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

double Window::scale() const { return desktop_.scale(); }

Rect Window::composedSize() const {
  return deviceRect({0, 0, bounds().width, bounds().height}, scale());
}

std::uint32_t* Window::frame() {
  const Rect size = composedSize();
  if (frame_.empty()) frame_.assign(std::size_t(size.width) * size.height, 0xFFFFFFFFu);
  return frame_.data();
}

Canvas Window::composedCanvas() {
  const Rect size = composedSize();
  return Canvas(frame(), size.width, size.height, size.width, scale());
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
  // The buffer holds the window's pixels already.
  const Rect size = composedSize();
  putOnScreen({frame(), size.width * 4, size.width, size.height, FramePixels::Format::kArgb8888},
              1);
}

void Window::presentArea(const Rect& area) {
  SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow_);
  if (screen == nullptr) return;
  const int width = composedSize().width;
  const FramePixels part{frame() + std::size_t(area.y) * width + area.x, width * 4, area.width,
                         area.height, FramePixels::Format::kArgb8888};
  if (!copyToScreen(screen, part, area.x, area.y, 1)) {
    present();
    return;
  }
  const SDL_Rect changed{area.x, area.y, area.width, area.height};
  SDL_UpdateWindowSurfaceRects(sdlWindow_, &changed, 1);
}

void Window::showFrame(const FramePixels& frame) {
  composedWhole_ = false;
  putOnScreen(frame, desktop_.scale());
}

void Window::putOnScreen(const FramePixels& frame, int scale) {
  if (sdlWindow_ == nullptr) return;
  SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow_);
  if (screen == nullptr) return;
  FramePixels inside = frame;
  const Rect size = composedSize();
  inside.width = std::min(frame.width, size.width / scale);
  inside.height = std::min(frame.height, size.height / scale);
  if (!copyToScreen(screen, inside, 0, 0, scale)) {
    // A screen of 16 or 24 bits a pixel: SDL converts, through a copy of
    // its own when it scales.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<void*>(inside.pixels), inside.width, inside.height,
        inside.format == FramePixels::Format::kRgb555 ? 16 : 32, inside.pitch,
        inside.format == FramePixels::Format::kRgb555 ? SDL_PIXELFORMAT_RGB555
                                                      : SDL_PIXELFORMAT_ARGB8888);
    if (from == nullptr) return;
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect target{0, 0, inside.width * scale, inside.height * scale};
    SDL_BlitScaled(from, nullptr, screen, &target);
    SDL_FreeSurface(from);
  }
  SDL_UpdateWindowSurface(sdlWindow_);
}

void Window::repaintNow() {
  if (sdlWindow_ == nullptr) return;
  if (!dirty_ && !dirtyArea_.empty() && composedWhole_ && drawnOver_ == nullptr) {
    const Rect area = dirtyArea_;
    composeArea(area);
    presentArea(deviceCover(area, scale()).intersect(composedSize()));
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
  if (x < 0 || y < 0) return 0;
  const double scale = this->scale();
  return screenDevicePixel(int(std::floor((x + 0.5) * scale)), int(std::floor((y + 0.5) * scale)));
}

std::uint32_t Window::screenDevicePixel(int x, int y) const {
  if (sdlWindow_ == nullptr) return 0;
  SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow_);
  if (screen == nullptr || x < 0 || y < 0 || x >= screen->w || y >= screen->h) return 0;
  SDL_LockSurface(screen);
  const auto* row = static_cast<const std::uint8_t*>(screen->pixels) + y * screen->pitch;
  Uint32 value = 0;
  SDL_memcpy(&value, row + x * screen->format->BytesPerPixel, screen->format->BytesPerPixel);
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
  const Rect size = composedSize();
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
  // By index: a handler may add timers.
  for (std::size_t i = 0; i < timers_.size() && isOpen(); ++i) {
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
  // While a control holds the capture the pointer keeps that control's shape.
  const CursorRef cursor = cursorOf(pointerHolder(x, y));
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
