/*
 * Implements what every control shares: changes of bounds, visibility, enabled state, z-order and
 * pictures ask the window to recompose, and hiding, showing and disabling are also reported to the
 * window. A control reaches its window only through window_, which attach sets for a whole subtree
 * when a Container adopts it; until then every invalidation does nothing. The default input
 * handlers forward to the owner's std::function events when they are set.
 */
#include "platform/control.h"

#include <algorithm>

#include "platform/font.h"
#include "platform/window.h"

namespace kirrik {

void Control::setBounds(const Rect& bounds) {
  // Equal bounds return early, so setting an unchanged layout causes no recompose.
  if (bounds == bounds_) return;
  bounds_ = bounds;
  invalidate();
}

Rect Control::windowRect() const {
  Rect rect = bounds_;
  // Adds each ancestor's offset: a control at (5, 5) in a container at (10, 20) lies at (15, 25).
  for (const Container* container = parent_; container != nullptr; container = container->parent_) {
    rect = rect.movedBy(container->bounds_.x, container->bounds_.y);
  }
  return rect;
}

void Control::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // invalidate marks the whole window, which covers both the area uncovered and the area drawn
  // anew.
  invalidate();
  if (window_ == nullptr) return;
  // Hiding is reported whatever the ancestors' state; showing only when every ancestor is visible
  // too, and becameVisible only once the window itself is shown.
  if (!visible) {
    window_->controlHidden(*this);
  } else if (shown()) {
    window_->controlShown(*this);
    if (window_->isShown()) announceShown();
  }
}

void Control::announceShown() {
  // A hidden control stops the walk, so nothing inside it is announced.
  if (!visible_) return;
  becameVisible();
  if (auto* container = dynamic_cast<Container*>(this)) {
    for (auto& child : container->children_) child->announceShown();
  }
}

bool Control::shown() const {
  for (const Control* control = this; control != nullptr; control = control->parent_) {
    if (!control->visible_) return false;
  }
  return true;
}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  invalidate();
  // Only disabling is reported to the window; enabling just repaints.
  if (!enabled && window_ != nullptr) window_->controlHidden(*this);
}

void Control::bringToFront() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  // The control is looked up among its parent's children, where attach and adopt placed it.
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& child) { return child.get() == this; });
  // Moves it to the end, the top of the bottom-first order, keeping the others in order: [a, b, c]
  // with a brought forward becomes [b, c, a].
  std::rotate(it, it + 1, siblings.end());
  invalidate();
}

void Control::sendToBack() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& child) { return child.get() == this; });
  // Makes the found element the first, the bottom: [a, b, c] with c sent back becomes [c, a, b].
  std::rotate(siblings.begin(), it, it + 1);
  invalidate();
}

void Control::setCursor(CursorRef cursor) { cursor_ = std::move(cursor); }

void Control::refresh() {
  if (window_ != nullptr) window_->repaintNow();
}

void Control::invalidate() {
  if (window_ != nullptr) window_->markDirty();
}

void Control::invalidateOwnArea() {
  // Skipped while the control or any ancestor is hidden, since none of it is on the screen.
  if (window_ != nullptr && shown()) window_->markDirty(windowRect());
}

void Control::mouseDown(const MouseEvent& event) {
  if (onMouseDown) onMouseDown(event);
}

void Control::mouseMove(const MouseEvent& event) {
  if (onMouseMove) onMouseMove(event);
}

void Control::mouseUp(const MouseEvent& event) {
  if (onMouseUp) onMouseUp(event);
}

void Control::click() {
  if (onClick) onClick();
}

void Control::mouseLeave() {
  if (onMouseLeave) onMouseLeave();
}

void Control::keyDown(const KeyEvent& event) {
  if (onKeyDown) onKeyDown(event);
}

void Control::keyUp(const KeyEvent& event) {
  if (onKeyUp) onKeyUp(event);
}

void Control::keyPress(char32_t character) {
  if (onKeyPress) onKeyPress(character);
}

void Control::attach(Container* parent, Window* window) {
  parent_ = parent;
  window_ = window;
  if (auto* container = dynamic_cast<Container*>(this)) {
    // Every descendant gets the same window, so a subtree built before adoption reaches the window
    // in one call.
    for (auto& child : container->children_) child->attach(container, window);
  }
}

void Container::setBackColour(std::uint32_t bgr) {
  if (bgr == backColour_) return;
  backColour_ = bgr;
  invalidate();
}

void Container::setPicture(PictureRef picture) {
  picture_ = std::move(picture);
  // The picture is drawn within the container's bounds, under its controls:
  // a cell of the board that twinkles recomposes that cell alone.
  invalidateOwnArea();
}

void Container::paint(Canvas& canvas) const {
  // The fill comes first so that the picture blends over the background; the stored 0x00BBGGRR
  // colour is converted to ARGB.
  canvas.fill({0, 0, bounds().width, bounds().height}, argbFromBgr(backColour_));
  if (picture_) canvas.draw(*picture_, 0, 0);
}

void Container::adopt(std::unique_ptr<Control> child) {
  // The child takes this container's current window, null while this one is not yet in a window.
  child->attach(this, window());
  // Appended last, so it lies on top of its siblings.
  children_.push_back(std::move(child));
  invalidate();
}

}  // namespace kirrik
