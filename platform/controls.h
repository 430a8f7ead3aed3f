#pragma once
// The kinds of control a window holds: picture box, label, image, text box,
// and the base of the program's own user controls.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/control.h"
#include "platform/font.h"

namespace kirrik {

// A container with a picture: background colour, picture from the top-left
// at its own size, then its controls. Its pointer is the picture-box class
// pointer.
class PictureBox : public Container {
 public:
  explicit PictureBox(const Rect& bounds, std::uint32_t backColour = 0xF0F0F0)
      : Container(bounds, backColour) {}

 protected:
  PointerKind pointerKind() const override { return PointerKind::kPictureBox; }
};

// The typeface of a label or text box.
struct FontSpec {
  std::string face = "Tahoma";
  double points = 8.25;
  bool bold = false;
};

// One line of text drawn on its container's surface.
class Label : public Control {
 public:
  enum class Align { kLeft, kCentre, kRight };

  explicit Label(const Rect& bounds, std::string text = {});

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const FontSpec& font() const { return font_; }
  void setFont(FontSpec font);
  std::uint32_t foreColour() const { return foreColour_; }  // 0x00BBGGRR
  void setForeColour(std::uint32_t bgr);
  void setBackColour(std::uint32_t bgr);
  // A transparent label draws only its text (the default); an opaque one
  // fills its area with its background colour first.
  void setTransparent(bool transparent);
  void setAlignment(Align alignment);
  // With size to text the label's width and height follow its text; its
  // left edge stays.
  void setAutoSize(bool autoSize);

 protected:
  void paint(Canvas& canvas) const override;
  bool windowless() const override { return true; }

 private:
  void textChanged();

  std::string text_;
  FontSpec font_;
  std::uint32_t foreColour_ = 0;
  std::uint32_t backColour_ = 0xF0F0F0;
  bool transparent_ = true;
  bool autoSize_ = false;
  Align alignment_ = Align::kLeft;
  PictureRef rendered_;  // the text in its colour, at the logical size
  // The same rendered by the font at the size of a denser display, made
  // when first drawn there.
  mutable PictureRef renderedDense_;
  mutable double renderedScale_ = 0;
};

// A picture on its container's surface, sized to the picture. Hidden images
// serve as stores of pictures that other controls take.
class Image : public Control {
 public:
  explicit Image(const Rect& bounds, PictureRef picture = nullptr);

  const PictureRef& picture() const { return picture_; }
  void setPicture(PictureRef picture);

 protected:
  void paint(Canvas& canvas) const override;
  bool windowless() const override { return true; }

 private:
  PictureRef picture_;
};

// A one-line text box. Typing arrives as text input, so any Unicode text can
// be entered; Backspace, Delete, Left, Right, Home and End edit, Ctrl+V
// pastes. The maximum length counts characters (code points); 0 is none.
class TextBox : public Control {
 public:
  explicit TextBox(const Rect& bounds);

  std::string text() const;
  // Sets the text as given (the maximum length binds typing only) and puts
  // the caret at its end.
  void setText(std::string_view utf8);
  int maxLength() const { return maxLength_; }
  void setMaxLength(int characters) { maxLength_ = characters; }
  // The caret's place, in characters from the start.
  int caret() const { return caret_; }
  // Moves the caret, kept within the text.
  void setCaret(int position);

  const FontSpec& font() const { return font_; }
  void setFont(FontSpec font);
  void setForeColour(std::uint32_t bgr);
  void setBackColour(std::uint32_t bgr);
  bool hasFocus() const { return focused_; }

  // After every change of the text, by typing or by setText.
  std::function<void()> onChange;

 protected:
  void paint(Canvas& canvas) const override;
  bool takesFocus() const override { return true; }
  PointerKind pointerKind() const override { return PointerKind::kText; }
  void keyDown(const KeyEvent& event) override;
  void keyPress(char32_t character) override;
  void focusChanged(bool hasFocus) override;

 private:
  friend class Window;  // blinks the caret
  void insert(std::u32string_view characters);
  void changed();
  void restartCaret();
  // Shows or hides the caret by the time since it last moved, and lowers
  // *nextUs to the clock time of the next change.
  void blinkCaret(std::uint64_t nowUs, std::uint64_t* nextUs);

  std::u32string text_;
  int caret_ = 0;
  int maxLength_ = 0;
  FontSpec font_;
  std::uint32_t foreColour_ = 0;
  std::uint32_t backColour_ = 0xFFFFFF;
  bool focused_ = false;
  bool caretOn_ = true;
  std::uint64_t caretSince_ = 0;  // clock microseconds
  mutable int scroll_ = 0;        // device pixels of text scrolled out on the left
};

// The base of the program's own controls (the push button): a container
// that knows the name its window gives it and shows the push-button class
// pointer. A user control handles its input by overriding mouseDown,
// mouseMove and mouseUp, and passes the events on to its window with the
// Control versions of those (raiseMouseDown and friends below).
class UserControl : public Container {
 public:
  UserControl(const Rect& bounds, std::string name)
      : Container(bounds, 0xF0F0F0), name_(std::move(name)) {}

  const std::string& name() const { return name_; }

 protected:
  PointerKind pointerKind() const override { return PointerKind::kPushButton; }
  void raiseMouseDown(const MouseEvent& event) { Control::mouseDown(event); }
  void raiseMouseMove(const MouseEvent& event) { Control::mouseMove(event); }
  void raiseMouseUp(const MouseEvent& event) { Control::mouseUp(event); }

 private:
  std::string name_;
};

}  // namespace kirrik
