#pragma once
// The controls of a window: the base every control shares (geometry,
// visibility, enabled state, z-order, pointer, mouse and key events) and the
// container that holds other controls.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/cursor.h"
#include "platform/events.h"

namespace kirrik {

class Container;
class Window;

// The pointer kinds that share one pointer program-wide (what Windows calls a
// class cursor): the window's own surface, every picture box, every push
// button (the user controls).
enum class CursorClass { kWindowSurface, kPictureBox, kPushButton };

class Control {
 public:
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Position and size in the window's logical pixels, relative to the
  // container's top-left corner.
  const Rect& bounds() const { return bounds_; }
  void setBounds(const Rect& bounds);
  void move(int x, int y) { setBounds({x, y, bounds_.width, bounds_.height}); }
  void resize(int width, int height) { setBounds({bounds_.x, bounds_.y, width, height}); }
  // The bounds in window coordinates.
  Rect windowRect() const;

  bool visible() const { return visible_; }
  void setVisible(bool visible);
  // Visible, and so is every container up to the window.
  bool shown() const;

  // A disabled control, and everything inside it, takes no mouse or key
  // input: the mouse reaches the nearest enabled container.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // A control the mouse passes through reaches no mouse event itself: the
  // control beneath it takes them (a marker drawn over others).
  bool passesMouse() const { return passesMouse_; }
  void setPassesMouse(bool passes) { passesMouse_ = passes; }

  // Z-order among the container's controls.
  void bringToFront();
  void sendToBack();

  // The control's own pointer; null shows the pointer of its kind.
  const CursorRef& cursor() const { return cursor_; }
  void setCursor(CursorRef cursor);

  // The index within a control array, or -1.
  int index() const { return index_; }
  Container* parent() const { return parent_; }
  Window* window() const { return window_; }

  // Composes what changed in the window and puts it on the screen now.
  void refresh();

  // Events raised to the control's owner.
  std::function<void(const MouseEvent&)> onMouseDown;
  std::function<void(const MouseEvent&)> onMouseMove;
  std::function<void(const MouseEvent&)> onMouseUp;
  std::function<void()> onClick;
  std::function<void(const KeyEvent&)> onKeyDown;
  std::function<void(const KeyEvent&)> onKeyUp;
  std::function<void(char32_t)> onKeyPress;  // a typed character
  // The pointer no longer reaches the control although it has not moved off
  // it: a control shown above took it, together with the capture.
  std::function<void()> onMouseLeave;

 protected:
  explicit Control(const Rect& bounds) : bounds_(bounds) {}

  // Asks for the window to be composed again when it is next idle.
  void invalidate();
  // Asks for the control's own area alone to be composed again: for a
  // change that shows only within its bounds.
  void invalidateOwnArea();

  // Draws the control itself; the canvas's origin is the control's top-left
  // and its clip the control's visible part.
  virtual void paint(Canvas& canvas) const = 0;

  // Controls drawn on their container's own surface (labels, images): they
  // lie below every control that is not.
  virtual bool windowless() const { return false; }
  virtual bool takesFocus() const { return false; }

  enum class PointerKind { kContainer, kWindowSurface, kPictureBox, kPushButton, kText };
  virtual PointerKind pointerKind() const { return PointerKind::kContainer; }

  // Input as the window delivers it. The defaults raise the events above;
  // a control that handles input itself overrides them and raises the
  // events where it wants to.
  virtual void mouseDown(const MouseEvent& event);
  virtual void mouseMove(const MouseEvent& event);
  virtual void mouseUp(const MouseEvent& event);
  virtual void click();
  virtual void mouseLeave();
  virtual void keyDown(const KeyEvent& event);
  virtual void keyUp(const KeyEvent& event);
  virtual void keyPress(char32_t character);
  virtual void focusChanged(bool /*hasFocus*/) {}
  // Called when the control comes on the screen: when its window is shown,
  // or when it or a container of it is made visible in a shown window.
  virtual void becameVisible() {}

 private:
  friend class Container;
  friend class Window;
  template <class>
  friend class ControlArray;

  void attach(Container* parent, Window* window);
  // Calls becameVisible on this control and every visible one inside it.
  void announceShown();

  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  bool passesMouse_ = false;
  int index_ = -1;
  CursorRef cursor_;
  Container* parent_ = nullptr;
  Window* window_ = nullptr;
};

// A control that holds others, with a background colour and a picture drawn
// from its top-left corner at the picture's own size.
class Container : public Control {
 public:
  // Creates a control inside this one; the container owns it.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& control = *owned;
    adopt(std::move(owned));
    return control;
  }

  // Colours of controls are 0x00BBGGRR.
  std::uint32_t backColour() const { return backColour_; }
  void setBackColour(std::uint32_t bgr);
  const PictureRef& picture() const { return picture_; }
  void setPicture(PictureRef picture);

  // Bottom first.
  const std::vector<std::unique_ptr<Control>>& children() const { return children_; }

 protected:
  Container(const Rect& bounds, std::uint32_t backColour)
      : Control(bounds), backColour_(backColour) {}
  void paint(Canvas& canvas) const override;

 private:
  friend class Control;
  friend class Window;
  void adopt(std::unique_ptr<Control> child);

  std::uint32_t backColour_;
  PictureRef picture_;
  std::vector<std::unique_ptr<Control>> children_;
};

// Control arrays: controls of one kind known by an index, such as the board's
// 256 cells. The array does not own its controls; their containers do.
template <class T>
class ControlArray {
 public:
  T& add(int index, T& control) {
    control.index_ = index;
    if (index >= int(items_.size())) items_.resize(index + 1, nullptr);
    items_[index] = &control;
    return control;
  }
  T& operator[](int index) const { return *items_.at(index); }
  bool contains(int index) const {
    return index >= 0 && index < int(items_.size()) && items_[index] != nullptr;
  }
  // Calls f(index, control) for every control, lowest index first.
  template <class F>
  void forEach(F f) const {
    for (int i = 0; i < int(items_.size()); ++i) {
      if (items_[i] != nullptr) f(i, *items_[i]);
    }
  }

 private:
  std::vector<T*> items_;
};

}  // namespace kirrik
